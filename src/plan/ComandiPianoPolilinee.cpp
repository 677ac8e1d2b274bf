/*
 * Turns a series of clicked or typed points into a closed outline on the plan and then, by its
 * layer, into a room, a structure, a zone or an addition to the project's general data. A menu
 * handler asks for a height where one is needed, and ArmaPolilinea clears the point list and
 * raises the command flag. PuntoPolilinea gathers the points until a button other than 1 ends the
 * entry, and CompletaPolilinea draws the outline and creates the record. The steps share layer,
 * height and points through S, so these must be set before the outline is completed.
 */
#include "core/BarraStato.h"
#include "core/DocumentoProgetto.h"
#include "core/InputNumerico.h"
#include "core/ProgettoOperazioni.h"
#include "core/ProgettoVuoti.h"
#include "plan/ComandiPiano.h"
#include "plan/DrawkelClass.h"
#include "plan/LivelliPiano.h"
#include "plan/RecordPiano.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"

#include <cmath>

namespace caldavia {

namespace {

// Tail of the manual prompts: there the entry ends with the dialog's cancel, not with the right
// button.
const QString FineInputManuale = QStringLiteral("\r\n\r\nSelezionare 'Annulla' per terminare.");
const QString PromptLocale = QStringLiteral("Selezionare i punti del locale e premere il tasto di destra per finire");
const QString PromptSuperficie =
    QStringLiteral("Selezionare i punti della superficie e premere il tasto di destra per finire");
const QString FormatoZona = QStringLiteral("###############0.0#####");

QString PrimoPuntoSuperficie()
{
    return QStringLiteral("Inserire le coordinate del punto numero 1 della superficie disperdente.") + FineInputManuale;
}

} // namespace

// Flag, point list and layer are set before the first prompt, because under manual input the first
// point goes to Drawkel1_MouseUp from inside this very call. An empty layer leaves
// S.LayerPolilinea as it was; soloClic forces the mouse even when manual input is on.
void ComandiPiano::ArmaPolilinea(bool& flag, const QString& layer, const QString& prompt,
                                 const QString& testoPrimoPunto, bool soloClic)
{
    flag = true;
    // The two vectors and NumeroPunti are reset together: PuntoPolilinea sizes the vectors from
    // the counter, so they must agree.
    S.PuntiX.clear();
    S.PuntiY.clear();
    S.NumeroPunti = 0;
    if (!layer.isEmpty())
        S.LayerPolilinea = layer;
    if (soloClic || !InputManuale()) {
        Puntatore(2);
        barra_.ImpostaTesto(1, prompt);
        return;
    }
    // These name the document's stored coordinates, not locals, so the values carry over from one
    // prompt to the next.
    float& x = doc_.Selezioni.XInputManuale;
    float& y = doc_.Selezioni.YInputManuale;
    if (Porte.InputCoords && Porte.InputCoords(testoPrimoPunto, x, y)) {
        // Copies are passed, so that a change the handler makes to its arguments does not reach
        // the stored input.
        float X = x, Y = y;
        Drawkel1_MouseUp(1, 0, X, Y);
    }
}

// Button 1 adds a point; another button closes the entry through FineArea or CompletaPolilinea and
// adds nothing. Under manual input it also asks for the next point and sends it on as if it had
// been clicked.
void ComandiPiano::PuntoPolilinea(bool area, int16_t Button, float& X, float& Y)
{
    if (Button != 1) {
        if (area)
            FineArea();
        else
            CompletaPolilinea();
        return;
    }
    const bool manuale = InputManuale();
    // Mouse points are snapped; typed coordinates are taken as they are.
    if (!manuale)
        Aggancia(X, Y);
    // The counter grows first, so that after the resize back() is the new point: from 2 to 3, both
    // vectors get size 3 and the point lands at index 2.
    ++S.NumeroPunti;
    S.PuntiX.resize(size_t(S.NumeroPunti));
    S.PuntiY.resize(size_t(S.NumeroPunti));
    S.PuntiX.back() = X;
    S.PuntiY.back() = Y;
    S.PuntoInizialeX = X;
    S.PuntoInizialeY = Y;
    if (!manuale)
        return;
    // The prompt names the point still to come: with one point stored it asks for number 2.
    const QString etichetta = QStringLiteral("Inserire le coordinate del punto numero ")
                              + QString::number(S.NumeroPunti + 1)
                              + (area ? QStringLiteral(" dell'area.") : QStringLiteral(" della struttura disperdente."))
                              + FineInputManuale;
    float& x = doc_.Selezioni.XInputManuale;
    float& y = doc_.Selezioni.YInputManuale;
    const bool ok = Porte.InputCoords && Porte.InputCoords(etichetta, x, y);
    float Xn = x, Yn = y;
    // A cancelled prompt, or a port that is not set, becomes button 2, which takes the closing
    // branch above and ends the entry.
    Drawkel1_MouseUp(ok ? 1 : 2, 0, Xn, Yn);
}

// Returns false, with S.AltezzaElemento untouched, when the port is not set or the answer is
// blank; the caller then arms nothing. Otherwise the sign is dropped: an answer read as -2.7 is
// kept as 2.7.
bool ComandiPiano::ChiediAltezza(const QString& etichetta, const QString& formato)
{
    // The last height, whichever command asked for it, is proposed again; 0 counts as no height
    // and leaves the field empty.
    const QString testo = S.AltezzaElemento != 0 ? FormatSingolo(S.AltezzaElemento, formato).trimmed() : QString();
    if (!Porte.inboxs)
        return false;
    const QString risposta = Porte.inboxs(etichetta, testo);
    if (risposta.trimmed().isEmpty())
        return false;
    S.AltezzaElemento = float(std::fabs(valore_numerico(risposta)));
    return true;
}

void ComandiPiano::mnuEditDisegnoDefinisciLocale_Click()
{
    if (!ChiediAltezza(QStringLiteral("Altezza del locale [m]"), QStringLiteral("############0.0#####")))
        return;
    // The final true keeps the room on mouse picking, whatever the manual input setting.
    ArmaPolilinea(S.ComandoPolilinea, QStringLiteral("LOCALI"), PromptLocale, PrimoPuntoSuperficie(), true);
}

// The structure is checked first, so no height is asked when the outline could not be given one.
// The height becomes the outline's Z, not its thickness.
void ComandiPiano::mnuEditDisegnoDefinisciStrutturaOrizzontale_Click()
{
    if (!EsisteStrutturaProgetto(P(), 0))
        return;
    if (!ChiediAltezza(QStringLiteral("Altezza dal pavimento della struttura disperdente orizzontale [m]"),
                       QStringLiteral("#########0.0#######")))
        return;
    ArmaPolilinea(S.ComandoPolilinea, QStringLiteral("SOLAIO"), PromptSuperficie, PrimoPuntoSuperficie());
}

// No height is asked: CompletaPolilinea draws this layer at Z 0.
void ComandiPiano::mnuEditDisegnoDefinisciStrutturaTerreno_Click()
{
    if (!EsisteStrutturaProgetto(P(), 0))
        return;
    ArmaPolilinea(S.ComandoPolilinea, QStringLiteral("PAVIMENT"), PromptSuperficie, PrimoPuntoSuperficie());
}

// The layer name given here later picks the branch of CompletaPolilinea, where the height becomes
// the outline's thickness and goes into the zone's record. The two zone commands below work alike.
void ComandiPiano::mnuEditDisegnoDefinisciZonaTermica_Click()
{
    if (ChiediAltezza(QStringLiteral("Altezza della zona termica [m]"), FormatoZona))
        ArmaPolilinea(S.ComandoPolilinea, QStringLiteral("ZONE"), PromptSuperficie, PrimoPuntoSuperficie());
}

void ComandiPiano::mnuEditDisegnoDefinisciZonaNR_Click()
{
    if (ChiediAltezza(QStringLiteral("Altezza della zona non riscaldata [m]"), FormatoZona))
        ArmaPolilinea(S.ComandoPolilinea, QStringLiteral("ZNR"), PromptSuperficie, PrimoPuntoSuperficie());
}

void ComandiPiano::mnuEditDisegnoDefinisciZonaTCost_Click()
{
    if (ChiediAltezza(QStringLiteral("Altezza della zona a temperatura costante [m]"), FormatoZona))
        ArmaPolilinea(S.ComandoPolilinea, QStringLiteral("ZTCOST"), PromptSuperficie, PrimoPuntoSuperficie());
}

// Leads to no grid row of its own: the result shows in the general data's volume and surface.
void ComandiPiano::mnuEditDisegnoDefinisciVolume_Click()
{
    if (ChiediAltezza(QStringLiteral("Altezza del volume [m]"), FormatoZona))
        ArmaPolilinea(S.ComandoPolilinea, QStringLiteral("VOLUME"), PromptSuperficie, PrimoPuntoSuperficie());
}

// "UTILE" serves just to pick the branch, as the outline itself is drawn on layer "0".
void ComandiPiano::mnuEditDisegnoDefinisciUtile_Click()
{
    ArmaPolilinea(S.ComandoPolilinea, QStringLiteral("UTILE"), PromptSuperficie, PrimoPuntoSuperficie());
}

void ComandiPiano::CompletaPolilinea()
{
    // The command is disarmed before the corner count is checked, so an outline that is too short
    // also leaves prompt, flag and pointer at rest.
    barra_.ImpostaTesto(1, QString());
    S.ComandoPolilinea = false;
    Puntatore(0);
    // An outline needs three corners: fewer make nothing at all.
    if (S.NumeroPunti < 3)
        return;

    Drawkel& d = Piano().Drawkel1;
    Progetto& p = P();
    const QString& layer = S.LayerPolilinea;
    const float h = S.AltezzaElemento;
    const bool solaio = layer == QLatin1String("SOLAIO");
    const bool utile = layer == QLatin1String("UTILE");
    DrawkelClass& dc = DrawkelClass::Instance();
    if (!utile)
        AssicuraLivello(d, layer, comandi_);
    // N is the new entity's number, counted from 1, and identifies the outline in the calls below.
    // Z is the height for SOLAIO alone: with h = 2.7 outline and vertices lie at 2.7, on the other
    // layers at 0.
    const int32_t N = dc.AddPolyLine(d, true, 0, 256, QString(), utile ? QStringLiteral("0") : layer, solaio ? h : 0);
    for (int32_t i = 0; i < S.NumeroPunti; ++i)
        dc.AddVertex(d, S.PuntiX[size_t(i)], S.PuntiY[size_t(i)], solaio ? h : 0, N, 0);
    // Valid while entity N stays in the drawing: the thickness is therefore set before esito,
    // which may remove it.
    DrawkelEntity& contorno = *d.Entities.Item(N);

    const auto cella = [this](const char* griglia, int riga, int colonna, const QString& testo) {
        if (Porte.ImpostaCella)
            Porte.ImpostaCella(QString::fromLatin1(griglia), riga, colonna, testo);
    };
    const auto text1 = [this](int indice, float valore) {
        if (Porte.ImpostaText1)
            Porte.ImpostaText1(indice, FormatNumero(valore, QStringLiteral("########0.0#")));
    };
    // A full list keeps no outline.
    const auto esito = [&](const EsitoRecordPiano& e) {
        // A warning means the record was refused, and the outline goes with it. Slot 0 without a
        // warning keeps the outline but marks nothing here.
        if (!e.avviso.isEmpty()) {
            MessaggioAttenzione(e.avviso);
            RimuoviEntitaPiano(p, d, N);
        } else if (e.slot != 0) {
            SegnaProgettoModificato(doc_);
        }
        // The slot doubles as the caller's condition: 0 skips the grid, so valid slots start from
        // 1.
        return e.slot;
    };
    const QString r3 = QStringLiteral("#0.000");

    if (layer == QLatin1String("LOCALI")) {
        contorno.SetThickness(h);
        // k is both the index in the project's list and the grid column; the cells show what the
        // record holds after its creation.
        if (const int16_t k = esito(CreaLocaleDaPolilinea(p, d, N, h))) {
            const Locale& l = p.Locali[size_t(k)];
            cella("VSGrid1(0)", 11, k, FormatNumero(l.temperatura_interna, QStringLiteral("#0.0")));
            cella("VSGrid1(0)", 12, k, l.descrizione.trimmed());
            cella("VSGrid1(0)", 13, k, TestoVolume(l.volume));
            cella("VSGrid1(0)", 14, k, TestoVolume(l.area_pavimento));
            cella("VSGrid1(0)", 15, k, FormatNumero(l.ricambi_aria, r3));
            cella("VSGrid1(0)", 16, k, FormatNumero(l.numero_locali_identici, QStringLiteral("###,###,##0")));
            cella("VSGrid1(0)", 17, k, FormatNumero(l.incremento, QStringLiteral("###,##0.0")));
            // Row 18 is the element's power, which a new room has not.
            cella("VSGrid1(0)", 19, k, FormatNumero(l.zona, QStringLiteral("###,##0")));
        }
    } else if (solaio || layer == QLatin1String("PAVIMENT")) {
        // Without a chosen structure (0 or less) the outline stays on the plan with no record.
        const int16_t tipo = Porte.RicercaStrutturaProgetto ? Porte.RicercaStrutturaProgetto(0) : int16_t(0);
        // The conditions run in order: the record must exist before the project is refreshed.
        if (tipo > 0 && esito(CreaStrutturaDaPolilinea(p, d, N, !solaio, tipo)) && Porte.AggiornaProgetto)
            Porte.AggiornaProgetto(QString());
    } else if (layer == QLatin1String("ZONE")) {
        contorno.SetThickness(h);
        if (const int16_t k = esito(CreaZonaTermicaDaPolilinea(p, d, N, h))) {
            const ZonaTermica& z = p.ZoneTermiche[size_t(k)];
            cella("VSGrid1(0)", 1, k, FormatNumero(z.temperatura_interna, QStringLiteral("#0.0")));
            cella("VSGrid1(0)", 2, k, TestoVolume(z.volume));
            cella("VSGrid1(0)", 3, k, TestoVolume(z.volume_lordo));
            cella("VSGrid1(0)", 4, k, TestoVolume(z.superfice_utile));
            cella("VSGrid1(0)", 5, k, TestoVolume(z.superficie));
            cella("VSGrid1(0)", 6, k, FormatNumero(z.numero_ricambi_aria, r3));
        }
    } else if (layer == QLatin1String("ZTCOST")) {
        contorno.SetThickness(h);
        if (const int16_t k = esito(CreaZonaTCostDaPolilinea(p, d, N, h))) {
            const ZonaATemperaturaCostante& z = p.ZoneATemperaturaCostante[size_t(k)];
            cella("VSGrid1(3)", 1, k, FormatNumero(z.temperatura_interna, QStringLiteral("#0.0")));
            cella("VSGrid1(3)", 2, k, FormatNumero(z.zona_termica, QStringLiteral("##")));
            cella("VSGrid1(3)", 3, k, TestoVolume(z.volume));
            cella("VSGrid1(3)", 4, k, FormatNumero(z.numero_ricambi_aria, r3));
            cella("VSGrid1(3)", 5, k, FormatNumero(z.numero_ricambi_aria_zt, r3));
        }
    } else if (layer == QLatin1String("ZNR")) {
        contorno.SetThickness(h);
        if (const int16_t k = esito(CreaZonaNRDaPolilinea(p, d, N, h))) {
            const ZonaNonRiscaldata& z = p.ZoneNonRiscaldate[size_t(k)];
            cella("VSGrid1(4)", 1, k, FormatNumero(z.zona_termica, QStringLiteral("##")));
            cella("VSGrid1(4)", 2, k, QStringLiteral("Calcolato"));
            cella("VSGrid1(4)", 3, k, TestoVolume(z.volume));
            cella("VSGrid1(4)", 4, k, FormatNumero(z.numero_ricambi_aria, r3));
            cella("VSGrid1(4)", 5, k, FormatNumero(z.numero_ricambi_aria_zt, r3));
        }
    } else if (layer == QLatin1String("VOLUME")) {
        contorno.SetThickness(h);
        // Here the result is a plain yes or no, and the fields are rewritten from the updated
        // totals just on success.
        if (AggiungiVolumeDaPolilinea(p, d, N, h)) {
            text1(5, p.DatiGenerali.volume);
            text1(6, p.DatiGenerali.superficie);
            SegnaProgettoModificato(doc_);
        }
    } else if (utile) {
        if (AggiungiSuperficieUtileDaPolilinea(p, d, N)) {
            text1(15, p.DatiGenerali.area_pavi);
            SegnaProgettoModificato(doc_);
        }
    }

    // The outline stays on the plan (a full list took it back): a change of
    // the project, with or without a record.
    if (d.Entities.Count() >= N)
        SegnaProgettoModificato(doc_);
    // Comes last, so that the view shows the finished outline or its removal.
    if (Piano().Vista)
        Piano().Vista->Regen();
}

} // namespace caldavia
