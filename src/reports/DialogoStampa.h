#pragma once
// The print dialog frmStampa: one output (the printer, an RTF file, a PDF
// file or a web page) and the documents to print (the project's report and
// charts, the sheet and the list of every archive whose window is open),
// built one after the other into the report document given and sent to the
// output chosen. "Imposta..." opens the page set-up.
#include "platform/ModelloDialogo.h"
#include "reports/Catalogo.h"
#include "reports/EsportazioniReport.h"
#include "reports/ImpostaPagina.h"
#include "reports/Stampa.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace caldavia {

class RegistroComandi;
struct StatoApplicazione;

// A box of the dialog: its index (Check1(indice)), caption, the catalogue
// entry of the document it builds, whether the dialog shows it, whether it
// is an archive's (those stand in Frame3, beside the project's) and the flag
// of the state that enables it when the dialog loads (the project window or
// an archive window open; none: always enabled).
struct CasellaStampa {
    int indice;
    QString caption;
    DocumentoCatalogo documento;
    bool visibile;
    bool archivio;
    bool StatoApplicazione::*abilitata;
};
// The sixteen boxes in the order their documents are built: the one place
// that maps the dialog's boxes to the catalogue.
const std::vector<CasellaStampa>& CaselleStampa();
// Whether box indice is enabled when the dialog loads with this state (the
// project window, the five archive windows); the attestato's box always is.
bool CasellaStampaAbilitata(int indice, const StatoApplicazione& stato);

class frmStampa : public ModelloDialogo {
public:
    // Form_Load: the state read for the boxes, the settings and the
    // project's name for the files (ContestoSalvataggioReport); the documents
    // are built into stampa, printed through the printer services given,
    // the registry's RTF export following the document begun.
    frmStampa(DocumentoStampa stampa, const StatoApplicazione& stato, const ContestoSalvataggioReport& contesto,
              const ServiziStampante& stampante, RegistroComandi& comandi);

    // The catalogue entries of the boxes checked, in build order.
    std::vector<DocumentoCatalogo> DocumentiScelti() const;

protected:
    void suClic(const QString& nome) override;

private:
    void Check1_Click();
    void Option1_Click();
    void Command1_Click();
    void cmdOK_Click();
    void elaboraEventi();

    DocumentoStampa stampa_;
    ContestoSalvataggioReport contesto_;
    const ServiziStampante& stampante_;
    RegistroComandi& comandi_;
};

// The dialog shown modally (mnuFilePrint_Click without a preview).
void MostraDialogoStampa(DocumentoStampa stampa, const StatoApplicazione& stato,
                         const ContestoSalvataggioReport& contesto, const ServiziStampante& stampante,
                         RegistroComandi& comandi);

} // namespace caldavia
