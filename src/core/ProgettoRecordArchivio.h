#pragma once
// The archive records that the project model exchanges with the archive
// windows: the selected-record slots through which a structure type or a
// bridge type of the project is printed on the archive's sheet, and through
// which the editor takes a record from an archive. The archive windows own
// what they put in them; the types live here so that the model's operations
// can fill them without depending on the archive subsystem.
#include "core/ProgettoModello.h"

#include <array>
#include <cstdint>

namespace caldavia {

struct MaterialeArchivio {
    int32_t ID_materiale = 0;
    QString descrizione;
    QString tipologia;
    float densita = 0;
    float permeabilita1 = 0;
    float permeabilita2 = 0;
    float conducibilita = 0;
    float capacita_termica = 0;
    float resistenza_vapore = 0;
    float maggiorazione = 0;
    float conduttanza = 0;
    bool usa_conduttanza = false;
    int32_t pattern = 0;
    QByteArray immagine;
    QString in_uso = TestoNul(1);             // layer slot in use, in a structure's layers
};

struct StratoArchivio {
    int32_t ID_strato = 0;
    float spessore = 0;
    int32_t pattern = 0;
    bool calcola_massa_superficiale = false;
    MaterialeArchivio materiale;
    float resistenza_termica = 0;
    int16_t posizione = 0;
    QByteArray customPattern;                 // the layer's own hatch picture
};

constexpr int MaxStratiArchivio = 12;

struct StrutturaEdiliziaArchivio {
    int32_t ID_struttura_edilizia = 0;
    QString descrizione;
    QString tipologia;
    float adduttanza_interna = 0;
    float adduttanza_esterna = 0;
    float trasmittanza = 0;
    float massa_frontale = 0;
    float resistenza_termica = 0;
    float spessore_totale = 0;
    QString tipos = TestoNul(1);
    float emissivita = 0;
    std::array<Serramento, MaxSerramenti + 1> Serramenti{};
    int16_t nserr = 0;
    float resistenza_interspazio = 0;
    float resistenza_tapparella = 0;
    std::array<PannelloSerramento, MaxSerramenti + 1> Pannelli{};
    QByteArray immagine;
    QByteArray schema;
    float resistenza_termica_sup_interna = 0;
    float resistenza_termica_sup_esterna = 0;
    std::array<StratoArchivio, MaxStratiArchivio + 1> Strati{}; // 1..12
};

struct PonteTermicoArchivio {
    int32_t ID_ponte_termico = 0;
    QString descrizione;
    QString tipologia;
    float trasm_lin = 0;
    QByteArray immagine;
};

// One row of the generator archive (Generatori), its members named and
// ordered as the table's columns: the record the generators' archive window
// shows and edits, and the one its selected-record slot and clipboard hand
// to the project. A key of 0 in a slot or clipboard means it holds none. The
// list codes are the positions in the sheet's lists.
struct GeneratoreArchivio {
    int32_t ID_generatore = 0;
    QString modello;
    QString marca;
    int16_t tipo = 0;                 // 0 combustion generator, 1 heat pump
    float PotenzaNom = 0;             // kW
    float Rend100 = 0;                // efficiency at 100 % of the nominal power
    float Rend30 = 0;                 // efficiency at 30 %
    float PotenzaAusiliariElettrici = 0; // kW
    float pd = 0;                     // casing loss, %
    float pf = 0;                     // chimney loss, burner on, %
    float pfbs = 0;                   // chimney loss, burner off, %
    int16_t TipoCombustione = 0;      // 0 standard, 1 low temperature, 2 condensing
    float COP = 0;
    int16_t FluidoTermovettore = 0;   // 0 water, 1 air
    int16_t TipoPompaCalore = 0;      // 0 electric, 1 driven by combustion
    QString Combustibile;             // the old fuel text, carried through
    int16_t TipoCombustibile = 0;     // fuel code 0..10
    float TempFluido = 0;             // °C
    QByteArray immagine;              // the picture's bytes; empty: none
};

} // namespace caldavia
