#pragma once
// The climate-data archive window "daticli" without widgets: its description
// on the archive frame, its record sheet (the boxes Text1(0..8) and the lists
// Combo1..Combo4), the monthly grid Grid1 edited through the input box, and
// the two bar charts FWGraphBar1 and FWGraphBar2. The record is the program's
// DatiClimatici; the month columns are addressed by their names.
#include "archives/CalcoliClimatici.h"
#include "archives/FinestraArchivio.h"
#include "core/ProgettoModello.h"
#include "core/ZonaClimatica.h"
#include "platform/Grafico.h"
#include "platform/NomiControlli.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace caldavia {

struct ImpostazioniUtente;
struct RegolaNumero;

// A value typed into box indice, normalised: its absolute value (but for box
// 8, the design temperature), and for the latitude and longitude (4, 5) the
// part after the point taken as minutes, at most 59. Left in valore too.
float controLa_valori(float& valore, int16_t indice);

// Degrees and minutes d.mm as the sheet and the printouts show them: "45° 30'"
// (the minutes without the sign of a negative value).
QString TestoGradiMinuti(float valore);
// The latitude or longitude of a box's text: "" gives nothing; one last
// character that is not a digit is dropped; "45° 30" is degrees and minutes,
// a plain number is read as typed.
std::optional<double> LeggiGradiMinuti(const QString& testo);

// The commit table of the sheet's boxes: field range, the label and gender
// of the range message, and the mask the value is written back with ("" for
// the municipality, "°" for degrees and minutes).
struct CasellaClimatica {
    int indice;
    double minimo;
    double massimo;
    const char* etichetta;
    int16_t genere; // 1 feminine
    const char* maschera;
};
const std::array<CasellaClimatica, 9>& CaselleClimatiche();
// The rule of number box indice (0, 2..8): read as a single, normalised as
// controLa_valori does, limited to its range by ControllaIntervallo (limits
// in single precision, as the fields); a text that is not a number reads 0;
// the latitude and longitude are read and shown in degrees and minutes, and
// a blank text leaves them as they are.
RegolaNumero RegolaCasellaClimatica(int indice);

// The archive columns of the monthly tables: Te_gen .. Te_dic for the
// temperature, and for series s = 1..7 of the irradiation Irr_dir_, Irr_dif_,
// Irr_S_, Irr_SO-SE_, Irr_E-O_, Irr_NO-NE_, Irr_N_ followed by the month.
QString ColonnaTemperatura(int mese);
QString ColonnaIrraggiamento(int mese, int serie);

// The climate window's two bar charts of a record, drawn: the monthly
// outdoor temperatures ("[°C]") and the seven irradiation series ("Hbh" ..
// "Hn"), each titled with the municipality, months by their first three
// letters.
void GraficiDatiClimatici(const DatiClimatici& record, Grafico& temperature, Grafico& irradiazioni);

DescrizioneArchivio DescrizioneDatiClimatici();

// The controls of the window by the names its code and the main window use.
const NomiControlli& NomiControlliDatiClimatici();

class LogicaDatiClimatici : public FinestraArchivio<DatiClimatici> {
public:
    LogicaDatiClimatici(QSqlDatabase db, const ContestoArchivio& contesto, const ImpostazioniUtente& impostazioni);

    // ---- The sheet
    std::array<QString, 9> Text1;       // the boxes' texts
    QString SuggerimentoComune;         // Text1(1)'s tooltip
    // The lists' items: the province codes, zones, wind zones and regions,
    // and after them the record's own value when it is none of them (a
    // province of an earlier time, "CI"), shown and kept as it is.
    QStringList Combo1Voci, Combo2Voci, Combo3Voci, Combo4Voci;
    int Combo1 = -1, Combo2 = -1, Combo3 = -1, Combo4 = -1; // chosen rows, -1 none
    // Grid1: rows 0 and 1 the headings, 2..13 the months; columns 0..8. A
    // month whose column the row leaves empty shows an empty cell, not 0.
    std::vector<QStringList> Grid1;
    int vsIndexTab1 = 0; // 0 "Temperature ed Irradiazioni", 1 "Grafici"
    int vsIndexTab2 = 0; // 0 "Temperature", 1 "Irradiazioni"
    Grafico FWGraphBar1, FWGraphBar2;

    // ---- Handlers
    // A key pressed in a box: the record is modified.
    void Text1_KeyDown(int indice);
    // The box left: its text committed into the record.
    void Text1_LostFocus(int indice);
    // A list's row chosen (by the user or from code): n is 1..4.
    void Combo_Click(int n, int riga);
    // The value of a grid cell edited through the input box (a data cell:
    // rows 2..13, columns 1..8; others open nothing).
    void ModificaCella(int riga, int colonna);
    void vsIndexTab1_Click(int pagina);
    void vsIndexTab2_Click(int pagina);

    // ---- Public members of the window
    // The exchange files: an archive exchange XML file into the table; the
    // whole table, or the shown record by its key, into one.
    void ImportaTabella(const QString& percorso) override;
    void vediGraph();
    void zona_riscaldamento();

    // The four tools of the main window's "&Calcolo" menu, on the record
    // shown. What a tool writes goes into its box or the grid with the
    // tool's mask and the record is marked changed; after the degree days
    // the climatic zone and the heating period follow them. A cancelled
    // tool changes nothing.
    void CalcoloGradiGiorno();
    void CalcoloTemperatureEsterne();
    void CalcoloIrradiazioni();
    void CalcoloVelocitaVento();

    // The input box of the grid: prompt, picture, start text, minus sign
    // admitted; the answer, "" for "Annulla". Without it, "inboxs".
    std::function<QString(const QString& prompt, int immagine, const QString& testo, bool negativi)> ChiediValore;
    // The charts were drawn: the widget renders their pictures.
    std::function<void()> GraficiDisegnati;
    // The record picker "Dati Climatici" of the tools' searches when more
    // than one municipality matches: the key chosen, 0 abandoned. Without
    // it every such pick is abandoned.
    SceltaMultiplaClimatici SceltaMultipla;

protected:
    void Carica(const QSqlRecord& riga) override;
    void Mostra() override;
    void Salva(bool leggiScheda) override;
    bool SalvaUlteriori() override;
    void Azzera() override;
    std::optional<CondizioneSql> ChiediFiltro() override;
    void Attivata() override;
    void Disattivata() override;
    void Scaricata() override;
    void SchedaScelta(int pagina) override;
    void CopiaInAppunti() override;
    void IncollaDaAppunti() override;

private:
    void committa(int indice);
    void seleziona(int n, const QString& testo);
    void riempiGriglia();
    void aggiornaPulsanteCopia();
    QString testoCombo(int n) const;
    // Runs a tool on RecordCorrente; true when it wrote values, which are
    // then the record's changes.
    bool eseguiCalcolo(EsitoCalcoloClimatico (*calcolo)(ContestoCalcoliClimatici&, DatiClimatici&));
    void scriviCasella(int indice, float valore, const QString& maschera);

    const ImpostazioniUtente& impostazioni_;
    // The lists' own items, by list number 1..4.
    std::array<QStringList, 5> vociElenchi_;
    // What the program last wrote into each box: a box still showing it is
    // untouched, and its commit keeps the record's own value.
    std::array<QString, 9> scritto_;
    // The monthly cells (month 1..12, grid column 1..8) whose archive column
    // is empty: shown empty and stored empty until a value is typed or a
    // tool fills them. Those of the window's clipboard record beside it.
    using CelleVuote = std::array<std::array<bool, 9>, 13>;
    CelleVuote vuote_{};
    CelleVuote vuoteAppunti_{};
    // The same for the sheet's number boxes (by index; 1, the name, unused).
    std::array<bool, 9> caselleVuote_{};
    std::array<bool, 9> caselleVuoteAppunti_{};
    QString colonnaCella(int mese, int colonna) const;
};

} // namespace caldavia
