#pragma once
// The state of a window's controls, by the names the window's code gives
// them ("Text1(5)", "Combo4", "Check2", "OptionGen", "Label2(0)",
// "vsIndexTab1", "Frame20"), without any widget: what each shows and whether
// it is enabled and visible. The window's logic reads and sets them; the
// widgets show them and report the user's actions back.
//
// Setting the value of a list (its position), a check box (0 or 1), an
// option group (the index of the button chosen) or a tab control (its page)
// from code runs the control's handler when the value changes, as a user's
// choice does; giving a text box its text runs nothing. Every change is
// heard through cambiato(nome).
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/NomiControlli.h"

namespace caldavia {

struct StatoControllo {
    QString testo;        // text of a box, caption of a label, frame or tab control ("A|B")
    int valore = -1;      // list position, check 0/1, option chosen, page shown (-1 none)
    QStringList voci;     // items of a list
    bool abilitato = true;
    bool visibile = true;
    QString suggerimento; // tool tip
    // A text box edited by the user since the program last gave it its text.
    bool toccato = false;
};

class ControlliFinestra : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The names the window declares: from then on a name outside them is
    // reported (NomeControlloSconosciuto) as it is used.
    void Dichiara(const QString& finestra, const NomiControlli* nomi)
    {
        finestra_ = finestra;
        nomi_ = nomi;
    }
    // A name the window may use (any name before Dichiara).
    bool Dichiarato(const QString& nome) const { return !nomi_ || nomi_->Contiene(nome); }

    // The control of a name, made empty on first use.
    const StatoControllo& operator()(const QString& nome) const;
    bool Esiste(const QString& nome) const { return controlli_.contains(nome); }

    QString Testo(const QString& nome) const { return (*this)(nome).testo; }
    // The program's text: the box counts as untouched afterwards.
    void ImpostaTesto(const QString& nome, const QString& testo);
    // The user's text (a key, a paste, a cut): the box counts as touched.
    void TestoUtente(const QString& nome, const QString& testo);
    bool Toccato(const QString& nome) const { return (*this)(nome).toccato; }

    int Valore(const QString& nome) const { return (*this)(nome).valore; }
    // Runs the control's handler when the value changes (see above).
    void ImpostaValore(const QString& nome, int valore);
    // The same without the handler (a list emptied and refilled).
    void ImpostaValoreSilenzioso(const QString& nome, int valore);

    QStringList Voci(const QString& nome) const { return (*this)(nome).voci; }
    // The items of a list; nothing is chosen afterwards.
    void ImpostaVoci(const QString& nome, const QStringList& voci);
    int ContaVoci(const QString& nome) const { return int((*this)(nome).voci.size()); }
    // The text of the item chosen, "" when none.
    QString TestoVoce(const QString& nome) const;

    bool Abilitato(const QString& nome) const { return (*this)(nome).abilitato; }
    void Abilita(const QString& nome, bool abilitato);
    bool Visibile(const QString& nome) const { return (*this)(nome).visibile; }
    void Mostra(const QString& nome, bool visibile);
    QString Suggerimento(const QString& nome) const { return (*this)(nome).suggerimento; }
    void ImpostaSuggerimento(const QString& nome, const QString& testo);

    // Tab controls: the caption gives as many pages as titles; a page beyond
    // them moves to the last one.
    int Pagine(const QString& nome) const;
    void ImpostaCaption(const QString& nome, const QString& caption);

    // The handler of a control's value (Click of a list, a check box, an
    // option group; the page switch of a tab control).
    void RegistraGestore(const QString& nome, std::function<void()> gestore);

    // While a batch runs, the notices are collected and given once each at
    // its end (the full refresh of a window).
    void InizioGruppo() { ++gruppo_; }
    void FineGruppo();

signals:
    void cambiato(const QString& nome);

private:
    StatoControllo& Modifica(const QString& nome);
    void Avvisa(const QString& nome);
    void Verifica(const QString& nome) const
    {
        if (!Dichiarato(nome))
            NomeControlloSconosciuto(finestra_, nome);
    }

    QHash<QString, StatoControllo> controlli_;
    QHash<QString, std::function<void()>> gestori_;
    int gruppo_ = 0;
    QStringList inAttesa_;
    QHash<QString, bool> segnati_;
    QString finestra_;
    const NomiControlli* nomi_ = nullptr;
};

// "Text1(5)", "Label1(100)": a control of an indexed array.
inline QString NomeCtrl(const char* matrice, int indice)
{
    return QString::fromLatin1(matrice) + QLatin1Char('(') + QString::number(indice) + QLatin1Char(')');
}

} // namespace caldavia
