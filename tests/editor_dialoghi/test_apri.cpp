// The openers of the input dialogs over a project read from a file: Ok
// stores the dialog's copies and marks the project modified, Annulla and a
// close box that cancels leave the project as it was; values set through
// the dialogs survive a save and a reopening.
#include "percorsi_prova.h"
#include "ambiente_prova.h"
#include "calc/Calcolo.h"
#include "calc/RisultatiCalcolo.h"
#include "core/BarraStato.h"
#include "core/Impostazioni.h"
#include "core/DocumentoProgetto.h"
#include "core/Progetto.h"
#include "core/ProgettoJson.h"
#include "core/StatoApplicazione.h"
#include "editor/ApriDialoghi.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "platform/ModelloDialogo.h"
#include "platform/ui/FinestraDialogo.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/Scrittura.h"
#include "support/contesto_progetto.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace caldavia {
namespace CALDAVIA_ID_SORGENTE {

// CALDAVIA_TEST_DATA has to be a string literal: it is joined with the rest of the path at compile
// time.
QString Fixture()
{
    return QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn");
}

// Snapshot of the open project for before-and-after checks. The bytes are compared exactly,
// without the tolerance Differenze allows, so even a change in the last digit of a number counts
// as a change.
QByteArray Modello()
{
    return QJsonDocument(ModelloInJson(ProgettoCorrente())).toJson(QJsonDocument::Compact);
}

// The members of two JSON objects that differ, by path.
// Numbers count as equal within the seven digits that a project file keeps.
void Differenze(const QJsonValue& a, const QJsonValue& b, const QString& percorso, QStringList& out)
{
    // Equal values end the recursion here, so a subtree without differences adds nothing to the
    // list.
    if (a == b)
        return;
    // The tolerance is relative to the larger number: 1000 and 1000.001 differ by 0.001, under the
    // limit of about 0.002, and pass, while 1000.01 is reported. Zero against any other number is
    // always reported, since the difference is then as large as the number itself.
    if (a.isDouble() && b.isDouble() &&
        std::fabs(a.toDouble() - b.toDouble()) <= 2e-6 * std::max(std::fabs(a.toDouble()), std::fabs(b.toDouble())))
        return;
    if (a.isObject() && b.isObject()) {
        // The objects are held in named copies because toObject() returns a new value at each
        // call, and begin() and end() must come from the same object.
        const QJsonObject oa = a.toObject(), ob = b.toObject();
        // A key missing from b yields an undefined value, which matches none of the comparable
        // cases and ends in the last branch, reported with its path.
        for (auto it = oa.begin(); it != oa.end(); ++it)
            Differenze(it.value(), ob.value(it.key()), percorso + QLatin1Char('.') + it.key(), out);
        // The first loop has already compared the shared keys, so this one adds only those that b
        // has and a lacks. They are listed by path, without a value.
        for (auto it = ob.begin(); it != ob.end(); ++it)
            if (!oa.contains(it.key()))
                out << percorso + QLatin1Char('.') + it.key();
    } else if (a.isArray() && b.isArray() && a.toArray().size() == b.toArray().size()) {
        // Only arrays of equal length are compared element by element, extending the path with the
        // index, as in ".x[2]". Arrays of different lengths go to the last branch and are printed
        // whole.
        for (qsizetype k = 0; k < a.toArray().size(); ++k)
            Differenze(a.toArray()[k], b.toArray()[k], percorso + QStringLiteral("[%1]").arg(k), out);
    } else {
        // A QJsonDocument holds an object or an array, not a bare value, so the pair is wrapped in
        // an array. A changed number reads like ".x [1,2]", with the value from a first.
        out << percorso + QLatin1Char(' ') + QString::fromUtf8(QJsonDocument(QJsonArray{a, b}).toJson(QJsonDocument::Compact));
    }
}

// Gives the differences as a list that is empty when the objects match. Comparing it with an empty
// QStringList makes a failed check print the differing paths instead of two whole models.
QStringList Diverso(const QJsonObject& a, const QJsonObject& b)
{
    QStringList out;
    Differenze(a, b, QString(), out);
    return out;
}

// The results of one calculation of a copy of the open project.
QJsonObject Risultati()
{
    // The calculation runs on a copy, so what it writes does not end up in the open project, whose
    // model the tests compare afterwards.
    auto copia = std::make_unique<Progetto>(ProgettoCorrente());
    esegui_calcoli(*copia, Impostazioni(), ServiziCalcolo());
    return RisultatiInJson(*copia, ParametriCalcoloDa(Impostazioni()));
}

// The openers on the program's document, state, status bar and windows,
// with the dialogs themselves.
ContestoDialoghiEditor Contesto()
{
    // Static, so that the dialogs outlive this call and a context that refers to them stays usable
    // after the return.
    static const DialoghiEditor dialoghi;
    return {DocumentoCorrente(), Stato(), sbStatusBar(), Finestre(), dialoghi};
}

// GoogleTest builds a new fixture object for each test, so every test starts from the project file
// loaded afresh and has its own temporary folder. Edits made by one test do not reach the next.
class Apertura : public ::testing::Test {
protected:
    void SetUp() override
    {
        prova::AmbienteNuovo();
        CatturaMessaggi cattura;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs its
        // dialogs on a project that did not load.
        ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), Fixture(), prova::AperturaDelProgramma()), EsitoApertura::Aperto);
        // Cleared after the load, so that a flag found set later comes from what the test itself
        // did.
        ProgettoCorrente().ProgettoModificato = false;
    }
    void TearDown() override { prova::AmbienteNuovo(); }

    // Saves the open project and reads it back.
    void SalvaERiapri()
    {
        CatturaMessaggi cattura;
        const QString percorso = cartella_.filePath(QStringLiteral("dialoghi.fvn"));
        // ASSERT leaves only this helper, not the test that called it: a failed save skips the
        // reopening and marks the test as failed, but the caller goes on with its next statement.
        ASSERT_TRUE(SalvaProgettoXML(DocumentoCorrente(), percorso, prova::SalvataggioDelProgramma()));
        // Loads into the same current document, so a caller that reads ProgettoCorrente()
        // afterwards sees the values that came back from the file.
        ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), percorso, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    }

    // The folder and the saved project in it are removed when the fixture object is destroyed.
    QTemporaryDir cartella_;
};

// Reduces openers with different parameters and answer types to one call, so that a single loop
// can drive them all. The name is more than a label: the tests use it to exclude openers and to
// list those that gave no answer, so a renamed entry must be renamed there too.
struct Apritore {
    const char* nome;
    std::function<bool()> apri; // true when it answered a value
};

// The table is built once, but each lambda calls Contesto() when it runs and so works on the
// document of that moment. The order of the entries matters: OkMarksTheProjectModified compares
// the unanswered names as one string joined in this order. ApriFattoreBu appears twice, with room
// 1 and with room 2, which is not yet in use in the loaded project.
const std::vector<Apritore>& Apritori()
{
    static const std::vector<Apritore> tutti = {
        {"ApriFattoreBu", [] { return ApriFattoreBu(Contesto(), 1).has_value(); }},
        {"ApriFattoreBuNuovo", [] { return ApriFattoreBu(Contesto(), 2).has_value(); }},
        {"ApriRicambiZona", [] { return ApriRicambiZona(Contesto(), 1).has_value(); }},
        {"ApriRicambiLocale", [] { return ApriRicambiLocale(Contesto(), 1).has_value(); }},
        {"ApriCapacitaTermica", [] { return ApriCapacitaTermica(Contesto(), 1).has_value(); }},
        {"ApriRadiatore", [] { return ApriRadiatore(Contesto(), 1).has_value(); }},
        {"ApriApporti", [] { return ApriApporti(Contesto(), 2, ParametriCalcoloDa(Impostazioni())).has_value(); }},
        {"ApriEsposizione", [] { return ApriEsposizione(Contesto(), 1).has_value(); }},
        {"ApriAdiacenza", [] { return ApriAdiacenza(Contesto(), 1).has_value(); }},
        {"ApriCodiceStruttura", [] { return ApriCodiceStruttura(Contesto(), 1).has_value(); }},
        {"ApriQuantitaInfisso", [] { return ApriQuantitaInfisso(Contesto(), 2, 1, 0).has_value(); }},
        {"ApriVetrate", [] { return ApriVetrate(Contesto(), 2, 1).has_value(); }},
        {"ApriTelai", [] { return ApriTelai(Contesto(), 2, 1).has_value(); }},
        {"ApriTrasmLineare", [] { return ApriTrasmLineare(Contesto(), 2, 1).has_value(); }},
        {"ApriGas", [] { return ApriGas(Contesto(), 2).has_value(); }},
        {"ApriTubazioni", [] { return ApriTubazioni(Contesto(), 1).has_value(); }},
        {"ApriEmissione", [] { return ApriEmissione(Contesto(), 1).has_value(); }},
        {"ApriRegolazione", [] { return ApriRegolazione(Contesto(), 1).has_value(); }},
        {"ApriDistribuzione", [] { return ApriDistribuzione(Contesto()).has_value(); }},
        {"ApriAccumulatore", [] { return ApriAccumulatore(Contesto()); }},
        {"ApriLitriGiorno", [] { return ApriLitriGiorno(Contesto()).has_value(); }},
        {"ApriLitriOra", [] { return ApriLitriOra(Contesto()).has_value(); }},
        {"ApriFotovPicco", [] { return ApriFotovPicco(Contesto()).has_value(); }},
    };
    return tutti;
}

// Every dialog, changed in every list and option it has and then cancelled
// (Annulla, or the close box where that cancels), leaves the model as it was
// and the project unmodified.
TEST_F(Apertura, CancellingChangesNothing)
{
    // The close box keeps the exposure (it answers the opening one) and
    // saves the storage: those two are not cancels.
    const QStringList chiusuraNonAnnulla = {QStringLiteral("ApriEsposizione"), QStringLiteral("ApriAccumulatore")};
    for (const bool chiusura : {false, true}) {
        for (const Apritore& a : Apritori()) {
            if (chiusura && chiusuraNonAnnulla.contains(QLatin1String(a.nome)))
                continue;
            SCOPED_TRACE(std::string(a.nome) + (chiusura ? " close box" : " Annulla"));
            // Taken anew for each opener, so a model changed by one opener is not also blamed on
            // those after it.
            const QByteArray prima = Modello();
            CatturaMessaggi messaggi;
            CatturaDialoghi cattura([chiusura](ModelloDialogo& d) {
                // Choose the second row of every list and the last option,
                // type into every box: all of that is thrown away.
                for (size_t k = 0; k < d.Controlli().size() && !d.Chiuso(); ++k) {
                    // Read again at each step, so a control that an earlier choice has enabled or
                    // revealed is seen in its present state. The copy also stays unchanged while
                    // the calls below alter the dialog.
                    const Controllo c = d.Controlli()[k];
                    if (!c.abilitato || !c.visibile)
                        continue;
                    // Rows count from zero, so 1 is the second row. A list with a single row has
                    // none to choose and is left alone.
                    if (c.tipo == TipoControllo::Elenco && c.voci.size() > 1)
                        d.Scelta(c.nome, 1);
                    else if (c.tipo == TipoControllo::Casella)
                        d.Digita(c.nome, QStringLiteral("3"));
                    else if (c.tipo == TipoControllo::Opzione || c.tipo == TipoControllo::Spunta)
                        d.Clic(c.nome);
                }
                // One of the clicks or choices above may already have closed the dialog, and then
                // there is nothing left to cancel.
                if (d.Chiuso())
                    return;
                // A dialog without a Command1(1) button is cancelled by its close box in both
                // passes.
                if (chiusura || !d.Esiste(QStringLiteral("Command1(1)")))
                    d.Chiusura();
                else
                    d.Clic(QStringLiteral("Command1(1)"));
            });
            EXPECT_FALSE(a.apri());
            // Without this check an opener that returned early, showing no dialog, would pass: it
            // gives no answer and changes nothing either.
            EXPECT_FALSE(cattura.Aperti().isEmpty()) << "no dialog opened";
            EXPECT_EQ(Modello(), prima);
            // The flag is not cleared between openers here. Once one of them sets it, the
            // following ones fail as well, so the first trace reported points to the cause.
            EXPECT_FALSE(ProgettoCorrente().ProgettoModificato);
        }
    }
}

// A dialog that is only confirmed stores what it shows and marks the project
// modified: the openers of the plant, whose Parts mark nothing, included.
TEST_F(Apertura, OkMarksTheProjectModified)
{
    QStringList senzaRisposta;
    for (const Apritore& a : Apritori()) {
        SCOPED_TRACE(a.nome);
        // Cleared for each opener, otherwise the flag set by the previous Ok would satisfy the
        // check for this one.
        ProgettoCorrente().ProgettoModificato = false;
        CatturaMessaggi messaggi;
        CatturaDialoghi cattura([](ModelloDialogo& d) {
            if (d.Esiste(QStringLiteral("Text1")))
                d.Fuoco(QStringLiteral("Text1"));
            // Where Ok is missing or disabled the dialog still has to end, so it is closed
            // instead. An opener that then gives no answer goes into senzaRisposta.
            if (d.Esiste(QStringLiteral("Command1(0)")) && d[QStringLiteral("Command1(0)")].abilitato)
                d.Clic(QStringLiteral("Command1(0)"));
            else
                d.Chiusura();
        });
        const bool risposta = a.apri();
        if (risposta) {
            EXPECT_TRUE(ProgettoCorrente().ProgettoModificato);
        } else {
            // Collected rather than failed on the spot: the comparison after the loop fixes
            // exactly which openers may give no answer, so one more or one fewer both fail.
            senzaRisposta << QLatin1String(a.nome);
        }
    }
    // Only these have nothing to confirm as they open: the compass answers
    // by its buttons, the type's gap resistance is empty, and no module type
    // is chosen.
    EXPECT_EQ(senzaRisposta.join(QLatin1Char(' ')).toStdString(), "ApriEsposizione ApriGas ApriFotovPicco");
}

TEST_F(Apertura, NewUnheatedRoomKeepsTheTypedTemperature)
{
    // Precondition of the test: the slot must start unused, or finding it in use afterwards would
    // not show that the dialog created the room.
    ASSERT_NE(ProgettoCorrente().Locali_nr[2].in_uso, QStringLiteral("S"));
    CatturaMessaggi messaggi;
    CatturaDialoghi cattura([](ModelloDialogo& d) {
        d.Clic(QStringLiteral("Option1(0)"));
        d.Digita(QStringLiteral("Text2"), QStringLiteral("8"));
        d.Clic(QStringLiteral("Command1(0)"));
    });
    // The answer is only the text to show. The typed temperature does not appear in it and has to
    // be looked up in the room itself.
    EXPECT_EQ(ApriFattoreBu(Contesto(), 2), QStringLiteral("Calcolato"));
    const Locale_nr& l = ProgettoCorrente().Locali_nr[2];
    EXPECT_EQ(l.in_uso, QStringLiteral("S"));
    EXPECT_EQ(l.temperatura_interna, 8);
    EXPECT_EQ(l.tipo_calcolo, 0);
}

TEST_F(Apertura, HourlyVolumeOpensOnTheProjectsQuantity)
{
    QString mostrato;
    {
        // Replaces the project loaded by SetUp with a new one, whose quantity shows as 250. The
        // block ends this capture before the second one is set up.
        prova::AmbienteNuovo();
        CatturaDialoghi nuovo([&mostrato](ModelloDialogo& d) { mostrato = d[QStringLiteral("Text4")].testo; });
        ApriLitriOra(Contesto());
        EXPECT_EQ(mostrato, QStringLiteral("250"));
    }
    // Differs from the 250 seen above, so the dialog can show 200 only by reading the project.
    ProgettoCorrente().litriOra_quantita = 200;
    CatturaDialoghi cattura([&mostrato](ModelloDialogo& d) {
        mostrato = d[QStringLiteral("Text4")].testo;
        d.Clic(QStringLiteral("Command1(1)"));
    });
    ApriLitriOra(Contesto());
    EXPECT_EQ(mostrato, QStringLiteral("200"));
}

// Values set through the dialogs reach the file and come back with the same
// calculation results.
TEST_F(Apertura, ValuesSetThroughTheDialogsSurviveASave)
{
    CatturaMessaggi messaggi;
    {
        // One handler serves all the openers below and tells the dialogs apart by name. A dialog
        // not named here, such as one that only needs confirming, goes straight to the Ok step at
        // the end.
        CatturaDialoghi cattura([](ModelloDialogo& d) {
            const QString n = d.Nome();
            if (n == QLatin1String("forzata2")) {
                d.Clic(QStringLiteral("Option1(0)"));
                d.Scelta(QStringLiteral("Combo1"), 1);
            } else if (n == QLatin1String("frmCapacitaTermica")) {
                d.Clic(QStringLiteral("Option1(0)"));
                d.Scelta(QStringLiteral("Combo1"), 1);
            } else if (n == QLatin1String("vetrate")) {
                d.Scelta(QStringLiteral("Combo1"), 2);
            } else if (n == QLatin1String("regolazione")) {
                d.Scelta(QStringLiteral("Combo1"), 0);
                d.Scelta(QStringLiteral("Combo3"), 1);
            } else if (n == QLatin1String("radiatore")) {
                d.Digita(QStringLiteral("Text1(1)"), QStringLiteral("1500"));
            } else if (n == QLatin1String("inboxt2")) {
                // This button is itself the answer and leads on to the "terreno" dialog, for which
                // the handler is called again. The return keeps the Ok step below from acting on
                // this first dialog.
                d.Clic(QStringLiteral("Command1(3)"));
                return;
            } else if (n == QLatin1String("terreno")) {
                d.Scelta(QStringLiteral("Combo1_13370"), 1);
            } else if (n == QLatin1String("frmDistribuzione")) {
                d.Scelta(QStringLiteral("Combo1"), 0);
                d.Scelta(QStringLiteral("Combo2"), 0);
                d.Scelta(QStringLiteral("Combo4"), 0);
            }
            if (d[QStringLiteral("Command1(0)")].abilitato)
                d.Clic(QStringLiteral("Command1(0)"));
        });
        // Answers are display text with a decimal comma and a fixed number of decimals; the model
        // holds the number, so "1,500" here is checked as 1.5 further down.
        EXPECT_EQ(ApriRicambiLocale(Contesto(), 1), QStringLiteral("1,500"));
        EXPECT_TRUE(ApriCapacitaTermica(Contesto(), 1).has_value());
        EXPECT_EQ(ApriVetrate(Contesto(), 2, 1), QStringLiteral("5,000"));
        EXPECT_EQ(ApriRegolazione(Contesto(), 1), QStringLiteral("Calcolato"));
        EXPECT_EQ(ApriDistribuzione(Contesto()), QStringLiteral("0,990"));
        EXPECT_TRUE(ApriApporti(Contesto(), 2, ParametriCalcoloDa(Impostazioni())).has_value());
        EXPECT_TRUE(ApriTubazioni(Contesto(), 1).has_value());
        EXPECT_TRUE(ApriLitriGiorno(Contesto()).has_value());
        EXPECT_TRUE(ApriRadiatore(Contesto(), 1).has_value());
        EXPECT_EQ(ApriAdiacenza(Contesto(), 1), QStringLiteral("terreno"));
    }
    // The model is checked before saving, so a value the dialogs failed to store is told apart
    // from one lost in the file.
    EXPECT_EQ(ProgettoCorrente().StruttureDisperdenti[1].tipo_terreno, 1);
    EXPECT_EQ(ProgettoCorrente().ZoneTermiche[1].etac, -2);
    EXPECT_FLOAT_EQ(ProgettoCorrente().Locali[1].ricambi_aria, 1.5f);
    EXPECT_FLOAT_EQ(ProgettoCorrente().DatiGenerali.etad_11300_2, 0.99f);
    EXPECT_FLOAT_EQ(ProgettoCorrente().StruttureEdilizieTipo[2].Serramenti[1].trasmittanza_vetrata, 5.0f);
    // Both references must be taken before SalvaERiapri(), which replaces the open project with
    // the one read back.
    const QJsonObject modello = ModelloInJson(ProgettoCorrente());
    const QJsonObject risultati = Risultati();
    SalvaERiapri();
    // Compared through Diverso rather than as bytes, because numbers lose digits beyond the
    // seventh in the file. In a reported pair the reopened value comes first.
    EXPECT_EQ(Diverso(ModelloInJson(ProgettoCorrente()), modello), QStringList());
    EXPECT_EQ(Diverso(Risultati(), risultati), QStringList());
}


// The openers clamp what the dialogs answer, and read it with the locale.
TEST_F(Apertura, AnswersAreClampedAndStored)
{
    CatturaMessaggi messaggi;
    Progetto& p = ProgettoCorrente();
    {
        CatturaDialoghi cattura([](ModelloDialogo& d) {
            d.Clic(QStringLiteral("Option1(1)"));
            // The comma is the decimal sign: the text is read as 1.2, above the upper limit of 1,
            // so the opener answers "1,000" and stores 1.
            d.Modifica(QStringLiteral("Text1"), QStringLiteral("1,2"));
            d.Clic(QStringLiteral("Command1(0)"));
        });
        EXPECT_EQ(ApriEmissione(Contesto(), 1), QStringLiteral("1,000"));
        EXPECT_EQ(p.ZoneTermiche[1].rendimento_emissione, 1.0f);
    }
    {
        CatturaDialoghi cattura([](ModelloDialogo& d) {
            d.Clic(QStringLiteral("Option1(0)"));
            // 420 is over the limit, so both the answer and the stored capacity become 300. The
            // answer has one decimal here, against three for the emission.
            d.Modifica(QStringLiteral("Text1"), QStringLiteral("420"));
            d.Clic(QStringLiteral("Command1(0)"));
        });
        EXPECT_EQ(ApriCapacitaTermica(Contesto(), 1), QStringLiteral("300,0"));
        EXPECT_EQ(p.ZoneTermiche[1].capacita_termica, 300.0f);
    }
    {
        CatturaDialoghi cattura([](ModelloDialogo& d) {
            // A value within range, stored as typed. 0.6 has no exact binary form, hence the
            // tolerant comparison below, while the clamped 1 and 300 can be compared exactly.
            d.Modifica(QStringLiteral("Text1(4)"), QStringLiteral("0,6"));
            d.Clic(QStringLiteral("Command1(0)"));
        });
        EXPECT_TRUE(ApriRadiatore(Contesto(), 1).has_value());
        EXPECT_FLOAT_EQ(p.Locali[1].potenza_elemento, 0.6f);
    }
    // "Calcolato" with an emitter class stores its code, and shows again so.
    {
        CatturaDialoghi cattura([](ModelloDialogo& d) {
            d.Scelta(QStringLiteral("Combo1"), 0);
            d.Scelta(QStringLiteral("Combo3"), 1);
            d.Clic(QStringLiteral("Command1(0)"));
        });
        EXPECT_EQ(ApriRegolazione(Contesto(), 1), QStringLiteral("Calcolato"));
        EXPECT_EQ(p.ZoneTermiche[1].etac, -2);
    }
    QString riaperto;
    bool okRiaperto = false;
    // Second opening of the same zone: the handler notes what is shown and whether Ok is enabled
    // before it clicks, then confirms without choosing anything.
    CatturaDialoghi cattura([&](ModelloDialogo& d) {
        riaperto = d[QStringLiteral("Text1")].testo;
        okRiaperto = d[QStringLiteral("Command1(0)")].abilitato;
        d.Clic(QStringLiteral("Command1(0)"));
    });
    EXPECT_EQ(ApriRegolazione(Contesto(), 1), QStringLiteral("Calcolato"));
    EXPECT_EQ(riaperto, QStringLiteral("Calcolato"));
    EXPECT_TRUE(okRiaperto);
    // Confirming the unchanged dialog must keep the code -2, which also carries the emitter class,
    // and not replace it with something derived from the word "Calcolato".
    EXPECT_EQ(p.ZoneTermiche[1].etac, -2);
}


// The ground dialog edits a copy that travels with the answer "terreno";
// cancelled, it leaves the structure as it was.
TEST_F(Apertura, GroundDataTravelWithTheAdjacency)
{
    CatturaMessaggi messaggi;
    Progetto& p = ProgettoCorrente();
    // Taken once, before both passes. The cancelled pass has to come first, while the project
    // still matches this snapshot and its flag is still clear.
    const QByteArray prima = Modello();
    for (const bool ok : {false, true}) {
        CatturaDialoghi cattura([ok](ModelloDialogo& d) {
            if (d.Nome() == QLatin1String("inboxt2")) {
                d.Clic(QStringLiteral("Command1(3)"));
            } else {
                d.Scelta(QStringLiteral("Combo1_13370"), 1);
                // The first dialog is answered alike in both passes; only the button of the second
                // decides whether the adjacency and the ground data are stored together or not at
                // all.
                d.Clic(ok ? QStringLiteral("Command1(0)") : QStringLiteral("Command1(1)"));
            }
        });
        const auto r = ApriAdiacenza(Contesto(), 1);
        // Both dialogs must open, in this order, even in the cancelled pass. This shows that the
        // missing answer comes from cancelling the second one.
        EXPECT_EQ(cattura.Aperti(), (QStringList{QStringLiteral("inboxt2"), QStringLiteral("terreno")}));
        if (!ok) {
            EXPECT_FALSE(r);
            EXPECT_EQ(Modello(), prima);
            EXPECT_FALSE(p.ProgettoModificato);
        } else {
            EXPECT_EQ(r, QStringLiteral("terreno"));
            EXPECT_EQ(p.StruttureDisperdenti[1].tipo_terreno, 1);
            EXPECT_FLOAT_EQ(p.StruttureDisperdenti[1].lambda_ter, 2.0f);
            EXPECT_EQ(p.StruttureDisperdenti[1].adiacenza, AdiacenzaTerreno);
            EXPECT_TRUE(p.ProgettoModificato);
        }
    }
}


// The same through the windows: each opener's dialog is shown offscreen and
// its Annulla button clicked, or its window closed, or its Ok clicked.
TEST_F(Apertura, ThroughTheWindows)
{
    enum Azione { Annulla, Chiusura, Conferma };
    const QStringList chiusuraNonAnnulla = {QStringLiteral("ApriEsposizione"), QStringLiteral("ApriAccumulatore")};
    for (const Azione azione : {Annulla, Chiusura, Conferma}) {
        for (const Apritore& a : Apritori()) {
            if (azione == Chiusura && chiusuraNonAnnulla.contains(QLatin1String(a.nome)))
                continue;
            // The trace shows the action as its number in the enum: 0 for Annulla, 1 for Chiusura,
            // 2 for Conferma.
            SCOPED_TRACE(std::string(a.nome) + " " + std::to_string(int(azione)));
            ProgettoCorrente().ProgettoModificato = false;
            const QByteArray prima = Modello();
            CatturaMessaggi messaggi;
            QStringList aperti;
            // Runs each dialog in a real window instead of scripting its model. The guard is
            // declared after the variables its lambda captures, so it is destroyed before them at
            // the end of each iteration.
            GuardiaValore<EsecutoreDialogo> esecutore(EsecutoreDialoghi(), [&](ModelloDialogo& d) {
                aperti << d.Nome();
                FinestraDialogo f(d);
                f.show();
                // Lets Qt handle the pending show events before the button is examined and
                // clicked.
                QApplication::processEvents();
                const char* nome = azione == Conferma ? "Command1(0)" : "Command1(1)";
                // Null when the window has no such widget or it is not a push button; the
                // condition below tests for that before using it.
                auto* b = qobject_cast<QPushButton*>(f.Widget(QLatin1String(nome)));
                if (azione != Chiusura && b && b->isEnabled() && b->isVisible())
                    QTest::mouseClick(b, Qt::LeftButton);
                // Reached with the dialog still open when the action is Chiusura, when the button
                // is missing, hidden or disabled, or when the click did not close it.
                if (!d.Chiuso())
                    f.close();
                // Last resort: if closing the window left the model open, the model is closed
                // directly, so that the dialog has ended when control returns to the opener.
                if (!d.Chiuso())
                    d.Chiusura();
            });
            const bool risposta = a.apri();
            EXPECT_FALSE(aperti.isEmpty());
            if (azione == Conferma) {
                // Checks both directions: an opener that answers must set the flag, and one that
                // gives no answer must leave it clear.
                EXPECT_EQ(ProgettoCorrente().ProgettoModificato, risposta);
            } else {
                EXPECT_FALSE(risposta);
                EXPECT_EQ(Modello(), prima);
                EXPECT_FALSE(ProgettoCorrente().ProgettoModificato);
            }
        }
    }
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia
