#pragma once
// The text boxes Text1 of the project window, one row each: the page, the
// box's label, the kind of value, the rule of a number box (its range check
// with its limits, the label and ending of its messages, the one mask the
// stored value is shown with, after the commit as after a refresh), the
// follow-up, the length limit, the model field, the generator kind it
// belongs to. The commit, the refresh, the page layout and the window's
// declared names all read this table.
#include "core/InputNumerico.h"
#include "platform/FiltroTasti.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <variant>
#include <vector>

namespace caldavia {

struct Progetto;
class LogicaProgetto;

enum class TipoCampo {
    Testo,          // the text trimmed
    TestoTalQuale,  // the text as typed (the address and cadastral data among them)
    Singolo,        // a single-precision number
    InteroTroncato, // a 16-bit integer from the whole part of the number
    InteroPari      // a 16-bit integer rounded halves to even
};
// What a stored value sets off: the selected structure type recalculated,
// the dispersing sheet reloaded, the auxiliaries' power brought within the
// limit the useful power now gives.
enum class SeguitoCommit { Nessuno, RicalcolaStruttura, GrigliaDisperdenti, LimiteAusiliari };
// Whose field the box holds: the general data and the values beside them,
// the structure type selected in the catalogue, the bridge type selected.
enum class Proprietario { Progetto, StrutturaTipo, PonteTipo };
// The generator kind whose page holds the box: while the window shows the
// other kind (Combo5), the box is empty. Qualsiasi: shown for every kind.
enum class GeneratoreCampo { Qualsiasi, Combustione, PompaDiCalore };

using Bersaglio = std::variant<std::monostate, float*, int16_t*, QString*>;

struct CampoText1 {
    int indice;
    const char* pagina;   // "G", "B", "B-I", "CC", "ST", ...
    const char* didascalia;
    TipoCampo tipo;
    RegolaNumero regola;   // of a number; read as a single (its whole part for InteroTroncato)
    SeguitoCommit seguito;
    int lunghezza;         // 0 none
    Proprietario proprietario;
    Bersaglio (*campo)(Progetto& p, const LogicaProgetto& finestra);
    GeneratoreCampo generatore = GeneratoreCampo::Qualsiasi;
};

// The index of each box, named after its field ("Tipo..." a field of the
// selected structure type, "Ponte..." of the selected bridge type).
namespace IndiceT1 {
inline constexpr int DescrizioneProgetto = 0;
inline constexpr int Committente = 1;
inline constexpr int Progettista = 2;
inline constexpr int PotenzaAuxElePienoCarico = 3;
inline constexpr int DescrizioneEdificio = 4;
inline constexpr int Volume = 5;
inline constexpr int Superficie = 6;
inline constexpr int NumeroPiani = 7;
inline constexpr int PotenzaFocolare = 8;
inline constexpr int PotenzaAusiliari = 9;
inline constexpr int PotenzaUtile = 10;
inline constexpr int Resa = 11;
inline constexpr int COP = 12;
inline constexpr int PotenzaAuxEleCaricoIntermedio = 13;
inline constexpr int DescrizioneGeneratore = 14;
inline constexpr int AreaPavi = 15;
inline constexpr int PotenzaAuxEleCaricoNullo = 16;
inline constexpr int TempoAttesaBruciatore = 17;
inline constexpr int PotenzaElettricaDistribuzione = 18;
inline constexpr int TempoAttivazione = 19;
inline constexpr int RendUtile100 = 20;
inline constexpr int RendUtile30 = 21;
inline constexpr int RendComb = 22;
inline constexpr int TestNom = 23;
inline constexpr int ProgettoTempErog = 24;
inline constexpr int ProgettoTempRete = 25;
inline constexpr int FattoreRipresa = 26;
inline constexpr int Ubicazione = 27;
inline constexpr int Direttore = 28;
inline constexpr int Combustibile = 29;
inline constexpr int MarcaGeneratore = 30;
inline constexpr int ModelloGeneratore = 31;
inline constexpr int VolumeAcquaCalda = 32;
inline constexpr int LitriOraConsumoMassimoOrario = 33;
inline constexpr int LitriOraTf = 34;
inline constexpr int PCI = 35;
inline constexpr int PCS = 36;
inline constexpr int PonteTipologia = 37;
inline constexpr int PonteDescrizione = 38;
inline constexpr int PonteTrasmLin = 39;
inline constexpr int RendGenerazione = 40;
inline constexpr int RendDistribuzione = 41;
inline constexpr int TipoCategoria = 42;
inline constexpr int TipoDescrizione = 43;
inline constexpr int TipoResistenzaTermicaSupInterna = 44;
inline constexpr int TipoResistenzaTermicaSupEsterna = 45;
inline constexpr int TipoTrasmittanza = 46;
inline constexpr int TipoSpessoreTotale = 47;
inline constexpr int TipoMassaFrontale = 48;
inline constexpr int TipoResistenzaTermica = 49;
inline constexpr int TipoResistenzaInterspazio = 50;
inline constexpr int TipoResistenzaTapparella = 51;
inline constexpr int PrestazioneEnergeticaRaggiungibile = 52;
inline constexpr int LitriOraTm = 53;
inline constexpr int LitriOraDp = 54;
inline constexpr int LitriOraTc = 55;
inline constexpr int LitriOraPr = 56;
inline constexpr int PercentualeAcsRinnovabile = 57;
inline constexpr int ThetaPint = 58;
inline constexpr int SiciliaDescrizione = 59;
inline constexpr int SiciliaAreaPavi = 60;
inline constexpr int SiciliaMillesimiRisc = 61;
inline constexpr int SiciliaMillesimiAcs = 62;
inline constexpr int SiciliaVolume = 63;
inline constexpr int CommittenteTelefono = 64;
inline constexpr int CommittenteIndirizzo = 65;
inline constexpr int RinnovabiliStSupTot = 68;
inline constexpr int RinnovabiliStInclinazione = 69;
inline constexpr int RinnovabiliFvAzimut = 70;
inline constexpr int RinnovabiliFvInclinazione = 71;
inline constexpr int RinnovabiliFvKpv = 72;
inline constexpr int RinnovabiliFvSupTot = 73;
inline constexpr int RinnovabiliStAzimut = 74;
inline constexpr int RinnovabiliStFAux = 75;
inline constexpr int RinnovabiliStVNom = 76;
inline constexpr int RinnovabiliStTempAccumulo = 77;
inline constexpr int RinnovabiliStTempAccumuloLocali = 78;
inline constexpr int RinnovabiliStCoeffAccumulo = 79;
inline constexpr int CommittenteEmail = 80;
inline constexpr int ImmobileIndirizzo = 303;
inline constexpr int ImmobileCivico = 304;
inline constexpr int ImmobileInterno = 305;
inline constexpr int ImmobileComuneCatasto = 306;
inline constexpr int ImmobileCodiceCatastale = 307;
inline constexpr int ImmobileFoglio = 308;
inline constexpr int ImmobileParticella = 309;
inline constexpr int ImmobileSub = 310;
} // namespace IndiceT1

// Every box Text1 of the window, in index order (0 .. 65, 68 .. 80, 303 .. 310).
const std::vector<CampoText1>& CampiText1();
const CampoText1* TrovaCampoText1(int indice);
// The names "Text1(i)" of every box of the table.
QStringList NomiText1();
// What a box shows for its field: a number through its mask, a text
// trimmed; "" for a row without a field.
QString TestoCampoText1(const CampoText1& campo, Progetto& p, const LogicaProgetto& finestra);
// The mask of number box indice ("" for a text box or an index without a
// row).
QString MascheraText1(int indice);
// The key filter of a box by its index.
FiltroTasti FiltroText1(int indice);
// The boxes with several lines (Enter starts a new line).
bool Text1Multilinea(int indice);

} // namespace caldavia
