#include "app/ComandiMenu.h"

#include "app/Servizi.h"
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
    PulsanteSalva_Click(DocumentoCorrente(), ContestoComandiDelProgramma());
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

void RegistraComandiMenu(RegistroComandi& comandi)
{
    const QString origine = QStringLiteral("menu");
    comandi.Ritira(origine);
    const auto registra = [&](const QString& nome, GestoreComando gestore) {
        comandi.Registra(nome, std::move(gestore), origine);
    };
    for (const FinestraDaAprire& f : FinestreDaAprire)
        if (Cornice().Registrata(f.nome))
            registra(QString::fromLatin1(f.voce), [&nome = f.nome] { MostraORipristina(Cornice(), nome, true); });
    RegistraComandiEsportazione(comandi, [] {
        return ContestoEsportazione{DocumentoCorrente(), Impostazioni(), Stato(), Comandi(), sbStatusBar(), Finestre(),
                                    Esportazioni(), ServiziCalcolo()};
    });
    if (Cornice().Registrata(Tag::DatiClimatici))
        for (const StrumentoClimatico& s : StrumentiClimatici)
            registra(QString::fromLatin1(s.voce), [comando = s.comando] {
                if (FinestraFiglia* f = Cornice().Finestra(Tag::DatiClimatici, false))
                    (f->*comando)();
            });
    if (ServiziMenu().MostraOpzioni)
        registra(QStringLiteral("menu_esercizio"), [] {
            if (ServiziMenu().MostraOpzioni)
                ServiziMenu().MostraOpzioni();
        });
    registra(QStringLiteral("mnuHelpBremuna"), [] { ApriIndirizzoWeb(Impostazioni().IndirizzoWebEditore); });
    registra(QStringLiteral("mnuHelpAggiornamenti"), [] { ApriIndirizzoWeb(Impostazioni().IndirizzoWebAggiornamenti); });
    registra(QStringLiteral("mnuHelpContents"), [] {}); // no help file in this edition
    registra(QStringLiteral("Save"), PulsanteSalvaToolbar);
    if (!Anteprima())
        return;
    // The preview's buttons act on the preview shown when they run.
    const auto suAnteprima = [](void (*azione)(AnteprimaStampa&)) -> GestoreComando {
        return [azione] {
            if (AnteprimaStampa* a = Anteprima())
                azione(*a);
        };
    };
    registra(QStringLiteral("Print2"), suAnteprima([](AnteprimaStampa& a) { a.StampaDocumento(); }));
    registra(QStringLiteral("Word"), suAnteprima([](AnteprimaStampa& a) { a.SalvaRTF(); }));
    registra(QStringLiteral("Pdf"), suAnteprima([](AnteprimaStampa& a) { a.SalvaPdf(); }));
    registra(QStringLiteral("SalvaWeb"), suAnteprima([](AnteprimaStampa& a) { a.SalvaHTM(); }));
    for (const char* chiave : {"PrimaPagina", "PaginaPrecedente", "PaginaSuccessiva", "PaginaUltima"})
        registra(QString::fromLatin1(chiave), [nome = QString::fromLatin1(chiave)] { NavigaPagine(nome); });
    // The drop-down button itself does nothing: its entries carry the zooms.
    registra(QStringLiteral("ZoomAnte"), [] {});
    if (const PulsanteToolbar* zoom = comandi.TrovaPulsante(QStringLiteral("ZoomAnte")))
        for (const VocePulsante& voce : zoom->Voci())
            if (ChiaveZoom(voce.chiave))
                registra(voce.chiave, [nome = voce.chiave] {
                    if (AnteprimaStampa* a = Anteprima())
                        a->Zoom(nome);
                });
}

} // namespace caldavia
