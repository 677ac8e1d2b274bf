#pragma once
// Twips (1440 to the inch) and pixels at a logical resolution: 15 twips per
// pixel at 96 dpi. The forms without a dpi use the primary screen's logical
// dpi when a GUI application with a screen runs, 96 otherwise.
namespace caldavia {

constexpr double TwipsPerPollice = 1440.0;
constexpr double DpiPredefinito = 96.0;

// Logical dots per inch of the primary screen (96 without one).
double DpiSchermo();

constexpr double TwipsPerPixel(double dpi) { return TwipsPerPollice / dpi; }
constexpr double TwipsInPixel(double twips, double dpi) { return twips * dpi / TwipsPerPollice; }
constexpr double PixelInTwips(double pixel, double dpi) { return pixel * TwipsPerPollice / dpi; }

double TwipsPerPixel();
double TwipsInPixel(double twips);
double PixelInTwips(double pixel);

} // namespace caldavia
