// The project's thermal-bridge types in the window's logic: the list and its
// menu, the card, making, pasting and deleting a type, and the exchange with
// the archive of thermal bridges through the window's members.
#include "editor_archivio_prova.h"
#include "editor_prova.h"

#include "core/BarraStato.h"
#include "core/Immagini.h"
#include "core/Notifiche.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"

#include <QSignalSpy>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

using R = RispostaMessaggio;

// Drives the catalogue of bridge types through the logic object: the fixture fills three types, a
// test selects a list row, calls a member of Catalogo() and reads the outcome back from the
// project, the grid cells, the controls and the status bar. Selection comes first, because making,
// pasting and deleting act on PonteSelezionato, which follows the current row of the list.
// Questions are answered from the replies queued in a CatturaMessaggi, which also records the
// texts shown. A second suite repeats the exchange against an archive, where rows are taken from
// and added to its tables.
QByteArray Figura(QRgb colore, int larghezza = 6, int altezza = 4)
{
    QImage i(larghezza, altezza, QImage::Format_RGB32);
    i.fill(colore);
    return BytesDaImmagine(i, "PNG");
}

// A null image answers 0, which no colour made by qRgb can equal because qRgb sets the alpha byte
// to 255. A comparison with an expected colour therefore fails cleanly when the picture is
// missing.
QRgb PrimoPunto(const QImage& i) { return i.isNull() ? 0 : i.pixel(0, 0); }

// The slot is reset to the empty record before the fields are set, so nothing of an earlier type
// survives in it. The number n is both the array slot and the number in the code shown to the
// user: slot 3 appears as P3.
void Ponte(Progetto& p, int n, const char* descrizione, float psi, const char* tipologia = "A1")
{
    PonteTermicoTipo& t = p.PontiTermiciTipo[size_t(n)];
    t = PonteTermicoTipoVuoto();
    t.in_uso = QStringLiteral("S");
    t.descrizione = QString::fromUtf8(descrizione);
    t.tipologia = QString::fromUtf8(tipologia);
    t.trasm_lin = psi;
}

// A dispersing bridge of slot k, of type tipo.
void Disperdente(Progetto& p, int k, int16_t tipo, float lunghezza)
{
    // The bridge refers to its type by slot number, not by a copy of its data. Deleting a type
    // therefore has to find the bridges whose ponte_tipo holds that number.
    PonteTermico& b = p.PontiTermiciDisperdenti[size_t(k)];
    b = PonteTermicoVuoto();
    b.in_uso = QStringLiteral("S");
    b.ponte_tipo = tipo;
    b.locale = 1;
    b.lunghezza = lunghezza;
}

// Three types are in use after SetUp, so row 4 is the first free one, a boundary several tests
// rely on. The menu hook records the name of each popup instead of showing it.
class TipiPonte : public EditorProva {
protected:
    void SetUp() override
    {
        EditorProva::SetUp();
        Ponte(P(), 1, "Angolo", 0.1f);
        // The texts of type 2 are padded with blanks, so that a test can tell the stored text,
        // which keeps them, from the text on the card, which is trimmed.
        Ponte(P(), 2, "  Balcone  ", 0.15f, " B2 ");
        Ponte(P(), 3, "Pilastro", 0.3f);
        // Type 2 alone gets a picture. Its 20 x 10 size differs from the 6 x 4 default of Figura,
        // so the size is enough to recognise it on the card.
        P().ImmaginiPontiTipo[2] = Figura(qRgb(0, 0, 200), 20, 10);
        // The types were written straight into the project, so the grids and controls have to be
        // refreshed before a test reads them.
        logica->AggiornaProgetto();
        servizi_.MostraMenuPopup = [this](const QString& m) { menu << m; };
        // Cleared last, so that a later check of ProgettoModificato speaks of the action under
        // test and not of this preparation.
        P().ProgettoModificato = false;
    }
    // Row numbers of this grid equal type slots. Column 0 holds the code, column 1 the description
    // and column 2 the linear transmittance with three decimals.
    CelleGriglia& Lista() { return *logica->Griglia(QStringLiteral("VSFlexGrid2")); }
    // The catalogue's bridge page in view, its list tab current.
    void PaginaPonti()
    {
        logica->ClickScheda(QStringLiteral("vsIndexTab1"), 3);
        logica->ClickScheda(QStringLiteral("vsIndexTab7"), 1);
        C().ImpostaValore(QStringLiteral("C1Tab1(1)"), 0);
    }
    // Moving the current row is enough to select: PonteSelezionato is updated by the row change
    // itself, with no click event needed.
    void Seleziona(int riga) { Lista().setRow(riga); }
    QStringList menu;
};

// Checks both ends of the range that has a menu, then the two conditions that alter the outcome:
// the button pressed and the tab in view.
TEST_F(TipiPonte, IlTastoDestroSullaListaApreIlMenuFinoAllaPrimaRigaLibera)
{
    PaginaPonti();
    struct Caso {
        int riga;
        bool menu;
    };
    // Types 1 to 3 in use: the first free row 4 has the menu, row 5 none;
    // the header row is no slot.
    for (const Caso c : {Caso{2, true}, Caso{3, true}, Caso{4, true}, Caso{5, false}, Caso{0, false}}) {
        SCOPED_TRACE(c.riga);
        menu.clear();
        // Old text is planted in the pane, so that finding it empty afterwards proves that the
        // handler cleared it.
        sbStatusBar().ImpostaTesto(1, QStringLiteral("vecchio"));
        EventoMouseGriglia e;
        e.pulsante = 2;
        e.riga = c.riga;
        e.colonna = 1;
        logica->Catalogo().VSFlexGrid2_MouseUp(e);
        EXPECT_EQ(menu.size(), c.menu ? 1 : 0);
        if (c.menu) {
            EXPECT_EQ(menu[0], QStringLiteral("mnuPopUpPonte"));
            EXPECT_EQ(logica->Catalogo().PonteSelezionato, c.riga);
            EXPECT_EQ(Lista().Row(), c.riga);
            EXPECT_TRUE(sbStatusBar().Testo(1).isEmpty());
        }
    }
    // The left button opens nothing; with the card in view the row under the
    // pointer does not become current, the selected type stays.
    menu.clear();
    // Type 2 is selected and the later right click falls on row 3. The two numbers must differ, or
    // the check that the selection stays would prove nothing.
    Seleziona(2);
    EventoMouseGriglia sinistro;
    sinistro.pulsante = 1;
    sinistro.riga = 3;
    logica->Catalogo().VSFlexGrid2_MouseUp(sinistro);
    EXPECT_TRUE(menu.isEmpty());
    // Value 1 of this tab is the card. The menu still opens there, but it concerns the type shown
    // on the card, not the row under the pointer.
    C().ImpostaValore(QStringLiteral("C1Tab1(1)"), 1);
    EventoMouseGriglia destro;
    destro.pulsante = 2;
    destro.riga = 3;
    logica->Catalogo().VSFlexGrid2_MouseUp(destro);
    EXPECT_EQ(logica->Catalogo().PonteSelezionato, 2);
    EXPECT_EQ(menu, QStringList{QStringLiteral("mnuPopUpPonte")});
    EXPECT_FALSE(P().ProgettoModificato);
}

// Follows one selection from type with picture to type without, to free row, and back to a type in
// use. Each step starts from what the previous one left on the card, so stale contents would show.
TEST_F(TipiPonte, LaRigaCorrenteRiempieLaSchedaOLaNasconde)
{
    PaginaPonti();
    Seleziona(2);
    EXPECT_EQ(logica->Catalogo().PonteSelezionato, 2);
    // The tab's text lists its pages separated by a bar. The page Scheda is offered for a type in
    // use and withdrawn for a free row.
    EXPECT_EQ(C().Testo(QStringLiteral("C1Tab1(1)")), QStringLiteral("Elenco|Scheda"));
    EXPECT_EQ(C().Testo(QStringLiteral("Label4")), QStringLiteral("Ponte termico di progetto codice P2"));
    EXPECT_EQ(C().Testo(QStringLiteral("Text1(37)")), QStringLiteral("B2"));
    EXPECT_EQ(C().Testo(QStringLiteral("Text1(38)")), QStringLiteral("Balcone"));
    // The stored 0.15 is shown with three decimals and a decimal comma, whatever the number of
    // digits it needs.
    EXPECT_EQ(C().Testo(QStringLiteral("Text1(39)")), QStringLiteral("0,150"));
    EXPECT_EQ(logica->Catalogo().ImmaginePonteTipo.size(), QSize(20, 10));
    // The card's picture commands reach this type.
    C().ImpostaValore(QStringLiteral("C1Tab1(1)"), 1);
    EXPECT_EQ(logica->BersaglioImmagineCorrente(), LogicaProgetto::BersaglioImmagine::PonteTipo);

    // A type without picture shows none of the one before; a free row only
    // the list.
    Seleziona(1);
    EXPECT_TRUE(logica->Catalogo().ImmaginePonteTipo.isNull());
    Seleziona(7);
    EXPECT_EQ(logica->Catalogo().PonteSelezionato, 7);
    EXPECT_EQ(C().Testo(QStringLiteral("C1Tab1(1)")), QStringLiteral("Elenco"));
    // The card was made current above, so the free row has to bring the tab back to page 0 as well
    // as remove the second page.
    EXPECT_EQ(C().Valore(QStringLiteral("C1Tab1(1)")), 0);
    EXPECT_FALSE(P().ProgettoModificato);

    // The card's boxes commit into the selected type.
    Seleziona(3);
    // Box 39 is the transmittance. Type 2 was on the card earlier, so its unchanged 0.15 shows
    // that the value goes to the type selected now.
    Digita(39, QStringLiteral("0,45"));
    EXPECT_FLOAT_EQ(P().PontiTermiciTipo[3].trasm_lin, 0.45f);
    EXPECT_FLOAT_EQ(P().PontiTermiciTipo[2].trasm_lin, 0.15f);
}

// A free row is filled without a question. A row in use is overwritten after a Yes and left as it
// was after a No.
TEST_F(TipiPonte, NuovoPonteSuRigaLiberaOInUso)
{
    struct Caso {
        int riga;
        std::vector<R> risposte;
        bool domanda, fatto;
    };
    for (const Caso& c : {Caso{4, {}, false, true}, Caso{2, {R::No}, true, false}, Caso{2, {R::Si}, true, true}}) {
        SCOPED_TRACE(c.riga);
        // The fixture is rebuilt for each case, because the previous one may have written into the
        // project or changed the selection.
        SetUp();
        Seleziona(c.riga);
        // A copy, not a reference: it has to keep the values from before the call for the refused
        // case.
        const PonteTermicoTipo prima = P().PontiTermiciTipo[size_t(c.riga)];
        CatturaMessaggi m(c.risposte);
        logica->Catalogo().NuovoPonteTermico();
        ASSERT_EQ(m.messaggi.size(), c.domanda ? 1u : 0u);
        if (c.domanda) {
            EXPECT_EQ(m.messaggi[0].testo, QStringLiteral("Cancellare i dati del ponte termico di progetto?"));
        }
        const PonteTermicoTipo& t = P().PontiTermiciTipo[size_t(c.riga)];
        EXPECT_EQ(P().ProgettoModificato, c.fatto);
        if (!c.fatto) {
            EXPECT_EQ(t.descrizione, prima.descrizione);
            EXPECT_FALSE(P().ImmaginiPontiTipo[2].isEmpty());
            continue;
        }
        EXPECT_EQ(t.in_uso, QStringLiteral("S"));
        EXPECT_EQ(t.descrizione, QStringLiteral("Nuovo ponte termico"));
        EXPECT_EQ(t.tipologia, QString());
        EXPECT_EQ(t.trasm_lin, 0);
        // For row 4 the picture was already absent. For row 2 this shows that the 20 x 10 picture
        // goes together with the old data.
        EXPECT_TRUE(P().ImmaginiPontiTipo[size_t(c.riga)].isEmpty());
        // No AggiornaProgetto is called in between, so the member itself has to refresh the list
        // and the card.
        EXPECT_EQ(Lista().TextMatrix(c.riga, 1), QStringLiteral("Nuovo ponte termico"));
        EXPECT_EQ(Lista().TextMatrix(c.riga, 2), QStringLiteral("0,000"));
        EXPECT_EQ(C().Testo(QStringLiteral("C1Tab1(1)")), QStringLiteral("Elenco|Scheda"));
        EXPECT_EQ(C().Testo(QStringLiteral("Text1(38)")), QStringLiteral("Nuovo ponte termico"));
        EXPECT_TRUE(logica->Catalogo().ImmaginePonteTipo.isNull());
    }
}

// The clipboard is copied field by field as it stands, blanks included. The list trims for
// display: " Ponte d'angolo " is stored with its blanks and shown without them.
TEST_F(TipiPonte, IncollaDagliAppuntiComeSonoConLaLoroImmagine)
{
    PonteTermicoArchivio& a = Stato().AppuntiPonteTermico;
    a.ID_ponte_termico = 9;
    a.descrizione = QStringLiteral(" Ponte d'angolo ");
    a.tipologia = QStringLiteral("C3");
    a.trasm_lin = 0.25f;
    a.immagine = Figura(qRgb(10, 200, 10));
    Seleziona(2);
    {
        // The inner block ends the life of this capture before the next one with a different reply
        // is set up.
        CatturaMessaggi no({R::No});
        logica->Catalogo().IncollaPonteTermico();
        ASSERT_EQ(no.messaggi.size(), 1u);
        EXPECT_EQ(no.messaggi[0].testo,
                  QStringLiteral("Sostituire il ponte termico di progetto con quello presente negli appunti?"));
    }
    EXPECT_EQ(P().PontiTermiciTipo[2].descrizione, QStringLiteral("  Balcone  "));
    EXPECT_FALSE(P().ProgettoModificato);
    {
        CatturaMessaggi si({R::Si});
        logica->Catalogo().IncollaPonteTermico();
    }
    const PonteTermicoTipo& t = P().PontiTermiciTipo[2];
    EXPECT_EQ(t.descrizione, QStringLiteral(" Ponte d'angolo "));
    EXPECT_EQ(t.tipologia, QStringLiteral("C3"));
    EXPECT_FLOAT_EQ(t.trasm_lin, 0.25f);
    // Compares the encoded bytes, so the picture has to arrive without being decoded and encoded
    // again. The next check then looks at the decoded image on the card.
    EXPECT_EQ(P().ImmaginiPontiTipo[2], a.immagine);
    EXPECT_EQ(PrimoPunto(logica->Catalogo().ImmaginePonteTipo), qRgb(10, 200, 10));
    EXPECT_EQ(Lista().TextMatrix(2, 1), QStringLiteral("Ponte d'angolo"));
    EXPECT_EQ(Lista().TextMatrix(2, 2), QStringLiteral("0,250"));
    EXPECT_TRUE(P().ProgettoModificato);

    // A clipboard without picture leaves the type without one; a free row
    // takes it without a question.
    a.immagine.clear();
    // Row 4 is free, so the empty reply list suffices. The variable a refers to the clipboard
    // itself, so the picture was removed there and not from a copy.
    Seleziona(4);
    CatturaMessaggi nessuna;
    logica->Catalogo().IncollaPonteTermico();
    EXPECT_TRUE(nessuna.messaggi.empty());
    EXPECT_EQ(P().PontiTermiciTipo[4].in_uso, QStringLiteral("S"));
    EXPECT_TRUE(P().ImmaginiPontiTipo[4].isEmpty());
}

TEST_F(TipiPonte, CancellareUnTipoCancellaIPontiDisperdentiDiQuelTipo)
{
    // Bridges 2 and 5 of type 3 go, the others close up in their order.
    const float lunghezze[] = {1, 2, 3, 4, 5};
    // With lengths 1 to 5 as markers, the types 1, 3, 2, 1, 3 lose their second and fifth entry.
    // What remains are lengths 1, 3 and 4 in slots 1 to 3.
    const int16_t tipi[] = {1, 3, 2, 1, 3};
    for (int k = 1; k <= 5; ++k)
        Disperdente(P(), k, tipi[k - 1], lunghezze[k - 1]);
    logica->AggiornaProgetto();
    Seleziona(3);
    struct Caso {
        std::vector<R> risposte;
        size_t domande;
        bool fatto;
    };
    // The fixture is not rebuilt here, so the order matters: both refusals must leave everything
    // in place for the final case to find type 3 and its bridges.
    for (const Caso& c : {Caso{{R::No}, 1, false}, Caso{{R::Si, R::No}, 2, false}, Caso{{R::Si, R::Si}, 2, true}}) {
        SCOPED_TRACE(c.domande);
        CatturaMessaggi m(c.risposte);
        logica->Catalogo().CancellaPonteTermico();
        ASSERT_EQ(m.messaggi.size(), c.domande);
        EXPECT_EQ(m.messaggi[0].testo, QStringLiteral("Cancellare il ponte termico di progetto codice P3\r\n\r\n"
                                                      "'Pilastro'"));
        if (c.domande == 2) {
            EXPECT_EQ(m.messaggi[1].testo,
                      QStringLiteral("Attenzione! La cancellazione del ponte termico di progetto codice P3 comporterà "
                                     "la cancellazione dal progetto di tutti i ponti termici con questo codice.\r\n\r\n"
                                     "Si vuole procedere?"));
        }
        EXPECT_EQ(P().ProgettoModificato, c.fatto);
        EXPECT_EQ(InUso(P().PontiTermiciTipo[3].in_uso), !c.fatto);
        // Slot 5 held a bridge of type 3. It becomes free on success both because that bridge goes
        // and because the others move down.
        EXPECT_EQ(InUso(P().PontiTermiciDisperdenti[5].in_uso), !c.fatto);
    }
    const auto& b = P().PontiTermiciDisperdenti;
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(InUso(b[size_t(k)].in_uso)) << k;
        EXPECT_NE(b[size_t(k)].ponte_tipo, 3) << k;
    }
    EXPECT_FLOAT_EQ(b[1].lunghezza, 1);
    EXPECT_FLOAT_EQ(b[2].lunghezza, 3);
    EXPECT_FLOAT_EQ(b[3].lunghezza, 4);
    EXPECT_FALSE(InUso(b[4].in_uso));
    // The deleted type carries the code "000", whereas a type just made by NuovoPonteTermico has
    // an empty one.
    EXPECT_EQ(P().PontiTermiciTipo[3].tipologia, QStringLiteral("000"));
    EXPECT_TRUE(Lista().TextMatrix(3, 1).isEmpty());
    EXPECT_TRUE(Lista().TextMatrix(3, 2).isEmpty());
    // The row keeps its code P3 although its other cells are blank, so the slot is still offered
    // in the list as a free one.
    EXPECT_EQ(Lista().TextMatrix(3, 0), QStringLiteral("P3"));
    EXPECT_EQ(C().Testo(QStringLiteral("C1Tab1(1)")), QStringLiteral("Elenco"));
}

TEST_F(TipiPonte, SenzaTipoSelezionatoNessunMembroCambiaNulla)
{
    ASSERT_EQ(logica->Catalogo().PonteSelezionato, 0);
    // The clipboard gets an ID and two Yes replies are queued, so that the missing selection is
    // what decides the outcome.
    Stato().AppuntiPonteTermico.ID_ponte_termico = 3;
    CatturaMessaggi m({R::Si, R::Si});
    logica->Catalogo().NuovoPonteTermico();
    logica->Catalogo().IncollaPonteTermico();
    logica->Catalogo().CancellaPonteTermico();
    EXPECT_TRUE(m.messaggi.empty());
    EXPECT_FALSE(P().ProgettoModificato);
    EXPECT_FALSE(InUso(P().PontiTermiciTipo[0].in_uso));
}

// ------------------------------------------------ with the archive

class TipiPonteArchivio : public LogicaSuArchivio {};

// Starts from a type in use that has a picture, so that taking an archive row without one must
// also clear the old picture. The bridge on the sheet depends on the type through its slot number
// 1.
TEST_P(TipiPonteArchivio, PrelevatoDalMenuSiVedeInListaSchedaEFogli)
{
    // A dispersing bridge of type 1 shows the transmittance of the taken
    // type, a row without picture too.
    Disperdente(P(), 1, 1, 2.5f);
    Ponte(P(), 1, "Vecchio", 0.9f);
    P().ImmaginiPontiTipo[1] = Figura(qRgb(1, 1, 1));
    logica->AggiornaProgetto();
    // The row is given neither a code nor a picture. The code reaches the project as "000" and the
    // description is trimmed, unlike a paste from the clipboard.
    const long long senza = Inserisci("PontiTermici", {{"Descrizione", "  Ponte d'angolo "}, {"trasm_lin", 0.15}});
    logica->Griglia(QStringLiteral("VSFlexGrid2"))->setRow(1);
    {
        CatturaMessaggi zero;
        // The ID 0 stands for no row chosen: a message about the closed archive window appears and
        // type 1 keeps its data.
        logica->Catalogo().PrelevaPonteTermicoArchivio(0);
        ASSERT_EQ(zero.messaggi.size(), 1u);
        EXPECT_TRUE(zero.messaggi[0].testo.startsWith(QStringLiteral("La finestra 'Archivio ponti termici' è chiusa")));
    }
    EXPECT_EQ(P().PontiTermiciTipo[1].descrizione, QStringLiteral("Vecchio"));
    CatturaMessaggi si({R::Si});
    logica->Catalogo().PrelevaPonteTermicoArchivio(int32_t(senza));
    const PonteTermicoTipo& t = P().PontiTermiciTipo[1];
    EXPECT_EQ(t.descrizione, QStringLiteral("Ponte d'angolo"));
    EXPECT_EQ(t.tipologia, QStringLiteral("000"));
    const CelleGriglia& lista = *logica->Griglia(QStringLiteral("VSFlexGrid2"));
    EXPECT_EQ(lista.TextMatrix(1, 1), QStringLiteral("Ponte d'angolo"));
    EXPECT_EQ(lista.TextMatrix(1, 2), QStringLiteral("0,150"));
    EXPECT_EQ(logica->Controlli().Testo(QStringLiteral("Text1(38)")), QStringLiteral("Ponte d'angolo"));
    EXPECT_EQ(logica->Controlli().Testo(QStringLiteral("Text1(37)")), QStringLiteral("000"));
    EXPECT_TRUE(logica->Catalogo().ImmaginePonteTipo.isNull());
    // Row 4 of this sheet holds the transmittance of the first dispersing bridge. It has to be
    // refreshed although the bridge record itself did not change.
    EXPECT_EQ(logica->Griglia(QStringLiteral("VSFlexGrid3(2)"))->TextMatrix(4, 1), QStringLiteral("0,150"));
    EXPECT_TRUE(P().ProgettoModificato);
}

// Both inserts go through a question, and the notice to the archive windows must follow a real
// insert, not a refused one.
TEST_P(TipiPonteArchivio, MemorizzareInArchivioAvvisaLeFinestreDellArchivio)
{
    Ponte(P(), 1, "Ponte d'angolo", 0.15f);
    StrutturaEdiliziaTipo& s = P().StruttureEdilizieTipo[1];
    s.in_uso = QStringLiteral("S");
    s.tipos = QStringLiteral("O");
    s.descrizione = QStringLiteral("Muro");
    logica->AggiornaProgetto();
    logica->Griglia(QStringLiteral("VSFlexGrid2"))->setRow(1);
    logica->Griglia(QStringLiteral("VSFlexGrid1"))->setRow(1);
    P().ProgettoModificato = false;
    // The spy is attached before the first call, so that a signal sent in spite of a No would be
    // counted too.
    QSignalSpy avvisi(&AvvisiDegliArchivi(), &AvvisiArchivi::righeAggiunte);
    {
        CatturaMessaggi no({R::No, R::No});
        logica->Catalogo().InserisciPonteTermicoArchivio();
        logica->Catalogo().InserisciStrutturaEdiliziaArchivio();
        EXPECT_EQ(no.messaggi.size(), 2u);
    }
    EXPECT_EQ(avvisi.size(), 0);
    {
        CatturaMessaggi si({R::Si, R::Si});
        logica->Catalogo().InserisciPonteTermicoArchivio();
        logica->Catalogo().InserisciStrutturaEdiliziaArchivio();
    }
    ASSERT_EQ(avvisi.size(), 2);
    // The first argument of the signal names the table that grew, in the order of the two calls.
    EXPECT_EQ(avvisi[0][0].toString(), QStringLiteral("PontiTermici"));
    EXPECT_EQ(avvisi[1][0].toString(), QStringLiteral("StruttureEdilizie"));
    EXPECT_EQ(Conta("PontiTermici"), 1);
    EXPECT_EQ(Conta("StruttureEdilizie"), 1);
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Struttura edilizia inserita in archivio"));
    // Copying into the archive reads the project without altering it, so there is nothing new to
    // save.
    EXPECT_FALSE(P().ProgettoModificato);
}

INSTANTIATE_TEST_SUITE_P(Motori, TipiPonteArchivio, ::testing::Values(Motore::SQLite), NomeMotore);
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
