/*
 * Shows and edits one climatic record: a sheet of boxes and lists, an editable grid of values and
 * two bar graphs. LogicaDatiClimatici holds the state; an edit is copied into it, its handler
 * runs, and Aggiorna then brings the result back to the widgets through AggiornaScheda. While that
 * copy runs, aggiornando_ is set so that signals raised by the program are not taken for the
 * user's. The graphs go another way: the logic calls GraficiDisegnati, and rendiGrafici refreshes
 * the views and keeps a picture of each for Immagine.
 */
#include "archives/ui/daticli.h"

#include "archives/ui/frmMultiRecord.h"
#include "core/InputNumerico.h"
#include "core/StatoApplicazione.h"
#include "platform/Twips.h"
#include "platform/grafici/ImmagineGrafico.h"
#include "platform/ui/CampiTesto.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/VistaGrafico.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace caldavia {

namespace {

// The sheet's boxes by row: index, label, filter (0 any, 1 unsigned, 2
// signed), read-only, length.
struct VoceScheda {
    int riga;
    const char* etichetta;
    int casella;   // Text1 index, -1 for a list
    int lista;     // Combo n, 0 for a box
    int filtro;
    int lunghezza;
};
// The order within a row sets the column: Zona climatica is the third entry of row 1, so it stands
// in column 2, as Combo2.
const VoceScheda VociScheda[] = {
    {0, "Comune", 1, 0, 0, 0},
    {0, "Provincia", -1, 1, 0, 0},
    {0, "Regione", -1, 4, 0, 0},
    {0, "Altitudine [m]", 2, 0, 1, 10},
    {1, "Latitudine", 4, 0, 1, 12},
    {1, "Longitudine", 5, 0, 1, 12},
    {1, "Zona climatica", -1, 2, 0, 0},
    {1, "Gradi giorno [GG]", 3, 0, 1, 10},
    {1, "Periodo di risc. [G]", 6, 0, -1, 10},
    {2, "Velocità del vento [m/s]", 7, 0, 1, 10},
    {2, "Zona di vento", -1, 3, 0, 0},
    {2, "Temp. est. di prog. [°C]", 8, 0, 2, 10},
    {2, "Umidità rel. esterna [%]", 0, 0, 1, 10},
};

} // namespace

// The base class owns the logic; logica_ here is the same object under its real type, so the cast
// holds only while this constructor is the one that makes it.
daticli::daticli(QSqlDatabase db, const ContestoFinestraArchivio& contesto, const ImpostazioniUtente& impostazioni,
                 QWidget* genitore)
    : FinestraArchivioWidget(std::make_unique<LogicaDatiClimatici>(std::move(db), contesto.archivio, impostazioni),
                             contesto, genitore),
      logica_(static_cast<LogicaDatiClimatici*>(&LogicaFrame()))
{
    setObjectName(QStringLiteral("daticli"));
    QWidget* scheda = costruisciScheda();
    ImpostaScheda(scheda);
    // Set after costruisciScheda, since rendiGrafici uses the views and the tab made there.
    logica_->GraficiDisegnati = [this] { rendiGrafici(); };
    logica_->SceltaMultipla = [this](const CondizioneSql& condizione) {
        return MostraSelezioneMultipla(logica_->RecADO().Database(), contesto_.archivio.stato,
                                       QStringLiteral("Dati Climatici"), condizione, this);
    };
}

daticli::~daticli()
{
    // The logic belongs to the base class and outlives this part of the window, so the callbacks
    // holding this are removed before the members they use are gone.
    logica_->GraficiDisegnati = {};
    logica_->SceltaMultipla = {};
}

// A menu entry takes no focus, so the box being typed in would not be
// committed: the tools read the record, which must hold what the box shows.
void daticli::committaCasellaAttiva()
{
    for (int i = 0; i <= 8; ++i)
        if (text1_[size_t(i)] && text1_[size_t(i)]->hasFocus() && text1_[size_t(i)]->isModified()) {
            // Cleared at the commit, so a second tool command with no typing in between finds
            // nothing to commit. The text goes into the logic before Text1_LostFocus is called for
            // it.
            text1_[size_t(i)]->setModified(false);
            logica_->Text1[size_t(i)] = text1_[size_t(i)]->text();
            logica_->Text1_LostFocus(i);
        }
}

// The order counts: Carica makes sure the window is loaded, then the box in use is committed, and
// only then does the logic compute, so that it works on what the user sees. The three methods
// below follow the same steps.
void daticli::CalcoloGradiGiorno()
{
    Carica();
    committaCasellaAttiva();
    logica_->CalcoloGradiGiorno();
    Aggiorna();
}

void daticli::CalcoloTemperatureEsterne()
{
    Carica();
    committaCasellaAttiva();
    logica_->CalcoloTemperatureEsterne();
    Aggiorna();
}

void daticli::CalcoloIrradiazioni()
{
    Carica();
    committaCasellaAttiva();
    logica_->CalcoloIrradiazioni();
    Aggiorna();
}

void daticli::CalcoloVelocitaVento()
{
    Carica();
    committaCasellaAttiva();
    logica_->CalcoloVelocitaVento();
    Aggiorna();
}

QWidget* daticli::costruisciScheda()
{
    auto* scheda = new QWidget;
    auto* v = new QVBoxLayout(scheda);
    auto* campi = new QGridLayout;
    campi->setHorizontalSpacing(6);
    campi->setVerticalSpacing(2);
    int colonna[3] = {0, 0, 0};
    for (const VoceScheda& voce : VociScheda) {
        // Every field takes two grid rows, caption above control: riga 2 puts its captions in row
        // 4 and its controls in row 5.
        const int r = voce.riga * 2;
        const int c = colonna[voce.riga]++;
        auto* etichetta = new QLabel(QString::fromUtf8(voce.etichetta));
        campi->addWidget(etichetta, r, c);
        QWidget* controllo;
        if (voce.casella >= 0) {
            auto* t = new QLineEdit;
            const int i = voce.casella;
            t->setObjectName(QStringLiteral("Text1(%1)").arg(i));
            if (i != 1)
                t->setAlignment(Qt::AlignRight);
            if (voce.lunghezza > 0)
                t->setMaxLength(voce.lunghezza);
            if (voce.filtro < 0)
                t->setReadOnly(true);
            else if (voce.filtro == 1)
                FiltraTasti(t, [](int16_t& k) { FiltraTastoDecimale(k); });
            else if (voce.filtro == 2)
                FiltraTasti(t, [](int16_t& k) { FiltraTastoConSegno(k); });
            SelezionaTuttoAlFuoco(t);
            t->installEventFilter(this);
            // textEdited comes from the user's editing and not from setText, so AggiornaScheda
            // does not mark the record. It also catches a paste by mouse, for which eventFilter
            // sees no key.
            connect(t, &QLineEdit::textEdited, this, [this, i](const QString& testo) {
                logica_->Text1[size_t(i)] = testo;
                logica_->Text1_KeyDown(i);
            });
            connect(t, &QLineEdit::editingFinished, this, [this, i] {
                if (aggiornando_)
                    return;
                logica_->Text1[size_t(i)] = text1_[size_t(i)]->text();
                logica_->Text1_LostFocus(i);
                Aggiorna();
            });
            text1_[size_t(i)] = t;
            controllo = t;
        } else {
            auto* l = new QComboBox;
            const int n = voce.lista;
            l->setObjectName(QStringLiteral("Combo%1").arg(n));
            const QStringList* voci[] = {nullptr, &logica_->Combo1Voci, &logica_->Combo2Voci, &logica_->Combo3Voci,
                                         &logica_->Combo4Voci};
            l->addItems(*voci[n]);
            // activated is sent for a user's choice only, so setCurrentIndex in AggiornaScheda
            // needs no guard here.
            connect(l, &QComboBox::activated, this, [this, n](int riga) {
                logica_->Combo_Click(n, riga);
                Aggiorna();
            });
            combo_[size_t(n)] = l;
            controllo = l;
        }
        etichetta->setBuddy(controllo);
        campi->addWidget(controllo, r + 1, c);
    }
    // The boxes keep their width; a wider window widens the empty column.
    text1_[1]->setMinimumWidth(int(TwipsInPixel(2400)));
    // Row 1 is the fullest, with five fields in columns 0 to 4, so column 5 is the empty one; a
    // sixth field there would take the stretch.
    campi->setColumnStretch(5, 1);
    v->addLayout(campi);

    tab1_ = new QTabWidget;
    tab1_->setObjectName(QStringLiteral("vsIndexTab1"));
    griglia_ = new Griglia;
    griglia_->setObjectName(QStringLiteral("Grid1"));
    CelleGriglia& g = griglia_->Celle();
    // The size must match the logic's Grid1, which AggiornaScheda copies cell by cell over 14 rows
    // and 9 columns; two rows and one column are fixed as headings.
    g.setRows(14);
    g.setCols(9);
    g.setFixedRows(2);
    g.setFixedCols(1);
    g.setColWidth(0, 1000);
    for (int c = 1; c <= 8; ++c)
        g.setColWidth(c, 740);
    connect(griglia_, &Griglia::premuto, this, [this](const EventoMouseGriglia& e) {
        if (e.pulsante != 1)
            return;
        logica_->ModificaCella(e.riga, e.colonna);
        Aggiorna();
    });
    griglia_->installEventFilter(this);
    tab1_->addTab(griglia_, QStringLiteral("Temperature ed Irradiazioni"));
    tab2_ = new QTabWidget;
    tab2_->setObjectName(QStringLiteral("vsIndexTab2"));
    grafico1_ = new VistaGrafico(&logica_->FWGraphBar1);
    grafico1_->setObjectName(QStringLiteral("FWGraphBar1"));
    grafico2_ = new VistaGrafico(&logica_->FWGraphBar2);
    grafico2_->setObjectName(QStringLiteral("FWGraphBar2"));
    tab2_->addTab(grafico1_, QStringLiteral("Temperature"));
    tab2_->addTab(grafico2_, QStringLiteral("Irradiazioni"));
    tab1_->addTab(tab2_, QStringLiteral("Grafici"));
    // Connected after the pages are added, because the first addTab already changes the current
    // page. setCurrentIndex raises this signal too, hence the test of aggiornando_.
    connect(tab1_, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (aggiornando_)
            return;
        logica_->vsIndexTab1_Click(pagina);
        Aggiorna();
    });
    connect(tab2_, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (!aggiornando_)
            logica_->vsIndexTab2_Click(pagina);
    });
    tab1_->setMinimumHeight(int(TwipsInPixel(4200)));
    v->addWidget(tab1_, 1);
    return scheda;
}

bool daticli::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Any key in a box marks the record modified, in the read-only one too.
    if (evento->type() == QEvent::KeyPress)
        for (int i = 0; i <= 8; ++i)
            if (oggetto == text1_[size_t(i)]) {
                const auto* k = static_cast<QKeyEvent*>(evento);
                // Tab and Shift+Tab only move the focus, so they do not count as a change.
                if (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab)
                    logica_->Text1_KeyDown(i);
                break;
            }
    if (oggetto == griglia_ && evento->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            const CelleGriglia& g = griglia_->Celle();
            logica_->ModificaCella(g.Row(), g.Col());
            Aggiorna();
            // Enter on the grid does what a press on the current cell does, and ends here so that
            // the grid does not handle it as well.
            return true;
        }
    }
    return FinestraArchivioWidget::eventFilter(oggetto, evento);
}

void daticli::AggiornaScheda()
{
    aggiornando_ = true;
    // Only a differing text is written, as setText moves the cursor to the end and clears the
    // modified flag that committaCasellaAttiva tests.
    for (int i = 0; i <= 8; ++i)
        if (text1_[size_t(i)] && text1_[size_t(i)]->text() != logica_->Text1[size_t(i)])
            text1_[size_t(i)]->setText(logica_->Text1[size_t(i)]);
    text1_[1]->setToolTip(logica_->SuggerimentoComune);
    const int righe[] = {-1, logica_->Combo1, logica_->Combo2, logica_->Combo3, logica_->Combo4};
    const QStringList* voci[] = {nullptr, &logica_->Combo1Voci, &logica_->Combo2Voci, &logica_->Combo3Voci,
                                 &logica_->Combo4Voci};
    for (int n = 1; n <= 4; ++n) {
        QComboBox* l = combo_[size_t(n)];
        // The record's own value beyond the list's items comes and goes with the record.
        bool uguali = l->count() == voci[n]->size();
        for (int i = 0; uguali && i < l->count(); ++i)
            uguali = l->itemText(i) == voci[n]->at(i);
        if (!uguali) {
            l->clear();
            l->addItems(*voci[n]);
        }
        // Comes after the refill, which changes the current item by itself; an index of -1 shows
        // no choice.
        l->setCurrentIndex(righe[n]);
    }
    CelleGriglia& g = griglia_->Celle();
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 9; ++c)
            if (g.TextMatrix(r, c) != logica_->Grid1[size_t(r)][c])
                g.setTextMatrix(r, c, logica_->Grid1[size_t(r)][c]);
    // If the logic's page is 1 and the tab shows 0, this raises currentChanged(1), which the
    // lambda drops because aggiornando_ is still true.
    if (tab1_->currentIndex() != logica_->vsIndexTab1)
        tab1_->setCurrentIndex(logica_->vsIndexTab1);
    if (tab2_->currentIndex() != logica_->vsIndexTab2)
        tab2_->setCurrentIndex(logica_->vsIndexTab2);
    aggiornando_ = false;
}

void daticli::vediGraph()
{
    Carica();
    logica_->vediGraph();
}

void daticli::rendiGrafici()
{
    grafico1_->Aggiorna();
    grafico2_->Aggiorna();
    // The pictures for Copy and the printouts, at the size the page shows
    // (the window's own size when the page was never laid out).
    QSize dimensione = tab2_->currentWidget() ? tab2_->currentWidget()->size() : QSize();
    // The invalid size of a missing page, -1 by -1, falls here too, as does a page of 90 by 400.
    // 7200 by 3600 twips are 480 by 240 pixels at 15 twips a pixel.
    if (dimensione.width() < 100 || dimensione.height() < 100)
        dimensione = QSize(int(TwipsInPixel(7200)), int(TwipsInPixel(3600)));
    immagine1_ = ImmagineGrafico(logica_->FWGraphBar1, dimensione);
    immagine2_ = ImmagineGrafico(logica_->FWGraphBar2, dimensione);
}

QImage daticli::Immagine(const QString& controllo) const
{
    // The pictures are those of the last rendiGrafici, null before the first one; another name
    // gives a null image.
    if (controllo == QLatin1String("FWGraphBar1"))
        return immagine1_;
    if (controllo == QLatin1String("FWGraphBar2"))
        return immagine2_;
    return {};
}

} // namespace caldavia
