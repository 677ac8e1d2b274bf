// Energy indices, legal limits, class tables and letters, and the
// transmittance limits of the structures.
#include "calc/AvvioCalcolo.h"
#include "core/Avvio.h"
#include "calc/Formule.h"
#include "calc/IndiciPrestazione.h"
#include "calc/RisultatiCalcolo.h"
#include "core/ProgettoVuoti.h"
#include "calc/TabelleLegge.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "platform/TestoNumeri.h"
#include "progetto_prova.h"

#include <cstdlib>

#include <QJsonArray>
#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

class Indici : public ProvaCalcolo {
protected:
    void SetUp() override
    {
        ProvaCalcolo::SetUp();
        ImpostaLimitiEPi(Impostazioni());
        ImpostaLimitiTrasmittanza(Impostazioni());
        ImpostaClassiEnergetiche(Impostazioni(), ProgettoCorrente());
    }
};

TEST_F(Indici, LimitiEPiPerGradiGiornoESV)
{
    struct Caso {
        bool residenziale;
        float sv, gg, atteso;
    };
    const std::vector<Caso> casi = {
        // The eight points of the two S/V columns of both tables.
        {true, 0.2f, 600, 8.5f},    {true, 0.2f, 601, 8.5f},    {true, 0.2f, 900, 12.8f},
        {true, 0.2f, 901, 12.8f},   {true, 0.2f, 1400, 21.3f},  {true, 0.2f, 2100, 34},
        {true, 0.2f, 3000, 46.8f},  {true, 0.9f, 600, 36},      {true, 0.9f, 900, 48},
        {true, 0.9f, 1400, 68},     {true, 0.9f, 2101, 88},     {true, 0.9f, 3000, 116},
        {false, 0.1f, 600, 2},      {false, 0.2f, 900, 3.6f},   {false, 0.2f, 1401, 6},
        {false, 0.2f, 2100, 9.6f},  {false, 0.2f, 3000, 12.7f}, {false, 1.5f, 600, 8.2f},
        {false, 0.9f, 901, 12.8f},  {false, 0.9f, 1400, 17.3f}, {false, 0.9f, 2101, 22.5f},
        {false, 0.9f, 3000, 31},
        // Between the points, linear; above 3000 the last value.
        {true, 0.2f, 750.5f, (8.5f + 12.8f) / 2}, {true, 0.2f, 3200, 46.8f},
        // Every value falls in the band that holds it: 600.5 and negative
        // degree days take the first values, not those of 3000.
        {true, 0.2f, 600.5f, 8.5f}, {true, 0.9f, -50, 36}, {false, 0.9f, 2100.5f, 22.5f},
        // Between 0.2 and 0.9 linear in S/V: 0.55 the mean.
        {true, 0.55f, 3000, (46.8f + 116) / 2}, {false, 0.55f, 600, (2 + 8.2f) / 2},
    };
    for (const Caso& c : casi) {
        const float L = c.residenziale ? LimiteEPiResidenziale(ParametriCalcoloDa(Impostazioni()), c.sv, c.gg)
                                       : LimiteEPi(ParametriCalcoloDa(Impostazioni()), c.sv, c.gg);
        EXPECT_NEAR(L, c.atteso, 1e-4) << c.residenziale << " sv " << c.sv << " gg " << c.gg;
    }
}

TEST_F(Indici, TabelleDelleClassi)
{
    documento_.Aperto().DatiGenerali.categoria = CategorieEdificio()[1];
    documento_.Aperto().DatiGenerali.volume = 500;
    documento_.Aperto().DatiGenerali.area_pavi = 100;
    struct Caso {
        int16_t targa;
        float gg;
        std::array<float, 8> E1, G;
    };
    const std::vector<Caso> casi = {
        // National scale: EPi_lim 50 times 0.25 ... 2.5; the global table
        // adds the hot-water classes.
        {0, 2000, {12.5f, 25, 37.5f, 50, 62.5f, 87.5f, 125, 125}, {21.5f, 34, 49.5f, 68, 83.5f, 111.5f, 155, 155}},
        {1, 3000, {14, 29, 58, 87, 116, 145, 175, 175}, {23, 38, 70, 105, 137, 169, 205, 205}},
        {1, 3000.5f, {20, 39, 78, 118, 157, 197, 236, 236}, {29, 48, 90, 136, 178, 221, 266, 266}},
        {1, 9999, {25, 49, 98, 148, 198, 248, 298, 298}, {34, 58, 110, 166, 219, 272, 328, 328}},
        {1, 10000, {}, {9, 9, 12, 18, 21, 24, 30, 30}},
        {2, 2000, {12.5f, 25, 37.5f, 50, 62.5f, 87.5f, 125, 125}, {27, 44, 82, 143, 201, 249, 300, 435}},
    };
    for (const Caso& c : casi) {
        Impostazioni().TipoTarga = c.targa;
        documento_.Aperto().DatiGenerali.DatiClimatici.gradi_giorno = c.gg;
        documento_.Aperto().EPi_lim = 50;
        ParametriCalcolo parametri = ParametriCalcoloDa(Impostazioni());
        costruisci_tabelle_classi(documento_.Aperto(), parametri);
        RiportaTabelleClassi(parametri, Impostazioni());
        EXPECT_EQ(Impostazioni().TabellaPrestazioneEnergetica1, c.E1) << c.targa << " " << c.gg;
        EXPECT_EQ(documento_.Aperto().TabellaPrestazioneGlobale, c.G) << c.targa << " " << c.gg;
    }
    // Another building: the hot-water classes per m³ (x 100 / 500).
    Impostazioni().TipoTarga = 0;
    documento_.Aperto().DatiGenerali.categoria = QStringLiteral("E.2");
    ParametriCalcolo parametri = ParametriCalcoloDa(Impostazioni());
    costruisci_tabelle_classi(documento_.Aperto(), parametri);
    RiportaTabelleClassi(parametri, Impostazioni());
    EXPECT_FLOAT_EQ(documento_.Aperto().TabellaPrestazioneAcquaCalda[2], 12 * 0.2f);
    EXPECT_FLOAT_EQ(documento_.Aperto().TabellaPrestazioneGlobale[2], 37.5f + 12 * 0.2f);
}

TEST_F(Indici, LettereDelleClassi)
{
    const std::array<float, 8> t = {14, 29, 58, 87, 116, 145, 175, 175};
    struct Caso {
        float v;
        const char* lettera;
    };
    const std::vector<Caso> casi = {{0, ""},       {-3, ""},     {0.1f, "A+"}, {14, "A+"},   {14.01f, "A"},
                                    {29, "A"},     {58, "B"},    {87, "C"},    {100, "D"},   {145, "E"},
                                    {175, "F"},    {175.5f, "G"}, {6000, "G"}, {6000.5f, ""}};
    for (const Caso& c : casi)
        EXPECT_EQ(classe_prestazione(c.v, t), QString::fromLatin1(c.lettera)) << c.v;
    // Tables of zeros (Lombardia above 9999 degree days): anything positive is G.
    EXPECT_EQ(classe_prestazione(0.5f, {}), QStringLiteral("G"));
    EXPECT_EQ(classe_prestazione(0, {}), QString());
}

TEST(Categorie, ResidenzialePerPosizioneNellaLista)
{
    const auto& c = CategorieEdificio();
    EXPECT_FALSE(categoria_residenziale(c[0])); // colleges, prisons, convents, barracks
    for (int k : {1, 2, 3})
        EXPECT_TRUE(categoria_residenziale(c[size_t(k)])) << k;
    for (int k = 4; k < 15; ++k)
        EXPECT_FALSE(categoria_residenziale(c[size_t(k)])) << k;
    EXPECT_TRUE(categoria_residenziale(QStringLiteral("  E.1(3) ")));
    EXPECT_FALSE(categoria_residenziale(QStringLiteral("E.1(1)")));
    EXPECT_FALSE(categoria_residenziale(QString()));
    EXPECT_EQ(posizione_categoria(QStringLiteral("E.8")), 14);
    EXPECT_EQ(posizione_categoria(QStringLiteral("E.9")), -1);
}

// The index stage on the test project (600 m³, 300 m², 150 m² of floor).
class IndiciProgetto : public Indici {
protected:
    void SetUp() override
    {
        Indici::SetUp();
        CostruisciProgettoProva();
        RegistraServiziCalcolo(Servizi());
        ImpostaLimitiEPi(Impostazioni());
        ImpostaLimitiTrasmittanza(Impostazioni());
        ImpostaClassiEnergetiche(Impostazioni(), ProgettoCorrente());
    }
};

TEST_F(IndiciProgetto, IndiciResidenzialiEAltriEdifici)
{
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    EXPECT_FLOAT_EQ(documento_.Aperto().ssuv, 0.5f);
    const float Qp = documento_.Aperto().Qp_H_tot, Qh = documento_.Aperto().Q_H_edificio_totale;
    ASSERT_GT(Qp, 0);
    EXPECT_FLOAT_EQ(documento_.Aperto().EPi, float(ArrotondaPari(Qp / 150.0 / 3.6, 1)));
    EXPECT_FLOAT_EQ(documento_.Aperto().EPiInv, float(ArrotondaPari(Qh / 150.0 / 3.6, 1)));
    EXPECT_FLOAT_EQ(documento_.Aperto().EPgl, documento_.Aperto().EPi + documento_.Aperto().Ep_acs);
    // 2404 degree days, S/V 0.5: between 2101 and 3000, then between 0.2 and 0.9.
    const double v1 = 34 + (46.8 - 34) * (2404 - 2101) / 899.0, v2 = 88 + (116 - 88) * (2404 - 2101) / 899.0;
    EXPECT_FLOAT_EQ(documento_.Aperto().EPi_lim, float(ArrotondaPari(v1 + (v2 - v1) * 0.3 / 0.7, 1)));
    EXPECT_EQ(documento_.Aperto().Ep_acs_lim, 0);
    EXPECT_EQ(documento_.Aperto().Qp_H_rip_tot, documento_.Aperto().Qp_H_tot);
    EXPECT_EQ(Impostazioni().TabellaPrestazioneEnergetica1[3], documento_.Aperto().EPi_lim);
    const QJsonObject j = RisultatiInJson(documento_.Aperto(), ParametriCalcoloDa(Impostazioni()));
    EXPECT_EQ(j.value(QStringLiteral("ClassePrestazioneEnergetica")).toString(),
              classe_prestazione_riscaldamento(documento_.Aperto(), documento_.Aperto().EPi,
                                               ParametriCalcoloDa(Impostazioni())));
    EXPECT_EQ(j.value(QStringLiteral("TabellaPrestazioneGlobale")).toArray().size(), 8);

    // Colleges and barracks are measured per m³ with the limits of other buildings.
    documento_.Aperto().DatiGenerali.categoria = CategorieEdificio()[0];
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    EXPECT_FLOAT_EQ(documento_.Aperto().EPi, float(ArrotondaPari(Qp / 600.0 / 3.6, 1)));
    EXPECT_FLOAT_EQ(documento_.Aperto().EPi_lim,
                    float(ArrotondaPari(LimiteEPi(ParametriCalcoloDa(Impostazioni()), 0.5f, 2404), 1)));

    documento_.Aperto().DatiGenerali.volume = 0;
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    EXPECT_EQ(documento_.Aperto().ssuv, 0);
    EXPECT_EQ(documento_.Aperto().EPi, 0);
    EXPECT_EQ(documento_.Aperto().EPiInv, 0);
}

TEST_F(IndiciProgetto, EdificioSenzaGeneratore)
{
    documento_.Aperto().DatiGenerali.tipog = QStringLiteral("A");
    documento_.Aperto().DatiGenerali.categoria = QStringLiteral("E.3");
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    const float limite = documento_.Aperto().EPi_lim;
    EXPECT_GT(limite, 0);
    EXPECT_FLOAT_EQ(documento_.Aperto().EPiInv_lim, 8); // zone E
    // A site without its letter is in the zone of its 2404 degree days; one
    // with a letter in that zone.
    for (const char* zona : {" ", "", "C"}) {
        documento_.Aperto().DatiGenerali.DatiClimatici.zona_climatica = QString::fromLatin1(zona);
        esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
        EXPECT_EQ(documento_.Aperto().EPi_lim, limite) << zona;
        EXPECT_FLOAT_EQ(documento_.Aperto().EPiInv_lim, *zona == 'C' ? 3 : 8) << zona;
    }
}

TEST_F(IndiciProgetto, UnitaInSicilia)
{
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    const float intero = documento_.Aperto().EPi;
    const float Qp3 = documento_.Aperto().Qp_H_Mese[3];
    documento_.Aperto().DatiGenerali.sicilia_ripartizione = 1;
    documento_.Aperto().DatiGenerali.sicilia_area_pavi = 150;
    documento_.Aperto().DatiGenerali.sicilia_millesimi_risc = 250;
    documento_.Aperto().DatiGenerali.sicilia_millesimi_acs = 1000;
    ServiziCalcolo().RegioneProvincia = [](const QString& p, QString&) -> std::optional<QString> {
        return p == QLatin1String("MI") ? QStringLiteral("Sicilia") : QString();
    };
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    EXPECT_NEAR(documento_.Aperto().EPi, intero / 4, 0.06);
    EXPECT_FLOAT_EQ(documento_.Aperto().Qp_H_rip_Mese[3], Qp3 / 4);
    // Not in Sicily, or the archive fails: the whole building; a failure is
    // told in both warning lists, naming it.
    struct Caso {
        const char* nome;
        std::function<std::optional<QString>(const QString&, QString&)> servizio;
        QString causa; // "" for no warning
    };
    const std::vector<Caso> casi = {
        {"another region", [](const QString&, QString&) -> std::optional<QString> { return QStringLiteral("Lombardia"); },
         QString()},
        {"a province the archive does not know", [](const QString&, QString&) -> std::optional<QString> { return QString(); },
         QString()},
        {"the archive not open",
         [](const QString&, QString& errore) -> std::optional<QString> {
             errore = QStringLiteral("archivio non aperto");
             return std::nullopt;
         },
         QStringLiteral("archivio non aperto")},
        {"the service throws",
         [](const QString&, QString&) -> std::optional<QString> { throw std::runtime_error("database locked"); },
         QStringLiteral("database locked")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ServiziMotoreCalcolo servizi;
        servizi.RegioneProvincia = c.servizio;
        esegui_calcoli(documento_.Documento(), Impostazioni(), servizi);
        const Progetto& p = documento_.Aperto();
        EXPECT_EQ(p.EPi, intero);
        const QString avviso = AvvisoRegioneMancante(QStringLiteral("MI"), c.causa);
        const auto contiene = [&avviso](const auto& lista, int16_t numero) {
            return std::find(lista.begin() + 1, lista.begin() + 1 + numero, avviso) != lista.begin() + 1 + numero;
        };
        EXPECT_EQ(contiene(p.AvvisiFabbisogno, p.NumeroAvvisiFabbisogno), !c.causa.isEmpty());
        EXPECT_EQ(contiene(p.AvvisiDispersioni, p.NumeroAvvisiDispersioni), !c.causa.isEmpty());
    }
    EXPECT_EQ(AvvisoRegioneMancante(QStringLiteral("PA"), QStringLiteral("archivio non aperto")),
              QStringLiteral("Regione della provincia PA non disponibile nell'archivio (archivio non aperto): "
                             "ripartizione del fabbisogno dell'unità immobiliare non calcolata"));
    // Without the unit's choice the region decides nothing: a failing archive is not asked.
    documento_.Aperto().DatiGenerali.sicilia_ripartizione = 0;
    ServiziMotoreCalcolo servizi;
    int domande = 0;
    servizi.RegioneProvincia = [&domande](const QString&, QString& errore) -> std::optional<QString> {
        ++domande;
        errore = QStringLiteral("archivio non aperto");
        return std::nullopt;
    };
    esegui_calcoli(documento_.Documento(), Impostazioni(), servizi);
    EXPECT_EQ(domande, 0);
    EXPECT_EQ(documento_.Aperto().EPi, intero);
}

TEST_F(IndiciProgetto, LimitiDiTrasmittanza)
{
    // Zone E: walls 0.34, roofs 0.30, floors 0.33, windows 2.2.
    ImpostaStruttura(9, 1, 1, 5, 1, "N", AdiacenzaTerreno, 0.5f); // a wall against the ground
    ImpostaTipo(5, "O", 0.8f);
    ImpostaStruttura(10, 1, 1, 5, 5, "N", AdiacenzaInterna); // partition of U 0.8
    ImpostaTipo(6, "O", 0.81f);
    ImpostaStruttura(11, 1, 1, 5, 6, "N", AdiacenzaInterna);
    ImpostaTipo(7, "O", 0.34f);
    ImpostaStruttura(12, 1, 1, 5, 7, "S", 1); // U equal to its limit
    ImpostaTipo(8, "S", 2.5f);
    ImpostaStruttura(13, 1, 1, 5, 8, "S", 1);
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    struct Caso {
        int s;
        float limite;
        bool verificata;
    };
    const std::vector<Caso> casi = {{1, 0.34f, false}, {2, 2.2f, true},  {3, 0.30f, true},
                                    {5, 0.33f, false}, {9, 0.33f, false}, {10, 0.34f, true},
                                    {11, 0.34f, false}, {12, 0.34f, true}, {13, 2.2f, false}};
    for (const Caso& c : casi) {
        EXPECT_FLOAT_EQ(documento_.Aperto().TrasmittanzaLimiteStrutture[size_t(c.s)], c.limite) << c.s;
        EXPECT_EQ(documento_.Aperto().VerificaTrasmittanzaStrutture[size_t(c.s)], c.verificata) << c.s;
    }
    EXPECT_EQ(documento_.Aperto().TrasmittanzaLimiteStrutture[14], 0); // not in use

    // Without its letter (or with one outside A to F, as no file gives) the
    // site is in the zone of its degree days, E.
    for (const char* zona : {" ", "Z"}) {
        documento_.Aperto().DatiGenerali.DatiClimatici.zona_climatica = QString::fromLatin1(zona);
        esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
        for (const Caso& c : casi) {
            EXPECT_FLOAT_EQ(documento_.Aperto().TrasmittanzaLimiteStrutture[size_t(c.s)], c.limite) << zona << c.s;
            EXPECT_EQ(documento_.Aperto().VerificaTrasmittanzaStrutture[size_t(c.s)], c.verificata) << zona << c.s;
        }
    }
}

// Each structure is judged under its kind on the value the check shows: a
// floor on the ground on its equivalent transmittance towards the ground;
// off the ground as what its type says it is, else by its adjacency and
// position, never by "NS" ("Nessuna") or "OZ" alone.
TEST_F(IndiciProgetto, OgniStrutturaSiVerificaPerIlSuoGenereEIlValoreMostrato)
{
    // Zone E: walls 0.34, roofs 0.30, floors 0.33.
    using G = GenereVerificaTrasmittanza;
    using P = G::Posizione;
    struct Caso {
        const char* categoria; // of the type
        const char* descrizione;
        float rsi, U;
        const char* esposizione;
        int adiacenza;
        const char* locale;    // the description of unheated room 1
        bool zonaSulTerreno;   // unheated zone 1 has a floor on the ground
        float equivalente;
        P posizione;
        bool terreno;
        float verificata, limite;
        const char* esito;
    };
    const Caso casi[] = {
        // On the ground: a floor, judged on its equivalent transmittance.
        {"", "", 0.13f, 0.5f, "NS", AdiacenzaTerreno, "", false, 0.25f, P::Pavimento, true, 0.25f, 0.33f, "SI"},
        {"", "", 0.13f, 0.3f, "NS", AdiacenzaTerreno, "", false, 0.4f, P::Pavimento, true, 0.4f, 0.33f, "NO"},
        {"", "", 0.13f, 0.3f, "  ", AdiacenzaTerreno, "", false, 0.3f, P::Pavimento, true, 0.3f, 0.33f, "SI"},
        // What the ground calculation computed, whatever the type's name: a
        // floor, or (-3000) a wall against the ground by the simplified
        // method.
        {"Pareti", "", 0.13f, 0.3f, "NS", AdiacenzaTerreno, "", false, 0.3f, P::Pavimento, true, 0.3f, 0.33f, "SI"},
        {"", "", 0.13f, 0.3f, "NS", -AdiacenzaTerreno, "", false, 0.3f, P::Verticale, true, 0.3f, 0.33f, "SI"},
        // The external brick wall type towards the laundry, left without an
        // exposure: a wall, whose 0.335 passes.
        {"Pareti", "Muratura esterna in laterizio", 0.13f, 0.335f, "NS", 2001, "Lavanderia", false, 0, P::Verticale,
         false, 0.335f, 0.34f, "SI"},
        {"", "", 0.13f, 0.335f, "NS", 2001, "", false, 0, P::Verticale, false, 0.335f, 0.34f, "SI"},
        // A floor type over the cellar, whatever its exposure.
        {"Solai", "Pavimento su vespaio", 0.13f, 0.32f, "NS", 2001, "", false, 0, P::Pavimento, false, 0.32f, 0.33f,
         "SI"},
        {"Pavimenti", "", 0.13f, 0.32f, "OZ", 2001, "", false, 0, P::Pavimento, false, 0.32f, 0.33f, "SI"},
        // A floor over the garage: by the heat flowing down, by the room's
        // description, by its unheated zone lying on the ground.
        {"Solai", "Solaio interpiano", 0.17f, 0.32f, "OZ", 2001, "", false, 0, P::Pavimento, false, 0.32f, 0.33f,
         "SI"},
        {"Solai", "", 0.13f, 0.32f, "OZ", 2001, "Garage", false, 0, P::Pavimento, false, 0.32f, 0.33f, "SI"},
        {"", "", 0.13f, 0.32f, "OZ", 2001, "", true, 0, P::Pavimento, false, 0.32f, 0.33f, "SI"},
        // A ceiling towards an unheated attic: a roof.
        {"Solai", "", 0.13f, 0.32f, "OZ", 2001, "Sottotetto", true, 0, P::Copertura, false, 0.32f, 0.30f, "NO"},
        {"", "Solaio verso sottotetto", 0.13f, 0.3f, "NS", 2001, "", false, 0, P::Copertura, false, 0.3f, 0.30f, "SI"},
        {"", "", 0.10f, 0.3f, "NS", 2001, "", false, 0, P::Copertura, false, 0.3f, 0.30f, "SI"},
        {"", "", 0.13f, 0.3f, "OZ", 2001, "", false, 0, P::Copertura, false, 0.3f, 0.30f, "SI"},
        {"", "", 0.13f, 0.3f, "OZ", AdiacenzaEsterno, "", false, 0, P::Copertura, false, 0.3f, 0.30f, "SI"},
        // A slab type over the cellar, left without an exposure: horizontal,
        // and the room it faces tells a floor, whose limit 0.335 exceeds.
        {"Solai", "Solaio in laterocemento su cantina", 0.13f, 0.335f, "NS", 2001, "Cantina", false, 0,
         P::Pavimento, false, 0.335f, 0.33f, "NO"},
        {"Solaio", "", 0.13f, 0.335f, "OZ", 2001, "Cantina", false, 0, P::Pavimento, false, 0.335f, 0.33f, "NO"},
        {"", "Soletta in c.a.", 0.13f, 0.32f, "N ", 2001, "", true, 0, P::Pavimento, false, 0.32f, 0.33f, "SI"},
        // A slab that tells no more, towards nothing that tells: a roof.
        {"", "Solaio in laterocemento", 0.13f, 0.32f, "NS", AdiacenzaEsterno, "", false, 0, P::Copertura, false,
         0.32f, 0.30f, "NO"},
        // Without an exposure the room next to it tells, as with "OZ".
        {"", "", 0.13f, 0.32f, "NS", 2001, "Garage", false, 0, P::Pavimento, false, 0.32f, 0.33f, "SI"},
        {"", "", 0.13f, 0.32f, "NS", 2001, "Sottotetto", false, 0, P::Copertura, false, 0.32f, 0.30f, "NO"},
        {"", "", 0.13f, 0.32f, "NS", 2001, "", true, 0, P::Pavimento, false, 0.32f, 0.33f, "SI"},
        // A wall by its orientation, or by its type whatever the exposure.
        {"", "", 0.13f, 0.3f, "N ", 2001, "", false, 0, P::Verticale, false, 0.3f, 0.34f, "SI"},
        {"Pareti", "", 0.13f, 0.35f, "OZ", AdiacenzaEsterno, "", false, 0, P::Verticale, false, 0.35f, 0.34f, "NO"},
        {"", "", 0.13f, 0.5f, "NS", AdiacenzaInterna, "", false, 0, P::Verticale, false, 0.5f, 0.8f, "SI"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.categoria) + "|" + c.descrizione + "|" + c.esposizione + "|"
                     + std::to_string(c.adiacenza) + "|" + c.locale);
        Progetto& p = documento_.Aperto();
        ImpostaTipo(9, "O", c.U);
        StrutturaEdiliziaTipo& t = p.StruttureEdilizieTipo[9];
        t.categoria = QString::fromUtf8(c.categoria);
        t.descrizione = QString::fromUtf8(c.descrizione);
        t.resistenza_termica_sup_interna = c.rsi;
        p.Locali_nr[1].note = QString::fromUtf8(c.locale);
        ImpostaStruttura(10, 2001, 0, 20, 4, "NS", AdiacenzaTerreno, 0.4f);
        p.StruttureDisperdenti[10].in_uso = QString::fromLatin1(c.zonaSulTerreno ? "S" : "N");
        ImpostaStruttura(9, 1, 1, 5, 9, c.esposizione, std::abs(c.adiacenza), c.equivalente);
        p.StruttureDisperdenti[9].terreno_metodo_calcolo = int16_t(c.adiacenza < 0);
        p.StruttureDisperdenti[9].terreno_ambiente_confinante = int16_t(c.adiacenza < 0);
        esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
        const VerificaTrasmittanzaStruttura v = verifica_trasmittanza_struttura(p, 9);
        EXPECT_EQ(v.genere.superficie, G::Superficie::Opaca);
        EXPECT_EQ(v.genere.posizione, c.posizione);
        EXPECT_EQ(v.genere.terreno, c.terreno);
        EXPECT_FLOAT_EQ(v.trasmittanza, c.verificata);
        EXPECT_FLOAT_EQ(v.limite, c.limite);
        EXPECT_EQ(v.esito, QString::fromLatin1(c.esito));
        EXPECT_EQ(p.VerificaTrasmittanzaStrutture[9], v.verificata);
    }
    // A partition is not checked in climatic zone A or B, nor in category E.8.
    documento_.Aperto().DatiGenerali.DatiClimatici.zona_climatica = QStringLiteral("B");
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    EXPECT_EQ(verifica_trasmittanza_struttura(documento_.Aperto(), 9).esito, QStringLiteral("Non richiesta"));
    EXPECT_EQ(verifica_trasmittanza_struttura(documento_.Aperto(), 1).esito, QStringLiteral("NO"));

    documento_.Aperto().DatiGenerali.DatiClimatici.zona_climatica = QStringLiteral("E");
    // With no room 1 of its kind, the code names the zone: the unheated
    // zone's description, or its floor on the ground; the constant-temperature
    // zone's description.
    {
        Progetto& p = documento_.Aperto();
        ImpostaTipo(9, "O", 0.32f);
        p.StruttureEdilizieTipo[9].categoria = QStringLiteral("Solai");
        p.StruttureEdilizieTipo[9].resistenza_termica_sup_interna = 0.13f;
        p.Locali_nr[1] = Locale_nrVuoto();
        p.Locali_tcost[1] = Locale_tcostVuoto();
        p.StruttureDisperdenti[10].in_uso = QStringLiteral("N");
        const struct {
            int adiacenza;
            const char* zona; // its description
            bool sulTerreno;
            P posizione;
        } zone[] = {{2001, "Cantina", false, P::Pavimento},       {2001, "", true, P::Pavimento},
                    {2001, "", false, P::Copertura},              {1001, "Sottotetto", false, P::Copertura},
                    {1001, "Autorimessa", false, P::Pavimento}};
        for (const auto& c : zone) {
            SCOPED_TRACE(std::to_string(c.adiacenza) + "|" + c.zona);
            p.ZoneNonRiscaldate[1].Note = p.ZoneATemperaturaCostante[1].Note = QString::fromUtf8(c.zona);
            p.StruttureDisperdenti[10].in_uso = QString::fromLatin1(c.sulTerreno ? "S" : "N");
            ImpostaStruttura(9, 1, 1, 5, 9, "NS", c.adiacenza);
            esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
            EXPECT_EQ(verifica_trasmittanza_struttura(p, 9).genere.posizione, c.posizione);
        }
    }
}

TEST_F(IndiciProgetto, ScalaPiemonteControllaLeStruttureColClimaDelSito)
{
    Impostazioni().TipoTarga = 2;
    documento_.Aperto().DatiGenerali.DatiClimatici.zona_climatica = QStringLiteral("B");
    ServiziCalcolo().CaricaDatiClimaticiComune = [](const QString&, DatiClimatici& d, QString&) {
        d.zona_climatica = QStringLiteral("E");
        d.gradi_giorno = 2617;
        return true;
    };
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    EXPECT_FLOAT_EQ(documento_.Aperto().TrasmittanzaLimiteStrutture[1], 0.48f); // zone B, not Turin's E
    EXPECT_FLOAT_EQ(documento_.Aperto().EPi_lim,
                    float(ArrotondaPari(LimiteEPiResidenziale(ParametriCalcoloDa(Impostazioni()), 0.5f, 2617), 1)));
}

} // namespace CALDAVIA_ID_SORGENTE
