// completo.fvn's site (Torino: zone E, 2.617 degree days) with its zone
// letter or its degree days taken away: a site with no
// letter takes the zone its degree days give, and degree days of 0 or below
// stop the calculation; and its wall 1 against the ground before its ground
// transmittance is computed.
#include "completo_prova.h"
#include "calc/Calcolo.h"
#include "calc/IndiciPrestazione.h"
#include "calc/RisultatiCalcolo.h"
#include "calc/TabelleLegge.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace caldavia {
namespace CALDAVIA_ID_SORGENTE {

// The legal tables as the program's start sets them.
void TabelleDiLegge()
{
    ImpostaLimitiEPi(Impostazioni());
    ImpostaLimitiTrasmittanza(Impostazioni());
}

QJsonObject Calcola()
{
    TabelleDiLegge();
    esegui_calcoli(DocumentoCorrente(), Impostazioni(), ServiziCalcolo());
    return RisultatiInJson(DocumentoCorrente().Aperto(), ParametriCalcoloDa(Impostazioni()));
}

TEST(ClimaCompleto, SenzaLetteraLaZonaDeiGradiGiornoESenzaGradiGiornoNessunCalcolo)
{
    prova::ApriCompleto();
    const DatiClimatici clima = DocumentoCorrente().Aperto().DatiGenerali.DatiClimatici;
    ASSERT_EQ(clima.zona_climatica, QStringLiteral("E"));
    ASSERT_GT(clima.gradi_giorno, 2100);
    const QJsonObject completo = Calcola();
    ASSERT_EQ(DocumentoCorrente().Aperto().CalcoloInterrotto, QString());

    const struct {
        const char* caso;
        const char* zona;
        float gradiGiorno;
        bool calcolato; // as completo; else stopped on its degree days
    } casi[] = {
        {"no letter", "", clima.gradi_giorno, true},
        {"a blank letter", " ", clima.gradi_giorno, true},
        {"a lower-case letter", "e", clima.gradi_giorno, true},
        {"a letter outside A to F", "G", clima.gradi_giorno, true},
        {"no degree days", "E", 0, false},
        {"degree days below zero", "E", -100, false},
        {"neither", "", -100, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        prova::ApriCompleto();
        DatiClimatici& d = DocumentoCorrente().Aperto().DatiGenerali.DatiClimatici;
        d.zona_climatica = QString::fromLatin1(c.zona);
        d.gradi_giorno = c.gradiGiorno;
        const QJsonObject r = Calcola();
        const Progetto& p = DocumentoCorrente().Aperto();
        if (c.calcolato) {
            EXPECT_EQ(p.CalcoloInterrotto, QString());
            EXPECT_TRUE(r == completo) << QJsonDocument(r).toJson().left(2000).toStdString();
            continue;
        }
        EXPECT_TRUE(p.CalcoloInterrotto.startsWith(QStringLiteral("Calcolo non eseguito: nei dati climatici del "
                                                                  "comune di ")))
            << p.CalcoloInterrotto.toStdString();
        EXPECT_TRUE(p.CalcoloInterrotto.contains(QStringLiteral("mancano i gradi giorno")));
        EXPECT_EQ(p.EPi, 0);
        EXPECT_EQ(p.EPi_lim, 0);
    }
}

// The check of a structure on the ground takes its ground transmittance once
// computed; before, the transmittance of its type (0,35 here), which does not
// keep within the floor's limit of zone E.
TEST(ClimaCompleto, UnMuroControterraSenzaTrasmittanzaDelTerrenoSiVerificaConQuellaDelTipo)
{
    prova::ApriCompleto();
    Progetto& p = DocumentoCorrente().Aperto();
    StrutturaEdilizia& muro = p.StruttureDisperdenti[1];
    muro.adiacenza = AdiacenzaTerreno;
    muro.esposizione = QStringLiteral("NS");
    muro.trasm_pavi = 0;
    const float tipo = p.StruttureEdilizieTipo[size_t(muro.struttura_tipo)].trasmittanza;
    ASSERT_NEAR(tipo, 0.35f, 1e-6);
    // The calculation leaves it uncomputed: the wall has no ground method.
    Calcola();
    ASSERT_EQ(muro.trasm_pavi, 0);
    const VerificaTrasmittanzaStruttura v = verifica_trasmittanza_struttura(p, 1);
    EXPECT_TRUE(v.genere.terreno);
    EXPECT_FLOAT_EQ(v.trasmittanza, tipo);
    EXPECT_GT(v.limite, 0);
    EXPECT_LT(v.limite, tipo);
    EXPECT_FALSE(v.verificata);
    EXPECT_EQ(v.esito, QStringLiteral("NO"));
    EXPECT_FALSE(p.VerificaTrasmittanzaStrutture[1]);

    // Once computed, its own.
    muro.trasm_pavi = 0.2f;
    calcola_limiti_trasmittanza(p, ParametriCalcoloDa(Impostazioni()));
    const VerificaTrasmittanzaStruttura w = verifica_trasmittanza_struttura(p, 1);
    EXPECT_FLOAT_EQ(w.trasmittanza, 0.2f);
    EXPECT_EQ(w.esito, QStringLiteral("SI"));
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia
