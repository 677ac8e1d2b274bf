#pragma once
// The names by which a window's code addresses its controls ("Text1(5)",
// "Combo4", "Frame20"), declared once for each window: single names, and
// control arrays with the indices they hold.
//
// A name the window does not declare is a fault of the code that uses it.
// The program carries on as it always did (the caller gets an empty
// control); the handler in force hears of it, and the tests install one
// that fails the test (GuardiaNomiControlli).
#include <QSet>
#include <QString>
#include <functional>
#include <initializer_list>

namespace caldavia {

// One row of a window's table: a single control (no indices), or the
// indices primo..ultimo of an array; an array with gaps has a row a run.
struct RigaNomiControlli {
    const char* nome;
    int primo = -1;
    int ultimo = -1;
};

class NomiControlli {
public:
    NomiControlli(std::initializer_list<RigaNomiControlli> righe, const QStringList& altri = {});
    bool Contiene(const QString& nome) const { return nomi_.contains(nome); }
    const QSet<QString>& Tutti() const { return nomi_; }

private:
    QSet<QString> nomi_;
};

// Tells the handler in force that window finestra used a name it does not
// declare.
void NomeControlloSconosciuto(const QString& finestra, const QString& nome);

// While it lives, undeclared names go to its handler; the one in force
// before comes back when it goes.
class GuardiaNomiControlli {
public:
    using Gestore = std::function<void(const QString& finestra, const QString& nome)>;
    explicit GuardiaNomiControlli(Gestore gestore);
    ~GuardiaNomiControlli();
    GuardiaNomiControlli(const GuardiaNomiControlli&) = delete;
    GuardiaNomiControlli& operator=(const GuardiaNomiControlli&) = delete;

private:
    Gestore precedente_;
};

} // namespace caldavia
