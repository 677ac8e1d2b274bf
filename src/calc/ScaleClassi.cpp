/*
 * Draws the energy-class labels for heating, hot water and the global index, and finds the class
 * row of an index. The three public drawing functions choose the index, limit table, number format
 * and legend layout and put them in a Scala; DisegnaScala then clears the box, paints the eight
 * bands with their limits and writes the index beside the row that RigaScalaClassi returns. Font
 * and position are state of the box, so text comes out with whatever was set last.
 */
#include "calc/DisegniPrestazione.h"

#include "calc/Formule.h"
#include "calc/TabelleLegge.h"
#include "platform/Colori.h"
#include "platform/TestoNumeri.h"

namespace caldavia {

namespace {

const int32_t Nero = RGBColore(0, 0, 0);
const int32_t Bianco = RGBColore(255, 255, 255);
const int32_t Blu = RGBColore(0, 0, 255);
constexpr float ValoreMassimoScala = 6000;

// The palette of one drawing: the class colours, or their greys.
std::array<int32_t, 8> ColoriScala(int colore)
{
    const std::array<QColor, 8>& origine = colore != 0 ? ColoriClassi() : GrigiClassi();
    std::array<int32_t, 8> scala{};
    for (size_t i = 0; i < scala.size(); ++i)
        scala[i] = RGBDaQColor(origine[i]);
    return scala;
}

void Carattere(CasellaDisegno& c, double dimensione, bool grassetto, int32_t colore)
{
    c.FontSize = dimensione;
    c.FontBold = grassetto;
    c.ForeColor = colore;
}

void Scrivi(CasellaDisegno& c, double x, double y, const QString& testo)
{
    c.CurrentX = x;
    c.CurrentY = y;
    c.Print(testo);
}

// Holds the limits by reference, so a Scala must not outlive its table; the callers build it in
// place for one call.
struct Scala {
    float indice;
    const std::array<float, 8>& limiti;
    QString maschera;
    double xUnita;
    bool legendaAPiu;
};

void DisegnaScala(CasellaDisegno& c, int colore, const Scala& s, const QString& unita)
{
    const std::array<int32_t, 8> tinte = ColoriScala(colore);
    c.Cls();

    Carattere(c, 16, true, tinte[0]);
    Scrivi(c, 2000, 100, QStringLiteral("Bassi consumi"));

    for (int i = 0; i < 8; ++i) {
        // Bands are 500 high at a step of 600 and lengthen by 250: row 3 starts at y = 2400 and
        // ends at x = 5250, before its arrow tip.
        const double y = 600 + 600 * i;
        const double fine = 4500 + 250 * i;
        c.RettangoloPieno(2000, y, fine, y + 500, tinte[size_t(i)]);
        c.ForeColor = tinte[size_t(i)];
        c.Poligono({{fine, y}, {fine + 250, y + 250}, {fine, y + 500}}, tinte[size_t(i)]);

        Carattere(c, 20, true, Bianco);
        // 64 + i is the letter's code: 65 = A for row 1 up to 71 = G for row 7.
        Scrivi(c, 4100 + 250 * i, y + 20, i == 0 ? QStringLiteral("A+") : QString(QChar(char16_t(64 + i))));

        if (i == 0 && !s.legendaAPiu)
            continue;
        Carattere(c, 10, false, Nero);
        Scrivi(c, 100, y + 100, i < 7 ? QString(QChar(0x2264)) : QStringLiteral(">"));
        Scrivi(c, 240, y + 100, FormatNumero(s.limiti[size_t(i)], s.maschera));
        Scrivi(c, s.xUnita, y + 100, QStringLiteral(" ") + unita);
    }

    // Taken from where the last legend text left the cursor, so a print added in between can move
    // the caption.
    const double fondo = c.CurrentY + 200;
    Carattere(c, 16, true, tinte[7]);
    Scrivi(c, 2000, fondo, QStringLiteral("Alti consumi"));

    if (s.indice > 0 && s.indice < ValoreMassimoScala) {
        const int k = RigaScalaClassi(s.indice, s.limiti);
        Carattere(c, 18, true, colore != 0 ? Blu : Nero);
        Scrivi(c, 7000, 650 + 600 * k,
               FormatNumero(s.indice, QStringLiteral("############0.0")) + QLatin1Char(' ') + unita);
    }
}

} // namespace

// Gives row 0 to 7 of the scale, or 8 for a negative value, a NaN or one above 6000. With 14, 29,
// 58 as the first limits, 14 gives row 0 and 20 row 1. Two equal neighbouring limits leave the row
// between them empty: with 9, 9, 12, a value of 10 goes to row 2.
int RigaScalaClassi(float valore, const std::array<float, 8>& t)
{
    const double v = valore;
    const auto sopra = [&](size_t j) { return v >= double(t[j]) + 0.0000001; };
    if (v >= 0 && v <= double(t[0]))
        return 0;
    for (size_t j = 1; j <= 6; ++j)
        if (sopra(j - 1) && v <= double(t[j]))
            return int(j);
    if (sopra(6) && v <= ValoreMassimoScala)
        return 7;
    return 8;
}

void DisegnaEtichettaRiscaldamento(const Progetto& p, const ParametriCalcolo& parametri, const QString& unita,
                                   int colore, CasellaDisegno& casella)
{
    const bool residenziale = categoria_residenziale(p.DatiGenerali.categoria);
    const auto& tabella =
        residenziale ? parametri.TabellaPrestazioneEnergetica1 : parametri.TabellaPrestazioneEnergetica2;
    DisegnaScala(casella, colore, {p.EPi, tabella, QStringLiteral("########0"), 500, true}, unita);
}

void DisegnaEtichettaAcquaCalda(const Progetto& p, const QString& unita, int colore, CasellaDisegno& casella)
{
    DisegnaScala(casella, colore,
                 {p.Ep_acs, p.TabellaPrestazioneAcquaCalda, QStringLiteral("########0.0"), 600, false}, unita);
}

void DisegnaEtichettaGlobale(const Progetto& p, const QString& unita, int colore, CasellaDisegno& casella)
{
    DisegnaScala(casella, colore, {p.EPgl, p.TabellaPrestazioneGlobale, QStringLiteral("########0"), 500, true},
                 unita);
}

} // namespace caldavia
