#pragma once
// The pictures of the energy performance: the class scales of the heating,
// hot-water and global indices and the four dial gauges, drawn in twips on a
// picture box's own image (a white picture of 10725 x 5850 twips at a given
// resolution). Gui only: QPainter on QImage.
#include "calc/ParametriCalcolo.h"
#include "core/Progetto.h"

#include <QImage>
#include <QPointF>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace caldavia {

// A picture box that keeps what is drawn on it: its image, the print
// position, the font, the drawing and fill colours. Coordinates are twips
// from the top-left corner, y downwards; they become pixels at the box's
// resolution. Besides the image the box keeps a record of the texts and
// lines drawn since it was last cleared.
class CasellaDisegno {
public:
    static constexpr int LarghezzaTwips = 10725;
    static constexpr int AltezzaTwips = 5850;

    explicit CasellaDisegno(double dpi = 96.0);

    double Dpi() const { return dpi_; }
    const QImage& Immagine() const { return immagine_; }

    // White again, the print position at 0, 0, the record emptied.
    void Cls();

    QString FontName = QStringLiteral("Arial");
    double FontSize = 8.25;
    bool FontBold = false;
    int32_t ForeColor = 0;      // packed RGB
    int32_t FillColor = 0;
    bool RiempimentoPieno = false; // fill style solid (else transparent)
    double CurrentX = 0;
    double CurrentY = 0;

    // The text with its top-left corner at the print position, in the font
    // and drawing colour; then the position moves to x = 0, one line lower.
    void Print(const QString& testo);
    // Height of a line of the current font, twips.
    double AltezzaRiga() const;

    void Linea(double x1, double y1, double x2, double y2, int32_t colore);
    // A rectangle filled and outlined in one colour.
    void RettangoloPieno(double x1, double y1, double x2, double y2, int32_t colore);
    // An arc of a circle from angle a1 to a2 (radians, counter-clockwise as
    // seen on the screen, 0 to the right).
    void Arco(double cx, double cy, double raggio, double a1, double a2, int32_t colore);
    // A circle in the drawing colour, filled with the fill colour when the
    // fill style is solid.
    void Cerchio(double cx, double cy, double raggio);
    // A polygon drawn on the device: its corners become whole pixels (halves
    // to even), it is filled with a solid brush of the given colour and
    // outlined in the drawing colour.
    void Poligono(const std::vector<QPointF>& vertici, int32_t riempimento);

    struct Testo {
        double x = 0, y = 0;
        QString testo;
        double dimensione = 0;
        bool grassetto = false;
        int32_t colore = 0;
    };
    struct Tratto {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int32_t colore = 0;
    };
    const std::vector<Testo>& Testi() const { return testi_; }
    const std::vector<Tratto>& Linee() const { return linee_; }

    // Twips to pixels of this box.
    double Pixel(double twips) const;

private:
    double dpi_;
    QImage immagine_;
    std::vector<Testo> testi_;
    std::vector<Tratto> linee_;
};

// ---- Class scales ---------------------------------------------------------

// The row of the scale an index belongs to: 0 (A+) to 7 (G), 8 below G for a
// value outside the scale (not positive, above 6000, or just above a limit).
int RigaScalaClassi(float valore, const std::array<float, 8>& limiti);

// Each clears the box and draws the scale of its index (EPi on the heating
// table of the building's kind, EPacs on the hot-water table, EPgl on the
// global table), the values followed by the unit of the indices:
// colore 1 in the class colours, 0 in their greys.
void DisegnaEtichettaRiscaldamento(const Progetto& p, const ParametriCalcolo& parametri, const QString& unita,
                                   int colore, CasellaDisegno& casella);
void DisegnaEtichettaAcquaCalda(const Progetto& p, const QString& unita, int colore, CasellaDisegno& casella);
void DisegnaEtichettaGlobale(const Progetto& p, const QString& unita, int colore, CasellaDisegno& casella);

// ---- Gauges -----------------------------------------------------------------

// Each draws its dial over what the box shows (the caller clears it), moved
// by dx, dy twips, the values followed by the unit of the indices.
void DisegnaPrestazioneRiscaldamento(const Progetto& p, const QString& unita, int colore, CasellaDisegno& casella,
                                     int32_t dx, int32_t dy);
void DisegnaPrestazioneAcquaCalda(const Progetto& p, const QString& unita, int colore, CasellaDisegno& casella,
                                  int32_t dx, int32_t dy);
void DisegnaPrestazioneRaffrescamento(const Progetto& p, const QString& unita, int colore, CasellaDisegno& casella,
                                      int32_t dx, int32_t dy);
void DisegnaPrestazioneGlobale(const Progetto& p, const QString& unita, int colore, CasellaDisegno& casella,
                               int32_t dx, int32_t dy);

// The direction from the first point to the second, radians from 0 up to
// 2 pi along the box's axes (y downwards); -pi/180 for one point twice.
float AngoloDirezione(double x1, double y1, double x2, double y2);
// An arrowhead with its tip at (x, y) pointing along the angle: two sides of
// 250 twips at 25 degrees to the shaft in the drawing colour, filled with
// the given colour.
void DisegnaPuntaFreccia(CasellaDisegno& casella, float x, float y, float angolo, int32_t colore);

} // namespace caldavia
