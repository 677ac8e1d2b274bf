// The network frame of the distribution page: the pipe toolbar, and the tab
// control with the list of pipes and the sheet of the current pipe.
#include "editor/ui/PagineProgetto.h"
#include "platform/ui/Griglia.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace caldavia {

QWidget* CostruttorePagine::Rete()
{
    auto* rete = new QGroupBox(QStringLiteral("Rete di distribuzione"));
    auto* l = new QVBoxLayout(rete);

    // Each button hands its key to the pipe commands; on the list page the
    // list takes the focus first, so that a box being edited is committed.
    auto* barra = new QToolBar;
    barra->setObjectName(QStringLiteral("ToolbarTubi"));
    barra->setIconSize(QSize(Px(240), Px(240)));
    const char* const pulsanti[][3] = {
        {"first", "Primo elemento della rete", "go-first"},
        {"prev", "Elemento precedente della rete", "go-previous"},
        {"next", "Elemento successivo della rete", "go-next"},
        {"last", "Ultimo elemento della rete", "go-last"},
        {"new", "Nuovo elemento della rete", "list-add"},
        {"delete", "Cancella elemento della rete", "list-remove"},
        {"save", "Memorizza le variazioni effettuate sulla tubazione", "document-save"},
        {"cancel", "Annulla le variazioni effettuate sulla tubazione", "edit-undo"}};
    Griglia* lista = f_.GrigliaDi(QStringLiteral("GridRete"));
    lista->setMinimumHeight(Px(1800));
    for (const auto& [chiave, suggerimento, icona] : pulsanti) {
        QAction* a = barra->addAction(QIcon::fromTheme(QString::fromLatin1(icona)), QString::fromLatin1(chiave));
        a->setObjectName(QString::fromLatin1(chiave));
        a->setToolTip(QString::fromUtf8(suggerimento));
        QObject::connect(a, &QAction::triggered, &f_, [f = &f_, lista, c = QString::fromLatin1(chiave)] {
            if (f->Logica().Controlli().Valore(QStringLiteral("C1TabRete")) <= 0)
                lista->setFocus();
            f->Logica().Rete().FunzioniTubi(c);
        });
    }
    l->addWidget(barra);

    // The sheet: a caption and a control on each row; the captions that the
    // logic enables are bound as Label1(n).
    auto* foglio = new QWidget;
    auto* griglia = new QGridLayout(foglio);
    griglia->setColumnStretch(1, 1);
    auto riga = [&](QGridLayout* g, const QString& didascalia, QWidget* controllo, int label1) {
        const int r = g->rowCount();
        auto* etichetta = new QLabel(didascalia);
        etichetta->setWordWrap(true);
        etichetta->setMinimumWidth(Px(3200));
        if (label1 >= 0)
            f_.Lega(NomeCtrl("Label1", label1), etichetta, nullptr, {});
        g->addWidget(etichetta, r, 0);
        g->addWidget(controllo, r, 1);
    };
    auto* titolo = new QLabel;
    QFont grassetto = titolo->font();
    grassetto.setBold(true);
    titolo->setFont(grassetto);
    f_.Lega(QStringLiteral("LabelTubo"), titolo, nullptr,
            [f = &f_, titolo] { titolo->setText(f->Logica().Controlli().Testo(QStringLiteral("LabelTubo"))); });
    griglia->addWidget(titolo, 0, 0, 1, 2);
    riga(griglia, QStringLiteral("Lunghezza [m]"), f_.Casella(QStringLiteral("TextTubo(0)"), false), -1);
    auto* trasmittanza = new QWidget;
    auto* lt = new QHBoxLayout(trasmittanza);
    lt->setContentsMargins(0, 0, 0, 0);
    lt->addWidget(f_.Casella(QStringLiteral("TextTubo(1)"), false), 1);
    auto* scegli = new QPushButton(QStringLiteral("Scegli..."));
    scegli->setObjectName(QStringLiteral("CommandRete(0)"));
    QObject::connect(scegli, &QPushButton::clicked, &f_, [f = &f_] { f->Logica().Rete().CommandRete_Click(0); });
    lt->addWidget(scegli);
    riga(griglia, QStringLiteral("Trasmittanza lineica [W/m K]"), trasmittanza, -1);
    riga(griglia, QStringLiteral("Collocazione"), f_.Lista(QStringLiteral("Combo11")), -1);
    riga(griglia, QStringLiteral("Tipo locale non riscaldato"), f_.Lista(QStringLiteral("Combo12")), 90);
    riga(griglia, QStringLiteral("Determinazione della temperatura media delle reti"),
         f_.Lista(QStringLiteral("Combo13")), -1);

    auto* erogazione = new QGroupBox(QStringLiteral("Terminali di erogazione"));
    auto* ge = new QGridLayout(erogazione);
    ge->setColumnStretch(1, 1);
    riga(ge, QStringLiteral("Zona termica alimentata"), f_.Lista(QStringLiteral("Combo14")), 92);
    const std::pair<int, const char*> emettitori[] = {{87, "Temperatura di mandata di progetto [°C]"},
                                                      {88, "Temperatura di ritorno di progetto [°C]"},
                                                      {93, "Temperatura di set point [°C]"},
                                                      {94, "Esponente della curva caratteristica"},
                                                      {95, "Potenza nominale di progetto [W]"},
                                                      {96, "Costante caratteristica"}};
    int k = 2;
    for (const auto& [label1, didascalia] : emettitori)
        riga(ge, QString::fromUtf8(didascalia), f_.Casella(NomeCtrl("TextTubo", k++), false), label1);
    f_.Lega(QStringLiteral("FrameErogazione"), erogazione, nullptr, {});
    griglia->addWidget(erogazione, griglia->rowCount(), 0, 1, 2);
    griglia->setRowStretch(griglia->rowCount(), 1);
    f_.Lega(QStringLiteral("FrameTubo"), foglio, nullptr, {});

    l->addWidget(f_.Schede(QStringLiteral("C1TabRete"), {lista, foglio}), 1);
    f_.Lega(QStringLiteral("FrameRete"), rete, nullptr, {});
    return rete;
}

} // namespace caldavia
