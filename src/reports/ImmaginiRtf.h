#pragma once
// The picture files the RTF export writes beside its file, by the window in
// front: the climate archive's two charts, the structure archive's
// temperature and Glaser diagrams, none for the materials and bridges
// archives; in front of any other window, the charts when the previewed
// document is "Grafici" (those that can be drawn), nothing otherwise.
#include <QString>

namespace caldavia {

class ArchiviAperti;
class DocumentoProgetto;
struct ImpostazioniUtente;
struct ServiziMotoreCalcolo;
struct StatoApplicazione;

// Writes them as base_immagine01.bmp, 02, ... for the Tag of the window in
// front and the previewed document (its catalogue name), an archive's from
// its window loaded among aperti; false when one could not be written.
bool SalvaImmaginiRtf(const QString& tagAttivo, const QString& documento, const QString& base,
                      DocumentoProgetto& progetto, ImpostazioniUtente& impostazioni, StatoApplicazione& stato,
                      const ServiziMotoreCalcolo& servizi, const ArchiviAperti* aperti);

} // namespace caldavia
