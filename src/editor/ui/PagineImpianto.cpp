// The generator page of the project window: the tab control vsIndexTab33
// with the general data and hot water (Frame1(3)) and the characteristics
// (vsIndexTab10: the combustion data, the heat-pump data and the
// generation-efficiency method), and the plant's calculator buttons.
#include "editor/CampiText1.h"
#include "editor/ListeFisse.h"
#include "editor/ui/PagineProgetto.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace caldavia {

namespace {

namespace I = IndiceT1;

QString T1(int i) { return NomeCtrl("Text1", i); }

// The action of a plant button on the window's logic.
void Premuto(FinestraProgetto& f, const QString& nome)
{
    LogicaImpianto& l = f.Logica().Impianto();
    if (nome == QLatin1String("Command1"))
        f.RicercaGeneratore();
    else if (nome == QLatin1String("Command3(2)"))
        l.Command3_Click(2);
    else if (nome == QLatin1String("Command4"))
        l.Command4_Click();
    else if (nome == QLatin1String("Command6"))
        l.Command6_Click();
    else if (nome == QLatin1String("Command8"))
        l.Command8_Click();
}

// A column of widgets, without margins.
QWidget* Colonna(std::initializer_list<QWidget*> figli)
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* f : figli)
        l->addWidget(f);
    return w;
}

} // namespace

QWidget* CostruttorePagine::Pulsanti(const std::vector<std::pair<QString, QString>>& pulsanti)
{
    auto* riga = new QWidget;
    auto* l = new QHBoxLayout(riga);
    l->setContentsMargins(0, 0, 0, 0);
    for (const auto& [nome, didascalia] : pulsanti) {
        auto* b = new QPushButton(didascalia);
        f_.Lega(nome, b, nullptr, {});
        QObject::connect(b, &QPushButton::clicked, &f_, [f = &f_, n = nome] { Premuto(*f, n); });
        l->addWidget(b);
    }
    l->addStretch(1);
    return riga;
}

std::vector<CostruttorePagine::Voce> CostruttorePagine::Caselle(std::initializer_list<int> indici)
{
    std::vector<Voce> v;
    for (int i : indici)
        v.push_back({Voce::Casella, T1(i), {}});
    return v;
}

QWidget* CostruttorePagine::Generatore()
{
    using T = Voce;
    const auto caselle = &CostruttorePagine::Caselle;
    auto liste = [](std::vector<Voce> v, std::initializer_list<std::pair<const char*, const char*>> righe) {
        for (const auto& [n, d] : righe)
            v.push_back({T::Lista, QString::fromLatin1(n), QString::fromUtf8(d)});
        return v;
    };

    // Frame1(3): kind, make, model, description, fluid, the archive search
    // and the hot water (the daily frame Frame3 is hidden, the hourly
    // Frame19 stands in its place).
    std::vector<Voce> tipo = liste({}, {{"Combo5", "Tipologia"}});
    for (int i : {I::MarcaGeneratore, I::ModelloGeneratore, I::DescrizioneGeneratore})
        tipo.push_back({T::Casella, T1(i), {}});
    tipo = liste(tipo, {{"Combo6", "Fluido termovettore"}});
    std::vector<Voce> acqua{
        {T::Spunta, QStringLiteral("Check2"), QStringLiteral("Produzione di acqua calda sanitaria")}};
    std::vector<Voce> giornaliera =
        liste(caselle({I::ProgettoTempRete, I::ProgettoTempErog, I::VolumeAcquaCalda}),
              {{"Combo15", "Tipologia del sistema"},
               {"Combo16", "Tipo di apparecchio"},
               {"Combo17", "Serbatoio di accumulo"},
               {"Combo27", "Ubicazione del serbatoio "}});
    giornaliera.push_back({T::Casella, T1(I::PercentualeAcsRinnovabile), {}});
    QWidget* frame3 = Pannello({}, giornaliera, QStringLiteral("Frame3"));
    frame3->layout()->addWidget(
        Pulsanti({{QStringLiteral("Command4"), QStringLiteral("Calcola...")},
                  {QStringLiteral("Command6"), QStringLiteral("Dati...")}}));
    QWidget* frame19 = Pannello({},
                                caselle({I::LitriOraTf, I::LitriOraTm, I::LitriOraConsumoMassimoOrario, I::LitriOraDp,
                                         I::LitriOraTc, I::LitriOraPr}),
                                QStringLiteral("Frame19"));
    frame19->layout()->addWidget(Pulsanti({{QStringLiteral("Command8"), QStringLiteral("Calcola...")}}));
    QWidget* ricerca =
        Pulsanti({{QStringLiteral("Command1"), QStringLiteral("Ricerca generatore di calore nell'archivio...")}});
    QWidget* generali = Colonna({Pannello({}, tipo), ricerca, Pannello({}, acqua), frame3, frame19});
    f_.Lega(NomeCtrl("Frame1", 3), generali, nullptr, {});

    // Frame2(0) the combustion generator, Frame2(1) the heat pump.
    std::vector<Voce> combustione = caselle({I::PotenzaFocolare, I::PotenzaAusiliari, I::PotenzaUtile});
    combustione = liste(combustione, {{"Combo7", "Tipo caldaia"}});
    for (int i : {I::RendUtile100, I::RendUtile30, I::RendComb})
        combustione.push_back({T::Casella, T1(i), {}});
    combustione = liste(combustione, {{"Combo4", "Combustibile"}});
    for (int i : {I::PCI, I::PCS})
        combustione.push_back({T::Casella, T1(i), {}});
    QWidget* frame2c = Pannello({}, combustione, NomeCtrl("Frame2", 0));
    std::vector<Voce> pompa = liste({}, {{"Combo8", "Tipologia"}});
    for (int i : {I::Resa, I::TestNom, I::COP})
        pompa.push_back({T::Casella, T1(i), {}});
    QWidget* frame2p = Pannello({}, pompa, NomeCtrl("Frame2", 1));

    // Frame5: the method (Frame12), then Prospetto 23 (Frame8) or the
    // appendices (Frame13, with Frame16 and Frame17 in one place and the
    // zones fed, Frame14).
    QWidget* frame12 = Pannello(QStringLiteral("Metodo di calcolo"),
                                {{T::Opzioni, QStringLiteral("OptionGen"), {}, MetodiGenerazione()}},
                                QStringLiteral("Frame12"));
    QWidget* frame10 = Pannello(QStringLiteral("Tipologia"),
                                {{T::Opzioni, QStringLiteral("Option1"), {}, TipologieGeneratore()}},
                                QStringLiteral("Frame10"));
    // The two oldest typologies stand first on the page.
    if (auto* gruppo = f_.Widget(QStringLiteral("Option1")); gruppo && gruppo->layout())
        for (int i : {11, 10})
            if (auto* b = gruppo->findChild<QRadioButton*>(NomeCtrl("Option1", i))) {
                auto* l = static_cast<QBoxLayout*>(gruppo->layout());
                l->removeWidget(b);
                l->insertWidget(0, b);
            }
    std::vector<Voce> correzioni;
    for (const auto& [n, d] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CheckF2", "Installazione all'esterno"},
             {"CheckF3", "Camino di altezza maggiore di 10 m"},
             {"CheckF4", "Temperatura media di caldaia maggiore di 65 °C in condizioni di progetto"},
             {"CheckF5", "Generatore monostadio"},
             {"CheckF6", "Camino di altezza maggiore di 10 m in assenza di chiusura dell'aria comburente "
                         "all'arresto"}})
        correzioni.push_back({T::Spunta, QString::fromLatin1(n), QString::fromUtf8(d)});
    correzioni = liste(correzioni, {{"Combo10", "Temperatura di ritorno in caldaia nel mese più freddo [°C]"}});
    correzioni.push_back({T::Casella, T1(I::RendGenerazione), {}});
    QWidget* frame8 = Colonna({frame10, Pannello({}, correzioni)});
    f_.Lega(QStringLiteral("Frame8"), frame8, nullptr, {});

    QWidget* frame16 = Pannello({},
                                caselle({I::PotenzaAuxElePienoCarico, I::PotenzaAuxEleCaricoIntermedio,
                                         I::PotenzaAuxEleCaricoNullo, I::ThetaPint}),
                                QStringLiteral("Frame16"));
    QWidget* frame17 = Pannello({}, liste({}, {{"Combo21", "Categorizzazione del generatore"},
                                               {"Combo22", "Tipologia del generatore"},
                                               {"Combo23", "Tipo di isolamento del mantello"},
                                               {"Combo24", "Tipo circolazione"},
                                               {"Combo25", "Tipo scarico"}}),
                                QStringLiteral("Frame17"));
    auto* posto = new QStackedWidget;
    posto->addWidget(Colonna({frame16}));
    posto->addWidget(Colonna({frame17}));
    // The place shows the frame the method shows.
    QObject::connect(&f_.Logica().Controlli(), &ControlliFinestra::cambiato, posto,
                     [posto, &c = f_.Logica().Controlli()](const QString& nome) {
                         if (nome == QLatin1String("Frame16") || nome == QLatin1String("Frame17"))
                             posto->setCurrentIndex(c.Visibile(QStringLiteral("Frame17")) ? 1 : 0);
                     });
    std::vector<Voce> zone = liste({}, {{"Combo9", "Zona termica"}, {"Combo20", "Tipologia dei terminali"}});
    // The emitter data of the zone chosen above.
    for (const auto& [i, d] : std::initializer_list<std::pair<int, const char*>>{
             {9, "Potenza termica di progetto delle unità terminali [kW]"},
             {10, "Esponente della curva caratteristica"},
             {11, "Temperatura di set point [°C]"},
             {12, "Temperatura di mandata di progetto [°C]"},
             {13, "Temperatura di ritorno di progetto [°C]"}})
        zone.push_back({T::Casella, NomeCtrl("TextTubo", i), QString::fromUtf8(d)});
    QWidget* frame14 =
        Pannello(QStringLiteral("Dati relativi alle zone termiche alimentate"), zone, QStringLiteral("Frame14"));
    QWidget* frame13 =
        Colonna({Pannello({}, liste(caselle({I::TempoAttivazione, I::TempoAttesaBruciatore}),
                                    {{"Combo18", "Tipologia del bruciatore"},
                                     {"Combo19", "Ubicazione del generatore"}})),
                 posto, frame14});
    f_.Lega(QStringLiteral("Frame13"), frame13, nullptr, {});
    QWidget* frame5 = Colonna({frame12, frame8, frame13});
    f_.Lega(QStringLiteral("Frame5"), frame5, nullptr, {});

    QWidget* caratteristiche = f_.Schede(QStringLiteral("vsIndexTab10"), {Scorrevole({frame2c, frame2p, frame5})});
    return f_.Schede(QStringLiteral("vsIndexTab33"), {Scorrevole({generali}), caratteristiche});
}

// ------------------------------------------- the window's archive members

void FinestraProgetto::TrovaDatiClimatici() { logica_->Edificio().TrovaDatiClimatici(); }
void FinestraProgetto::PrelevaDatiClimaticiArchivio() { logica_->Edificio().PrelevaDatiClimaticiArchivio(); }
void FinestraProgetto::IncollaDatiClimatici() { logica_->Edificio().IncollaDatiClimatici(); }
void FinestraProgetto::CancellaDatiClimatici() { logica_->Edificio().CancellaDatiClimatici(); }
void FinestraProgetto::InserisciDaticliArchivio() { logica_->Edificio().InserisciDaticliArchivio(); }
void FinestraProgetto::RicercaGeneratore() { logica_->Impianto().RicercaGeneratore(); }
void FinestraProgetto::PrelevaGeneratoreArchivio() { logica_->Impianto().PrelevaGeneratoreArchivio(); }
void FinestraProgetto::IncollaGeneratore() { logica_->Impianto().IncollaGeneratore(); }
void FinestraProgetto::CancellaGeneratore() { logica_->Impianto().CancellaGeneratore(); }

} // namespace caldavia
