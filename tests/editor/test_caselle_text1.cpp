// Every box Text1 of the project window walked as a user goes through it:
// typed and left, the window refreshed, the project written, the project
// opened again in a new window. Each box shows the same text all along.
#include "editor_prova.h"

#include "core/ServiziFinestre.h"
#include "editor/CampiText1.h"
#include "editor/ControlliProgetto.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/Scrittura.h"
#include "support/contesto_progetto.h"

#include <map>
#include <set>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

// The window's state in which a set of boxes can be typed into: the
// generator kind and its fluid, hot water, intermittent heating and both
// renewables on, the typology whose generation efficiency is typed, and the
// structure type the catalogue shows (1 opaque, 2 glazed with two windows);
// the boxes of that state the user does not type into.
struct Scenario {
    const char* nome;
    const char* tipog;
    const char* fluido;
    int16_t struttura;
    std::set<int> escluse;
};

const Scenario Scenari[] = {
    // The glazed type's resistances stand on the page an opaque type hides;
    // an opaque type's thermal resistance is derived from its transmittance
    // whenever the type is shown.
    {"combustione ad acqua, tipo opaco", "C", "H", 1,
     {IndiceT1::TipoResistenzaInterspazio, IndiceT1::TipoResistenzaTapparella, IndiceT1::TipoResistenzaTermica}},
    {"pompa di calore ad aria, tipo vetrato", "P", "N", 2, {}}};

// The values typed into every number box: below every mask's last
// decimal, with more decimals than most masks show, and zero (a type's
// surface resistance of zero is read back from the file as that of its
// surface conductance, so those two boxes keep their value).
struct Valore {
    double valore;
    std::set<int> escluse;
};
const Valore Valori[] = {
    {0.04, {}},
    {12.345, {}},
    {0, {IndiceT1::TipoResistenzaTermicaSupInterna, IndiceT1::TipoResistenzaTermicaSupEsterna}}};

class CaselleText1 : public EditorProvaSuFile {
protected:
    void SetUp() override
    {
        EditorProvaSuFile::SetUp();
        Finestre().ConfermaInputEditor = [this] { logica->ConfermaInput(); };
    }

    void Prepara(const Scenario& s)
    {
        NuovoProgettoSenzaAvviso(DocumentoCorrente());
        Progetto& p = P();
        TipoDatiGenerali& g = p.DatiGenerali;
        g.tipog = QString::fromLatin1(s.tipog);
        g.fluido = QString::fromLatin1(s.fluido);
        g.acqua_calda = 1;
        g.modo_intermittente = 1;
        g.rinnovabili_solare_termico = 1;
        g.rinnovabili_fotovoltaico = 1;
        g.rend_generazione_tipo_generatore = 9;
        g.potenza_utile = 100;
        TipoOpaco(p, {});
        StrutturaEdiliziaTipo& v = p.StruttureEdilizieTipo[2];
        v.in_uso = QStringLiteral("S");
        v.tipos = QStringLiteral("V");
        v.descrizione = QStringLiteral("Finestra");
        v.nserr = 1;
        PonteTermicoTipo& b = p.PontiTermiciTipo[1];
        b.in_uso = QStringLiteral("S");
        b.descrizione = QStringLiteral("Angolo");
        logica->AggiornaProgetto();
        Seleziona(s);
    }

    // The catalogue shows the scenario's structure type and bridge type 1,
    // as a click on their rows does.
    void Seleziona(const Scenario& s)
    {
        logica->Catalogo().StrutturaSelezionata = s.struttura;
        logica->Catalogo().mostra_struttura_edilizia(s.struttura);
        logica->Griglia(QStringLiteral("VSFlexGrid2"))->setRow(0);
        logica->Griglia(QStringLiteral("VSFlexGrid2"))->setRow(1);
        ASSERT_EQ(logica->Catalogo().PonteSelezionato, 1);
    }

    static QString Digitato(const CampoText1& c, double valore)
    {
        if (c.tipo == TipoCampo::Singolo || c.tipo == TipoCampo::InteroTroncato || c.tipo == TipoCampo::InteroPari)
            return QString::number(valore).replace(QLatin1Char('.'), Separatori().decimale);
        return QStringLiteral("Testo %1").arg(c.indice);
    }

    // The boxes the user can type into, each with what it shows once left.
    std::map<int, QString> Digita(const Scenario& s, const Valore& v)
    {
        std::map<int, QString> mostrati;
        for (const CampoText1& c : CampiText1()) {
            const QString nome = NomeCtrl("Text1", c.indice);
            if (!C().Abilitato(nome) || s.escluse.count(c.indice) || v.escluse.count(c.indice))
                continue;
            C().TestoUtente(nome, Digitato(c, v.valore));
            logica->Text1_LostFocus(c.indice);
            mostrati[c.indice] = C().Testo(nome);
        }
        // The useful power, typed after the auxiliaries, brings them within
        // its limit.
        if (mostrati.count(IndiceT1::PotenzaAusiliari))
            mostrati[IndiceT1::PotenzaAusiliari] = C().Testo(NomeCtrl("Text1", IndiceT1::PotenzaAusiliari));
        return mostrati;
    }

    void Confronta(const std::map<int, QString>& attesi, const char* quando)
    {
        for (const auto& [indice, testo] : attesi) {
            EXPECT_EQ(C().Testo(NomeCtrl("Text1", indice)).toStdString(), testo.toStdString())
                << "Text1(" << indice << ") " << quando;
        }
    }
};

TEST_F(CaselleText1, OgniCasellaMostraLoStessoTestoDopoIlCommitIlRinfrescoELaRiapertura)
{
    CatturaMessaggi cattura;
    std::set<int> percorse;
    for (const Scenario& s : Scenari) {
        for (const Valore& v : Valori) {
            SCOPED_TRACE(std::string(s.nome) + ", " + std::to_string(v.valore));
            Prepara(s);
            const std::map<int, QString> mostrati = Digita(s, v);
            for (const auto& m : mostrati)
                percorse.insert(m.first);

            // Refreshed before the project is written: the address and
            // cadastral boxes too keep what was typed into them.
            logica->AggiornaProgetto();
            Seleziona(s);
            Confronta(mostrati, "dopo il rinfresco");
            const QString percorso = FileTemporaneo(QStringLiteral("caselle_text1.fvn"));
            ASSERT_TRUE(SalvaProgettoXML(DocumentoCorrente(), percorso, prova::SalvataggioDelProgramma()));

            NuovoProgettoSenzaAvviso(DocumentoCorrente());
            // A new window: what it shows comes from the file alone.
            logica = NuovaLogica(Doc(), *this);
            logica->Form_Load();
            ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), percorso, prova::AperturaDelProgramma()),
                      EsitoApertura::Aperto);
            logica->AggiornaProgetto();
            Seleziona(s);
            Confronta(mostrati, "dopo la riapertura");
        }
    }
    EXPECT_TRUE(cattura.messaggi.empty());
    // Between them the scenarios reach every box of the table.
    std::set<int> tutte;
    for (const CampoText1& c : CampiText1())
        tutte.insert(c.indice);
    EXPECT_EQ(percorse, tutte);
}

// The window declares the boxes of the table and no other box Text1; each
// row is bound to a field and shows it after a refresh.
TEST_F(CaselleText1, LaTabellaDescriveOgniCasellaDellaFinestra)
{
    QSet<QString> dichiarate;
    for (const QString& n : NomiControlliProgetto().Tutti())
        if (n.startsWith(QLatin1String("Text1(")))
            dichiarate.insert(n);
    QSet<QString> righe;
    for (const QString& n : NomiText1())
        righe.insert(n);
    EXPECT_EQ(dichiarate, righe);

    // Each field of the general data holds a value of its own; after the
    // refresh each box shows it, the boxes of the other generator kind
    // apart.
    Progetto& p = P();
    for (const CampoText1& c : CampiText1()) {
        const Bersaglio b = c.campo(p, *logica);
        ASSERT_FALSE(std::holds_alternative<std::monostate>(b)) << c.indice;
        if (c.proprietario != Proprietario::Progetto)
            continue;
        if (QString* const* t = std::get_if<QString*>(&b))
            **t = QStringLiteral("Campo %1").arg(c.indice);
        else if (float* const* f = std::get_if<float*>(&b))
            **f = float(c.indice) + 0.5f;
        else if (int16_t* const* i = std::get_if<int16_t*>(&b))
            **i = int16_t(c.indice);
    }
    p.DatiGenerali.tipog = QStringLiteral("A");
    logica->AggiornaProgetto();
    for (const CampoText1& c : CampiText1()) {
        if (c.proprietario != Proprietario::Progetto)
            continue;
        const QString t = C().Testo(NomeCtrl("Text1", c.indice));
        if (c.tipo == TipoCampo::Testo || c.tipo == TipoCampo::TestoTalQuale)
            EXPECT_EQ(t, QStringLiteral("Campo %1").arg(c.indice));
        else
            EXPECT_NEAR(LeggiNumeroIniziale(t, Separatori().decimale), c.indice + 0.5, 0.5)
                << "Text1(" << c.indice << ") " << t.toStdString();
    }
}

// Under each generator kind its own boxes show their fields, the other
// kind's boxes are empty; no generator at all shows both.
TEST_F(CaselleText1, LeCaselleDelGeneratoreSeguonoIlTipoMostrato)
{
    P().DatiGenerali.potenza_focolare = 24;
    P().DatiGenerali.resa = 12;
    struct Caso {
        const char* tipog;
        const char* focolare;
        const char* resa;
    };
    for (const Caso c : {Caso{"C", "24,0", ""}, Caso{"P", "", "12,0"}, Caso{"A", "24,0", "12,0"}}) {
        SCOPED_TRACE(c.tipog);
        P().DatiGenerali.tipog = QString::fromLatin1(c.tipog);
        logica->AggiornaProgetto();
        EXPECT_EQ(C().Testo(NomeCtrl("Text1", IndiceT1::PotenzaFocolare)), QString::fromLatin1(c.focolare));
        EXPECT_EQ(C().Testo(NomeCtrl("Text1", IndiceT1::Resa)), QString::fromLatin1(c.resa));
    }
    // The user's switch to the heat pump empties the combustion boxes and
    // shows the pump's; the fields stay.
    P().DatiGenerali.tipog = QStringLiteral("C");
    logica->AggiornaProgetto();
    C().ImpostaValore(QStringLiteral("Combo5"), 1);
    EXPECT_EQ(C().Testo(NomeCtrl("Text1", IndiceT1::PotenzaFocolare)), QString());
    EXPECT_EQ(C().Testo(NomeCtrl("Text1", IndiceT1::Resa)), QStringLiteral("12,0"));
    EXPECT_FLOAT_EQ(P().DatiGenerali.potenza_focolare, 24.0f);
}

} // namespace CALDAVIA_ID_SORGENTE

} // namespace caldavia::prova
