#include "app/ComandiMenu.h"

#include "calc/Calcolo.h"
#include "core/Anteprima.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/ServiziFinestre.h"
#include "core/DocumentoProgetto.h"
#include "core/FinestraFiglia.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "exports/ComandiEsportazioni.h"
#include "exports/Configurazione.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"
#include "projectfile/ComandiProgetto.h"

#include <algorithm>

namespace caldavia {

ServiziComandiMenu& ServiziMenu()
{
    static ServiziComandiMenu servizi;
    return servizi;
}

namespace {

struct FinestraDaAprire {
    const char* voce;
    const QString& nome;
};

const FinestraDaAprire FinestreDaAprire[] = {
    {"menu_fabbisogno", Tag::Dispersioni},    {"menu_dispersioni", Tag::Grafici},
    {"menu_qualificazione", NomeFrmReport},   {"menu_certificato", NomeFrmReportCert},
    {"menuSicilia", NomeFrmReportSicilia},
};

struct StrumentoClimatico {
    const char* voce;
    void (FinestraFiglia::*comando)();
};

const StrumentoClimatico StrumentiClimatici[] = {
    {"menu_calcoloGG", &FinestraFiglia::CalcoloGradiGiorno},
    {"menu_calcoloTe", &FinestraFiglia::CalcoloTemperatureEsterne},
    {"menu_calcoloIrr", &FinestraFiglia::CalcoloIrradiazioni},
    {"menu_calcoloVv", &FinestraFiglia::CalcoloVelocitaVento},
};

// The print preview's buttons (the drop-down "ZoomAnte" carries the zooms).
const char* const PulsantiAnteprima[] = {"Print2",           "Word",         "Pdf",         "SalvaWeb",
                                         "PrimaPagina",      "PaginaPrecedente", "PaginaSuccessiva",
                                         "PaginaUltima",     "ZoomAnte"};

bool ChiaveZoom(const QString& nome)
{
    return nome.startsWith(QLatin1String("Zoom")) && nome != QLatin1String("ZoomAnte");
}

} // namespace

void ApriIndirizzoWeb(const QString& indirizzo)
{
    const QString a = indirizzo.trimmed();
    if (a.isEmpty()) {
        MessaggioInformazione(QStringLiteral("Nessun indirizzo Web è impostato per questa pagina."));
        return;
    }
    if (!ServiziMenu().ApriPaginaWeb || !ServiziMenu().ApriPaginaWeb(a))
        MessaggioAttenzione(QStringLiteral("Attenzione! Impossibile aprire la pagina ") + a + QStringLiteral("."));
}

void PulsanteSalvaToolbar()
{
    if (EditorProgetto* editor = Cornice().Editor())
        editor->PortaInPrimoPiano();
    PulsanteSalva_Click(DocumentoCorrente());
}

void NavigaPagine(const QString& chiave)
{
    AnteprimaStampa* a = Anteprima();
    if (!a)
        return;
    const int16_t pagine = a->NumeroPagine();
    const int16_t pagina = a->Pagina();
    // Two pages side by side move two at a time.
    const int passo = std::max<int>(1, a->PagineAffiancate());
    if (chiave == QLatin1String("PrimaPagina"))
        a->ImpostaPagina(1);
    else if (chiave == QLatin1String("PaginaUltima"))
        a->ImpostaPagina(pagine);
    else if (chiave == QLatin1String("PaginaPrecedente")) {
        if (pagina > 1)
            a->ImpostaPagina(int16_t(std::max(1, pagina - passo)));
    } else if (chiave == QLatin1String("PaginaSuccessiva")) {
        if (pagina + passo <= pagine)
            a->ImpostaPagina(int16_t(pagina + passo));
    } else
        return;
    sbStatusBar().ImpostaTesto(2, TestoPagine(a->Pagina(), a->NumeroPagine()));
}

bool EseguiComandoMenu(const QString& nome)
{
    for (const FinestraDaAprire& f : FinestreDaAprire)
        if (nome == QLatin1String(f.voce)) {
            MostraORipristina(Cornice(), f.nome, true);
            return true;
        }
    if (EseguiComandoEsportazione({DocumentoCorrente(), Impostazioni(), Stato(), Comandi(), sbStatusBar(), Finestre(),
                                   Esportazioni(), ServiziCalcolo()},
                                  nome))
        return true;
    for (const StrumentoClimatico& s : StrumentiClimatici)
        if (nome == QLatin1String(s.voce)) {
            if (FinestraFiglia* f = Cornice().Finestra(Tag::DatiClimatici, false))
                (f->*s.comando)();
            return true;
        }
    if (nome == QLatin1String("menu_esercizio")) {
        if (ServiziMenu().MostraOpzioni)
            ServiziMenu().MostraOpzioni();
    } else if (nome == QLatin1String("mnuHelpBremuna"))
        ApriIndirizzoWeb(Impostazioni().IndirizzoWebEditore);
    else if (nome == QLatin1String("mnuHelpAggiornamenti"))
        ApriIndirizzoWeb(Impostazioni().IndirizzoWebAggiornamenti);
    else if (nome == QLatin1String("mnuHelpContents"))
        ; // no help file in this edition
    else if (nome == QLatin1String("Save"))
        PulsanteSalvaToolbar();
    else if (nome == QLatin1String("Print2") || nome == QLatin1String("Word") || nome == QLatin1String("Pdf")
             || nome == QLatin1String("SalvaWeb") || ChiaveZoom(nome)) {
        AnteprimaStampa* a = Anteprima();
        if (!a)
            return true;
        if (nome == QLatin1String("Print2"))
            a->StampaDocumento();
        else if (nome == QLatin1String("Word"))
            a->SalvaRTF();
        else if (nome == QLatin1String("Pdf"))
            a->SalvaPdf();
        else if (nome == QLatin1String("SalvaWeb"))
            a->SalvaHTM();
        else
            a->Zoom(nome);
    } else if (nome == QLatin1String("PrimaPagina") || nome == QLatin1String("PaginaPrecedente")
               || nome == QLatin1String("PaginaSuccessiva") || nome == QLatin1String("PaginaUltima"))
        NavigaPagine(nome);
    else
        return false;
    return true;
}

void RegistraComandiMenu()
{
    for (const FinestraDaAprire& f : FinestreDaAprire)
        ImpostaComandoDisponibile(Comandi(), QString::fromLatin1(f.voce), Cornice().Registrata(f.nome));
    for (const char* nome : {"mnuToolsExportSACE", "mnuToolsExportCened", "mnuToolsExportSICEE",
                             "menuSiciliaExportExcel"})
        ImpostaComandoDisponibile(Comandi(), QString::fromLatin1(nome), true);
    const bool climatici = Cornice().Registrata(Tag::DatiClimatici);
    for (const StrumentoClimatico& s : StrumentiClimatici)
        ImpostaComandoDisponibile(Comandi(), QString::fromLatin1(s.voce), climatici);
    ImpostaComandoDisponibile(Comandi(), QStringLiteral("menu_esercizio"), bool(ServiziMenu().MostraOpzioni));
    for (const char* nome : {"mnuHelpBremuna", "mnuHelpAggiornamenti", "mnuHelpContents", "Save"})
        ImpostaComandoDisponibile(Comandi(), QString::fromLatin1(nome), true);
    for (const char* chiave : PulsantiAnteprima)
        ImpostaComandoDisponibile(Comandi(), QString::fromLatin1(chiave), Anteprima() != nullptr);
}

} // namespace caldavia
