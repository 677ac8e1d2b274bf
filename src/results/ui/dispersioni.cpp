/*
 * Shows the results that logica_ holds. The constructor builds the labels, tabs and fixed grids
 * once, and MostraPagine copies captions, visibility and pictures from the logic into them. Grids
 * are instead given the address of the logic's cells, so the refresh functions fill no grid. An
 * activation reported by AttivazioneFinestra runs Form_Activate, which has the logic work for the
 * current notes width and then refreshes the widgets. Form_Load comes before the pages are built;
 * Form_Unload follows once, from closeEvent or the destructor, under the flag caricata_.
 */
#include "results/ui/dispersioni.h"

#include "core/Notifiche.h"
#include "results/ui/AttivazioneFinestra.h"

#include "core/ServiziFinestre.h"
#include "platform/Twips.h"
#include "platform/ui/CasellaImmagine.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/SchedeC1.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace caldavia {

namespace {

constexpr int AltezzaTwips = 7600;
constexpr int LarghezzaTwips = 10890;

// Rounds to the nearest pixel, where a cast would cut off. A twip is 1/1440 inch, so at 96 DPI the
// window's 10890 by 7600 twips are 726 by 506.67 pixels, which gives 726 by 507.
int Pixel(double twips) { return int(std::lround(TwipsInPixel(twips))); }

// The caption holds the page titles divided by bars. The caller then adds the pages in the same
// order, so moving a page means moving its title too.
SchedeC1* Schede(const QString& nome, const QString& caption, QWidget* genitore)
{
    auto* s = new SchedeC1(genitore);
    s->setObjectName(nome);
    s->setCaption(caption);
    return s;
}

Griglia* NuovaGriglia(const QString& nome, CelleGriglia* celle)
{
    auto* g = new Griglia(celle);
    g->setObjectName(nome);
    return g;
}

// A value box: framed, its text to the right.
QLabel* Valore(const QString& nome)
{
    auto* l = new QLabel;
    l->setObjectName(nome);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(Pixel(1500));
    return l;
}

QLabel* Didascalia(const QString& nome)
{
    auto* l = new QLabel;
    l->setObjectName(nome);
    l->setWordWrap(true);
    l->setTextFormat(Qt::AutoText);
    return l;
}

// Copies the logic's state onto one label. A null label is skipped, because Label1_ and Label2_
// have slots for numbers that CostruisciCertificazione places in no frame: of the 48 in Label1_ it
// fills 26.
void MostraEtichetta(QLabel* l, const Etichetta& e)
{
    if (!l)
        return;
    l->setText(e.Caption);
    // The label's own font is read, changed in weight only and set again, so the smaller size
    // given to a subscript survives each refresh.
    QFont f = l->font();
    f.setBold(e.Bold);
    l->setFont(f);
    QPalette colori = l->palette();
    colori.setColor(QPalette::WindowText, ColoreQt(e.ForeColor));
    l->setPalette(colori);
    l->setVisible(e.Visible);
    l->setEnabled(e.Enabled);
}

// A frame of caption and value rows; a row's caption may be two labels, the
// second a subscript of the first.
struct RigaEtichette {
    // An index into Label1_, as pedice is, while valore indexes Label2_: {16, 17, 12} puts
    // Label1(16), its subscript Label1(17) and Label2(12) on one row.
    int didascalia;
    int pedice; // -1 none
    int valore;
};

} // namespace

dispersioni::dispersioni(DocumentoProgetto& documento, StatoApplicazione& stato, ImpostazioniUtente& impostazioni,
                         const ServiziMotoreCalcolo& servizi, RegistroComandi& comandi, BarraStato& barra,
                         ServiziFinestre& finestre, QWidget* parent)
    : FinestraDocumento(Tag::Dispersioni, parent),
      logica_(documento, stato, impostazioni, servizi, comandi, barra, DpiSchermo()), finestre_(finestre)
{
    setObjectName(QStringLiteral("dispersioni"));
    // Form_Load
    dimensione_ = QSize(Pixel(LarghezzaTwips), Pixel(AltezzaTwips));
    resize(dimensione_);
    logica_.Form_Load();
    caricata_ = true;
    setWindowTitle(CaptionDispersioni);
    // The grids' row titles fit their columns in the report font.
    setFont(QFont(QStringLiteral("Arial"), 8));

    auto* disposizione = new QVBoxLayout(this);
    disposizione->setContentsMargins(0, 0, 0, 0);

    PagineDispersioni& d = logica_.Dispersioni;
    vsIndexTab_dispersioni_ = Schede(QStringLiteral("vsIndexTab_dispersioni"),
                                     QStringLiteral("Dispersioni termiche|Dimensionamento impianto|Note"), this);
    vsIndexTab_dispersioni_->AggiungiFiglio(NuovaGriglia(QStringLiteral("Grid1_dispersioni"), &d.Grid1_dispersioni));

    auto* frame3 = new QFrame;
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto* righe = new QGridLayout(frame3);
    righe->setColumnStretch(0, 1);
    // Caption and value k share a row, and number 2 goes last. A new QGridLayout already counts
    // one row, so k = 0 lands on row 1 and k = 2 on row 5, while row 0 stays empty.
    for (int k : {0, 1, 3, 4, 2}) {
        Label1_risc_[size_t(k)] = Didascalia(QStringLiteral("Label1_risc(%1)").arg(k));
        Label2_risc_[size_t(k)] = Valore(QStringLiteral("Label2_risc(%1)").arg(k));
        const int r = righe->rowCount();
        righe->addWidget(Label1_risc_[size_t(k)], r, 0);
        righe->addWidget(Label2_risc_[size_t(k)], r, 1);
    }
    righe->setRowStretch(righe->rowCount(), 1);
    vsIndexTab_dispersioni_->AggiungiFiglio(frame3);

    GridNote_risc_ = NuovaGriglia(QStringLiteral("GridNote_risc"), &d.GridNote_risc);
    vsIndexTab_dispersioni_->AggiungiFiglio(GridNote_risc_);

    vsIndexTab2_ = Schede(QStringLiteral("vsIndexTab2"), CaptionVsIndexTab2, this);
    CostruisciCertificazione();

    disposizione->addWidget(vsIndexTab2_);
    disposizione->addWidget(vsIndexTab_dispersioni_);
    vsIndexTab2_->hide();
    vsIndexTab_dispersioni_->show();
    C1Tab4_->setCaption(QStringLiteral("Solare Termico ACS|Fotovoltaico"));
    // First showing, from the state Form_Load left. The tabs, grids and picture boxes must exist
    // by now, since MostraPagine uses them without a null check; only labels may be missing.
    MostraPagine();

    // The watcher is a child of this window, so Qt deletes it with the window and no pointer is
    // kept.
    new AttivazioneFinestra(this, [this] { Form_Activate(); });
    // Closing the project closes its results.
    connect(&documento.Avvisi(), &AvvisiProgetto::finestreRisultatiChiuse, this, [this] {
        if (QMdiSubWindow* sotto = SottoFinestra())
            sotto->close();
        else
            close();
    });
}

// Covers a window deleted without being closed: caricata_ is then still true. After closeEvent it
// is false, and the logic is not unloaded a second time.
dispersioni::~dispersioni()
{
    if (caricata_)
        logica_.Form_Unload();
}

// Builds the pages of vsIndexTab2_ from the inside out: a tab control gets its own pages first and
// is then added as a page of the one above. On the way it fills Label1_, Label2_ and immagini_ by
// index, which the refresh functions rely on.
QWidget* dispersioni::CostruisciCertificazione()
{
    PagineCertificazione& c = logica_.Certificazione;
    const auto grigliaMensile = [this](const QString& nome, CelleGriglia* celle) {
        Griglia* g = NuovaGriglia(nome, celle);
        connect(g, &Griglia::premuto, this,
                [this](const EventoMouseGriglia& e) { logica_.MouseDownGrigliaCertificazione(e.x); });
        return g;
    };

    vsIndexTab1_ = Schede(QStringLiteral("vsIndexTab1"), CaptionVsIndexTab1, vsIndexTab2_);
    vsIndexTab1_->AggiungiFiglio(grigliaMensile(QStringLiteral("Grid1"), &c.Grid1));
    vsIndexTab1_->AggiungiFiglio(grigliaMensile(QStringLiteral("Grid2"), &c.Grid2));
    SchedeC1* fab = Schede(QStringLiteral("vsIndexTab_fab"), QStringLiteral("Energia primaria|Acqua calda sanitaria"),
                           vsIndexTab1_);
    fab->AggiungiFiglio(grigliaMensile(QStringLiteral("Grid3"), &c.Grid3));
    fab->AggiungiFiglio(grigliaMensile(QStringLiteral("Grid4"), &c.Grid4));
    vsIndexTab1_->AggiungiFiglio(fab);
    C1TabZone_ = Schede(QStringLiteral("C1TabScambiTermiciZoneTermiche"), QStringLiteral("Zona termica"), vsIndexTab1_);
    C1TabZoneRaff_ =
        Schede(QStringLiteral("C1TabScambiTermiciZoneTermicheRaff"), QStringLiteral("Zona termica"), vsIndexTab1_);
    // The designed element 0 of each grid array, never shown.
    for (SchedeC1* s : {C1TabZone_, C1TabZoneRaff_}) {
        auto* zero = new Griglia;
        zero->setObjectName(s == C1TabZone_ ? QStringLiteral("GridScambiZone(0)")
                                            : QStringLiteral("GridScambiZoneRaff(0)"));
        zero->hide();
        s->AggiungiFiglio(zero);
    }
    vsIndexTab1_->AggiungiFiglio(C1TabZone_);
    vsIndexTab1_->AggiungiFiglio(C1TabZoneRaff_);
    vsIndexTab2_->AggiungiFiglio(vsIndexTab1_);

    vsIndexTab3_ = Schede(QStringLiteral("vsIndexTab3"), CaptionVsIndexTab3, vsIndexTab2_);
    const std::pair<const char*, CelleGriglia*> rendimenti[] = {
        {"Grid_rendimenti_emissione", &c.Grid_rendimenti_emissione},
        {"Grid_rendimenti_regolazione", &c.Grid_rendimenti_regolazione},
        {"Grid_rendimenti_distribuzione", &c.Grid_rendimenti_distribuzione},
        {"Grid_rendimenti_generazione", &c.Grid_rendimenti_generazione}};
    for (const auto& [nome, celle] : rendimenti)
        vsIndexTab3_->AggiungiFiglio(NuovaGriglia(QString::fromLatin1(nome), celle));
    vsIndexTab2_->AggiungiFiglio(vsIndexTab3_);

    vsIndexTab4_ = Schede(QStringLiteral("vsIndexTab4"), CaptionVsIndexTab4, vsIndexTab2_);
    // Makes a frame with one row for each entry and records the labels under the numbers given,
    // below 48 for Label1_ and below 39 for Label2_. A number used twice would leave the array
    // with the later label only, and the earlier one would no longer be refreshed.
    const auto frame = [this](const QString& nome, std::initializer_list<RigaEtichette> righe) {
        auto* f = new QFrame;
        f->setObjectName(nome);
        auto* g = new QGridLayout(f);
        g->setColumnStretch(0, 1);
        for (const RigaEtichette& r : righe) {
            const int riga = g->rowCount();
            auto* didascalia = new QWidget;
            auto* fila = new QHBoxLayout(didascalia);
            fila->setContentsMargins(0, 0, 0, 0);
            fila->setSpacing(0);
            Label1_[size_t(r.didascalia)] = Didascalia(QStringLiteral("Label1(%1)").arg(r.didascalia));
            fila->addWidget(Label1_[size_t(r.didascalia)]);
            if (r.pedice >= 0) {
                QLabel* pedice = Didascalia(QStringLiteral("Label1(%1)").arg(r.pedice));
                QFont piccolo = pedice->font();
                // Three quarters of the label's size: 12 points become 9. Being set on the label
                // itself, this size is not replaced by the font inherited from its parents.
                piccolo.setPointSizeF(piccolo.pointSizeF() * 0.75);
                pedice->setFont(piccolo);
                pedice->setAlignment(Qt::AlignBottom | Qt::AlignLeft);
                Label1_[size_t(r.pedice)] = pedice;
                Label1_[size_t(r.didascalia)]->setWordWrap(false);
                fila->addWidget(pedice);
            }
            fila->addStretch(1);
            Label2_[size_t(r.valore)] = Valore(QStringLiteral("Label2(%1)").arg(r.valore));
            g->addWidget(didascalia, riga, 0);
            g->addWidget(Label2_[size_t(r.valore)], riga, 1);
        }
        g->setRowStretch(g->rowCount(), 1);
        return f;
    };
    vsIndexTab4_->AggiungiFiglio(frame(QStringLiteral("Frame1"), {{34, -1, 27},
                                                                  {39, -1, 31},
                                                                  {40, -1, 32},
                                                                  {41, -1, 33},
                                                                  {47, -1, 38},
                                                                  {2, -1, 2},
                                                                  {1, -1, 1},
                                                                  {5, -1, 5},
                                                                  {46, -1, 37},
                                                                  {3, -1, 3},
                                                                  {8, -1, 6},
                                                                  {9, -1, 7}}));
    vsIndexTab4_->AggiungiFiglio(frame(QStringLiteral("Frame2(0)"),
                                       {{0, -1, 0}, {35, -1, 28}, {44, -1, 35}, {4, -1, 4}, {16, 17, 12}, {18, 19, 13}}));

    SchedeC1* c1tab1 = Schede(QStringLiteral("C1Tab1"), QStringLiteral("Generali|Strutture"), vsIndexTab4_);
    QFrame* generali =
        frame(QStringLiteral("Frame2(1)"),
              {{20, -1, 29}, {21, -1, 17}, {30, -1, 21}, {29, -1, 22}, {22, -1, 36}, {23, -1, 34}});
    auto* note = static_cast<QGridLayout*>(generali->layout());
    LabelNote_ = Didascalia(QStringLiteral("LabelNote"));
    Label3_ = Didascalia(QStringLiteral("Label3"));
    // The six rows stand on 1 to 6 and the lambda gave row 7 a stretch, so rowCount is now 8:
    // LabelNote goes on row 8 and Label3 on row 9, both across the two columns. Row 10 gets a
    // stretch too, so rows 7 and 10 share the spare height.
    note->addWidget(LabelNote_, note->rowCount(), 0, 1, 2);
    note->addWidget(Label3_, note->rowCount(), 0, 1, 2);
    note->setRowStretch(note->rowCount(), 1);
    c1tab1->AggiungiFiglio(generali);
    c1tab1->AggiungiFiglio(NuovaGriglia(QStringLiteral("GridU"), &c.GridU));
    vsIndexTab4_->AggiungiFiglio(c1tab1);

    // Puts each picture's box in a scroll area of its own. MostraPagine writes to each slot of
    // immagini_ without a null check, so each number below NumeroImmaginiCertificazione must be
    // listed in one of the two calls below.
    const auto pagineImmagini = [this](const QString& nome, const QString& caption,
                                       std::initializer_list<ImmagineCertificazione> quali) {
        SchedeC1* s = Schede(nome, caption, vsIndexTab4_);
        for (ImmagineCertificazione i : quali) {
            auto* casella = new CasellaImmagine;
            casella->setObjectName(NomiImmaginiCertificazione()[size_t(i)]);
            connect(casella, &CasellaImmagine::rilasciato, this, [this](int pulsante) {
                if (pulsante == 2 && finestre_.MostraMenuPopup)
                    finestre_.MostraMenuPopup(QStringLiteral("mnuEditCopia"));
            });
            immagini_[size_t(i)] = casella;
            auto* scorrimento = new QScrollArea;
            scorrimento->setWidget(casella);
            scorrimento->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            scorrimento->setFrameShape(QFrame::NoFrame);
            s->AggiungiFiglio(scorrimento);
        }
        return s;
    };
    vsIndexTab4_->AggiungiFiglio(pagineImmagini(QStringLiteral("C1Tab2"),
                                                QStringLiteral("Riscaldamento|Acqua calda sanitaria|Globale"),
                                                {Picture1, Picture4, PicPrestazioneGlobale}));
    vsIndexTab4_->AggiungiFiglio(
        pagineImmagini(QStringLiteral("C1Tab3"), QStringLiteral("Riscaldamento|Acqua calda sanitaria|Raffrescamento|Globale"),
                       {Picture2, Picture3, PicCruscottoRaffrescaemto, PicCruscottoGlobale}));
    vsIndexTab2_->AggiungiFiglio(vsIndexTab4_);

    GridNote_ = NuovaGriglia(QStringLiteral("GridNote"), &c.GridNote);
    vsIndexTab2_->AggiungiFiglio(GridNote_);

    C1Tab4_ = Schede(QStringLiteral("C1Tab4"), QString(), vsIndexTab2_);
    VSFlexGridSolareTermico_ = NuovaGriglia(QStringLiteral("VSFlexGridSolareTermico"), &c.VSFlexGridSolareTermico);
    VSFlexGridFotovoltaico_ = NuovaGriglia(QStringLiteral("VSFlexGridFotovoltaico"), &c.VSFlexGridFotovoltaico);
    C1Tab4_->AggiungiFiglio(VSFlexGridSolareTermico_);
    C1Tab4_->AggiungiFiglio(VSFlexGridFotovoltaico_);
    vsIndexTab2_->AggiungiFiglio(C1Tab4_);

    // The Copy command depends on the current page of both controls, so a click on either one
    // reports both, vsIndexTab4_ first.
    for (SchedeC1* s : {vsIndexTab2_, vsIndexTab4_})
        connect(s, &SchedeC1::cliccata, this,
                [this] { logica_.AggiornaPulsanteCopia(vsIndexTab4_->CurrTab(), vsIndexTab2_->CurrTab()); });
    return vsIndexTab2_;
}

int dispersioni::LarghezzaNote() const
{
    // A page not shown yet has no size of its own: the tab control's width,
    // less the page's and the grid's frames.
    const QWidget* schede = vsIndexTab_dispersioni_;
    // Takes off the grid's frame on both sides and 6 pixels more: a tab control 700 wide with a
    // frame of 1 gives 700 - 2 - 6 = 692. While the control has no width, the window's own less 8
    // is used.
    const int pixel = schede && schede->width() > 0 ? schede->width() - 2 * GridNote_risc_->frameWidth() - 6
                                                    : width() - 8;
    // At least one pixel is converted, so a very narrow window cannot give a negative width. At 96
    // DPI, 692 pixels are 10380 twips.
    return int(std::lround(PixelInTwips(std::max(pixel, 1))));
}

// The width is measured at each activation, as the window may have been resized since the last
// one. The refresh has to come second, because the labels still hold copies of what the logic had
// before.
void dispersioni::Form_Activate()
{
    logica_.Form_Activate(LarghezzaNote());
    MostraPagine();
}

void dispersioni::MostraPagine()
{
    MostraEtichette();
    MostraZone();
    const PagineCertificazione& c = logica_.Certificazione;
    vsIndexTab1_->setCaption(c.vsIndexTab1);
    vsIndexTab4_->setCaption(c.vsIndexTab4);
    vsIndexTab3_->setCaption(c.vsIndexTab3);
    vsIndexTab3_->setVisible(c.vsIndexTab3Visibile);
    vsIndexTab2_->setCaption(c.vsIndexTab2);
    C1Tab4_->setCaption(c.C1Tab4);
    VSFlexGridSolareTermico_->setVisible(c.SolareTermicoVisibile);
    VSFlexGridFotovoltaico_->setVisible(c.FotovoltaicoVisibile);
    for (int i = 0; i < NumeroImmaginiCertificazione; ++i)
        immagini_[size_t(i)]->ImpostaImmagine(c.Immagini[size_t(i)].Immagine());
}

void dispersioni::MostraEtichette()
{
    const PagineDispersioni& d = logica_.Dispersioni;
    for (size_t k = 0; k < Label1_risc_.size(); ++k) {
        MostraEtichetta(Label1_risc_[k], d.Label1_risc[k]);
        MostraEtichetta(Label2_risc_[k], d.Label2_risc[k]);
    }
    const PagineCertificazione& c = logica_.Certificazione;
    for (size_t k = 0; k < Label1_.size(); ++k)
        MostraEtichetta(Label1_[k], c.Label1[k]);
    for (size_t k = 0; k < Label2_.size(); ++k)
        MostraEtichetta(Label2_[k], c.Label2[k]);
    MostraEtichetta(LabelNote_, c.LabelNote);
    MostraEtichetta(Label3_, c.Label3);
}

void dispersioni::MostraZone()
{
    PagineCertificazione& c = logica_.Certificazione;
    C1TabZone_->setCaption(c.C1TabScambiTermiciZoneTermiche);
    C1TabZoneRaff_->setCaption(c.C1TabScambiTermiciZoneTermicheRaff);
    // Brings the grids level with the logic's cells, then shows the first ones. With 3 sets of
    // cells, 1 grid and mostrate 2, it makes the grids named (2) and (3), shows the first two and
    // hides the third. Grids are not removed here: those beyond mostrate are hidden and can be
    // shown again later.
    const auto allinea = [](SchedeC1* schede, std::vector<Griglia*>& griglie,
                            std::vector<std::unique_ptr<CelleGriglia>>& celle, const QString& nome, int mostrate) {
        while (griglie.size() < celle.size()) {
            const size_t n = griglie.size();
            // The vector holds unique_ptr, so growing it moves the pointers but not the cells, and
            // the address given to an earlier grid still holds. An entry must not be replaced,
            // since an existing grid is given no new address.
            Griglia* g = NuovaGriglia(QStringLiteral("%1(%2)").arg(nome).arg(n + 1), celle[n].get());
            griglie.push_back(g);
            schede->AggiungiFiglio(g);
        }
        for (size_t n = 0; n < griglie.size(); ++n)
            griglie[n]->setVisible(int(n) < mostrate);
    };
    allinea(C1TabZone_, GridScambiZone_, c.GridScambiZone, QStringLiteral("GridScambiZone"), c.ZoneMostrate);
    allinea(C1TabZoneRaff_, GridScambiZoneRaff_, c.GridScambiZoneRaff, QStringLiteral("GridScambiZoneRaff"),
            c.ZoneMostrate);
}

// Reads the picture from the logic, not from its box, so hidden pages make no difference. Names
// and pictures share one numbering; an unknown name gives a null image.
QImage dispersioni::Immagine(const QString& controllo) const
{
    const auto& nomi = NomiImmaginiCertificazione();
    for (size_t i = 0; i < nomi.size(); ++i)
        if (nomi[i] == controllo)
            return logica_.Certificazione.Immagini[i].Immagine();
    return {};
}

std::vector<std::pair<QString, QImage>> dispersioni::DiagrammiPerFile(const dispersioni* finestra)
{
    // Each element name with the box it comes from, in the order of the result. The box numbers
    // follow no pattern: PrestazioneACS comes from Picture4, CruscottoACS from Picture3. A box
    // name must be spelled exactly as NomiImmaginiCertificazione gives it, otherwise Immagine
    // returns a null picture without notice.
    static const std::pair<const char*, const char*> elementi[] = {
        {"PrestazioneRiscaldamento", "Picture1"},       {"PrestazioneACS", "Picture4"},
        {"PrestazioneGlobale", "PicPrestazioneGlobale"}, {"CruscottoRiscaldamento", "Picture2"},
        {"CruscottoACS", "Picture3"},                   {"CruscottoRaffrescamento", "PicCruscottoRaffrescaemto"},
        {"CruscottoGlobale", "PicCruscottoGlobale"}};
    std::vector<std::pair<QString, QImage>> immagini;
    for (const auto& [elemento, casella] : elementi)
        immagini.emplace_back(QString::fromLatin1(elemento),
                              finestra ? finestra->Immagine(QString::fromLatin1(casella)) : QImage());
    return immagini;
}

// Unloads the logic at once, since the object can live on after closing. Clearing the flag keeps a
// second close or the destructor from unloading it again.
void dispersioni::closeEvent(QCloseEvent* evento)
{
    if (caricata_) {
        logica_.Form_Unload();
        caricata_ = false;
    }
    evento->accept();
}

} // namespace caldavia
