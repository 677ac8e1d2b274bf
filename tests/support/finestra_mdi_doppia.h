/*
 * Stands in for a real document window by answering the FinestraDocumento calls without doing
 * their work. The command overrides append a text to one shared list, in the order they arrive, so
 * a test can check both which calls came and their sequence. The modified flag and the image
 * request leave no entry there: the flag is plain state that either side can set, and the image
 * depends on the name alone.
 */
#pragma once
// A document window for the main window's widget tests: a text box "Text1"
// that takes part in the undo protocol, a second one "TextTubo" that does
// not, the tab control "vsIndexTab1" with two pages, and a record of the
// members the main window called.
#include "core/Appunti.h"
#include "core/Comandi.h"
#include "core/StatoApplicazione.h"
#include "core/ui/FinestraDocumento.h"
#include "core/ui/ProtocolloAnnulla.h"

#include <QLineEdit>
#include <QStringList>
#include <QTabWidget>
#include <QVBoxLayout>

namespace caldavia::prova {

class FinestraMdiDoppia : public FinestraDocumento {
public:
    explicit FinestraMdiDoppia(const QString& tag, QWidget* parent = nullptr) : FinestraDocumento(tag, parent)
    {
        setWindowTitle(tag);
        auto* layout = new QVBoxLayout(this);
        testo = new QLineEdit(this);
        testo->setObjectName(QStringLiteral("Text1"));
        // Only this box is enrolled; the next one is left out so that a test can compare the two
        // cases.
        PartecipaAnnulla(testo, caldavia::Stato(), Comandi(), Appunti());
        altro = new QLineEdit(this);
        altro->setObjectName(QStringLiteral("TextTubo"));
        schede = new QTabWidget(this);
        schede->setObjectName(QStringLiteral("vsIndexTab1"));
        // The pages are made without a parent because addTab takes ownership of them; the first
        // one added becomes the current page.
        schede->addTab(new QWidget, QStringLiteral("Elenco"));
        schede->addTab(new QWidget, QStringLiteral("Grafici"));
        layout->addWidget(testo);
        layout->addWidget(altro);
        layout->addWidget(schede);
        resize(320, 200);
    }

    // Never cleared here, so entries from earlier steps stay until the test empties the list.
    QStringList chiamate;
    // The three widget pointers do not own: the widgets are children of this window and are
    // deleted with it.
    QLineEdit* testo = nullptr;
    QLineEdit* altro = nullptr;
    QTabWidget* schede = nullptr;
    bool recordModificato = false;

    // The key is kept in the entry: a call with "Apri" is recorded as "Funzioni(Apri)".
    void Funzioni(const QString& k) override { chiamate << QStringLiteral("Funzioni(%1)").arg(k); }
    void Funzioni2(const QString& k) override { chiamate << QStringLiteral("Funzioni2(%1)").arg(k); }
    void CalcoloGradiGiorno() override { chiamate << QStringLiteral("CalcoloGradiGiorno"); }
    void CalcoloIrradiazioni() override { chiamate << QStringLiteral("CalcoloIrradiazioni"); }
    void CalcoloTemperatureEsterne() override { chiamate << QStringLiteral("CalcoloTemperatureEsterne"); }
    void CalcoloVelocitaVento() override { chiamate << QStringLiteral("CalcoloVelocitaVento"); }
    void IncollaMateriale() override { chiamate << QStringLiteral("IncollaMateriale"); }
    void InserisciMaterialeArchivio() override { chiamate << QStringLiteral("InserisciMaterialeArchivio"); }
    // Recorded as "Requery", not under the method's full name, so expectations must use the short
    // text.
    void RequeryRecADO() override { chiamate << QStringLiteral("Requery"); }
    void FormattaGriglia() override { chiamate << QStringLiteral("FormattaGriglia"); }
    bool RecordModificato() const override { return recordModificato; }
    void ImpostaRecordModificato(bool v) override { recordModificato = v; }
    // The prefix match is case-sensitive: "FWGraph1" gives a 16 by 16 blue image, while "fwgraph1"
    // or an empty name gives a null one.
    QImage Immagine(const QString& c) const override
    {
        if (c.startsWith(QLatin1String("FWGraph"))) {
            QImage i(16, 16, QImage::Format_RGB32);
            i.fill(Qt::blue);
            return i;
        }
        return {};
    }
};

} // namespace caldavia::prova
