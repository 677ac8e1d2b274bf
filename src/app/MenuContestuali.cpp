/*
 * Decides which context-menu entries are enabled at the moment a menu opens, and ties each entry
 * to the action it runs. RegistraMenuContestuali puts both kinds of handler in the command
 * registry. None of them is bound to a project or an editor at that point: the handlers look up
 * the open document, the editor or the active window when they run. The openings read the project
 * and the slots kept in Stato(). Structure and bridge types share one enabling rule,
 * AbilitaCatalogo.
 */
#include "app/MenuContestuali.h"

#include "core/Appunti.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/FinestraFiglia.h"
#include "core/ProgettoOperazioni.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "editor/ApriDialoghi.h"
#include "platform/TestoNumeri.h"

#include <functional>

namespace caldavia {

namespace {

// The entries of the structure-type or bridge-type menu.
struct VociCatalogo {
    // The two openings fill these by position and all are strings, so a swapped pair still
    // compiles but enables the wrong entry.
    QString cancella, incolla, inserisci, preleva, ricerca;
};

// The opening rule of the two catalogue menus: slot selezionato of a list
// whose last type in use is ultimo; appunti and selezione say whether the
// archive's clipboard and selected-record slots hold a record.
void AbilitaCatalogo(const VociCatalogo& v, int selezionato, int ultimo, bool appunti, bool selezione)
{
    AbilitaVoce(Comandi(), v.cancella, true);
    AbilitaVoce(Comandi(), v.preleva, true);
    AbilitaVoce(Comandi(), v.inserisci, true);
    // Slot 0 means no selection, which is also what the openings pass when there is no editor.
    if (selezionato == 0) {
        AbilitaVoce(Comandi(), v.cancella, false);
        AbilitaVoce(Comandi(), v.incolla, false);
        AbilitaVoce(Comandi(), v.preleva, false);
        // Nothing selected: there is no type to store either.
        AbilitaVoce(Comandi(), v.inserisci, false);
        return;
    }
    sbStatusBar().ImpostaTesto(1, QString());
    // With ultimo 5, slot 6 is the first free row and can still receive a type; from slot 7 on
    // there is a free row before the selected one, so all five entries go off.
    if (selezionato > ultimo + 1) {
        for (const QString* nome : {&v.cancella, &v.incolla, &v.inserisci, &v.preleva, &v.ricerca})
            AbilitaVoce(Comandi(), *nome, false);
        return;
    }
    for (const QString* nome : {&v.cancella, &v.incolla, &v.inserisci, &v.preleva, &v.ricerca})
        AbilitaVoce(Comandi(), *nome, true);
    // Only the last type in use can be deleted, which opens no hole in the middle of the list:
    // with ultimo 5, slot 5 allows it and slot 3 does not.
    AbilitaVoce(Comandi(), v.cancella, selezionato == ultimo);
    AbilitaVoce(Comandi(), v.incolla, appunti);
    // The free row after the last type has nothing to store in the archive, so with ultimo 5 this
    // is off for slot 6 while paste and fetch still follow their own slots.
    AbilitaVoce(Comandi(), v.inserisci, selezionato != ultimo + 1);
    AbilitaVoce(Comandi(), v.preleva, selezione);
}

// Searches from the end down to slot 1; slot 0 is not looked at. Types in use in slots 1, 2 and 4
// give 4. An empty list, or one with no type in use, gives 0, and slot 1 is then the free row for
// AbilitaCatalogo.
template <class Lista> int UltimoInUso(const Lista& lista)
{
    for (int k = int(lista.size()) - 1; k >= 1; --k)
        if (InUso(lista[k].in_uso))
            return k;
    return 0;
}

// Can be null, so the handlers and openings test it before use.
EditorProgetto* Editor() { return Cornice().Editor(); }

// An entry that calls one editor member.
struct VoceEditor {
    const char* nome;
    std::function<void(EditorProgetto&)> chiamata;
};

// The calls take the editor as an argument, so the table can be built once and holds no pointer to
// an editor. The archive IDs are read from Stato() inside the calls, at the click and not when the
// table is made.
const std::vector<VoceEditor>& VociEditor()
{
    static const std::vector<VoceEditor> voci{
        {"mnuPopUpStrutturaNuova", [](EditorProgetto& e) { e.NuovaStrutturaEdilizia(); }},
        {"mnuPopUpStrutturaRicerca", [](EditorProgetto& e) { e.RicercaStruttura(); }},
        {"mnuPopUpStrutturaPreleva",
         [](EditorProgetto& e) { e.PrelevaStrutturaEdiliziaArchivio(Stato().SelezioneStruttura.ID_struttura_edilizia); }},
        {"mnuPopUpStrutturaPaste", [](EditorProgetto& e) { e.IncollaStrutturaEdilizia(); }},
        {"mnuPopUpStrutturaCancella", [](EditorProgetto& e) { e.CancellaStrutturaEdilizia(); }},
        {"mnuPopUpStrutturaUpdateDB", [](EditorProgetto& e) { e.InserisciStrutturaEdiliziaArchivio(); }},
        {"mnuPopUpPonteNuovo", [](EditorProgetto& e) { e.NuovoPonteTermico(); }},
        {"mnuPopUpPonteRicerca", [](EditorProgetto& e) { e.RicercaPonte(); }},
        {"mnuPopUpPontePreleva",
         [](EditorProgetto& e) { e.PrelevaPonteTermicoArchivio(Stato().SelezionePonteTermico.ID_ponte_termico); }},
        {"mnuPopUpPontePaste", [](EditorProgetto& e) { e.IncollaPonteTermico(); }},
        {"mnuPopUpPonteCancella", [](EditorProgetto& e) { e.CancellaPonteTermico(); }},
        {"mnuPopUpPonteUpdateDB", [](EditorProgetto& e) { e.InserisciPonteTermicoArchivio(); }},
        {"mnuPopUpDatiCliRicerca", [](EditorProgetto& e) { e.TrovaDatiClimatici(); }},
        {"mnuPopUpDatiCliPreleva", [](EditorProgetto& e) { e.PrelevaDatiClimaticiArchivio(); }},
        {"mnuPopUpDatiCliPaste", [](EditorProgetto& e) { e.IncollaDatiClimatici(); }},
        {"mnuPopUpDatiCliCancella", [](EditorProgetto& e) { e.CancellaDatiClimatici(); }},
        {"mnuPopUpDatiCliUpdateDB", [](EditorProgetto& e) { e.InserisciDaticliArchivio(); }},
        {"mnuPopUpGeneratoreRicerca", [](EditorProgetto& e) { e.RicercaGeneratore(); }},
        {"mnuPopUpGeneratorePreleva", [](EditorProgetto& e) { e.PrelevaGeneratoreArchivio(); }},
        {"mnuPopUpGeneratorePaste", [](EditorProgetto& e) { e.IncollaGeneratore(); }},
        {"mnuPopUpGeneratoreCancella", [](EditorProgetto& e) { e.CancellaGeneratore(); }},
        {"mnuPopUpStrutturaEdificioCancella",
         [](EditorProgetto& e) {
             int16_t noMsg = 0;
             e.CancellaStrutturaDisperdente(DocumentoCorrente().Selezioni.StrutturaDisperdenteCorrente, noMsg);
         }},
        {"mnuPopUpPonteEdificioCancella", [](EditorProgetto& e) { e.CancellaPonteDisperdente(); }},
        {"mnuPopUpZonaIncolla", [](EditorProgetto& e) { e.IncollaZonaTermica(); }},
        {"mnuPopUpZonaCancella", [](EditorProgetto& e) { e.CancellaZonaTermica(); }},
    };
    return voci;
}

struct VoceImmagine {
    const char* voce;
    // Bound to the key, not a copy of it; the text is read only at registration.
    const QString& chiave;
};
const VoceImmagine VociImmagine[] = {{"mnuPopUpImageCar", ChiaveFunzioni::Immagine},
                                     {"mnuPopUpImageCan", ChiaveFunzioni::CancellaImmagine},
                                     {"mnuPopUpImagePaste", ChiaveFunzioni::IncollaImmagine}};

} // namespace

void mnuPopUpStruttura_Click(const Progetto& p)
{
    // Without an editor the selection passes as 0, which turns off delete, paste, store and fetch.
    const EditorProgetto* e = Editor();
    AbilitaCatalogo({QStringLiteral("mnuPopUpStrutturaCancella"), QStringLiteral("mnuPopUpStrutturaPaste"),
                     QStringLiteral("mnuPopUpStrutturaUpdateDB"), QStringLiteral("mnuPopUpStrutturaPreleva"),
                     QStringLiteral("mnuPopUpStrutturaRicerca")},
                    e ? e->StrutturaSelezionata() : 0, UltimoInUso(p.StruttureEdilizieTipo),
                    Stato().AppuntiStruttura.ID_struttura_edilizia > 0,
                    Stato().SelezioneStruttura.ID_struttura_edilizia > 0);
}

// Applies the rule of the structure menu to the bridge list and the bridge slots in Stato().
void mnuPopUpPonte_Click(const Progetto& p)
{
    const EditorProgetto* e = Editor();
    AbilitaCatalogo({QStringLiteral("mnuPopUpPonteCancella"), QStringLiteral("mnuPopUpPontePaste"),
                     QStringLiteral("mnuPopUpPonteUpdateDB"), QStringLiteral("mnuPopUpPontePreleva"),
                     QStringLiteral("mnuPopUpPonteRicerca")},
                    e ? e->PonteSelezionato() : 0, UltimoInUso(p.PontiTermiciTipo),
                    Stato().AppuntiPonteTermico.ID_ponte_termico > 0, Stato().SelezionePonteTermico.ID_ponte_termico > 0);
}

void mnuPopUpDatiCli_Click(const Progetto& p)
{
    AbilitaVoce(Comandi(), QStringLiteral("mnuPopUpDatiCliPaste"), Stato().AppuntiDatiClimatici.ID > 0);
    AbilitaVoce(Comandi(), QStringLiteral("mnuPopUpDatiCliPreleva"), Stato().SelezioneDatiClimatici.ID > 0);
    // A blank town name counts as no climate data, leaving nothing to delete or to store; spaces
    // alone are blank too.
    const bool comune = !p.DatiGenerali.DatiClimatici.comune.trimmed().isEmpty();
    AbilitaVoce(Comandi(), QStringLiteral("mnuPopUpDatiCliCancella"), comune);
    AbilitaVoce(Comandi(), QStringLiteral("mnuPopUpDatiCliUpdateDB"), comune);
}

void mnuPopUpGeneratore_Click(const Progetto& p)
{
    AbilitaVoce(Comandi(), QStringLiteral("mnuPopUpGeneratorePaste"), Stato().AppuntiGeneratore.ID_generatore > 0);
    AbilitaVoce(Comandi(), QStringLiteral("mnuPopUpGeneratorePreleva"), Stato().SelezioneGeneratore.ID_generatore > 0);
    // The description alone tells whether the project has a generator to delete.
    AbilitaVoce(Comandi(), QStringLiteral("mnuPopUpGeneratoreCancella"),
                !p.DatiGenerali.descrizione_generatore.trimmed().isEmpty());
}

// The clipboard can change between two openings, so it is asked each time.
void mnuPopUpImage_Click() { AbilitaVoce(Comandi(), QStringLiteral("mnuPopUpImagePaste"), Appunti().ContieneImmagine()); }

int16_t RicercaPonteProgetto(const Progetto& p)
{
    // ElencoSlotRicerca runs parallel to righe: each bridge in use adds one element to both, in
    // the same order. Clearing it drops the slots of an earlier search.
    Stato().ElencoSlotRicerca.clear();
    RigheRicerca righe;
    for (int k = 1; k < int(p.PontiTermiciTipo.size()); ++k) {
        const auto& t = p.PontiTermiciTipo[k];
        if (!InUso(t.in_uso))
            continue;
        Stato().ElencoSlotRicerca.push_back(int16_t(k));
        // The code carries the slot number, P12 for slot 12, and the answer is decoded from it
        // below.
        righe.emplace_back(QStringLiteral("P") + FormatNumero(k, QStringLiteral("####0")), t.descrizione.trimmed());
    }
    // Set before the list opens, because ApriRicerca receives this same state.
    Stato().TipoElencoRicerca = QStringLiteral("ponti lt");
    const QString risposta = ApriRicerca(Stato(), Finestre(), QStringLiteral("Lista ponti termici di progetto"), righe).risposta;
    if (risposta.isEmpty())
        return 0;
    // Drops the leading letter, so P12 gives 12. Text that is no number gives 0, which the caller
    // treats like a cancelled list.
    return int16_t(risposta.mid(1).trimmed().toInt());
}

void RegistraMenuContestuali(RegistroComandi& comandi)
{
    const QString origine = QStringLiteral("contestuali");
    // Withdrawing first also removes the editor entries of an earlier call when the project window
    // is no longer registered.
    comandi.Ritira(origine);
    // Puts the origin on each registration, since Ritira withdraws by it.
    const auto registra = [&](const QString& nome, GestoreComando gestore) {
        comandi.Registra(nome, std::move(gestore), origine);
    };
    // Called inside the handlers, so they get the project open at that moment and not the one open
    // at registration.
    const auto aperto = [] () -> Progetto& { return DocumentoCorrente().Aperto(); };
    if (Cornice().Registrata(Tag::Progetto)) {
        for (const VoceEditor& v : VociEditor())
            registra(QString::fromLatin1(v.nome), [chiamata = v.chiamata] {
                // Looked up at each click; with no editor the entry does nothing.
                if (EditorProgetto* e = Editor())
                    chiamata(*e);
            });
        registra(QStringLiteral("mnuPopUpStrutturaEdificioInserisci"), [] {
            const int16_t slot =
                RicercaStrutturaProgetto({DocumentoCorrente(), Stato(), sbStatusBar(), Finestre(), Dialoghi()}, 0);
            // The editor is asked for after the pick list has closed; slot 0 means nothing was
            // chosen.
            if (EditorProgetto* e = Editor(); e && slot > 0)
                e->InserisciStrutturaDisperdente(slot);
        });
        registra(QStringLiteral("mnuPopUpPonteEdificioInserisci"), [aperto] {
            const int16_t slot = RicercaPonteProgetto(aperto());
            if (EditorProgetto* e = Editor(); e && slot > 0)
                e->InserisciPonteDisperdente(slot);
        });
    }
    // These go to whichever window is active, so they are registered even without the project
    // window.
    for (const VoceImmagine& v : VociImmagine)
        registra(QString::fromLatin1(v.voce), [chiave = v.chiave] {
            if (FinestraFiglia* f = Cornice().FinestraAttiva())
                InviaFunzioni(*f, chiave);
        });
    // Copying a zone only notes the current selection in ZonaCopiata; no zone data is read here.
    registra(QStringLiteral("mnuPopUpZonaCopia"),
             [] { DocumentoCorrente().Selezioni.ZonaCopiata = DocumentoCorrente().Selezioni.ZonaCorrente; });
    // The openings enable their entries.
    registra(QStringLiteral("mnuPopUpStruttura"), [aperto] { mnuPopUpStruttura_Click(aperto()); });
    registra(QStringLiteral("mnuPopUpPonte"), [aperto] { mnuPopUpPonte_Click(aperto()); });
    registra(QStringLiteral("mnuPopUpDatiCli"), [aperto] { mnuPopUpDatiCli_Click(aperto()); });
    registra(QStringLiteral("mnuPopUpGeneratore"), [aperto] { mnuPopUpGeneratore_Click(aperto()); });
    registra(QStringLiteral("mnuPopUpImage"), mnuPopUpImage_Click);
}

} // namespace caldavia
