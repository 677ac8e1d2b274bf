#pragma once
#include <type_traits>
// Places: the built-in lists of province codes and regions, the look-ups of a
// province's capital and region in the climate archive, and the loading of a
// municipality's climate data from the archive into a climate record.
#include <QImage>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace caldavia {

// The 110 province codes, "AG" .. "VT", and the 20 regions, "Abbruzzo" ..
// "Veneto", in the order of the program's pick lists.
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

// One row of DatiClimatici as the loader reads it, by column name. A null
// column is an empty text, 0, false or no picture (hasXxx tells a null text
// column apart where the loader leaves the record's own value).
struct RigaDatiClimatici {
    int32_t ID = 0;
    QString Comune, Provincia, regione, ZonaClimatica, Istat, CAP, CodiceCatasto;
    bool IstatNullo = true, CAPNullo = true, CodiceCatastoNullo = true;
    float Altitudine = 0, GradiGiorno = 0, PeriodoRiscaldamento = 0, Latitudine = 0, Longitudine = 0;
    float VelocitaVento = 0, TemperaturaEsterna = 0, UmRelEst = 0;
    std::optional<float> ZonaVento; // null when the column is null
    // [month 1..12]; index 0 unused.
    std::array<float, 13> Te{};
    // [month 1..12][series 1..7]: 1 direct (Irr_dir), 2 diffuse (Irr_dif),
    // 3..7 vertical S, SO-SE, E-O, NO-NE, N.
    std::array<std::array<float, 8>, 13> Irr{};
    QByteArray immagine; // the picture file's bytes, empty when null
};

// Reads the first row not hidden whose Comune equals nome (a bound value;
// case as the engine compares). Nothing when there is none or the query fails
// (errore says which).
std::optional<RigaDatiClimatici> LeggiDatiClimaticiComune(QSqlDatabase& db, const QString& nome,
                                                          QString* errore = nullptr);
// The row whose ID is id, hidden or not; nothing as above.
std::optional<RigaDatiClimatici> LeggiDatiClimaticiChiave(QSqlDatabase& db, int32_t id, QString* errore = nullptr);

// Loads the climate archive's row of a municipality into a climate record
// whose fields carry the program's names (comune, provincia, regione,
// altezza_slm, ..., temperature_esterne[13], irraggiamenti[13][8], immagine as
// QImage). Returns false, leaving the record unchanged, when no row is found
// or the database fails. Null columns give empty texts and zeros; ID,
// pressures, summer values, reference provinces and the region and province
// pictures are left as they were, and so are Istat, CAP, CodiceCatasto and
// the picture when their column is null.
template <class R>
bool CaricaDatiClimaticiComune(QSqlDatabase& db, R& record, const QString& nome, QString* errore = nullptr)
{
    const auto riga = LeggiDatiClimaticiComune(db, nome, errore);
    if (!riga)
        return false;
    record.UmRelEst = riga->UmRelEst;
    record.comune = riga->Comune;
    record.latitudine = riga->Latitudine;
    record.longitudine = riga->Longitudine;
    record.altezza_slm = riga->Altitudine;
    record.periodo_riscaldamento = riga->PeriodoRiscaldamento;
    record.gradi_giorno = riga->GradiGiorno;
    record.velocita_del_vento = riga->VelocitaVento;
    record.temprif = riga->TemperaturaEsterna;
    record.provincia = riga->Provincia.left(2).leftJustified(2, QLatin1Char(' '));
    record.zona_climatica = riga->ZonaClimatica.left(1).leftJustified(1, QLatin1Char(' '));
    record.zona_ventosa = riga->ZonaVento ? QString::number(*riga->ZonaVento).left(1) : QStringLiteral(" ");
    record.regione = riga->regione;
    if (!riga->immagine.isEmpty()) {
        const QImage img = QImage::fromData(riga->immagine);
        if (!img.isNull()) {
            // The project model keeps pictures as their file bytes.
            if constexpr (std::is_same_v<std::decay_t<decltype(record.immagine)>, QByteArray>)
                record.immagine = riga->immagine;
            else
                record.immagine = img;
        }
    }
    if (!riga->IstatNullo)
        record.Istat = riga->Istat;
    if (!riga->CAPNullo)
        record.CAP = riga->CAP;
    if (!riga->CodiceCatastoNullo)
        record.CodiceCatasto = riga->CodiceCatasto;
    for (int m = 0; m <= 12; ++m) {
        record.temperature_esterne[m] = riga->Te[m];
        for (int s = 0; s <= 7; ++s)
            record.irraggiamenti[m][s] = riga->Irr[m][s];
    }
    return true;
}

} // namespace caldavia
