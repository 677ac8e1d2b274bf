// The generators' archive window below its widgets, on every engine: the
// frame over Generatori with the generator's sheet, driven as the toolbar
// drives it.
#include "BancoArchivio.h"
#include "ambiente_prova.h"
#include "archives/ArchivioGeneratori.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Immagini.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"
#include "support/contesto_archivio.h"

#include <QBuffer>
#include <QImage>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

using R = RispostaMessaggio;

// Inserts rows straight into the Generatori table, opens a LogicaGeneratori on the same database
// and drives it through Funzioni with the toolbar's command words. Each test then compares up to
// four views of one record: the sheet, the window's recordset, the application state from Stato()
// and the stored row. Rows go in before Apri, and callbacks or captured messages stand in for the
// dialogs.
class FinestraGeneratoriProva : public FinestraArchivioProva {
public:
    // Returns the key of the new row, which the tests use later to read that row back or to
    // recognise the current record. Rend30 is fixed at 0.95, so a test that changes it can tell
    // the new value from the inserted one.
    long long Generatore(const char* marca, const char* modello, double potenza, const QVariant& rend100 = 0.9,
                         const QByteArray& foto = {})
    {
        Valori v = {{"Marca", marca}, {"Modello", modello}, {"Tipo", 0}, {"PotenzaNom", potenza},
                    {"Rend100", rend100}, {"Rend30", 0.95}, {"FluidoTermovettore", 0}};
        // Without a picture the column is left out of the values altogether, rather than being
        // given an empty byte array.
        if (!foto.isEmpty())
            v.push_back({"immagine", foto});
        return Inserisci("Generatori", v);
    }
    // Form_Load runs here because the constructor alone is not the whole opening sequence; tests
    // get a window already loaded and with a current record.
    std::unique_ptr<LogicaGeneratori> Apri()
    {
        auto f = std::make_unique<LogicaGeneratori>(db, ContestoArchivioDelProgramma());
        f->Form_Load();
        return f;
    }
    // Walks the recordset by row, so the list shows the order the window presents, not the order
    // of insertion.
    QStringList Modelli(LogicaGeneratori& f)
    {
        QStringList v;
        const int c = f.RecADO().IndiceColonna(QStringLiteral("modello"));
        for (int r = 0; r < f.RecADO().rowCount(); ++r)
            v << f.RecADO().index(r, c).data().toString();
        return v;
    }
    // Queries the table itself instead of the window's recordset, so it proves what was really
    // written. The column name is pasted into the SQL text and must be a plain column name; the
    // key is bound as a parameter.
    QVariant Colonna(long long chiave, const char* colonna)
    {
        return Valore(QStringLiteral("SELECT {%1} FROM {Generatori} WHERE {ID_generatore} = ?")
                          .arg(QString::fromLatin1(colonna)),
                      {chiave});
    }
};

TEST_P(FinestraGeneratoriProva, ElencoOrdineEIntestazioni)
{
    // The insertion order differs from both expected orders. On loading, rows sort by brand and
    // then model: Bianchi Z 8 comes first, then the two Orvesta rows with A 32 before B 24.
    Generatore("Orvesta", "B 24", 24);
    Generatore("Bianchi", "Z 8", 8);
    Generatore("Orvesta", "A 32", 32000.25);
    auto f = Apri();
    EXPECT_EQ(Modelli(*f), (QStringList{"Z 8", "A 32", "B 24"}));
    QStringList visibili;
    for (const auto& c : f->ColonneElenco())
        if (c.visibile)
            visibili << c.intestazione;
    EXPECT_EQ(visibili, (QStringList{"Marca", "Modello", "P.Nom [kW]"}));
    const int potenza = f->RecADO().IndiceColonna(QStringLiteral("PotenzaNom"));
    // Row 1 is A 32 in the loading order. Its 32000.25 is shown with one decimal, a dot for
    // thousands and a comma for decimals, hence 32.000,3.
    EXPECT_EQ(f->RecADO().index(1, potenza).data().toString(), QStringLiteral("32.000,3"));
    // P.Nom descending; a column the window does not sort changes nothing.
    f->OrdinaColonna(potenza, true);
    EXPECT_EQ(Modelli(*f), (QStringList{"A 32", "B 24", "Z 8"}));
    f->OrdinaColonna(f->RecADO().IndiceColonna(QStringLiteral("Rend100")), false);
    EXPECT_EQ(Modelli(*f), (QStringList{"A 32", "B 24", "Z 8"}));
    // The sheet and the shared selection must both follow the sort to A 32, the first row of the
    // new order.
    EXPECT_EQ(f->Scheda.Text1[1], QStringLiteral("A 32"));
    EXPECT_EQ(Stato().SelezioneGeneratore.modello, QStringLiteral("A 32"));
    EXPECT_TRUE(Stato().ArchivioGeneratoriAperto);
    // Active: the print buttons and entries, printer or not (the print
    // dialog offers the files without one).
    Comandi().StampanteInstallata = {};
    f->Form_Activate();
    EXPECT_TRUE(Comandi().Pulsante(QStringLiteral("Print")).Abilitato());
    EXPECT_TRUE(Comandi().Pulsante(QStringLiteral("Preview")).Abilitato());
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("mnuFilePrint")).Abilitata());
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("mnuFilePreview")).Abilitata());
    // Unloaded without a project: the five buttons and both entries off.
    Comandi().Pulsante(QStringLiteral("Copy")).ImpostaAbilitato(true);
    Stato().ProgettoAperto = false;
    f->Form_Unload();
    // Copy was switched on just before unloading, so finding it off shows that Form_Unload did it.
    // The button name is streamed so that a failure says which one stayed on.
    for (const char* p : {"Print", "Preview", "Cut", "Copy", "Paste"})
        EXPECT_FALSE(Comandi().Pulsante(QString::fromLatin1(p)).Abilitato()) << p;
    EXPECT_EQ(Stato().SelezioneGeneratore.ID_generatore, 0);
    EXPECT_FALSE(Stato().ArchivioGeneratoriAperto);
}

TEST_P(FinestraGeneratoriProva, SalvaLimitaEConservaIValori)
{
    const long long k = Generatore("Orvesta", "B 24", 24, 0.9234);
    auto f = Apri();
    // A 2 typed into the 30 % box, saved from the toolbar without leaving it.
    f->Scheda.Text1[4] = QStringLiteral("2");
    // Both typed values exceed their upper limits: 2 is stored as 1.5 and 250000 as 100000.
    f->Scheda.Text1[2] = QStringLiteral("250000");
    f->Scheda.RecordModificato = true;
    f->Funzioni(QStringLiteral("save"));
    // Values are read back as float and compared with a small tolerance, since a number such as
    // 0.9234 has no exact binary form.
    EXPECT_FLOAT_EQ(Colonna(k, "Rend30").toFloat(), 1.5f);
    EXPECT_FLOAT_EQ(Colonna(k, "PotenzaNom").toFloat(), 100000);
    // The untouched efficiency keeps its stored digits.
    EXPECT_FLOAT_EQ(Colonna(k, "Rend100").toFloat(), 0.9234f);
    EXPECT_FALSE(f->RecordCambiato);
    // The shared selection must carry the limited value as well, not the 2 that was typed.
    EXPECT_FLOAT_EQ(Stato().SelezioneGeneratore.Rend30, 1.5f);
}

TEST_P(FinestraGeneratoriProva, IncollaUnaNuovaRigaConLaSuaChiaveEImmagine)
{
    // The two pictures differ in colour, so the pasted row reveals which record its image came
    // from.
    const long long a = Generatore("Orvesta", "A", 24, 0.9234, Foto(qRgb(9, 9, 9)));
    Generatore("Orvesta", "B", 28, 0.9, Foto(qRgb(1, 1, 1)));
    auto f = Apri();
    // Copy works on the current record, so the test stops here if A is not the one selected.
    ASSERT_EQ(f->RecordCorrente.ID_generatore, int32_t(a));
    f->Funzioni(QStringLiteral("copy"));
    // Moving to B before pasting separates the copied record from the current one; a paste that
    // took its values from the current row would give B.
    f->Funzioni(QStringLiteral("next"));
    ASSERT_EQ(f->Scheda.Text1[1], QStringLiteral("B"));
    CatturaMessaggi si({R::Si});
    f->Funzioni(QStringLiteral("paste"));
    ASSERT_EQ(si.messaggi.size(), 1u);
    EXPECT_EQ(Conta("Generatori"), 3);
    // The highest key is taken as that of the row just inserted.
    const long long nuova = Valore("SELECT MAX({ID_generatore}) FROM {Generatori}").toLongLong();
    EXPECT_EQ(f->RecordCorrente.ID_generatore, int32_t(nuova));
    EXPECT_FLOAT_EQ(Colonna(nuova, "Rend100").toFloat(), 0.9234f);
    EXPECT_EQ(Colonna(nuova, "Modello").toString(), QStringLiteral("A"));
    EXPECT_EQ(Colonna(nuova, "immagine").toByteArray(), Foto(qRgb(9, 9, 9)));
    EXPECT_EQ(Stato().SelezioneGeneratore.ID_generatore, int32_t(nuova));
    EXPECT_EQ(Stato().ImmagineSelezioneGeneratore, Foto(qRgb(9, 9, 9)));

    // A later save writes to the new row, not to the one copied.
    f->Scheda.Text1[1] = QStringLiteral("A bis");
    f->Funzioni(QStringLiteral("save"));
    EXPECT_EQ(Colonna(nuova, "Modello").toString(), QStringLiteral("A bis"));
    EXPECT_EQ(Colonna(a, "Modello").toString(), QStringLiteral("A"));
}

TEST_P(FinestraGeneratoriProva, NuovoRifiutatoNonLasciaRighe)
{
    Generatore("Orvesta", "A", 24);
    auto f = Apri();
    f->Funzioni(QStringLiteral("new"));
    const long long nuova = Valore("SELECT MAX({ID_generatore}) FROM {Generatori}").toLongLong();
    // The new row is in the table at once, before any save, with "-" as its brand.
    EXPECT_EQ(Conta("Generatori"), 2);
    EXPECT_EQ(f->RecordCorrente.ID_generatore, int32_t(nuova));
    EXPECT_EQ(Colonna(nuova, "Marca").toString(), QStringLiteral("-"));
    EXPECT_EQ(f->Scheda.Text1[0], QStringLiteral("-"));

    // The trigger comes in two forms, a complete SQLite statement and a PL/pgSQL body with its
    // table and event. It is installed after the first "new", so that insertion succeeds and only
    // later ones are refused.
    Trigger(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON Generatori BEGIN SELECT RAISE(ABORT, "
                           "'generatore rifiutato'); END"),
            QStringLiteral("RAISE EXCEPTION 'generatore rifiutato';"), QStringLiteral("Generatori"),
            QStringLiteral("BEFORE INSERT"));
    // Answers are used in order: Ok to the refusal of "new", Si to the question asked by "paste",
    // Ok to the refusal of the paste. That is why the trigger's text is looked for in messages 0
    // and 2.
    CatturaMessaggi m({R::Ok, R::Si, R::Ok});
    f->Funzioni(QStringLiteral("new"));
    f->Funzioni(QStringLiteral("copy"));
    f->Funzioni(QStringLiteral("paste"));
    ASSERT_EQ(m.messaggi.size(), 3u);
    EXPECT_TRUE(m.messaggi[0].testo.contains(QStringLiteral("generatore rifiutato")));
    EXPECT_TRUE(m.messaggi[2].testo.contains(QStringLiteral("generatore rifiutato")));
    EXPECT_EQ(Conta("Generatori"), 2);
    // The recordset must agree with the table: the original row and the first new one, with no
    // leftover from the refused insertions.
    EXPECT_EQ(f->RecADO().RecordCount(), 2);
}

TEST_P(FinestraGeneratoriProva, ScritturaRifiutataLasciaIlRecordModificato)
{
    const long long k = Generatore("Orvesta", "A", 24);
    auto f = Apri();
    // Only updates are refused, and the window is already open, so loading is unaffected and the
    // failure comes from the save.
    Trigger(QStringLiteral("CREATE TRIGGER rifiuta BEFORE UPDATE ON Generatori BEGIN SELECT RAISE(ABORT, "
                           "'modifica rifiutata'); END"),
            QStringLiteral("RAISE EXCEPTION 'modifica rifiutata';"), QStringLiteral("Generatori"),
            QStringLiteral("BEFORE UPDATE"));
    f->Scheda.Text1[1] = QStringLiteral("Nuovo");
    f->Scheda.RecordModificato = true;
    {
        CatturaMessaggi m({R::Ok});
        f->Funzioni(QStringLiteral("save"));
        ASSERT_EQ(m.messaggi.size(), 1u);
    }
    // The flag has to survive the refused save, because the edit is still unsaved and closing must
    // ask about it.
    EXPECT_TRUE(f->RecordCambiato);
    EXPECT_EQ(Colonna(k, "Modello").toString(), QStringLiteral("A"));
    // Closing asks, and a refused save keeps the window open.
    CatturaMessaggi chiudi({R::Si, R::Ok});
    EXPECT_FALSE(f->Form_QueryUnload());
}

TEST_P(FinestraGeneratoriProva, TrovaSenzaRisultatoNonToccaAltreRighe)
{
    // The apostrophe would end an SQL string literal if the search text were pasted in unescaped.
    const long long a = Generatore("Orvesta", "Pompa d'aria", 24);
    const long long b = Generatore("Orvesta", "Caldaia 50%", 50);
    auto f = Apri();
    QString prompt;
    // The callback takes the place of the search dialog: it keeps the prompt for checking and
    // returns the text as if typed.
    f->ChiediRicerca = [&](const QString& p, const QString&, bool) {
        prompt = p;
        return std::optional<RicercaArchivioDigitata>{{QStringLiteral("d'aria"), false}};
    };
    f->Funzioni(QStringLiteral("find"));
    EXPECT_TRUE(prompt.startsWith(PromptRicercaGeneratori()));
    EXPECT_EQ(f->RecordCorrente.ID_generatore, int32_t(a));
    // A wildcard typed is a plain character: "%" finds only the model that has one.
    f->ChiediRicerca = [](const QString&, const QString&, bool) {
        return std::optional<RicercaArchivioDigitata>{{QStringLiteral("50%"), false}};
    };
    f->Funzioni(QStringLiteral("find"));
    EXPECT_EQ(f->RecordCorrente.ID_generatore, int32_t(b));
    // Read as a wildcard, "a%" would match both models, since each contains an a. As plain text it
    // matches neither, because in "Caldaia 50%" the percent sign follows a zero.
    f->ChiediRicerca = [](const QString&, const QString&, bool) {
        return std::optional<RicercaArchivioDigitata>{{QStringLiteral("a%"), false}};
    };
    f->Funzioni(QStringLiteral("find"));
    EXPECT_TRUE(f->RecADO().Eof());
    // No row is current: save, delete and cut touch nothing.
    f->Scheda.Text1[1] = QStringLiteral("Altro");
    // Two answers are ready in case a question appears, yet none may be asked.
    CatturaMessaggi m({R::Si, R::Si});
    f->Funzioni(QStringLiteral("save"));
    f->Funzioni(QStringLiteral("delete"));
    f->Funzioni(QStringLiteral("cut"));
    EXPECT_TRUE(m.messaggi.empty());
    EXPECT_EQ(Conta("Generatori"), 2);
    // Row b was the last one found, so a save still aimed at the previous record would show up
    // here as "Altro".
    EXPECT_EQ(Colonna(b, "Modello").toString(), QStringLiteral("Caldaia 50%"));
}

TEST_P(FinestraGeneratoriProva, FiltroPerMarcaETastiImmagine)
{
    Generatore("Orvesta", "A", 24, 0.9, Foto(qRgb(5, 5, 5)));
    Generatore("Bianchi", "B", 24);
    auto f = Apri();
    // The pattern is in lower case while the stored brand is Orvesta, so the match has to ignore
    // case on each engine.
    f->ChiediFiltroGeneratori = [] { return QStringLiteral("marca LIKE '%orv%'"); };
    f->Funzioni(QStringLiteral("filter"));
    EXPECT_TRUE(f->FiltroAttivo);
    EXPECT_EQ(f->RecADO().RecordCount(), 1);
    EXPECT_EQ(f->Scheda.Text1[0], QStringLiteral("Orvesta"));

    // "imagedel" answered No keeps the picture and the flag.
    EXPECT_FALSE(f->PulsantiImmagineAbilitati);
    // Tab 1 switches the picture buttons on, and returning to tab 0 at the end switches them off.
    f->C1Tab1_Click(1);
    EXPECT_TRUE(f->PulsantiImmagineAbilitati);
    {
        CatturaMessaggi no({R::No});
        f->Funzioni(QStringLiteral("imagedel"));
        ASSERT_EQ(no.messaggi.size(), 1u);
        EXPECT_EQ(no.messaggi[0].testo, QStringLiteral("Cancellare l'immagine?"));
        // No is the preselected answer, so confirming without reading does not delete the picture.
        EXPECT_EQ(no.messaggi[0].predefinita, R::No);
    }
    EXPECT_FALSE(f->RecordCambiato);
    EXPECT_EQ(f->Scheda.Image1, Foto(qRgb(5, 5, 5)));
    f->ScegliImmagine = [] { return Foto(qRgb(7, 7, 7)); };
    f->Funzioni(QStringLiteral("image"));
    EXPECT_TRUE(f->RecordCambiato);
    // Cancel drops the picture just chosen, brings back the one loaded with the record and clears
    // the changed flag.
    f->Funzioni(QStringLiteral("cancel"));
    EXPECT_EQ(f->Scheda.Image1, Foto(qRgb(5, 5, 5)));
    EXPECT_FALSE(f->RecordCambiato);
    f->C1Tab1_Click(0);
    EXPECT_FALSE(f->PulsantiImmagineAbilitati);
}

// TEST_P only defines the cases; they run once the suite is instantiated with its parameters.
CALDAVIA_SU_OGNI_MOTORE(FinestraGeneratoriProva);
} // namespace CALDAVIA_ID_SORGENTE

} // namespace caldavia::prova
