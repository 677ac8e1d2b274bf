/*
 * Builds, resets and loads the drawing held by a project's plan. PianoDi creates the plan on first
 * request through NuovoDisegno and then adds the program's layers. The CaricaDisegnoIncorporato
 * overloads differ in where the DXF text comes from; each ends in caricaDisegno, which runs the
 * reader it is given, falls back to NuovoDisegno on failure and otherwise brings pictures,
 * North-South line, coordinate format and view into step with the drawing. The view is optional,
 * so its pointer is tested before use.
 */
#include "plan/Piano.h"

#include "core/Impostazioni.h"
#include "plan/LivelliPiano.h"
#include "drawing/dxf/DxfLettura.h"
#include "platform/MessageBox.h"

#include <QIODevice>
#include <functional>

namespace caldavia {

void NuovoDisegno(PianoProgetto& piano, const ImpostazioniUtente& impostazioni)
{
    Drawkel& d = piano.Drawkel1;
    if (piano.Vista)
        piano.Vista->Clear();
    d.NewDrawing();
    d.LUNITS = 2;
    d.LUPREC = 2;
    // Reads LUNITS and LUPREC, so it must follow the two assignments above; here it gives a mask
    // with two decimals.
    ImpostaFormatoCoordinate(piano);
    d.BackColor = impostazioni.OptBackColor;
    d.ForeColor = impostazioni.OptForeColor;
    d.AxesColor = impostazioni.OptAxesColor;
    d.GridColor = impostazioni.OptGridColor;
    d.FontName = impostazioni.OptDrawFont;
    d.FontSize = impostazioni.OptDrawFontSize;
    d.PlotScale = impostazioni.OptPlotScale;
    d.PlotMarginLeft = impostazioni.OptPlotMarginLeft;
    d.PlotMarginRight = impostazioni.OptPlotMarginRight;
    d.PlotMarginTop = impostazioni.OptPlotMarginTop;
    d.PlotMarginBottom = impostazioni.OptPlotMarginBottom;
    d.PlotMode = impostazioni.OptPlotMode;
    d.PlotRotation = impostazioni.OptPlotRotation;
    d.PlotRendering = impostazioni.OptPlotRendering;
    d.ShowPlotMargins = impostazioni.OptShowPlotMargins == 1;
    d.LIMMINx = 0;
    d.LIMMINy = 0;
    d.LIMMAXx = 20;
    d.LIMMAXy = 20;
    if (piano.Vista) {
        piano.Vista->ZoomLimits();
        piano.Vista->Regen();
    } else {
        // Without a view the view window is the limits.
        d.MinX = d.LIMMINx;
        d.MinY = d.LIMMINy;
        d.MaxX = d.LIMMAXx;
        d.MaxY = d.LIMMAXy;
    }
    piano.LineaNordSud = {};
    piano.ImmaginiRipristinate.clear();
}

void ImpostaFormatoCoordinate(PianoProgetto& piano)
{
    const Drawkel& d = piano.Drawkel1;
    // LUPREC 3 gives ".000"; zero or less gives no decimal point, so the decimal mask ends at the
    // units digit.
    const QString decimali = d.LUPREC > 0 ? QLatin1Char('.') + QString(d.LUPREC, QLatin1Char('0')) : QString();
    if (d.LUNITS == 1)
        piano.FmtCoords = QLatin1Char('0') + decimali + QStringLiteral("E+00");
    else if (d.LUNITS == 2)
        piano.FmtCoords = QStringLiteral("###,###,###,###,##0") + decimali;
}

PianoProgetto& PianoDi(Progetto& progetto, const ImpostazioniUtente& impostazioni, RegistroComandi& comandi)
{
    if (!progetto.Piano) {
        progetto.Piano = std::make_shared<PianoProgetto>();
        // A new project's plan: an empty drawing with the program's layers, unchanged.
        NuovoDisegno(*progetto.Piano, impostazioni);
        AggiungiLayerPiano(progetto.Piano->Drawkel1, comandi);
        // Comes after the layers have been added, so that the program's own set-up does not count
        // as a change by the user.
        progetto.Piano->Drawkel1.SetFileStatus(0);
    }
    return *progetto.Piano;
}

int32_t FileStatusPiano(const Progetto& progetto)
{
    return progetto.Piano ? progetto.Piano->Drawkel1.FileStatus() : 0;
}

bool CaricaDisegnoIncorporato(PianoProgetto& piano, const ImpostazioniUtente& impostazioni, const QString& testoDxf,
                              const std::vector<ImmaginePiano>& immagini)
{
    // The view passed on points into this local buffer, which lives until the call returns; the
    // buffer is owned here, so its pages are not given back.
    const QByteArray utf8 = testoDxf.toUtf8();
    return CaricaDisegnoIncorporato(piano, impostazioni, QByteArrayView(utf8), immagini, false);
}

namespace {

// The drawing that `leggi` reads into the plan's, and what follows.
bool caricaDisegno(PianoProgetto& piano, const ImpostazioniUtente& impostazioni,
                   const std::vector<ImmaginePiano>& immagini, const std::function<DxfEsito(Drawkel&)>& leggi)
{
    Drawkel& d = piano.Drawkel1;
    // Cleared before reading, so that a drawing without a line on NORD does not keep the previous
    // one.
    piano.LineaNordSud = {};
    const DxfEsito esito = leggi(d);
    // A project's drawing always holds entities: one that reads none (its
    // group codes damaged) could not be read either.
    if (!esito.ok || d.Entities.IsEmpty()) {
        // The failed read may have left part of a drawing, so the plan is reset before the message
        // is shown. Code 999 is reported as an error, other failures as a warning.
        NuovoDisegno(piano, impostazioni);
        if (esito.ErrorCode == 999)
            MessaggioErrore(MessaggioLetturaDxf(esito, QString()));
        else
            MessaggioAttenzione(
                (esito.ok ? QStringLiteral("Attenzione! Il disegno del progetto non si può leggere: non vi si trova "
                                           "nessuna entità.")
                          : MessaggioLetturaDxf(esito, QString()))
                + QStringLiteral(" La pianta non è stata caricata."));
        return false;
    }
    // Handles are compared without regard to case, since they are hexadecimal text; a picture
    // whose handle matches no IMAGEDEF changes no object but is still remembered below.
    for (const ImmaginePiano& immagine : immagini)
        for (auto& oggetto : d.Objects)
            if (oggetto->ObjectType() == QLatin1String("IMAGEDEF") &&
                oggetto->Handle().compare(immagine.handle, Qt::CaseInsensitive) == 0)
                oggetto->Setg1(immagine.percorso);
    piano.ImmaginiRipristinate = immagini;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (LineaNord(d, x1, y1, x2, y2))
        piano.LineaNordSud = {float(x1), float(y1), float(x2), float(y2)};
    // The file may bring its own units and precision, so the mask is rebuilt after the read.
    ImpostaFormatoCoordinate(piano);
    if (piano.Vista)
        piano.Vista->DisegnoLetto();
    d.SetFileStatus(1);
    return true;
}

} // namespace

bool CaricaDisegnoIncorporato(PianoProgetto& piano, const ImpostazioniUtente& impostazioni, QByteArrayView testoDxf,
                              const std::vector<ImmaginePiano>& immagini, bool restituisci,
                              const DxfReadStatus& avanzamento)
{
    return caricaDisegno(piano, impostazioni, immagini,
                         [&](Drawkel& d) { return ReadDXFUtf8(d, testoDxf, restituisci, avanzamento); });
}

bool CaricaDisegnoIncorporato(PianoProgetto& piano, const ImpostazioniUtente& impostazioni, QIODevice& file,
                              qint64 inizio, qint64 lunghezza, const std::vector<ImmaginePiano>& immagini,
                              const DxfReadStatus& avanzamento)
{
    return caricaDisegno(piano, impostazioni, immagini, [&](Drawkel& d) {
        // A failed seek is returned as a reader failure, so it takes the same path as refused
        // text: empty plan, warning, false.
        if (!file.seek(inizio))
            return DxfEsito{false, 57, QStringLiteral("Device I/O error")};
        return ReadDXFTestoXml(d, file, lunghezza, avanzamento);
    });
}

} // namespace caldavia
