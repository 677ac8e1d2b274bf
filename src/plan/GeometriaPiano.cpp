#include "plan/GeometriaPiano.h"

namespace caldavia {

double FindDistance(float, float, float, float) { return 0; }
float GetLineAngle(float, float, float, float) { return -1; }
bool punto_in_segmento(float, float, float, float, float, float) { return false; }
void intersezione_segmenti(float, float, float, float, float, float, float, float, float& Xi, float& Yi)
{
    Xi = Yi = NessunaIntersezione;
}
bool FindArcData(const Drawkel&, int32_t, float&, float&, float&, float&) { return false; }
bool FindBuldgedPolylineData(const Drawkel&, int32_t, int32_t, float&, float&, float&, float&, float&, float&)
{
    return false;
}
double FindArea(const Drawkel&, int32_t) { return 0; }
double FindPerimeter(const Drawkel&, int32_t) { return 0; }
bool punto_interno_polilinea(float, float, const DrawkelEntity&) { return false; }
bool conta_intersezioni_raggio(float, float, const DrawkelEntity&) { return false; }
bool punto_su_polilinea(const Drawkel&, float, float, const DrawkelEntity&) { return false; }
bool punto_nel_contorno(float, float, const DrawkelEntity&) { return false; }
float area_poligono(const TabellaVertici&, int16_t) { return 0; }
float perimetro_poligono(const TabellaVertici&, int16_t) { return 0; }
bool segmento_su_perimetro(const TabellaVertici&, int16_t, const TabellaSegmenti&, int16_t) { return false; }

} // namespace caldavia
