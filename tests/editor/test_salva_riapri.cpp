// A project edited in the window, written and opened again.
#include "editor_prova.h"

#include "core/ProgettoJson.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "editor/ListeFisse.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/Scrittura.h"

#include <QJsonDocument>

namespace caldavia::prova {

namespace {

QByteArray Voce(const char* tipo)
{
    return QJsonDocument(ModelloInJson().value(QString::fromLatin1(tipo)).toArray()).toJson(QJsonDocument::Compact);
}

} // namespace

TEST_F(EditorProva, SalvatoERiapertoIlProgettoTornaUgualeENonModificato)
{
    Progetto& p = P();
    Locale& l = p.Locali[1];
    l = LocaleVuoto();
    l.in_uso = QStringLiteral("S");
    l.temperatura_interna = 18;
    l.ElementoDiRadiatore.in_uso = QStringLiteral("S");
    p.ZoneTermiche[1].in_uso = QStringLiteral("S");

    const int laterizi = int(VociListaFissa(QStringLiteral("Combo1m")).indexOf(QStringLiteral("Laterizi")));
    ASSERT_GT(laterizi, 1);
    TipoOpaco(p, {{0.3f, 0.5f, 0, 0}, {0, 0, 5, 0}});
    StrutturaEdiliziaTipo& s1 = p.StruttureEdilizieTipo[1];
    s1.Strati[1].pattern = int16_t(laterizi);

    StrutturaEdiliziaTipo& s2 = p.StruttureEdilizieTipo[2];
    s2.in_uso = QStringLiteral("S");
    s2.tipos = QStringLiteral("V");
    s2.descrizione = QStringLiteral("Finestra");
    s2.nserr = 1;
    s2.resistenza_interspazio = 0.2f;
    for (int k = 1; k <= 2; ++k) {
        s2.Serramenti[size_t(k)].area_vetro = 1.5f * float(k);
        s2.Serramenti[size_t(k)].trasm_vetro = 2.8f;
        s2.Serramenti[size_t(k)].area_telaio = 0.4f;
    }

    logica->AggiornaProgetto();
    logica->StrutturaSelezionata = 1;
    logica->mostra_struttura_edilizia(1);
    logica->ricalcola_struttura();
    EXPECT_EQ(C().Testo(QStringLiteral("Text1(46)")), QStringLiteral("1,031"));

    const QByteArray locali = Voce("Locale");
    const StrutturaEdiliziaTipo prima1 = s1, prima2 = s2;
    const QString percorso = FileTemporaneo(QStringLiteral("salva_riapri.fvn"));
    CatturaMessaggi cattura;
    ASSERT_TRUE(SalvaProgettoXML(percorso));
    ASSERT_EQ(CaricaProgetto(percorso), EsitoApertura::Aperto);
    logica->AggiornaProgetto();
    EXPECT_FALSE(P().ProgettoModificato);
    EXPECT_EQ(Voce("Locale").toStdString(), locali.toStdString());

    // The types as the file keeps them: the layers in use and the windows.
    const StrutturaEdiliziaTipo& dopo1 = P().StruttureEdilizieTipo[1];
    const StrutturaEdiliziaTipo& dopo2 = P().StruttureEdilizieTipo[2];
    for (int k = 1; k <= 2; ++k) {
        const Strato &a = prima1.Strati[size_t(k)], &b = dopo1.Strati[size_t(k)];
        EXPECT_TRUE(InUso(b.DatiMateriale.in_uso)) << k;
        EXPECT_EQ(b.spessore, a.spessore) << k;
        EXPECT_EQ(b.DatiMateriale.conducibilita, a.DatiMateriale.conducibilita) << k;
        EXPECT_EQ(b.DatiMateriale.conduttanza, a.DatiMateriale.conduttanza) << k;
        EXPECT_EQ(b.pattern, a.pattern) << k;
        EXPECT_EQ(b.posizione, a.posizione) << k;
    }
    EXPECT_FALSE(InUso(dopo1.Strati[3].DatiMateriale.in_uso));
    EXPECT_EQ(dopo2.tipos, QStringLiteral("V"));
    EXPECT_EQ(dopo2.nserr, 1);
    EXPECT_EQ(dopo2.resistenza_interspazio, prima2.resistenza_interspazio);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(dopo2.Serramenti[size_t(k)].area_vetro, prima2.Serramenti[size_t(k)].area_vetro) << k;
        EXPECT_EQ(dopo2.Serramenti[size_t(k)].area_telaio, prima2.Serramenti[size_t(k)].area_telaio) << k;
    }
    logica->StrutturaSelezionata = 1;
    logica->mostra_struttura_edilizia(1);
    logica->ricalcola_struttura();
    EXPECT_EQ(C().Testo(QStringLiteral("Text1(46)")), QStringLiteral("1,031"));
    EXPECT_FALSE(P().ProgettoModificato);
}

} // namespace caldavia::prova
