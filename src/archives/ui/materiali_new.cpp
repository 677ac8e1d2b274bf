/*
 * Lays out the card of a material and mirrors the state that LogicaMateriali holds. The boxes get
 * their key and focus handlers from member functions of the logic, and the option pair reports its
 * clicks to it. AggiornaScheda works the other way, copying texts, option, button state and
 * picture from the logic to the widgets. The picture functions are lent to the logic for the
 * window's lifetime and withdrawn in the destructor.
 */
#include "archives/ui/materiali_new.h"

#include "core/BarraStato.h"
#include "core/Immagini.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace caldavia {

// The base class receives and owns the logic. Being built first, it can already return the object
// through LogicaFrame() when logica_ is set.
materiali_new::materiali_new(QSqlDatabase db, const ContestoFinestraArchivio& contesto, QWidget* genitore)
    : FinestraCatalogoWidget(std::make_unique<LogicaMateriali>(std::move(db), contesto.archivio), contesto,
                             genitore),
      logica_(static_cast<LogicaMateriali*>(&LogicaFrame()))
{
    setObjectName(QStringLiteral("materiali_new"));
    ImpostaScheda(costruisciScheda());
    if (QAction* a = Pulsante(QStringLiteral("imagepaste")))
        a->setVisible(false);
    LogicaMateriali& l = Logica();
    l.ScegliImmagine = [contesto] { return ScegliImmagineArchivio(contesto); };
    l.ImmagineDagliAppunti = [] { return ByteArchivio(caldavia::ImmagineDagliAppunti()); };
}

materiali_new::~materiali_new()
{
    // The logic outlives this body, since the base class destroys it later, so the functions set
    // by the constructor are emptied here.
    LogicaMateriali& l = Logica();
    l.ScegliImmagine = {};
    l.ImmagineDagliAppunti = {};
}

QWidget* materiali_new::costruisciScheda()
{
    auto* scheda = new QWidget;
    scheda->setObjectName(QStringLiteral("Scheda"));
    auto* esterno = new QHBoxLayout(scheda);
    auto* sinistra = new QVBoxLayout;
    esterno->addLayout(sinistra, 1);

    // Binds the logic's three handlers to box number i, so all boxes share the same functions and
    // are told apart by the index alone.
    auto gestori = [this](int i) {
        LogicaMateriali& l = Logica();
        return GestoriDi(l, l.Scheda, i, &LogicaMateriali::Text1_KeyPress, &LogicaMateriali::Text1_GotFocus,
                         &LogicaMateriali::Text1_LostFocus);
    };
    auto etichetta = [](int n) {
        auto* l = new QLabel(EtichettaMateriali(n));
        l->setObjectName(QStringLiteral("Label1(%1)").arg(n));
        return l;
    };
    // Creates a number box and records it in Text1 under its own index, the one AggiornaScheda
    // uses to find its text.
    auto numero = [&](int i) {
        QLineEdit* t = CreaCasella(QStringLiteral("Text1(%1)").arg(i), 10, true, gestori(i));
        t->setMaximumWidth(int(TwipsInPixel(1300)));
        Text1[size_t(i)] = t;
        return t;
    };

    sinistra->addWidget(etichetta(2));
    Text1[0] = CreaCasella(QStringLiteral("Text1(0)"), 50, false, gestori(0));
    sinistra->addWidget(Text1[0]);
    sinistra->addWidget(etichetta(1));
    // Text number 1 lives in this multi-line box, so Text1[1] stays null and loops over Text1 must
    // test for it.
    Descrizione = CreaCasellaMultilinea(QStringLiteral("Text1(1)"), gestori(1));
    sinistra->addWidget(Descrizione);

    // The six properties, two to a row, in Frame1(0).
    auto* proprieta = new QFrame;
    proprieta->setObjectName(QStringLiteral("Frame1(0)"));
    proprieta->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(proprieta);
    struct Posto {
        int casella, etichetta, riga, colonna;
    };
    // Caption numbers do not follow box numbers. Posto{3, 6, 0, 2} puts caption 6 in row 0, column
    // 2, and box 3 beside it in column 3.
    for (const Posto& p : {Posto{2, 3, 0, 0}, Posto{3, 6, 0, 2}, Posto{4, 5, 1, 0}, Posto{5, 8, 1, 2}}) {
        g->addWidget(etichetta(p.etichetta), p.riga, p.colonna);
        g->addWidget(numero(p.casella), p.riga, p.colonna + 1);
    }
    // The permeabilities with the symbols δa and δu before their captions.
    auto permeabilita = [&](int casella, int simbolo, int pedice, int didascalia, int colonna) {
        auto* riga = new QHBoxLayout;
        auto* delta = new QLabel(QStringLiteral("δ"));
        delta->setObjectName(QStringLiteral("Label1(%1)").arg(simbolo));
        auto* p = etichetta(pedice);
        // The caption text is wrapped in sub tags, which QLabel detects as rich text and draws as
        // a subscript next to the delta.
        p->setText(QStringLiteral("<sub>%1</sub>").arg(EtichettaMateriali(pedice)));
        riga->setSpacing(0);
        riga->addWidget(delta);
        riga->addWidget(p);
        riga->addSpacing(4);
        riga->addWidget(etichetta(didascalia));
        riga->addStretch(1);
        g->addLayout(riga, 2, colonna);
        QLineEdit* t = numero(casella);
        t->setToolTip(QStringLiteral("x 10^12"));
        g->addWidget(t, 2, colonna + 1);
    };
    // Both go in row 2, under the four boxes above. The first call puts symbol label 0, subscript
    // 4 and caption 7 in column 0 and box 6 in column 1; the second fills columns 2 and 3 with box
    // 7.
    permeabilita(6, 0, 4, 7, 0);
    permeabilita(7, 10, 11, 9, 2);
    // Column 4 is empty and takes the spare width, which keeps the captions close to their boxes.
    g->setColumnStretch(4, 1);
    sinistra->addWidget(proprieta);

    // The thermal value and its meaning, in Frame1(2).
    auto* termica = new QFrame;
    termica->setObjectName(QStringLiteral("Frame1(2)"));
    termica->setFrameShape(QFrame::StyledPanel);
    auto* t = new QHBoxLayout(termica);
    const std::vector<QRadioButton*> opzioni =
        CreaOpzioni(t, QStringLiteral("Option1"),
                    {QStringLiteral("Conducibilità [W/m K]"), QStringLiteral("Conduttanza [W/m² K]")}, [this](int k) {
                        // The logic must record the choice first, because the refresh sets the
                        // buttons from its Option1.
                        Logica().Option1_Click(k);
                        AggiornaScheda();
                    });
    // The copy does not check bounds: Option1 has two places, so CreaOpzioni must not return more
    // than two buttons.
    std::copy(opzioni.begin(), opzioni.end(), Option1.begin());
    t->addWidget(numero(8));
    t->addStretch(1);
    sinistra->addWidget(termica);
    sinistra->addStretch(1);

    // The picture "Schema" at the right.
    auto* destra = new QVBoxLayout;
    destra->addWidget(etichetta(12));
    Picture1 = CreaRiquadroImmagine(QStringLiteral("Picture1"), 2600, 2600);
    destra->addWidget(Picture1);
    destra->addStretch(1);
    esterno->addLayout(destra);
    return scheda;
}

void materiali_new::AggiornaScheda()
{
    const LogicaMateriali& l = Logica();
    // Index 1 is skipped by the null test and written to Descrizione after the loop.
    for (int i = 0; i <= 8; ++i)
        if (Text1[size_t(i)])
            ScriviCasella(Text1[size_t(i)], l.Scheda.Text1[size_t(i)]);
    ScriviCasella(Descrizione, l.Scheda.Text1[1]);
    // Only a button that disagrees with the state is touched, with its own signals blocked. When
    // the state goes from 0 to 1, the pass for k = 1 checks the second button.
    for (int k = 0; k < 2; ++k)
        if (Option1[size_t(k)]->isChecked() != (l.Option1 == k)) {
            const QSignalBlocker blocco(Option1[size_t(k)]);
            Option1[size_t(k)]->setChecked(l.Option1 == k);
        }
    AbilitaPulsantiImmagine(l.PulsantiImmagineAbilitati);
    MostraImmagineInCasella(Picture1, l.Image1);
}

QImage materiali_new::Immagine(const QString& controllo) const
{
    // Here the picture belongs to the logic itself and not to its Scheda. Any other control name
    // gives a null image.
    if (controllo == QLatin1String("Image1"))
        return ImmagineArchivio(logica_->Image1);
    return {};
}

} // namespace caldavia
