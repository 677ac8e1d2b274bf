/*
 * Arms the plan commands from the menu entries and completes them once their points are taken.
 * Arming methods ask their questions first, leave the answers in S or in the document's
 * selections, then call Arma or ArmaPolilinea; the completion later finds the start point, height
 * and elevation there. Completions lower their flag, reset the pointer and act on the drawing, the
 * view or the project's records. Scaling, moving and drawing mark the project modified, while
 * measuring, zooming and panning do not. Entities are numbered from 1 and records refer to them by
 * number, so removals go through methods that keep those numbers true.
 */
#include "plan/ComandiPiano.h"

#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/InputNumerico.h"
#include "core/ProgettoOperazioni.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"
#include "plan/DrawkelClass.h"
#include "plan/LivelliPiano.h"
#include "plan/RecordPiano.h"

#include <cmath>
#include <optional>

namespace caldavia {

namespace {

const QString kMascheraScala = QStringLiteral("###########0.0##");
const QString kMascheraAltezza = QStringLiteral("#########0.0#######");
// Both names serve as search keys as well as layers to draw on: FineNordSud finds the old arrow by
// the first, mnuEditEliminaOOPS_Click a structure's number by the second.
const QString kLivelloNord = QStringLiteral("NORD");
const QString kLivelloStrutture = QStringLiteral("STRUTTUR");

void Regen(PianoProgetto& piano)
{
    if (piano.Vista)
        piano.Vista->Regen();
}

void Refresh(PianoProgetto& piano)
{
    if (piano.Vista)
        piano.Vista->Refresh();
}

bool Conferma(const QString& domanda)
{
    return MostraMessaggio(domanda, IconaMessaggio::Esclamazione, PulsantiMessaggio::SiNo, RispostaMessaggio::No)
           == RispostaMessaggio::Si;
}

// The factor the drawing scales by (in single precision) from a factor or
// distance typed in inboxs, divided by what it is measured against;
// nothing, after the message, when it is not a number above 0 or the factor
// would not be a finite one above 0.
std::optional<float> MisuraDigitata(const QString& testo, const QString& messaggio, float divisore = 1)
{
    // For two points 4 apart and a typed 10 the factor is 10 / 4 = 2.5. Unreadable text becomes 0
    // and fails the test, as does a quotient that overflows to infinity. The caller must not pass
    // a divisor of 0.
    const std::optional<double> letto = FattoreDigitato(testo);
    const float f = letto ? float(*letto) / divisore : 0.0f;
    if (f > 0 && std::isfinite(f))
        return f;
    MessaggioAttenzione(messaggio);
    return std::nullopt;
}

// The answer of the scale dialogs; "" when cancelled.
QString ChiediScala(PorteComandiPiano& porte, const QString& etichetta, float proposta)
{
    return porte.inboxs ? porte.inboxs(etichetta, FormatNumero(proposta, kMascheraScala)) : QString();
}

// The drawing scaled evenly; the entities kept as read that cannot follow
// the scale are told, as the import tells them.
void Scala(PianoProgetto& piano, float s)
{
    // Taken before the scaling, because FigureFermeDopo needs this earlier list to tell what
    // stayed still in the scaled drawing.
    const std::vector<bool> tenute = FigureConGruppiLetti(piano.Drawkel1);
    float sx = s, sy = s;
    DrawkelClass::Instance().ScaleDrawing(piano.Drawkel1, sx, sy);
    Regen(piano);
    if (const QString avviso = AvvisoFigureFermeAllaScala(FigureFermeDopo(piano.Drawkel1, tenute)); !avviso.isEmpty())
        MessaggioAttenzione(avviso);
}

const QString kTestoNordSud = QStringLiteral(
    "Non è stata definita la direzione Nord-Sud per determinare automaticamente l'esposizione delle strutture."
    "\r\n\r\nSi vuole procedere comunque?");

} // namespace

// ---- Arming ----------------------------------------------------------------------------------

void ComandiPiano::mnuDisegnoInformazioniDistanza_Click()
{
    // soloClic is true, so the distance is measured by clicks even under manual input and the
    // dialog text can stay empty.
    Arma(S.ComandoInfoDistanza, QStringLiteral("Selezionare il punto iniziale"), QString(), true);
}

void ComandiPiano::mnuDisegnoInformazioniArea_Click()
{
    // The layer is empty because an area is only measured: FineArea draws on the view and adds no
    // entity.
    ArmaPolilinea(S.ComandoInfoArea, QString(),
                  QStringLiteral("Selezionare i punti dell'area e premere il tasto di destra per finire"),
                  QStringLiteral("Inserire le coordinate del punto numero 1 dell'area.\r\n\r\n"
                                 "Selezionare 'Annulla' per terminare."));
}

void ComandiPiano::mnuEditDisegnoDefinisciLimiti_Click()
{
    Arma(S.ComandoLimiti, QStringLiteral("Selezionare il limite inferiore sinistro"),
         QStringLiteral("Inserire le coordinate del limite inferiore sinistro"));
}

void ComandiPiano::mnuViewZoomWindow_Click()
{
    Arma(S.ComandoZoomFinestra, QStringLiteral("Selezionare il primo punto della finestra"),
         QStringLiteral("Inserire le coordinate del primo punto della finestra"));
}

void ComandiPiano::mnuViewPan_Click()
{
    Arma(S.ComandoPan, QStringLiteral("Selezionare il primo punto della distanza di spostamento"),
         QStringLiteral("Inserire le coordinate del primo punto della distanza di spostamento"));
}

void ComandiPiano::mnuEditDisegnoOrigine_Click()
{
    if (InputManuale()) {
        // The dialog shows the current origin.
        const DrawkelTransform& t = Piano().Drawkel1.ViewTransform;
        // Arma hands these two variables to the dialog, which shows them first and writes the
        // typed point back into them, so they must be set before it is called. Clicks do not read
        // them.
        doc_.Selezioni.XInputManuale = float(t.BaseX);
        doc_.Selezioni.YInputManuale = float(t.BaseY);
    }
    Arma(S.ComandoOrigine, QStringLiteral("Selezionare la nuova origine sul disegno"),
         QStringLiteral("Inserire le coordinate della nuova origine del disegno"));
}

void ComandiPiano::mnuEditDisegnoScalaFattore_Click()
{
    const QString risposta = ChiediScala(Porte, QStringLiteral("Nuovo fattore di scala:"), 1.0f);
    if (risposta.isEmpty())
        return;
    const std::optional<float> fattore =
        MisuraDigitata(risposta, QStringLiteral("Attenzione! Il fattore di scala deve essere un numero maggiore di 0."));
    if (!fattore)
        return;
    Scala(Piano(), *fattore);
    SegnaProgettoModificato(doc_);
}

void ComandiPiano::mnuEditDisegnoScalaPunti_Click()
{
    Arma(S.ComandoScalaDuePunti, QStringLiteral("Selezionare il primo punto"),
         QStringLiteral("Inserire le coordinate del primo punto"));
}

void ComandiPiano::mnuEditDisegnoDefinisciNordSud_Click()
{
    // South comes first, so the stored line runs from South to North and its end is where
    // FineNordSud puts the "N".
    Arma(S.ComandoNordSud, QStringLiteral("Selezionare l'estremità Sud"),
         QStringLiteral("Inserire le coordinate dell'estremità Sud"));
}

bool ComandiPiano::ConfermaSenzaNordSud()
{
    // Four zeros mean that no North-South line is defined; one value other than 0, as in {0, 0, 0,
    // 5}, is enough to skip the question.
    const auto& l = Piano().LineaNordSud;
    if (l[0] != 0 || l[1] != 0 || l[2] != 0 || l[3] != 0)
        return true;
    return MostraMessaggio(kTestoNordSud, IconaMessaggio::Domanda, PulsantiMessaggio::SiNoAnnulla,
                           RispostaMessaggio::Si)
           == RispostaMessaggio::Si;
}

void ComandiPiano::mnuEditDisegnoDefinisciStruttura_Click()
{
    if (!EsisteStrutturaProgetto(P(), 0) || !ConfermaSenzaNordSud())
        return;
    // A height of 0 counts as not yet given and leaves the box empty; otherwise the last height,
    // shared with the glazed walls, is proposed.
    const QString proposta =
        S.AltezzaElemento != 0 ? FormatSingolo(S.AltezzaElemento, kMascheraAltezza).trimmed() : QString();
    const QString risposta =
        Porte.inboxs ? Porte.inboxs(QStringLiteral("Altezza della struttura edilizia opaca [m]"), proposta) : QString();
    if (risposta.trimmed().isEmpty())
        return;
    // The sign is dropped, so -3 is stored as 3. FineStruttura reads the height from here once
    // both points are taken.
    S.AltezzaElemento = float(std::fabs(valore_numerico(risposta)));
    Arma(S.ComandoStrutturaOpaca, QStringLiteral("Seleziona il punto iniziale della struttura disperdente opaca"),
         QStringLiteral("Inserire le coordinate del punto iniziale della struttura disperdente opaca"));
}

void ComandiPiano::mnuEditDisegnoDefinisciStrutturaVetrata_Click()
{
    if (!EsisteStrutturaProgetto(P(), 1) || !ConfermaSenzaNordSud())
        return;
    SelezioniProgetto& sel = doc_.Selezioni;
    sel.QuotaVetrataTesto = FormatSingolo(S.QuotaVetrata, kMascheraAltezza).trimmed();
    sel.StrutturaOpacaScelta = -1;
    const QString altezza = FormatSingolo(S.AltezzaElemento, kMascheraAltezza).trimmed();
    const QString risposta =
        Porte.InputVetrata ? Porte.InputVetrata(altezza, sel.QuotaVetrataTesto, sel.StrutturaOpacaScelta) : QString();
    if (risposta.trimmed().isEmpty()) {
        // The dialog may have set a choice before it was cancelled; left standing, it could be
        // applied to a later wall.
        sel.StrutturaOpacaScelta = -1;
        return;
    }
    S.AltezzaElemento = float(std::fabs(valore_numerico(risposta)));
    S.QuotaVetrata = float(std::fabs(valore_numerico(sel.QuotaVetrataTesto)));
    Arma(S.ComandoStrutturaVetrata, QStringLiteral("Seleziona il punto iniziale della struttura disperdente vetrata"),
         QStringLiteral("Inserire le coordinate del punto iniziale della struttura disperdente vetrata"));
    // Ended under manual input without a wall ("Annulla" on the first point):
    // the chosen opaque wall keeps its area.
    if (!S.ComandoStrutturaVetrata && !S.ComandoStrutturaVetrataFine)
        sel.StrutturaOpacaScelta = -1;
}

void ComandiPiano::mnuEditEliminaEntita_Click()
{
    Arma(S.ComandoEliminaEntita, QStringLiteral("Selezionare l'entità geometrica da cancellare"), QString(), true);
}

void ComandiPiano::mnuEditEliminaOOPS_Click()
{
    if (!Conferma(QStringLiteral("Cancellare l'ultima entità geometrica inserita?")))
        return;
    Drawkel& d = Piano().Drawkel1;
    const int32_t n = d.Entities.Count();
    if (n < 1)
        return;
    const DrawkelEntity& e = *d.Entities.Item(n);
    if (e.LayerName() == kLivelloStrutture && e.EntityType() == QLatin1String("TEXT")) {
        // A text on the structures' layer is a structure's number, so it goes first and the entity
        // then last follows. With 7 entities and the text at 7, entity 6 is next if the text went
        // alone, which is why the count is read again below. The reference e must not be used
        // after this call.
        CancellaEntita(n);
        // Only a structure's number was left: nothing more to delete.
        if (d.Entities.Count() < 1)
            return;
    }
    CancellaEntita(d.Entities.Count());
}

void ComandiPiano::mnuEditEliminaDrawing_Click()
{
    if (!Conferma(QStringLiteral("Cancellare il disegno?")))
        return;
    PianoProgetto& piano = Piano();
    // The drawing is replaced whole, so ScollegaPiano must clear the records' entity numbers,
    // which would otherwise name entities drawn later on the new plan. The layers are added
    // afterwards because they belong to the new drawing. File status 0 is what disables the
    // whole-drawing entry in mnuEditElimina_Click.
    NuovoDisegno(piano, impostazioni_);
    piano.Drawkel1.SetFileStatus(0);
    ScollegaPiano(P());
    AbilitaVoce(comandi_, QStringLiteral("mnuExportDXF"), false);
    AggiungiLayerPiano(piano.Drawkel1, comandi_);
    SegnaProgettoModificato(doc_);
}

void ComandiPiano::mnuEditElimina_Click()
{
    const Drawkel& d = Piano().Drawkel1;
    const bool entita = d.Entities.Count() != 0;
    AbilitaVoce(comandi_, QStringLiteral("mnuEditEliminaEntita"), entita);
    AbilitaVoce(comandi_, QStringLiteral("mnuEditEliminaOOPS"), entita);
    // Depends on the file status and not on the count, so a drawing without entities can still be
    // deleted.
    AbilitaVoce(comandi_, QStringLiteral("mnuEditEliminaDrawing"), d.FileStatus() != 0);
}

// ---- Completions -----------------------------------------------------------------------------

void ComandiPiano::FineDistanza(float X, float Y)
{
    S.PuntoFinaleX = X;
    S.PuntoFinaleY = Y;
    const float X1 = S.PuntoInizialeX, Y1 = S.PuntoInizialeY;
    const double d = DrawkelClass::FindDistance(X1, Y1, X, Y);
    const float a = DrawkelClass::GetLineAngle(X1, Y1, X, Y);
    const QString& fmt = Piano().FmtCoords;
    barra_.ImpostaTesto(1, QStringLiteral("Distanza: ") + FormatNumero(d, fmt)
                               + QStringLiteral(" - Angolo nel piano XY: ") + FormatNumero(a, QStringLiteral("###0.0"))
                               + QStringLiteral("°") + QStringLiteral(" - Delta X: ") + FormatNumero(X - X1, fmt)
                               + QStringLiteral(" - Delta Y: ") + FormatNumero(Y - Y1, fmt));
    S.ComandoInfoDistanzaFine = false;
    Puntatore(0);
}

void ComandiPiano::FineArea()
{
    // The command is ended before the points are looked at, so the early return for an empty list
    // leaves nothing armed.
    barra_.ImpostaTesto(1, QString());
    S.ComandoInfoArea = false;
    Puntatore(0);
    const size_t n = std::min({size_t(std::max(S.NumeroPunti, 0)), S.PuntiX.size(), S.PuntiY.size()});
    // No point picked: nothing to measure.
    if (n == 0)
        return;
    const std::vector<float>& x = S.PuntiX;
    const std::vector<float>& y = S.PuntiY;
    if (VistaPiano* vista = Piano().Vista) {
        for (size_t i = 0; i + 1 < n; ++i)
            vista->DrawLine(x[i], y[i], x[i + 1], y[i + 1], 255);
        vista->DrawLine(x[0], y[0], x[n - 1], y[n - 1], 255);
    }
    // Cross products of neighbouring points add up to twice the signed area. For (0, 0), (4, 0),
    // (4, 3), (0, 3) they are 0, 12, 12 and 0, so the area is 24 / 2 = 12; picked in the opposite
    // sense the sum is -24, hence the absolute value. The modulo joins the last point to the
    // first.
    float somma = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        somma += x[i] * y[j] - x[j] * y[i];
    }
    barra_.ImpostaTesto(1, QStringLiteral("Area: ") + FormatNumero(std::fabs(somma) / 2, Piano().FmtCoords));
}

void ComandiPiano::FineLimiti(float X, float Y)
{
    S.PuntoFinaleX = X;
    S.PuntoFinaleY = Y;
    PianoProgetto& piano = Piano();
    piano.Drawkel1.SetLimits(S.PuntoInizialeX, S.PuntoInizialeY, X, Y);
    barra_.ImpostaTesto(1, QString());
    S.ComandoLimitiFine = false;
    Puntatore(0);
    // Limits are part of the drawing, so the project is marked modified; FineZoomFinestra and
    // FinePan act on the view and do not mark it.
    SegnaProgettoModificato(doc_);
    if (piano.Vista)
        piano.Vista->ZoomLimits();
}

void ComandiPiano::FineZoomFinestra(float X, float Y)
{
    S.PuntoFinaleX = X;
    S.PuntoFinaleY = Y;
    if (VistaPiano* vista = Piano().Vista)
        vista->ZoomWindow(S.PuntoInizialeX, S.PuntoInizialeY, X, Y);
    barra_.ImpostaTesto(1, QString());
    S.ComandoZoomFinestraFine = false;
    Puntatore(0);
}

void ComandiPiano::FinePan(float X, float Y)
{
    S.PuntoFinaleX = X;
    S.PuntoFinaleY = Y;
    if (VistaPiano* vista = Piano().Vista)
        vista->Pan(S.PuntoInizialeX, S.PuntoInizialeY, X, Y);
    barra_.ImpostaTesto(1, QString());
    S.ComandoPanFine = false;
    Puntatore(0);
}

void ComandiPiano::PuntoOrigine(float X, float Y)
{
    caldavia::Puntatore::Clessidra();
    Puntatore(0);
    barra_.ImpostaTesto(1, QStringLiteral("Riposizionamento in corso..."));
    S.ComandoOrigine = false;
    PianoProgetto& piano = Piano();
    // Moving everything by the opposite of the chosen point makes that point (0, 0): with (12, 5)
    // chosen, what stood at (15, 9) goes to (3, 4).
    DrawkelClass::Instance().MoveDrawing(piano.Drawkel1, -X, -Y);
    SegnaProgettoModificato(doc_);
    if (piano.Vista)
        piano.Vista->ZoomExtents();
    barra_.ImpostaTesto(1, QString());
    caldavia::Puntatore::Predefinito();
}

void ComandiPiano::FineScalaDuePunti(float X, float Y)
{
    S.PuntoFinaleX = X;
    S.PuntoFinaleY = Y;
    const float dx = X - S.PuntoInizialeX, dy = Y - S.PuntoInizialeY;
    const float d = std::sqrt(dx * dx + dy * dy);
    barra_.ImpostaTesto(1, QString());
    S.ComandoScalaDuePuntiFine = false;
    Puntatore(0);
    // Coinciding points give no distance to measure against, and d is the divisor handed to
    // MisuraDigitata below.
    if (d == 0)
        return;
    const QString risposta = ChiediScala(Porte, QStringLiteral("Distanza fra i due punti [m]:"), d);
    if (risposta.isEmpty())
        return;
    const std::optional<float> fattore = MisuraDigitata(
        risposta, QStringLiteral("Attenzione! La distanza fra i due punti deve essere un numero maggiore di 0."), d);
    if (!fattore)
        return;
    Scala(Piano(), *fattore);
    SegnaProgettoModificato(doc_);
}

void ComandiPiano::FineNordSud(float X, float Y)
{
    S.PuntoFinaleX = X;
    S.PuntoFinaleY = Y;
    PianoProgetto& piano = Piano();
    Drawkel& d = piano.Drawkel1;
    const auto& l = piano.LineaNordSud;
    // Four zeros mean there is no earlier arrow to remove. Removal goes through RimuoviEntitaPiano
    // so that structures, zones and rooms keep naming their own entities when the numbers shift.
    if (l[0] != 0 || l[1] != 0 || l[2] != 0 || l[3] != 0) {
        // From the last to the first, so the numbers still to look at stay true.
        for (int32_t n = d.Entities.Count(); n >= 1; --n)
            if (d.Entities.Item(n)->LayerName() == kLivelloNord)
                RimuoviEntitaPiano(P(), d, n);
    }
    const float X1 = S.PuntoInizialeX, Y1 = S.PuntoInizialeY;
    DrawkelClass& g = DrawkelClass::Instance();
    AssicuraLivello(d, kLivelloNord, comandi_);
    g.AddLine(d, X1, Y1, 0, X, Y, 0, 256, QString(), kLivelloNord);
    barra_.ImpostaTesto(1, QString());
    S.ComandoNordSudFine = false;
    Puntatore(0);
    piano.LineaNordSud = {X1, Y1, X, Y};

    const double L = std::sqrt(double(X - X1) * double(X - X1) + double(Y - Y1) * double(Y - Y1));
    const double theta = DrawkelClass::GetLineAngle(X1, Y1, X, Y);
    // The letter follows the line: its size is L / 8 and its angle theta - 90, which is 0 for a
    // line pointing straight up.
    g.AddText(d, QStringLiteral("N"), X, Y, 0, X, Y, 0, float(L / 8), float(theta - 90), 256, QString(), QString(),
              kLivelloNord);
    // The text has just been added, so it is the last entity; the arrow lines below would change
    // that.
    d.Entities.Item(d.Entities.Count())->Setg72(1);

    const double radianti = stato_.PiGreco / 180.0;
    const auto punta = [&](double angolo) {
        return std::array<float, 2>{float(X + L / 6 * std::cos(angolo * radianti)),
                                    float(Y + L / 6 * std::sin(angolo * radianti))};
    };
    // The two corners lie 30 degrees either side of the line, back towards South. For a line from
    // (0, 0) to (0, 12), theta is 90 and L / 6 is 2, so the angles -60 and 240 give about (1,
    // 10.27) and (-1, 10.27).
    const auto T1 = punta(theta - 150), T2 = punta(theta + 150);
    g.AddLine(d, X, Y, 0, T1[0], T1[1], 0, 256, QString(), kLivelloNord);
    g.AddLine(d, X, Y, 0, T2[0], T2[1], 0, 256, QString(), kLivelloNord);
    // Closes the triangle. Line, letter and sides share the North layer, so the next definition
    // removes them together.
    g.AddLine(d, T1[0], T1[1], 0, T2[0], T2[1], 0, 256, QString(), kLivelloNord);
    SegnaProgettoModificato(doc_);
    Regen(piano);
}

void ComandiPiano::FineStrutturaOpaca(float X, float Y)
{
    S.PuntoFinaleX = X;
    S.PuntoFinaleY = Y;
    barra_.ImpostaTesto(1, QString());
    // Lowered before FineStruttura opens the type list, so its early returns leave this command
    // disarmed.
    S.ComandoStrutturaOpacaFine = false;
    Puntatore(0);
    FineStruttura(false);
}

void ComandiPiano::FineStrutturaVetrata(float X, float Y)
{
    S.PuntoFinaleX = X;
    S.PuntoFinaleY = Y;
    barra_.ImpostaTesto(1, QString());
    S.ComandoStrutturaVetrataFine = false;
    Puntatore(0);
    FineStruttura(true);
}

void ComandiPiano::FineStruttura(bool vetrata)
{
    PianoProgetto& piano = Piano();
    SelezioniProgetto& sel = doc_.Selezioni;
    const int16_t tipo = Porte.RicercaStrutturaProgetto ? Porte.RicercaStrutturaProgetto(vetrata ? 1 : 0) : 0;
    // Type 0 means cancelled or no list: nothing is recorded or drawn, and the opaque wall chosen
    // for a glazed one is forgotten.
    if (tipo == 0) {
        if (vetrata)
            sel.StrutturaOpacaScelta = -1;
        Refresh(piano);
        return;
    }
    Drawkel& d = piano.Drawkel1;
    // The record is made before the line is added. When a message comes back the method stops
    // there, so no line is drawn for a refused wall.
    const EsitoRecordPiano esito =
        CreaStrutturaDaSegmento(P(), d, piano.LineaNordSud, S.PuntoInizialeX, S.PuntoInizialeY, S.PuntoFinaleX,
                                S.PuntoFinaleY, tipo, S.AltezzaElemento, sel.StrutturaOpacaScelta);
    if (!esito.avviso.isEmpty()) {
        MessaggioAttenzione(esito.avviso);
        Refresh(piano);
        return;
    }
    AssicuraLivello(d, kLivelloStrutture, comandi_);
    DrawkelClass::Instance().AddLine(d, S.PuntoInizialeX, S.PuntoInizialeY, 0, S.PuntoFinaleX, S.PuntoFinaleY, 0,
                                     vetrata ? 5 : 256, QString(), kLivelloStrutture);
    DrawkelEntity& linea = *d.Entities.Item(d.Entities.Count());
    // The flat line stands for a vertical wall: its thickness carries the height, and for glazing
    // its elevation is set as well.
    linea.SetThickness(S.AltezzaElemento);
    if (vetrata)
        linea.SetElev(S.QuotaVetrata);
    Regen(piano);
    if (Porte.AggiornaProgetto)
        Porte.AggiornaProgetto(QString());
    SegnaProgettoModificato(doc_);
}

void ComandiPiano::PuntoEliminaEntita(float X, float Y)
{
    // The command ends with this point whether or not an entity is hit; deleting another means
    // arming it again.
    Puntatore(0);
    S.ComandoEliminaEntita = false;
    const int32_t n = Piano().Drawkel1.GetEntity(X, Y);
    if (n < 1)
        MessaggioAttenzione(QStringLiteral("Nessuna entità geometrica selezionata"));
    else if (Conferma(QStringLiteral("Cancellare l'entità geometrica selezionata?")))
        CancellaEntita(n);
    barra_.ImpostaTesto(1, QString());
}

} // namespace caldavia
