// The project writer: round trips through the reader, and the form of the
// document element by element.
#include "percorsi_prova.h"
#include "ambiente_prova.h"
#include "core/Notifiche.h"
#include "test_scrittura_prova.h"

#include "calc/Calcolo.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/ComandiFile.h"
#include "core/Impostazioni.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "platform/Xml.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/Scrittura.h"
#include "projectfile/ScritturaQuirela.h"
#include "support/contesto_progetto.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <limits>
#include <memory>
#include <QTemporaryDir>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Text of the element at a slash-separated path below nodo, for checks that need one value.
QString Testo(const pugi::xml_node& nodo, const char* percorso)
{
    return TestoNodo(SelezionaNodo(nodo, percorso));
}

// Fixture for two ways of testing the writer: Documento() builds the document in memory and parses
// it, SalvaERiapri() goes through a real file and the reader. Tests fill the model through aperto_
// while the helpers work on ProgettoCorrente() and DocumentoCorrente(), so they rely on aperto_
// being the current document.
class Scrittura : public ::testing::Test {
protected:
    // The test's own document, handed to what it tests.
    prova::DocumentoDiProva aperto_;
    // The hooks this test replaces, put back when it ends.
    GuardiaValore<ServiziFinestre> finestre_{Finestre()};
    void SetUp() override
    {
        // The default locale is kept before it is replaced. The C locale then makes numbers and
        // dates in the expected texts independent of the machine.
        localePrecedente_ = QLocale();
        QLocale::setDefault(QLocale::c());
        AmbienteNuovo();
        ApriImpostazioni()->clear();
    }
    void TearDown() override
    {
        // These flags and the recent files live outside the fixture, so they are put back here,
        // where a test that stopped at a failed ASSERT also passes. Otherwise they would leak into
        // the next test.
        Stato().EsportazioneQuirela = false;
        Stato().AperturaProgettoQuirela = false;
        Impostazioni().FileRecenti = {};
        ApriImpostazioni()->clear();
        QLocale::setDefault(localePrecedente_);
    }

    // The document of the model as it is, parsed; the root element. The
    // header asks the windows of this test.
    pugi::xml_node Documento(OpzioniDocumento opzioni = {})
    {
        // The options are a copy, so setting the pointer does not touch those of the caller. The
        // header gets its geometry, tree width and current node through these hooks, which a test
        // may replace before the call.
        opzioni.finestre = &Finestre();
        // The raw bytes are kept beside the parsed document, because the opening comment, the
        // escapes and the exact form of an attribute can be checked only in the text.
        testo_ = TestoDocumentoProgetto(ProgettoCorrente(), {Impostazioni(), Comandi(), sbStatusBar(), ServiziCalcolo()}, opzioni);
        QString errore;
        // An ASSERT cannot be used in a function that returns a value, so a parse error is
        // recorded here and the test goes on with whatever root there is.
        EXPECT_TRUE(CaricaXmlDaTesto(documento_, testo_, &errore)) << errore.toStdString();
        // The node points into documento_, which the next call loads again. Nodes from an earlier
        // call must not be used after that.
        return documento_.document_element();
    }

    // Saves through the writer, reopens through the reader; the messages of
    // both are captured.
    bool SalvaERiapri(const QString& variante, QString* percorsoLetto = nullptr)
    {
        // The capture ends with this function, so a test learns of a failed save or opening from
        // the false result and not from the messages.
        CatturaMessaggi cattura;
        // The variant serves as the extension too, as in prova.qrl. A second call with the same
        // variant in one test writes over the first file.
        const QString percorso = cartella_.filePath(QStringLiteral("prova.") + variante);
        bool scritto = false;
        // The companion's file has its own export function, which takes the model. The other two
        // share one function, whose last argument selects the plain XML form.
        if (variante == QLatin1String("qrl"))
            scritto = EsportaProgettoQuirela(ProgettoCorrente(), percorso, prova::SalvataggioDelProgramma());
        else
            scritto = SalvaProgettoXML(DocumentoCorrente(), percorso, prova::SalvataggioDelProgramma(),
                                       false, variante == QLatin1String("xml"));
        if (!scritto)
            return false;
        // The flag tells the reader which product's file is coming. It is set just for this
        // opening and cleared before the return, so that a later fvn file is not opened under it.
        Stato().AperturaProgettoQuirela = variante == QLatin1String("qrl");
        // The file is opened into the same document it was saved from, so the model as it was
        // before the save is gone afterwards. A test that compares the two must take its copy
        // before calling.
        const bool aperto = CaricaProgetto(DocumentoCorrente(), percorso,
                                           prova::AperturaDelProgramma()) == EsitoApertura::Aperto;
        Stato().AperturaProgettoQuirela = false;
        // The path is handed out once the file is written, even if the opening then fails. After a
        // failed save the caller's string keeps its old value.
        if (percorsoLetto)
            *percorsoLetto = percorso;
        return aperto;
    }

    // The folder and the files in it are removed when the fixture is destroyed.
    QTemporaryDir cartella_;
    pugi::xml_document documento_;
    QByteArray testo_;
    QLocale localePrecedente_;
};

// What a plain XML file leaves out: every picture.
void TogliImmagini()
{
    // This works on the current project in place, so it has to run before the expected state is
    // taken from it.
    ProgettoCorrente().DatiGenerali.immagine.clear();
    ProgettoCorrente().immagineGeneratore.clear();
    ProgettoCorrente().DatiGenerali.DatiClimatici.immagine.clear();
    ProgettoCorrente().DatiGenerali.DatiClimatici.immagineRegione.clear();
    ProgettoCorrente().DatiGenerali.DatiClimatici.immagineProvincia.clear();
    // Filling with empty arrays keeps the number of entries, so the comparison by index still
    // lines up.
    ProgettoCorrente().ImmaginiStruttureTipo.fill(QByteArray());
    ProgettoCorrente().ImmaginiPontiTipo.fill(QByteArray());
    for (StrutturaEdiliziaTipo& t : ProgettoCorrente().StruttureEdilizieTipo)
        for (Strato& s : t.Strati)
            s.customPattern.clear();
}

// ---- round trips ---------------------------------------------------------

struct CasoGiro {
    // variante is the file extension and also selects the writer and the adjustments of the
    // expected state. disposizione points to one of the shared slot layouts and is compared by
    // address when the test name is made.
    const char* variante;
    const Disposizione* disposizione;
};

class GiroCompleto : public Scrittura, public ::testing::WithParamInterface<CasoGiro> {};

// The project with free slots between its records comes back packed from
// slot 1 with every link pointing at the same records; every field of every
// record is compared (the packed project built directly is the reference).
TEST_P(GiroCompleto, ProjectComesBackFieldForField)
{
    const CasoGiro caso = GetParam();
    const QString variante = QString::fromLatin1(caso.variante);
    // The expected state is built first, from the packed layout, and then changed to what this
    // variant of the file can hold. The project that is really saved is built later and replaces
    // this one.
    CostruisciProgetto(Compatta);
    if (variante == QLatin1String("qrl")) {
        // The file holds the zones merged from the rooms; codes that the
        // merge leaves at 0 read back with the reader's defaults.
        AccorpaLocaliInZone(ProgettoCorrente());
        for (ZonaTermica& z : ProgettoCorrente().ZoneTermiche)
            if (InUso(z.in_uso)) {
                z.tipof = QStringLiteral(" ");
                z.tipo_erogazione = 1;
                z.etac = -1;
            }
    }
    if (variante == QLatin1String("xml"))
        TogliImmagini();
    // Not const, because for the companion's file some fields are taken over from the read result
    // further down.
    QJsonObject atteso = ModelloCompatto();

    // Now the layout of the case. With ConBuchi the records lie in other slots than in the
    // expected state, and they still have to come back equal to the packed one.
    CostruisciProgetto(*caso.disposizione);
    // Taken before the save, because the reopening replaces the model.
    const QJsonObject prima = ModelloCompatto();
    ASSERT_TRUE(SalvaERiapri(variante));
    if (variante == QLatin1String("qrl")) {
        // A file whose program is not the companion's reads as an older one:
        // the fuel comes from its name (before 4.6) and the transmittance of
        // a glazed type from its windows (before 5.02).
        const QJsonObject letto = ModelloCompatto();
        // Copies one field from the read result into the expected state, which takes that field
        // out of the comparison. A negative index means that the section is a single object,
        // otherwise it is an array and the index selects the element.
        const auto prendi = [&](const QString& sezione, qsizetype indice, const char* campo) {
            QJsonValue v = atteso.value(sezione);
            const QJsonValue l = letto.value(sezione);
            // Qt's JSON values are copies, so a change to the inner object has no effect on atteso
            // until the object is inserted again.
            if (indice < 0) {
                QJsonObject o = v.toObject();
                o.insert(QString::fromLatin1(campo), l.toObject().value(QString::fromLatin1(campo)));
                atteso.insert(sezione, o);
            } else {
                // One level more than above: the object goes back into the array, and the array
                // back into atteso.
                QJsonArray a = v.toArray();
                QJsonObject o = a[indice].toObject();
                o.insert(QString::fromLatin1(campo), l.toArray()[indice].toObject().value(QString::fromLatin1(campo)));
                a[indice] = o;
                atteso.insert(sezione, a);
            }
        };
        for (const char* campo : {"TipoCombustibile", "PCI", "PCS"})
            prendi(QStringLiteral("DatiGenerali"), -1, campo);
        // Only element 1 of the types is exempted. The transmittance of the others must still come
        // back unchanged.
        prendi(QStringLiteral("StrutturaEdiliziaTipo"), 1, "trasmittanza");
    }
    // Differenze returns a text, empty when the two states agree, so a failure prints what
    // differs.
    EXPECT_EQ(Differenze(ModelloCompatto(), atteso), "");
    if (variante == QLatin1String("qrl")) {
        // Guards against a comparison that proves nothing: if the merge had no effect, the state
        // read back would equal the project as it was built.
        EXPECT_NE(prima, ModelloCompatto()); // the zones of the file are the merged ones
    }
}

// Three variants by two layouts. The packed layout checks the fields alone, the one with gaps adds
// the renumbering of slots and links.
INSTANTIATE_TEST_SUITE_P(Varianti, GiroCompleto,
                         ::testing::Values(CasoGiro{"fvn", &Compatta}, CasoGiro{"fvn", &ConBuchi},
                                           CasoGiro{"qrl", &Compatta}, CasoGiro{"qrl", &ConBuchi},
                                           CasoGiro{"xml", &Compatta}, CasoGiro{"xml", &ConBuchi}),
                         [](const auto& info) {
                             // Gives names such as fvnCompatto and qrlConBuchi. The test framework
                             // needs them unique and made of letters, digits and underscores.
                             return std::string(info.param.variante)
                                 + (info.param.disposizione == &Compatta ? "Compatto" : "ConBuchi");
                         });

// A saved file saved again by the reopened project is the same text but for
// the moment of the save.
TEST_F(Scrittura, SavingAReopenedProjectGivesTheSameFile)
{
    // The gaps matter here: the first save packs the records, and the second one starts from the
    // packed project and must give the same text.
    CostruisciProgetto(ConBuchi);
    // The model's sections only: the opening enables the calculation, whose
    // results sections the second save would add.
    QString percorso;
    ASSERT_TRUE(SalvaERiapri(QStringLiteral("fvn"), &percorso));
    // Read before the second save, which writes to the same path.
    const QByteArray primo = LeggiFile(percorso);
    Comandi().Voce(QStringLiteral("menu_fabbisogno")).ImpostaAbilitata(false);
    ASSERT_TRUE(SalvaProgettoXML(aperto_.Documento(), percorso, prova::SalvataggioDelProgramma()));
    QByteArray secondo = LeggiFile(percorso);
    // Works on a copy of the text. For the elements that depend on the moment or the machine it
    // removes the opening tag and the content and leaves the closing tag, so an element missing
    // from one of the files still shows as a difference.
    const auto senzaMomento = [&](QByteArray t) {
        for (const char* e : {"DataUltimaModifica", "OraUltimaModifica", "TempoImpiegato", "OSName"}) {
            const QByteArray a = QByteArray("<") + e + '>', c = QByteArray("</") + e + '>';
            const qsizetype i = t.indexOf(a), j = t.indexOf(c);
            if (i >= 0 && j > i)
                t.remove(i, j - i);
        }
        // Drops the opening comment up to its end mark, because it holds the date and time of the
        // save.
        return t.mid(t.indexOf("-->"));
    };
    EXPECT_EQ(senzaMomento(primo), senzaMomento(secondo));
}

// The reader's complete fixture survives a save and a reopening.
TEST_F(Scrittura, FixtureOfTheReaderSurvivesASave)
{
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(aperto_, QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    // The reference is the state as the reader delivers it, so the test checks that saving loses
    // nothing of it, not that the fixture was read correctly.
    const QJsonObject letto = ModelloCompatto();
    ASSERT_TRUE(SalvaERiapri(QStringLiteral("fvn")));
    EXPECT_EQ(Differenze(ModelloCompatto(), letto), "");
}

// ---- the frame -----------------------------------------------------------

TEST_F(Scrittura, FileStartsWithTheCommentAndHasTheRootAndHeader)
{
    // With a fixed moment the dates in the header and the working time can be compared as exact
    // texts.
    OpzioniDocumento o;
    o.adesso = QDateTime(QDate(2024, 12, 13), QTime(14, 5, 9));
    aperto_.Aperto().DataCreazioneProgetto = QDateTime(QDate(2024, 1, 2), QTime(8, 30, 0));
    aperto_.Aperto().TempoImpiegato = 1.0; // a whole day before this period of work
    // 60 * 70 seconds are 4200, so this period of work lasts 1 h 10 min. Added to the whole day it
    // makes 25 h 10 min, of which the header shows the part within a day, 01:10:00.
    aperto_.Aperto().InizioLavoro = o.adesso.addSecs(-(60 * 70));
    // The fractions test the rounding: 120.4 is written as 120 and 7000.5 as 7001. The half goes
    // up here, although 7000 would be the even neighbour.
    Finestre().GeometriaEditor = [&] { return GeometriaFinestra{120.4, 60, 9000, 7000.5}; };
    Finestre().StatoEditor = [&] { return 2; };
    Finestre().LarghezzaAlbero = [&] { return 2500.0; };
    // A node name made of blanks counts as none, and the header then holds "Dati Generali".
    Finestre().NodoCorrente = [&] { return QStringLiteral("   "); };
    const pugi::xml_node radice = Documento(o);

    // The comment stands before the root element, so it is checked in the raw text.
    EXPECT_TRUE(testo_.startsWith("<!--XML File generated by Falvena10 Professional 6.19.0000 on 13/12/2024 14:05-->"));
    EXPECT_FALSE(testo_.contains("<?xml"));
    EXPECT_EQ(QString::fromUtf8(radice.name()), QStringLiteral("ProgettoFalvena10"));
    const QStringList nomi = Figli(radice);
    const QStringList intestazione{"Programma", "VersioneMajor", "VersioneMinor", "VersioneRevision",
                                   "IdentificativoXML", "DataCreazioneProgetto", "OraCreazioneProgetto",
                                   "DataUltimaModifica", "OraUltimaModifica", "TempoImpiegato", "OSName",
                                   "WinSysDir", "AppPath", "FormTop", "FormLeft", "FormHeight", "FormWidth",
                                   "FormTreeViewWidth", "FormTreeViewNode", "FormWindowState"};
    // The comparison covers names and order together, so a new header element or a changed order
    // fails here and also shifts the positions used in the section test.
    EXPECT_EQ(nomi.mid(0, 20), intestazione);
    // Values that the test can fix. OSName, WinSysDir and AppPath are checked by name only, in the
    // list above.
    const std::vector<std::pair<const char*, const char*>> valori{
        {"Programma", "Falvena10 Professional"},
        {"VersioneMajor", "6"},
        {"VersioneMinor", "19"},
        {"VersioneRevision", "0000"},
        {"IdentificativoXML", "ORVESTA-Falvena10"},
        {"DataCreazioneProgetto", "02/01/2024"},
        {"OraCreazioneProgetto", "08:30:00"},
        {"DataUltimaModifica", "13/12/2024"},
        {"OraUltimaModifica", "14:05:09"},
        {"TempoImpiegato", "01:10:00"}, // 25 h 10 min of work
        {"FormTop", "120"},
        {"FormHeight", "7001"},
        {"FormTreeViewWidth", "2500"},
        {"FormTreeViewNode", "Dati Generali"},
        {"FormWindowState", "2"},
    };
    for (const auto& [nome, valore] : valori)
        EXPECT_EQ(TestoFiglio(radice, nome), QString::fromUtf8(valore)) << nome;
}

// Saved without a project window (the headless tool), the header holds the
// window's opening geometry and tree width, not 0.
TEST_F(Scrittura, WithoutAWindowTheHeaderHoldsTheOpeningGeometry)
{
    // Empty hooks stand for the missing window. The guard in the fixture puts the earlier ones
    // back at the end.
    Finestre().GeometriaEditor = nullptr;
    Finestre().LarghezzaAlbero = nullptr;
    const pugi::xml_node radice = Documento(OpzioniDocumento{});
    const std::vector<std::pair<const char*, const char*>> valori{{"FormTop", "0"},       {"FormLeft", "0"},
                                                                  {"FormHeight", "8000"}, {"FormWidth", "11900"},
                                                                  {"FormTreeViewWidth", "2800"}};
    for (const auto& [nome, valore] : valori)
        EXPECT_EQ(TestoFiglio(radice, nome), QString::fromUtf8(valore)) << nome;
}

TEST_F(Scrittura, SectionsComeInTheirOrderInEveryVariant)
{
    // The last twenty sections of the full form. The plain XML form lacks the two pictures among
    // them.
    const QStringList coda{"RendUtile100", "RendUtile30", "RendComb", "Condensazione_c_max", "Condensazione_c30",
                           "Condensazione_c50", "Condensazione_temp_ritorno", "COP", "immagineGeneratore",
                           "immagine", "DatiClimatici", "ZoneTermiche", "ZoneATemperaturaCostante",
                           "ZoneNonRiscaldate", "StruttureEdilizieTipo", "PontiTermiciTipo", "StruttureEdilizie",
                           "PontiTermici", "elementi_rete", "Opzioni"};
    for (const bool semplice : {false, true}) {
        OpzioniDocumento o;
        o.xmlSemplice = semplice;
        const QStringList nomi = Figli(Documento(o));
        SCOPED_TRACE(semplice ? "xml" : "fvn");
        // 180 sections come before the tail. The full form adds 20 and makes 200, the plain one
        // adds 18 and makes 198. The check is an ASSERT because the lines below index into the
        // list.
        ASSERT_EQ(nomi.size(), semplice ? 198 : 200);
        // General data, boiler, hot water, rooms, renewables.
        EXPECT_EQ(nomi[20], QStringLiteral("progetto"));
        // Positions at the borders of the groups. Both pictures come after position 180, so these
        // numbers hold in both variants. A section added to a group moves the borders behind it,
        // and they have to be adjusted together.
        EXPECT_EQ(nomi[41], QStringLiteral("ambito"));
        EXPECT_EQ(nomi[76], QStringLiteral("theta_Pint"));
        EXPECT_EQ(nomi[123], QStringLiteral("categoria2"));
        EXPECT_EQ(nomi.mid(124, 3), (QStringList{"TestNom", "TipoCaldaia", "Progetto_TempRete"}));
        EXPECT_EQ(nomi[157], QStringLiteral("acqua_calda_accumulo_theta_a"));
        EXPECT_EQ(nomi[158], QStringLiteral("Locali"));
        EXPECT_EQ(nomi[159], QStringLiteral("rinnovabili_tipo_superficie"));
        EXPECT_EQ(nomi[179], QStringLiteral("rinnovabili_st_azimut"));
        QStringList attesa = coda;
        if (semplice)
            attesa.removeAll(QStringLiteral("immagineGeneratore")), attesa.removeAll(QStringLiteral("immagine"));
        EXPECT_EQ(nomi.mid(180), attesa);
        // removeDuplicates returns the number of names it removed, so 0 means that no section is
        // written twice.
        QStringList unici = nomi;
        EXPECT_EQ(unici.removeDuplicates(), 0);
    }
}

TEST_F(Scrittura, EmptyProjectWritesEveryListAndTheClimateTables)
{
    const pugi::xml_node radice = Documento();
    for (const char* lista : {"Locali", "ZoneTermiche", "ZoneATemperaturaCostante", "ZoneNonRiscaldate",
                              "StruttureEdilizieTipo", "PontiTermiciTipo", "StruttureEdilizie", "PontiTermici",
                              "elementi_rete"}) {
        // The list element has to exist even without records: first the element itself is checked,
        // then that it has no children.
        const pugi::xml_node n = radice.child(lista);
        EXPECT_TRUE(n) << lista;
        EXPECT_FALSE(n.first_child()) << lista;
    }
    const pugi::xml_node clima = radice.child("DatiClimatici");
    EXPECT_EQ(Figli(clima).size(), 24);
    EXPECT_EQ(Figli(clima.child("temperature_esterne")).size(), 12);
    const QStringList irr = Figli(clima.child("irraggiamenti"));
    // Seven types by twelve months. The type is the outer loop, so index 11 is the last month of
    // type 1 and index 12 the first month of type 2.
    ASSERT_EQ(irr.size(), 84);
    EXPECT_EQ(irr[11], QStringLiteral("Tipo01Mese12"));
    EXPECT_EQ(irr[12], QStringLiteral("Tipo02Mese01"));
    const QStringList ore = Figli(clima.child("irradianza_estiva"));
    // Ten types by the fifteen hours from 6 to 20, again with the type outside: index 14 is hour
    // 20 of type 1 and the last one is hour 20 of type 10.
    ASSERT_EQ(ore.size(), 150);
    EXPECT_EQ(ore.first(), QStringLiteral("Tipo01Ora06"));
    EXPECT_EQ(ore[14], QStringLiteral("Tipo01Ora20"));
    EXPECT_EQ(ore.last(), QStringLiteral("Tipo10Ora20"));
    // A missing picture is one zero byte, typed as the reader finds it.
    EXPECT_TRUE(testo_.contains("<immagineGeneratore xmlns:dt=\"urn:schemas-microsoft-com:datatypes\" "
                                "dt:dt=\"bin.base64\">AA==</immagineGeneratore>"));
}

TEST_F(Scrittura, ValueForms)
{
    // Slots count from 1, and the record is written because in_uso is set below.
    ZonaTermica& z = aperto_.Aperto().ZoneTermiche[1];
    z.in_uso = QStringLiteral("S");
    z.temperatura_interna = 20;
    // This and the next two values cover the number form: no 0 before the point, also with a minus
    // sign, and a third cut to seven digits.
    z.numero_ricambi_aria = 0.36f;
    z.volume = -0.5f;
    z.superficie = 1.0f / 3.0f;
    z.numeroEnt = -1;
    z.tipof = QStringLiteral(" ");
    // The blanks at both ends go. Those that indent the second line are inside the text and stay.
    z.Note = QStringLiteral("  prima riga\n  seconda & <ultima>  ");
    // This field and metodo_pt are written with a blank in front of the number, " 0" and " 3",
    // while the zone's numbers have none.
    aperto_.Aperto().DatiGenerali.ambito = 0;
    aperto_.Aperto().DatiGenerali.metodo_pt = 3;
    aperto_.Aperto().DatiGenerali.nuovo = QStringLiteral(" ");
    // Trimming takes blanks and not tabs: the leading blank goes, the tab behind it stays.
    aperto_.Aperto().DatiGenerali.committente = QStringLiteral(" \tRossi ");
    aperto_.Aperto().StruttureEdilizieTipo[1].in_uso = QStringLiteral("S");
    aperto_.Aperto().StruttureEdilizieTipo[1].tipos = QStringLiteral("o");
    // The layer needs a thickness, because layers of zero thickness are left out and there would
    // be no Strato to look at.
    aperto_.Aperto().StruttureEdilizieTipo[1].Strati[1].spessore = 0.2f;
    aperto_.Aperto().StruttureEdilizieTipo[1].Strati[1].calcola_massa_superficiale = true;

    const pugi::xml_node radice = Documento();
    const pugi::xml_node zona = SelezionaNodo(radice, "ZoneTermiche/ZonaTermica");
    const std::vector<std::pair<const char*, const char*>> attesi{
        {"temperatura_interna", "20"}, {"numero_ricambi_aria", ".36"}, {"volume", "-.5"},
        {"superficie", ".3333333"}, {"numeroEnt", "-1"}, {"tipof", ""},
        {"Note", "prima riga\n  seconda & <ultima>"},
    };
    for (const auto& [nome, valore] : attesi)
        EXPECT_EQ(TestoFiglio(zona, nome), QString::fromUtf8(valore)) << nome;
    EXPECT_EQ(Testo(radice, "ambito"), QStringLiteral(" 0"));
    EXPECT_EQ(Testo(radice, "metodo_pt"), QStringLiteral(" 3"));
    EXPECT_EQ(Testo(radice, "nuovo"), QString());
    EXPECT_EQ(Testo(radice, "committente"), QStringLiteral("\tRossi"));
    EXPECT_EQ(Testo(radice, "StruttureEdilizieTipo/StrutturaEdiliziaTipo/tipos"), QStringLiteral("V"));
    EXPECT_EQ(Testo(radice, "StruttureEdilizieTipo/StrutturaEdiliziaTipo/Strati/Strato/calcola_massa_superficiale"),
              QStringLiteral("True"));
    // Checked in the raw text, since the parser has already turned the escapes back into
    // characters in the node.
    EXPECT_TRUE(testo_.contains("<Note>prima riga\n  seconda &amp; &lt;ultima&gt;</Note>"));
    // Two numero_ricambi_aria of the same text in each zone.
    EXPECT_EQ(SelezionaNodi(zona, "numero_ricambi_aria").size(), 2u);
}

// A site number its archive row did not have is written empty and read back
// unknown, so that the reopened project still stops the calculation; a 0
// stays a 0.
TEST_F(Scrittura, UnknownSiteNumbersComeBackUnknown)
{
    for (const char* variante : {"fvn", "xml"}) {
        SCOPED_TRACE(variante);
        // The second pass would otherwise start from the project that the first one reopened.
        AmbienteNuovo();
        DatiClimatici& c = ProgettoCorrente().DatiGenerali.DatiClimatici;
        c.comune = QStringLiteral("Borgo Ignoto");
        // NaN marks a number that is not known. It is unequal to itself, so after the reopening it
        // is tested with std::isnan and not with EXPECT_EQ.
        c.gradi_giorno = std::numeric_limits<float>::quiet_NaN();
        c.altezza_slm = std::numeric_limits<float>::quiet_NaN();
        c.temprif = 0;
        ProgettoCorrente().ZoneTermiche[1].in_uso = QStringLiteral("S");
        const pugi::xml_node clima = SelezionaNodo(Documento(), "DatiClimatici");
        EXPECT_EQ(TestoFiglio(clima, "gradi_giorno"), QString());
        EXPECT_EQ(TestoFiglio(clima, "altezza_slm"), QString());
        // The counterpart: a known 0 is written as "0", and so it can be told from an unknown
        // value, which is empty.
        EXPECT_EQ(TestoFiglio(clima, "temprif"), QStringLiteral("0"));

        ASSERT_TRUE(SalvaERiapri(QString::fromLatin1(variante)));
        const DatiClimatici& letto = ProgettoCorrente().DatiGenerali.DatiClimatici;
        EXPECT_TRUE(std::isnan(letto.gradi_giorno));
        EXPECT_TRUE(std::isnan(letto.altezza_slm));
        EXPECT_EQ(letto.temprif, 0);
        // Shows why the difference matters: had the empty element been read as 0, the calculation
        // would not know that the degree days are missing.
        esegui_calcoli(ProgettoCorrente(), Impostazioni(), ServiziCalcolo());
        EXPECT_TRUE(ProgettoCorrente().CalcoloInterrotto.contains(QStringLiteral("mancano i gradi giorno")))
            << ProgettoCorrente().CalcoloInterrotto.toStdString();
    }
}

// Characters that XML cannot hold are left out; a carriage return survives.
TEST_F(Scrittura, TextsStayWellFormedWhateverTheyHold)
{
    // Two control characters and a lone high surrogate have to vanish, while the last character,
    // in UTF-16 a complete surrogate pair, has to stay. The CR LF between b and c must come back
    // as both characters, although XML parsers normally reduce it to LF.
    aperto_.Aperto().DatiGenerali.progetto = QStringLiteral("a") + QChar(0) + QChar(1) + QStringLiteral("b\r\nc") +
                                               QChar(0xD800) + QStringLiteral("d\U0001F600");
    const pugi::xml_node radice = Documento();
    EXPECT_EQ(Testo(radice, "progetto"), QStringLiteral("ab\r\ncd\U0001F600"));
}

TEST_F(Scrittura, ItemsAreNumberedInSlotOrderWithTheirLinksTranslated)
{
    const QString S = QStringLiteral("S");
    // The slots 3, 7 and 500 become the numbers 1, 2 and 3 of the file. NumeroEntita holds the old
    // slot, so the output shows which record is which.
    for (int k : {3, 7, 500}) {
        aperto_.Aperto().StruttureDisperdenti[k].in_uso = S;
        aperto_.Aperto().StruttureDisperdenti[k].NumeroEntita = k;
    }
    // The zones in slots 4 and 9 become 1 and 2, so the link of structure 7 to zone 9 has to be
    // written as 2.
    aperto_.Aperto().ZoneTermiche[4].in_uso = S;
    aperto_.Aperto().ZoneTermiche[9].in_uso = S;
    aperto_.Aperto().StruttureDisperdenti[7].zona_termica = 9;
    // A free zone slot between the two zones: after them in the file, a
    // zone that the file has not either.
    aperto_.Aperto().StruttureDisperdenti[3].zona_termica = 5;
    aperto_.Aperto().PontiTermiciDisperdenti[2].in_uso = S;
    aperto_.Aperto().PontiTermiciDisperdenti[9].in_uso = S;
    // The bridges link to structures in the opposite order of their own slots: 500 is written as 3
    // and 7 as 2. Numbering the links by the position of the bridge would be noticed.
    aperto_.Aperto().PontiTermiciDisperdenti[2].struttura_edilizia = 500;
    aperto_.Aperto().PontiTermiciDisperdenti[9].struttura_edilizia = 7;
    aperto_.Aperto().ZoneATemperaturaCostante[6].in_uso = S;
    aperto_.Aperto().ZoneATemperaturaCostante[6].zona_termica = 9;
    // 1006 is the base 1000 plus slot 6 of the constant temperature zones. That zone is the first
    // in use, so the file holds 1001: the base stays and the slot is translated.
    aperto_.Aperto().StruttureDisperdenti[500].zona_termica = 1006;
    // Room at constant temperature 2: none is in use, so it stays as it is.
    aperto_.Aperto().StruttureDisperdenti[500].adiacenza = 1002;

    const pugi::xml_node radice = Documento();
    const auto strutture = SelezionaNodi(radice, "StruttureEdilizie/StrutturaEdilizia");
    ASSERT_EQ(strutture.size(), 3u);
    // The columns are Numero, NumeroEntita, zona_termica and adiacenza. The 6 in the first row is
    // the free zone slot 5: one zone in use, slot 9, lies after it, so it moves up by one and
    // stays clear of the file's zones 1 and 2.
    const std::vector<std::array<const char*, 4>> attese{
        {"1", "3", "6", "1"}, {"2", "7", "2", "1"}, {"3", "500", "1001", "1002"}};
    for (size_t i = 0; i < attese.size(); ++i) {
        EXPECT_EQ(TestoFiglio(strutture[i], "Numero"), QString::fromLatin1(attese[i][0]));
        EXPECT_EQ(TestoFiglio(strutture[i], "NumeroEntita"), QString::fromLatin1(attese[i][1]));
        EXPECT_EQ(TestoFiglio(strutture[i], "zona_termica"), QString::fromLatin1(attese[i][2]));
        EXPECT_EQ(TestoFiglio(strutture[i], "adiacenza"), QString::fromLatin1(attese[i][3])) << i;
    }
    const auto ponti = SelezionaNodi(radice, "PontiTermici/PonteTermico");
    ASSERT_EQ(ponti.size(), 2u);
    EXPECT_EQ(TestoFiglio(ponti[0], "Numero"), QStringLiteral("1"));
    EXPECT_EQ(TestoFiglio(ponti[0], "struttura_edilizia"), QStringLiteral("3"));
    EXPECT_EQ(TestoFiglio(ponti[1], "struttura_edilizia"), QStringLiteral("2"));
    EXPECT_EQ(Testo(radice, "ZoneATemperaturaCostante/ZonaATemperaturaCostante/Numero"), QStringLiteral("1"));
    EXPECT_EQ(Testo(radice, "ZoneATemperaturaCostante/ZonaATemperaturaCostante/zona_termica"), QStringLiteral("2"));
    // The open model keeps its slots and links.
    EXPECT_EQ(aperto_.Aperto().StruttureDisperdenti[7].zona_termica, 9);
    // The numbers of the file are translated while writing and do not go back into the project
    // that is open.
    EXPECT_EQ(aperto_.Aperto().PontiTermiciDisperdenti[2].struttura_edilizia, 500);
}

// A link to a slot that is not in use names one that is not in use after
// the save and the reopening too, the same number where no record in use
// follows it (a room naming a zone not yet made), never a record in use.
TEST_F(Scrittura, ALinkToAFreeSlotNamesNoRecordAfterTheReopening)
{
    const QString S = QStringLiteral("S");
    ModelloProgetto& m = aperto_.Aperto();
    // Used slots 1 and 3 are packed to 1 and 2, which leaves slot 2 as the free one between them.
    for (int u : {1, 3})
        m.ZoneNonRiscaldate[size_t(u)].in_uso = S;
    m.ZoneTermiche[1].in_uso = S;
    m.StruttureEdilizieTipo[1].in_uso = S;
    for (int n : {1, 2, 3}) {
        // The records are reset before use, so that only the fields set here matter.
        m.Locali_nr[size_t(n)] = Locale_nrVuoto();
        m.Locali_nr[size_t(n)].in_uso = S;
    }
    m.Locali_nr[1].zona = 2;   // between the two unheated zones
    m.Locali_nr[2].zona = 7;   // after them
    m.Locali_nr[3].zona = 600; // past the list
    m.Locali[1] = LocaleVuoto();
    m.Locali[1].in_uso = S;
    // Zone 1 is the only heated zone in use, so no used slot follows 4 and the number stays.
    m.Locali[1].zona = 4;
    StrutturaEdilizia& s = m.StruttureDisperdenti[1];
    s = StrutturaEdiliziaVuota();
    s.in_uso = S;
    s.zona_termica = 1;
    // The same with the structure type: slot 1 is in use, 5 is free and nothing in use follows it.
    s.struttura_tipo = 5;
    // The base for unheated spaces plus slot 9, which lies behind the used ones and is expected
    // back unchanged.
    s.adiacenza = int16_t(CodiceNonRiscaldato + 9);
    ASSERT_TRUE(SalvaERiapri(QStringLiteral("fvn")));
    const ModelloProgetto& r = aperto_.Aperto();
    const int zona = r.Locali_nr[1].zona;
    // The old slot 2 must not come back as 2, because after packing that number belongs to the
    // zone that was in slot 3. The exact new number is left open. The first condition also keeps a
    // wrong 0 or negative value from being used as an index.
    EXPECT_TRUE(zona > 2 && !InUso(r.ZoneNonRiscaldate[size_t(zona)].in_uso)) << zona;
    EXPECT_EQ(r.Locali_nr[2].zona, 7);
    EXPECT_EQ(r.Locali_nr[3].zona, 600);
    EXPECT_EQ(r.Locali[1].zona, 4);
    EXPECT_EQ(r.StruttureDisperdenti[1].struttura_tipo, 5);
    EXPECT_EQ(r.StruttureDisperdenti[1].adiacenza, CodiceNonRiscaldato + 9);
    // The control case: a link to a record in use still names that record.
    EXPECT_EQ(r.StruttureDisperdenti[1].zona_termica, 1);
}

// Layers and windows by the structure type's own rules.
TEST_F(Scrittura, LayersAndWindowsOfAStructureType)
{
    StrutturaEdiliziaTipo& t = aperto_.Aperto().StruttureEdilizieTipo[1];
    t.in_uso = QStringLiteral("S");
    // Index 0 belongs to layer 1. The layers 1, 3, 13 and 20 have a thickness, so there are gaps
    // inside the list and one layer in the last place.
    const float spessori[] = {0.2f, 0, 0.1f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.05f, 0, 0, 0, 0, 0, 0, 0.3f};
    for (int j = 1; j <= 20; ++j) {
        t.Strati[j].spessore = spessori[j - 1];
        t.Strati[j].posizione = int16_t(j);
        // Layer 3 alone gets pattern 1, the one for which a customPattern is expected in the full
        // form.
        t.Strati[j].pattern = int16_t(j == 3 ? 1 : 2);
    }
    struct Caso {
        int16_t nserr;
        int serramenti; // -1: no Serramenti element
    };
    // nserr is one less than the number of windows: 0 writes one and 1 writes two. With -1 the
    // Serramenti element is there but empty, and with 2 it is missing altogether.
    for (const Caso c : {Caso{0, 1}, Caso{1, 2}, Caso{2, -1}, Caso{-1, 0}}) {
        t.nserr = c.nserr;
        for (const bool semplice : {false, true}) {
            OpzioniDocumento o;
            o.xmlSemplice = semplice;
            // Fetched again in each pass, because Documento() loads its document anew and the
            // earlier nodes are gone.
            const pugi::xml_node tipo = SelezionaNodo(Documento(o), "StruttureEdilizieTipo/StrutturaEdiliziaTipo");
            const QStringList figli = Figli(tipo);
            SCOPED_TRACE(c.nserr);
            // The picture of the type stands before the layers, so without it Strati moves from
            // position 17 to 16.
            EXPECT_EQ(figli.indexOf(QStringLiteral("Strati")), semplice ? 16 : 17);
            EXPECT_EQ(figli.contains(QStringLiteral("immagine")), !semplice);
            const auto strati = SelezionaNodi(tipo, "Strati/Strato");
            ASSERT_EQ(strati.size(), 4u); // every layer of non-zero thickness, the 13th and 20th included
            // The second layer written keeps posizione 3: free layers are skipped and the others
            // are not renumbered.
            EXPECT_EQ(TestoFiglio(strati[1], "posizione"), QStringLiteral("3"));
            EXPECT_EQ(TestoFiglio(strati[3], "posizione"), QStringLiteral("20"));
            // Layer 3 ends with its custom pattern in the full form. That is picture data, so in
            // the plain form the last child is pattern, as in a layer with another pattern.
            EXPECT_EQ(Figli(strati[1]).last(), semplice ? QStringLiteral("pattern") : QStringLiteral("customPattern"));
            EXPECT_EQ(Figli(strati[0]).last(), QStringLiteral("pattern"));
            const pugi::xml_node serramenti = tipo.child("Serramenti");
            // The element's presence is checked apart from its count, because missing and empty
            // are two different results.
            EXPECT_EQ(bool(serramenti), c.serramenti >= 0);
            if (serramenti) {
                EXPECT_EQ(Figli(serramenti).size(), c.serramenti);
                if (c.serramenti > 0) {
                    EXPECT_EQ(Figli(serramenti.first_child()).size(), 20);
                }
            }
        }
    }
}

TEST_F(Scrittura, RoomsKindsAndRadiators)
{
    // Rooms of three kinds are put in use in scattered slots, to see how they share one Locali
    // element.
    const QString S = QStringLiteral("S");
    aperto_.Aperto().Locali[1].in_uso = S;
    aperto_.Aperto().Locali[1].tipo = 0;
    aperto_.Aperto().Locali[4].in_uso = S;
    aperto_.Aperto().Locali[4].tipo = 2;
    aperto_.Aperto().Locali[4].ElementoDiRadiatore.potenza_nominale = 99;
    aperto_.Aperto().Locali_tcost[3].in_uso = S;
    aperto_.Aperto().Locali_nr[2].in_uso = S;
    const pugi::xml_node locali = Documento().child("Locali");
    // The kinds follow one another, and within a kind the slot order holds.
    EXPECT_EQ(Figli(locali), (QStringList{"Locale", "Locale", "Locale_tcost", "Locale_nr"}));
    const auto stanze = SelezionaNodi(locali, "Locale");
    EXPECT_EQ(Figli(stanze[0]).last(), QStringLiteral("ElementoDiRadiatore"));
    EXPECT_EQ(Figli(stanze[1]).size(), 23);
    // The numbering starts again with each kind: the room of slot 4 is the second Locale, while
    // the rooms of slots 3 and 2 of the other kinds are both number 1 of theirs.
    EXPECT_EQ(TestoFiglio(stanze[1], "Numero"), QStringLiteral("2"));
    EXPECT_EQ(Testo(locali, "Locale_tcost/Numero"), QStringLiteral("1"));
    EXPECT_EQ(Testo(locali, "Locale_nr/Numero"), QStringLiteral("1"));
}

TEST_F(Scrittura, QuirelaVariantNamesTheCompanionProduct)
{
    OpzioniDocumento o;
    o.quirela = true;
    const pugi::xml_node radice = Documento(o);
    EXPECT_TRUE(testo_.startsWith("<!--XML File generated by Quirela Professional 6.19.0000 on "));
    EXPECT_EQ(QString::fromUtf8(radice.name()), QStringLiteral("ProgettoQuirela"));
    EXPECT_EQ(TestoFiglio(radice, "IdentificativoXML"), QStringLiteral("ORVESTA-Quirela"));
    // The program name stays that of the writing program. Only the comment, the root and the
    // identifier tested above change to the companion's.
    EXPECT_EQ(TestoFiglio(radice, "Programma"), QStringLiteral("Falvena10 Professional"));
}

TEST_F(Scrittura, PlainXmlLeavesOutEveryPicture)
{
    CostruisciProgetto(Compatta);
    OpzioniDocumento o;
    o.xmlSemplice = true;
    const pugi::xml_node radice = Documento(o);
    // Even a missing picture would carry this data type in the full form, so its absence shows
    // that the elements are left out and not just emptied.
    EXPECT_FALSE(testo_.contains("bin.base64"));
    const QStringList nomi = Figli(radice);
    // Checking the neighbour shows the gap closed: in the full form the two pictures stand between
    // COP and DatiClimatici.
    EXPECT_EQ(nomi[nomi.indexOf(QStringLiteral("COP")) + 1], QStringLiteral("DatiClimatici"));
    const QStringList clima = Figli(radice.child("DatiClimatici"));
    // The same for the pictures of the climate data, which would come between these two elements.
    EXPECT_EQ(clima[clima.indexOf(QStringLiteral("Istat")) + 1], QStringLiteral("temperature_esterne"));
    EXPECT_EQ(Figli(SelezionaNodo(radice, "PontiTermiciTipo/PonteTermicoTipo")).size(), 4);
}

// ---- the save --------------------------------------------------------------

TEST_F(Scrittura, SaveClearsTheModifiedFlagAndAddsTheRecentFile)
{
    const QString percorso = cartella_.filePath(QStringLiteral("casa.fvn"));
    // Set first, so that the false after the save is the work of the save.
    aperto_.Aperto().ProgettoModificato = true;
    ASSERT_TRUE(SalvaProgettoXML(aperto_.Documento(), percorso, prova::SalvataggioDelProgramma()));
    EXPECT_FALSE(aperto_.Aperto().ProgettoModificato);
    // The entries count from 1, and the file just saved takes the first place.
    EXPECT_EQ(Impostazioni().FileRecenti[1], percorso);
    // The suspended messages and the status bar text must be back at rest once the save returns.
    EXPECT_FALSE(Stato().MessaggiSospesi);
    EXPECT_EQ(sbStatusBar().Testo(3), QString());
    EXPECT_TRUE(LeggiFile(percorso).startsWith("<!--"));
}

TEST_F(Scrittura, PlainXmlSaveIsAnExport)
{
    struct Caso {
        const char* dato;
        const char* scritto;
    };
    // An extension of another length is replaced as a whole, a name without one gets .xml added,
    // and .xml stays as it is.
    for (const Caso c : {Caso{"b.fvn", "b.xml"}, Caso{"b.ab", "b.xml"}, Caso{"b", "b.xml"}, Caso{"b.xml", "b.xml"}}) {
        const QString percorso = cartella_.filePath(QString::fromLatin1(c.dato));
        EXPECT_EQ(PercorsoXmlSemplice(percorso), cartella_.filePath(QString::fromLatin1(c.scritto)));
        // Set again for each row. An export leaves it true, because the project's own file has not
        // been written.
        aperto_.Aperto().ProgettoModificato = true;
        ASSERT_TRUE(SalvaProgettoXML(aperto_.Documento(), percorso, prova::SalvataggioDelProgramma(), false, true))
            << c.dato;
        EXPECT_TRUE(QFile::exists(cartella_.filePath(QString::fromLatin1(c.scritto))));
        EXPECT_TRUE(aperto_.Aperto().ProgettoModificato);
        EXPECT_EQ(Impostazioni().FileRecenti[1], QString());
    }
    // A bare file name without a folder must not gain one.
    EXPECT_EQ(PercorsoXmlSemplice(QStringLiteral("b.fvn")), QStringLiteral("b.xml"));
}

TEST_F(Scrittura, FailedSaveSaysWhyAndChangesNothing)
{
    // The folder manca is not created, so the file cannot be opened for writing.
    const QString percorso = cartella_.filePath(QStringLiteral("manca/casa.fvn"));
    aperto_.Aperto().ProgettoModificato = true;
    CatturaMessaggi cattura;
    // The connection is bound to this object and ends with it, so the lambda is not called after
    // the list it fills is gone.
    QObject finestra;
    QStringList salvati;
    QObject::connect(&aperto_.Documento().Avvisi(), &AvvisiProgetto::salvato, &finestra,
                     [&](const QString& p) { salvati << p; });
    EXPECT_FALSE(SalvaProgettoXML(aperto_.Documento(), percorso, prova::SalvataggioDelProgramma()));
    EXPECT_TRUE(salvati.isEmpty()); // nothing written, nothing told
    // Exactly one message is expected. The ASSERT protects the index in the lines below.
    ASSERT_EQ(cattura.messaggi.size(), 1u);
    EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Critica);
    EXPECT_TRUE(cattura.messaggi[0].testo.startsWith(QStringLiteral("Attenzione! Errore durante il salvataggio di ")));
    EXPECT_TRUE(cattura.messaggi[0].testo.contains(QStringLiteral("casa.fvn")));
    // The project still counts as modified after the failure, so its changes are not taken for
    // saved.
    EXPECT_TRUE(aperto_.Aperto().ProgettoModificato);
    EXPECT_EQ(Impostazioni().FileRecenti[1], QString());
    EXPECT_FALSE(Stato().MessaggiSospesi);
    EXPECT_FALSE(QFile::exists(percorso));
}

// A project written under its name is told to the windows; a plain XML
// export and the export of a copy are not saves of the project.
TEST_F(Scrittura, ASavedProjectIsToldToTheWindows)
{
    QObject finestra;
    QStringList salvati;
    QObject::connect(&aperto_.Documento().Avvisi(), &AvvisiProgetto::salvato, &finestra,
                     [&](const QString& p) { salvati << p; });
    const QString percorso = cartella_.filePath(QStringLiteral("casa.fvn"));
    // The first save is the one that must be told. The plain export that follows uses the same
    // document and must stay silent.
    ASSERT_TRUE(SalvaProgettoXML(aperto_.Documento(), percorso, prova::SalvataggioDelProgramma()));
    ASSERT_TRUE(SalvaProgettoXML(aperto_.Documento(), percorso, prova::SalvataggioDelProgramma(), false, true));
    // The copy is saved through the overload that takes a bare project without its document, so
    // this save is not announced either.
    auto copia = std::make_unique<Progetto>(aperto_.Aperto());
    ASSERT_TRUE(SalvaProgettoXML(*copia, cartella_.filePath(QStringLiteral("copia.fvn")),
                                 prova::SalvataggioDelProgramma()));
    // Comparing the whole list checks the path and also that there was one notice and no more.
    EXPECT_EQ(salvati, QStringList{percorso});
}

TEST_F(Scrittura, EditorInputIsCommittedBeforeTheDocumentIsBuilt)
{
    // The hook stands for an editor field not yet confirmed. If the document were built before it
    // runs, the new name would be missing from the file.
    Finestre().ConfermaInputEditor = [&] { aperto_.Aperto().DatiGenerali.committente = QStringLiteral(" Bianchi "); };
    ASSERT_TRUE(SalvaProgettoXML(aperto_.Documento(), cartella_.filePath(QStringLiteral("c.fvn")),
                                 prova::SalvataggioDelProgramma()));
    EXPECT_TRUE(LeggiFile(cartella_.filePath(QStringLiteral("c.fvn"))).contains("<committente>Bianchi</committente>"));
    // The blanks are trimmed on the way into the file. The model keeps the text as it was typed.
    EXPECT_EQ(aperto_.Aperto().DatiGenerali.committente, QStringLiteral(" Bianchi "));
}

// The creation moment and the working time come back whatever the user's locale.
TEST_F(Scrittura, DatesAndTimesComeBackInTheUsersLocale)
{
    // The locales differ in the order of day and month and in the clock. With 6 May a swap would
    // give 5 June, another valid date, and 14:05 shows up a lost afternoon.
    for (const char* nome : {"C", "it_IT", "de_DE", "en_GB", "en_US"}) {
        const QLocale locale{QString::fromLatin1(nome)};
        QLocale::setDefault(locale);
        // Each pass needs a new project, because the reopening has filled the document from the
        // file of the previous locale.
        NuovoProgetto(aperto_);
        aperto_.Aperto().DataCreazioneProgetto = QDateTime(QDate(2024, 5, 6), QTime(14, 5, 9));
        // The working time is a fraction of a day: 3723000 ms are 1 h 2 min 3 s, divided by the
        // 86400000 ms of a day.
        aperto_.Aperto().TempoImpiegato = 3723000 / 86400000.0;
        aperto_.Aperto().InizioLavoro = QDateTime(); // no time since: the save adds nothing
        ASSERT_TRUE(SalvaERiapri(QStringLiteral("fvn")));
        EXPECT_EQ(aperto_.Aperto().DataCreazioneProgetto.toString(Qt::ISODate).toStdString(), "2024-05-06T14:05:09")
            << nome;
        // Compared exactly, so the time read from the text has to give the very same quotient.
        EXPECT_EQ(aperto_.Aperto().TempoImpiegato, 3723000 / 86400000.0) << nome;
    }
}

} // namespace CALDAVIA_ID_SORGENTE
