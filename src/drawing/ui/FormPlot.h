#pragma once
// The logic of the plot dialog frmPlot, without its window: the fields of
// the plot options (mode, rotation and rendering lists, scale and margin
// boxes, the margin-guide check box), loaded from the settings it is given,
// the margin fields enabled and labelled by the mode, and the apply that
// writes those settings and the plan control's plot properties and previews
// the plot.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace caldavia {

class DrawkelControllo;
class DXFPlotFoglio;
struct ImpostazioniUtente;

class FormPlot {
public:
    // The settings whose OptPlot* it loads and applies.
    explicit FormPlot(ImpostazioniUtente& impostazioni) : impostazioni_(impostazioni) {}

    static const QStringList& VociModo();
    static const QStringList& VociRotazione();
    static const QStringList& VociRendering();
    // The short text of a number in the boxes: up to seven significant
    // digits, the locale's decimal separator, no thousands separators.
    static QString TestoNumero(float valore);

    // The list indices (-1 for none), the boxes, the check box.
    int Combo1 = -1, Combo2 = -1, Combo3 = -1;
    QString txtPlotScale, txtPlotMarginLeft, txtPlotMarginRight, txtPlotMarginTop, txtPlotMarginBottom;
    bool Check1 = false;
    // The four margin labels (left, top, right, bottom) and whether the
    // margin fields and Check1 are enabled.
    std::array<QString, 4> EtichetteMargini{QStringLiteral("Margine sinistro"), QStringLiteral("Margine superiore"),
                                            QStringLiteral("Margine destro"), QStringLiteral("Margine inferiore")};
    bool MarginiAbilitati = true;

    // The fields from the settings; an index outside its list takes the default.
    void Carica();
    void Combo1_Click(int m);
    // The settings and the plan control's properties from the fields, then
    // the preview on the sheet.
    void ApplicaImpostazioniPlot(DrawkelControllo& piano, DXFPlotFoglio& foglio);

private:
    ImpostazioniUtente& impostazioni_;
};

} // namespace caldavia
