#pragma once
// The print dialog frmStampa: one output (the printer, an RTF file, a PDF
// file or a web page) and the documents to print (the project's report and
// charts, the sheet and the list of every archive whose window is open),
// built one after the other into the one report document and sent to the
// output chosen. "Imposta..." opens the page set-up.
#include "platform/ModelloDialogo.h"
#include "reports/EsportazioniReport.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace caldavia {

struct StatoApplicazione;

// A box of the dialog: its index (Check1(indice)), caption, the catalogue
// name of the document it builds, and whether the dialog shows it.
struct CasellaStampa {
    int indice;
    QString caption;
    QString documento;
    bool visibile;
};
// The sixteen boxes in the order their documents are built.
const std::vector<CasellaStampa>& CaselleStampa();
// Whether box indice is enabled when the dialog loads with this state (the
// project window, the five archive windows); the attestato's box always is.
bool CasellaStampaAbilitata(int indice, const StatoApplicazione& stato);

class frmStampa : public ModelloDialogo {
public:
    // Form_Load: the state read for the boxes, the settings and the
    // project's name for the files (ContestoSalvataggioReport).
    frmStampa(const StatoApplicazione& stato, const ContestoSalvataggioReport& contesto);

    // The catalogue names of the boxes checked, in build order.
    QStringList DocumentiScelti() const;

protected:
    void suClic(const QString& nome) override;

private:
    void Check1_Click();
    void Option1_Click();
    void Command1_Click();
    void cmdOK_Click();

    ContestoSalvataggioReport contesto_;
};

// The dialog shown modally (mnuFilePrint_Click without a preview).
void MostraDialogoStampa(const StatoApplicazione& stato, const ContestoSalvataggioReport& contesto);

} // namespace caldavia
