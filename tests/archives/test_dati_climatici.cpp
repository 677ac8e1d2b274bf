// The climate-data window without widgets: the sheet's commits, the zone of
// the degree days, degrees and minutes, the monthly grid and the charts, and
// what a save stores, on every engine.
#include "BancoArchivio.h"
#include "ambiente_prova.h"
#include "archives/ArchivioDatiClimatici.h"
#include "archives/Localita.h"
#include "core/BarraStato.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"
#include "platform/ModelloDialogo.h"
#include "support/contesto_archivio.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <cmath>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

TEST(ZonaClimatica, DaiGradiGiornoIlLimiteVaNellaZonaInferiore)
{
    const struct {
        float gg;
        const char* zona;
        int n;
    } casi[] = {{0, "A", 1},      {600, "A", 1},    {600.5f, "B", 2}, {900, "B", 2},  {900.1f, "C", 3},
                {1400, "C", 3},   {2100, "D", 4},   {2100.5f, "E", 5}, {3000, "E", 5}, {3001, "F", 6},
                {10000, "F", 6}};
    for (const auto& c : casi) {
        const ZonaClimatica z = ZonaDaGradiGiorno(c.gg);
        EXPECT_EQ(z.zona, QString::fromLatin1(c.zona)) << c.gg;
        EXPECT_EQ(z.n, c.n) << c.gg;
    }
}

TEST(ZonaClimatica, GradiEPrimiSiNormalizzanoESiMostrano)
{
    AmbienteNuovo();
    const struct {
        float valore;
        int16_t casella;
        float atteso;
    } normali[] = {{45.5f, 4, 45.50f}, {45.996f, 4, 45.59f}, {-45.3f, 5, 45.30f}, {-12, 2, 12}, {-12, 8, -12},
                   {35.28f, 4, 35.28f}};
    for (const auto& c : normali) {
        float v = c.valore;
        EXPECT_NEAR(controLa_valori(v, c.casella), c.atteso, 1e-4) << c.valore;
        EXPECT_NEAR(v, c.atteso, 1e-4);
    }
    EXPECT_EQ(TestoGradiMinuti(45.3f), QStringLiteral("45° 30'"));
    EXPECT_EQ(TestoGradiMinuti(7.05f), QStringLiteral("07° 05'"));
    EXPECT_FALSE(LeggiGradiMinuti(QStringLiteral("  ")).has_value());
    EXPECT_NEAR(*LeggiGradiMinuti(QStringLiteral("45° 75'")), 45.75, 1e-9);
    EXPECT_NEAR(*LeggiGradiMinuti(QStringLiteral("45°")), 45.0, 1e-9);
    EXPECT_NEAR(*LeggiGradiMinuti(QStringLiteral("45,5")), 45.5, 1e-9);
}

class DatiClimaticiProva : public ArchivioProva {
public:
    void SetUp() override
    {
        ArchivioProva::SetUp();
        if (IsSkipped())
            return;
        AmbienteNuovo();
        Impostazioni().GiorniRiscaldamento = {0, 91, 107, 137, 166, 183, 365};
    }
    long long Riga(const QString& comune, std::vector<std::pair<QString, QVariant>> altri = {})
    {
        Valori v{{QStringLiteral("Comune"), comune}};
        for (auto& a : altri)
            v.push_back(a);
        return Inserisci(QStringLiteral("DatiClimatici"), v);
    }
    std::unique_ptr<LogicaDatiClimatici> Apri()
    {
        auto f = std::make_unique<LogicaDatiClimatici>(db, ContestoArchivioDelProgramma(), Impostazioni());
        f->Form_Load();
        return f;
    }
    QVariant Colonna(long long id, const QString& colonna)
    {
        return Valore(QStringLiteral("SELECT {%1} FROM {DatiClimatici} WHERE {ID} = ?").arg(colonna), {id});
    }
    // Typing into a box and leaving it, as a user does.
    static void Digita(LogicaDatiClimatici& f, int casella, const QString& testo)
    {
        f.Text1[size_t(casella)] = testo;
        f.Text1_KeyDown(casella);
        f.Text1_LostFocus(casella);
    }
};

// What a box shows and holds after it is left, with the status message.
TEST_P(DatiClimaticiProva, UnaCasellaLasciataSiControllaESiRiscrive)
{
    Riga(QStringLiteral("Asti"));
    auto f = Apri();
    const struct {
        int casella;
        const char* testo;
        const char* mostrato;
        float valore;
        const char* stato;
        const char* zona;
    } casi[] = {
        {4, "45,5", "45° 50'", 45.50f, "", ""},
        {4, "45° 75'", "45° 59'", 45.59f, "", ""},
        {4, "45°", "45° 00'", 45.00f, "", ""},
        {4, "35,28", "35° 29'", 35.29f, "Latitudine troppo bassa", ""},
        {5, "0", "06° 32'", 6.32f, "Longitudine troppo bassa", ""},
        // a text that is not a number reads 0; a blank latitude stays as it is
        {4, "abc", "35° 29'", 35.29f, "Latitudine troppo bassa", ""},
        {4, "  ", "  ", 35.29f, "", ""},
        {0, "abc", "0,0", 0, "Umidità relativa esterna troppo bassa", ""},
        {8, "60", "50,0", 50, "Temperatura troppo elevata", ""},
        {3, "12000", "10000", 10000, "Valore dei gradi giorno troppo elevato", "F"},
        {3, "600", "600", 600, "", "A"},
        {3, "600,5", "601", 600.5f, "", "B"},
        {3, "-3001", "3001", 3001, "", "F"},
        {2, "", "", 0, "", ""}, // the row has no altitude: the emptied box stays empty
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        sbStatusBar().ImpostaTesto(1, QString());
        Digita(*f, c.casella, QString::fromUtf8(c.testo));
        EXPECT_EQ(f->Text1[size_t(c.casella)], QString::fromUtf8(c.mostrato));
        const DatiClimatici& d = f->RecordCorrente;
        const float valori[9] = {d.UmRelEst,    0, d.altezza_slm,           d.gradi_giorno,        d.latitudine,
                                 d.longitudine, d.periodo_riscaldamento, d.velocita_del_vento, d.temprif};
        EXPECT_NEAR(valori[c.casella], c.valore, 1e-4);
        EXPECT_EQ(sbStatusBar().Testo(1), QString::fromUtf8(c.stato));
        if (*c.zona) {
            EXPECT_EQ(f->Combo2Voci.value(f->Combo2), QString::fromLatin1(c.zona));
            EXPECT_EQ(f->Text1[6], QString::number(Impostazioni().GiorniRiscaldamento[size_t(ZonaDaGradiGiorno(c.valore).n)]));
        }
    }
}

// A save stores the record's values, not the boxes' rounded texts: 600,4
// degree days stay zone "B", an untouched 3.456 m/s stays 3.456; the zone
// follows the degree days whatever the list shows; a box typed but not left
// is checked too; a Null province or region stays Null.
TEST_P(DatiClimaticiProva, IlSalvataggioPrendeIValoriDelRecord)
{
    const long long id = Riga(QStringLiteral("Asti"), {{QStringLiteral("VelocitaVento"), 3.456},
                                                         {QStringLiteral("GradiGiorno"), 2617},
                                                         {QStringLiteral("ZonaClimatica"), QStringLiteral("E")},
                                                         {QStringLiteral("Latitudine"), 44.54}});
    auto f = Apri();
    CatturaMessaggi cattura;
    EXPECT_EQ(f->Combo1, -1);
    EXPECT_EQ(f->Combo4, -1);
    Digita(*f, 3, QStringLiteral("600,4"));
    EXPECT_EQ(f->Text1[3], QStringLiteral("600"));
    EXPECT_EQ(f->Combo2Voci.value(f->Combo2), QStringLiteral("B"));
    f->Combo_Click(2, 4); // "E" chosen by hand
    f->Text1[8] = QStringLiteral("60"); // typed, not left
    f->Funzioni(QStringLiteral("save"));
    EXPECT_FALSE(f->RecordCambiato);
    EXPECT_NEAR(Colonna(id, QStringLiteral("GradiGiorno")).toDouble(), 600.4, 1e-3);
    EXPECT_EQ(Colonna(id, QStringLiteral("ZonaClimatica")).toString(), QStringLiteral("B"));
    EXPECT_NEAR(Colonna(id, QStringLiteral("VelocitaVento")).toDouble(), 3.456, 1e-4);
    EXPECT_NEAR(Colonna(id, QStringLiteral("Latitudine")).toDouble(), 44.54, 1e-4);
    EXPECT_NEAR(Colonna(id, QStringLiteral("TemperaturaEsterna")).toDouble(), 50, 1e-6);
    EXPECT_NEAR(Colonna(id, QStringLiteral("PeriodoRiscaldamento")).toDouble(), 107, 1e-6);
    EXPECT_TRUE(Colonna(id, QStringLiteral("Provincia")).isNull());
    EXPECT_TRUE(Colonna(id, QStringLiteral("regione")).isNull());
    EXPECT_TRUE(cattura.messaggi.empty());
    // Read again, the row shows what was saved.
    f->Funzioni(QStringLiteral("first"));
    auto g = Apri();
    EXPECT_EQ(g->Text1[3], QStringLiteral("600"));
    EXPECT_EQ(g->Combo2Voci.value(g->Combo2), QStringLiteral("B"));
    EXPECT_EQ(g->Text1[7], QStringLiteral("3,46"));
    EXPECT_NEAR(g->RecordCorrente.velocita_del_vento, 3.456f, 1e-5);
}

// The province proposes the region of its capital; the record's own region
// wins when it has one; "Abbruzzi" is shown and stored as "Abbruzzo".
TEST_P(DatiClimaticiProva, LaProvinciaProponeLaRegioneDelCapoluogo)
{
    Riga(QStringLiteral("Cuneo"), {{QStringLiteral("Provincia"), QStringLiteral("CN")},
                                   {QStringLiteral("regione"), QStringLiteral("Piemonte")},
                                   {QStringLiteral("Capoluogo"), 1}});
    const long long id = Riga(QStringLiteral("Pescara"), {{QStringLiteral("Provincia"), QStringLiteral("PE")},
                                                           {QStringLiteral("regione"), QStringLiteral("Abbruzzi")}});
    auto f = Apri();
    f->Funzioni(QStringLiteral("last"));
    EXPECT_EQ(f->Combo4Voci.value(f->Combo4), QStringLiteral("Abbruzzo"));
    f->Combo_Click(1, int(f->Combo1Voci.indexOf(QStringLiteral("CN"))));
    EXPECT_EQ(f->Combo4Voci.value(f->Combo4), QStringLiteral("Piemonte"));
    EXPECT_TRUE(f->RecordCambiato);
    f->Combo_Click(1, int(f->Combo1Voci.indexOf(QStringLiteral("PE"))));
    EXPECT_EQ(f->Combo4Voci.value(f->Combo4), QStringLiteral("Piemonte")); // no capital: kept
    f->Combo_Click(4, int(f->Combo4Voci.indexOf(QStringLiteral("Abbruzzo"))));
    f->Funzioni(QStringLiteral("save"));
    EXPECT_EQ(Colonna(id, QStringLiteral("regione")).toString(), QStringLiteral("Abbruzzo"));
    EXPECT_EQ(Colonna(id, QStringLiteral("Provincia")).toString(), QStringLiteral("PE"));
}

// Today's provinces are in the list (Monza's MB, Carbonia's SU); a value of
// no item (a province of an earlier time, a region named otherwise) is shown
// as it is and kept by a save that leaves it, changed by one that picks another.
TEST_P(DatiClimaticiProva, UnaProvinciaFuoriElencoSiMostraESiConserva)
{
    const struct {
        const char* comune;
        const char* provincia;
        const char* regione;
    } righe[] = {
        {"Monza", "MB", "Lombardia"},
        {"Carbonia", "SU", "Sardegna"},
        {"Iglesias", "CI", "Sardegna"},
        {"Aosta", "AO", "Valle d'Aosta"},
    };
    for (const auto& r : righe)
        Riga(QString::fromUtf8(r.comune), {{QStringLiteral("Provincia"), QString::fromLatin1(r.provincia)},
                                           {QStringLiteral("regione"), QString::fromUtf8(r.regione)},
                                           {QStringLiteral("Capoluogo"), r.comune == std::string("Carbonia") ? 1 : 0}});
    auto f = Apri();
    for (int n = 0; n < int(std::size(righe)); ++n) {
        f->Funzioni(QStringLiteral("first"));
        while (f->RecordCorrente.comune != QString::fromUtf8(righe[n].comune))
            f->Funzioni(QStringLiteral("next"));
        SCOPED_TRACE(righe[n].comune);
        EXPECT_EQ(f->Combo1Voci.value(f->Combo1), QString::fromLatin1(righe[n].provincia));
        EXPECT_EQ(f->Combo4Voci.value(f->Combo4), QString::fromUtf8(righe[n].regione));
        // Only the list's own items, and the record's value when it is none of them.
        EXPECT_EQ(f->Combo1Voci.size(), ProvinceArchivio().size() + (ProvinceArchivio().contains(f->Combo1Voci.last()) ? 0 : 1));
        f->RecordCambiato = true;
        const long long id = f->RecordCorrente.ID;
        f->Funzioni(QStringLiteral("save"));
        EXPECT_EQ(Colonna(id, QStringLiteral("Provincia")).toString(), QString::fromLatin1(righe[n].provincia));
        EXPECT_EQ(Colonna(id, QStringLiteral("regione")).toString(), QString::fromUtf8(righe[n].regione));
    }
    // Iglesias moved to today's province by hand.
    f->Funzioni(QStringLiteral("first"));
    while (f->RecordCorrente.comune != QStringLiteral("Iglesias"))
        f->Funzioni(QStringLiteral("next"));
    const long long iglesias = f->RecordCorrente.ID;
    f->Combo_Click(1, int(f->Combo1Voci.indexOf(QStringLiteral("SU"))));
    f->Funzioni(QStringLiteral("save"));
    EXPECT_EQ(Colonna(iglesias, QStringLiteral("Provincia")).toString(), QStringLiteral("SU"));
    EXPECT_EQ(Colonna(iglesias, QStringLiteral("regione")).toString(), QStringLiteral("Sardegna")); // Carbonia's
    f->Funzioni(QStringLiteral("first"));
    EXPECT_EQ(f->Combo1Voci, ProvinceArchivio());
}

// A new row carries the defaults; the monthly values go in on the next save.
TEST_P(DatiClimaticiProva, UnNuovoRecordHaIValoriPredefiniti)
{
    auto f = Apri();
    f->Funzioni(QStringLiteral("new"));
    const long long id = f->RecordCorrente.ID;
    ASSERT_GT(id, 0);
    EXPECT_EQ(Colonna(id, QStringLiteral("Comune")).toString(), QStringLiteral("-"));
    EXPECT_EQ(Colonna(id, QStringLiteral("Provincia")).toString(), QStringLiteral("AG"));
    EXPECT_EQ(Colonna(id, QStringLiteral("regione")).toString(), QStringLiteral("Sicilia"));
    EXPECT_EQ(Colonna(id, QStringLiteral("ZonaClimatica")).toString(), QStringLiteral("A"));
    EXPECT_EQ(Colonna(id, QStringLiteral("ZonaVento")).toInt(), 1);
    EXPECT_TRUE(Colonna(id, QStringLiteral("Te_gen")).isNull());
    EXPECT_EQ(f->Schede.didascalie, QStringLiteral("Elenco|Scheda"));
    Digita(*f, 1, QStringLiteral("  "));
    f->Funzioni(QStringLiteral("save"));
    EXPECT_EQ(Colonna(id, QStringLiteral("Comune")).toString(), QStringLiteral("-"));
    EXPECT_EQ(Colonna(id, QStringLiteral("Te_gen")).toDouble(), 0.0);
    EXPECT_EQ(Stato().SelezioneDatiClimatici.ID, id);
}

// The monthly grid: ranges, the prompt, full precision behind the mask, the
// columns it is stored in, and the charts that show it.
TEST_P(DatiClimaticiProva, LaGrigliaMensileSiModificaConLaCasellaDiInput)
{
    const long long id = Riga(QStringLiteral("Asti"));
    auto f = Apri();
    QString prompt;
    int immagine = 0;
    QString risposta;
    f->ChiediValore = [&](const QString& p, int i, const QString&, bool) {
        prompt = p;
        immagine = i;
        return risposta;
    };
    const struct {
        int riga, colonna;
        const char* risposta;
        const char* cella;
        float valore;
        const char* stato;
    } casi[] = {
        {2, 1, "-50", "-50,0", -50, ""},
        {3, 1, "50", "50,0", 50, ""},
        // The row has no monthly values: a refused or abandoned cell stays empty.
        {4, 1, "-50,1", "", 0, "Temperatura non valida"},
        {2, 2, "50", "50,0", 50, ""},
        {3, 2, "50,1", "", 0, "Valore dell'irraggiamento non valido"},
        {4, 3, "-12", "12,0", 12, ""},
        {5, 8, "3,456", "3,5", 3.456f, ""},
        {6, 8, "", "", 0, ""},
        {7, 1, "abc", "0,0", 0, ""}, // a text that is not a number reads 0
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.risposta);
        risposta = QString::fromLatin1(c.risposta);
        sbStatusBar().ImpostaTesto(1, QString());
        f->ModificaCella(c.riga, c.colonna);
        EXPECT_EQ(f->Grid1[size_t(c.riga)][c.colonna], QString::fromLatin1(c.cella));
        const DatiClimatici& d = f->RecordCorrente;
        const float v = c.colonna == 1 ? d.temperature_esterne[size_t(c.riga - 1)]
                                       : d.irraggiamenti[size_t(c.riga - 1)][size_t(c.colonna - 1)];
        EXPECT_NEAR(v, c.valore, 1e-5);
        EXPECT_EQ(sbStatusBar().Testo(1), QString::fromUtf8(c.stato));
        EXPECT_EQ(immagine, c.colonna == 1 ? 18 : 19);
    }
    risposta = QStringLiteral("7");
    f->ModificaCella(4, 3);
    EXPECT_EQ(prompt, QStringLiteral("Valore dell'irradiazione solare giornaliera media diffusa sul piano orizzontale "
                                     "per il mese di marzo [MJ/m²]"));
    prompt.clear();
    f->ModificaCella(1, 3); // a heading row
    f->ModificaCella(5, 0); // the month column
    EXPECT_TRUE(prompt.isEmpty());
    EXPECT_TRUE(f->RecordCambiato);
    f->Funzioni(QStringLiteral("save"));
    EXPECT_NEAR(Colonna(id, QStringLiteral("Te_gen")).toDouble(), -50, 1e-6);
    EXPECT_NEAR(Colonna(id, QStringLiteral("Irr_dir_gen")).toDouble(), 50, 1e-6);
    EXPECT_NEAR(Colonna(id, QStringLiteral("Irr_dif_mar")).toDouble(), 7, 1e-6);
    EXPECT_NEAR(Colonna(id, QStringLiteral("Irr_N_apr")).toDouble(), 3.456, 1e-5);
    // What was not typed stays empty, not 0.
    EXPECT_TRUE(Colonna(id, QStringLiteral("Te_mar")).isNull());
    EXPECT_TRUE(Colonna(id, QStringLiteral("Irr_N_mag")).isNull());
    // The charts show the values the next time they are drawn.
    f->vsIndexTab1_Click(1);
    ASSERT_EQ(f->FWGraphBar2.Serie().size(), 7u);
    EXPECT_EQ(f->FWGraphBar2.Serie()[0].legenda, QStringLiteral("Hbh"));
    EXPECT_NEAR(f->FWGraphBar2.Serie()[0].valori[0], 50, 1e-6);
    EXPECT_EQ(f->FWGraphBar2.Titolo(), QStringLiteral("Irradiazioni solari [MJ/m²] - Asti"));
    EXPECT_EQ(f->FWGraphBar1.Titolo(), QStringLiteral("Temperature esterne - Asti"));
    EXPECT_EQ(f->FWGraphBar1.Etichette()[0], QStringLiteral("gen"));
    EXPECT_EQ(f->FWGraphBar1.Serie()[0].colore, RGBColore(0, 0, 255));
    EXPECT_EQ(f->FWGraphBar2.AreaGrafico(), RGBColore(252, 247, 152));
}

// A municipality of the degree-day table: its empty months show empty cells
// (a stored 0 is a value, twelve of them are none), a save keeps them empty,
// and a pasted copy too.
TEST_P(DatiClimaticiProva, IMesiVuotiRestanoVuoti)
{
    Valori zeri{{QStringLiteral("Comune"), QStringLiteral("Aosta")}};
    for (int m = 1; m <= 12; ++m)
        zeri.push_back({ColonnaTemperatura(m), 0.0});
    Inserisci(QStringLiteral("DatiClimatici"), zeri);
    const long long id = Riga(QStringLiteral("Milano"), {{QStringLiteral("GradiGiorno"), 2404.0},
                                                         {QStringLiteral("Te_gen"), 0.0},
                                                         {QStringLiteral("Te_feb"), 1.5},
                                                         {QStringLiteral("Irr_S_lug"), 12.5}});
    auto f = Apri();
    const auto piene = [&f] {
        int n = 0;
        for (int r = 2; r <= 13; ++r)
            for (int c = 1; c <= 8; ++c)
                n += !f->Grid1[size_t(r)][c].isEmpty();
        return n;
    };
    ASSERT_EQ(f->RecordCorrente.comune, QStringLiteral("Aosta"));
    EXPECT_EQ(piene(), 0);
    f->Funzioni(QStringLiteral("next"));
    ASSERT_EQ(f->RecordCorrente.ID, id);
    EXPECT_EQ(f->Grid1[2][1], QStringLiteral("0,0"));
    EXPECT_EQ(f->Grid1[3][1], QStringLiteral("1,5"));
    EXPECT_EQ(f->Grid1[8][4], QStringLiteral("12,5"));
    EXPECT_EQ(piene(), 3);
    // So the boxes of the design temperature, coordinates, wind and humidity.
    for (int i : {0, 4, 5, 7, 8})
        EXPECT_EQ(f->Text1[size_t(i)], QString()) << i;
    EXPECT_EQ(f->Text1[3], QStringLiteral("2404"));

    Digita(*f, 1, QStringLiteral("Milano centro"));
    f->Funzioni(QStringLiteral("save"));
    EXPECT_EQ(Colonna(id, QStringLiteral("Comune")).toString(), QStringLiteral("Milano centro"));
    EXPECT_EQ(Colonna(id, QStringLiteral("Te_gen")).toDouble(), 0.0);
    EXPECT_TRUE(Colonna(id, QStringLiteral("Te_mar")).isNull());
    EXPECT_TRUE(Colonna(id, QStringLiteral("Irr_dir_gen")).isNull());
    for (const char* c : {"TemperaturaEsterna", "Latitudine", "Longitudine", "VelocitaVento", "UmRelEst"})
        EXPECT_TRUE(Colonna(id, QString::fromLatin1(c)).isNull()) << c;
    EXPECT_EQ(Colonna(id, QStringLiteral("GradiGiorno")).toDouble(), 2404.0);
    // A value typed into an empty box is stored.
    Digita(*f, 8, QStringLiteral("-5"));
    f->Funzioni(QStringLiteral("save"));
    EXPECT_EQ(Colonna(id, QStringLiteral("TemperaturaEsterna")).toDouble(), -5.0);

    f->Funzioni(QStringLiteral("copy"));
    {
        CatturaMessaggi si({RispostaMessaggio::Si});
        f->Funzioni(QStringLiteral("paste"));
    }
    const long long copia = f->RecordCorrente.ID;
    ASSERT_NE(copia, id);
    EXPECT_EQ(Colonna(copia, QStringLiteral("Te_gen")).toDouble(), 0.0);
    EXPECT_TRUE(Colonna(copia, QStringLiteral("Te_mar")).isNull());
    EXPECT_NEAR(Colonna(copia, QStringLiteral("Irr_S_lug")).toDouble(), 12.5, 1e-6);
    EXPECT_EQ(f->Grid1[4][1], QString());
}

// A wind zone the archive does not know (Null) stays unknown when the
// record is saved, copied and pasted, or cut and pasted; a known one stays.
TEST_P(DatiClimaticiProva, LaZonaDiVentoVuotaRestaVuota)
{
    struct Caso {
        const char* comando;
        QVariant zona;
    };
    const Caso casi[] = {{"copy", QVariant()}, {"cut", QVariant()}, {"copy", QVariant(3.0)}, {"cut", QVariant(3.0)}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.comando) + (c.zona.isNull() ? " empty" : " known"));
        Valori v{{QStringLiteral("Comune"), QStringLiteral("Bologna")}, {QStringLiteral("GradiGiorno"), 2259.0}};
        if (!c.zona.isNull())
            v.push_back({QStringLiteral("ZonaVento"), c.zona});
        const long long id = Inserisci(QStringLiteral("DatiClimatici"), v);
        ASSERT_EQ(Colonna(id, QStringLiteral("ZonaVento")).isNull(), c.zona.isNull());
        auto f = Apri();
        f->Funzioni(QStringLiteral("last"));
        ASSERT_EQ(f->RecordCorrente.ID, id);
        EXPECT_EQ(f->Combo3 < 0, c.zona.isNull()); // an unknown zone shows none
        f->RecordCambiato = true;
        f->Funzioni(QStringLiteral("save"));
        EXPECT_EQ(Colonna(id, QStringLiteral("ZonaVento")).isNull(), c.zona.isNull());
        {
            CatturaMessaggi si({RispostaMessaggio::Si, RispostaMessaggio::Si});
            f->Funzioni(QString::fromLatin1(c.comando));
            f->Funzioni(QStringLiteral("paste"));
        }
        const long long incollato = f->RecordCorrente.ID;
        ASSERT_NE(incollato, id);
        EXPECT_EQ(Colonna(incollato, QStringLiteral("Comune")).toString(), QStringLiteral("Bologna"));
        const QVariant zona = Colonna(incollato, QStringLiteral("ZonaVento"));
        EXPECT_EQ(zona.isNull(), c.zona.isNull());
        if (!c.zona.isNull()) {
            EXPECT_EQ(zona.toInt(), 3);
        }
        EXPECT_EQ(Colonna(id, QStringLiteral("Comune")).isNull(), std::string(c.comando) == "cut");
        CatturaMessaggi si({RispostaMessaggio::Si});
        f->Funzioni(QStringLiteral("delete"));
    }
}

// A climatic zone the archive does not know (Null) shows no item and stays
// Null through save, copy and paste, cut and paste; a zone the user picks,
// or the one the degree days give when the row has them, is stored.
TEST_P(DatiClimaticiProva, LaZonaClimaticaVuotaRestaVuota)
{
    struct Caso {
        const char* nome;
        const char* comando;
        QVariant zona;   // stored in the row
        QVariant gradi;  // degree days stored in the row
        int scelta;      // the row of Combo2 the user picks, -1 none
        QVariant attesa; // the zone stored after the save and the paste
    };
    const QVariant nulla;
    const Caso casi[] = {
        {"unknown, copied", "copy", nulla, nulla, -1, nulla},
        {"unknown, cut", "cut", nulla, nulla, -1, nulla},
        {"known", "copy", QStringLiteral("C"), nulla, -1, QStringLiteral("C")},
        {"unknown, picked", "copy", nulla, nulla, 3, QStringLiteral("D")},
        {"unknown, from the degree days", "copy", nulla, 2259.0, -1, QStringLiteral("E")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Valori v{{QStringLiteral("Comune"), QStringLiteral("Bologna")}};
        if (!c.zona.isNull())
            v.push_back({QStringLiteral("ZonaClimatica"), c.zona});
        if (!c.gradi.isNull())
            v.push_back({QStringLiteral("GradiGiorno"), c.gradi});
        const long long id = Inserisci(QStringLiteral("DatiClimatici"), v);
        ASSERT_EQ(Colonna(id, QStringLiteral("ZonaClimatica")).isNull(), c.zona.isNull());
        auto f = Apri();
        f->Funzioni(QStringLiteral("last"));
        ASSERT_EQ(f->RecordCorrente.ID, id);
        EXPECT_EQ(f->Combo2 < 0, c.zona.isNull()); // an unknown zone shows none
        if (c.scelta >= 0)
            f->Combo_Click(2, c.scelta);
        f->RecordCambiato = true;
        f->Funzioni(QStringLiteral("save"));
        const auto comeAtteso = [&c](const QVariant& zona) {
            EXPECT_EQ(zona.isNull(), c.attesa.isNull());
            if (!c.attesa.isNull()) {
                EXPECT_EQ(zona.toString(), c.attesa.toString());
            }
        };
        comeAtteso(Colonna(id, QStringLiteral("ZonaClimatica")));
        EXPECT_EQ(f->Combo2 < 0, c.attesa.isNull());
        {
            CatturaMessaggi si({RispostaMessaggio::Si, RispostaMessaggio::Si});
            f->Funzioni(QString::fromLatin1(c.comando));
            f->Funzioni(QStringLiteral("paste"));
        }
        const long long incollato = f->RecordCorrente.ID;
        ASSERT_NE(incollato, id);
        EXPECT_EQ(Colonna(incollato, QStringLiteral("Comune")).toString(), QStringLiteral("Bologna"));
        comeAtteso(Colonna(incollato, QStringLiteral("ZonaClimatica")));
        CatturaMessaggi si({RispostaMessaggio::Si});
        f->Funzioni(QStringLiteral("delete"));
    }
}

// The list: six columns with their captions, the first as wide as the tab
// control less 5100 twips; header clicks order by province, then Comune and
// ID, and by Comune and ID alone.
TEST_P(DatiClimaticiProva, LElencoMostraSeiColonneEOrdinaPerProvincia)
{
    Riga(QStringLiteral("Bra"), {{QStringLiteral("Provincia"), QStringLiteral("CN")}});
    Riga(QStringLiteral("Asti"), {{QStringLiteral("Provincia"), QStringLiteral("AT")}});
    Riga(QStringLiteral("Alba"), {{QStringLiteral("Provincia"), QStringLiteral("CN")}});
    auto f = Apri();
    f->LarghezzaSchede = [] { return 9000; };
    f->FormattaGriglia();
    QStringList intestazioni;
    for (const auto& c : f->ColonneElenco())
        if (c.visibile)
            intestazioni << c.intestazione;
    EXPECT_EQ(intestazioni, (QStringList{"Comune", "Prov.", "Regione", "Alt. [m]", "Zona", "GG"}));
    const auto& colonne = f->ColonneElenco();
    EXPECT_EQ(colonne[size_t(f->RecADO().IndiceColonna(QStringLiteral("Comune")))].larghezza, 3900);
    EXPECT_EQ(colonne[size_t(f->RecADO().IndiceColonna(QStringLiteral("regione")))].larghezza, 1800);
    const auto elenco = [&] {
        QStringList v;
        for (int r = 0; r < f->RecADO().rowCount(); ++r)
            v << f->RecADO().index(r, f->RecADO().IndiceColonna(QStringLiteral("Comune"))).data().toString();
        return v;
    };
    EXPECT_EQ(elenco(), (QStringList{"Alba", "Asti", "Bra"}));
    const int prov = f->RecADO().IndiceColonna(QStringLiteral("Provincia"));
    f->OrdinaColonna(prov, false);
    EXPECT_EQ(elenco(), (QStringList{"Asti", "Alba", "Bra"}));
    f->OrdinaColonna(prov, true);
    EXPECT_EQ(elenco(), (QStringList{"Alba", "Bra", "Asti"}));
}

// A row without codes shows the tooltip's labels alone, also after a row
// that had them; a row without a picture keeps none after one that had it.
TEST_P(DatiClimaticiProva, CodiciEImmagineSonoQuelliDellaRigaMostrata)
{
    Riga(QStringLiteral("Asti"), {{QStringLiteral("CAP"), QStringLiteral("14100")},
                                  {QStringLiteral("CodiceCatasto"), QStringLiteral("A479")},
                                  {QStringLiteral("Istat"), QStringLiteral("005005")},
                                  {QStringLiteral("immagine"), QByteArray("\x89PNG")}});
    const long long id = Riga(QStringLiteral("Bra"));
    auto f = Apri();
    EXPECT_EQ(f->SuggerimentoComune, QStringLiteral("CAP: 14100 Codice catasto: A479 Codice ISTAT: 005005"));
    f->Funzioni(QStringLiteral("next"));
    EXPECT_EQ(f->SuggerimentoComune, QStringLiteral("CAP:  Codice catasto:  Codice ISTAT: "));
    EXPECT_TRUE(f->RecordCorrente.immagine.isEmpty());
    f->Funzioni(QStringLiteral("save"));
    EXPECT_TRUE(Colonna(id, QStringLiteral("immagine")).isNull());
}

// The exchange members: the table or the shown record out to a file and
// back in as new rows; a file of another kind imports nothing.
TEST_P(DatiClimaticiProva, LArchivioEIlRecordSiScambianoConUnFileXml)
{
    Riga(QStringLiteral("Asti"), {{QStringLiteral("Te_lug"), 24.5}});
    Riga(QStringLiteral("Bra"));
    auto f = Apri();
    const QString tutto = dir.filePath(QStringLiteral("tutto.xml"));
    const QString uno = dir.filePath(QStringLiteral("uno.xml"));
    f->EsportaTabella(tutto);
    f->EsportaRecordCorrente(uno);
    f->ImportaTabella(uno);
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Importazione dati terminata. Numero record importati: 1"));
    f->ImportaTabella(tutto);
    // Bra, without monthly values, is filled by its record: the one Bra.
    EXPECT_EQ(Conta(QStringLiteral("DatiClimatici")), 4);
    EXPECT_EQ(Valore(QStringLiteral("SELECT COUNT(*) FROM {DatiClimatici} WHERE {Comune} = 'Asti' AND {Te_lug} > 24"))
                  .toInt(),
              3);
    f->ImportaTabella(dir.filePath(QStringLiteral("tutto.txt")));
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Importazione dati terminata. Numero record importati: 0"));
    EXPECT_EQ(Conta(QStringLiteral("DatiClimatici")), 4);
}

// While the window is active the Calcolo menu shows the four tools and the
// Archivio menu is there; the main toolbar's Copy follows the two tab
// controls; the unload leaves the edit buttons as they were only while a
// project is open.
TEST_P(DatiClimaticiProva, MenuECopiaSeguonoLaFinestraELeSuePagine)
{
    Riga(QStringLiteral("Asti"));
    auto f = Apri();
    const QStringList voci{"menu_calcoloSep1", "menu_calcoloGG", "menu_calcoloTe", "menu_calcoloIrr",
                           "menu_calcoloVv", "mnuEditSepFile", "mnuEditFile"};
    f->Form_Activate();
    for (const QString& v : voci)
        EXPECT_TRUE(Comandi().Voce(v).Visibile()) << v.toStdString();
    for (const char* v : {"menu_calcoloGG", "menu_calcoloTe", "menu_calcoloIrr", "menu_calcoloVv"})
        EXPECT_TRUE(Comandi().Voce(QString::fromLatin1(v)).Abilitata()) << v;
    f->Form_Deactivate();
    for (const QString& v : voci)
        EXPECT_FALSE(Comandi().Voce(v).Visibile()) << v.toStdString();
    const auto copia = [] { return Comandi().Pulsante(QStringLiteral("Copy")).Abilitato(); };
    f->C1Tab1_Click(1);
    EXPECT_FALSE(copia());
    f->vsIndexTab1_Click(1);
    EXPECT_TRUE(copia());
    EXPECT_EQ(f->FWGraphBar1.Disegni(), 1);
    f->C1Tab1_Click(0);
    EXPECT_FALSE(copia());
    f->C1Tab1_Click(1);
    EXPECT_TRUE(copia());
    Stato().ProgettoAperto = true;
    f->Form_Unload();
    EXPECT_TRUE(copia());
    EXPECT_EQ(Stato().SelezioneDatiClimatici.ID, 0);
    auto g = Apri();
    Stato().ProgettoAperto = false;
    g->Form_Unload();
    EXPECT_FALSE(copia());
}

// The menu's tools on the record shown: the values go into their boxes and
// the grid with the tools' masks, the degree days bring their zone and
// heating period, the record is changed and the next move offers the save.
TEST_P(DatiClimaticiProva, GliStrumentiDelMenuScrivonoIlRecordMostrato)
{
    Valori riferimento{{"Altitudine", 200.0}, {"GradiGiorno", 1947.9}, {"PeriodoRiscaldamento", 183.0},
                       {"TemperaturaEsterna", -2.0}, {"VelocitaVento", 4.0}, {"ZonaVento", 2.0}};
    for (const char* m : {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"})
        riferimento.push_back({QStringLiteral("Te_") + QString::fromLatin1(m), -2.0});
    Riga(QStringLiteral("Riferimento"), riferimento);
    const long long asti = Riga(QStringLiteral("Asti"), {{"Altitudine", 300.0}});
    auto f = Apri();
    ASSERT_EQ(f->RecordCorrente.comune, QStringLiteral("Asti"));

    // A tool whose dialog is cancelled changes nothing.
    {
        CatturaDialoghi annulla;
        f->CalcoloGradiGiorno();
        f->CalcoloTemperatureEsterne();
        EXPECT_EQ(annulla.Aperti(), (QStringList{"inboxs", "calcolo_te"}));
    }
    EXPECT_FALSE(f->RecordCambiato);

    CatturaDialoghi dialoghi([](ModelloDialogo& d) {
        if (d.Nome() == QLatin1String("inboxs"))
            d.Digita("Text1", "riferimento");
        else if (d.Nome() == QLatin1String("calcolo_te")) {
            d.Digita("Text1", "riferimento");
            d.Clic(ModelloDialogo::NomeIndice("Option2", 0)); // 1/178 K/m
        }
        d.Clic("Command1(0)");
    });
    f->CalcoloGradiGiorno();
    EXPECT_EQ(f->Text1[3], QStringLiteral("2130"));
    EXPECT_EQ(f->Text1[6], QStringLiteral("183"));
    EXPECT_EQ(f->Combo2Voci.value(f->Combo2), QStringLiteral("E"));
    EXPECT_TRUE(f->RecordCambiato);
    f->CalcoloTemperatureEsterne();
    for (int r = 2; r <= 13; ++r)
        EXPECT_EQ(f->Grid1[size_t(r)][1], QStringLiteral("-2,6")) << r;
    EXPECT_EQ(f->Text1[8], QStringLiteral("-2,6"));

    CatturaMessaggi si({RispostaMessaggio::Si});
    f->Funzioni(QStringLiteral("next"));
    ASSERT_EQ(si.messaggi.size(), 1u);
    EXPECT_EQ(Colonna(asti, QStringLiteral("GradiGiorno")).toInt(), 2130);
    EXPECT_EQ(Colonna(asti, QStringLiteral("ZonaClimatica")).toString(), QStringLiteral("E"));
    EXPECT_NEAR(Colonna(asti, QStringLiteral("Te_lug")).toDouble(), -2.56, 1e-5);
    EXPECT_NEAR(Colonna(asti, QStringLiteral("TemperaturaEsterna")).toDouble(), -2.56, 1e-5);
}

// The filter command shows the climate filter and applies its condition;
// "Annulla" leaves the list whole.
TEST_P(DatiClimaticiProva, IlFiltroDellaFinestraEQuelloDeiDatiClimatici)
{
    Riga(QStringLiteral("Asti"));
    Riga(QStringLiteral("Castelnuovo d'Asti"));
    Riga(QStringLiteral("Torino"));
    auto f = Apri();
    {
        CatturaDialoghi annulla;
        f->Funzioni(QStringLiteral("filter"));
        EXPECT_EQ(annulla.Aperti(), QStringList{"frmFiltroDatiCli"});
    }
    EXPECT_FALSE(f->FiltroAttivo);
    EXPECT_EQ(f->RecADO().RecordCount(), 3);
    CatturaDialoghi comune([](ModelloDialogo& d) {
        d.Clic("Option1(3)");
        d.Digita("Text1(0)", "d'ast");
        d.Clic("Command1(0)");
    });
    f->Funzioni(QStringLiteral("filter"));
    EXPECT_TRUE(f->FiltroAttivo);
    ASSERT_EQ(f->RecADO().RecordCount(), 1);
    EXPECT_EQ(f->RecordCorrente.comune, QStringLiteral("Castelnuovo d'Asti"));
}

CALDAVIA_SU_OGNI_MOTORE(DatiClimaticiProva);
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
