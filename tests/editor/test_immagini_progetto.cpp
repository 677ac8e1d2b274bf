// The window's picture commands on the picture of the page in view.
#include "editor_prova.h"
#include "core/DocumentoProgetto.h"
#include "core/FinestraFiglia.h"

#include "core/Immagini.h"
#include "core/ComandiFile.h"
#include "core/ServiziFinestre.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/Scrittura.h"
#include "support/contesto_progetto.h"

#include <QClipboard>
#include <QGuiApplication>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

using B = LogicaProgetto::BersaglioImmagine;
using R = RispostaMessaggio;

// A page state: the main page, the building page, the catalogue page, the
// two sheets' pages, the opaque and glazed tab controls (-1 hidden) and the
// layer tab control.
struct Pagine {
    // The order is fixed, because the tables and calls below fill these by position. Pagina()
    // writes them to vsIndexTab1, vsIndexTab2, vsIndexTab7, C1Tab1(0), C1Tab1(1), C1Tab2, C1Tab3
    // and C1Tab2m.
    int tab1, tab2, tab7, schedaTipi, schedaPonti, opaco, vetrato, strato;
};

QImage Colore(QRgb colore, int larghezza = 8, int altezza = 4)
{
    QImage i(larghezza, altezza, QImage::Format_RGB32);
    // QImage leaves new pixels uninitialised, so without the fill the colour checks would read
    // random values.
    i.fill(colore);
    return i;
}

// Gives the top left pixel of encoded picture bytes, or 0 when they are empty or cannot be
// decoded. A colour made with qRgb has alpha 255, so 0 never equals one of the expected colours.
QRgb PrimoPunto(const QByteArray& byte)
{
    const QImage i = QImage::fromData(byte);
    return i.isNull() ? 0 : i.pixel(0, 0);
}

class ImmaginiProgetto : public EditorProva {
protected:
    // The base set-up runs first and the modified mark is cleared last, so each test starts
    // unmarked whatever the preparation did to the project.
    void SetUp() override
    {
        EditorProva::SetUp();
        TipoOpaco(P(), {{0.3f, 0.5f, 0, 0}});
        P().PontiTermiciTipo[1].in_uso = QStringLiteral("S");
        // These selections must agree with Campo(), which reads type 1, bridge 1 and layer 1
        // whatever is selected.
        logica->Catalogo().StrutturaSelezionata = 1;
        logica->Catalogo().PonteSelezionato = 1;
        logica->Catalogo().numstrati_struttura_corrente = 1;
        logica->Catalogo().strato_corrente = 1;
        file = FileTemporaneo(QStringLiteral("immagine_prova.png"));
        // PNG is lossless, so the colour read back after a load is exactly 200, 10, 10.
        ASSERT_TRUE(Colore(qRgb(200, 10, 10)).save(file, "PNG"));
        // The handler reads annullaDialogo and file at each call, so a test can switch to a
        // cancelled dialog after set-up. An empty result is the cancel.
        Finestre().DialogoFile = [this](const RichiestaDialogoFile&) -> std::optional<SceltaDialogoFile> {
            if (annullaDialogo)
                return std::nullopt;
            return SceltaDialogoFile{file, 1};
        };
        P().ProgettoModificato = false;
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it is dropped before the fixture goes; left in
        // place, a later call would use a dangling pointer.
        Finestre().DialogoFile = nullptr;
        EditorProva::TearDown();
    }
    void Pagina(const Pagine& p)
    {
        // A hidden tab control still gets a page number: -1 becomes 0 here, and only its
        // visibility, set below, tells it from a control that shows page 0.
        const std::pair<const char*, int> valori[] = {
            {"vsIndexTab1", p.tab1},        {"vsIndexTab2", p.tab2},         {"vsIndexTab7", p.tab7},
            {"C1Tab1(0)", p.schedaTipi},    {"C1Tab1(1)", p.schedaPonti},    {"C1Tab2", std::max(p.opaco, 0)},
            {"C1Tab3", std::max(p.vetrato, 0)}, {"C1Tab2m", p.strato}};
        for (const auto& [nome, valore] : valori)
            C().ImpostaValoreSilenzioso(QString::fromLatin1(nome), valore);
        // Page 0 counts as shown. The layer case has opaco 0 and vetrato -1, which shows C1Tab2 on
        // its first page and hides C1Tab3.
        C().Mostra(QStringLiteral("C1Tab2"), p.opaco >= 0);
        C().Mostra(QStringLiteral("C1Tab3"), p.vetrato >= 0);
    }
    // The field of a target, and the picture its control shows.
    QByteArray& Campo(B b)
    {
        // The result is a reference into the project, so a test can clear or fill the field
        // through it as well as read it.
        Progetto& p = P();
        switch (b) {
        case B::SchemaStruttura: return p.SchemiStruttureTipo[1];
        case B::PonteTipo: return p.ImmaginiPontiTipo[1];
        case B::Edificio: return p.DatiGenerali.immagine;
        case B::RetinoStrato: return p.StruttureEdilizieTipo[1].Strati[1].customPattern;
        // Opaque and glazed types share this one field, so writing for one target changes what the
        // other reads.
        default: return p.ImmaginiStruttureTipo[1];
        }
    }
    const QImage& Controllo(B b) const
    {
        // Unlike Campo(), this keeps the opaque and glazed pictures apart: one field feeds two
        // controls, and each page must show its own.
        const LogicaProgetto& l = *logica;
        switch (b) {
        case B::StrutturaOpaca: return l.Catalogo().ImmagineStrutturaOpaca;
        case B::SchemaStruttura: return l.Catalogo().Picture6;
        case B::StrutturaVetrata: return l.Catalogo().ImmagineStrutturaVetrata;
        case B::PonteTipo: return l.Catalogo().ImmaginePonteTipo;
        case B::Edificio: return l.Edificio().Image4;
        default: return l.Catalogo().Image2m;
        }
    }

    QString file;
    // Stays in force until it is reset, so a test that goes on to load a picture must set it back
    // to false.
    bool annullaDialogo = false;
};

// The pages that show each picture, and pages next to them that show none.
const std::pair<Pagine, B> CasiPagine[] = {
    {{3, 0, 0, 1, 0, 1, -1, 0}, B::StrutturaOpaca},
    {{3, 0, 0, 1, 0, 2, -1, 0}, B::SchemaStruttura},
    {{3, 0, 0, 1, 0, -1, 1, 0}, B::StrutturaVetrata},
    {{3, 0, 1, 0, 1, 1, -1, 0}, B::PonteTipo},
    {{1, 3, 0, 0, 0, 1, -1, 0}, B::Edificio},
    {{3, 0, 0, 1, 0, 0, -1, 1}, B::RetinoStrato},
    {{3, 0, 0, 1, 0, 0, -1, 0}, B::Nessuno},  // the layer list, not its sheet
    {{3, 0, 0, 0, 0, 1, -1, 0}, B::Nessuno},  // the list of types
    {{3, 0, 0, 1, 0, -1, 0, 0}, B::Nessuno},  // the windows of a glazed type
    {{3, 0, 0, 1, 0, -1, -1, 1}, B::Nessuno}, // no type shown
    {{3, 0, 1, 0, 0, 1, -1, 0}, B::Nessuno},  // the list of bridge types
    {{1, 2, 0, 0, 0, 1, -1, 0}, B::Nessuno},  // the building's other pages
    {{2, 3, 0, 1, 1, 1, -1, 1}, B::Nessuno},  // the plant
};

// Nessuno is left out because Campo() and Controllo() have no case for it and would answer with
// the defaults for another target.
const B Bersagli[] = {B::StrutturaOpaca, B::SchemaStruttura, B::StrutturaVetrata,
                      B::PonteTipo,      B::Edificio,        B::RetinoStrato};

// Takes the first row of CasiPagine with this target. For B::Edificio that is {1, 3, 0, 0, 0, 1,
// -1, 0}.
Pagine PaginaDi(B b)
{
    for (const auto& [pagine, bersaglio] : CasiPagine)
        if (bersaglio == b)
            return pagine;
    // Not reached for the targets in Bersagli, as each has a row. All zeros would show both the
    // opaque and the glazed control on page 0.
    return {};
}

TEST_F(ImmaginiProgetto, IlBersaglioSegueLePagineMostrate)
{
    int caso = 0;
    for (const auto& [pagine, atteso] : CasiPagine) {
        // Each call sets all eight values and both visibilities, so no case inherits a page from
        // the one before. The first two rows differ only in opaco, 1 or 2, and that alone moves
        // the target from the picture to the section.
        Pagina(pagine);
        EXPECT_EQ(logica->BersaglioImmagineCorrente(), atteso) << "caso " << caso;
        ++caso;
    }
}

TEST_F(ImmaginiProgetto, CaricaDaFileNelCampoENelControlloDelBersaglio)
{
    CatturaMessaggi cattura;
    for (B b : Bersagli) {
        SCOPED_TRACE(int(b));
        Pagina(PaginaDi(b));
        // Emptied first, so the bytes found afterwards can only come from this command.
        Campo(b).clear();
        P().ProgettoModificato = false;
        logica->Funzioni(QStringLiteral("image"));
        // The mark is expected for the section too, although nothing is loaded there: the command
        // marks the project whether or not a picture arrives.
        EXPECT_TRUE(P().ProgettoModificato);
        if (b == B::SchemaStruttura) {
            // The section is drawn, never loaded.
            EXPECT_TRUE(Campo(b).isEmpty());
            continue;
        }
        EXPECT_EQ(PrimoPunto(Campo(b)), qRgb(200, 10, 10));
        EXPECT_EQ(Controllo(b).size(), QSize(8, 4));
        // No other target took it.
        for (B altro : Bersagli) {
            // The addresses are compared as well as the targets, because the opaque and glazed
            // types return the same field and would otherwise fail each other's check.
            if (altro != b && &Campo(altro) != &Campo(b)) {
                EXPECT_TRUE(Campo(altro).isEmpty()) << int(altro);
            }
        }
        // Leaves nothing behind for the check of the other fields in the next round.
        Campo(b).clear();
    }

    // A cancelled dialog, or no picture page, changes nothing but the mark.
    Pagina(PaginaDi(B::Edificio));
    annullaDialogo = true;
    P().ProgettoModificato = false;
    logica->Funzioni(QStringLiteral("image"));
    EXPECT_TRUE(P().DatiGenerali.immagine.isEmpty());
    EXPECT_TRUE(P().ProgettoModificato);
    annullaDialogo = false;
    // Main page 2 leads to no picture, even with opaque page 1 shown, so the command has no
    // target.
    Pagina({2, 0, 0, 0, 0, 1, -1, 0});
    P().ProgettoModificato = false;
    logica->Funzioni(QStringLiteral("image"));
    for (B b : Bersagli)
        EXPECT_TRUE(Campo(b).isEmpty()) << int(b);
    EXPECT_TRUE(P().ProgettoModificato);

    // No item selected: nothing to write into.
    logica->Catalogo().StrutturaSelezionata = 0;
    logica->Catalogo().PonteSelezionato = 0;
    LogicaCatalogoStrutture& catalogo = logica->Catalogo();
    // The loads above may have left pictures in these controls; they are emptied so that a null
    // picture below proves nothing was shown.
    catalogo.ImmagineStrutturaOpaca = catalogo.ImmaginePonteTipo = catalogo.Image2m = QImage();
    // The layer is covered by the same selection as the type, since its hatch lies inside the
    // selected structure.
    for (B b : {B::StrutturaOpaca, B::PonteTipo, B::RetinoStrato}) {
        Pagina(PaginaDi(b));
        logica->Funzioni(QStringLiteral("image"));
        EXPECT_TRUE(Campo(b).isEmpty()) << int(b);
        EXPECT_TRUE(Controllo(b).isNull()) << int(b);
    }
    // An unknown key does nothing at all, and is reported.
    P().ProgettoModificato = false;
    QStringList segnalate;
    {
        // Unknown keys are collected only while this guard lives, hence the inner block around the
        // single call.
        const GuardiaChiaviFunzioni guardia(
            [&](const QString& membro, const QString& chiave) { segnalate << membro + QLatin1Char('|') + chiave; });
        // Differs from the working key only in its capital letter, so keys must match in case too.
        logica->Funzioni(QStringLiteral("Image"));
    }
    EXPECT_FALSE(P().ProgettoModificato);
    EXPECT_EQ(segnalate, QStringList{QStringLiteral("Funzioni|Image")});
}

TEST_F(ImmaginiProgetto, IncollaSoloUnaBitmapDegliAppunti)
{
    QClipboard* appunti = QGuiApplication::clipboard();
    ASSERT_NE(appunti, nullptr);
    Pagina(PaginaDi(B::Edificio));
    // A known picture is put in place so that a refused paste can be told from one that emptied
    // the field.
    P().DatiGenerali.immagine = BytesDaImmagine(Colore(qRgb(1, 2, 3)));
    appunti->setText(QStringLiteral("testo"));
    logica->Funzioni(QStringLiteral("imagepaste"));
    EXPECT_EQ(PrimoPunto(P().DatiGenerali.immagine), qRgb(1, 2, 3));
    // As with a cancelled load, the mark is set although the text on the clipboard changed no
    // picture.
    EXPECT_TRUE(P().ProgettoModificato);

    // Colour and size both differ from the earlier picture, so an old one cannot pass for the
    // pasted one.
    appunti->setImage(Colore(qRgb(0, 90, 0), 6, 6));
    for (B b : {B::StrutturaOpaca, B::PonteTipo, B::Edificio}) {
        Pagina(PaginaDi(b));
        logica->Funzioni(QStringLiteral("imagepaste"));
        EXPECT_EQ(PrimoPunto(Campo(b)), qRgb(0, 90, 0)) << int(b);
        EXPECT_EQ(Controllo(b).size(), QSize(6, 6)) << int(b);
    }
    // Not on the section.
    Pagina(PaginaDi(B::SchemaStruttura));
    logica->Funzioni(QStringLiteral("imagepaste"));
    EXPECT_TRUE(P().SchemiStruttureTipo[1].isEmpty());
    // The clipboard belongs to the whole application, so the picture would otherwise stay there
    // for later tests.
    appunti->clear();
}

TEST_F(ImmaginiProgetto, CancellaDopoLaDomanda)
{
    for (B b : Bersagli) {
        SCOPED_TRACE(int(b));
        Pagina(PaginaDi(b));
        // Filled again in each round, since the opaque round empties the field that the glazed one
        // shares.
        Campo(b) = BytesDaImmagine(Colore(qRgb(5, 5, 5)));
        P().ProgettoModificato = false;
        {
            // The block ends this capture before the one that answers yes begins. A refusal must
            // leave both the picture and the mark untouched.
            CatturaMessaggi no({R::No});
            logica->Funzioni(QStringLiteral("imagedel"));
            ASSERT_EQ(no.messaggi.size(), 1u);
            const Messaggio& m = no.messaggi[0];
            EXPECT_EQ(m.testo, QStringLiteral("Cancellare l'immagine?"));
            EXPECT_EQ(m.icona, IconaMessaggio::Esclamazione);
            EXPECT_EQ(m.pulsanti, PulsantiMessaggio::SiNo);
            EXPECT_EQ(m.predefinita, R::No);
        }
        EXPECT_FALSE(Campo(b).isEmpty());
        EXPECT_FALSE(P().ProgettoModificato);
        CatturaMessaggi si({R::Si});
        // The layer toolbar's key goes to the same command.
        if (b == B::RetinoStrato)
            logica->Catalogo().Toolbar2_ButtonClick(QStringLiteral("imagedel"));
        else
            logica->Funzioni(QStringLiteral("imagedel"));
        EXPECT_TRUE(Campo(b).isEmpty());
        EXPECT_TRUE(Controllo(b).isNull());
        EXPECT_TRUE(P().ProgettoModificato);
    }
}

TEST_F(ImmaginiProgetto, IlRidimensionamentoRiprendeLImmagineDelTipo)
{
    // The field is written directly, so the controls can only learn of the 3 by 7 picture through
    // the resize calls.
    P().ImmaginiStruttureTipo[1] = BytesDaImmagine(Colore(qRgb(9, 9, 9), 3, 7));
    logica->Picture_Resize(QStringLiteral("Picture2"));
    EXPECT_EQ(logica->Catalogo().ImmagineStrutturaOpaca.size(), QSize(3, 7));
    logica->Picture_Resize(QStringLiteral("Picture5"));
    EXPECT_EQ(logica->Catalogo().ImmagineStrutturaVetrata.size(), QSize(3, 7));
}

TEST_F(ImmaginiProgetto, IlMenuSiApreColTastoDestroSulleImmagini)
{
    QStringList menu;
    servizi_.MostraMenuPopup = [&](const QString& m) { menu << m; };
    logica->Immagine_MouseUp(QStringLiteral("Picture4"), 2);
    logica->Immagine_MouseUp(QStringLiteral("Image3"), 2);
    logica->Immagine_MouseUp(QStringLiteral("Picture4"), 1);
    logica->Immagine_MouseUp(QStringLiteral("Picture6"), 2);
    // Two of the four calls open the menu. Button 1 opens none, and neither does Picture6, which
    // holds the drawn section.
    EXPECT_EQ(menu, (QStringList{QStringLiteral("mnuPopUpImage"), QStringLiteral("mnuPopUpImage")}));
}

using ImmaginiProgettoSuFile = SuFile<ImmaginiProgetto>;

TEST_F(ImmaginiProgettoSuFile, ImmaginiDiEdificioEPonteSalvateERiaperte)
{
    CatturaMessaggi cattura;
    Pagina(PaginaDi(B::Edificio));
    logica->Funzioni(QStringLiteral("image"));
    // Another colour and size than the building's picture, so the two cannot be swapped unnoticed
    // in the file.
    P().ImmaginiPontiTipo[1] = BytesDaImmagine(Colore(qRgb(0, 0, 250), 5, 9), "PNG");
    const QString percorso = FileTemporaneo(QStringLiteral("immagini_riaperte.fvn"));
    ASSERT_TRUE(SalvaProgettoXML(DocumentoCorrente(), percorso, prova::SalvataggioDelProgramma()));
    // Loading goes into the same document that was saved, so the checks below read what came back
    // from the file.
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), percorso, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    logica->AggiornaProgetto();
    EXPECT_FALSE(P().ProgettoModificato);
    EXPECT_EQ(PrimoPunto(P().DatiGenerali.immagine), qRgb(200, 10, 10));
    EXPECT_EQ(logica->Edificio().Image4.size(), QSize(8, 4));
    EXPECT_EQ(QImage::fromData(P().ImmaginiPontiTipo[1]).size(), QSize(5, 9));
    EXPECT_EQ(PrimoPunto(P().ImmaginiPontiTipo[1]), qRgb(0, 0, 250));

    // A project without a picture shows none of the one before.
    P().DatiGenerali.immagine.clear();
    // Clearing the field leaves the control as it was; the refresh has to empty it.
    logica->AggiornaProgetto();
    EXPECT_TRUE(logica->Edificio().Image4.isNull());
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
