/*
 * Connects the project editor to the rest of the program through function hooks.
 * RegistraEditorProgetto stores a factory for the editor window and fills the hooks in Finestre()
 * and ServiziDelEditor(), while InstallaPorteArchivio supplies the archive search dialogs. The
 * hooks look the editor up again at each call instead of keeping a pointer, so they tolerate its
 * being closed and reopened. The one state kept here is the window state waiting for a hidden
 * sub-window, written by ImpostaStatoEditor and consumed by MostraEditor.
 */
#include "app/ui/AvvioEditor.h"

#include "app/ComandiPrincipali.h"
#include "app/ui/CorniceMdi.h"
#include "app/ui/MenuPrincipale.h"
#include "archives/Archivio.h"
#include "archives/Retini.h"
#include "archives/ui/frmMultiRecord.h"
#include "calc/Calcolo.h"
#include "core/Anteprima.h"
#include "core/Appunti.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/FinestraFiglia.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/Notifiche.h"
#include "core/Progetto.h"
#include "core/StatoApplicazione.h"
#include "core/ServiziFinestre.h"
#include "editor/ArchivioEditor.h"
#include "editor/PorteEditor.h"
#include "editor/ui/FinestraProgetto.h"
#include "platform/ModelloDialogo.h"
#include "platform/Twips.h"
#include "plan/ComandiMenuPiano.h"
#include "core/dialoghi/Inboxs.h"

#include <QApplication>

#include <QMdiSubWindow>
#include <QPointer>

namespace caldavia {

namespace {

// The editor's window when it is open.
FinestraProgetto* Editor()
{
    // Passing false keeps this a pure lookup: a hook that asks about the editor must not create
    // one as a side effect.
    return dynamic_cast<FinestraProgetto*>(Cornice().Finestra(Tag::Progetto, false));
}

QMdiSubWindow* SottoFinestraEditor()
{
    FinestraProgetto* e = Editor();
    // The frame puts the editor in the document area with addSubWindow, which makes the sub-window
    // its parent. The result is null when there is no editor or its parent is of another kind.
    return e ? qobject_cast<QMdiSubWindow*>(e->parentWidget()) : nullptr;
}

// The state (0 normal, 1 minimised, 2 maximised) given to the editor's
// sub-window before it is shown, which it takes as it is shown: a
// sub-window changing state shows itself.
struct StatoAllaComparsa {
    // A QPointer turns null when the sub-window is destroyed, so a waiting state cannot pass to a
    // later window that happens to get the same address.
    QPointer<QMdiSubWindow> finestra;
    int stato = 0;
};
StatoAllaComparsa& StatoInAttesa()
{
    static StatoAllaComparsa s;
    return s;
}

void ApplicaStato(QMdiSubWindow& s, int stato)
{
    stato == 1 ? s.showMinimized() : stato == 2 ? s.showMaximized() : s.showNormal();
}

} // namespace

void InstallaPorteArchivio()
{
    // An empty text gives nullopt, so the caller receives no search at all. The exact-match choice
    // is read from the dialog object after it has run.
    PorteArchivio().ChiediRicerca = [](const RichiestaRicercaArchivio& r) -> std::optional<RicercaDigitata> {
        DialogoInboxs d(QString(), r.etichetta, r.immagine);
        d.ModoRicerca(0);
        if (!r.caption.isEmpty())
            d.Caption = r.caption;
        const QString testo = EseguiDialogo(d);
        if (testo.isEmpty())
            return std::nullopt;
        return RicercaDigitata{testo, d.CorrispondenzaEsatta == 1};
    };
    PorteArchivio().SelezioneMultipla = [](const QString& archivio, const CondizioneSql& condizione) {
        // The active window is looked up at each call, so the picker gets the window in use at
        // that moment.
        return MostraSelezioneMultipla(ConnessioneArchivio(), Stato(), archivio, condizione,
                                       QApplication::activeWindow());
    };
}

void RegistraEditorProgetto()
{
    InstallaPorteArchivio();

    // The factory is only stored here and runs when the frame first needs the window, by which
    // time the hooks set further down are in place. The document and the services are fetched at
    // that moment too.
    RegistraFinestra(Tag::Progetto, [](QWidget* genitore) {
        FinestraProgetto* f =
            CreaFinestraProgetto(DocumentoCorrente(), Stato(), Impostazioni(), Comandi(), sbStatusBar(), Finestre(),
                                 {Dialoghi(), ServiziDelEditor(), PorteArchivio(), Appunti(), ImageListRetini(),
                                  AvvisiDegliArchivi(), ServiziCalcolo()},
                                 genitore);
        // The Disegno menu runs on the window's plan commands while they live.
        LogicaPianta& pianta = f->Logica().Pianta();
        ComandiPiano* motore = &pianta.Disegno();
        MenuPianoDelProgramma().Collega(*motore);
        // QObject emits destroyed from its base destructor, when the plan's own part is already
        // gone. The engine's pointer is therefore captured beforehand instead of being asked of
        // pianta again.
        QObject::connect(&pianta, &QObject::destroyed, [motore] { MenuPianoDelProgramma().Scollega(motore); });
        return f;
    });

    ServiziFinestre& f = Finestre();
    // A window made here takes its opening size at once: the geometry a
    // project file then brings is applied over it, not under it.
    f.PreparaEditor = [] {
        // An editor that already exists is left alone, so preparing it twice does not reset its
        // size.
        if (Editor())
            return;
        if (auto* e = dynamic_cast<FinestraProgetto*>(Cornice().Finestra(Tag::Progetto, true)))
            e->DimensioneIniziale();
    };
    f.MostraEditor = [] {
        // The window is shown first and the waiting state applied afterwards, since ApplicaStato
        // itself calls a show function.
        MostraORipristina(Cornice(), Tag::Progetto, true);
        if (FinestraProgetto* e = Editor())
            e->DimensioneIniziale();
        StatoAllaComparsa& attesa = StatoInAttesa();
        // The test for null matters: with no editor and nothing waiting, both pointers would be
        // null and compare equal.
        if (QMdiSubWindow* s = SottoFinestraEditor(); s && s == attesa.finestra)
            ApplicaStato(*s, attesa.stato);
        // The waiting state is dropped even when it was not applied, so it serves for one showing
        // at most.
        attesa = {};
    };
    f.ConfermaInputEditor = [] {
        if (FinestraProgetto* e = Editor())
            e->Logica().ConfermaInput();
    };
    f.NodoCorrente = [] {
        FinestraProgetto* e = Editor();
        return e ? e->Logica().NodoCorrente : QString();
    };
    f.AttivaNodo = [](const QString& chiave) {
        if (FinestraProgetto* e = Editor())
            e->Logica().AttivaNodo(chiave);
    };
    f.LarghezzaAlbero = [] {
        FinestraProgetto* e = Editor();
        return e ? e->LarghezzaAlbero() : 0.0;
    };
    f.ImpostaLarghezzaAlbero = [](double twips) {
        if (FinestraProgetto* e = Editor())
            e->ImpostaLarghezzaAlbero(twips);
    };
    f.RidimensionaEditor = [] {
        if (FinestraProgetto* e = Editor())
            e->Logica().Form_Resize();
    };
    // The editor's caption is the project's name; the main window keeps the
    // program's title, and the document area shows the editor's caption
    // beside it while the editor is maximised.
    f.ImpostaTitoli = [](const QString& principale, const QString& editor) {
        FinestraProgetto* e = Editor();
        // The main window is reached through the editor, so without an editor neither title
        // changes.
        if (!e)
            return;
        e->setWindowTitle(editor);
        // For an editor inside the document area, window() is the main window. If the editor were
        // itself top-level, window() would return the editor, and the comparison keeps the
        // program's title from replacing the project's name.
        if (QWidget* w = e->window(); w && w != e)
            w->setWindowTitle(principale);
    };
    f.AggiornaTitoli = [] {
        // The call goes through the hook, so a replacement installed later is used here as well.
        if (Finestre().ImpostaTitoli)
            Finestre().ImpostaTitoli(Stato().TitoloApplicazione, ProgettoCorrente().NomeProgetto);
    };
    f.EditorMostraPianta = [] {
        FinestraProgetto* e = Editor();
        return e && e->Logica().Pianta().PiantaMostrata();
    };
    // State and geometry of the sub-window that holds it, in twips.
    f.StatoEditor = [] {
        QMdiSubWindow* s = SottoFinestraEditor();
        // A hidden sub-window reports the state waiting for it. After ImpostaStatoEditor(2) on a
        // hidden editor this returns 2, although isMaximized() is still false, so a caller reads
        // back what it set.
        if (s && !s->isVisible() && s == StatoInAttesa().finestra)
            return StatoInAttesa().stato;
        return !s ? 0 : s->isMinimized() ? 1 : s->isMaximized() ? 2 : 0;
    };
    f.ImpostaStatoEditor = [](int stato) {
        QMdiSubWindow* s = SottoFinestraEditor();
        if (!s)
            return;
        // A visible sub-window changes at once. For a hidden one the state is only noted, because
        // showMaximized() and its like would make it appear early; a second call before the
        // showing replaces the first.
        if (s->isVisible())
            ApplicaStato(*s, stato);
        else
            StatoInAttesa() = {s, stato};
    };
    f.GeometriaEditor = [] {
        GeometriaFinestra g;
        // These are the current position and size, so a maximised editor gives its maximised
        // measures. With no editor the default-built value is returned.
        if (QMdiSubWindow* s = SottoFinestraEditor())
            g = {PixelInTwips(s->y()), PixelInTwips(s->x()), PixelInTwips(s->width()), PixelInTwips(s->height())};
        return g;
    };
    f.ImpostaGeometriaEditor = [](const GeometriaFinestra& g) {
        // Twips are turned back into pixels, the reverse of GeometriaEditor. Nothing is kept for
        // later when there is no editor, so the window must exist before the geometry is set.
        if (QMdiSubWindow* s = SottoFinestraEditor())
            s->setGeometry(Px(g.left), Px(g.top), Px(g.width), Px(g.height));
    };
    ServiziDelEditor().MostraMenuPopup = [](const QString& menu) { MostraMenuPopup(menu); };
    // Closing the project window during the preview leaves the preview.
    ServiziDelEditor().ChiudiAnteprima = [] {
        if (AnteprimaStampa* a = Anteprima())
            a->Commuta();
    };
}

} // namespace caldavia
