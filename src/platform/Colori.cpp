#include "platform/Colori.h"

#include <QGuiApplication>
#include <QPalette>

namespace caldavia {

namespace {

struct Voce {
    QPalette::ColorGroup gruppo;
    QPalette::ColorRole ruolo;
    int32_t predefinito; // the classic desktop's default, 0x00BBGGRR
};

// Palette roles standing in for the system colours, by index.
constexpr Voce Voci[NumeroColoriSistema] = {
    {QPalette::Active, QPalette::Button, RGBColore(200, 200, 200)},          // scroll bar
    {QPalette::Active, QPalette::Shadow, RGBColore(0, 0, 0)},                // desktop
    {QPalette::Active, QPalette::Highlight, RGBColore(153, 180, 209)},       // active caption
    {QPalette::Inactive, QPalette::Midlight, RGBColore(191, 205, 219)},      // inactive caption
    {QPalette::Active, QPalette::Window, RGBColore(240, 240, 240)},          // menu
    {QPalette::Active, QPalette::Base, RGBColore(255, 255, 255)},            // window
    {QPalette::Active, QPalette::Dark, RGBColore(100, 100, 100)},            // window frame
    {QPalette::Active, QPalette::WindowText, RGBColore(0, 0, 0)},            // menu text
    {QPalette::Active, QPalette::Text, RGBColore(0, 0, 0)},                  // window text
    {QPalette::Active, QPalette::HighlightedText, RGBColore(0, 0, 0)},       // caption text
    {QPalette::Active, QPalette::Mid, RGBColore(180, 180, 180)},             // active border
    {QPalette::Inactive, QPalette::Midlight, RGBColore(244, 247, 252)},      // inactive border
    {QPalette::Active, QPalette::Dark, RGBColore(171, 171, 171)},            // application workspace
    {QPalette::Active, QPalette::Highlight, RGBColore(0, 120, 215)},         // highlight
    {QPalette::Active, QPalette::HighlightedText, RGBColore(255, 255, 255)}, // highlight text
    {QPalette::Active, QPalette::Button, RGBColore(240, 240, 240)},          // button face
    {QPalette::Active, QPalette::Dark, RGBColore(160, 160, 160)},            // button shadow
    {QPalette::Disabled, QPalette::Text, RGBColore(109, 109, 109)},          // grey text
    {QPalette::Active, QPalette::ButtonText, RGBColore(0, 0, 0)},            // button text
    {QPalette::Inactive, QPalette::WindowText, RGBColore(0, 0, 0)},          // inactive caption text
    {QPalette::Active, QPalette::Light, RGBColore(255, 255, 255)},           // button highlight
    {QPalette::Active, QPalette::Shadow, RGBColore(105, 105, 105)},          // 3D dark shadow
    {QPalette::Active, QPalette::Midlight, RGBColore(227, 227, 227)},        // 3D light
    {QPalette::Active, QPalette::ToolTipText, RGBColore(0, 0, 0)},           // info text
    {QPalette::Active, QPalette::ToolTipBase, RGBColore(255, 255, 225)},     // info background
};

QColor daRGB(int32_t colore) { return QColor(Rosso(colore), Verde(colore), Blu(colore)); }

} // namespace

QColor ColoreDiSistema(int indice)
{
    if (indice < 0 || indice >= NumeroColoriSistema)
        return QColor(0, 0, 0);
    const Voce& v = Voci[indice];
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return daRGB(v.predefinito);
    QColor c = QGuiApplication::palette().color(v.gruppo, v.ruolo);
    c.setAlpha(255);
    return c;
}

QColor ColoreQt(int32_t colore)
{
    return EColoreDiSistema(colore) ? ColoreDiSistema(IndiceColoreSistema(colore)) : daRGB(colore);
}

int32_t RGBDaQColor(const QColor& colore)
{
    const QColor c = colore.toRgb();
    return RGBColore(c.red(), c.green(), c.blue());
}

int32_t RisolviColore(int32_t colore)
{
    return EColoreDiSistema(colore) ? RGBDaQColor(ColoreQt(colore)) : int32_t(uint32_t(colore) & 0xFFFFFFu);
}

} // namespace caldavia
