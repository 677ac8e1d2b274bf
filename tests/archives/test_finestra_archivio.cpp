// The archive-window frame without widgets, on every engine: a small window
// over DatiClimatici whose record is its key and its Comune, driven by tables
// of command sequences.
#include "BancoArchivio.h"
#include "ambiente_prova.h"
#include "archives/FinestraArchivio.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/FinestraFiglia.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <optional>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

struct RecordProva {
    int32_t ID = 0;
    QString Comune;
};

DescrizioneArchivio DescrizioneProva()
{
    DescrizioneArchivio d;
    d.tag = QStringLiteral("DatiClimatici");
    d.caption = QStringLiteral("Archivio dati climatici");
    d.tabella = QStringLiteral("DatiClimatici");
    d.chiave = QStringLiteral("ID");
    d.ordine = {{QStringLiteral("Comune")}, {QStringLiteral("ID")}};
    d.colonnaNome = QStringLiteral("Comune");
    d.colonnaRicerca = QStringLiteral("Comune");
    d.promptRicerca = QStringLiteral("Comune?");
    d.elenco = {{QStringLiteral("Comune"), QStringLiteral("Comune"), 0, 5100},
                {QStringLiteral("Provincia"), QStringLiteral("Prov."), 700, 0}};
    d.ordinabili = {{QStringLiteral("Comune"), {QStringLiteral("ID")}},
                    {QStringLiteral("Provincia"), {QStringLiteral("Comune"), QStringLiteral("ID")}}};
    return d;
}

class FinestraProva : public FinestraArchivio<RecordProva> {
public:
    FinestraProva(QSqlDatabase db, const ContestoArchivio& contesto, RecordProva* selezione, RecordProva* appunti,
                  bool* aperto)
        : FinestraArchivio<RecordProva>(DescrizioneProva(), std::move(db), contesto, {selezione, appunti, aperto},
                                        [](RecordProva& r) -> int32_t& { return r.ID; })
    {
    }
    // The sheet: one text box.
    QString scheda;
    std::optional<CondizioneSql> filtro;
    using LogicaArchivio::CaricamentoSospeso;

protected:
    void Carica(const QSqlRecord& riga) override
    {
        RecordCorrente.ID = riga.value(QStringLiteral("ID")).toInt();
        RecordCorrente.Comune = riga.value(QStringLiteral("Comune")).toString();
    }
    void Mostra() override { scheda = RecordCorrente.Comune; }
    void Salva(bool leggiScheda) override
    {
        if (leggiScheda)
            RecordCorrente.Comune = scheda.trimmed();
        RecADO().ImpostaValore(QStringLiteral("Comune"), RecordCorrente.Comune);
    }
    void Azzera() override { RecordCorrente = RecordProva{0, QStringLiteral("-")}; }
    std::optional<CondizioneSql> ChiediFiltro() override { return filtro; }
};

class FinestraArchivioSequenze : public ArchivioProva {
public:
    void SetUp() override
    {
        ArchivioProva::SetUp();
        if (IsSkipped())
            return;
        AmbienteNuovo();
    }
    void Righe(const QStringList& comuni)
    {
        for (const QString& c : comuni)
            Inserisci(QStringLiteral("DatiClimatici"),
                      {{QStringLiteral("Comune"), c}, {QStringLiteral("Provincia"), c.left(2).toUpper()}});
    }
    std::unique_ptr<FinestraProva> Apri()
    {
        auto f = std::make_unique<FinestraProva>(db, ContestoArchivio{stato, comandi, sbStatusBar(), Finestre(), aperti},
                                                 &selezione, &appunti, &aperto);
        f->Form_Load();
        return f;
    }
    QStringList ComuniNellArchivio()
    {
        QStringList v;
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(ConNomi(db, QStringLiteral("SELECT {Comune} FROM {DatiClimatici} ORDER BY {ID}"))));
        while (q.next())
            v << q.value(0).toString();
        return v;
    }
    static QStringList Elenco(FinestraProva& f)
    {
        QStringList v;
        const int c = f.RecADO().IndiceColonna(QStringLiteral("Comune"));
        for (int r = 0; r < f.RecADO().rowCount(); ++r)
            v << f.RecADO().index(r, c).data().toString();
        return v;
    }
    StatoApplicazione stato;
    // The window's own registry: the menu entries it sets change here.
    RegistroComandi comandi;
    // The open windows the window enters while it is loaded.
    ArchiviAperti aperti;
    RecordProva selezione, appunti;
    bool aperto = false;
};

// One step of a sequence: a command key, or one of
//   "edit:T"   the sheet's box typed to T (the record marked modified);
//   "find:T", "find=:T"   a find of T (= with exact match);
//   "filter:T" the filter dialog answers Comune = T ("filter:" cancels);
//   "F3", "move:N", "close" (the close question; its outcome in chiuso).
void Passo(FinestraProva& f, const QString& passo, bool* chiuso = nullptr)
{
    if (passo.startsWith(QLatin1String("edit:"))) {
        f.scheda = passo.mid(5);
        f.RecordCambiato = true;
    } else if (passo.startsWith(QLatin1String("find"))) {
        const bool esatta = passo.startsWith(QLatin1String("find=:"));
        const QString testo = passo.mid(passo.indexOf(QLatin1Char(':')) + 1);
        f.ChiediRicerca = [testo, esatta](const QString&, const QString&, bool) {
            return std::optional<RicercaArchivioDigitata>(RicercaArchivioDigitata{testo, esatta});
        };
        f.Funzioni(QStringLiteral("find"));
    } else if (passo.startsWith(QLatin1String("filter:"))) {
        const QString testo = passo.mid(7);
        f.filtro = testo.isEmpty() ? std::nullopt
                                   : std::optional<CondizioneSql>(CondizioneRicerca(
                                         MotoreDi(f.RecADO().Database()), QStringLiteral("Comune"), testo, true));
        f.Funzioni(QStringLiteral("filter"));
    } else if (passo == QLatin1String("F3"))
        f.F3();
    else if (passo.startsWith(QLatin1String("move:")))
        f.SceltaRiga(passo.mid(5).toInt());
    else if (passo == QLatin1String("close")) {
        const bool ok = f.Form_QueryUnload();
        if (chiuso)
            *chiuso = ok;
        if (ok)
            f.Form_Unload();
    } else
        f.Funzioni(passo);
}

struct Sequenza {
    const char* nome;
    QStringList righe;                       // the archive before the window opens
    QStringList passi;
    std::vector<RispostaMessaggio> risposte; // the answers to the questions, in order
    QStringList archivio;                    // Comune of the table's rows, by key
    QString mostrato;                        // the sheet afterwards
    int posizione;                           // RecADO's position afterwards (-1: by the engine's collation)
    QString didascalie;                      // C1Tab1's caption
    QStringList messaggi;                    // the message boxes' texts (their start)
    QString stato;                           // the status message afterwards
};

class SequenzeArchivio : public FinestraArchivioSequenze {};

TEST_P(SequenzeArchivio, OgniSequenzaLasciaArchivioEFinestraComeAtteso)
{
    const QString cancella = QStringLiteral("Attenzione! Il record corrente: '");
    const Sequenza casi[] = {
        // Commands that need a row do nothing on an empty archive.
        {"VuotoNienteSenzaRighe", {},
         {"cancel", "save", "first", "prev", "next", "last", "delete", "filter", "find", "copy", "cut"}, {}, {}, "",
         0, "Elenco", {}, ""},
        // "new" on an empty archive adds a row, shows it and brings back both pages.
        {"NuovoSuVuoto", {}, {"new"}, {}, {"-"}, "-", 1, "Elenco|Scheda", {}, ""},
        // Cut of the only row empties the list; paste adds it again with a new key.
        {"TagliaUnicaEIncolla", {"Roma"}, {"cut"}, {RispostaMessaggio::Si}, {}, "Roma", 0, "Elenco|Scheda",
         {"Attenzione! Il record corrente verrà cancellato"}, "Record copiato negli appunti"},
        {"TagliaEIncolla", {"Roma"}, {"cut", "paste"}, {RispostaMessaggio::Si, RispostaMessaggio::Si}, {"Roma"},
         "Roma", 1, "Elenco|Scheda", {"Attenzione! Il record corrente verrà", "Attenzione! Verrà aggiunto"}, ""},
        // Delete of the first row loads the new first row; of another row, the previous.
        {"CancellaPrima", {"Asti", "Bari", "Como"}, {"delete"}, {RispostaMessaggio::Si}, {"Bari", "Como"}, "Bari", 1,
         "Elenco|Scheda", {cancella + "Asti' \r\n\r\nverrà cancellato dall'archivio.\r\n\r\nSi vuole procedere?"},
         ""},
        {"CancellaUltima", {"Asti", "Bari", "Como"}, {"last", "delete"}, {RispostaMessaggio::Si}, {"Asti", "Bari"},
         "Bari", 2, "Elenco|Scheda", {cancella + "Como'"}, ""},
        {"CancellaNo", {"Asti", "Bari"}, {"delete"}, {RispostaMessaggio::No}, {"Asti", "Bari"}, "Asti", 1,
         "Elenco|Scheda", {cancella}, ""},
        // Navigation past the ends.
        {"PrecedenteSullaPrima", {"Asti", "Bari"}, {"prev"}, {}, {"Asti", "Bari"}, "Asti", 1, "Elenco|Scheda", {},
         "Primo record dell'archivio"},
        {"SuccessivoSullUltima", {"Asti", "Bari"}, {"next", "next"}, {}, {"Asti", "Bari"}, "Bari", 2,
         "Elenco|Scheda", {}, "Ultimo record dell'archivio"},
        // A filter answer without rows: the message, then the whole list.
        {"FiltroSenzaRighe", {"Asti", "Bari"}, {"filter:Zeri"}, {}, {"Asti", "Bari"}, "Asti", 1, "Elenco|Scheda",
         {"La selezione non restituisce alcun record"}, ""},
        // "new" under a filter is refused; after removing it, accepted.
        {"NuovoSottoFiltro", {"Asti", "Bari"}, {"filter:Bari", "new"}, {}, {"Asti", "Bari"}, "Bari", 1,
         "Elenco|Scheda", {"Per aggiungere un nuovo record rimuovere il filtro."}, ""},
        {"NuovoDopoFiltroTolto", {"Asti", "Bari"}, {"filter:Bari", "filter", "new"}, {}, {"Asti", "Bari", "-"}, "-",
         3, "Elenco|Scheda", {}, ""},
        // A find with an apostrophe and exact match finds that very row.
        {"TrovaApostrofoEsatto", {"Sant'Angelo d'Alife", "Sant'Angelo", "Santa Croce"}, {"find=:Sant'Angelo"}, {},
         {"Sant'Angelo d'Alife", "Sant'Angelo", "Santa Croce"}, "Sant'Angelo", -1, "Elenco|Scheda", {}, ""},
        // Typed wildcards are plain characters.
        {"TrovaJollyLetterali", {"Asti", "Bari"}, {"find:%"}, {}, {"Asti", "Bari"}, "Asti", 3, "Elenco|Scheda", {},
         ""},
        // F3 on the last match goes back to the first row.
        {"F3OltreLUltima", {"Castel A", "Borgo", "Castel B"}, {"find:Castel", "F3", "F3"}, {},
         {"Castel A", "Borgo", "Castel B"}, "Borgo", 1, "Elenco|Scheda", {}, ""},
        // After a find without a match, save, delete and cut touch nothing.
        {"NienteDopoTrovaVuota", {"Asti", "Bari"}, {"find:Zeri", "edit:Nuovo", "save", "delete", "cut"}, {},
         {"Asti", "Bari"}, "Nuovo", 3, "Elenco|Scheda", {}, ""},
        // Cancel after edits restores what was shown.
        {"AnnullaRipristina", {"Asti"}, {"edit:Bari", "cancel"}, {}, {"Asti"}, "Asti", 1, "Elenco|Scheda", {}, ""},
        // A save writes the sheet into the current row by its key.
        {"Memorizza", {"Asti", "Bari"}, {"next", "edit:Bra", "save"}, {}, {"Asti", "Bra"}, "Bra", 2,
         "Elenco|Scheda", {}, ""},
        // Leaving a modified row asks: Yes saves, No drops the edits.
        {"MuoviSi", {"Asti", "Bari"}, {"edit:Alba", "next"}, {RispostaMessaggio::Si}, {"Alba", "Bari"}, "Bari", 2,
         "Elenco|Scheda", {"Attenzione! Sono state effettuate"}, ""},
        {"MuoviNo", {"Asti", "Bari"}, {"edit:Alba", "next"}, {RispostaMessaggio::No}, {"Asti", "Bari"}, "Bari", 2,
         "Elenco|Scheda", {"Attenzione! Sono state effettuate"}, ""},
        // Closing with edits: Yes saves, No discards, Cancel keeps the window.
        {"ChiudiSi", {"Asti"}, {"edit:Alba", "close"}, {RispostaMessaggio::Si}, {"Alba"}, "Alba", 0, "Elenco|Scheda",
         {"Attenzione! Sono state effettuate"}, ""},
        {"ChiudiNo", {"Asti"}, {"edit:Alba", "close"}, {RispostaMessaggio::No}, {"Asti"}, "Alba", 0, "Elenco|Scheda",
         {"Attenzione! Sono state effettuate"}, ""},
        {"ChiudiAnnulla", {"Asti"}, {"edit:Alba", "close"}, {RispostaMessaggio::Annulla}, {"Asti"}, "Alba", 1,
         "Elenco|Scheda", {"Attenzione! Sono state effettuate"}, ""},
        // A filter or a new order offers to save the edits first.
        {"FiltroChiedeDiSalvare", {"Asti", "Bari"}, {"edit:Alba", "filter:Bari"}, {RispostaMessaggio::Si},
         {"Alba", "Bari"}, "Bari", 1, "Elenco|Scheda", {"Attenzione! Sono state effettuate"}, ""},
        // A key that differs only in case does nothing, and is reported.
        {"ChiaveMaiuscola", {"Asti", "Bari"}, {"Last", "Cut", "NEW", "Delete"}, {}, {"Asti", "Bari"}, "Asti", 1,
         "Elenco|Scheda", {}, ""},
    };
    for (const Sequenza& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Esegui(db, ConNomi(db, QStringLiteral("DELETE FROM {DatiClimatici}"))));
        Righe(c.righe);
        auto f = Apri();
        CatturaMessaggi cattura(c.risposte);
        sbStatusBar().ImpostaTesto(1, QString());
        QStringList segnalate;
        {
            const GuardiaChiaviFunzioni guardia([&](const QString&, const QString& chiave) { segnalate << chiave; });
            for (const QString& passo : c.passi)
                Passo(*f, passo);
        }
        EXPECT_EQ(segnalate, std::string(c.nome) == "ChiaveMaiuscola" ? c.passi : QStringList());
        EXPECT_EQ(ComuniNellArchivio(), c.archivio);
        EXPECT_EQ(f->scheda, c.mostrato);
        if (c.posizione >= 0) {
            EXPECT_EQ(f->RecADO().AbsolutePosition(), c.posizione);
        }
        EXPECT_EQ(f->Schede.didascalie, c.didascalie);
        ASSERT_EQ(cattura.messaggi.size(), size_t(c.messaggi.size()));
        for (size_t i = 0; i < cattura.messaggi.size(); ++i)
            EXPECT_TRUE(cattura.messaggi[i].testo.startsWith(c.messaggi[qsizetype(i)]))
                << cattura.messaggi[i].testo.toStdString();
        if (!c.stato.isEmpty()) {
            EXPECT_EQ(sbStatusBar().Testo(1), c.stato);
        }
    }
}

// The questions' captions and defaults as the archive windows ask them.
TEST_P(SequenzeArchivio, LeDomandeHannoIlLoroTitoloEIlLoroPredefinito)
{
    Righe({"Asti", "Bari"});
    auto f = Apri();
    CatturaMessaggi cattura({RispostaMessaggio::No, RispostaMessaggio::No, RispostaMessaggio::No,
                             RispostaMessaggio::No});
    for (const char* p : {"delete", "cut", "copy", "paste", "edit:X", "next"})
        Passo(*f, QString::fromLatin1(p));
    ASSERT_EQ(cattura.messaggi.size(), 4u);
    const auto& m = cattura.messaggi;
    EXPECT_EQ(m[0].titolo, QStringLiteral("Archivio dati climatici"));
    EXPECT_EQ(m[0].predefinita, RispostaMessaggio::No);
    EXPECT_EQ(m[1].predefinita, RispostaMessaggio::Si);
    EXPECT_EQ(m[1].titolo, stato.TitoloApplicazione);
    EXPECT_EQ(m[2].predefinita, RispostaMessaggio::Si);
    EXPECT_EQ(m[3].titolo, stato.TitoloApplicazione + QStringLiteral(" - Archivio dati climatici"));
    EXPECT_EQ(m[3].pulsanti, PulsantiMessaggio::SiNo);
    for (const Messaggio& x : m)
        EXPECT_EQ(x.icona, IconaMessaggio::Esclamazione);
}

// The filter toggles: button, picture, tooltip and the main menu's caption
// follow it whichever way it is invoked.
TEST_P(SequenzeArchivio, IlFiltroSiMostraComeApplicatoERimosso)
{
    Righe({"Asti", "Bari", "Como"});
    auto f = Apri();
    Passo(*f, QStringLiteral("filter:Bari"));
    EXPECT_TRUE(f->FiltroAttivo);
    EXPECT_EQ(f->RecADO().RecordCount(), 1);
    EXPECT_EQ(f->ImmagineFiltro(), QStringLiteral("filteroff"));
    EXPECT_EQ(f->SuggerimentoFiltro(), QStringLiteral("Rimuovi filtro"));
    EXPECT_EQ(comandi.Voce(QStringLiteral("mnuEditFileFilter")).Caption(), QStringLiteral("Rimuovi filtro|#filteroff"));
    Passo(*f, QStringLiteral("filter"));
    EXPECT_FALSE(f->FiltroAttivo);
    EXPECT_EQ(f->RecADO().RecordCount(), 3);
    EXPECT_EQ(f->ImmagineFiltro(), QStringLiteral("filter"));
    EXPECT_EQ(comandi.Voce(QStringLiteral("mnuEditFileFilter")).Caption(),
              QStringLiteral("Filtro in base a selezione|#filter"));
    Passo(*f, QStringLiteral("filter:"));
    EXPECT_FALSE(f->FiltroAttivo);
}

// The menu entries of the Edit menu's "Archivio" submenu follow the window's
// activation in the registry the window was handed, not in another.
TEST_P(SequenzeArchivio, LAttivazioneMostraIlSottomenuArchivioNelRegistroDellaFinestra)
{
    Righe({"Asti"});
    auto f = Apri();
    comandi.Voce(QStringLiteral("mnuEditFile")).ImpostaVisibile(false);
    const bool delProgramma = Comandi().Voce(QStringLiteral("mnuEditFile")).Visibile();
    f->Form_Activate();
    EXPECT_TRUE(comandi.Voce(QStringLiteral("mnuEditFile")).Visibile());
    EXPECT_TRUE(comandi.Voce(QStringLiteral("mnuEditSepFile")).Visibile());
    EXPECT_EQ(Comandi().Voce(QStringLiteral("mnuEditFile")).Visibile(), delProgramma);
    f->Form_Deactivate();
    EXPECT_FALSE(comandi.Voce(QStringLiteral("mnuEditFile")).Visibile());
    EXPECT_FALSE(comandi.Voce(QStringLiteral("mnuEditSepFile")).Visibile());
    EXPECT_EQ(Comandi().Voce(QStringLiteral("mnuEditFile")).Visibile(), delProgramma);
}

// A window is among the open windows of its own context from its load to
// its unload (or its end), under its Tag; a later one of the same Tag takes
// the place, and the first one going leaves it there. A window of another
// context is not among them.
TEST_P(SequenzeArchivio, LaFinestraCaricataStaTraGliApertiDelSuoContesto)
{
    Righe({"Asti"});
    const QString tag = DescrizioneProva().tag;
    ArchiviAperti altri;
    FinestraProva altrove(db, ContestoArchivio{stato, comandi, sbStatusBar(), Finestre(), altri}, &selezione,
                          &appunti, &aperto);
    altrove.Form_Load();
    EXPECT_EQ(aperti.Aperto(tag), nullptr);
    EXPECT_EQ(altri.Aperto(tag), &altrove);

    auto primo = Apri();
    EXPECT_EQ(aperti.Aperto(tag), primo.get());
    EXPECT_EQ(aperti.Aperto(QStringLiteral("Materiali")), nullptr);
    auto secondo = Apri();
    EXPECT_EQ(aperti.Aperto(tag), secondo.get());
    primo->Form_Unload();
    primo.reset();
    EXPECT_EQ(aperti.Aperto(tag), secondo.get());
    secondo.reset();
    EXPECT_EQ(aperti.Aperto(tag), nullptr);
    EXPECT_EQ(altri.Aperto(tag), &altrove);
    altrove.Form_Unload();
    EXPECT_EQ(altri.Aperto(tag), nullptr);
}

// A header click reopens the query in the column's order with its tie-breaks,
// keeping the filter in force.
TEST_P(SequenzeArchivio, LIntestazioneRiordinaConIlFiltro)
{
    Inserisci(QStringLiteral("DatiClimatici"), {{QStringLiteral("Comune"), QStringLiteral("Bra")}, {QStringLiteral("Provincia"), QStringLiteral("CN")}});
    Inserisci(QStringLiteral("DatiClimatici"), {{QStringLiteral("Comune"), QStringLiteral("Alba")}, {QStringLiteral("Provincia"), QStringLiteral("CN")}});
    Inserisci(QStringLiteral("DatiClimatici"), {{QStringLiteral("Comune"), QStringLiteral("Asti")}, {QStringLiteral("Provincia"), QStringLiteral("AT")}});
    auto f = Apri();
    const int prov = f->RecADO().IndiceColonna(QStringLiteral("Provincia"));
    f->OrdinaColonna(prov, false);
    EXPECT_EQ(Elenco(*f), (QStringList{"Asti", "Alba", "Bra"}));
    f->OrdinaColonna(prov, true);
    EXPECT_EQ(Elenco(*f), (QStringList{"Alba", "Bra", "Asti"}));
    EXPECT_TRUE(f->RecADO().Query().endsWith(QStringLiteral(" DESC,") + Nome(db, QStringLiteral("Comune")) +
                                             QStringLiteral(",") + Nome(db, QStringLiteral("ID"))))
        << f->RecADO().Query().toStdString();
    Passo(*f, QStringLiteral("filter:Bra"));
    f->OrdinaColonna(f->RecADO().IndiceColonna(QStringLiteral("Comune")), false);
    EXPECT_EQ(Elenco(*f), (QStringList{"Bra"}));
    EXPECT_TRUE(f->FiltroAttivo);
    // A column that does not sort changes nothing.
    f->OrdinaColonna(f->RecADO().IndiceColonna(QStringLiteral("Altitudine")), true);
    EXPECT_EQ(Elenco(*f), (QStringList{"Bra"}));
}

// Rows stored from outside the window appear when the notice names its table.
TEST_P(SequenzeArchivio, LAvvisoDellaSuaTabellaRileggeLeRighe)
{
    Righe({"Asti"});
    auto f = Apri();
    Righe({"Bari"});
    f->RigheAggiunte(QStringLiteral("Materiali"));
    EXPECT_EQ(f->RecADO().RecordCount(), 1);
    f->RigheAggiunte(QStringLiteral("datiCLIMATICI"));
    EXPECT_EQ(f->RecADO().RecordCount(), 2);
}

// Copy, then closing and reopening: the clipboard is empty for the project
// and the paste button is off again; the selection ends with the window.
TEST_P(SequenzeArchivio, RiaprireSvuotaGliAppuntiELaSelezione)
{
    Righe({"Asti"});
    {
        auto f = Apri();
        EXPECT_TRUE(aperto);
        EXPECT_FALSE(f->IncollaAbilitato);
        Passo(*f, QStringLiteral("copy"));
        EXPECT_TRUE(f->IncollaAbilitato);
        EXPECT_GT(appunti.ID, 0);
        EXPECT_GT(selezione.ID, 0);
        Passo(*f, QStringLiteral("close"));
        EXPECT_EQ(selezione.ID, 0);
        EXPECT_EQ(selezione.Comune, QStringLiteral("Asti"));
        EXPECT_FALSE(aperto);
    }
    auto f = Apri();
    EXPECT_FALSE(f->IncollaAbilitato);
    EXPECT_EQ(appunti.ID, 0);
}

// After "new" and "paste" the record carries the key of its own new row, so
// a later save writes that row and no other.
TEST_P(SequenzeArchivio, NuovoEIncollaPortanoLaChiaveDellaNuovaRiga)
{
    Righe({"Asti"});
    auto f = Apri();
    CatturaMessaggi cattura;
    Passo(*f, QStringLiteral("new"));
    const int32_t nuova = f->RecADO().Chiave();
    EXPECT_GT(nuova, 0);
    EXPECT_EQ(f->RecordCorrente.ID, nuova);
    EXPECT_EQ(selezione.ID, nuova);
    EXPECT_EQ(f->Schede.posizione, QStringLiteral("Record 2 di 2"));
    Passo(*f, QStringLiteral("edit:Bra"));
    Passo(*f, QStringLiteral("save"));
    Passo(*f, QStringLiteral("copy"));
    Passo(*f, QStringLiteral("paste"));
    EXPECT_GT(f->RecordCorrente.ID, nuova);
    EXPECT_EQ(f->RecordCorrente.ID, f->RecADO().Chiave());
    Passo(*f, QStringLiteral("edit:Cuneo"));
    Passo(*f, QStringLiteral("save"));
    EXPECT_EQ(ComuniNellArchivio(), (QStringList{"Asti", "Bra", "Cuneo"}));
    // The pasted row stays last until the list is read again.
    EXPECT_EQ(Elenco(*f), (QStringList{"Asti", "Bra", "Cuneo"}));
}

// A write the database refuses is told, the record stays modified and the
// close stops; a refused "new" or "paste" leaves no row behind.
TEST_P(SequenzeArchivio, UnaScritturaRifiutataSiDice)
{
    Righe({"Asti"});
    auto f = Apri();
    Trigger(QStringLiteral("CREATE TRIGGER rifiuta BEFORE UPDATE ON DatiClimatici BEGIN SELECT RAISE(ABORT, "
                           "'rifiutata'); END"),
            QStringLiteral("RAISE EXCEPTION 'rifiutata';"), QStringLiteral("DatiClimatici"), QStringLiteral("BEFORE UPDATE"));
    {
        CatturaMessaggi cattura({RispostaMessaggio::Ok, RispostaMessaggio::Si, RispostaMessaggio::Ok,
                                 RispostaMessaggio::Si, RispostaMessaggio::Ok});
        Passo(*f, QStringLiteral("edit:Alba"));
        Passo(*f, QStringLiteral("save"));
        ASSERT_EQ(cattura.messaggi.size(), 1u);
        EXPECT_TRUE(cattura.messaggi[0].testo.startsWith(TestiArchivio::ScritturaRifiutata));
        EXPECT_TRUE(f->RecordCambiato);
        bool chiuso = true;
        Passo(*f, QStringLiteral("close"), &chiuso);
        EXPECT_FALSE(chiuso);
        ASSERT_EQ(cattura.messaggi.size(), 3u);
        EXPECT_TRUE(cattura.messaggi[2].testo.startsWith(TestiArchivio::ScritturaRifiutata));
        EXPECT_TRUE(f->RecordCambiato);
        // "new" offers to save first; refused, it adds nothing and keeps the edits.
        Passo(*f, QStringLiteral("new"));
        ASSERT_EQ(cattura.messaggi.size(), 5u);
        EXPECT_TRUE(cattura.messaggi[4].testo.startsWith(TestiArchivio::ScritturaRifiutata));
        EXPECT_EQ(f->RecADO().RecordCount(), 1);
        EXPECT_EQ(f->scheda, QStringLiteral("Alba"));
        EXPECT_TRUE(f->RecordCambiato);
        EXPECT_EQ(ComuniNellArchivio(), (QStringList{"Asti"}));
    }
    f->RecordCambiato = false;
    QSqlQuery q(db);
    if (MotoreDi(db) == caldavia::Motore::SQLite) {
        ASSERT_TRUE(q.exec(QStringLiteral("DROP TRIGGER rifiuta")));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON DatiClimatici BEGIN SELECT "
                                          "RAISE(ABORT, 'rifiutata'); END")));
    } else {
        ASSERT_TRUE(q.exec(QStringLiteral("DROP TRIGGER prova ON ") + Nome(db, QStringLiteral("DatiClimatici"))));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER prova BEFORE INSERT ON ") +
                           Nome(db, QStringLiteral("DatiClimatici")) +
                           QStringLiteral(" FOR EACH ROW EXECUTE FUNCTION prova_trigger()")));
    }
    CatturaMessaggi cattura({RispostaMessaggio::Si, RispostaMessaggio::Si});
    Passo(*f, QStringLiteral("new"));
    Passo(*f, QStringLiteral("copy"));
    Passo(*f, QStringLiteral("paste"));
    EXPECT_EQ(f->RecADO().RecordCount(), 1);
    EXPECT_EQ(f->scheda, QStringLiteral("Asti"));
    EXPECT_EQ(ComuniNellArchivio(), (QStringList{"Asti"}));
    ASSERT_EQ(cattura.messaggi.size(), 3u);
    EXPECT_TRUE(cattura.messaggi[0].testo.startsWith(TestiArchivio::ScritturaRifiutata));
    EXPECT_TRUE(cattura.messaggi[2].testo.startsWith(TestiArchivio::ScritturaRifiutata));
}

CALDAVIA_SU_OGNI_MOTORE(SequenzeArchivio);
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
