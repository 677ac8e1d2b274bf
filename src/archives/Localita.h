#pragma once
// Places: the built-in lists of province codes and regions, the look-ups of a
// province's capital and region in the climate archive, the pictures of
// provinces and regions, and the loading of a municipality's climate data
// from the archive into a climate record.
#include "core/ProgettoModello.h"

#include <QByteArray>
#include <QImage>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace caldavia {

// Today's 107 province codes, "AG" .. "VT", in the order of their capitals'
// names, and the 20 regions, "Abbruzzo" .. "Veneto", in alphabetical order:
// the program's pick lists, taken from the capitals of the program's data
// file of the municipalities (ISTAT's list, archives/ComuniArchivio.h), each
// with its region as the archive's region table names it.
const QStringList& ProvinceArchivio();
const QStringList& RegioniArchivio();

// Fill a pick list's items: the list is emptied first.
void CaricaProvince(QStringList& lista);
void CaricaRegioni(QStringList& lista);

// The capital municipality of a province code, and its region, as the
// climate archive holds them (rows with Capoluogo true, hidden ones too),
// blanks trimmed; "" when there is no such row or the query fails.
// RegioneProvincia gives "" at once for a blank code.
QString ComuneCapoluogo(const QString& provincia);
QString RegioneProvincia(const QString& provincia);
QString ComuneCapoluogo(QSqlDatabase& db, const QString& provincia);
QString RegioneProvincia(QSqlDatabase& db, const QString& provincia);
// The region the same way, a failure told apart: nothing when no archive is
// open or the query fails (errore says which), "" when no row matches.
std::optional<QString> LeggiRegioneProvincia(QSqlDatabase& db, const QString& provincia, QString* errore = nullptr);

// The first row not hidden whose Comune equals nome (a bound value, compared
// without regard to case and accents) read into record by the climate map
// (archives/MappeArchivio.h): the site, the heating values, the monthly
// temperatures and irradiations (series 1 direct, 2 diffuse, 3..7 the vertical
// S, SO-SE, E-O, NO-NE, N), the postal, land and ISTAT codes and the picture.
// A NULL gives an empty text (blanks for the fixed ones: province, climatic
// and wind zone) or 0, and leaves the postal, land and ISTAT codes and the
// picture as the record had them; the wind zone is the first digit of
// ZonaVento. false, the record as it was, when there is none or the query
// fails (errore says which).
bool LeggiDatiClimaticiComune(QSqlDatabase& db, const QString& nome, DatiClimatici& record, QString* errore = nullptr);
// The row whose ID is id, hidden or not, the same way; on ConnessioneArchivio
// without db. nulle receives the columns of the row that are NULL.
bool LeggiDatiClimaticiChiave(QSqlDatabase& db, int32_t id, DatiClimatici& record, QString* errore = nullptr,
                              QStringList* nulle = nullptr);
bool LeggiDatiClimaticiChiave(int32_t id, DatiClimatici& record, QString* errore = nullptr,
                              QStringList* nulle = nullptr);

// The picture of a province (TabellaProvince by Sigla) and of a region
// (TabellaRegioni by Regione) on ConnessioneArchivio: empty when there is no
// such row, no picture, or no archive open; nothing when the query fails.
std::optional<QByteArray> ImmagineProvincia(const QString& sigla, QString* errore = nullptr);
std::optional<QByteArray> ImmagineRegione(const QString& regione, QString* errore = nullptr);

// Loads the climate archive's row of a municipality into a climate record
// whose fields carry the program's names (comune, provincia, regione,
// altezza_slm, ..., temperature_esterne[13], irraggiamenti[13][8], immagine as
// the picture's bytes or a QImage) as LeggiDatiClimaticiComune reads it, the
// relative humidity too. Returns false, leaving the record unchanged, when no
// row is found or the database fails. ID, pressures, summer values, reference
// provinces and the region and province pictures are left as they were, and
// so are Istat, CAP, CodiceCatasto and the picture when their column is null;
// months and series outside 1..12 and 1..7 become 0.
template <class R>
bool CaricaDatiClimaticiComune(QSqlDatabase& db, R& record, const QString& nome, QString* errore = nullptr)
{
    // What a NULL leaves as it was starts as the record's own.
    DatiClimatici d;
    d.Istat = record.Istat;
    d.CAP = record.CAP;
    d.CodiceCatasto = record.CodiceCatasto;
    if (!LeggiDatiClimaticiComune(db, nome, d, errore))
        return false;
    record.UmRelEst = d.UmRelEst;
    record.comune = d.comune;
    record.latitudine = d.latitudine;
    record.longitudine = d.longitudine;
    record.altezza_slm = d.altezza_slm;
    record.periodo_riscaldamento = d.periodo_riscaldamento;
    record.gradi_giorno = d.gradi_giorno;
    record.velocita_del_vento = d.velocita_del_vento;
    record.temprif = d.temprif;
    record.provincia = d.provincia;
    record.zona_climatica = d.zona_climatica;
    record.zona_ventosa = d.zona_ventosa;
    record.regione = d.regione;
    if (!d.immagine.isEmpty()) {
        // The project model keeps pictures as their file bytes.
        if constexpr (std::is_same_v<std::decay_t<decltype(record.immagine)>, QByteArray>)
            record.immagine = d.immagine;
        else
            record.immagine = QImage::fromData(d.immagine);
    }
    record.Istat = d.Istat;
    record.CAP = d.CAP;
    record.CodiceCatasto = d.CodiceCatasto;
    for (int m = 0; m <= 12; ++m) {
        record.temperature_esterne[m] = d.temperature_esterne[size_t(m)];
        for (int s = 0; s <= 7; ++s)
            record.irraggiamenti[m][s] = d.irraggiamenti[size_t(m)][size_t(s)];
    }
    return true;
}

} // namespace caldavia
