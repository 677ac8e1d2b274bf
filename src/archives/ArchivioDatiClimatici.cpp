/*
 * Runs the archive window for climate data, moving one municipality's row between the database,
 * the record in memory and a sheet of boxes, lists, a monthly grid and two charts. Carica reads
 * the row, turning Null numbers into 0 and noting them in caselleVuote_ and vuote_, and Mostra
 * fills the sheet from both. Edits return through committa, Combo_Click and ModificaCella, and
 * Salva with SalvaUlteriori write the row, turning noted numbers back into Null. The calculations
 * work on the record and then refresh the sheet. Code that changes a number must keep the record,
 * the shown text and the empty flag in step.
 */
#include "archives/ArchivioDatiClimatici.h"
#include "archives/ScambioDatiClimatici.h"

#include "archives/Dialetto.h"
#include "archives/Localita.h"
#include "archives/ScambioXml.h"
#include "archives/Schema.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/FinestraFiglia.h"
#include "core/Impostazioni.h"
#include "core/InputNumerico.h"
#include "core/StatoApplicazione.h"
#include "core/dialoghi/Inboxs.h"
#include "platform/Colori.h"
#include "platform/ModelloDialogo.h"
#include "platform/TestoNumeri.h"

#include <QSqlField>
#include <cmath>

namespace caldavia {

namespace {

// The irradiation series 1..7 by their column stems.
const char* const StemSerie[8] = {"", "Irr_dir_", "Irr_dif_", "Irr_S_", "Irr_SO-SE_", "Irr_E-O_", "Irr_NO-NE_",
                                  "Irr_N_"};
// The archive column of each box of the sheet (Text1(1), the name, apart).
const char* const ColonneCaselle[9] = {"UmRelEst",    "Comune",      "Altitudine",
                                       "GradiGiorno", "Latitudine",  "Longitudine",
                                       "PeriodoRiscaldamento", "VelocitaVento", "TemperaturaEsterna"};
// Indexed by grid column: 0 holds the month names, 1 the temperature and 2 to 8 the irradiation
// series 1 to 7, so series s has its heading at s + 1.
const char* const IntestazioniGriglia[9] = {"", "Te", "Hbh", "Hdh", "Hs", "Hso/se", "He/o", "Hno/ne", "Hn"};
// Indexed by series, not by grid column. Each text ends with a blank because ModificaCella appends
// the month's name and the unit.
const char* const PromptSerie[8] = {
    "",
    "Valore dell'irradiazione solare giornaliera media diretta sul piano orizzontale per il mese di ",
    "Valore dell'irradiazione solare giornaliera media diffusa sul piano orizzontale per il mese di ",
    "Valore dell'irradiazione solare globale sul piano verticale su superficie esposta a S per il mese di ",
    "Valore dell'irradiazione solare globale sul piano verticale su superficie esposta a SO-SE per il mese di ",
    "Valore dell'irradiazione solare globale sul piano verticale su superficie esposta a E-O per il mese di ",
    "Valore dell'irradiazione solare globale sul piano verticale su superficie esposta a NO-NE per il mese di ",
    "Valore dell'irradiazione solare globale sul piano verticale su superficie esposta a N per il mese di ",
};
// Chart colours by series number; entry 0 only fills the place of the series that does not exist.
const int32_t ColoriSerie[8] = {0,
                                RGBColore(0, 0, 255),
                                RGBColore(255, 0, 0),
                                RGBColore(0, 255, 0),
                                RGBColore(255, 0, 255),
                                RGBColore(255, 255, 0),
                                RGBColore(0, 255, 255),
                                RGBColore(255, 255, 255)};

// Null and an empty text both come back empty, so the difference is lost here; TestoONull writes
// either one back as Null.
QString TestoDi(const QSqlRecord& r, const char* colonna)
{
    const QVariant v = r.value(QString::fromLatin1(colonna));
    return v.isNull() ? QString() : v.toString();
}

// A Null gives 0, which cannot be told from a stored 0 afterwards. Carica therefore tests the
// columns for Null again to fill the empty flags.
float NumeroDi(const QSqlRecord& r, const QString& colonna)
{
    const QVariant v = r.value(colonna);
    return v.isNull() ? 0.0f : v.toFloat();
}
float NumeroDi(const QSqlRecord& r, const char* colonna) { return NumeroDi(r, QString::fromLatin1(colonna)); }

// Brings a region's name to the spelling used for the look-up in the list: "Abbruzzi" becomes
// "Abbruzzo", other names are only trimmed. Both the record's region and the one proposed by the
// province pass through here, or the look-up would miss that name.
QString RegioneDellElenco(const QString& regione)
{
    const QString r = regione.trimmed();
    return r == QLatin1String("Abbruzzi") ? QStringLiteral("Abbruzzo") : r;
}

// Blanks alone count as empty and become a Null of text type, so a list without a choice does not
// store an empty string.
QVariant TestoONull(const QString& testo)
{
    const QString t = testo.trimmed();
    return t.isEmpty() ? NullTesto() : QVariant(t);
}

} // namespace

// Normalises a box's value in place and also returns it. Boxes 0 to 7 lose their sign; box 8, the
// temperature, keeps it.
float controLa_valori(float& valore, int16_t indice)
{
    if (indice >= 0 && indice <= 7)
        valore = std::fabs(valore);
    // Latitude and longitude hold degrees before the decimal point and minutes in the two
    // decimals, not decimal degrees: 45.30 is 45° 30'. Minutes above 59 are cut to 59 and not
    // carried into the degrees, so 45.75 becomes 45.59.
    if (indice == 4 || indice == 5) {
        const float gradi = std::floor(valore);
        // Adding 0.5 before the floor rounds to the nearest minute. Without it a float just below
        // 45.30 would give 29 minutes instead of 30.
        int minuti = int(std::floor((valore - gradi) * 100.0f + 0.5f));
        if (minuti > 59)
            minuti = 59;
        valore = gradi + float(minuti) / 100.0f;
    }
    return valore;
}

// Shows a degrees-and-minutes value with its two decimals read as minutes: 7.05 gives "07° 05'".
// LeggiGradiMinuti reads this form back.
QString TestoGradiMinuti(float valore)
{
    const double gradi = std::trunc(double(valore));
    return FormatNumero(gradi, QStringLiteral("00")) + QStringLiteral("° ") +
           FormatNumero(std::abs(double(valore) - gradi) * 100.0, QStringLiteral("00")) + QStringLiteral("'");
}

// Reads either the shown form or a plain number. "45° 30'" gives 45 + 30 / 100 = 45.30, and a
// typed number is taken as it stands, already in degrees and hundredths that mean minutes. An
// empty text gives no value.
std::optional<double> LeggiGradiMinuti(const QString& testo)
{
    QString t = testo.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Drops one closing sign, normally the minute mark. For "45°" it drops the degree sign itself,
    // so the text then goes on as the plain number 45.
    if (!t.back().isDigit())
        t.chop(1);
    const qsizetype segno = t.indexOf(QChar(0x00B0));
    if (segno < 0)
        return valore_numerico(t);
    // The signs of both parts are dropped, and the decimal separator is the one in use on the
    // system, as for the other numbers typed.
    const double gradi = std::fabs(LeggiNumeroIniziale(t.left(segno), Separatori().decimale));
    const double minuti = std::fabs(LeggiNumeroIniziale(t.mid(segno + 1).trimmed(), Separatori().decimale));
    return gradi + minuti / 100.0;
}

// One row per box: index, lower and upper limit, label, gender for the messages, mask.
// RegolaCasellaClimatica picks a row by position, so the rows must stay in the order of the box
// indexes. Row 1 is the name and only holds its place. The limits of latitude and longitude are
// degrees and minutes too: 47.05 is 47° 05'.
const std::array<CasellaClimatica, 9>& CaselleClimatiche()
{
    static const std::array<CasellaClimatica, 9> t = {{
        {0, 0, 100, "Umidità relativa esterna", 1, "##0.0"},
        {1, 0, 0, "", 0, ""},
        {2, -10, 5000, "Altezza sul livello del mare", 1, "########0"},
        {3, -1, 10000, "Valore dei gradi giorno", 0, "####0"},
        {4, 35.29, 47.05, "Latitudine", 1, "°"},
        {5, 6.32, 18.31, "Longitudine", 1, "°"},
        {6, -1, 365, "Durata del periodo di riscaldamento", 1, "###0"},
        {7, -1, 100, "Velocità del vento", 1, "##0.0#"},
        {8, -50, 50, "Temperatura", 1, "#0.0"},
    }};
    return t;
}

namespace {

// Index 4 stands for longitude as well, since controLa_valori treats boxes 4 and 5 alike.
double PrimiDiGradi(double valore)
{
    float v = float(valore);
    return controLa_valori(v, 4);
}

QString TestoGradiPrimi(double valore) { return TestoGradiMinuti(float(valore)); }

// A monthly value typed into a cell of the grid: the temperature from -50 to
// 50 °C, the irradiation's absolute value up to 50; any other value is
// refused with the cell's message; a text that is not a number reads 0; an
// empty answer changes nothing.
const RegolaNumero& RegolaCellaMensile(bool temperatura)
{
    // Builds the two rules, which differ only in the lower limit, the loss of the sign and the
    // message. They are static because callers receive a reference.
    auto regola = [](double minimo, bool assoluto, const char* messaggio) {
        RegolaNumero r;
        r.minimo = minimo;
        r.massimo = 50;
        r.maschera = QStringLiteral("#0.0");
        r.assoluto = assoluto;
        r.verifica = VerificaIntervallo::Rifiuto;
        r.messaggio = QString::fromUtf8(messaggio);
        r.vuoto = TestoVuoto::Ignorato;
        r.nonNumerico = TestoNonNumerico::Zero;
        return r;
    };
    static const RegolaNumero temperature = regola(-50, false, "Temperatura non valida");
    static const RegolaNumero irraggiamenti = regola(0, true, "Valore dell'irraggiamento non valido");
    return temperatura ? temperature : irraggiamenti;
}

} // namespace

// Turns a row of CaselleClimatiche into the rule that CommitNumero applies; the index must lie
// between 0 and 8. The sign is dropped for boxes 0 to 7, the same range as in controLa_valori.
RegolaNumero RegolaCasellaClimatica(int indice)
{
    const CasellaClimatica& c = CaselleClimatiche()[size_t(indice)];
    // The limits are Singles, as the fields are: 35.29 passes as 35.29.
    RegolaNumero r = RegolaCasella(double(float(c.minimo)), double(float(c.massimo)), c.etichetta, c.genere,
                                   QString::fromUtf8(c.maschera));
    r.lettura = LetturaNumero::Singola;
    r.assoluto = indice <= 7;
    // The table's "°" mask is only a mark and no number format, so it is cleared and the reading,
    // normalising and showing are done by the degree functions instead.
    if (indice == 4 || indice == 5) {
        r.maschera.clear();
        r.leggi = LeggiGradiMinuti;
        r.normalizza = PrimiDiGradi;
        r.mostra = TestoGradiPrimi;
        r.vuoto = TestoVuoto::IgnoratoAncheBianco;
    }
    return r;
}

// Months run from 1 to 12 while the suffix list starts at 0, hence the minus one.
QString ColonnaTemperatura(int mese) { return QStringLiteral("Te_") + SuffissiMesi()[mese - 1]; }

// The series runs from 1 to 7. It is the number used in the record, one less than the grid column.
QString ColonnaIrraggiamento(int mese, int serie)
{
    return QString::fromLatin1(StemSerie[serie]) + SuffissiMesi()[mese - 1];
}

DescrizioneArchivio DescrizioneDatiClimatici()
{
    DescrizioneArchivio d = DescrizioneDelTipo(Tag::DatiClimatici);
    d.colonnaNome = QStringLiteral("Comune");
    d.colonnaRicerca = QStringLiteral("Comune");
    d.promptRicerca = QStringLiteral("Per trovare i dati desiderati occorre scrivere una stringa di ricerca "
                                     "corrispondente al comune nella casella sottostante e premere il tasto \"Ok\".");
    d.elenco = {{QStringLiteral("Comune"), QStringLiteral("Comune"), 0, 5100},
                {QStringLiteral("Provincia"), QStringLiteral("Prov."), 700, 0},
                {QStringLiteral("regione"), QStringLiteral("Regione"), 1800, 0},
                {QStringLiteral("Altitudine"), QStringLiteral("Alt. [m]"), 700, 0},
                {QStringLiteral("ZonaClimatica"), QStringLiteral("Zona"), 700, 0},
                {QStringLiteral("GradiGiorno"), QStringLiteral("GG"), 700, 0}};
    // Rows with the same value in the sorted column are told apart by municipality and then by ID,
    // which keeps their order steady. Sorting by municipality itself needs just the ID.
    const QStringList spareggio{QStringLiteral("Comune"), QStringLiteral("ID")};
    d.ordinabili = {{QStringLiteral("Comune"), {QStringLiteral("ID")}},
                    {QStringLiteral("Provincia"), spareggio},
                    {QStringLiteral("regione"), spareggio},
                    {QStringLiteral("Altitudine"), spareggio},
                    {QStringLiteral("ZonaClimatica"), spareggio},
                    {QStringLiteral("GradiGiorno"), spareggio}};
    d.larghezza = 7695;
    d.altezza = 8145;
    d.clessidraCancellaFiltro = true;
    return d;
}

const NomiControlli& NomiControlliDatiClimatici()
{
    static const NomiControlli nomi({{"Toolbar1"}, {"Text2"}, {"C1Tab1"}, {"VSFlexGrid1"}, {"VSViewPort1"},
                                     {"Text1", 0, 8}, {"Combo1"}, {"Combo2"}, {"Combo3"}, {"Combo4"}, {"Grid1"},
                                     {"vsIndexTab1"}, {"vsIndexTab2"}, {"FWGraphBar1"}, {"FWGraphBar2"}});
    return nomi;
}

// Hands the base class the shared selection, clipboard and open flag of the application state, and
// a way to reach the record's ID. After that it fills the lists and the fixed cells of the grid.
LogicaDatiClimatici::LogicaDatiClimatici(QSqlDatabase db, const ContestoArchivio& contesto,
                                         const ImpostazioniUtente& impostazioni)
    : FinestraArchivio<DatiClimatici>(DescrizioneDatiClimatici(), std::move(db), contesto,
                                      {&contesto.stato.SelezioneDatiClimatici, &contesto.stato.AppuntiDatiClimatici,
                                       &contesto.stato.ArchivioDatiClimaticiAperto},
                                      [](DatiClimatici& d) -> int32_t& { return d.ID; }),
      impostazioni_(impostazioni)
{
    Combo2Voci = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                  QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")};
    Combo3Voci = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    CaricaProvince(Combo1Voci);
    CaricaRegioni(Combo4Voci);
    // Keeps clean copies of the lists, so it must follow their loading. Position 0 is left empty
    // so that list n is found at n; seleziona restores a list from here before each choice.
    vociElenchi_ = {QStringList(), Combo1Voci, Combo2Voci, Combo3Voci, Combo4Voci};
    // The grid's headings.
    Grid1.assign(14, QStringList(9, QString()));
    for (int c = 1; c <= 8; ++c) {
        Grid1[0][c] = QString::fromUtf8(IntestazioniGriglia[c]);
        Grid1[1][c] = c == 1 ? QStringLiteral("[°C]") : QStringLiteral("[MJ/m²]");
    }
    Grid1[1][0] = QStringLiteral("Mese");
    for (int m = 1; m <= 12; ++m)
        Grid1[size_t(m + 1)][0] = NomeMese(m);
}

// ------------------------------------------------------------- the row

void LogicaDatiClimatici::Carica(const QSqlRecord& r)
{
    // The ID and the fields below are overwritten one by one, so a field added to the record needs
    // its own line here or it keeps the value of the row shown before.
    DatiClimatici& d = RecordCorrente;
    d.ID = r.value(QStringLiteral("ID")).toInt();
    d.UmRelEst = NumeroDi(r, "UmRelEst");
    d.comune = TestoDi(r, "Comune");
    d.latitudine = NumeroDi(r, "Latitudine");
    d.longitudine = NumeroDi(r, "Longitudine");
    d.altezza_slm = NumeroDi(r, "Altitudine");
    d.periodo_riscaldamento = NumeroDi(r, "PeriodoRiscaldamento");
    d.gradi_giorno = NumeroDi(r, "GradiGiorno");
    d.velocita_del_vento = NumeroDi(r, "VelocitaVento");
    d.temprif = NumeroDi(r, "TemperaturaEsterna");
    // A Null province, region, climatic or wind zone stays unknown: its list
    // shows none, no code, name or zone is made up, and a save, a copy or a
    // paste of the record keeps the column Null.
    d.provincia = TestoDi(r, "Provincia").trimmed();
    d.zona_climatica = TestoDi(r, "ZonaClimatica");
    const QVariant vento = r.value(QStringLiteral("ZonaVento"));
    // The wind zone is a number in the column but a one-character text in the list: 3 becomes "3".
    d.zona_ventosa = vento.isNull() ? QString()
                                    : QString::number(vento.toDouble()).remove(QLatin1Char(' ')).left(1);
    d.regione = TestoDi(r, "regione");
    d.ProvinciaRiferimento1 = TestoDi(r, "ProvinciaRiferimento1");
    d.ProvinciaRiferimento2 = TestoDi(r, "ProvinciaRiferimento2");
    d.CAP = TestoDi(r, "CAP");
    d.CodiceCatasto = TestoDi(r, "CodiceCatasto");
    d.Istat = TestoDi(r, "Istat");
    // Months and series count from 1, so element 0 of these arrays stays 0 and is never shown or
    // stored.
    d.temperature_esterne.fill(0);
    for (auto& riga : d.irraggiamenti)
        riga.fill(0);
    // The name, box 1, is never flagged as empty: an empty name shows as an empty text and Salva
    // replaces it with "-".
    for (int i = 0; i <= 8; ++i)
        caselleVuote_[size_t(i)] = i != 1 && r.value(QString::fromLatin1(ColonneCaselle[i])).isNull();
    vuote_ = {};
    for (int m = 1; m <= 12; ++m) {
        d.temperature_esterne[size_t(m)] = NumeroDi(r, ColonnaTemperatura(m));
        for (int s = 1; s <= 7; ++s)
            d.irraggiamenti[size_t(m)][size_t(s)] = NumeroDi(r, ColonnaIrraggiamento(m, s));
        for (int c = 1; c <= 8; ++c)
            vuote_[size_t(m)][size_t(c)] = r.value(colonnaCella(m, c)).isNull();
    }
    // Twelve temperatures, or all the irradiations, at 0 are no data (an
    // exchange file's empty values arrive as 0): shown empty too.
    bool temperature = false, irradiazioni = false;
    for (int m = 1; m <= 12; ++m) {
        temperature = temperature || d.temperature_esterne[size_t(m)] != 0;
        for (int s = 1; s <= 7; ++s)
            irradiazioni = irradiazioni || d.irraggiamenti[size_t(m)][size_t(s)] != 0;
    }
    // The temperature column and the seven irradiation columns are judged apart. A single 0 among
    // other values stays a 0, but a group that is 0 throughout is flagged, and the next save
    // therefore stores Null in its columns.
    for (int m = 1; m <= 12; ++m)
        for (int c = 1; c <= 8; ++c)
            if (c == 1 ? !temperature : !irradiazioni)
                vuote_[size_t(m)][size_t(c)] = true;
    const QVariant immagine = r.value(QStringLiteral("immagine"));
    d.immagine = immagine.isNull() ? QByteArray() : immagine.toByteArray();
}

// Writes the sheet from the record and its empty flags. Each box's text is also kept in scritto_,
// by which committa later recognises a box that nobody edited.
void LogicaDatiClimatici::Mostra()
{
    const DatiClimatici& d = RecordCorrente;
    // A box whose column is empty shows nothing.
    const auto scrivi = [this](int i, const QString& t) {
        Text1[size_t(i)] = scritto_[size_t(i)] = caselleVuote_[size_t(i)] ? QString() : t;
    };
    scrivi(0, FormatNumero(d.UmRelEst, QStringLiteral("###0.0")));
    scrivi(1, d.comune.trimmed());
    SuggerimentoComune = QStringLiteral("CAP: ") + d.CAP.trimmed() + QStringLiteral(" Codice catasto: ") +
                         d.CodiceCatasto.trimmed() + QStringLiteral(" Codice ISTAT: ") + d.Istat.trimmed();
    scrivi(4, TestoGradiMinuti(d.latitudine));
    scrivi(5, TestoGradiMinuti(d.longitudine));
    scrivi(2, FormatNumero(d.altezza_slm, QStringLiteral("########0")));
    scrivi(6, FormatNumero(d.periodo_riscaldamento, QStringLiteral("###0")));
    scrivi(3, FormatNumero(d.gradi_giorno, QStringLiteral("####0")));
    scrivi(7, FormatNumero(d.velocita_del_vento, QStringLiteral("##0.0#")));
    scrivi(8, FormatNumero(d.temprif, QStringLiteral("#0.0")));
    // The province's click proposes its region; the record's own wins.
    const QString regione = RegioneDellElenco(d.regione);
    seleziona(1, d.provincia.trimmed());
    seleziona(2, d.zona_climatica.trimmed());
    seleziona(3, d.zona_ventosa.trimmed());
    seleziona(4, regione);
    riempiGriglia();
    // The charts are redrawn only while their page is in view; vsIndexTab1_Click draws them when
    // the page is opened.
    if (vsIndexTab1 == 1)
        vediGraph();
}

// Selects a text in list n, from 1 to 4, after restoring the list so that a value added for an
// earlier record does not linger. It goes through Combo_Click and so marks the record as changed
// even when the program makes the choice. An empty text with no item of its own selects row -1.
void LogicaDatiClimatici::seleziona(int n, const QString& testo)
{
    QStringList* voci[] = {nullptr, &Combo1Voci, &Combo2Voci, &Combo3Voci, &Combo4Voci};
    *voci[n] = vociElenchi_[size_t(n)];
    int riga = int(voci[n]->indexOf(testo));
    // A value of no item is shown as it is, and a save keeps it.
    if (riga < 0 && !testo.isEmpty()) {
        voci[n]->append(testo);
        riga = int(voci[n]->size()) - 1;
    }
    Combo_Click(n, riga);
}

// Gives an empty text when nothing is chosen or the row lies outside the list; Salva then stores
// Null in the column.
QString LogicaDatiClimatici::testoCombo(int n) const
{
    const QStringList* voci[] = {nullptr, &Combo1Voci, &Combo2Voci, &Combo3Voci, &Combo4Voci};
    const int righe[] = {-1, Combo1, Combo2, Combo3, Combo4};
    const int r = righe[n];
    return r >= 0 && r < voci[n]->size() ? voci[n]->at(r) : QString();
}

// Maps a grid column to its database column: 1 is the temperature, and 2 to 8 are series 1 to 7,
// so column 2 of month 1 is the first series of January.
QString LogicaDatiClimatici::colonnaCella(int mese, int colonna) const
{
    return colonna == 1 ? ColonnaTemperatura(mese) : ColonnaIrraggiamento(mese, colonna - 1);
}

void LogicaDatiClimatici::riempiGriglia()
{
    const DatiClimatici& d = RecordCorrente;
    const QString maschera = QStringLiteral("#0.0");
    for (int m = 1; m <= 12; ++m) {
        Grid1[size_t(m + 1)][1] = FormatNumero(d.temperature_esterne[size_t(m)], maschera);
        for (int s = 1; s <= 7; ++s)
            Grid1[size_t(m + 1)][s + 1] = FormatNumero(d.irraggiamenti[size_t(m)][size_t(s)], maschera);
        // The numbers are written first and the flagged cells cleared afterwards, because the
        // record holds a plain 0 where the column was Null.
        for (int c = 1; c <= 8; ++c)
            if (vuote_[size_t(m)][size_t(c)])
                Grid1[size_t(m + 1)][c].clear();
    }
}

// The flags for empty boxes and cells are not part of the record the base class copies, so they
// are kept beside it. Without them a paste would turn empty columns into zeros.
void LogicaDatiClimatici::CopiaInAppunti()
{
    FinestraArchivio<DatiClimatici>::CopiaInAppunti();
    vuoteAppunti_ = vuote_;
    caselleVuoteAppunti_ = caselleVuote_;
}

void LogicaDatiClimatici::IncollaDaAppunti()
{
    FinestraArchivio<DatiClimatici>::IncollaDaAppunti();
    vuote_ = vuoteAppunti_;
    caselleVuote_ = caselleVuoteAppunti_;
}

// Writes the boxes and lists into the record set. With leggiScheda the sheet is read into the
// record first; without it the record is stored as it stands.
void LogicaDatiClimatici::Salva(bool leggiScheda)
{
    DatiClimatici& d = RecordCorrente;
    if (leggiScheda) {
        // Messages are held back while all nine boxes are committed in one go. The earlier setting
        // is put back rather than set to false, since the caller may have suspended them already.
        const bool sospesi = stato_.MessaggiSospesi;
        stato_.MessaggiSospesi = true;
        for (int i = 0; i <= 8; ++i)
            committa(i);
        stato_.MessaggiSospesi = sospesi;
        // The lists are read after the boxes because committing the degree days can select another
        // climatic zone.
        d.provincia = testoCombo(1);
        d.regione = testoCombo(4);
        d.zona_climatica = testoCombo(2);
        d.zona_ventosa = testoCombo(3);
    }
    if (d.comune.trimmed().isEmpty())
        d.comune = QStringLiteral("-");
    RecordSetArchivio& rs = RecADO();
    // A box left empty keeps its column empty.
    const auto numero = [&](int casella, float valore) {
        // The flag, not the value, decides: a flagged box stores Null even though the record holds
        // 0, and an unflagged 0 is stored as 0.
        rs.ImpostaValore(QString::fromLatin1(ColonneCaselle[casella]),
                         caselleVuote_[size_t(casella)] ? NullNumero() : QVariant(double(valore)));
    };
    numero(0, d.UmRelEst);
    rs.ImpostaValore(QStringLiteral("Comune"), d.comune.trimmed());
    numero(4, d.latitudine);
    numero(5, d.longitudine);
    numero(2, d.altezza_slm);
    numero(6, d.periodo_riscaldamento);
    numero(3, d.gradi_giorno);
    numero(7, d.velocita_del_vento);
    numero(8, d.temprif);
    rs.ImpostaValore(QStringLiteral("Provincia"), TestoONull(d.provincia));
    rs.ImpostaValore(QStringLiteral("ZonaClimatica"), TestoONull(d.zona_climatica));
    const QString vento = d.zona_ventosa.trimmed();
    // The zone goes back from text to number, "3" to 3, and no choice becomes a Null of numeric
    // type.
    rs.ImpostaValore(QStringLiteral("ZonaVento"), vento.isEmpty() ? NullNumero() : QVariant(vento.toInt()));
    rs.ImpostaValore(QStringLiteral("regione"), TestoONull(d.regione));
}

// Writes the 12 by 8 monthly columns with the same rule as the boxes, then the picture, and
// finally passes the record on as the current selection, so that the selection follows what was
// written.
bool LogicaDatiClimatici::SalvaUlteriori()
{
    const DatiClimatici& d = RecordCorrente;
    RecordSetArchivio& rs = RecADO();
    for (int m = 1; m <= 12; ++m)
        for (int c = 1; c <= 8; ++c) {
            const float v = c == 1 ? d.temperature_esterne[size_t(m)] : d.irraggiamenti[size_t(m)][size_t(c - 1)];
            rs.ImpostaValore(colonnaCella(m, c), vuote_[size_t(m)][size_t(c)] ? NullNumero() : QVariant(double(v)));
        }
    // A record without a picture leaves the column as it is.
    if (!d.immagine.isEmpty())
        rs.ImpostaValore(QStringLiteral("immagine"), d.immagine);
    CopiaInSelezione();
    return true;
}

// Prepares a new record with a valid choice in each list. The province and region belong together,
// as Combo_Click would propose them.
void LogicaDatiClimatici::Azzera()
{
    DatiClimatici d;
    d.comune = QStringLiteral("-");
    d.provincia = QStringLiteral("AG");
    d.regione = QStringLiteral("Sicilia");
    d.zona_climatica = QStringLiteral("A");
    d.zona_ventosa = QStringLiteral("1");
    d.ProvinciaRiferimento1.clear();
    d.ProvinciaRiferimento2.clear();
    d.CAP.clear();
    d.CodiceCatasto.clear();
    d.Istat.clear();
    RecordCorrente = d;
    // With the flags cleared, the zeros of a new record count as values: they are shown and would
    // be stored as 0, not as Null.
    vuote_ = {};
    caselleVuote_ = {};
}

std::optional<CondizioneSql> LogicaDatiClimatici::ChiediFiltro()
{
    // The dialog is given the engine of the open database, and its condition is read only once the
    // dialog has closed.
    frmFiltroDatiCli dialogo(MotoreDi(RecADO().Database()));
    EseguiDialogo(dialogo);
    return dialogo.Condizione();
}

// ------------------------------------------------------------ the boxes

void LogicaDatiClimatici::Text1_KeyDown(int indice)
{
    (void)indice;
    // Any key marks the record as changed, even one that leaves the text as it was.
    RecordCambiato = true;
}

void LogicaDatiClimatici::Text1_LostFocus(int indice)
{
    committa(indice);
    // The edit buttons serve the box that has the focus, so they go off when it is left, after its
    // text has been committed.
    for (const char* p : {"Cut", "Copy", "Paste"})
        AbilitaPulsante(comandi_, QString::fromLatin1(p), false);
}

// Takes the text of box i into the record and rewrites the box in its standard form. An index
// outside 0 to 8 does nothing.
void LogicaDatiClimatici::committa(int i)
{
    if (i < 0 || i > 8)
        return;
    DatiClimatici& d = RecordCorrente;
    stato_.TestoInizialeCampo.clear();
    stato_.TestoAnnullato.clear();
    const QString testo = Text1[size_t(i)];
    // An empty box of an empty column stays so.
    if (caselleVuote_[size_t(i)] && testo.trimmed().isEmpty()) {
        Text1[size_t(i)] = scritto_[size_t(i)] = QString();
        return;
    }
    // A box still showing what was written into it gives the record's own
    // value; a typed text is read in full.
    const bool intatta = testo == scritto_[size_t(i)];
    // Fields in the order of the box indexes. Entry 1 is null because the name is a text; that
    // case must return before the pointer is used.
    float* campi[9] = {&d.UmRelEst, nullptr, &d.altezza_slm, &d.gradi_giorno, &d.latitudine,
                       &d.longitudine, &d.periodo_riscaldamento, &d.velocita_del_vento, &d.temprif};
    if (i == 1) {
        d.comune = testo.trimmed();
        Text1[1] = scritto_[1] = d.comune;
        return;
    }
    float& campo = *campi[i];
    const EsitoNumero e = CommitNumero({barra_, stato_, finestre_}, CasellaNumero{testo, campo, intatta},
                                       RegolaCasellaClimatica(i), [&campo](double v) {
                                           // Returns the number as the float field holds it, so
                                           // that what follows works on the stored value and not
                                           // on the wider double.
                                           campo = float(v);
                                           return double(campo);
                                       });
    if (!e.memorizzato)
        return; // a blank latitude or longitude leaves the field and the box as they are
    caselleVuote_[size_t(i)] = false;
    Text1[size_t(i)] = scritto_[size_t(i)] = e.testo;
    // New degree days also change the climatic zone and the length of the heating period. Those
    // two are derived here, after the field has its new value.
    if (i == 3)
        zona_riscaldamento();
}

// Derives the climatic zone from the record's degree days and takes the heating period from the
// settings for that zone, replacing what box 6 and list 2 showed. The degree days must be in the
// record before the call.
void LogicaDatiClimatici::zona_riscaldamento()
{
    // seleziona marks the record as changed; the flag is put back at the end so that a derived
    // value alone does not count as an edit.
    const bool cambiato = RecordCambiato;
    DatiClimatici& d = RecordCorrente;
    const ZonaClimatica z = ZonaDaGradiGiorno(d.gradi_giorno);
    d.periodo_riscaldamento = impostazioni_.GiorniRiscaldamento[size_t(z.n)];
    caselleVuote_[6] = false;
    Text1[6] = scritto_[6] = FormatNumero(d.periodo_riscaldamento, QStringLiteral("######0"));
    seleziona(2, z.zona);
    // Set directly as well, because the list's choice reaches the record only when Salva reads the
    // sheet.
    d.zona_climatica = z.zona;
    RecordCambiato = cambiato;
}

// Sets the chosen row of list n and marks the record as changed. The record's texts stay untouched
// until Salva reads the lists. Choosing a province also proposes its region.
void LogicaDatiClimatici::Combo_Click(int n, int riga)
{
    switch (n) {
    case 1: Combo1 = riga; break;
    case 2: Combo2 = riga; break;
    case 3: Combo3 = riga; break;
    case 4: Combo4 = riga; break;
    default: return;
    }
    RecordCambiato = true;
    if (n != 1 || riga < 0)
        return;
    // The region of the province's capital, by a bound code.
    QSqlDatabase db = RecADO().Database();
    const QString regione = RegioneProvincia(db, Combo1Voci.value(riga));
    if (!regione.isEmpty()) {
        const int r = int(Combo4Voci.indexOf(RegioneDellElenco(regione)));
        // A region missing from the list leaves the present choice alone. The row is set directly,
        // since a region has nothing further to propose.
        if (r >= 0)
            Combo4 = r;
    }
}

// -------------------------------------------------------------- the grid

void LogicaDatiClimatici::ModificaCella(int riga, int colonna)
{
    if (riga < 2 || riga > 13 || colonna < 1 || colonna > 8)
        return;
    const int m = riga - 1;
    MostraMessaggioStato(barra_, stato_, QString());
    DatiClimatici& d = RecordCorrente;
    const bool temperatura = colonna == 1;
    float& campo = temperatura ? d.temperature_esterne[size_t(m)] : d.irraggiamenti[size_t(m)][size_t(colonna - 1)];
    // An empty cell opens the question with an empty text, not with the 0 that the record holds
    // for it.
    const QString inizio = vuote_[size_t(m)][size_t(colonna)] ? QString() : TestoNumeroLocale(campo);
    const QString prompt = temperatura ? QStringLiteral("Temperatura esterna per il mese di ") + NomeMese(m) +
                                             QStringLiteral(" [°C]")
                                       : QString::fromUtf8(PromptSerie[colonna - 1]) + NomeMese(m) +
                                             QStringLiteral(" [MJ/m²]");
    const int immagine = temperatura ? 18 : 19;
    QString risposta;
    // ChiediValore, when set, answers in place of the dialog and receives the same prompt,
    // picture, starting text and permission for negative numbers.
    if (ChiediValore)
        risposta = ChiediValore(prompt, immagine, inizio, temperatura);
    else {
        DialogoInboxs box(inizio, prompt, immagine);
        box.AmmettiNegativi = temperatura;
        risposta = EseguiDialogo(box);
    }
    const RegolaNumero& regola = RegolaCellaMensile(temperatura);
    const std::optional<double> valore = LeggiNumero({barra_, stato_, finestre_}, risposta, regola);
    // An empty or refused answer ends here, before the record, the empty flag or the cell has been
    // touched.
    if (!valore)
        return;
    campo = float(*valore);
    // The cell now holds a value, even if it is 0. If the flag stayed set, the save would store
    // Null and the number typed would be lost.
    vuote_[size_t(m)][size_t(colonna)] = false;
    Grid1[size_t(riga)][colonna] = TestoNumero(campo, regola);
    RecordCambiato = true;
}

// ------------------------------------------------------------ the tools

bool LogicaDatiClimatici::eseguiCalcolo(EsitoCalcoloClimatico (*calcolo)(ContestoCalcoliClimatici&, DatiClimatici&))
{
    ContestoCalcoliClimatici contesto{RecADO().Database(), stato_, barra_, SceltaMultipla};
    if (!calcolo(contesto, RecordCorrente).cambiato)
        return false;
    RecordCambiato = true;
    return true;
}

// Shows a calculated value that is already in the record. Clearing the flag lets it be stored, and
// writing scritto_ too makes the next commit use the record's full value instead of the rounded
// text.
void LogicaDatiClimatici::scriviCasella(int indice, float valore, const QString& maschera)
{
    caselleVuote_[size_t(indice)] = false;
    Text1[size_t(indice)] = scritto_[size_t(indice)] = FormatNumero(valore, maschera);
}

void LogicaDatiClimatici::CalcoloGradiGiorno()
{
    // The namespace is needed: inside the class the bare name means this method and not the free
    // function that calculates. The three methods below do the same.
    if (!eseguiCalcolo(&caldavia::CalcoloGradiGiorno))
        return;
    scriviCasella(3, RecordCorrente.gradi_giorno, MascheraGradiGiorno);
    zona_riscaldamento();
}

void LogicaDatiClimatici::CalcoloTemperatureEsterne()
{
    if (!eseguiCalcolo(&caldavia::CalcoloTemperatureEsterne))
        return;
    // The cells may have been empty until now. Without clearing the flags the new temperatures
    // would show but be saved as Null.
    for (int m = 1; m <= 12; ++m)
        vuote_[size_t(m)][1] = false;
    for (int m = 1; m <= 12; ++m)
        Grid1[size_t(m + 1)][1] = FormatNumero(RecordCorrente.temperature_esterne[size_t(m)], MascheraTemperatura);
    scriviCasella(8, RecordCorrente.temprif, MascheraTemperatura);
    if (vsIndexTab1 == 1)
        vediGraph();
}

void LogicaDatiClimatici::CalcoloIrradiazioni()
{
    if (!eseguiCalcolo(&caldavia::CalcoloIrradiazioni))
        return;
    for (int m = 1; m <= 12; ++m)
        for (int s = 1; s <= 7; ++s) {
            // Series s sits in grid column s + 1, after the temperature, and the flags follow the
            // columns.
            vuote_[size_t(m)][size_t(s + 1)] = false;
            Grid1[size_t(m + 1)][s + 1] =
                FormatNumero(RecordCorrente.irraggiamenti[size_t(m)][size_t(s)], MascheraIrradiazione);
        }
    if (vsIndexTab1 == 1)
        vediGraph();
}

void LogicaDatiClimatici::CalcoloVelocitaVento()
{
    if (!eseguiCalcolo(&caldavia::CalcoloVelocitaVento))
        return;
    scriviCasella(7, RecordCorrente.velocita_del_vento, MascheraVelocitaVento);
}

// ------------------------------------------------------------ exchange

void LogicaDatiClimatici::ImportaTabella(const QString& percorso)
{
    // Exchange files and the older ".qzd" climate files go in through one
    // import; any other file stores nothing and says so.
    QSqlDatabase db = RecADO().Database();
    ImportaTabellaDatiClimatici(stato_, barra_, db, percorso, impostazioni_.GiorniRiscaldamento);
}


// ------------------------------------------------------------ the charts

void GraficiDatiClimatici(const DatiClimatici& d, Grafico& temperature, Grafico& irradiazioni)
{
    temperature.Pulisci();
    temperature.IniziaBarre(QString(), 12);
    temperature.ImpostaTitolo(QStringLiteral("Temperature esterne - ") + d.comune.trimmed());
    temperature.AggiungiSerie(RGBColore(0, 0, 255), QStringLiteral("[°C]"));
    temperature.ImpostaAreaGrafico(RGBColore(158, 200, 224));
    temperature.MostraLegenda(true);
    for (int m = 1; m <= 12; ++m) {
        temperature.ImpostaValore(1, m, d.temperature_esterne[size_t(m)]);
        temperature.ImpostaEtichetta(m, NomeMese(m).left(3));
    }
    temperature.Disegna();
    irradiazioni.Pulisci();
    irradiazioni.IniziaBarre(QString(), 12);
    irradiazioni.ImpostaTitolo(QStringLiteral("Irradiazioni solari [MJ/m²] - ") + d.comune.trimmed());
    for (int s = 1; s <= 7; ++s)
        irradiazioni.AggiungiSerie(ColoriSerie[s], QString::fromUtf8(IntestazioniGriglia[s + 1]));
    irradiazioni.ImpostaAreaGrafico(RGBColore(252, 247, 152));
    irradiazioni.MostraLegenda(true);
    for (int s = 1; s <= 7; ++s)
        for (int m = 1; m <= 12; ++m)
            irradiazioni.ImpostaValore(s, m, d.irraggiamenti[size_t(m)][size_t(s)]);
    for (int m = 1; m <= 12; ++m)
        irradiazioni.ImpostaEtichetta(m, NomeMese(m).left(3));
    irradiazioni.Disegna();
}

// Redraws both charts under the hourglass, then tells whoever set GraficiDisegnati that they are
// ready.
void LogicaDatiClimatici::vediGraph()
{
    Puntatore::Clessidra();
    GraficiDatiClimatici(RecordCorrente, FWGraphBar1, FWGraphBar2);
    if (GraficiDisegnati)
        GraficiDisegnati();
    Puntatore::Predefinito();
}

// ---------------------------------------------------------------- pages

void LogicaDatiClimatici::vsIndexTab1_Click(int pagina)
{
    // The page is stored before the rest, since the state of the copy button is worked out from
    // it.
    vsIndexTab1 = pagina;
    if (pagina == 1)
        vediGraph();
    aggiornaPulsanteCopia();
}

void LogicaDatiClimatici::vsIndexTab2_Click(int pagina) { vsIndexTab2 = pagina; }

void LogicaDatiClimatici::SchedaScelta(int pagina)
{
    (void)pagina;
    aggiornaPulsanteCopia();
}

// Copying is offered only when the charts page is in view on sheet page 1. The button goes off
// first, so any other combination leaves it disabled. It depends on both page numbers, so a change
// of either must call this.
void LogicaDatiClimatici::aggiornaPulsanteCopia()
{
    AbilitaPulsante(comandi_, QStringLiteral("Copy"), false);
    if (vsIndexTab1 == 1 && Schede.schedaCorrente == 1)
        AbilitaPulsante(comandi_, QStringLiteral("Copy"), true);
}

// ------------------------------------------------- activation and unload

namespace {
// Activation and deactivation share this list, so an entry added here is both shown and hidden
// again with the window.
const char* const VociCalcolo[] = {"menu_calcoloSep1", "menu_calcoloGG", "menu_calcoloTe", "menu_calcoloIrr",
                                   "menu_calcoloVv"};
}

void LogicaDatiClimatici::Attivata()
{
    AbilitaStampaArchivio();
    for (const char* v : VociCalcolo) {
        comandi_.Voce(QString::fromLatin1(v)).ImpostaVisibile(true);
        comandi_.Voce(QString::fromLatin1(v)).ImpostaAbilitata(true);
    }
}

// Hides the calculation entries, which act on this window's record, while another window is
// active.
void LogicaDatiClimatici::Disattivata()
{
    for (const char* v : VociCalcolo)
        comandi_.Voce(QString::fromLatin1(v)).ImpostaVisibile(false);
}

void LogicaDatiClimatici::Scaricata()
{
    // With a project open the commands keep their state; they are disabled only when no project
    // remains.
    if (stato_.ProgettoAperto)
        return;
    DisabilitaComandiArchivio();
}

} // namespace caldavia
