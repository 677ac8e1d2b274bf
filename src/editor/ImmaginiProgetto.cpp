// The window's picture commands: loading a picture from a file, pasting the
// clipboard's and deleting one, on the picture of the page in view; the
// right-button releases of the picture boxes and their resizes.
#include "core/BarraStato.h"
#include "core/DocumentoProgetto.h"
#include "core/FinestraFiglia.h"
#include "core/Immagini.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "editor/LogicaProgetto.h"
#include "editor/PorteEditor.h"
#include "editor/TestiEditor.h"

#include <QStringList>

namespace caldavia {

// Walks the tabs from the outermost inwards and returns as soon as a page settles the answer; a
// page without a picture gives Nessuno. For example, vsIndexTab1 at 3, vsIndexTab7 at 0, C1Tab1(0)
// at 1 and a visible C1Tab2 at 2 give SchemaStruttura.
LogicaProgetto::BersaglioImmagine LogicaProgetto::BersaglioImmagineCorrente() const
{
    const int principale = c_.Valore(QStringLiteral("vsIndexTab1"));
    if (principale == 1)
        return c_.Valore(QStringLiteral("vsIndexTab2")) == 3 ? BersaglioImmagine::Edificio
                                                             : BersaglioImmagine::Nessuno;
    if (principale != 3)
        return BersaglioImmagine::Nessuno;
    // Under main tab 3, a value of 1 leads to the bridge types and 0 to the structure types; any
    // other value has no picture.
    const int catalogo = c_.Valore(QStringLiteral("vsIndexTab7"));
    if (catalogo == 1)
        return c_.Valore(QStringLiteral("C1Tab1(1)")) == 1 ? BersaglioImmagine::PonteTipo
                                                           : BersaglioImmagine::Nessuno;
    if (catalogo != 0 || c_.Valore(QStringLiteral("C1Tab1(0)")) != 1)
        return BersaglioImmagine::Nessuno;
    // Visibility decides between the two inner tabs, not their values. Every case here returns, so
    // C1Tab3 is looked at only while C1Tab2 is hidden.
    if (c_.Visibile(QStringLiteral("C1Tab2"))) {
        switch (c_.Valore(QStringLiteral("C1Tab2"))) {
        case 0:
            // The layer page has a further tab inside it, and only its page 1 shows the pattern.
            return c_.Valore(QStringLiteral("C1Tab2m")) == 1 ? BersaglioImmagine::RetinoStrato
                                                             : BersaglioImmagine::Nessuno;
        case 1:
            return BersaglioImmagine::StrutturaOpaca;
        case 2:
            return BersaglioImmagine::SchemaStruttura;
        default:
            return BersaglioImmagine::Nessuno;
        }
    }
    if (c_.Visibile(QStringLiteral("C1Tab3")) && c_.Valore(QStringLiteral("C1Tab3")) == 1)
        return BersaglioImmagine::StrutturaVetrata;
    return BersaglioImmagine::Nessuno;
}

// Keeps two copies in step: the bytes stored in the project and the image its control shows. It
// returns false, with nothing written, when there is no target or no valid selection. Marking the
// project modified is left to the caller.
bool LogicaProgetto::ImpostaImmagineBersaglio(BersaglioImmagine bersaglio, const QImage& immagine)
{
    Progetto& p = P();
    // A null picture empties the field; any other is kept as PNG bytes.
    const QByteArray byte = immagine.isNull() ? QByteArray() : BytesDaImmagine(immagine, "PNG");
    // Each case that reaches the end of the switch sets both the pointer and the name, and the
    // others return, so the pointer is not null when it is written through below.
    QImage* controllo = nullptr;
    QString nome;
    switch (bersaglio) {
    case BersaglioImmagine::StrutturaOpaca:
    case BersaglioImmagine::StrutturaVetrata:
    case BersaglioImmagine::SchemaStruttura:
        // The selection is used as an array index just below, so it must be checked first. The
        // three targets share the check because they all go by the selected structure.
        if (!SlotValido(Catalogo().StrutturaSelezionata, MaxStruttureTipo))
            return false;
        if (bersaglio == BersaglioImmagine::SchemaStruttura) {
            p.SchemiStruttureTipo[size_t(Catalogo().StrutturaSelezionata)] = byte;
            controllo = &Catalogo().Picture6;
            nome = QStringLiteral("Picture6");
        } else {
            // Opaque and glazed structures share one array of pictures; only the control that
            // shows the picture differs.
            p.ImmaginiStruttureTipo[size_t(Catalogo().StrutturaSelezionata)] = byte;
            const bool opaca = bersaglio == BersaglioImmagine::StrutturaOpaca;
            controllo = opaca ? &Catalogo().ImmagineStrutturaOpaca : &Catalogo().ImmagineStrutturaVetrata;
            nome = opaca ? QStringLiteral("ImmagineStrutturaOpaca") : QStringLiteral("ImmagineStrutturaVetrata");
        }
        break;
    case BersaglioImmagine::PonteTipo:
        if (!SlotValido(Catalogo().PonteSelezionato, MaxPontiTipo))
            return false;
        p.ImmaginiPontiTipo[size_t(Catalogo().PonteSelezionato)] = byte;
        controllo = &Catalogo().ImmaginePonteTipo;
        nome = QStringLiteral("ImmaginePonteTipo");
        break;
    case BersaglioImmagine::Edificio:
        p.DatiGenerali.immagine = byte;
        controllo = &Edificio().Image4;
        nome = QStringLiteral("Image4");
        break;
    case BersaglioImmagine::RetinoStrato:
        if (!SlotValido(Catalogo().StrutturaSelezionata, MaxStruttureTipo))
            return false;
        // A valid structure may still have no current layer; that case falls through to the return
        // of false below.
        if (Strato* s = Catalogo().StratoCorrente()) {
            s->customPattern = byte;
            controllo = &Catalogo().Image2m;
            nome = QStringLiteral("Image2m");
            break;
        }
        return false;
    case BersaglioImmagine::Nessuno:
        return false;
    }
    *controllo = byte.isEmpty() ? QImage() : immagine;
    // Sent once both the stored bytes and the control's image are up to date, so a receiver that
    // reads either finds the new picture.
    emit immagineCambiata(nome);
    return true;
}

void LogicaProgetto::Funzioni(const QString& chiave)
{
    if (!ChiaveFunzioniNota(chiave))
        return;
    // Settled once, before any dialog opens, so the picture goes to the page that was in view when
    // the command started.
    const BersaglioImmagine bersaglio = BersaglioImmagineCorrente();
    // The section is drawn, never loaded: only its deletion is offered.
    const bool caricabile = bersaglio != BersaglioImmagine::SchemaStruttura;
    if (chiave == ChiaveFunzioni::Immagine) {
        const QImage immagine = ScegliImmagine(impostazioni_, barra_, {stato_, finestre_, doc_.Aperto()});
        // No test for Nessuno is needed: ImpostaImmagineBersaglio refuses it without writing.
        if (!immagine.isNull() && caricabile)
            ImpostaImmagineBersaglio(bersaglio, immagine);
        SegnaProgettoModificato(doc_);
    } else if (chiave == ChiaveFunzioni::IncollaImmagine) {
        // Here the target is tested first, so the clipboard is not read when the page cannot take
        // a picture.
        if (caricabile && bersaglio != BersaglioImmagine::Nessuno) {
            const QImage immagine = ImmagineDagliAppunti();
            if (!immagine.isNull())
                ImpostaImmagineBersaglio(bersaglio, immagine);
        }
        SegnaProgettoModificato(doc_);
    } else if (chiave == ChiaveFunzioni::CancellaImmagine) {
        // A refusal leaves before the project is marked modified.
        if (!DomandaEsclamazione(QStringLiteral("Cancellare l'immagine?")))
            return;
        // The null image is what asks for deletion. caricabile is not consulted, so the drawn
        // section can be deleted too.
        ImpostaImmagineBersaglio(bersaglio, QImage());
        SegnaProgettoModificato(doc_);
    }
}

void LogicaProgetto::Immagine_MouseUp(const QString& controllo, int pulsante)
{
    static const QStringList nomi = {QStringLiteral("Image1"),   QStringLiteral("Image2"),
                                     QStringLiteral("Image3"),   QStringLiteral("Image4"),
                                     QStringLiteral("Image5"),   QStringLiteral("Picture1"),
                                     QStringLiteral("Picture2"), QStringLiteral("Picture4"),
                                     QStringLiteral("Picture5")};
    // Only the right button (2) on a listed box opens the menu, and the port is tested because it
    // may not be set.
    if (pulsante == 2 && nomi.contains(controllo) && porte_.servizi.MostraMenuPopup)
        porte_.servizi.MostraMenuPopup(QStringLiteral("mnuPopUpImage"));
}

// The two structure boxes reload their picture from the project's bytes; the other two only
// signal, so that their present image is shown again.
void LogicaProgetto::Picture_Resize(const QString& box)
{
    const bool opaca = box == QLatin1String("Picture2");
    if (opaca || box == QLatin1String("Picture5")) {
        // Stays null without a valid selection, so the box is emptied instead of keeping the
        // picture of an earlier structure. Empty stored bytes give a null image as well.
        QImage immagine;
        if (SlotValido(Catalogo().StrutturaSelezionata, MaxStruttureTipo))
            immagine = QImage::fromData(P().ImmaginiStruttureTipo[size_t(Catalogo().StrutturaSelezionata)]);
        (opaca ? Catalogo().ImmagineStrutturaOpaca : Catalogo().ImmagineStrutturaVetrata) = immagine;
        emit immagineCambiata(opaca ? QStringLiteral("ImmagineStrutturaOpaca")
                                    : QStringLiteral("ImmagineStrutturaVetrata"));
    } else if (box == QLatin1String("Picture4"))
        emit immagineCambiata(QStringLiteral("Image4"));
    else if (box == QLatin1String("Picture1"))
        emit immagineCambiata(QStringLiteral("ImmaginePonteTipo"));
}

} // namespace caldavia
