#pragma once
// Module-level state shared by the windows of every subsystem: dialog results,
// current selections, the current project's name and flags, operations in
// progress, open-window flags and the values fixed at start-up. Plain globals
// of the user-interface thread.
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

namespace caldavia {

// Dialog results and current selections
inline QString RisultatoDialogo;
inline int16_t ZonaCorrente = 0;
inline int16_t LocaleCorrente = 0;
inline int16_t StrutturaDisperdenteCorrente = 0;
inline int16_t PonteDisperdenteCorrente = 0;
inline int16_t ZonaCopiata = 0;

// Current project
inline QString NomeProgetto = QStringLiteral("(senza nome)");
inline QString PercorsoProgetto;
inline bool ProgettoModificato = false;
inline bool ProgettoMaiSalvato = true;
inline bool SalvataggioConNomeEseguito = false;
inline bool ProgettoAperto = false;

// Operations in progress
inline bool EsportazioneQuirela = false;
inline bool AperturaProgettoQuirela = false;
inline bool AggiornamentoInCorso = false;
inline bool MessaggiSospesi = false;
inline int32_t ModalitaSnap = 0;
inline QString TestoInizialeCampo;
inline QString TestoAnnullato;
inline bool ApriSenzaDisegno = false;
inline bool RigenerazioneEsplicita = false;
inline QString UltimoFileDXF;
inline bool AnteprimaReport = false;
inline bool AnteprimaReportCert = false;

// Open windows
inline bool GraficiAperto = false;
inline bool DispersioniAperto = false;
inline bool ArchivioMaterialiAperto = false;
inline bool ArchivioStruttureAperto = false;
inline bool ArchivioPontiAperto = false;
inline bool ArchivioDatiClimaticiAperto = false;
inline bool ArchivioGeneratoriAperto = false;

// Values fixed at start-up
inline QString TitoloApplicazione = QStringLiteral("Caldavia 6");
inline QString CartellaTemporanea;
inline QString SeparatoreDecimale = QStringLiteral(",");
inline QString SeparatoreMigliaia = QStringLiteral(".");
inline float PiGreco = 0.0f;
inline std::array<QString, 13> NomiMesi{};       // 1..12
inline std::array<int16_t, 13> GiorniMese{};     // 1..12
inline float NumeroVersione = 0.0f;
inline QDate DataStampa;
inline bool EnergieRinnovabiliAttive = true;
inline bool SistemaOperativoSupportato = true;
inline float CoefficientiVento[5][5] = {};
// The plan's north-south line (x1, y1, x2, y2): set by the plan command that
// draws it and by the project reader, cleared with a new plan.
inline std::array<float, 4> LineaNordSud{};

// Program version as major and minor numbers.
constexpr int VersioneMaggiore = 6;
constexpr int VersioneMinore = 19;

// Start values of the shared state (PiGreco, project name and flags, month
// names and days, window flags, wind coefficients). Menu enabling and the
// saturation-pressure table are called by the start-up sequence around it.
void InizializzaVariabili();
// SeparatoreDecimale and SeparatoreMigliaia from the user's locale.
void ImpostaSeparatoriDecimali();
// SistemaOperativoSupportato, NumeroVersione and CartellaTemporanea.
void InizializzaDatiApplicazione();
// Full path of a temporary file of this process: CartellaTemporanea + "/" + name.
QString FileTemporaneo(const QString& nome);
// Removes the per-process temporary folder and what it holds.
void RimuoviCartellaTemporanea();

} // namespace caldavia
