/*
 * Shows the charts that logica_ holds, with one VistaGrafico for each chart name. The constructor
 * loads the logic, builds two sets of tab pages and shows only vsIndexTab_falvena_. Whenever a
 * method here has the logic activate or draw the charts, AggiornaViste follows and refreshes the
 * views in viste_. Inside a frame AttivazioneFinestra drives Form_Activate and Form_Deactivate;
 * ImmaginiGraficiFuoriCornice works without a frame, activates the window itself and collects the
 * pictures through ImmaginiPerFile.
 */
#include "results/ui/frmGrafici.h"

#include "core/Notifiche.h"
#include "platform/Twips.h"
#include "platform/ui/VistaGrafico.h"
#include "platform/ui/SchedeC1.h"
#include "results/ui/AttivazioneFinestra.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

namespace caldavia {

namespace {

int Pixel(double twips) { return int(std::lround(TwipsInPixel(twips))); }

SchedeC1* Schede(const QString& nome, const QString& caption, QWidget* genitore)
{
    auto* s = new SchedeC1(genitore);
    s->setObjectName(nome);
    s->setCaption(caption);
    return s;
}

} // namespace

frmGrafici::frmGrafici(DocumentoProgetto& documento, StatoApplicazione& stato, ImpostazioniUtente& impostazioni,
                       const ServiziMotoreCalcolo& servizi, RegistroComandi& comandi, BarraStato& barra,
                       const ServiziFinestre& finestre, QWidget* parent)
    : FinestraDocumento(Tag::Grafici, parent), logica_(documento, stato, impostazioni, servizi, comandi, barra, finestre)
{
    setObjectName(QStringLiteral("frmGrafici"));
    // Form_Load
    logica_.Form_Load();
    caricata_ = true;
    const auto [larghezza, altezza] = logica_.Dimensioni(FinestraDocumento::Stato() == StatoFinestra::Normale);
    dimensione_ = QSize(Pixel(larghezza), Pixel(altezza));
    resize(dimensione_);
    setWindowTitle(CaptionGrafici);

    // One name ties three things together: the chart in the logic, the widget's object name and
    // the key in viste_. A view made in another way would be missed by AggiornaViste and
    // ImmagineGrafico.
    const auto vista = [this](const QString& nome) {
        auto* v = new VistaGrafico(logica_.Grafici.PerNome(nome));
        v->setObjectName(nome);
        viste_.insert(nome, v);
        return v;
    };
    vsIndexTab_falvena_ = Schede(QStringLiteral("vsIndexTab_falvena"), CaptionVsIndexTabFalvena, this);
    for (const QString& nome : GraficiRisultati::NomiFalvena())
        vsIndexTab_falvena_->AggiungiFiglio(vista(nome));

    // The pages are added below in the order of these five titles: Dispersioni gets vsIndexTab2,
    // Apporti FWGraphPie2, Temperature FWGraphBar4, Fabbisogni C1Tab1 and Verifiche vsIndexTab3.
    vsIndexTab1_ = Schede(QStringLiteral("vsIndexTab1"),
                          QStringLiteral("Dispersioni|Apporti|Temperature|Fabbisogni|Verifiche"), this);
    SchedeC1* dispersioni = Schede(QStringLiteral("vsIndexTab2"),
                                   QStringLiteral("Globali|Strutture generali|Strutture disperdenti|Esposizione"),
                                   vsIndexTab1_);
    for (const char* nome : {"FWGraphPie1", "FWGraphBar1", "FWGraphBar2", "FWGraphBar3"})
        dispersioni->AggiungiFiglio(vista(QString::fromLatin1(nome)));
    vsIndexTab1_->AggiungiFiglio(dispersioni);
    vsIndexTab1_->AggiungiFiglio(vista(QStringLiteral("FWGraphPie2")));
    vsIndexTab1_->AggiungiFiglio(vista(QStringLiteral("FWGraphBar4")));
    SchedeC1* fabbisogni = Schede(QStringLiteral("C1Tab1"),
                                  QStringLiteral("Fabbisogni totali|Apporti termici utili e fabbisogno termico"),
                                  vsIndexTab1_);
    fabbisogni->AggiungiFiglio(vista(QStringLiteral("FWGraphBar5")));
    fabbisogni->AggiungiFiglio(vista(QStringLiteral("FWGraphBar13")));
    vsIndexTab1_->AggiungiFiglio(fabbisogni);
    SchedeC1* verifiche = Schede(QStringLiteral("vsIndexTab3"),
                                 QStringLiteral("Rendimento globale|Prestazione energetica"), vsIndexTab1_);
    verifiche->AggiungiFiglio(vista(QStringLiteral("FWGraphBar10")));
    verifiche->AggiungiFiglio(vista(QStringLiteral("FWGraphBar12")));
    vsIndexTab1_->AggiungiFiglio(verifiche);
    connect(vsIndexTab1_, &SchedeC1::cliccata, this, [this](int pagina) { logica_.Tab1Cliccata(pagina); });

    auto* disposizione = new QVBoxLayout(this);
    disposizione->setContentsMargins(0, 0, 0, 0);
    disposizione->addWidget(vsIndexTab1_);
    disposizione->addWidget(vsIndexTab_falvena_);
    vsIndexTab1_->hide();
    vsIndexTab_falvena_->show();

    new AttivazioneFinestra(this, [this] { Form_Activate(); }, [this] { Form_Deactivate(); });
    connect(&documento.Avvisi(), &AvvisiProgetto::finestreRisultatiChiuse, this, [this] {
        if (QMdiSubWindow* sotto = SottoFinestra())
            sotto->close();
        else
            close();
    });
}

// Unloads the logic only if closeEvent has not already done so.
frmGrafici::~frmGrafici()
{
    if (caricata_)
        logica_.Form_Unload();
}

void frmGrafici::Form_Activate()
{
    logica_.Form_Activate();
    AggiornaViste();
}

void frmGrafici::Form_Deactivate() { logica_.Form_Deactivate(); }

void frmGrafici::MostraGrafici_falvena(int colore)
{
    logica_.MostraGrafici_falvena(colore);
    AggiornaViste();
}

void frmGrafici::MostraGrafici(int colore)
{
    logica_.MostraGrafici(colore);
    AggiornaViste();
}

void frmGrafici::AggiornaViste()
{
    // as_const keeps the loop from detaching, that is copying, the shared Qt container.
    for (VistaGrafico* v : std::as_const(viste_))
        v->Aggiorna();
}

QImage frmGrafici::Immagine(const QString& controllo) const { return ImmagineGrafico(controllo, std::nullopt); }

QImage frmGrafici::ImmagineGrafico(const QString& controllo, std::optional<int32_t> sfondo) const
{
    const VistaGrafico* v = viste_.value(controllo);
    const Grafico* g = logica_.Grafici.PerNome(controllo);
    if (!v || !g)
        return {};
    // A view not on show keeps the size of its last showing, or none: the
    // picture takes the size of the pages on show.
    QSize dimensione = v->size();
    // A view last laid out at 300 by 200 but now hidden does not set the size: with
    // vsIndexTab_falvena_ visible at 700 by 450, the picture is 700 by 450. If that control is
    // hidden too, or at most 50 wide, the window's own size serves.
    if (!v->isVisible() || dimensione.width() < 50 || dimensione.height() < 50)
        dimensione = vsIndexTab_falvena_->isVisible() && vsIndexTab_falvena_->width() > 50
            ? vsIndexTab_falvena_->size()
            : size();
    // The namespace is needed: inside the class the plain name finds the member function, which
    // hides the free one.
    return caldavia::ImmagineGrafico(*g, dimensione, sfondo);
}

std::vector<std::pair<QString, QImage>> frmGrafici::ImmaginiPerFile(bool certificazione) const
{
    static const std::vector<QString> falvena{QStringLiteral("FWGraphPie1_falvena"),
                                              QStringLiteral("FWGraphBar1_falvena")};
    std::vector<std::pair<QString, QImage>> immagini;
    for (const QString& controllo : certificazione ? GraficiRisultati::NomiCertificazione() : falvena) {
        const Grafico* g = logica_.Grafici.PerNome(controllo);
        // Charts that cannot be drawn are left out, so the result can be shorter than the list of
        // names; read it by name, not by position.
        if (g && !g->NonRappresentabile())
            immagini.emplace_back(controllo, ImmagineGrafico(controllo, SfondoFinestra));
    }
    return immagini;
}

void frmGrafici::closeEvent(QCloseEvent* evento)
{
    if (caricata_) {
        logica_.Form_Unload();
        caricata_ = false;
    }
    evento->accept();
}

ImmaginiFileGrafici ImmaginiGraficiFuoriCornice(DocumentoProgetto& documento, StatoApplicazione& stato,
                                                ImpostazioniUtente& impostazioni,
                                                const ServiziMotoreCalcolo& servizi, RegistroComandi& comandi,
                                                BarraStato& barra, const ServiziFinestre& finestre,
                                                bool xmlSemplice)
{
    // One window is kept between calls. QPointer turns null if it is deleted, and the next call
    // then makes a new one. While it lives, later calls neither read their project arguments nor
    // activate it again.
    static QPointer<frmGrafici> finestra;
    if (!finestra) {
        finestra = new frmGrafici(documento, stato, impostazioni, servizi, comandi, barra, finestre);
        // Showing the window lays out its widgets and makes them visible, which ImmagineGrafico
        // checks, while this attribute keeps it off the screen. With no sub-window around it
        // AttivazioneFinestra finds no area to connect to, so Form_Activate is called by hand.
        finestra->setAttribute(Qt::WA_DontShowOnScreen);
        finestra->show();
        finestra->Form_Activate();
    }
    if (xmlSemplice)
        return {};
    return {finestra->ImmaginiPerFile(), std::nullopt};
}

} // namespace caldavia
