// The technical report of D.Lgs. 311/06 (Allegato E): its value lines,
// tables and averages printed from a project whose data and results the
// test sets, and the whole report of the fixture project file as PDF.
#include "percorsi_prova.h"
#include "ambiente_report.h"
#include "app/Servizi.h"
#include "calc/Calcolo.h"
#include "calc/IndiciPrestazione.h"
#include "calc/ParametriCalcolo.h"
#include "calc/TabelleLegge.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "core/StatoApplicazione.h"
#include "platform/CelleGriglia.h"
#include "platform/TestoNumeri.h"
#include "projectfile/AperturaProgetto.h"
#include "reports/Catalogo.h"
#include "reports/RelazioneTecnica311.h"
#include "results/CertificazioneInterna.h"
#include "support/contesto_progetto.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// The catalogue name does double duty: the fixture builds under it and expects it back as the
// printer's document title, and the last test passes it to DocumentoDelCatalogo and GeneraStampa
// to reach the same report by name.
const QString NomeRelazione = QStringLiteral("Relazione tecnica D.Lgs. 311/06 - Allegato E");

// Tests write data and results straight into the current project, call stampa() and read back the
// paragraphs and tables that the printer holds. googletest makes a new fixture object for each
// test, so settings and date start from the values below. The reference p is bound while the
// fixture is constructed, before SetUp calls AmbienteNuovo, so it relies on ProgettoCorrente()
// naming the same object after the reset.
class ProvaRelazioneTecnica : public ::testing::Test {
protected:
    void SetUp() override { AmbienteNuovo(); }
    // The report on the settings, with the printable width given (0: the page's).
    void stampa(int32_t larghezza = 0)
    {
        // The width is overridden inside the callback, after whatever Costruisci does before
        // calling it and before the report reads the width to size its tables.
        Costruisci(impostazioni, NomeRelazione, [&] {
            if (larghezza > 0)
                StatoReport().LarghezzaStampabile = larghezza;
            StampaRelazioneTecnica311(Report(), p, impostazioni, data);
        });
    }
    // Puts a plain external north wall of heated zone 1 into a slot and returns it by reference,
    // so a test overrides just the fields it is about. The slot number is also the index of the
    // structure's limit and verdict in the project. Those two and trasm_pavi are not touched here,
    // so they keep their values when a slot is filled again.
    StrutturaEdilizia& struttura(int slot, int16_t tipo)
    {
        StrutturaEdilizia& s = p.StruttureDisperdenti[size_t(slot)];
        s.in_uso = QStringLiteral("S");
        s.struttura_tipo = tipo;
        s.zona_termica = 1;
        s.esposizione = QStringLiteral("N ");
        s.adiacenza = AdiacenzaEsterno;
        s.superficie = 12.5f;
        return s;
    }
    // Fills a type slot; a structure refers to it by this number in struttura_tipo. The letter
    // decides the printed kind: O gives "opaca", V and S give "vetrata", another letter gives
    // none. The values print as 0,500 and, for opaque types, 250,00, unless the test changes them
    // through the reference.
    StrutturaEdiliziaTipo& tipo(int slot, const char* tipos)
    {
        StrutturaEdiliziaTipo& t = p.StruttureEdilizieTipo[size_t(slot)];
        t.in_uso = QStringLiteral("S");
        t.tipos = QString::fromLatin1(tipos);
        t.trasmittanza = 0.5f;
        t.massa_frontale = 250;
        return t;
    }
    Progetto& p = ProgettoCorrente();
    ImpostazioniUtente impostazioni = ImpostazioniPredefinite();
    QDate data{2009, 3, 5};
};

// The paragraph of the stream whose text begins with the label.
std::optional<BloccoReport> paragrafoCon(const QString& inizio)
{
    // The first match wins, so a label printed twice needs its own loop over the stream.
    // Paragraphs without runs are passed over before front() is called. The block is returned as a
    // copy and stays usable after the next stampa().
    for (const BloccoReport& b : VSPrinter1().Flusso())
        if (b.tipo == BloccoReport::Tipo::Paragrafo && !b.spezzoni.empty() && b.spezzoni.front().testo.startsWith(inizio))
            return b;
    return std::nullopt;
}

// The value run of a value line ("<none>" without the line or the value).
QString valoreRiga(const QString& etichetta)
{
    // Besides fetching the value, each successful lookup checks the typography of the line: plain
    // label, bold value. These are EXPECTs, so a wrong font is reported with its label and the
    // value is still returned.
    const std::optional<BloccoReport> b = paragrafoCon(etichetta);
    // Label, value, and the empty run that ends the line.
    if (!b || b->spezzoni.size() < 3)
        return QStringLiteral("<none>");
    EXPECT_FALSE(b->spezzoni[0].carattere.grassetto) << etichetta.toStdString();
    EXPECT_TRUE(b->spezzoni[1].carattere.grassetto) << etichetta.toStdString();
    return b->spezzoni[1].testo;
}

// The table whose first row's second cell begins with the text.
const TabellaReport* tabellaCon(const QString& inizio)
{
    // The second cell is compared because the first can hold a tick box such as "[  ]". The size
    // test comes first, since a first row may have one cell. The pointer is borrowed from the
    // printed tables, so look the table up again after a new stampa().
    for (const TabellaReport* t : TabelleStampate())
        if (!t->righe.empty() && t->righe[0].size() > 1 && t->righe[0][1].testo.startsWith(inizio))
            return t;
    return nullptr;
}

TEST_F(ProvaRelazioneTecnica, ListsAndSignatureTableTakeTheirWidthsFromThePrintableWidth)
{
    // The text column gets what the box column leaves of the printable width: 9638 - 500 = 9138
    // and 9638 - 400 = 9238. The same pairs must turn up below as the widths of the printed
    // tables.
    EXPECT_EQ(FormatoElenco(500, 9638), QStringLiteral("500|= 9138¶"));
    EXPECT_EQ(FormatoElenco(400, 9638), QStringLiteral("400|= 9238¶"));
    stampa(9638);
    const TabellaReport* pubblico = tabellaCon(QStringLiteral("L'edificio (o il complesso"));
    ASSERT_TRUE(pubblico);
    EXPECT_EQ(pubblico->larghezze, (std::vector<int>{500, 9138}));
    EXPECT_EQ(pubblico->righe[0][0].testo, QStringLiteral("[  ]"));
    EXPECT_EQ(pubblico->bordo, BordoNessuno);
    const TabellaReport* conformita = tabellaCon(QStringLiteral("il progetto relativo alle opere"));
    ASSERT_TRUE(conformita);
    EXPECT_EQ(conformita->larghezze, (std::vector<int>{400, 9238}));
    const TabellaReport* firma = nullptr;
    // The signature table is recognised by its three columns, as its first cell changes with the
    // date. Testing firma first keeps the earliest match if a later table also has three.
    for (const TabellaReport* t : TabelleStampate())
        if (!firma && t->Colonne() == 3)
            firma = t;
    ASSERT_TRUE(firma);
    // A third of 9638 is 3212.67; each column takes the whole part, so the three cover 9636 and
    // never run past the printable width.
    EXPECT_EQ(firma->larghezze, (std::vector<int>{3212, 3212, 3212}));
    EXPECT_EQ(firma->righe[0][0].testo, QStringLiteral("Data\r\n5 Marzo 2009"));
    EXPECT_EQ(firma->righe[0][2].testo, QStringLiteral("Firma"));
    // The check's seventh column takes what the other eight leave.
    const TabellaReport* intestazione = tabellaCon(QStringLiteral("Codice"));
    ASSERT_TRUE(intestazione);
    // The eight fixed columns add up to 500 + 700 + 800 + 700 + 1000 + 1000 + 1500 + 1500 = 7700,
    // which leaves 9638 - 7700 = 1938 for the seventh.
    EXPECT_EQ(intestazione->larghezze, (std::vector<int>{500, 700, 800, 700, 1000, 1000, 1938, 1500, 1500}));
    EXPECT_EQ(intestazione->bordo, BordoTutti);
}

TEST_F(ProvaRelazioneTecnica, ValueLinesPrintTheirMasks)
{
    struct Caso {
        float volume;
        const char* atteso;
    };
    // The volume mask has one compulsory decimal and a second one when needed: 1234.5 keeps one,
    // 1234.567 rounds to 1234,57, and zero prints as 0,0, not as an empty value. There is no
    // thousands separator.
    for (const Caso& c : {Caso{1234.5f, "1234,5"}, Caso{1234.56f, "1234,56"}, Caso{1234.567f, "1234,57"},
                          Caso{0, "0,0"}}) {
        p.DatiGenerali.volume = c.volume;
        stampa();
        EXPECT_EQ(valoreRiga(QStringLiteral("Volume delle parti di edificio")), QString::fromLatin1(c.atteso));
    }
    // Values of different masks are set together and printed once: humidity and degree days come
    // out without decimals, the temperature of zone 1 with one. The spaces around the town's name
    // must be gone in the paragraph, while the province stays empty and leaves its label at the
    // end of the line.
    impostazioni.Variabili003 = 65;
    p.DatiGenerali.DatiClimatici.comune = QStringLiteral("  Roma ");
    p.DatiGenerali.DatiClimatici.gradi_giorno = 1415;
    // Both fuel needs hold the same number, so the difference between 1234,6 and 1235 can come
    // from the masks alone.
    p.FabbisognoCombustibile = 1234.56f;
    p.FabbisognoCombustibile_acs = 1234.56f;
    p.ZoneTermiche[1].temperatura_interna = 20;
    stampa();
    EXPECT_EQ(valoreRiga(QStringLiteral("Valore di progetto dell'umidità relativa interna % ")), QStringLiteral("65"));
    EXPECT_EQ(valoreRiga(QStringLiteral("Gradi giorno")), QStringLiteral("1415"));
    EXPECT_EQ(valoreRiga(QStringLiteral("Valore di progetto della temperatura interna °C ")), QStringLiteral("20,0"));
    const QStringList par = Paragrafi();
    EXPECT_TRUE(par.contains(QStringLiteral("Comune di Roma Provincia ")));
    EXPECT_TRUE(par.contains(QStringLiteral("1. INFORMAZIONI  GENERALI")));
    // Heating fuel with one decimal, hot-water fuel with none.
    int fabbisogni = 0;
    // Both fuel lines carry the same label and valoreRiga would find the first one twice, so the
    // stream is walked and the lines are told apart by their order.
    for (const BloccoReport& b : VSPrinter1().Flusso())
        if (b.tipo == BloccoReport::Tipo::Paragrafo && b.spezzoni.size() == 3
            && b.spezzoni[0].testo == QStringLiteral("Fabbisogno di combustibile kg o Nm3 ")) {
            // The counter is compared with its old value and then raised: the first line found is
            // the heating one, a later one the hot-water one.
            EXPECT_EQ(b.spezzoni[1].testo, fabbisogni++ == 0 ? QStringLiteral("1234,6") : QStringLiteral("1235"));
        }
    // Without this count the loop above would pass even if neither line had been printed.
    EXPECT_EQ(fabbisogni, 2);
}

TEST_F(ProvaRelazioneTecnica, AHeatingIndexThatIsNoNumberSaysSo)
{
    // A NaN index must come out as words and not as a formatted number. The second half sets a
    // real value again on the same label, which shows that the wording depends on the value and
    // does not stick.
    p.EPi = std::numeric_limits<float>::quiet_NaN();
    stampa();
    EXPECT_EQ(valoreRiga(QStringLiteral("Valore di progetto kWh/m2 .anno /kWh/m3 .anno ")),
              QStringLiteral("valore non calcolabile"));
    p.EPi = 55.25f;
    stampa();
    // 55.25 is exact in binary, so one decimal is a true tie: it goes up to 55,3, where rounding
    // half to even would give 55,2.
    EXPECT_EQ(valoreRiga(QStringLiteral("Valore di progetto kWh/m2 .anno /kWh/m3 .anno ")), QStringLiteral("55,3"));
}

TEST_F(ProvaRelazioneTecnica, GeneratorValuesOnlyForACombustionGenerator)
{
    // The output and the efficiencies stay the same for the three generator kinds below, so a line
    // that disappears does so because of tipog and not for want of a value.
    p.DatiGenerali.potenza_utile = 24.5f;
    // The efficiencies are fractions as the project holds them; one above
    // their range (0.1 to 1.5) was stored in per cent.
    p.RendUtile100 = 0.935f;
    p.eta100 = 0.9025f;
    p.RendUtile30 = 97.8f;
    p.eta30 = 0.928f;
    p.DatiGenerali.TipoCombustibile = 10;
    struct Caso {
        const char* tipog;
        const char* fluido;
        const char* potenza;
        const char* fluidoStampato;
    };
    for (const Caso& c : {Caso{"C", "H", "24,5", "acqua"}, Caso{"A", "N", "<none>", "aria"},
                          Caso{"P", "X", "<none>", "<none>"}}) {
        p.DatiGenerali.tipog = QString::fromLatin1(c.tipog);
        p.DatiGenerali.fluido = QString::fromLatin1(c.fluido);
        stampa();
        SCOPED_TRACE(c.tipog);
        EXPECT_EQ(valoreRiga(QStringLiteral("Valore nominale della potenza termica utile kW ")),
                  QString::fromLatin1(c.potenza));
        EXPECT_EQ(valoreRiga(QStringLiteral("Fluido termovettore ")), QString::fromLatin1(c.fluidoStampato));
        // QLatin1String compares the characters; a plain == on the two const char pointers would
        // compare addresses.
        const bool c_ = QLatin1String(c.tipog) == QLatin1String("C");
        EXPECT_EQ(valoreRiga(QStringLiteral("Combustibile utilizzato ")),
                  c_ ? QStringLiteral("Altro") : QStringLiteral("<none>"));
        // The prescribed minimum comes from eta100 (0.9025 gives 90,250) and the design value
        // below from RendUtile100 (0.935 gives 93,500). Swapping the two fields in the report
        // would show here.
        EXPECT_EQ(valoreRiga(QStringLiteral("Valore minimo prescritto dal regolamento")),
                  c_ ? QStringLiteral("90,250") : QStringLiteral("<none>"));
        EXPECT_EQ(valoreRiga(QStringLiteral("Valore di progetto % ")), c_ ? QStringLiteral("93,500") : QStringLiteral("<none>"));
    }
    // At 30 % of the rated output: 97,800 beside 92,800, both per cent.
    p.DatiGenerali.tipog = QStringLiteral("C");
    stampa();
    // The labels repeat for full load and for 30 %, and valoreRiga stops at the first. Collecting
    // the values in print order checks both loads: 97.8, already in per cent, must not become
    // 9780, while 0.928 still has to be multiplied to 92,800.
    QStringList minimi, progetto;
    for (const BloccoReport& b : VSPrinter1().Flusso())
        if (b.tipo == BloccoReport::Tipo::Paragrafo && b.spezzoni.size() == 3) {
            if (b.spezzoni[0].testo.startsWith(QStringLiteral("Valore minimo prescritto dal regolamento % ")))
                minimi << b.spezzoni[1].testo;
            else if (b.spezzoni[0].testo == QStringLiteral("Valore di progetto % "))
                progetto << b.spezzoni[1].testo;
        }
    EXPECT_EQ(progetto, (QStringList{"93,500", "97,800"}));
    EXPECT_EQ(minimi, (QStringList{"90,250", "92,800"}));
}

TEST_F(ProvaRelazioneTecnica, SeasonalAveragesRunOverZonesInUseAndHeatingMonths)
{
    // Zones 3 and 7 count, and zone 5 is marked as not in use. Neither the number of zones nor
    // their position may matter to the averages, hence the gap between the two.
    for (int z : {3, 7})
        p.ZoneTermiche[size_t(z)].in_uso = QStringLiteral("S");
    p.ZoneTermiche[5].in_uso = QStringLiteral("N");
    // A month counts as a heating month when its degree days are not zero. Seven months get a
    // value; the other five are expected to hold zero from the new environment.
    for (int m : {10, 11, 12, 1, 2, 3, 4})
        p.GGme[size_t(m)] = 200;
    float somma3 = 0, somma7 = 0;
    for (int m = 1; m <= 12; ++m) {
        // Month numbers serve as efficiencies so that a wrong choice of months shows: the seven
        // heating months average 43 / 7 = 6.14, the whole year would give 6.5.
        p.rendimento_generazione_prospetto23[size_t(m)] = float(m);
        p.rendimento_regolazione[size_t(m)][3] = 90 + float(m);
        p.rendimento_regolazione[size_t(m)][7] = 80;
        // Far from the other values on purpose: with zone 5 counted in, the mean would be (1233 +
        // 7000) / 21 = 392 instead of 1233 / 14 = 88.07.
        p.rendimento_regolazione[size_t(m)][5] = 1000; // a zone out of use
        p.rendimento_distribuzione[size_t(m)][3] = 95;
        p.rendimento_distribuzione[size_t(m)][7] = 85;
        p.rendimento_generazione_92_42[size_t(m)][3] = 96;
        p.rendimento_generazione_92_42[size_t(m)][7] = 92;
        // The expected sums take heating months alone: 7 x 90 + 43 = 673 for zone 3 and 7 x 80 =
        // 560 for zone 7.
        if (p.GGme[size_t(m)] != 0) {
            somma3 += 90 + float(m);
            somma7 += 80;
        }
    }
    // Emission has one value per zone and no month, so its mean is (90 + 94) / 2 = 92.
    p.rendimento_emissioneMese[3] = 90;
    p.rendimento_emissioneMese[7] = 94;
    const float mesi = (10 + 11 + 12 + 1 + 2 + 3 + 4) / 7.0f;

    struct Caso {
        int16_t metodo;
        float generazione;
    };
    // The method chooses the source of the generation mean: 0 takes the monthly series without
    // zones (43 / 7), 1 the series by month and zone ((96 + 92) / 2 = 94), 2 and 3 give zero. The
    // other three means must not move with the method.
    for (const Caso& c : {Caso{0, mesi}, Caso{1, 94}, Caso{2, 0}, Caso{3, 0}}) {
        p.DatiGenerali.tipo_calcolo_rendimento_generazione = c.metodo;
        const RendimentiMediStagionali r = RendimentiMedi(p);
        EXPECT_NEAR(r.generazione, c.generazione, 1e-4) << c.metodo;
        EXPECT_NEAR(r.regolazione, (somma3 + somma7) / 14, 1e-4);
        EXPECT_NEAR(r.distribuzione, 90, 1e-4);
        EXPECT_NEAR(r.emissione, 92, 1e-4);
    }
    // Printed in per cent: the calculation's efficiencies are fractions.
    p.DatiGenerali.tipo_calcolo_rendimento_generazione = 1;
    // The values are replaced by fractions, as the first part used large numbers just to make the
    // arithmetic visible. The report multiplies by 100: the mean of 0.96 and 0.92 is 0.94 and
    // prints as 94,000.
    for (int m = 1; m <= 12; ++m) {
        p.rendimento_generazione_92_42[size_t(m)][3] = 0.96f;
        p.rendimento_generazione_92_42[size_t(m)][7] = 0.92f;
        p.rendimento_distribuzione[size_t(m)][3] = p.rendimento_distribuzione[size_t(m)][7] = 0.9f;
    }
    p.rendimento_emissioneMese[3] = 0.9f;
    p.rendimento_emissioneMese[7] = 0.94f;
    p.etag = 0.7378f;
    stampa();
    EXPECT_EQ(valoreRiga(QStringLiteral("Rendimento di generazione (%) ")), QStringLiteral("94,000"));
    EXPECT_EQ(valoreRiga(QStringLiteral("Rendimento di distribuzione (%) ")), QStringLiteral("90,000"));
    EXPECT_EQ(valoreRiga(QStringLiteral("Rendimento di emissione (%) ")), QStringLiteral("92,000"));
    EXPECT_EQ(valoreRiga(QStringLiteral("Rendimento globale (%) ")), QStringLiteral("73,780"));

    // With no heating month there is nothing to divide by. The means must be exactly zero and not
    // NaN, and that includes emission, although its zone values are still set.
    p.GGme = {};
    const RendimentiMediStagionali vuoti = RendimentiMedi(p);
    EXPECT_EQ(vuoti.regolazione, 0);
    EXPECT_EQ(vuoti.emissione, 0);
}

TEST_F(ProvaRelazioneTecnica, TransmittanceRowsFollowTheStructureAndItsType)
{
    tipo(3, "O");
    tipo(4, "V");
    tipo(6, "S");
    tipo(8, "X");
    // Limit and verdict are set by hand, as no calculation runs here: the cells are expected to
    // print what the project holds for slot 2.
    p.VerificaTrasmittanzaStrutture[2] = true;
    p.TrasmittanzaLimiteStrutture[2] = 0.33f;

    // The zone number codes its group: 1 and 12 print as ZT01 and ZT12, 1002 as ZTC02, 2003 as
    // ZNR03. Both 0 and 1000 name no zone and leave the cell empty.
    struct Caso {
        int16_t tipo;
        int16_t zona;
        const char* esposizione;
        int16_t adiacenza;
        QStringList celle; // code, zone, K, kind and position, mass
    };
    // The first two rows differ in what lies beyond the structure: on the ground K is the
    // equivalent 0.300, in the open the type's 0.500. The mass is printed for opaque types alone,
    // and a letter outside the known ones leaves the kind blank in front of the position.
    const std::vector<Caso> casi = {
        {3, 1, "OZ", AdiacenzaTerreno, {"S3", "ZT01", "0,300", "opaca orizzontale su terreno", "250,00"}},
        {3, 12, "OZ", AdiacenzaEsterno, {"S3", "ZT12", "0,500", "opaca orizzontale", "250,00"}},
        {4, 1002, "S ", AdiacenzaEsterno, {"S4", "ZTC02", "0,500", "vetrata ", ""}},
        {6, 2003, "OZ", AdiacenzaEsterno, {"S6", "ZNR03", "0,500", "vetrata ", ""}},
        {8, 0, "N ", AdiacenzaEsterno, {"S8", "", "0,500", " verticale", ""}},
        {3, 1000, "E ", AdiacenzaEsterno, {"S3", "", "0,500", "opaca verticale", "250,00"}},
        // Types outside the catalogue: no kind, mass or type's transmittance.
        {250, 1, "N ", AdiacenzaEsterno, {"S250", "ZT01", "0,000", " verticale", ""}},
        {-3, 1, "OZ", AdiacenzaTerreno, {"S-3", "ZT01", "0,300", " orizzontale su terreno", ""}},
        {0, 1, "N ", AdiacenzaEsterno, {"S0", "ZT01", "0,000", " verticale", ""}},
    };
    for (const Caso& c : casi) {
        // Slot 2 is filled again for each case, so fields changed by the previous case return to
        // their defaults before the overrides.
        StrutturaEdilizia& s = struttura(2, c.tipo);
        s.zona_termica = c.zona;
        s.esposizione = QString::fromLatin1(c.esposizione);
        s.adiacenza = c.adiacenza;
        // Set in cases off the ground as well, where it must be ignored in favour of the type's
        // transmittance.
        s.trasm_pavi = 0.3f;
        const QStringList celle = CelleVerificaTrasmittanza(p, 2);
        // An ASSERT, because the lines below index into the list and a short one would be read
        // past its end.
        ASSERT_EQ(celle.size(), 9);
        EXPECT_EQ((QStringList{celle[1], celle[2], celle[4], celle[6], celle[8]}), c.celle) << c.tipo << " " << c.zona;
        EXPECT_EQ(celle[0], QStringLiteral(" 2"));
        EXPECT_EQ(celle[3], QStringLiteral("12,5"));
        EXPECT_EQ(celle[5], QStringLiteral("0,330"));
    }

    struct Esito {
        int16_t ambito;
        bool verificata;
        const char* atteso;
    };
    // Under ambito 0 the stored verdict prints as it is; under 4 a pass gains the asterisk of the
    // footnote and a failure does not. For 5, 8 and -1 no check is required, whatever the stored
    // verdict says. The structure is the external wall left by the last case above.
    for (const Esito& e : {Esito{0, true, "SI"}, Esito{0, false, "NO"}, Esito{4, true, "SI*"}, Esito{4, false, "NO"},
                           Esito{5, true, "Non richiesta"}, Esito{8, false, "Non richiesta"},
                           Esito{-1, true, "Non richiesta"}}) {
        p.DatiGenerali.ambito = e.ambito;
        p.VerificaTrasmittanzaStrutture[2] = e.verificata;
        EXPECT_EQ(CelleVerificaTrasmittanza(p, 2)[7], QString::fromLatin1(e.atteso)) << e.ambito;
    }
}

// A floor on the ground prints its equivalent transmittance towards the
// ground and is judged on it, not on its type's own; the row calls it a
// horizontal structure on the ground whatever exposure setting the ground
// left it, and a wall against the ground a vertical one.
TEST_F(ProvaRelazioneTecnica, GroundRowJudgesTheTransmittanceItPrints)
{
    // 0.382 exceeds the 0.33 limit, so a row that judged a ground floor on its type's own value
    // would fail it.
    tipo(3, "O").trasmittanza = 0.382f;
    tipo(4, "V").trasmittanza = 2.0f;
    p.TrasmittanzaLimiteStrutture[2] = 0.33f;
    struct Caso {
        int16_t tipo;
        const char* esposizione;
        int16_t adiacenza;
        float equivalente;
        bool verificaTipo; // the engine's verdict on the type's own transmittance
        const char* k;
        const char* genere;
        const char* verifica;
    };
    // In the five opaque ground rows the engine's flag is the opposite of the expected answer, so
    // copying the flag fails the test. A value equal to the limit passes (0.33 against 0.33), 0.35
    // does not. Blank exposure and "NS" both read as horizontal on the ground, while a true
    // exposure such as "N " makes it vertical.
    const Caso casi[] = {
        {3, "NS", AdiacenzaTerreno, 0.246f, false, "0,246", "opaca orizzontale su terreno", "SI"},
        {3, "  ", AdiacenzaTerreno, 0.246f, false, "0,246", "opaca orizzontale su terreno", "SI"},
        {3, "OZ", AdiacenzaTerreno, 0.33f, false, "0,330", "opaca orizzontale su terreno", "SI"},
        {3, "NS", AdiacenzaTerreno, 0.35f, true, "0,350", "opaca orizzontale su terreno", "NO"},
        {3, "N ", AdiacenzaTerreno, 0.246f, false, "0,246", "opaca verticale su terreno", "SI"},
        // Off the ground the type's transmittance and the engine's verdict
        // stand; a partition shows the limit it is judged on.
        {3, "NS", AdiacenzaInterna, 0.246f, true, "0,382", "opaca verticale", "SI"},
        {3, "N ", AdiacenzaEsterno, 0.246f, false, "0,382", "opaca verticale", "NO"},
        // A window counts no ground transmittance: its type's is judged.
        {4, "NS", AdiacenzaTerreno, 0.246f, false, "2,000", "vetrata ", "NO"},
    };
    for (const Caso& c : casi) {
        StrutturaEdilizia& s = struttura(2, c.tipo);
        s.esposizione = QString::fromLatin1(c.esposizione);
        s.adiacenza = c.adiacenza;
        s.trasm_pavi = c.equivalente;
        p.VerificaTrasmittanzaStrutture[2] = c.verificaTipo;
        const QStringList celle = CelleVerificaTrasmittanza(p, 2);
        ASSERT_EQ(celle.size(), 9);
        // A partition shows its own limit of 0.800 and not the 0.33 stored for the slot; the other
        // rows show the stored one.
        const char* limite = c.adiacenza == AdiacenzaInterna ? "0,800" : "0,330";
        EXPECT_EQ((QStringList{celle[4], celle[5], celle[6], celle[7]}),
                  (QStringList{c.k, limite, c.genere, c.verifica}))
            << c.esposizione << " " << c.adiacenza << " " << c.equivalente;
    }
    // No limit known (a zone letter outside the tables): nothing passes.
    p.TrasmittanzaLimiteStrutture[2] = 0;
    StrutturaEdilizia& s = struttura(2, 3);
    s.adiacenza = AdiacenzaTerreno;
    s.esposizione = QStringLiteral("NS");
    // Low enough to pass under the 0.33 used above, so the refusal comes from the zero limit.
    s.trasm_pavi = 0.2f;
    EXPECT_EQ(CelleVerificaTrasmittanza(p, 2)[7], QStringLiteral("NO"));
}

// The results window's checks page and the technical report give every
// structure the same transmittance, limit and verdict, from the calculation's
// limits, under the structure's kind.
TEST_F(ProvaRelazioneTecnica, TheChecksPageAndTheReportGiveOneVerdict)
{
    tipo(3, "O").trasmittanza = 0.382f;
    tipo(4, "V").trasmittanza = 2.0f;
    tipo(5, "O").trasmittanza = 0.3f;
    // Same transmittance as type 5 but with the floors' category. Where the exposure gives no
    // position, this category is what makes the structure a floor with the 0.33 limit instead of a
    // wall with 0.34.
    StrutturaEdiliziaTipo& pavimento = tipo(6, "O");
    pavimento.trasmittanza = 0.3f;
    pavimento.categoria = QStringLiteral("Pavimenti");
    struct Caso {
        int16_t tipo;
        const char* esposizione;
        int16_t adiacenza;
        float equivalente;
        const char* k;
        const char* u;
        const char* verifica;
        const char* finestra; // the kind as the window words it
        const char* documento; // and as the report does
    };
    // Zone E: walls 0.34, roofs 0.30, floors 0.33, windows 2.2.
    const Caso casi[] = {
        {3, "NS", AdiacenzaTerreno, 0.246f, "0,246", "0,330", "SI", "opaca orizz. su terr.",
         "opaca orizzontale su terreno"},
        {5, "NS", AdiacenzaTerreno, 0.36f, "0,360", "0,330", "NO", "opaca orizz. su terr.",
         "opaca orizzontale su terreno"},
        // Towards an unheated room without an exposure: a wall, unless its
        // type is a floor's.
        {3, "NS", 2001, 0, "0,382", "0,340", "NO", "opaca verticale", "opaca verticale"},
        {6, "NS", 2001, 0, "0,300", "0,330", "SI", "opaca orizzontale", "opaca orizzontale"},
        {3, "N ", AdiacenzaEsterno, 0, "0,382", "0,340", "NO", "opaca verticale", "opaca verticale"},
        {5, "OZ", AdiacenzaEsterno, 0, "0,300", "0,300", "SI", "opaca orizzontale", "opaca orizzontale"},
        {3, "NS", AdiacenzaInterna, 0, "0,382", "0,800", "SI", "opaca verticale", "opaca verticale"},
        {4, "S ", AdiacenzaEsterno, 0, "2,000", "2,200", "SI", "vetrata ", "vetrata "},
    };
    // The limits reach the calculation through the settings: they are filled in here,
    // ParametriCalcoloDa passes them on for each case, and the climatic zone letter selects among
    // them.
    ImpostaLimitiTrasmittanza(impostazioni);
    p.DatiGenerali.DatiClimatici.zona_climatica = QStringLiteral("E");
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.tipo) + " " + c.esposizione + " " + std::to_string(c.adiacenza));
        StrutturaEdilizia& s = struttura(2, c.tipo);
        s.esposizione = QString::fromLatin1(c.esposizione);
        s.adiacenza = c.adiacenza;
        s.trasm_pavi = c.equivalente;
        // The limit depends on the structure's kind, position and adjacency, so it is worked out
        // again after each change and before either output is read.
        calcola_limiti_trasmittanza(p, ParametriCalcoloDa(impostazioni));
        CelleGriglia griglia;
        RiempiVerificheStrutture(p, griglia);
        // The heading row plus one structure. Grid rows count the structures in use, so slot 2
        // stands in row 1.
        ASSERT_EQ(griglia.Rows(), 2);
        const QStringList celle = CelleVerificaTrasmittanza(p, 2);
        EXPECT_EQ((QStringList{griglia.TextMatrix(1, 4), griglia.TextMatrix(1, 5), griglia.TextMatrix(1, 7),
                               griglia.TextMatrix(1, 6)}),
                  (QStringList{c.k, c.u, c.verifica, c.finestra}));
        EXPECT_EQ((QStringList{celle[4], celle[5], celle[7], celle[6]}), (QStringList{c.k, c.u, c.verifica, c.documento}));
    }
    // A partition in climatic zone B is not checked, in the window and in the report.
    struttura(2, 3).adiacenza = AdiacenzaInterna;
    p.DatiGenerali.DatiClimatici.zona_climatica = QStringLiteral("B");
    // The new zone letter takes effect through this recalculation; without it both outputs would
    // still read the results for zone E.
    calcola_limiti_trasmittanza(p, ParametriCalcoloDa(impostazioni));
    CelleGriglia griglia;
    RiempiVerificheStrutture(p, griglia);
    EXPECT_EQ(griglia.TextMatrix(1, 7), QStringLiteral("Non richiesta"));
    EXPECT_EQ(CelleVerificaTrasmittanza(p, 2)[7], QStringLiteral("Non richiesta"));
}

TEST_F(ProvaRelazioneTecnica, CheckTableNumbersTheSlotsAndNotesCorrectedBridges)
{
    tipo(3, "O");
    tipo(4, "V");
    // Slots 2 and 5 leave a gap on purpose: the first column must print the slot numbers, not a
    // running count.
    struttura(2, 3);
    struttura(5, 4);
    // Slot 5 is left without a pass, so the table holds one verdict with the asterisk and one
    // without.
    p.VerificaTrasmittanzaStrutture[2] = true;
    const QString nota = QStringLiteral("* Nell'ipotesi di esistenza di ponti termici corretti");
    const QString chiusura = QStringLiteral("Per tutte le categorie di edifici, così come classificati");

    p.DatiGenerali.ambito = 4;
    stampa(9638);
    const std::optional<RigaFlusso> r2 = RigaCon(QStringLiteral(" 2"));
    const std::optional<RigaFlusso> r5 = RigaCon(QStringLiteral(" 5"));
    ASSERT_TRUE(r2 && r5);
    EXPECT_EQ(r2->celle[7], QStringLiteral("SI*"));
    EXPECT_EQ(r5->celle[6], QStringLiteral("vetrata "));
    EXPECT_EQ(r5->celle[7], QStringLiteral("NO"));
    // The check is the last page, the footnote above the closing note.
    const int ultima = VSPrinter1().NumeroPagine() - 1;
    EXPECT_EQ(r2->pagina, ultima);
    QStringList par = Paragrafi();
    ASSERT_GE(par.size(), 3);
    EXPECT_TRUE(par.back().startsWith(chiusura));
    // The closing note is the last paragraph and one other paragraph stands between it and the
    // footnote, so the footnote is third from the end.
    EXPECT_EQ(par[par.size() - 3], nota);
    // The table's source text opens with the column formats, the computed 1938 among them, and
    // goes straight on with the first body row.
    EXPECT_TRUE(StatoReport().TabellaStampa.startsWith(QStringLiteral("^500|700|800|>700|>1000|>1000|< 1938|<1500|>1500¶ 2|S3|")));

    p.DatiGenerali.ambito = 5;
    stampa();
    // The stored verdicts have not changed since the first print; the category alone turns both
    // cells to "Non richiesta" and removes the footnote, which explains an asterisk that no longer
    // appears.
    EXPECT_EQ(RigaCon(QStringLiteral(" 2"))->celle[7], QStringLiteral("Non richiesta"));
    EXPECT_EQ(RigaCon(QStringLiteral(" 5"))->celle[7], QStringLiteral("Non richiesta"));
    par = Paragrafi();
    EXPECT_FALSE(par.contains(nota));
    EXPECT_TRUE(par.back().startsWith(chiusura));

    // No structure in use: the heading, and a body table with no rows.
    p.StruttureDisperdenti[2].in_uso = QStringLiteral("N");
    p.StruttureDisperdenti[5].in_uso = QStringLiteral("N");
    stampa();
    EXPECT_FALSE(RigaCon(QStringLiteral(" 2")));
    EXPECT_TRUE(tabellaCon(QStringLiteral("Codice")));
}

TEST_F(ProvaRelazioneTecnica, DeclarationTakesTheOrdersArticleAndTheDateSetting)
{
    struct Caso {
        const char* ordine;
        const char* articolo;
    };
    // The article is chosen from the setting as typed: "architetti" in lower case or with a
    // leading space is no match and takes "dei". The order's name itself is trimmed before it is
    // printed.
    for (const Caso& c : {Caso{"Ingegneri", "degli"}, Caso{"Architetti", "degli"}, Caso{"Ordine", "degli"},
                          Caso{"Geometri", "dei"}, Caso{"Periti", "dei"}, Caso{"architetti", "dei"},
                          Caso{" Architetti", "dei"}, Caso{"", "dei"}}) {
        impostazioni.ordine = QString::fromLatin1(c.ordine);
        stampa();
        const std::optional<BloccoReport> b = paragrafoCon(QStringLiteral("Il sottoscritto "));
        ASSERT_TRUE(b && b->spezzoni.size() > 2);
        // Run 0 is the opening words and run 1 the name, so the order stands in run 2.
        EXPECT_EQ(b->spezzoni[2].testo, QStringLiteral(" iscritto all'albo ") + QString::fromLatin1(c.articolo)
                                            + QLatin1Char(' ') + QString::fromLatin1(c.ordine).trimmed()
                                            + QStringLiteral(" della provincia di "))
            << c.ordine;
    }

    // Setting 1 is the one that prints the date, with the day unpadded and the Italian month name
    // capitalised. With 0 and 2 the cell keeps its label and line break, leaving room to write the
    // date by hand.
    EXPECT_EQ(CellaDataRelazione(1, QDate(2009, 3, 5)), QStringLiteral("Data\r\n5 Marzo 2009"));
    EXPECT_EQ(CellaDataRelazione(1, QDate(2010, 12, 25)), QStringLiteral("Data\r\n25 Dicembre 2010"));
    EXPECT_EQ(CellaDataRelazione(0, QDate(2009, 3, 5)), QStringLiteral("Data\r\n"));
    EXPECT_EQ(CellaDataRelazione(2, QDate(2009, 3, 5)), QStringLiteral("Data\r\n"));

    // The stray spaces must disappear in print: the bold runs and the full sentence below are
    // compared without them.
    impostazioni.nome_progettista = QStringLiteral(" Mario Rossi ");
    impostazioni.ordine = QStringLiteral(" Architetti");
    impostazioni.provincia_iscrizione = QStringLiteral("TO");
    impostazioni.numero_iscrizione = QStringLiteral("1234 ");
    stampa();
    const std::optional<BloccoReport> b = paragrafoCon(QStringLiteral("Il sottoscritto "));
    ASSERT_TRUE(b);
    QStringList grassetti;
    for (const SpezzoneReport& s : b->spezzoni)
        if (s.carattere.grassetto)
            grassetti << s.testo;
    // Exactly these three values are bold. The order is not among them, since it is part of the
    // plain run between the name and the province.
    EXPECT_EQ(grassetti, (QStringList{"Mario Rossi", "TO", "1234"}));
    EXPECT_TRUE(Paragrafi().contains(
        QStringLiteral("Il sottoscritto Mario Rossi iscritto all'albo dei Architetti della provincia di TO, numero "
                       "dell'iscrizione: 1234, essendo a conoscenza delle sanzioni previste dall'articolo 15, commi 1 "
                       "e 2, del decreto legislativo di attuazione della direttiva 2002/91/CE")));
}

TEST_F(ProvaRelazioneTecnica, SubHeadingsAreEmphasisedAndBridgeStatementFollowsTheMethod)
{
    struct Caso {
        int16_t metodo;
        const char* frase; // "" none
    };
    const QString attenuazione = QStringLiteral("Attenuazione dei ponti termici (provvedimenti e calcoli)");
    // Methods 0 to 2 have a sentence; 3 and -1 stand for values outside them and must print none.
    for (const Caso& c : {Caso{0, "Per il calcolo dei ponti termici sono state utilizzate"},
                          Caso{1, "Per il calcolo dei ponti termici è stato utilizzato il metodo semplificato"},
                          Caso{2, "Ponti termici corretti."}, Caso{3, ""}, Caso{-1, ""}}) {
        p.DatiGenerali.metodo_pt = c.metodo;
        stampa();
        const QStringList par = Paragrafi();
        // The statement has no fixed label, so it is found by position, as the paragraph right
        // after this item's heading.
        const int i = int(par.indexOf(attenuazione));
        ASSERT_GE(i, 0);
        if (*c.frase) {
            // The expected sentences contain accented letters, so they are read as UTF-8; Latin-1
            // would garble the "è".
            EXPECT_TRUE(par[i + 1].startsWith(QString::fromUtf8(c.frase))) << c.metodo;
        } else {
            // Without a statement the next paragraph is an empty one, which shows that nothing was
            // printed in its place.
            EXPECT_EQ(par[i + 1], QString()) << c.metodo;
        }
    }
    for (const char* titolo : {"5.1 Impianti termici", "5.2 Impianti fotovoltaici", "5.3 Altri impianti"}) {
        const std::optional<BloccoReport> b = paragrafoCon(QString::fromLatin1(titolo));
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->spezzoni[0].carattere.enfasi);
        EXPECT_TRUE(b->spezzoni[0].carattere.grassetto);
        EXPECT_EQ(b->spezzoni[0].carattere.nome, QStringLiteral("Times New Roman"));
    }
    EXPECT_FALSE(paragrafoCon(QStringLiteral("a) Descrizione impianto"))->spezzoni[0].carattere.enfasi);
    // The small "e" after kWh.
    const std::optional<BloccoReport> e = paragrafoCon(QStringLiteral("Fabbisogno di energia elettrica da rete kWh"));
    // The line splits into three runs because the subscript-like "e" needs its own smaller font
    // between the unit and what follows.
    ASSERT_TRUE(e && e->spezzoni.size() == 3);
    EXPECT_EQ(e->spezzoni[1].testo, QStringLiteral("e"));
    EXPECT_EQ(e->spezzoni[1].carattere.punti, 8);
    EXPECT_EQ(VSPrinter1().TitoloDocumento, NomeRelazione);
}

// The fixture project opened through the services, calculated, then built
// by its catalogue name as the preview builds it and written as PDF.
TEST(ProvaRelazioneTecnicaFile, TheFixtureProjectRendersToPdf)
{
    // A plain TEST has no fixture SetUp, so the environment is reset here, before anything is
    // registered or loaded.
    AmbienteNuovo();
    RegistraServizi();
    ASSERT_TRUE(StampaRegistrata(DocumentoCatalogo::RelazioneTecnica311));
    ASSERT_EQ(DocumentoDelCatalogo(NomeRelazione), DocumentoCatalogo::RelazioneTecnica311);
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    // The report prints stored results, so the calculation has to run between opening the project
    // and building the document.
    esegui_calcoli(DocumentoCorrente(), Impostazioni(), ServiziCalcolo());
    // A fixed date together with StampaData = 1 makes the signature cell predictable; the PDF text
    // is searched for it at the end.
    Stato().DataStampa = QDate(2009, 3, 5);
    Impostazioni().StampaData = 1;
    Costruisci(Impostazioni(), NomeRelazione, [] { GeneraStampa(Report(), NomeRelazione); });
    ASSERT_GE(VSPrinter1().NumeroPagine(), 5);
    const QStringList prima = TestiPagina(0);
    EXPECT_TRUE(prima.join(QLatin1Char(' ')).contains(QStringLiteral("RELAZIONE TECNICA DI CUI ALL'ARTICOLO 28")));
    bool verifica = false;
    // A row of nine cells whose second begins with S is a row of the transmittance check: the
    // second cell holds the type code, such as S3.
    for (const RigaFlusso& r : Flusso())
        verifica = verifica || (r.tabella && r.celle.size() == 9 && r.celle[1].startsWith(QLatin1Char('S')));
    EXPECT_TRUE(verifica);
    // Its floor on the ground: the row judges the equivalent transmittance it prints.
    const Progetto& p = DocumentoCorrente().Aperto();
    int terreno = 0;
    // Slots are numbered from 1 up to and including MaxStrutture. Rows are looked up by slot
    // number, so unused slots can be skipped without a shift.
    for (int i = 1; i <= MaxStrutture; ++i) {
        const StrutturaEdilizia& s = p.StruttureDisperdenti[size_t(i)];
        if (!InUso(s.in_uso) || s.adiacenza != AdiacenzaTerreno)
            continue;
        ++terreno;
        const std::optional<RigaFlusso> r = RigaCon(TestoLarghezza(i));
        ASSERT_TRUE(r && r->celle.size() == 9);
        EXPECT_EQ(r->celle[4], FormatNumero(s.trasm_pavi, QStringLiteral("##0.000")));
        EXPECT_EQ(r->celle[6], QStringLiteral("opaca orizzontale su terreno"));
        // The expected verdict is worked out again from the project: the equivalent transmittance
        // passes up to and including the limit.
        EXPECT_EQ(r->celle[7], s.trasm_pavi <= p.TrasmittanzaLimiteStrutture[size_t(i)] ? QStringLiteral("SI")
                                                                                        : QStringLiteral("NO"));
    }
    // Guards against a loop that compared nothing: the fixture project must keep at least one
    // structure on the ground.
    EXPECT_GE(terreno, 1);

    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("relazione_tecnica.pdf"));
    ASSERT_TRUE(ScriviPdfReport(VSPrinter1(), pdf, NomeRelazione, QString(), QString()));
    // The temporary folder is deleted with its object, so this variable allows the PDF to be kept
    // for a look by eye. QFile::copy does not overwrite, so an existing file at that path stays as
    // it was.
    if (!qEnvironmentVariableIsEmpty("CALDAVIA_COPIA_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("CALDAVIA_COPIA_PDF"));
    // Skipped just here, after the report has been built, checked and written, so a machine
    // without the tool loses the text search alone.
    if (!Disponibile(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "poppler-utils missing";
    const QString testo = Esegui(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(testo.contains(QStringLiteral("5. DATI RELATIVI AGLI IMPIANTI")));
    EXPECT_TRUE(testo.contains(QStringLiteral("5 Marzo 2009")));
}

} // namespace CALDAVIA_ID_SORGENTE
