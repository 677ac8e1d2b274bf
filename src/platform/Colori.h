#pragma once
// Colours as files and settings hold them: a 32-bit value, either an RGB value
// packed 0x00BBGGRR (red in the low byte) or a system-colour reference, the
// high bit set and the system colour's index in the low byte (0x80000005, the
// window background, is -2147483643 as signed text). The stored value is kept
// as it is wherever it travels; it becomes a QColor only for drawing, a
// reference through the application palette.
#include <QColor>
#include <cstdint>

namespace caldavia {

// Indices of the system colours (the classic desktop's numbering).
enum class ColoreSistema : int {
    BarraScorrimento = 0,
    Desktop = 1,
    TitoloAttivo = 2,
    TitoloInattivo = 3,
    Menu = 4,
    Finestra = 5,
    CorniceFinestra = 6,
    TestoMenu = 7,
    TestoFinestra = 8,
    TestoTitolo = 9,
    BordoAttivo = 10,
    BordoInattivo = 11,
    AreaApplicazione = 12,
    Evidenziato = 13,
    TestoEvidenziato = 14,
    FacciaPulsante = 15,
    OmbraPulsante = 16,
    TestoGrigio = 17,
    TestoPulsante = 18,
    TestoTitoloInattivo = 19,
    LucePulsante = 20,
    OmbraScura3D = 21,
    Luce3D = 22,
    TestoSuggerimento = 23,
    SfondoSuggerimento = 24,
};
constexpr int NumeroColoriSistema = 25;

constexpr uint32_t BitColoreSistema = 0x80000000u;

// RGB value of three components (each limited to 0..255).
constexpr int32_t RGBColore(int rosso, int verde, int blu)
{
    auto c = [](int v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); };
    return int32_t(c(rosso) | (c(verde) << 8) | (c(blu) << 16));
}
constexpr int Rosso(int32_t colore) { return int(uint32_t(colore) & 0xFF); }
constexpr int Verde(int32_t colore) { return int((uint32_t(colore) >> 8) & 0xFF); }
constexpr int Blu(int32_t colore) { return int((uint32_t(colore) >> 16) & 0xFF); }

constexpr int32_t RiferimentoColoreSistema(ColoreSistema indice)
{
    return int32_t(BitColoreSistema | uint32_t(indice));
}
constexpr bool EColoreDiSistema(int32_t colore) { return (uint32_t(colore) & BitColoreSistema) != 0; }
// The index in the low byte of a reference.
constexpr int IndiceColoreSistema(int32_t colore) { return int(uint32_t(colore) & 0xFF); }

// The colour of a system colour index: the application palette when a GUI
// application runs, the classic desktop's default scheme otherwise. An
// unknown index is black.
QColor ColoreDiSistema(int indice);

// The colour to draw with: an RGB value as it is, a reference resolved.
QColor ColoreQt(int32_t colore);
// The RGB value of a colour (alpha dropped).
int32_t RGBDaQColor(const QColor& colore);
// An RGB value for a stored colour: a reference becomes the current colour
// of its system colour, an RGB value stays (the high byte cleared).
int32_t RisolviColore(int32_t colore);

} // namespace caldavia
