#pragma once
// The archive rows that the project takes and stores, as records: a
// material, a building structure with its layers, a thermal bridge and a heat
// generator read by their key; a material, a structure with its layers, a
// bridge and a municipality's climate data stored as new rows; and the search
// of an archive by a typed text. Each works on the program-wide connection
// ConnessioneArchivio and follows its table's map (archives/MappeArchivio.h);
// each store is one transaction whose new key is the one the engine gave this
// very insert, pictures stored after the row. Nothing here asks or tells the
// user anything: the callers do, with what comes back. The notice of new
// rows (righeAggiunte) is the caller's too.
#include "archives/MappeArchivio.h"
#include "archives/TestoSql.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace caldavia {

enum class Lettura { Letta, Assente, Fallita };

// How a read by key ended.
struct EsitoLettura {
    Lettura esito = Lettura::Fallita;
    QString errore;  // Fallita: the database's message, "archivio non aperto" when it is not open
    QString tabella; // Fallita: the table whose read failed
};

// The row of Materiali of key id into materiale (key included) by the map;
// nulle receives the map's columns that were NULL.
EsitoLettura LeggiMateriale(int32_t id, MaterialeArchivio& materiale, QStringList* nulle = nullptr);
// A material as a new row of Materiali: family and description without their
// blanks and the eight numbers; key, hatch, picture and hidden flag take the
// table's defaults.
bool InserisciMateriale(const MaterialeArchivio& materiale, QString* errore = nullptr);

// The row of StruttureEdilizie of key id into struttura by the map (a NULL
// text leaves the record's own; the second window's columns only when nserr
// is above 0), and for an opaque type (tipos "O") its rows of Strati in order
// of Posizione as layers 1..12, in use and numbered from 1: a row of no
// thickness is no layer and the next one closes up. tabella names Strati when
// the layers' read failed.
EsitoLettura LeggiStrutturaEdilizia(int32_t id, StrutturaEdiliziaArchivio& struttura);
// A structure as a new row with its picture and one row of Strati per layer
// in use (Posizione 1, 2, ... without gaps, its resistance computed), all in
// one transaction.
bool InserisciStrutturaEdilizia(const StrutturaEdiliziaArchivio& struttura, QString* errore = nullptr);

// The row of PontiTermici of key id into ponte by the map.
EsitoLettura LeggiPonteTermico(int32_t id, PonteTermicoArchivio& ponte);
// A bridge as a new row with its picture, in one transaction.
bool InserisciPonteTermico(const PonteTermicoArchivio& ponte, QString* errore = nullptr);

// The row of Generatori of key id; nothing when it fails or there is none
// (errore says which).
std::optional<GeneratoreArchivio> LeggiGeneratore(int32_t id, QString* errore = nullptr);

// Climate data as a new visible row of DatiClimatici with its picture and
// month values, in one transaction.
bool InserisciDatiClimatici(const DatiClimatici& dati, QString* errore = nullptr);

// The search of an archive of the record picker (ArchivioSelezioneDi) by a
// typed text: its visible rows whose text column matches (CondizioneRicerca:
// Comune for the climate data, Descrizione for structures and bridges, the
// model or else the make containing the text for generators), in the
// archive's order. At most massimo keys; condizione is the whole condition,
// for the picker to list the same rows.
struct EsitoRicercaTesto {
    bool ok = false;
    QString errore;
    std::vector<int32_t> chiavi;
    CondizioneSql condizione;
};
EsitoRicercaTesto CercaPerTesto(const QString& archivio, const QString& testo, bool esatta, int massimo = 2);

} // namespace caldavia
