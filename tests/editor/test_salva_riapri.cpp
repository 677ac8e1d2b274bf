// A project edited in the window, written and opened again.
#include "editor_archivio_prova.h"
#include "core/DocumentoProgetto.h"
#include "editor_prova.h"

#include "archives/Schema.h"
#include "calc/Calcolo.h"
#include "core/ComandiFile.h"
#include "core/Immagini.h"
#include "core/ProgettoJson.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "editor/DatiClimaticiProgetto.h"
#include "editor/GeneratoreProgetto.h"
#include "editor/ListeFisse.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/Scrittura.h"
#include "support/contesto_progetto.h"

#include <QJsonDocument>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

// Edits a project through the window's logic, writes it to a temporary file, opens it again and
// checks that model, sheets and calculated figures are the same and that the reopened project is
// not marked modified. The program's current document is saved and loaded in place, so expected
// values are copied or turned into text before the load. This helper gives one list of the model's
// JSON as compact text for such a comparison. The last fixture does the same with data taken from
// an archive and with pictures.
QByteArray Voce(const char* tipo)
{
    // A key that is not in the JSON gives an empty array, equal before and after, so the name
    // passed must be one the model writes.
    return QJsonDocument(ModelloInJson(ProgettoCorrente()).value(QString::fromLatin1(tipo)).toArray()).toJson(QJsonDocument::Compact);
}

TEST_F(EditorProvaSuFile, SalvatoERiapertoIlProgettoTornaUgualeENonModificato)
{
    Progetto& p = P();
    Locale& l = p.Locali[1];
    // Starts from an empty room, so that only the fields set here differ from the defaults when
    // the lists are compared.
    l = LocaleVuoto();
    l.in_uso = QStringLiteral("S");
    l.temperatura_interna = 18;
    l.ElementoDiRadiatore.in_uso = QStringLiteral("S");
    p.ZoneTermiche[1].in_uso = QStringLiteral("S");

    // Looked up by its text, so the test follows the list if its order changes; the check below
    // rules out both an entry not found (-1) and the first two positions.
    const int laterizi = int(VociListaFissa(QStringLiteral("Combo1m")).indexOf(QStringLiteral("Laterizi")));
    ASSERT_GT(laterizi, 1);
    // One layer given by thickness and conductivity, one by conductance alone, so both ways of
    // describing a layer pass through the file.
    TipoOpaco(p, {{0.3f, 0.5f, 0, 0}, {0, 0, 5, 0}});
    StrutturaEdiliziaTipo& s1 = p.StruttureEdilizieTipo[1];
    s1.Strati[1].pattern = int16_t(laterizi);

    StrutturaEdiliziaTipo& s2 = p.StruttureEdilizieTipo[2];
    s2.in_uso = QStringLiteral("S");
    s2.tipos = QStringLiteral("V");
    s2.descrizione = QStringLiteral("Finestra");
    // The count is 1 while two entries are filled below; both entries are compared after the
    // reopening.
    s2.nserr = 1;
    s2.resistenza_interspazio = 0.2f;
    for (int k = 1; k <= 2; ++k) {
        s2.Serramenti[size_t(k)].area_vetro = 1.5f * float(k);
        s2.Serramenti[size_t(k)].trasm_vetro = 2.8f;
        s2.Serramenti[size_t(k)].area_telaio = 0.4f;
    }

    logica->AggiornaProgetto();
    logica->Catalogo().StrutturaSelezionata = 1;
    logica->Catalogo().mostra_struttura_edilizia(1);
    logica->Catalogo().ricalcola_struttura();
    // The layers give 0.3 / 0.5 + 1 / 5 = 0.8; the figure is 1 / 0.97, the other 0.17 being the
    // resistance of the two surfaces.
    EXPECT_EQ(C().Testo(QStringLiteral("Text1(46)")), QStringLiteral("1,031"));

    const QByteArray locali = Voce("Locale");
    // Copies are needed: s1 and s2 refer to the document's own project, which the load fills
    // again.
    const StrutturaEdiliziaTipo prima1 = s1, prima2 = s2;
    const QString percorso = FileTemporaneo(QStringLiteral("salva_riapri.fvn"));
    CatturaMessaggi cattura;
    ASSERT_TRUE(SalvaProgettoXML(DocumentoCorrente(), percorso, prova::SalvataggioDelProgramma()));
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), percorso, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    logica->AggiornaProgetto();
    // Checked after the refresh, so neither opening the file nor showing the project may set the
    // flag.
    EXPECT_FALSE(P().ProgettoModificato);
    // Compared as standard strings, so that a failure prints readable JSON.
    EXPECT_EQ(Voce("Locale").toStdString(), locali.toStdString());

    // The types as the file keeps them: the layers in use and the windows.
    const StrutturaEdiliziaTipo& dopo1 = P().StruttureEdilizieTipo[1];
    const StrutturaEdiliziaTipo& dopo2 = P().StruttureEdilizieTipo[2];
    for (int k = 1; k <= 2; ++k) {
        const Strato &a = prima1.Strati[size_t(k)], &b = dopo1.Strati[size_t(k)];
        EXPECT_TRUE(InUso(b.DatiMateriale.in_uso)) << k;
        // Compared exactly and not within a tolerance: the file must keep enough digits to give
        // back the same float.
        EXPECT_EQ(b.spessore, a.spessore) << k;
        EXPECT_EQ(b.DatiMateriale.conducibilita, a.DatiMateriale.conducibilita) << k;
        EXPECT_EQ(b.DatiMateriale.conduttanza, a.DatiMateriale.conduttanza) << k;
        EXPECT_EQ(b.pattern, a.pattern) << k;
        EXPECT_EQ(b.posizione, a.posizione) << k;
    }
    // Two layers were stored, so the third must come back free and not as an empty layer in use.
    EXPECT_FALSE(InUso(dopo1.Strati[3].DatiMateriale.in_uso));
    EXPECT_EQ(dopo2.tipos, QStringLiteral("V"));
    EXPECT_EQ(dopo2.nserr, 1);
    EXPECT_EQ(dopo2.resistenza_interspazio, prima2.resistenza_interspazio);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(dopo2.Serramenti[size_t(k)].area_vetro, prima2.Serramenti[size_t(k)].area_vetro) << k;
        EXPECT_EQ(dopo2.Serramenti[size_t(k)].area_telaio, prima2.Serramenti[size_t(k)].area_telaio) << k;
    }
    logica->Catalogo().StrutturaSelezionata = 1;
    logica->Catalogo().mostra_struttura_edilizia(1);
    // Calculated again from the reopened data, so an equal figure shows that nothing the
    // calculation needs was lost, and that recalculating an unchanged type leaves the flag alone.
    logica->Catalogo().ricalcola_struttura();
    EXPECT_EQ(C().Testo(QStringLiteral("Text1(46)")), QStringLiteral("1,031"));
    EXPECT_FALSE(P().ProgettoModificato);
}

// An unheated room made on its sheet names no unheated zone while the
// project has none (no warning of an undefined one), zone 1 once one is in
// use. A link to a record not yet made is shown, saved and calculated as the
// same number before and after the project is saved and opened again: the
// unheated room names unheated zone 1, which the project does not have, a
// heated room names zone 3 and a structure faces unheated room 2, neither
// made; the sheets show them and the energy need's warnings are the same.
TEST_F(EditorProvaSuFile, UnLegameAUnElementoNonAncoraFattoRestaDopoIlSalvataggio)
{
    Progetto& p = P();
    p.ZoneTermiche[1].in_uso = QStringLiteral("S");
    p.Locali[1] = LocaleVuoto();
    p.Locali[1].in_uso = QStringLiteral("S");
    p.Locali[1].zona = 3;
    TipoOpaco(p, {{0.3f, 0.5f, 0, 0}});
    StrutturaEdilizia& s = p.StruttureDisperdenti[1];
    s = StrutturaEdiliziaVuota();
    s.in_uso = QStringLiteral("S");
    s.zona_termica = 1;
    s.locale = 1;
    s.superficie = 10;
    // An unheated room is named by its number added to this code; room 2 is the LNR02 the sheet
    // shows further down.
    s.adiacenza = int16_t(CodiceNonRiscaldato + 2);
    DatiClimatici& clima = p.DatiGenerali.DatiClimatici;
    clima.comune = QStringLiteral("BOLOGNA");
    clima.zona_climatica = QStringLiteral("E");
    clima.gradi_giorno = 2259;
    clima.periodo_riscaldamento = 183;
    clima.temprif = -5;
    // The same weather in every month is enough here: the warnings are compared, not the energy
    // figures.
    for (int m = 1; m <= 12; ++m) {
        clima.temperature_esterne[size_t(m)] = 5;
        clima.irraggiamenti[size_t(m)][3] = 8;
    }
    logica->AggiornaProgetto();
    // Answers the dialog's request with a kind and a factor, so that CliccaFattoreBu() below can
    // complete and make the unheated room.
    dialoghi_.frmFattoreBu = [](RichiestaFattoreBu& r) {
        r.tipoCalcoloBu = 1;
        return QStringLiteral("0,5");
    };
    // Refreshes the window, then joins three cells: the zone of the unheated room, the zone of the
    // heated one and what the structure faces. The refresh is part of it, so the same call serves
    // before and after the reopening.
    const auto mostrati = [&] {
        logica->AggiornaProgetto();
        return QStringList{logica->Griglia(QStringLiteral("VSGrid1(4)"))->TextMatrix(7, 1),
                           logica->Griglia(QStringLiteral("VSGrid1(0)"))->TextMatrix(19, 1),
                           logica->Griglia(QStringLiteral("VSFlexGrid3(1)"))->TextMatrix(6, 1)}
            .join(QLatin1Char('|'))
            .toStdString();
    };
    // Runs the whole calculation and joins the warnings of both lists, whose entries count from 1.
    // The order is kept, so a warning that moves is noticed as well as one that is lost.
    const auto avvisi = [&] {
        esegui_calcoli(DocumentoCorrente(), Impostazioni(), ServiziCalcolo());
        QStringList a;
        for (int k = 1; k <= P().NumeroAvvisiFabbisogno; ++k)
            a << P().AvvisiFabbisogno[size_t(k)];
        for (int k = 1; k <= P().NumeroAvvisiDispersioni; ++k)
            a << P().AvvisiDispersioni[size_t(k)];
        return a.join(QLatin1Char('\n')).toStdString();
    };
    const std::string nonDefinita = "In alcuni locali non riscaldati è indicata una zona non riscaldata non definita";
    for (const bool conZona : {false, true}) {
        SCOPED_TRACE(conZona);
        // Room and zone are emptied at each pass, so the room is made anew by the click and its
        // zone follows only from whether zone 1 is in use.
        p.Locali_nr[1] = Locale_nrVuoto();
        p.ZoneNonRiscaldate[1] = ZonaNonRiscaldataVuota();
        p.ZoneNonRiscaldate[1].in_uso = conZona ? QStringLiteral("S") : QStringLiteral("N");
        logica->AggiornaProgetto();
        CliccaFattoreBu(1);
        ASSERT_TRUE(InUso(p.Locali_nr[1].in_uso));
        EXPECT_EQ(p.Locali_nr[1].zona, conZona ? 1 : 0);
        EXPECT_EQ(logica->Griglia(QStringLiteral("VSGrid1(4)"))->TextMatrix(7, 1), QString::fromLatin1(conZona ? "1" : "0"));
        EXPECT_EQ(avvisi().find(nonDefinita), std::string::npos);
    }
    // The zone is freed again while the room is made to name it: this is the link to a missing
    // record that the file has to keep.
    p.ZoneNonRiscaldate[1] = ZonaNonRiscaldataVuota();
    p.Locali_nr[1].zona = 1;
    const std::string celle = mostrati();
    EXPECT_EQ(celle, "1|3|LNR02");
    const std::string prima = avvisi();
    // The warning does appear now, which also shows that the searches in the loop looked for the
    // right text.
    EXPECT_NE(prima.find(nonDefinita), std::string::npos);
    // Goes through P() at every call, so after the load it reads the numbers of the reopened
    // project.
    const auto legami = [&] {
        const StrutturaEdilizia& t = P().StruttureDisperdenti[1];
        return std::vector<int>{P().Locali_nr[1].zona, P().Locali[1].zona, t.zona_termica, t.locale, t.adiacenza,
                                t.struttura_tipo};
    };
    const std::vector<int> legamiPrima = legami();

    const QString percorso = FileTemporaneo(QStringLiteral("legami_liberi.fvn"));
    CatturaMessaggi cattura;
    ASSERT_TRUE(SalvaProgettoXML(DocumentoCorrente(), percorso, prova::SalvataggioDelProgramma()));
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), percorso, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    // The numbers must come back as they were, 1, 3 and room 2; a reader that cleared links to
    // missing records would change the cells and also silence the warning.
    EXPECT_EQ(mostrati(), celle);
    EXPECT_EQ(avvisi(), prima);
    EXPECT_EQ(legami(), legamiPrima);
}

// What the window took from the archive and the pictures it was given stay
// through a save and a reopen, and the window shows them without marking the
// reopened project modified.
class SalvaRiapriArchivio : public LogicaSuArchivio {
public:
    // The save and the load below work on the program's current document, so the fixture has to
    // edit that same one.
    SalvaRiapriArchivio() { documento_ = &DocumentoCorrente(); }
    static QImage Colore(QRgb colore, int larghezza, int altezza)
    {
        QImage i(larghezza, altezza, QImage::Format_RGB32);
        i.fill(colore);
        return i;
    }
    // A missing picture gives 0, which no colour made by qRgb equals since those are opaque; the
    // comparison then fails without reading a pixel that is not there.
    static QRgb PrimoPunto(const QImage& i) { return i.isNull() ? 0 : i.pixel(0, 0); }
};

TEST_P(SalvaRiapriArchivio, IlPrelevatoELeImmaginiRestanoEIlProgettoSiRiapreNonModificato)
{
    Valori clima = {{"Comune", "Castell'Arquato"}, {"Provincia", "PC"}, {"GradiGiorno", 2500.0}};
    for (int m = 1; m <= 12; ++m)
        clima.push_back({QStringLiteral("Irr_dir_") + SuffissiMesi()[m - 1], double(m)});
    Inserisci("DatiClimatici", clima);
    Inserisci("Generatori", {{"Marca", "Orvesta"}, {"Modello", "Caldaia 24"}, {"PotenzaNom", 24.0}});
    const long long muro = Inserisci("StruttureEdilizie", {{"Descrizione", "Muro in laterizio"},
                                                           {"tipos", "O"},
                                                           {"resistenza_termica_sup_interna", 0.13},
                                                           {"resistenza_termica_sup_esterna", 0.04},
                                                           {"trasmittanza", 1.299}});
    // The layer is tied to its structure by the key returned from the insertion, so the structure
    // has to be stored first.
    Inserisci("Strati", {{"ID_struttura_edilizia", muro},
                         {"Posizione", 1},
                         {"Spessore", 0.3},
                         {"Descrizione", "Laterizio"},
                         {"conducibilità", 0.5}});
    // A blue picture of 9 by 5 points; the building's is red and 8 by 4, so the two cannot be
    // mistaken for each other, nor width for height.
    const long long ponte = Inserisci("PontiTermici", {{"Descrizione", "Ponte d'angolo"},
                                                       {"tipologia", "A"},
                                                       {"trasm_lin", 0.15},
                                                       {"immagine", BytesDaImmagine(Colore(qRgb(0, 0, 250), 9, 5))}});
    const QString figura = FileTemporaneo(QStringLiteral("edificio_riaperto.png"));
    ASSERT_TRUE(Colore(qRgb(200, 10, 10), 8, 4).save(figura, "PNG"));
    // Answers the request for a file with the picture written above; the loading by the "image"
    // command goes through here.
    Finestre().DialogoFile = [&](const RichiestaDialogoFile&) -> std::optional<SceltaDialogoFile> {
        return SceltaDialogoFile{figura, 1};
    };

    // A piece from the middle of the name, with its apostrophe, which must reach the query as text
    // and not end a string in it.
    digitato = {QStringLiteral("ll'a"), false};
    ASSERT_TRUE(TrovaDatiClimatici(Doc(), logica->ContestoArchivio()));
    // In lower case, while the archive has "Caldaia 24": the search does not look at the case.
    digitato = {QStringLiteral("caldaia"), false};
    ASSERT_TRUE(RicercaGeneratore(Doc(), logica->ContestoArchivio()));
    logica->AggiornaProgetto();
    // The structure found by its description, the bridge taken by key, the
    // building's picture loaded on its page.
    logica->Griglia(QStringLiteral("VSFlexGrid1"))->setRow(1);
    digitato = {QStringLiteral("laterizio"), false};
    logica->Catalogo().RicercaStruttura();
    ASSERT_EQ(P().StruttureEdilizieTipo[1].in_uso, QStringLiteral("S"));
    // The stored 1.299 agrees with the layer: 1 / (0.13 + 0.3 / 0.5 + 0.04) = 1 / 0.77.
    EXPECT_EQ(C().Testo(QStringLiteral("Text1(46)")), QStringLiteral("1,299"));
    logica->Griglia(QStringLiteral("VSFlexGrid2"))->setRow(1);
    logica->Catalogo().PrelevaPonteTermicoArchivio(int32_t(ponte));
    ASSERT_EQ(P().PontiTermiciTipo[1].in_uso, QStringLiteral("S"));
    logica->ClickScheda(QStringLiteral("vsIndexTab1"), 1);
    logica->ClickScheda(QStringLiteral("vsIndexTab2"), 3);
    logica->Funzioni(QStringLiteral("image"));
    ASSERT_FALSE(P().DatiGenerali.immagine.isEmpty());
    EXPECT_TRUE(P().ProgettoModificato);

    const QString percorso = FileTemporaneo(QStringLiteral("prelevato_riaperto.fvn"));
    CatturaMessaggi cattura;
    ASSERT_TRUE(SalvaProgettoXML(DocumentoCorrente(), percorso, prova::SalvataggioDelProgramma()));
    // Empties the document first, so that what is found after the load can only come from the
    // file.
    NuovoProgettoSenzaAvviso(DocumentoCorrente());
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), percorso, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    EXPECT_TRUE(cattura.messaggi.empty());
    // The window's refresh leaves the reopened model as the file gave it.
    const QByteArray aperto = QJsonDocument(ModelloInJson(ProgettoCorrente())).toJson(QJsonDocument::Compact);
    logica->AggiornaProgetto();
    EXPECT_FALSE(P().ProgettoModificato);
    EXPECT_EQ(QJsonDocument(ModelloInJson(ProgettoCorrente())).toJson(QJsonDocument::Compact).toStdString(), aperto.toStdString());

    const Progetto& p = P();
    EXPECT_EQ(p.DatiGenerali.DatiClimatici.comune, QStringLiteral("Castell'Arquato"));
    EXPECT_EQ(p.DatiGenerali.DatiClimatici.irraggiamenti[7][1], 7);
    EXPECT_EQ(p.DatiGenerali.modello_generatore, QStringLiteral("Caldaia 24"));
    EXPECT_EQ(p.StruttureEdilizieTipo[1].descrizione, QStringLiteral("Muro in laterizio"));
    EXPECT_FLOAT_EQ(p.StruttureEdilizieTipo[1].Strati[1].DatiMateriale.conducibilita, 0.5f);
    EXPECT_EQ(p.PontiTermiciTipo[1].descrizione, QStringLiteral("Ponte d'angolo"));
    EXPECT_FLOAT_EQ(p.PontiTermiciTipo[1].trasm_lin, 0.15f);
    // The red point shows that the building's picture came back from the file and was decoded
    // again by the refresh.
    EXPECT_EQ(PrimoPunto(logica->Edificio().Image4), qRgb(200, 10, 10));

    // The window shows them again, still without a change.
    logica->Griglia(QStringLiteral("VSFlexGrid1"))->setRow(1);
    EXPECT_EQ(C().Testo(QStringLiteral("Text1(46)")), QStringLiteral("1,299"));
    logica->Griglia(QStringLiteral("VSFlexGrid2"))->setRow(1);
    EXPECT_EQ(C().Testo(QStringLiteral("Text1(39)")), QStringLiteral("0,150"));
    // The size and the blue point together show that the picture taken from the archive is kept in
    // the project itself.
    EXPECT_EQ(logica->Catalogo().ImmaginePonteTipo.size(), QSize(9, 5));
    EXPECT_EQ(PrimoPunto(logica->Catalogo().ImmaginePonteTipo), qRgb(0, 0, 250));
    EXPECT_EQ(logica->Griglia(QStringLiteral("VSFlexGrid1"))->TextMatrix(1, 2), QStringLiteral("1,299"));
    // Checked once more at the end, since choosing the rows has filled both sheets after the check
    // above.
    EXPECT_FALSE(P().ProgettoModificato);
}

// The suite takes the engine as its parameter, as the fixture requires, and is run on SQLite
// alone.
INSTANTIATE_TEST_SUITE_P(Motori, SalvaRiapriArchivio, ::testing::Values(Motore::SQLite), NomeMotore);
} // namespace CALDAVIA_ID_SORGENTE

} // namespace caldavia::prova
