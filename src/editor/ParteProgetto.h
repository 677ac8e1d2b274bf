#pragma once
// What the pages of the project window share. Each page's logic is a part
// that the window's coordinator (editor/LogicaProgetto.h) owns; every part
// reaches the coordinator's controls, grids, document, program state,
// settings, command registry, status bar, windows' services and ports under
// the same names (c_, Griglia(), doc_, P(), stato_, impostazioni_, comandi_,
// barra_, finestre_, porte_), the contexts of its dialogs and archive
// commands (dialoghi_, archivio_), and another page's operations through the
// coordinator (logica_).
#include <QObject>
#include <QString>

namespace caldavia {

struct Progetto;
class BarraStato;
class DocumentoProgetto;
class RegistroComandi;
struct ContestoArchivioEditor;
struct ContestoDialoghiEditor;
struct ImpostazioniUtente;
struct PorteProgetto;
struct ServiziFinestre;
struct StatoApplicazione;
class ControlliFinestra;
class CelleGriglia;
class LogicaProgetto;

// What the commit of a box did.
struct EsitoCommit {
    bool memorizzato = false; // a value went into the model
    QString testo;            // what the box shows afterwards
};

class ParteProgetto : public QObject {
public:
    ParteProgetto(const ParteProgetto&) = delete;
    ParteProgetto& operator=(const ParteProgetto&) = delete;

protected:
    explicit ParteProgetto(LogicaProgetto& logica);
    ~ParteProgetto() override;

    // The open project of the document.
    Progetto& P() const;
    // A grid of the window by its name; nullptr for another name.
    CelleGriglia* Griglia(const QString& nome);
    // A handler raised by the user, not by the refresh.
    bool Utente() const;
    // The window's notice that a picture changed ("Image4", "Picture6", ...).
    void immagineCambiata(const QString& nome);
    // The coordinator's refresh of every page, its tree, and its way of
    // showing a number with its mask, a list's position and a box Text1
    // from its row.
    void AggiornaProgetto();
    void carica_albero();
    void MostraNumero(const QString& nome, double valore, const QString& maschera);
    void MostraLista(const QString& nome, int posizione);
    void MostraText1(int indice);
    void MostraText1(int indice, double valore);

    LogicaProgetto& logica_;
    ControlliFinestra& c_;
    DocumentoProgetto& doc_;
    StatoApplicazione& stato_;
    const ImpostazioniUtente& impostazioni_;
    RegistroComandi& comandi_;
    BarraStato& barra_;
    ServiziFinestre& finestre_;
    const PorteProgetto& porte_;
    const ContestoDialoghiEditor& dialoghi_;
    const ContestoArchivioEditor& archivio_;
};

} // namespace caldavia
