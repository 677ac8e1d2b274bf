/*
 * Turns a pointer position into the status text and a list of drawings, without touching plan or
 * view. The command flags choose what is added after the x and y values, and several blocks can
 * contribute in one call. Two-point commands measure from the stored initial point, polyline and
 * area commands from the last picked point.
 */
#include "plan/Puntatore.h"

#include "platform/TestoNumeri.h"

#include <algorithm>
#include <cmath>

namespace caldavia {

// Rounds towards minus infinity: 2.7 gives 2 and -2.3 gives -3.
QString formatta_frac(float numero) { return TestoNumeroLocale(std::floor(numero)); }

EsitoTraccia TracciaPuntatore(const PianoProgetto& piano, const StatoComandiTraccia& stato, float X, float Y)
{
    using T = DisegnoTraccia::Tipo;
    const int16_t unita = piano.Drawkel1.LUNITS;
    const bool conNumeri = unita == 1 || unita == 2 || unita == 5;
    EsitoTraccia esito;
    const auto aggiungi = [&](const char* etichetta, double valore) {
        if (!conNumeri)
            return;
        esito.testo += QLatin1String(etichetta);
        esito.testo += unita == 5 ? formatta_frac(float(valore)) : FormatNumero(valore, piano.FmtCoords);
    };
    const auto disegna = [&](T tipo, double x1, double y1) { esito.disegni.push_back({tipo, x1, y1, X, Y}); };

    aggiungi("x: ", X);
    aggiungi("  y: ", Y);
    const float x0 = stato.PuntoInizialeX, y0 = stato.PuntoInizialeY;
    const float dx = X - x0, dy = Y - y0;
    if (stato.ComandoZoomFinestraFine || stato.ComandoLimitiFine) {
        disegna(T::RubberBox, x0, y0);
        aggiungi("  dx: ", dx);
        aggiungi("  dy: ", dy);
    }
    if (stato.ComandoNordSudFine)
        disegna(T::RubberLine, x0, y0);
    const bool struttura = stato.ComandoStrutturaOpacaFine || stato.ComandoStrutturaVetrataFine;
    if (struttura || stato.ComandoPanFine || stato.ComandoScalaDuePuntiFine || stato.ComandoInfoDistanzaFine) {
        disegna(T::RubberLine, x0, y0);
        // The differences are widened before squaring, so the sum is not rounded to float. With dx
        // 3, dy 4 and a height of 2.5 a structure's text shows distance 5 and area 12.5.
        const double d = std::sqrt(double(dx) * dx + double(dy) * dy);
        aggiungi("  dx: ", dx);
        aggiungi("  dy: ", dy);
        aggiungi("  dist: ", d);
        if (struttura)
            aggiungi("  area: ", d * stato.AltezzaElemento);
    }
    // Never a point beyond those picked.
    const int32_t punti =
        std::min<int32_t>(stato.NumeroPunti, int32_t(std::min(stato.PuntiX.size(), stato.PuntiY.size())));
    // The count is capped by both spans: NumeroPunti 3 with two X values and three Y values gives
    // 2, so the indexes below stay in range. A count of zero or less skips the block.
    if ((stato.ComandoPolilinea || stato.ComandoInfoArea) && punti > 0) {
        const float xn = stato.PuntiX[size_t(punti - 1)], yn = stato.PuntiY[size_t(punti - 1)];
        disegna(T::RubberLine, xn, yn);
        if (punti > 1 && !stato.ComandoInfoArea) {
            // The last fixed segment again, in dark red (RGB 136, 0, 0).
            esito.disegni.push_back({T::Linea, stato.PuntiX[size_t(punti - 2)], stato.PuntiY[size_t(punti - 2)], xn,
                                     yn, 136});
        }
        const float ex = X - xn, ey = Y - yn;
        aggiungi("  dist: ", std::sqrt(double(ex) * ex + double(ey) * ey));
    }
    return esito;
}

} // namespace caldavia
