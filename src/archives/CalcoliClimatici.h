#pragma once
// The four climate tools of the climate archive window: the degree days, the
// outdoor temperatures, the irradiation and the wind speed of a municipality
// carried over from reference localities of the archive table DatiClimatici,
// as UNI 10349 does for places outside its list.
//
// Three layers, each callable on its own:
//   - the formulas, pure functions of numbers;
//   - the one search of a reference locality by a typed name (hidden rows
//     found too; the text bound as a value, its wildcards literal) and the
//     read of a reference row by its key;
//   - the tools, which ask through their dialogs (platform/ModelloDialogo.h:
//     EseguiDialogo, scripted by tests with CatturaDialoghi), search, compute
//     and write the results into the climate record that the window shows.
// Nothing is written to the database: the window's save stores the record.
// Messages go through the message-box helper (platform/MessageBox.h).
#include "archives/TestoSql.h"
#include "core/ProgettoModello.h"
#include "platform/ModelloDialogo.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace caldavia {

class BarraStato;
struct StatoApplicazione;

// ---------------------------------------------------------------- formulas

// Degree days of a place at altitude h from a reference with ggRif degree
// days, a heating period of periodoRif days and altitude hRif:
// floor(ggRif + (h - hRif) * periodoRif / 100), within 0..6000.
float GradiGiornoDaRiferimento(float ggRif, float periodoRif, float hRif, float h);

// The vertical temperature gradient of a geographic zone (0 "Italia
// settentrionale transpadana" .. 4 "Sardegna"), degrees per metre: 1/178,
// 1/200, 1/147, 1/174, 1/192; the first zone's for any other.
float GradienteZonaGeografica(int zona);

// A temperature carried over by altitude: teRif - k * (h - hRif), to two
// decimals (halves to even), within -50..50.
float TemperaturaDaRiferimento(float teRif, float k, float hRif, float h);

// A latitude stored as degrees and minutes (45.30 is 45°30') in degrees
// (45.5).
double GradiDecimali(float gradiPrimi);

// The irradiation of a place at latitude phi between reference 1 (phi1, i1)
// and reference 2 (phi2, i2), the latitudes as stored (d.mm) and compared in
// degrees: linear on latitude when the place lies on reference 2's side of
// reference 1 (between them, or beyond reference 2), reference 1's value
// otherwise (also when both references lie at one latitude); to two
// decimals (halves to even), within 0..50.
float IrradiazioneInterpolata(float phi, float phi1, float i1, float phi2, float i2);

// The position row of ClasseVentoLocalita: 1 or 2 for the coastal and
// sub-coastal strip (ubicazione 1, 2); inland (3) by the integer part of the
// altitude: 3 up to 300 m (and below sea level), 4 up to 500, 5 up to 800,
// 6 up to 1200, 7 up to 1500, 8 up to 2000, 9 above; 0 for any other
// ubicazione.
int RigaClasseVento(int ubicazione, float altitudine);

// The wind zone of a reference (the one-character zona_ventosa): its digit
// when it is 0..4, otherwise 0 (a zone without factors).
int ZonaVentoRiferimento(const QString& zonaVentosa);

// The wind speed of a place of class classe from a reference at vRif m/s in
// wind zona: vRif * coefficienti[zona][classe] to two decimals (halves to
// even); a zone or class outside 0..4 gives 0.
float VelocitaVentoDaRiferimento(float vRif, int zona, int classe, const float (&coefficienti)[5][5]);

// Display masks of the values the tools write.
inline const QString MascheraGradiGiorno = QStringLiteral("####0");
inline const QString MascheraTemperatura = QStringLiteral("#0.0");
inline const QString MascheraIrradiazione = QStringLiteral("#0.0");
inline const QString MascheraVelocitaVento = QStringLiteral("##0.0#");

// A latitude as the dialogs show it: "45° 28'" for 45.28.
QString TestoLatitudine(float gradiPrimi);

// ------------------------------------------------------ reference search

// The rows of DatiClimatici whose Comune holds the typed text (with esatta:
// equals it), hidden rows too, in the order Comune, ID.
struct RicercaRiferimento {
    bool ok = false;
    QString errore;            // the database's message when the query failed
    int righe = 0;             // 0, 1, or 2 for "two or more"
    int32_t chiave = 0;        // the row's key when there is exactly one
    CondizioneSql condizione;  // the search's condition, for the record picker
};
RicercaRiferimento CercaRiferimento(QSqlDatabase& db, const QString& testo, bool esatta);

// The record picker "Dati Climatici" on a search's condition: the chosen key,
// 0 when the pick is abandoned.
using SceltaMultiplaClimatici = std::function<int32_t(const CondizioneSql&)>;

// The whole choice of a reference locality by a typed text: none found, the
// message "Nessuna località trovata" and 0; one, its key; several, the
// picker's answer (0 when abandoned or without a picker). A failed query is
// reported and gives 0.
int32_t ScegliRiferimento(QSqlDatabase& db, const QString& testo, bool esatta, const SceltaMultiplaClimatici& picker);

// The row of key id read into a climate record by the climate map; nulle
// receives the columns that were NULL. A NULL number reads 0 and a NULL wind
// zone "1". Nothing when the row is not there or the query fails (errore).
struct RigaRiferimento {
    DatiClimatici dati;
    QStringList nulle;
};
std::optional<RigaRiferimento> LeggiRigaDatiClimatici(QSqlDatabase& db, int32_t id, QString* errore = nullptr);

// -------------------------------------------------------------- dialogs

// "Calcolo delle temperature esterne" (calcolo_te): the geographic zone and the
// reference's name. Ok, enabled once a zone is chosen and the trimmed name
// is not empty, answers the name as typed; Annulla "".
class DialogoCalcoloTe : public ModelloDialogo {
public:
    DialogoCalcoloTe();
    // After Ok: the exact-match box (0, 1) and the gradient of the zone chosen.
    int16_t CorrispondenzaEsatta = 0;
    float GradienteTemperatura = 0;

protected:
    void suClic(const QString& nome) override;
    void suModifica(const QString& nome) override;

private:
    void abilitaOk();
    bool zonaScelta_ = false;
};

// "Calcolo dell'irradiazione solare" (calcolo_irr): the two reference
// localities, each chosen by a search ("Scegli..."). Ok, enabled once both
// are chosen, answers "SI"; Annulla "".
class DialogoCalcoloIrr : public ModelloDialogo {
public:
    // The searches run on db; several matches go to the picker; each search's
    // exact-match choice is written into stato.
    DialogoCalcoloIrr(QSqlDatabase db, StatoApplicazione& stato, SceltaMultiplaClimatici picker);
    int32_t IDLocalitaRiferimento1 = 0;
    int32_t IDLocalitaRiferimento2 = 0;

protected:
    void suClic(const QString& nome) override;
    // A double-click on a locality's name or latitude chooses it again.
    void suDoppioClic(const QString& nome) override;

private:
    void scegli(int n);
    QSqlDatabase db_;
    StatoApplicazione& stato_;
    SceltaMultiplaClimatici picker_;
    bool scelta_[2] = {false, false};
};

// "Calcolo della velocità del vento" (calcolo_velven): the wind region "A" ..
// "E", the position of the place and the reference locality. Ok, enabled once
// all three are chosen, answers "SI"; Annulla "".
class DialogoCalcoloVelven : public ModelloDialogo {
public:
    DialogoCalcoloVelven(QSqlDatabase db, StatoApplicazione& stato, SceltaMultiplaClimatici picker);
    // After Ok: region 1..5, position 1..3 (0 none), and the reference's key.
    int16_t RegioneVentoLocalita = 0;
    int16_t UbicazioneLocalita = 0;
    int32_t IDLocalitaRiferimento1 = 0;

protected:
    void suClic(const QString& nome) override;
    // A double-click on the reference's name or speed chooses it again.
    void suDoppioClic(const QString& nome) override;

private:
    void abilitaOk();
    void scegli();
    QSqlDatabase db_;
    StatoApplicazione& stato_;
    SceltaMultiplaClimatici picker_;
    bool regione_ = false, ubicazione_ = false, riferimento_ = false;
};

// ------------------------------------------------------------------ tools

// What a tool works with: the archive, the shared state (the exact-match
// choice it writes, the wind tables it reads), the status bar (panel 1
// cleared when a tool's dialog closes) and the record picker.
struct ContestoCalcoliClimatici {
    QSqlDatabase db;
    StatoApplicazione& stato;
    BarraStato& barra;
    SceltaMultiplaClimatici sceltaMultipla; // empty: every pick abandoned
};

// How a tool ended. cambiato: the record's values were written; the window
// shows them with the masks above and marks the record changed
// (RecordDatiClimaticiCambiato); after the degree days it derives the
// climatic zone and the heating period from them. messaggio: the message
// the tool showed, "" when none.
struct EsitoCalcoloClimatico {
    bool cambiato = false;
    QString messaggio;
};

// The tools of the menu "&Calcolo", on the record the window shows.
// Degree days: gradi_giorno. Outdoor temperatures: temperature_esterne
// 1..12 and temprif. Irradiation: irraggiamenti (1..12, 1..7). Wind speed:
// velocita_del_vento. A cancelled dialog, a search without a row or a
// reference without the values a tool needs leave the record as it was.
EsitoCalcoloClimatico CalcoloGradiGiorno(ContestoCalcoliClimatici& c, DatiClimatici& record);
EsitoCalcoloClimatico CalcoloTemperatureEsterne(ContestoCalcoliClimatici& c, DatiClimatici& record);
EsitoCalcoloClimatico CalcoloIrradiazioni(ContestoCalcoliClimatici& c, DatiClimatici& record);
EsitoCalcoloClimatico CalcoloVelocitaVento(ContestoCalcoliClimatici& c, DatiClimatici& record);

// The message of the wind tool while ClasseVentoLocalita holds no class for
// the place.
QString MessaggioClassiVentoMancanti();

} // namespace caldavia
