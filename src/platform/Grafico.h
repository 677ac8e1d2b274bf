#pragma once
// A chart as the program describes it, without a window: a pie of slices or a
// bar chart of series over numbered points, with its title, legend, colours,
// hatch styles and style, built through the operations the windows call
// (clear, start, add a slice or a series, set a point, draw). The picture of a
// description is made by platform/grafici/ImmagineGrafico.
//
// Colours are packed values (platform/Colori.h): RGB or a system-colour
// reference. Hatch styles 0 to 7 fill with a pattern of the slice's or the
// series' colour (0 solid, 1 horizontal, 2 vertical, 3 and 4 the two
// diagonals, 5 cross, 6 diagonal cross, 7 dots); -1 is a plain fill.
// Styles of a bar chart: 0 bars side by side, 8 lines (a mark on each point
// when there is one point only), 9 bars with their values over them, 10
// lines with a mark on each point.
// Axis setting 10 writes the point labels upright, for long lists of labels.
#include "platform/Colori.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace caldavia {

// The title of a chart that has too few parts to draw.
inline const QString TitoloNonRappresentabile = QStringLiteral("Grafico non rappresentabile");

enum class TipoGrafico {
    Vuoto,  // cleared, or started with a title alone
    Torta,
    Barre
};

struct FettaGrafico {
    double valore = 0;
    int32_t colore = 0;
    QString legenda;
    int retino = -1;
};

struct SerieGrafico {
    int32_t colore = 0;
    QString legenda;
    int retino = -1;
    std::vector<double> valori; // one per point
};

constexpr int StileBarre = 0;
constexpr int StileLinee = 8;
constexpr int StileBarreValori = 9;
constexpr int StileLineePunti = 10;
constexpr int AsseEtichetteVerticali = 10;

class Grafico {
public:
    // The data go: slices, series, points, labels, title and legend. The
    // chart's properties stay: colours, style, tool tip and axis setting.
    void Pulisci();
    // A pie with its title.
    void IniziaTorta(const QString& titolo);
    // A bar chart of punti points (the series name is kept, not shown).
    void IniziaBarre(const QString& nomeSerie, int punti);
    // An empty chart whose title is a message.
    void IniziaSoloTitolo(const QString& titolo);

    QString Titolo() const { return titolo_; }
    void ImpostaTitolo(const QString& titolo) { titolo_ = titolo; }
    bool NonRappresentabile() const { return titolo_ == TitoloNonRappresentabile; }

    bool Legenda() const { return legenda_; }
    void MostraLegenda(bool mostra) { legenda_ = mostra; }
    int32_t Sfondo() const { return sfondo_; }
    void ImpostaSfondo(int32_t colore) { sfondo_ = colore; }
    int32_t AreaGrafico() const { return area_; }
    void ImpostaAreaGrafico(int32_t colore) { area_ = colore; }
    int Stile() const { return stile_; }
    void ImpostaStile(int stile) { stile_ = stile; }
    QString Suggerimento() const { return suggerimento_; }
    void ImpostaSuggerimento(const QString& testo) { suggerimento_ = testo; }
    int Asse() const { return asse_; }
    void ImpostaAsse(int impostazione) { asse_ = impostazione; }

    // A pie's slice; nothing on a chart that is not a pie.
    void AggiungiFetta(double valore, int32_t colore, const QString& legenda, int retino = -1);
    // A bar chart's series, its points at 0; nothing on a chart without points.
    void AggiungiSerie(int32_t colore, const QString& legenda = {}, int retino = -1);
    // Point k (from 1) of series s (from 1); a point or series that is not
    // there is left alone.
    void ImpostaValore(int serie, int punto, double valore);
    void ImpostaEtichetta(int punto, const QString& etichetta);

    // The chart is drawn: what it shows now is what its picture shows.
    void Disegna() { ++disegni_; }
    int Disegni() const { return disegni_; }

    TipoGrafico Tipo() const { return tipo_; }
    int Punti() const { return int(etichette_.size()); }
    const std::vector<FettaGrafico>& Fette() const { return fette_; }
    const std::vector<SerieGrafico>& Serie() const { return serie_; }
    const std::vector<QString>& Etichette() const { return etichette_; }
    QString NomeSerie() const { return nomeSerie_; }

private:
    TipoGrafico tipo_ = TipoGrafico::Vuoto;
    QString titolo_;
    QString nomeSerie_;
    bool legenda_ = false;
    int32_t sfondo_ = RiferimentoColoreSistema(ColoreSistema::FacciaPulsante);
    int32_t area_ = RGBColore(255, 255, 255);
    int stile_ = StileBarre;
    int asse_ = 0;
    QString suggerimento_;
    std::vector<FettaGrafico> fette_;
    std::vector<SerieGrafico> serie_;
    std::vector<QString> etichette_;
    int disegni_ = 0;
};

} // namespace caldavia
