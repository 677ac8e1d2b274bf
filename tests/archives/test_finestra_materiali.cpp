// The materials' and thermal bridges' archive windows below their widgets, on
// every engine: the card's commits, the option of the thermal value, what a
// save stores (before and after a header sort), the picture through new, cut
// and paste, find and filter, and a refused write.
#include "BancoArchivio.h"
#include "ambiente_prova.h"
#include "archives/ArchivioMateriali.h"
#include "archives/ArchivioPontiTermici.h"
#include "core/BarraStato.h"
#include "core/Immagini.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"
#include "platform/ModelloDialogo.h"
#include "support/contesto_archivio.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

using R = RispostaMessaggio;

class FinestraMaterialiProva : public FinestraArchivioProva {
public:
    long long Materiale(const char* descrizione, Valori altri = {})
    {
        Valori v{{"tipologia", "Laterizi"}, {"Descrizione", QString::fromUtf8(descrizione)}, {"densità", 800.0}};
        for (auto& a : altri)
            v.push_back(a);
        return Inserisci("Materiali", v);
    }
    template <class L>
    std::unique_ptr<L> Apri()
    {
        auto f = std::make_unique<L>(db, ContestoArchivioDelProgramma());
        f->Form_Load();
        return f;
    }
    QVariant Colonna(const char* tabella, const char* chiave, long long id, const char* colonna)
    {
        return Valore(QStringLiteral("SELECT {%1} FROM {%2} WHERE {%3} = ?")
                          .arg(QString::fromUtf8(colonna), QString::fromLatin1(tabella), QString::fromLatin1(chiave)),
                      {id});
    }
    QVariant ColonnaMateriale(long long id, const char* colonna)
    {
        return Colonna("Materiali", "ID_materiale", id, colonna);
    }
    // Typing into a box and leaving it, as a user does.
    template <class L>
    static void Digita(L& f, int casella, const QString& testo)
    {
        f.Scheda.Text1[size_t(casella)] = testo;
        int16_t tasto = '1';
        f.Text1_KeyPress(casella, tasto);
        f.Text1_LostFocus(casella);
    }
    static QStringList Colonna(LogicaArchivio& f, const QString& colonna)
    {
        QStringList v;
        const int c = f.RecADO().IndiceColonna(colonna);
        for (int r = 0; r < f.RecADO().rowCount(); ++r)
            v << f.RecADO().index(r, c).data().toString();
        return v;
    }
};

// Each box of both cards: what it shows after it is left, what the record
// holds and the status message.
TEST_P(FinestraMaterialiProva, OgniCasellaSiControllaESiRiscrive)
{
    Materiale("Mattone pieno");
    Inserisci("PontiTermici", {{"tipologia", "Angolo"}, {"Descrizione", "Parete-parete"}, {"trasm_lin", 0.1}});
    auto m = Apri<LogicaMateriali>();
    auto p = Apri<LogicaPontiTermici>();
    struct Caso {
        bool ponte;
        int casella;
        const char* testo;
        const char* mostrato;
        double valore;
        const char* stato;
    };
    const Caso casi[] = {
        {false, 4, "150", "100,00%", 100, "Maggiorazione percentuale del materiale troppo elevata"},
        {false, 4, "5", "5,00%", 5, ""},
        {false, 2, "", "0,0", 0.01, "Densità del materiale troppo bassa"},
        {false, 2, "1.800,5", "1800,5", 1800.5, ""},
        {false, 3, "0", "0,00", 0, ""},
        {false, 6, "0,0002", "0,000", 0.0002, ""},
        {false, 5, "-3", "-1", -1, "Resistenza al vapore del materiale troppo bassa"},
        {false, 8, "600", "500,000", 500, "Conduttanza del materiale troppo elevata"},
        {true, 2, "12", "10,000", 10, "Trasmittanza lineica del ponte termico troppo elevata"},
        {true, 2, "-10", "-10,000", -10, "Trasmittanza lineica del ponte termico troppo bassa"},
        {true, 2, "-2,5", "-2,500", -2.5, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        sbStatusBar().ImpostaTesto(1, QString());
        double valore;
        QString mostrato;
        if (c.ponte) {
            Digita(*p, c.casella, QString::fromUtf8(c.testo));
            valore = p->RecordCorrente.trasm_lin;
            mostrato = p->Scheda.Text1[size_t(c.casella)];
        } else {
            Digita(*m, c.casella, QString::fromUtf8(c.testo));
            const MaterialeArchivio& r = m->RecordCorrente;
            const float campi[] = {0, 0, r.densita, r.capacita_termica, r.maggiorazione, r.resistenza_vapore,
                                   r.permeabilita1, r.permeabilita2, r.conduttanza};
            valore = campi[c.casella];
            mostrato = m->Scheda.Text1[size_t(c.casella)];
        }
        EXPECT_EQ(mostrato, QString::fromUtf8(c.mostrato));
        EXPECT_NEAR(valore, c.valore, 1e-6);
        EXPECT_EQ(sbStatusBar().Testo(1), QString::fromUtf8(c.stato));
    }
    EXPECT_TRUE(m->RecordCambiato);
    // A key the filter drops, and Enter, leave the record unchanged.
    auto n = Apri<LogicaMateriali>();
    for (int16_t tasto : {int16_t('q'), int16_t(13)}) {
        n->Text1_KeyPress(2, tasto);
        EXPECT_FALSE(n->RecordCambiato) << tasto;
    }
}

// The option pair: the value in box 8 keeps its number and changes meaning;
// a save stores the one value and NULL for the other. A material without
// either shows the conductance.
TEST_P(FinestraMaterialiProva, LOpzioneCambiaIlSignificatoDelValoreTermico)
{
    const long long senza = Materiale("Senza valori");
    const long long k = Materiale("Pannello", {{"conducibilità", 0.04}});
    auto f = Apri<LogicaMateriali>();
    ASSERT_EQ(f->RecordCorrente.ID_materiale, int32_t(k));
    EXPECT_EQ(f->Option1, 0);
    EXPECT_EQ(f->Scheda.Text1[8], QStringLiteral("0,040"));

    f->Scheda.Text1[8] = QStringLiteral("0,035");
    f->Option1_Click(1);
    EXPECT_FLOAT_EQ(f->RecordCorrente.conduttanza, 0.035f);
    EXPECT_EQ(f->RecordCorrente.conducibilita, 0);
    EXPECT_TRUE(f->RecordCambiato);
    f->Funzioni(QStringLiteral("save"));
    EXPECT_TRUE(ColonnaMateriale(k, "conducibilità").isNull());
    EXPECT_NEAR(ColonnaMateriale(k, "conduttanza").toDouble(), 0.035, 1e-6);

    sbStatusBar().ImpostaTesto(1, QString());
    f->Scheda.Text1[8].clear();
    f->Option1_Click(0);
    EXPECT_FLOAT_EQ(f->RecordCorrente.conducibilita, 0.0001f);
    EXPECT_EQ(f->Scheda.Text1[8], QStringLiteral("0,000"));
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Conducibilità del recordcorrente troppo bassa"));

    CatturaMessaggi no({R::No});
    f->Funzioni(QStringLiteral("next"));
    ASSERT_EQ(f->RecordCorrente.ID_materiale, int32_t(senza));
    EXPECT_EQ(f->Option1, 1);
    EXPECT_EQ(f->Scheda.Text1[8], QStringLiteral("0,000"));
    EXPECT_FALSE(f->RecordCambiato);
    f->Funzioni(QStringLiteral("save"));
    EXPECT_TRUE(ColonnaMateriale(senza, "conducibilità").isNull());
    EXPECT_TRUE(ColonnaMateriale(senza, "conduttanza").isNull());
}

// Values the card shows rounded are stored whole, before a header sort and
// after one (when the list shows the thermal values as text with a blank for
// zero); a descending sort reverses the clicked column alone.
TEST_P(FinestraMaterialiProva, IValoriMostratiArrotondatiSiSalvanoInteriAncheDopoUnOrdinamento)
{
    const long long a = Materiale("Intonaco", {{"conducibilità", 0.0345}, {"permeabilità1", 0.0002}});
    Materiale("Blocco B", {{"conducibilità", 0.5}});
    Materiale("Blocco A", {{"conducibilità", 0.5}});
    Materiale("Lastra", {{"conducibilità", 0.0}, {"conduttanza", 2.5}});
    auto f = Apri<LogicaMateriali>();
    ASSERT_EQ(f->RecordCorrente.descrizione, QStringLiteral("Blocco A"));
    EXPECT_EQ(Colonna(*f, QStringLiteral("conducibilità")).back(), QStringLiteral("0,000"));
    const int conducibilita = f->RecADO().IndiceColonna(QStringLiteral("conducibilità"));
    f->OrdinaColonna(conducibilita, true);
    EXPECT_EQ(Colonna(*f, QStringLiteral("Descrizione")),
              (QStringList{"Blocco A", "Blocco B", "Intonaco", "Lastra"}));
    EXPECT_EQ(Colonna(*f, QStringLiteral("conducibilità")), (QStringList{"0,500", "0,500", "0,035", " "}));
    EXPECT_TRUE(f->Ordinata());
    f->Funzioni(QStringLiteral("find"));
    f->SceltaRiga(3);
    ASSERT_EQ(f->RecordCorrente.ID_materiale, int32_t(a));
    EXPECT_EQ(f->Scheda.Text1[8], QStringLiteral("0,034"));
    f->Text1_GotFocus(8);
    EXPECT_EQ(f->Scheda.Text1[8], QStringLiteral("0,034"));
    f->RecordCambiato = true;
    f->Funzioni(QStringLiteral("save"));
    EXPECT_NEAR(ColonnaMateriale(a, "conducibilità").toDouble(), 0.0345, 1e-7);
    EXPECT_NEAR(ColonnaMateriale(a, "permeabilità1").toDouble(), 0.0002, 1e-9);
    EXPECT_NEAR(ColonnaMateriale(a, "densità").toDouble(), 800, 1e-6);
    // A column that does not sort leaves the list as it is.
    f->OrdinaColonna(f->RecADO().IndiceColonna(QStringLiteral("densità")), false);
    EXPECT_EQ(Colonna(*f, QStringLiteral("Descrizione")).front(), QStringLiteral("Blocco A"));
}

// An empty column shows blank in the list on every engine.
TEST_P(FinestraMaterialiProva, UnaColonnaVuotaSiMostraVuotaInOgniMotore)
{
    Materiale("Aria", {{"conduttanza", 5.6}});
    auto f = Apri<LogicaMateriali>();
    EXPECT_EQ(Colonna(*f, QStringLiteral("conducibilità")), QStringList{""});
    EXPECT_EQ(Colonna(*f, QStringLiteral("conduttanza")), QStringList{"5,600"});
}

// A cut record pasted comes back last with its picture; a new material after
// one with a picture has none; the material shown is the selection.
TEST_P(FinestraMaterialiProva, TagliaEIncollaPortanoLImmagineENuovoNo)
{
    Materiale("Con foto", {{"immagine", Foto(qRgb(9, 9, 9))}});
    Materiale("Zeta");
    auto f = Apri<LogicaMateriali>();
    ASSERT_EQ(f->RecordCorrente.descrizione, QStringLiteral("Con foto"));
    EXPECT_EQ(f->Image1, Foto(qRgb(9, 9, 9)));
    EXPECT_EQ(Stato().MaterialeSelezionato, f->RecordCorrente.ID_materiale);
    {
        CatturaMessaggi si({R::Si});
        f->Funzioni(QStringLiteral("cut"));
    }
    EXPECT_EQ(Conta("Materiali"), 1);
    EXPECT_EQ(Stato().AppuntiMateriale.immagine, Foto(qRgb(9, 9, 9)));
    {
        CatturaMessaggi si({R::Si});
        f->Funzioni(QStringLiteral("paste"));
    }
    EXPECT_EQ(Conta("Materiali"), 2);
    EXPECT_EQ(Colonna(*f, QStringLiteral("Descrizione")).back(), QStringLiteral("Con foto"));
    const long long incollato = f->RecordCorrente.ID_materiale;
    EXPECT_EQ(ColonnaMateriale(incollato, "immagine").toByteArray(), Foto(qRgb(9, 9, 9)));

    f->Funzioni(QStringLiteral("new"));
    EXPECT_TRUE(f->Image1.isEmpty());
    EXPECT_TRUE(ColonnaMateriale(f->RecordCorrente.ID_materiale, "immagine").isNull());
    EXPECT_EQ(f->Scheda.Text1[1], QStringLiteral("-"));

    f->Form_Unload();
    EXPECT_EQ(Stato().MaterialeSelezionato, 0);
    EXPECT_EQ(Stato().SelezioneMateriale.ID_materiale, 0);
}

// Find: an apostrophe and the wildcards are typed characters; with the
// exact-match box only the whole name. A filter that keeps no row says so.
TEST_P(FinestraMaterialiProva, TrovaEFiltroLeggonoIlTestoComeScritto)
{
    Materiale("Blocco d'acqua");
    Materiale("d'acqua");
    Materiale("Blocco 100%");
    auto f = Apri<LogicaMateriali>();
    struct Caso {
        const char* testo;
        bool esatta;
        const char* trovato; // "" none: past the last row
    };
    for (const Caso& c : {Caso{"d'acqua", false, "Blocco d'acqua"}, Caso{"d'acqua", true, "d'acqua"},
                          Caso{"0%", false, "Blocco 100%"}, Caso{"%", true, ""}}) {
        f->ChiediRicerca = [&](const QString&, const QString&, bool) {
            return std::optional<RicercaArchivioDigitata>({QString::fromUtf8(c.testo), c.esatta});
        };
        f->Funzioni(QStringLiteral("find"));
        if (*c.trovato) {
            EXPECT_EQ(f->RecordCorrente.descrizione, QString::fromUtf8(c.trovato)) << c.testo;
        } else {
            EXPECT_TRUE(f->RecADO().Eof()) << c.testo;
        }
    }
    // The filter dialog: by description, then by a family no row has.
    QString colonna = QStringLiteral("Option1(1)"), casella = QStringLiteral("Text1(0)"), testo = QStringLiteral("d'acqua");
    CatturaDialoghi filtro([&](ModelloDialogo& d) {
        d.Clic(colonna);
        d.Digita(casella, testo);
        d.Clic("Command1(0)");
    });
    f->Funzioni(QStringLiteral("filter"));
    EXPECT_TRUE(f->FiltroAttivo);
    EXPECT_EQ(f->RecADO().RecordCount(), 2);
    f->Funzioni(QStringLiteral("filter"));
    EXPECT_FALSE(f->FiltroAttivo);
    colonna = QStringLiteral("Option1(0)");
    casella = QStringLiteral("Text1(1)");
    testo = QStringLiteral("Metalli");
    CatturaMessaggi ok({R::Ok});
    f->Funzioni(QStringLiteral("filter"));
    ASSERT_EQ(ok.messaggi.size(), 1u);
    EXPECT_EQ(ok.messaggi[0].testo, QStringLiteral("La selezione non restituisce alcun record"));
    EXPECT_FALSE(f->FiltroAttivo);
    EXPECT_EQ(f->RecADO().RecordCount(), 3);
}

// A bridge: an empty transmittance stored as 0, a blank description as "-",
// and the columns an import filled kept through every save.
TEST_P(FinestraMaterialiProva, UnPonteTermicoSalvatoTieneLeColonneImportate)
{
    const long long k = Inserisci("PontiTermici", {{"tipologia", "Angolo"},
                                                   {"Descrizione", "Parete-parete"},
                                                   {"R_parete1", 1.5},
                                                   {"s1", 0.3},
                                                   {"spes_met", 0.002}});
    auto f = Apri<LogicaPontiTermici>();
    EXPECT_EQ(f->Scheda.Text1[2], QStringLiteral("0,000"));
    Digita(*f, 1, QStringLiteral("   "));
    Digita(*f, 2, QStringLiteral("0,25"));
    f->Funzioni(QStringLiteral("save"));
    f->RecordCambiato = true;
    f->Funzioni(QStringLiteral("save"));
    const auto col = [&](const char* c) { return Colonna("PontiTermici", "ID_ponte_termico", k, c); };
    EXPECT_EQ(col("Descrizione").toString(), QStringLiteral("-"));
    EXPECT_NEAR(col("trasm_lin").toDouble(), 0.25, 1e-6);
    EXPECT_NEAR(col("R_parete1").toDouble(), 1.5, 1e-6);
    EXPECT_NEAR(col("s1").toDouble(), 0.3, 1e-6);
    EXPECT_NEAR(col("spes_met").toDouble(), 0.002, 1e-7);
    EXPECT_EQ(Stato().SelezionePonteTermico.ID_ponte_termico, int32_t(k));
    EXPECT_NEAR(Stato().SelezionePonteTermico.trasm_lin, 0.25, 1e-6);
    f->Funzioni(QStringLiteral("new"));
    EXPECT_EQ(Colonna(*f, QStringLiteral("trasm_lin")).back(), QStringLiteral("0,000"));
    EXPECT_FALSE(col("trasm_lin").isNull());
    // A row stored elsewhere (an import) and the list read again: the
    // counter counts it.
    Inserisci("PontiTermici", {{"tipologia", "Zeta"}, {"Descrizione", "Importato"}});
    f->RequeryRecADO();
    EXPECT_TRUE(f->Schede.posizione.endsWith(QStringLiteral(" di 3"))) << f->Schede.posizione.toStdString();
}

// A write the database refuses is told, keeps the record modified, and a
// close answered Yes stays open.
TEST_P(FinestraMaterialiProva, UnaScritturaRifiutataLasciaIlRecordModificato)
{
    const long long k = Materiale("Mattone");
    auto f = Apri<LogicaMateriali>();
    Trigger(QStringLiteral("CREATE TRIGGER rifiuta BEFORE UPDATE ON Materiali BEGIN SELECT RAISE(ABORT, "
                           "'materiale rifiutato'); END"),
            QStringLiteral("RAISE EXCEPTION 'materiale rifiutato';"), QStringLiteral("Materiali"),
            QStringLiteral("BEFORE UPDATE"));
    Digita(*f, 1, QStringLiteral("Mattone forato"));
    {
        CatturaMessaggi m({R::Ok});
        f->Funzioni(QStringLiteral("save"));
        ASSERT_EQ(m.messaggi.size(), 1u);
        EXPECT_TRUE(m.messaggi[0].testo.contains(QStringLiteral("materiale rifiutato")));
    }
    EXPECT_TRUE(f->RecordCambiato);
    EXPECT_EQ(ColonnaMateriale(k, "Descrizione").toString(), QStringLiteral("Mattone"));
    CatturaMessaggi chiudi({R::Si, R::Ok});
    EXPECT_FALSE(f->Form_QueryUnload());
    EXPECT_EQ(chiudi.messaggi.size(), 2u);
}

// The record export writes the record shown, and nothing while the window
// shows none (its key 0 would write the whole table).
TEST_P(FinestraMaterialiProva, LEsportazioneDelRecordScriveSoloQuelloMostrato)
{
    auto vuota = Apri<LogicaPontiTermici>();
    const QString nessuno = dir.filePath(QStringLiteral("nessuno.xml"));
    vuota->EsportaRecordCorrente(nessuno);
    EXPECT_FALSE(QFile::exists(nessuno));
    Materiale("Primo");
    Materiale("Secondo");
    auto f = Apri<LogicaMateriali>();
    f->Funzioni(QStringLiteral("next"));
    const QString uno = dir.filePath(QStringLiteral("uno.xml"));
    f->EsportaRecordCorrente(uno);
    QFile file(uno);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray testo = file.readAll();
    EXPECT_TRUE(testo.contains("Secondo"));
    EXPECT_FALSE(testo.contains("Primo"));
}

CALDAVIA_SU_OGNI_MOTORE(FinestraMaterialiProva);
} // namespace CALDAVIA_ID_SORGENTE

} // namespace caldavia::prova
