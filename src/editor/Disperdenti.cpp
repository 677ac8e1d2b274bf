// The window's members that give a dispersing structure or bridge its type
// and delete one.
#include "core/BarraStato.h"
#include "core/DocumentoProgetto.h"
#include "core/Progetto.h"
#include "core/ProgettoOperazioni.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "editor/ListeDisperdenti.h"
#include "editor/LogicaProgetto.h"
#include "editor/LogicaZoneLocali.h"
#include "editor/TestiEditor.h"
#include "editor/PorteEditor.h"
#include "plan/Piano.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"

namespace caldavia {

// Gives the type in catalogue slot codice to the structure selected in doc_.Selezioni, so the
// selection must be set before the call. Model and sheet are written together: with code 12, row 1
// shows "S12" and row 4 the transmittance of type 12 with three decimals.
void LogicaZoneLocali::InserisciStrutturaDisperdente(int16_t codice)
{
    const int16_t n = doc_.Selezioni.StrutturaDisperdenteCorrente;
    // Both slots are checked before the project is marked modified or an array is indexed.
    if (!SlotValido(n, MaxStrutture) || !SlotValido(codice, MaxStruttureTipo))
        return;
    Progetto& p = P();
    SegnaProgettoModificato(doc_);
    CelleGriglia& g = *Griglia(QStringLiteral("VSFlexGrid3(1)"));
    const StrutturaEdiliziaTipo& tipo = p.StruttureEdilizieTipo[size_t(codice)];
    StrutturaEdilizia& s = p.StruttureDisperdenti[size_t(n)];
    g.setTextMatrix(1, n, QStringLiteral("S") + FormatNumero(codice, QStringLiteral("####")));
    s.in_uso = QStringLiteral("S");
    g.setTextMatrix(4, n, FormatNumero(tipo.trasmittanza, QStringLiteral("##0.000")));
    // The structure keeps its room and zone: only its type changes.
    s.struttura_tipo = codice;
    // The letter of the type selects the equivalent area kind: "O" gives 0, "V" gives 1, and any
    // other letter keeps the previous value.
    if (tipo.tipos == QLatin1String("O"))
        s.tipoAreaequivalente = 0;
    else if (tipo.tipos == QLatin1String("V"))
        s.tipoAreaequivalente = 1;
}

// Works like InserisciStrutturaDisperdente on the selected bridge, but asks before replacing the
// type of one already in use. The bridge's length, structure and notes stay as they were.
void LogicaZoneLocali::InserisciPonteDisperdente(int16_t codice)
{
    const int16_t n = doc_.Selezioni.PonteDisperdenteCorrente;
    if (!SlotValido(n, MaxPonti) || !SlotValido(codice, MaxPontiTipo))
        return;
    Progetto& p = P();
    PonteTermico& ponte = p.PontiTermiciDisperdenti[size_t(n)];
    // A free slot takes its type without a question; the confirmation protects only a bridge that
    // already has one.
    if (InUso(ponte.in_uso)
        && !DomandaEsclamazione(QStringLiteral("Sostituire il ponte termico disperdente con quello selezionato?")))
        return;
    SegnaProgettoModificato(doc_);
    CelleGriglia& g = *Griglia(QStringLiteral("VSFlexGrid3(2)"));
    g.setTextMatrix(1, n, QStringLiteral("P") + FormatNumero(codice, QStringLiteral("####")));
    ponte.in_uso = QStringLiteral("S");
    g.setTextMatrix(4, n, FormatNumero(p.PontiTermiciTipo[size_t(codice)].trasm_lin, QStringLiteral("##0.000")));
    ponte.ponte_tipo = codice;
}

// Deletes the bridge selected in doc_.Selezioni after a confirmation. The number in the question
// is the slot, which is also the sheet's column.
void LogicaZoneLocali::CancellaPonteDisperdente()
{
    const int16_t n = doc_.Selezioni.PonteDisperdenteCorrente;
    if (!SlotValido(n, MaxPonti))
        return;
    if (!DomandaEsclamazione(QStringLiteral("Cancellare il ponte termico numero ")
                             + FormatNumero(n, QStringLiteral("###,##0")) + QLatin1Char('?')))
        return;
    Puntatore::Clessidra();
    SegnaProgettoModificato(doc_);
    // Only when the last slot is the one deleted is its column blanked here, rows 1 to 5.
    if (n >= MaxPonti) {
        CelleGriglia& g = *Griglia(QStringLiteral("VSFlexGrid3(2)"));
        for (int r = 1; r <= 5; ++r)
            g.setTextMatrix(r, MaxPonti, QString());
    }
    RimuoviPonteDisperdente(P(), n);
    AggiornaProgetto();
    Puntatore::Predefinito();
}

// Deletes a structure together with its plan entity and the bridges attached to it. With noMsg no
// question is asked, and the plan is left alone because the caller has already dealt with it.
void LogicaZoneLocali::CancellaStrutturaDisperdente(int16_t numeroStruttura, bool noMsg)
{
    const int16_t n = numeroStruttura;
    if (!SlotValido(n, MaxStrutture))
        return;
    if (!noMsg
        && !DomandaEsclamazione(QStringLiteral("Cancellare la struttura disperdente numero ")
                    + FormatNumero(n, QStringLiteral("###,##0")) + QLatin1Char('?')))
        return;
    Puntatore::Clessidra();
    SegnaProgettoModificato(doc_);
    Progetto& p = P();
    // The entity number is read before the structure is removed, since afterwards slot n no longer
    // describes it.
    const int32_t e = p.StruttureDisperdenti[size_t(n)].NumeroEntita;
    CelleGriglia& strutture = *Griglia(QStringLiteral("VSFlexGrid3(1)"));
    if (n >= MaxStrutture)
        for (int r = 1; r <= 7; ++r)
            strutture.setTextMatrix(r, MaxStrutture, QString());
    RimuoviStrutturaDisperdente(p, n);

    // The entity leaves the plan (a failure there does not stop the
    // deletion); the caller that passes noMsg has removed it already.
    bool rimossa = noMsg && e > 0;
    // A structure with entity 0 was not drawn, and a number beyond Entities.Count() matches
    // nothing. In both cases rimossa stays false.
    if (!noMsg && e > 0) {
        Drawkel& d = PianoDi(p, impostazioni_, comandi_).Drawkel1;
        if (e <= d.Entities.Count()) {
            d.Entities.Remove(e);
            rimossa = true;
            if (porte_.servizi.Regen)
                porte_.servizi.Regen();
        }
    }
    // Every bridge on structure n is blanked in sheet and model. This must come before
    // rinumera_ponti_disperdenti, because the comparison needs the structure numbers as they were
    // before the deletion.
    CelleGriglia& ponti = *Griglia(QStringLiteral("VSFlexGrid3(2)"));
    for (int q = 1; q <= MaxPonti; ++q) {
        PonteTermico& ponte = p.PontiTermiciDisperdenti[size_t(q)];
        if (ponte.struttura_edilizia != n)
            continue;
        for (int r = 1; r <= 4; ++r)
            ponti.setTextMatrix(r, q, QString());
        ponte = PonteTermicoVuoto();
    }
    // Plan entities are renumbered only if one has really left the plan, here or in the caller;
    // otherwise their numbers are still right.
    if (rimossa)
        RinumeraEntitaPianta(p, e);
    // Renumbering follows the loop above, and compaction comes last, when the slots freed by that
    // loop are already blank.
    rinumera_ponti_disperdenti(p, n);
    compatta_ponti_disperdenti(p);
    AggiornaProgetto();
    Puntatore::Predefinito();
}

} // namespace caldavia
