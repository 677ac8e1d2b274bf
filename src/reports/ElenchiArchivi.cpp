/*
 * Prints the lists of five archives from one table of descriptions, which gives each list its
 * title, columns, heading and the key of its archive window. One routine does all the printing:
 * title block, heading, then the rows read from the archive's record set. The heading is also
 * registered under the list's key, and while that key stands in NomeElencoCorrente new pages begin
 * with it. The lists can be reached through the catalogue, which finds the open archive window
 * itself, or through one function per archive, to which the caller passes the rows.
 */
#include "reports/ElenchiArchivi.h"

#include "archives/ArchivioDatiClimatici.h"
#include "archives/FinestraArchivio.h"
#include "archives/RecordSetArchivio.h"
#include "core/BarraStato.h"
#include "core/FinestraFiglia.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"
#include "reports/Catalogo.h"
#include "reports/Stampa.h"

#include <QSqlQuery>
#include <QStringList>
#include <cmath>
#include <vector>

namespace caldavia {

namespace {

// What a cell prints of its column's value; every kind prints nothing for a
// Null.
enum class TipoCella {
    Testo,          // trimmed
    Numero,         // through the mask
    NumeroNonZero,  // through the mask, nothing for 0
    Gradi,          // degrees and minutes
};

// One column of a list: what to read, how wide to set it and how to show its value. A list should
// have a single residual column, whose larghezza is the sum of the other widths, so that the table
// fills the page exactly.
struct ColonnaLista {
    QString nome;           // the archive table's column
    int larghezza;          // twips; with residua the printable width less this
    bool residua;
    QString allineamento;   // "" left, ">" right, "^" centred
    TipoCella tipo;
    QString maschera;
};

// How the title block ends: where its empty paragraph stands and whether the
// filter line and the heading stay bold.
enum class FineTitolo { VuotoA14, VuotoA8, GrassettoFinoAllaTestata };

// Describes one list completely. The columns and testata must have the same number of entries in
// the same order, since the heading is printed with the widths of the columns.
struct Lista {
    DocumentoCatalogo documento;  // its catalogue name is the list's title
    QString chiave;  // NomeElencoCorrente while it prints
    QString tag;     // its archive window
    std::vector<ColonnaLista> colonne;
    QStringList testata;
    FineTitolo fine;
};

// Positions in elenchi(): the order here must match the order of the entries there, or a function
// would print another archive's list.
enum Indice { Materiali, Strutture, PontiTermici, Climatici, Generatori };

const QString a_capo = QStringLiteral("\r\n");
const QString maschera3 = QStringLiteral("###,###,##0.000");
const QString maschera0 = QStringLiteral("###,###,###,##0");

// Built once at the first call and never changed afterwards. The registered functions keep
// references to its entries, so it must remain a static object with fixed contents.
const std::vector<Lista>& elenchi()
{
    using T = TipoCella;
    static const std::vector<Lista> e = {
        {DocumentoCatalogo::ElencoMateriali,
         QStringLiteral("Elenco materiali"),
         Tag::Materiali,
         {{QStringLiteral("tipologia"), 1700, false, {}, T::Testo, {}},
          {QStringLiteral("Descrizione"), 3900, true, {}, T::Testo, {}},
          {QStringLiteral("conducibilità"), 1100, false, QStringLiteral(">"), T::NumeroNonZero, maschera3},
          {QStringLiteral("conduttanza"), 1100, false, QStringLiteral(">"), T::NumeroNonZero, maschera3}},
         {QStringLiteral("Tipologia"), QStringLiteral("Descrizione"), QStringLiteral("Conducibilità") + a_capo + QStringLiteral("[W/m K]"),
          QStringLiteral("Conduttanza") + a_capo + QStringLiteral("[W/m² K]")},
         FineTitolo::VuotoA14},
        {DocumentoCatalogo::ElencoStruttureEdilizie,
         QStringLiteral("Elenco strutture"),
         Tag::Edilizie,
         {{QStringLiteral("tipologia"), 1700, false, {}, T::Testo, {}},
          {QStringLiteral("Descrizione"), 3900, true, {}, T::Testo, {}},
          {QStringLiteral("trasmittanza"), 1100, false, QStringLiteral(">"), T::Numero, maschera3},
          {QStringLiteral("resistenza_termica"), 1100, false, QStringLiteral(">"), T::Numero, maschera3}},
         {QStringLiteral("Tipologia"), QStringLiteral("Descrizione"),
          QStringLiteral("Trasmittanza") + a_capo + QStringLiteral("[W/m² K]"),
          QStringLiteral("Res. termica") + a_capo + QStringLiteral("[m² K/W]")},
         FineTitolo::VuotoA8},
        {DocumentoCatalogo::ElencoPontiTermici,
         QStringLiteral("Elenco ponti"),
         Tag::PontiTermici,
         {{QStringLiteral("tipologia"), 1700, false, {}, T::Testo, {}},
          {QStringLiteral("Descrizione"), 3300, true, {}, T::Testo, {}},
          {QStringLiteral("trasm_lin"), 1600, false, QStringLiteral(">"), T::Numero, maschera3}},
         {QStringLiteral("Tipologia"), QStringLiteral("Descrizione"),
          QStringLiteral("Trasmittanza lin.") + a_capo + QStringLiteral("[W/m K]")},
         FineTitolo::GrassettoFinoAllaTestata},
        {DocumentoCatalogo::ElencoDatiClimatici,
         QStringLiteral("Elenco daticli"),
         Tag::DatiClimatici,
         {{QStringLiteral("Comune"), 5800, true, {}, T::Testo, {}},
          {QStringLiteral("Provincia"), 800, false, {}, T::Testo, {}},
          {QStringLiteral("Latitudine"), 1000, false, QStringLiteral(">"), T::Gradi, {}},
          {QStringLiteral("Longitudine"), 1000, false, QStringLiteral(">"), T::Gradi, {}},
          {QStringLiteral("Altitudine"), 1000, false, QStringLiteral(">"), T::Numero, maschera0},
          {QStringLiteral("ZonaClimatica"), 1000, false, QStringLiteral("^"), T::Testo, {}},
          {QStringLiteral("GradiGiorno"), 1000, false, QStringLiteral(">"), T::Numero, maschera0}},
         {QStringLiteral("Comune"), QStringLiteral("Prov."), QStringLiteral("Latitudine"), QStringLiteral("Longitudine"),
          QStringLiteral("Altezza slm") + a_capo + QStringLiteral("[m]"), QStringLiteral("Zona Climatica"),
          QStringLiteral("Gradi Giorno")},
         FineTitolo::VuotoA14},
        {DocumentoCatalogo::ElencoGeneratori,
         QStringLiteral("Elenco generatori"),
         Tag::Generatori,
         {{QStringLiteral("Marca"), 1700, false, {}, T::Testo, {}},
          {QStringLiteral("Modello"), 3300, true, {}, T::Testo, {}},
          {QStringLiteral("PotenzaNom"), 1600, false, QStringLiteral(">"), T::Numero,
           QStringLiteral("###,###,##0.0##")}},
         {QStringLiteral("Marca"), QStringLiteral("Modello"),
          QStringLiteral("Potenza utile") + a_capo + QStringLiteral("nominale [kW]")},
         FineTitolo::VuotoA8},
    };
    return e;
}

// The column format of the list's table, or of its heading (every column
// centred, the same widths).
QString formato(const StatoStampa& s, const Lista& e, bool testata)
{
    // For a printable width of 10000 the thermal bridges get 1700, 10000 - 3300 = 6700 before
    // ColonnaResidua, and 1600. The widths 1700 and 1600 make up the 3300 taken away, so the three
    // fill the width.
    const int32_t w = s.LarghezzaStampabile;
    QStringList f;
    for (const ColonnaLista& c : e.colonne)
        f << (testata ? QStringLiteral("^") : c.allineamento)
                 + QString::number(c.residua ? ColonnaResidua(w - c.larghezza) : c.larghezza);
    return f.join(QLatin1Char('|'));
}

// Turns one database value into the text of its cell. The Null test comes first because converting
// a Null to a number would give 0 and print as a real value.
QString cella(const ColonnaLista& c, const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (c.tipo) {
    case TipoCella::Testo: return v.toString().trimmed();
    case TipoCella::Numero: return FormatNumero(v.toDouble(), c.maschera);
    // Tests the stored value, not the formatted text: an exact 0 leaves the cell empty, while a
    // tiny value such as 0.0004 still goes through the mask.
    case TipoCella::NumeroNonZero: return v.toDouble() == 0 ? QString() : FormatNumero(v.toDouble(), c.maschera);
    case TipoCella::Gradi: return TestoGradiMinuti(float(v.toDouble()));
    }
    return {};
}

// Prints the heading as a small table of its own. It serves both the first page and, through the
// registration, the pages that follow, so it must depend on nothing but the state and the list's
// description.
void intestazione(DocumentoStampa stampa, const Lista& e)
{
    StatoStampa& s = stampa.stato;
    DocumentoReport& d = stampa.documento;
    s.FormatoTabellaStampa = formato(s, e, true);
    d.IniziaTabella();
    d.Tabella().bordo = false;
    d.AggiungiTabellaCelle(s.FormatoTabellaStampa, {e.testata}, QColor(s.ColoreIntestazione));
    // Row 1, columns 1 to 12: more than enough for the widest list here, which has seven.
    d.ImpostaCelle(1, 1, 1, 12, [](CellaReport& c) {
        c.grassetto = true;
        c.punti = 7;
    });
    d.FineTabella();
}

// The list's end, however it ends: the pointer back and no more headings.
struct FineElenco {
    StatoStampa& stato;
    // Runs on every way out of stampaLista, an exception included. A key left behind would put
    // this list's heading on the pages of the next document.
    ~FineElenco()
    {
        stato.NomeElencoCorrente.clear();
        Puntatore::Predefinito();
    }
};

// Prints a whole list and returns false only when reading the rows fails, with the reason left to
// LeggiRighe to put in errore. Without a record set it still prints title, heading and an empty
// table, and returns true.
bool stampaLista(DocumentoStampa stampa, const Lista& e, const RecordSetArchivio* righe, QString* errore)
{
    StatoStampa& s = stampa.stato;
    DocumentoReport& d = stampa.documento;
    // Created before the pointer changes, so that whatever happens below restores it.
    const FineElenco fine{s};
    Puntatore::Clessidra();

    d.Interlinea = 100;
    d.Carattere = {FontStampa(s), 14, true};
    d.Allineamento = AllineamentoReport::Sinistra;
    d.Paragrafo(NomeCatalogo(e.documento));
    // The blank line takes the size current when it is added: here it is 14 points and bold, in
    // the other two cases 8 points, after the size has changed.
    if (e.fine == FineTitolo::VuotoA14)
        d.Paragrafo(QString());
    d.Carattere.punti = 8;
    // Decides the weight of the filter line as well; the heading cells are made bold by
    // intestazione in any case.
    d.Carattere.grassetto = e.fine == FineTitolo::GrassettoFinoAllaTestata;
    if (e.fine != FineTitolo::VuotoA14)
        d.Paragrafo(QString());
    if (righe && righe->Filtrato())
        d.Paragrafo(QStringLiteral("Filtro di selezione applicato"));
    intestazione(stampa, e);
    d.Carattere.grassetto = false;
    // From here on every new page begins with the heading; the title block
    // and the heading just printed are not repeated should they themselves
    // run onto a new page.
    s.NomeElencoCorrente = e.chiave;

    // The rows are collected in full before the table is opened. If reading fails, this stays
    // empty and the list still ends in good order, with an empty table under its heading.
    std::vector<QStringList> corpo;
    bool letto = true;
    if (righe) {
        QStringList colonne;
        for (const ColonnaLista& c : e.colonne)
            colonne << c.nome;
        QSqlQuery q(righe->Database());
        // The columns are asked for in the order of e.colonne, which is why value i of the query
        // below can be formatted with the rules of column i.
        letto = righe->LeggiRighe(q, colonne, errore);
        while (letto && q.next()) {
            QStringList r;
            r.reserve(colonne.size());
            for (int i = 0; i < colonne.size(); ++i)
                r << cella(e.colonne[size_t(i)], q.value(i));
            corpo.push_back(std::move(r));
        }
    }

    // Same widths as the heading, with each column's own alignment, so the rows line up under the
    // titles although they are a separate table.
    s.FormatoTabellaStampa = formato(s, e, false);
    s.TabellaStampa.clear();
    d.IniziaTabella();
    d.Tabella().bordo = false;
    d.AggiungiTabellaCelle(s.FormatoTabellaStampa, corpo);
    const int colonne = int(e.colonne.size());
    for (int r = 1; r <= int(corpo.size()); ++r) {
        // Rows count from 1, so rows 1, 3 and 5 take ColoreRigaDispari and rows 2 and 4
        // ColoreRigaPari.
        const QColor colore(r % 2 == 0 ? s.ColoreRigaPari : s.ColoreRigaDispari);
        d.ImpostaCelle(r, 1, r, colonne, [&colore](CellaReport& c) { c.sfondo = colore; });
    }
    // The table is finished while the list's key is still set, so pages begun up to here carry the
    // heading; fine clears the key on return.
    d.FineTabella();
    return letto;
}

bool stampaElenco(DocumentoStampa stampa, Indice i, const RecordSetArchivio* righe, QString* errore)
{
    return stampaLista(stampa, elenchi()[size_t(i)], righe, errore);
}

} // namespace

// This function and the four after it take the rows from the caller and hand back the error
// instead of showing a message.
bool StampaElencoMateriali(DocumentoStampa stampa, const RecordSetArchivio* righe, QString* errore)
{
    return stampaElenco(stampa, Materiali, righe, errore);
}
bool StampaElencoStrutture(DocumentoStampa stampa, const RecordSetArchivio* righe, QString* errore)
{
    return stampaElenco(stampa, Strutture, righe, errore);
}
bool StampaElencoPontiTermici(DocumentoStampa stampa, const RecordSetArchivio* righe, QString* errore)
{
    return stampaElenco(stampa, PontiTermici, righe, errore);
}
bool StampaElencoDatiClimatici(DocumentoStampa stampa, const RecordSetArchivio* righe, QString* errore)
{
    return stampaElenco(stampa, Climatici, righe, errore);
}
bool StampaElencoGeneratori(DocumentoStampa stampa, const RecordSetArchivio* righe, QString* errore)
{
    return stampaElenco(stampa, Generatori, righe, errore);
}

// These print a heading alone, without touching NomeElencoCorrente.
void IntestazioneElencoMateriali(DocumentoStampa stampa) { intestazione(stampa, elenchi()[Materiali]); }
void IntestazioneElencoStrutture(DocumentoStampa stampa) { intestazione(stampa, elenchi()[Strutture]); }
void IntestazioneElencoPontiTermici(DocumentoStampa stampa) { intestazione(stampa, elenchi()[PontiTermici]); }
void IntestazioneElencoDatiClimatici(DocumentoStampa stampa) { intestazione(stampa, elenchi()[Climatici]); }
void IntestazioneElencoGeneratori(DocumentoStampa stampa) { intestazione(stampa, elenchi()[Generatori]); }

void RegistraElenchiArchivi()
{
    for (const Lista& e : elenchi()) {
        // Capturing e by reference is sound because it names an entry of the static table, not a
        // copy made by the loop.
        RegistraStampa(e.documento, [&e](DocumentoStampa stampa) {
            // Looked up at each printing, since the window may have been opened or closed in the
            // meantime. With no window the list comes out without rows and no error is shown.
            LogicaArchivio* finestra = ArchivioAperto(stampa.archivi, e.tag);
            QString errore;
            if (!stampaLista(stampa, e, finestra ? &finestra->RecADO() : nullptr, &errore))
                MessaggioErrore(errore);
        });
        // The key must be the one stampaLista puts in NomeElencoCorrente, as it ties a new page to
        // its heading.
        RegistraIntestazioneElenco(e.chiave, [&e](DocumentoStampa stampa) { intestazione(stampa, e); });
    }
}

} // namespace caldavia
