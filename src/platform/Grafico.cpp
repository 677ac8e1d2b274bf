/*
 * Builds a chart's data in memory. The start methods clear the old data first, and slices or
 * series are accepted only by the matching kind, so a start must precede them. The label list also
 * fixes the point count that sizes each series.
 */
#include "platform/Grafico.h"

#include <algorithm>

namespace caldavia {

void Grafico::Pulisci()
{
    tipo_ = TipoGrafico::Vuoto;
    titolo_.clear();
    nomeSerie_.clear();
    legenda_ = false;
    fette_.clear();
    serie_.clear();
    etichette_.clear();
}

void Grafico::IniziaTorta(const QString& titolo)
{
    Pulisci();
    tipo_ = TipoGrafico::Torta;
    titolo_ = titolo;
}

void Grafico::IniziaBarre(const QString& nomeSerie, int punti)
{
    Pulisci();
    tipo_ = TipoGrafico::Barre;
    nomeSerie_ = nomeSerie;
    // A negative count becomes 0, as casting it to size_t would ask for a huge list.
    etichette_.assign(size_t(std::max(punti, 0)), QString());
}

void Grafico::IniziaSoloTitolo(const QString& titolo)
{
    Pulisci();
    titolo_ = titolo;
}

void Grafico::AggiungiFetta(double valore, int32_t colore, const QString& legenda, int retino)
{
    if (tipo_ == TipoGrafico::Torta)
        fette_.push_back({valore, colore, legenda, retino});
}

void Grafico::AggiungiSerie(int32_t colore, const QString& legenda, int retino)
{
    if (tipo_ == TipoGrafico::Barre)
        serie_.push_back({colore, legenda, retino, std::vector<double>(etichette_.size(), 0.0)});
}

void Grafico::ImpostaValore(int serie, int punto, double valore)
{
    // Numbers start at 1: series 2, point 3 is stored in serie_[1].valori[2].
    if (serie < 1 || serie > int(serie_.size()) || punto < 1 || punto > Punti())
        return;
    serie_[size_t(serie - 1)].valori[size_t(punto - 1)] = valore;
}

void Grafico::ImpostaEtichetta(int punto, const QString& etichetta)
{
    if (punto >= 1 && punto <= Punti())
        etichette_[size_t(punto - 1)] = etichetta;
}

} // namespace caldavia
