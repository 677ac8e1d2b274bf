#include "drawing/ui/FormPlot.h"

#include "core/Impostazioni.h"
#include "core/InputNumerico.h"
#include "drawing/vista/DrawkelControllo.h"
#include "drawing/vista/DrawkelStampa.h"
#include "platform/TestoNumeri.h"

namespace caldavia {

const QStringList& FormPlot::VociModo()
{
    static const QStringList v = {QStringLiteral("Pollici"), QStringLiteral("Millimetri"), QStringLiteral("Centimetri"),
                                  QStringLiteral("Adatta all'area di stampa"),
                                  QStringLiteral("Visualizzazione corrente")};
    return v;
}

const QStringList& FormPlot::VociRotazione()
{
    static const QStringList v = {QString::fromUtf8("0°"), QString::fromUtf8("90°"), QString::fromUtf8("180°"),
                                  QString::fromUtf8("270°")};
    return v;
}

const QStringList& FormPlot::VociRendering()
{
    static const QStringList v = {QStringLiteral("Scala di grigi"), QStringLiteral("Monocromatico"),
                                  QStringLiteral("A colori")};
    return v;
}

QString FormPlot::TestoNumero(float valore)
{
    return TestoNumeroLocale(valore);
}

void FormPlot::Carica()
{
    const ImpostazioniUtente& s = impostazioni_;
    // A stored index that no item has takes the default.
    Combo1 = s.OptPlotMode >= 0 && s.OptPlotMode < VociModo().size() ? s.OptPlotMode : 4;
    Combo1_Click(Combo1);
    Combo2 = s.OptPlotRotation >= 0 && s.OptPlotRotation < VociRotazione().size() ? s.OptPlotRotation : 0;
    Combo3 = s.OptPlotRendering >= 0 && s.OptPlotRendering < VociRendering().size() ? s.OptPlotRendering : 2;
    Check1 = s.OptShowPlotMargins == 1;
    txtPlotScale = TestoNumero(s.OptPlotScale);
    txtPlotMarginLeft = TestoNumero(s.OptPlotMarginLeft);
    txtPlotMarginRight = TestoNumero(s.OptPlotMarginRight);
    txtPlotMarginTop = TestoNumero(s.OptPlotMarginTop);
    txtPlotMarginBottom = TestoNumero(s.OptPlotMarginBottom);
}

void FormPlot::Combo1_Click(int m)
{
    static const std::array<const char*, 4> Nomi = {"Margine sinistro", "Margine superiore", "Margine destro",
                                                    "Margine inferiore"};
    if (m <= 2) {
        MarginiAbilitati = true;
        if (m < 0)
            return;
        static const char* const Unita[3] = {" [inch]", " [mm]", " [cm]"};
        for (size_t i = 0; i < 4; ++i)
            EtichetteMargini[i] = QString::fromLatin1(Nomi[i]) + QString::fromLatin1(Unita[m]);
    } else {
        MarginiAbilitati = false;
        for (size_t i = 0; i < 4; ++i)
            EtichetteMargini[i] = QString::fromLatin1(Nomi[i]);
    }
}

void FormPlot::ApplicaImpostazioniPlot(DrawkelControllo& piano, DXFPlotFoglio& foglio)
{
    ImpostazioniUtente& s = impostazioni_;
    // Only the first ten characters count.
    auto numero = [](const QString& t) { return float(valore_numerico(t.left(10))); };
    s.OptPlotScale = numero(txtPlotScale);
    s.OptPlotMarginLeft = numero(txtPlotMarginLeft);
    s.OptPlotMarginRight = numero(txtPlotMarginRight);
    s.OptPlotMarginTop = numero(txtPlotMarginTop);
    s.OptPlotMarginBottom = numero(txtPlotMarginBottom);
    s.OptPlotMode = int16_t(Combo1);
    s.OptPlotRotation = int16_t(Combo2);
    s.OptPlotRendering = int16_t(Combo3);
    s.OptShowPlotMargins = Check1 ? 1 : 0;
    piano.SetPlotScale(s.OptPlotScale);
    piano.SetPlotMarginLeft(s.OptPlotMarginLeft);
    piano.SetPlotMarginRight(s.OptPlotMarginRight);
    piano.SetPlotMarginTop(s.OptPlotMarginTop);
    piano.SetPlotMarginBottom(s.OptPlotMarginBottom);
    piano.SetPlotMode(s.OptPlotMode);
    piano.SetPlotRotation(s.OptPlotRotation);
    piano.SetPlotRendering(s.OptPlotRendering);
    piano.SetShowPlotMargins(s.OptShowPlotMargins == 1);
    piano.PlotPreview(foglio);
}

} // namespace caldavia
