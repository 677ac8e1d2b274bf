// The climate tools: their formulas, the search of a reference locality, and
// each tool run through its dialogs on every engine.
#include "BancoArchivio.h"
#include "archives/CalcoliClimatici.h"
#include "core/BarraStato.h"
#include "core/StatoApplicazione.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"

#include <deque>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

// The expected values follow gg + periodo × (h − hRif) / 100, with the fraction dropped and the
// result kept between 0 and 6000. The first case gives 1947.9 + 183 = 2130.9, so 2130; the fourth
// gives 100 − 915, so 0; the fifth gives 5900 + 1830 = 7730, so 6000.
TEST(FormuleClimatiche, GradiGiornoDaUnaLocalitaDiRiferimento)
{
    struct Caso {
        float gg, periodo, hRif, h, atteso;
    };
    for (const Caso& c : std::vector<Caso>{
             {1947.9f, 183, 200, 300, 2130},  // 100 m above, 183 days: +183, fraction dropped
             {2000, 183, 300, 200, 1817},     // 100 m below: fewer
             {2000, 183, 300, 300.5f, 2000},  // +0.915 dropped downwards
             {100, 183, 500, 0, 0},           // negative: 0
             {5900, 183, 0, 1000, 6000},      // above 6000: 6000
         })
        EXPECT_FLOAT_EQ(GradiGiornoDaRiferimento(c.gg, c.periodo, c.hRif, c.h), c.atteso) << c.gg << " " << c.h;
}

// Each zone loses one degree over its own height: 178 m in zone 0, 200 m in zone 1, 147 m in zone
// 2, 174 m in zone 3 and 192 m in zone 4. So 1920 m in zone 4 take 10 degrees off -2. In zone 2,
// 3000 m are about 20.4 degrees, which takes -40 and 45 past the limits of -50 and 50.
TEST(FormuleClimatiche, TemperatureDaUnaLocalitaDiRiferimento)
{
    struct Caso {
        int zona;
        float te, hRif, h, atteso;
    };
    for (const Caso& c : std::vector<Caso>{
             {4, -2, 0, 1920, -12},      // Sardegna, 1920 m above a reference at -2 °C
             {0, 5, 100, 278, 4},        // transpadana, 178 m above: 1 degree colder
             {0, 5, 278, 100, 6},        // below the reference: warmer
             {2, 10, 0, 147, 9},         // centrale e meridionale
             {1, 0, 0, 100, -0.5f},      // cispadana
             {3, 0, 0, 174, -1},         // Sicilia
             {2, -40, 0, 3000, -50},     // limited at -50
             {2, 45, 3000, 0, 50},       // and at 50
         })
        EXPECT_FLOAT_EQ(TemperaturaDaRiferimento(c.te, GradienteZonaGeografica(c.zona), c.hRif, c.h), c.atteso)
            << c.zona << " " << c.h;
    // An index that is not one of the five zones falls back to the gradient of zone 0.
    EXPECT_FLOAT_EQ(GradienteZonaGeografica(9), GradienteZonaGeografica(0));
}

// Latitudes are written as degrees and minutes, 45.30 meaning 45°30', and must be turned into
// decimal degrees before the proportion is taken. Between 45.00 and 46.00, 45.30 is half way and
// gives 12; read as a decimal it would give 11.2. The formula continues beyond the second locality
// but not beyond the first, where the first one's value is returned.
TEST(FormuleClimatiche, IrradiazioneInterpolataSullaLatitudineInGradi)
{
    struct Caso {
        float phi, phi1, i1, phi2, i2, atteso;
    };
    for (const Caso& c : std::vector<Caso>{
             {44.00f, 43.00f, 10, 45.00f, 14, 12},   // between the two
             {46.00f, 43.00f, 10, 45.00f, 14, 16},   // beyond locality 2: extrapolated
             {42.00f, 43.00f, 10, 45.00f, 14, 10},   // beyond locality 1: its value
             {43.00f, 43.00f, 10, 45.00f, 14, 10},   // at locality 1
             {44.00f, 45.00f, 10, 45.00f, 14, 10},   // both at one latitude
             {45.30f, 45.00f, 10, 46.00f, 14, 12},   // 45°30' is half way between 45°00' and 46°00'
             {44.15f, 44.00f, 10, 44.45f, 13, 11},   // 15' of 45'
             {50.00f, 43.00f, 10, 44.00f, 30, 50},   // extrapolated above 50: 50
             {50.00f, 43.00f, 10, 44.00f, 5, 0},     // and below 0: 0
         })
        EXPECT_FLOAT_EQ(IrradiazioneInterpolata(c.phi, c.phi1, c.i1, c.phi2, c.i2), c.atteso) << c.phi;
    // A float cannot hold 45.30 exactly, while this comparison allows a difference of only a few
    // units in the last place of a double. The minutes must therefore be rounded before they are
    // divided by 60.
    EXPECT_DOUBLE_EQ(GradiDecimali(45.30f), 45.5);
    EXPECT_EQ(TestoLatitudine(45.28f), QString::fromUtf8("45° 28'"));
    EXPECT_EQ(TestoLatitudine(7.05f), QString::fromUtf8("07° 05'"));
}

TEST(FormuleClimatiche, ClasseEVelocitaDelVento)
{
    struct Riga {
        int ubicazione;
        float h;
        int riga;
    };
    // Places 1 and 2 have a fixed row whatever the altitude, and place 3 takes a row from 3 to 9
    // that rises with it. 300.6 m is still row 3 and 301 m is row 4, so the fraction is dropped
    // and not rounded. A place outside 1 to 3 gives row 0.
    for (const Riga& r : std::vector<Riga>{{1, 900, 1}, {2, 900, 2}, {3, 300.6f, 3}, {3, 301, 4}, {3, 500, 4},
                                           {3, 800, 5}, {3, 1200, 6}, {3, 1500, 7}, {3, 2000.4f, 8}, {3, 2001, 9},
                                           {3, -12, 3}, {0, 100, 0}, {4, 100, 0}})
        EXPECT_EQ(RigaClasseVento(r.ubicazione, r.h), r.riga) << r.ubicazione << " " << r.h;

    struct Zona {
        const char* testo;
        int zona;
    };
    // A number beyond the zones (5 and 7 here) and a text without a number both become 0, which
    // the speed calculation below answers with 0.
    for (const Zona& z : std::vector<Zona>{{"2", 2}, {"0", 0}, {"4", 4}, {"5", 0}, {"7", 0}, {"-", 0}, {" ", 0}, {"", 0}})
        EXPECT_EQ(ZonaVentoRiferimento(QString::fromLatin1(z.testo)), z.zona) << z.testo;

    // The wind factors are read from the program's state, so it is cleared and initialised before
    // the reference to them is used.
    AzzeraStato(Stato());
    InizializzaVariabili(Stato());
    const auto& k = Stato().CoefficientiVento;
    struct Velocita {
        float v;
        int zona, classe;
        float attesa;
    };
    // The speed is the reference speed times the factor of the zone and class, rounded to two
    // decimals: 4.0 × 0.878 = 3.512 becomes 3.51. A zone or class outside the table (0, 7, -1, or
    // class 9) must give 0 and not read beyond it.
    for (const Velocita& c : std::vector<Velocita>{{4.0f, 2, 4, 3.51f}, {4.0f, 1, 1, 0}, {4.0f, 1, 2, 0},
                                                   {10, 4, 2, 5.94f}, {4.0f, 0, 4, 0}, {4.0f, 7, 4, 0},
                                                   {4.0f, 2, 9, 0}, {4.0f, -1, 4, 0}})
        EXPECT_FLOAT_EQ(VelocitaVentoDaRiferimento(c.v, c.zona, c.classe, k), c.attesa) << c.zona << " " << c.classe;
    EXPECT_EQ(FormatNumero(VelocitaVentoDaRiferimento(4.0f, 2, 4, k), MascheraVelocitaVento, SeparatoriNumerici{}),
              "3,51");
}

// --------------------------------------------------- on every engine

class Calcoli : public ArchivioProva {
public:
    // Returning from the base SetUp does not stop this one, even when the base has skipped the
    // test or failed. The check keeps the rest from running without an archive. The state is then
    // reset because tests here write into it, as VelocitaDelVento does with its table of classes.
    void SetUp() override
    {
        ArchivioProva::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AzzeraStato(Stato());
        InizializzaVariabili(Stato());
    }

    // A reference row with the same value in every month of a series.
    long long Riferimento(const QString& comune, Valori v)
    {
        // The list is taken by value, so putting the name in front leaves the caller's list as it
        // was. TemperatureEsterne relies on this to insert several rows from one list.
        v.insert(v.begin(), {"Comune", comune});
        return Inserisci("DatiClimatici", v);
    }

    // The last member stands in for the picker shown when several rows match: it records the
    // condition received and returns sceltaMultipla. It captures the fixture and reads that field
    // when called, so a test can change the answer after the context is made.
    ContestoCalcoliClimatici Contesto()
    {
        return ContestoCalcoliClimatici{db, Stato(), sbStatusBar(), [this](const CondizioneSql& c) {
                                            condizioniScelta.push_back(c);
                                            return sceltaMultipla;
                                        }};
    }

    // The search dialogs take the names queued, in order, and confirm them
    // (with the exact-match box ticked when the name ends in "!").
    void RispondiRicerche(ModelloDialogo& d)
    {
        // A dialog of another kind, or a search opened when no name is left, gets no answer from
        // here.
        if (d.Nome() != QLatin1String("inboxs") || nomi.empty())
            return;
        // The name is copied out before pop_front, which destroys the element that front() refers
        // to.
        QString n = nomi.front();
        nomi.pop_front();
        if (n.endsWith(QLatin1Char('!'))) {
            n.chop(1);
            d.Clic("Check1");
        }
        d.Digita("Text1", n);
        d.Clic("Command1(0)");
    }

    // Names for the search dialogs, used from the front, one for each dialog opened. A tool that
    // searches twice needs two names, in the order of its searches.
    std::deque<QString> nomi;
    // The key the picker returns; 0 stands for a picker that was abandoned.
    int32_t sceltaMultipla = 0;
    std::vector<CondizioneSql> condizioniScelta;
};

// Endings of the monthly columns, joined to prefixes such as "Te_" or "Irr_N_". December must stay
// last, because TemperatureEsterne removes it with pop_back.
QStringList Mesi()
{
    return {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"};
}

// Four rows are enough to tell the rules apart. "%" finds only "100% Lana" because it is compared
// as a character; as a wildcard it would find four rows.
TEST_P(Calcoli, LaRicercaDelRiferimentoTrovaAncheLeRigheNascosteELeggeIlTestoComeScritto)
{
    Riferimento("Sant'Angelo", {{"nascondi", 1}});
    Riferimento("Monte Sant'Angelo", {});
    Riferimento("100% Lana", {});
    Riferimento("Roma", {});
    struct Caso {
        const char* testo;
        bool esatta;
        int righe;
    };
    for (const Caso& c : std::vector<Caso>{{"Sant'Angelo", true, 1},   // hidden, found
                                           {"sant'angelo", false, 2},  // part of a name, either case
                                           {"%", false, 1},            // the wildcard is a character
                                           {"_oma", false, 0},
                                           {"R%", true, 0},
                                           {" Roma", false, 0},        // the blank is searched too
                                           {"Milano", false, 0}}) {
        const RicercaRiferimento r = CercaRiferimento(db, QString::fromUtf8(c.testo), c.esatta);
        ASSERT_TRUE(r.ok) << r.errore.toStdString();
        EXPECT_EQ(r.righe, c.righe) << c.testo;
    }

    // None found: the message, key 0. Several: the picker on the same rows.
    CatturaMessaggi messaggi;
    // The picker passed here is empty, which shows that it is not needed when no row matches.
    EXPECT_EQ(ScegliRiferimento(db, "Milano", false, {}), 0);
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo, QString::fromUtf8("Nessuna località trovata"));
    EXPECT_EQ(messaggi.messaggi[0].icona, IconaMessaggio::Esclamazione);
    const RicercaRiferimento due = CercaRiferimento(db, "angelo", false);
    int32_t chiesta = 0;
    QSqlQuery q(db);
    // The picker receives a condition and not a list of rows. Running it here, with its values
    // bound in order, must count the same two rows as the search, and the key returned, 77, must
    // come back unchanged.
    EXPECT_EQ(ScegliRiferimento(db, "angelo", false,
                                [&](const CondizioneSql& c) {
                                    q.prepare(ConNomi(db, "SELECT COUNT(*) FROM {DatiClimatici} WHERE ") + c.sql);
                                    for (const QVariant& v : c.valori)
                                        q.addBindValue(v);
                                    EXPECT_TRUE(q.exec() && q.next());
                                    chiesta = q.value(0).toInt();
                                    return 77;
                                }),
              77);
    EXPECT_EQ(chiesta, 2);
    EXPECT_EQ(messaggi.messaggi.size(), 1u);
}

TEST_P(Calcoli, GradiGiorno)
{
    Riferimento("Riferimento", {{"GradiGiorno", 1947.9}, {"PeriodoRiscaldamento", 183.0}, {"Altitudine", 200.0},
                                {"nascondi", 1}});
    Riferimento("Senza periodo", {{"GradiGiorno", 2000.0}, {"Altitudine", 200.0}});
    DatiClimatici record;
    record.altezza_slm = 300;
    record.gradi_giorno = 1;
    auto c = Contesto();
    CatturaDialoghi dialoghi([this](ModelloDialogo& d) {
        EXPECT_EQ(d.Caption, "Calcolo dei gradi giorno.");
        RispondiRicerche(d);
    });
    nomi = {"riferimento"};
    EsitoCalcoloClimatico e = CalcoloGradiGiorno(c, record);
    EXPECT_TRUE(e.cambiato);
    EXPECT_FLOAT_EQ(record.gradi_giorno, 2130);
    EXPECT_EQ(FormatNumero(record.gradi_giorno, MascheraGradiGiorno), "2130");

    // A reference without its heating period is refused; a cancelled box and
    // a search without a row change nothing either.
    CatturaMessaggi messaggi;
    // Of the three names, the one without a period and the one not found each raise a message; the
    // empty name raises none, hence two messages below. The degree days go back to 1 each time so
    // that any write would show.
    for (const QString& n : {QString("Senza periodo!"), QString(), QString("Milano")}) {
        record.gradi_giorno = 1;
        nomi = {n};
        e = CalcoloGradiGiorno(c, record);
        EXPECT_FALSE(e.cambiato) << n.toStdString();
        EXPECT_FLOAT_EQ(record.gradi_giorno, 1);
    }
    ASSERT_EQ(messaggi.messaggi.size(), 2u);
    EXPECT_TRUE(messaggi.messaggi[0].testo.contains("PeriodoRiscaldamento")) << messaggi.messaggi[0].testo.toStdString();
    EXPECT_EQ(messaggi.messaggi[1].testo, QString::fromUtf8("Nessuna località trovata"));
}

TEST_P(Calcoli, TemperatureEsterne)
{
    Valori v{{"Altitudine", 0.0}, {"TemperaturaEsterna", -2.0}};
    for (const QString& m : Mesi())
        v.push_back({"Te_" + m, -2.0});
    Riferimento("Cagliari", v);
    Riferimento("Caglio", v);
    // The months were added last, so this removes Te_dic and leaves the other eleven.
    v.pop_back(); // no December
    Riferimento("Senza dicembre", v);

    DatiClimatici record;
    record.altezza_slm = 1920;
    auto c = Contesto();
    int zona = 4;
    bool esatta = false;
    QString nome = "cagl";
    // The handler captures by reference, so changing nome and esatta further down changes what the
    // next opening of the dialog types and ticks.
    CatturaDialoghi dialoghi([&](ModelloDialogo& d) {
        ASSERT_EQ(d.Nome(), "calcolo_te");
        EXPECT_EQ(d.Caption, "Calcolo delle temperature esterne");
        d.Digita("Text1", nome);
        EXPECT_FALSE(d["Command1(0)"].abilitato); // no zone yet
        d.Clic(ModelloDialogo::NomeIndice("Option2", zona));
        if (esatta)
            d.Clic("Check1");
        d.Clic("Command1(0)");
    });
    // "cagl" matches Cagliari and Caglio, so the tool asks the picker; the key it will return has
    // to be that of a real row.
    sceltaMultipla = int32_t(Valore("SELECT {ID} FROM {DatiClimatici} WHERE {Comune} = 'Cagliari'").toInt());
    sbStatusBar().ImpostaTesto(1, "Temperatura troppo bassa");
    EsitoCalcoloClimatico e = CalcoloTemperatureEsterne(c, record);
    EXPECT_TRUE(e.cambiato);
    EXPECT_EQ(sbStatusBar().Testo(1), ""); // the dialog's unload clears it
    EXPECT_EQ(condizioniScelta.size(), 1u); // two rows: the picker chose
    // Months are counted from 1. With zone 4 and 1920 m of difference, each becomes -2 − 1920 /
    // 192 = -12, and so does the design temperature.
    for (size_t m = 1; m <= 12; ++m)
        EXPECT_FLOAT_EQ(record.temperature_esterne[m], -12) << m;
    EXPECT_FLOAT_EQ(record.temprif, -12);
    EXPECT_EQ(FormatNumero(record.temprif, MascheraTemperatura, SeparatoriNumerici{}), "-12,0");

    // The picker abandoned, and a reference lacking a month: nothing changes.
    CatturaMessaggi messaggi;
    // The value 3 is one the tool would not produce here, so it shows whether either refused run
    // wrote the field.
    record.temprif = 3;
    sceltaMultipla = 0;
    EXPECT_FALSE(CalcoloTemperatureEsterne(c, record).cambiato);
    nome = "Senza dicembre";
    esatta = true;
    e = CalcoloTemperatureEsterne(c, record);
    EXPECT_FALSE(e.cambiato);
    EXPECT_TRUE(e.messaggio.contains("Te_dic")) << e.messaggio.toStdString();
    EXPECT_EQ(Stato().CorrispondenzaEsatta, 1);
    EXPECT_FLOAT_EQ(record.temprif, 3);
    EXPECT_FLOAT_EQ(record.temperature_esterne[1], -12);
}

TEST_P(Calcoli, Irraggiamenti)
{
    const auto serie = [](double valore) {
        Valori v;
        for (const char* s : {"Irr_dir_", "Irr_dif_", "Irr_S_", "Irr_SO-SE_", "Irr_E-O_", "Irr_NO-NE_", "Irr_N_"})
            for (const QString& m : Mesi())
                v.push_back({QString::fromLatin1(s) + m, valore});
        return v;
    };
    Valori a = serie(10), b = serie(14);
    a.push_back({"Latitudine", 43.00});
    b.push_back({"Latitudine", 45.00});
    Riferimento("Sud", a);
    Riferimento("Nord", b);
    Valori c1 = serie(10), c2 = serie(14);
    c1.push_back({"Latitudine", 45.00});
    c2.push_back({"Latitudine", 46.00});
    Riferimento("Quarantacinque", c1);
    Riferimento("Quarantasei", c2);

    DatiClimatici record;
    auto c = Contesto();
    bool conferma = true;
    // One handler serves both kinds of dialog. Each Command2 button opens a search box from inside
    // this dialog, and that box comes back to the same handler and takes the next name, so the
    // queue follows the order of the buttons.
    CatturaDialoghi dialoghi([&](ModelloDialogo& d) {
        if (d.Nome() == QLatin1String("inboxs")) {
            RispondiRicerche(d);
            return;
        }
        ASSERT_EQ(d.Nome(), "calcolo_irr");
        d.Clic("Command2(0)");
        EXPECT_FALSE(d["Command1(0)"].abilitato);
        d.Clic("Command2(1)");
        EXPECT_TRUE(d["Command1(0)"].abilitato);
        if (conferma)
            d.Clic("Command1(0)");
    });
    struct Caso {
        float latitudine;
        const char *uno, *due;
        QString lat1;
        float atteso;
    };
    for (const Caso& k : std::vector<Caso>{{44.00f, "Sud", "Nord", QString::fromUtf8("43° 00'"), 12},
                                           {45.30f, "Quarantacinque", "Quarantasei", QString::fromUtf8("45° 00'"), 12}}) {
        record.latitudine = k.latitudine;
        nomi = {k.uno, k.due};
        EXPECT_TRUE(CalcoloIrradiazioni(c, record).cambiato) << k.latitudine;
        // The month is the first index and the series the second, both counted from 1, in the
        // order in which serie lists the column prefixes.
        for (size_t s = 1; s <= 7; ++s)
            for (size_t m = 1; m <= 12; ++m)
                ASSERT_FLOAT_EQ(record.irraggiamenti[m][s], k.atteso) << k.latitudine << " " << s << " " << m;
    }

    // The dialog shows what was chosen (a double-click on a locality's boxes
    // chooses it too, a single one does nothing); Annulla after two choices
    // changes nothing.
    DialogoCalcoloIrr d(db, Stato(), {});
    nomi = {"Sud", "Nord"};
    {
        CatturaDialoghi ricerche([this](ModelloDialogo& x) { RispondiRicerche(x); });
        d.Clic("Command2(0)");
        d.Premuto("Label3(1)");
        EXPECT_EQ(ricerche.Aperti().size(), 1);
        d.DoppioClic("Label3(1)");
        EXPECT_EQ(ricerche.Aperti().size(), 2);
    }
    EXPECT_EQ(d["Label2(0)"].testo, "Sud");
    EXPECT_EQ(d["Label3(0)"].testo, QString::fromUtf8("43° 00'"));
    EXPECT_EQ(d["Label3(1)"].testo, QString::fromUtf8("45° 00'"));
    conferma = false;
    record.irraggiamenti[1][1] = 3;
    nomi = {"Sud", "Nord"};
    EXPECT_FALSE(CalcoloIrradiazioni(c, record).cambiato);
    EXPECT_FLOAT_EQ(record.irraggiamenti[1][1], 3);
}

TEST_P(Calcoli, VelocitaDelVento)
{
    Riferimento("Ventosa", {{"VelocitaVento", 4.0}, {"ZonaVento", 2.0}});
    Riferimento("Senza zona", {{"VelocitaVento", 4.0}});
    Riferimento("Zona sette", {{"VelocitaVento", 4.0}, {"ZonaVento", 7.0}});
    DatiClimatici record;
    record.altezza_slm = 100;
    record.velocita_del_vento = 9;
    auto c = Contesto();
    CatturaDialoghi dialoghi([&](ModelloDialogo& d) {
        if (d.Nome() == QLatin1String("inboxs")) {
            RispondiRicerche(d);
            return;
        }
        ASSERT_EQ(d.Nome(), "calcolo_velven");
        d.Clic("Option1(1)"); // B
        d.DoppioClic("Label2");
        EXPECT_FALSE(d["Command1(0)"].abilitato);
        d.Clic("Option2(0)"); // coastal
        EXPECT_TRUE(d["Command1(0)"].abilitato);
        d.Clic("Command1(0)");
    });

    // As shipped the table of wind classes is empty: the message, no dialog.
    {
        CatturaMessaggi messaggi;
        nomi = {"Ventosa"};
        const EsitoCalcoloClimatico e = CalcoloVelocitaVento(c, record);
        EXPECT_FALSE(e.cambiato);
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(messaggi.messaggi[0].testo, MessaggioClassiVentoMancanti());
        EXPECT_TRUE(messaggi.messaggi[0].testo.contains("UNI 10349"));
        EXPECT_TRUE(dialoghi.Aperti().isEmpty());
        EXPECT_FLOAT_EQ(record.velocita_del_vento, 9);
    }

    // First index 2 is the second region button, Option1(1), and second index 1 is the coastal
    // row, Option2(0). Class 4 in zone 2 has the factor 0.878 used below.
    Stato().ClasseVentoLocalita[2][1] = 4;
    struct Caso {
        const char* riferimento;
        float attesa;
    };
    for (const Caso& k : std::vector<Caso>{{"Ventosa", 3.51f},       // 4.0 × 0.878
                                           {"Senza zona", 0.1f},     // an empty zone counts as zone 1
                                           {"Zona sette", 0.0f}}) {  // a zone without factors
        nomi = {QString::fromLatin1(k.riferimento) + "!"};
        EXPECT_TRUE(CalcoloVelocitaVento(c, record).cambiato) << k.riferimento;
        EXPECT_FLOAT_EQ(record.velocita_del_vento, k.attesa) << k.riferimento;
    }
    Stato().ClasseVentoLocalita[2][1] = 4;
    nomi = {"Ventosa!"};
    // The loop ended on the zone without factors and left 0, so the speed is calculated again
    // before its text is checked.
    CalcoloVelocitaVento(c, record);
    EXPECT_EQ(FormatNumero(record.velocita_del_vento, MascheraVelocitaVento, SeparatoriNumerici{}), "3,51");

    // A place whose row the table does not fill (inland here) is refused too.
    CatturaDialoghi entroterra([&](ModelloDialogo& d) {
        if (d.Nome() == QLatin1String("inboxs")) {
            RispondiRicerche(d);
            return;
        }
        d.Clic("Option1(1)");
        d.Clic("Option2(2)");
        d.Clic("Command2");
        d.Clic("Command1(0)");
    });
    CatturaMessaggi messaggi;
    nomi = {"Ventosa!"};
    EXPECT_FALSE(CalcoloVelocitaVento(c, record).cambiato);
    EXPECT_FLOAT_EQ(record.velocita_del_vento, 3.51f);
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo, MessaggioClassiVentoMancanti());
}

CALDAVIA_SU_OGNI_MOTORE(Calcoli);
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
