#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace caldavia {

double DpiSchermo()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return DpiPredefinito;
    const QScreen* schermo = QGuiApplication::primaryScreen();
    const double dpi = schermo ? schermo->logicalDotsPerInch() : 0.0;
    return dpi > 0 ? dpi : DpiPredefinito;
}

double TwipsPerPixel() { return TwipsPerPixel(DpiSchermo()); }
double TwipsInPixel(double twips) { return TwipsInPixel(twips, DpiSchermo()); }
double PixelInTwips(double pixel) { return PixelInTwips(pixel, DpiSchermo()); }

} // namespace caldavia
