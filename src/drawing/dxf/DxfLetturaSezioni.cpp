// The DXF reader: group pairs, value conversions, and the HEADER, CLASSES,
// TABLES and OBJECTS sections.
#include "drawing/dxf/DxfLetturaLettore.h"
#include "drawing/dxf/DxfScrittura.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace caldavia {

namespace {

// The last whole day a date can hold (31/12/9999).
constexpr double kUltimoGiorno = 2958465;
// Day 0 of the drawing's dates (30/12/1899) as a Julian day.
constexpr double kGiornoGiuliano = 2415019;

bool inizia(std::string_view s, std::string_view prefisso) { return s.substr(0, prefisso.size()) == prefisso; }

} // namespace

DxfLettore::DxfLettore(Drawkel& disegno, Drawkel& eventi, DxfRighe& righe, std::optional<DxfCodifica> forzata)
    : d(disegno), eventi_(eventi), righe_(righe)
{
    if (forzata) {
        codifica_ = *forzata;
        forzata_ = true;
    }
    aggiornaPagina();
}

// The page the file names (its text may come already decoded, as the
// project's copy does): a file of 2007 or later has UTF-8, which holds every
// letter.
void DxfLettore::aggiornaPagina()
{
    const DxfCodifica pagina = utf8_ ? DxfCodifica::Utf8 : codePage_;
    if (pagina == DxfCodifica::Utf8) {
        pagina_.reset();
        maiuscole_.Cambia(nullptr);
    } else if (!pagina_ || pagina_->Codifica() != pagina) {
        auto nuova = std::make_unique<CodificatoreTesto>(pagina);
        maiuscole_.Cambia(nuova.get());
        pagina_ = std::move(nuova);
    }
}

// ---- Group pairs ---------------------------------------------------------------------------------

bool DxfLettore::Gruppo()
{
    if (ripeti_) {
        ripeti_ = false;
        return !fine_;
    }
    if (fine_)
        return false;
    std::string_view riga;
    if (!righe_.Leggi(riga)) {
        fine_ = true;
        return false;
    }
    codice_ = DxfCodice(riga);
    if (!righe_.Leggi(valore_)) {
        fine_ = true;
        return false;
    }
    if (codice_ == 0 && DxfTrim(valore_) == "EOF") {
        fine_ = true;
        return false;
    }
    return true;
}

void DxfLettore::Overflow()
{
    if (!overflowSegnalato) {
        overflowSegnalato = true;
        Errore(6, QStringLiteral("Overflow"));
    }
}

int16_t DxfLettore::CortoDa(double value)
{
    const double r = std::nearbyint(value);
    if (r >= -32768.0 && r <= 32767.0)
        return int16_t(r);
    Overflow();
    return r < 0 ? int16_t(-32768) : int16_t(32767);
}

int32_t DxfLettore::LungoDa(double value)
{
    const double r = std::nearbyint(value);
    if (r >= -2147483648.0 && r <= 2147483647.0)
        return int32_t(r);
    Overflow();
    return r < 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
}

double DxfLettore::RealeDa(double value)
{
    // The number reader gives the largest double for a number beyond the range.
    constexpr double massimo = std::numeric_limits<double>::max();
    if (std::isfinite(value) && std::abs(value) < massimo)
        return value;
    Overflow();
    return std::isnan(value) ? 0 : std::clamp(value, -massimo, massimo);
}

float DxfLettore::SingoloDa(double value)
{
    constexpr double massimo = std::numeric_limits<float>::max();
    value = RealeDa(value);
    if (std::abs(value) <= massimo)
        return float(value);
    Overflow();
    return value < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
}

int16_t DxfLettore::Corto() { return CortoDa(Reale()); }
int32_t DxfLettore::Lungo() { return LungoDa(Reale()); }

void DxfLettore::Progresso()
{
    if (!ReadStatus)
        return;
    const int64_t posizione = righe_.Posizione() / 128 * 128;
    if (posizione == ultimoProgresso_)
        return;
    ultimoProgresso_ = posizione;
    if (posizione > righe_.Totale())
        return;
    int32_t total = int32_t(std::min<int64_t>(righe_.Totale(), INT32_MAX));
    int32_t processed = int32_t(std::min<int64_t>(posizione, INT32_MAX));
    ReadStatus(total, processed);
}

void DxfLettore::ImpostaVersione(std::string_view acadver)
{
    static const struct {
        std::string_view codice;
        int16_t versione;
    } versioni[] = {{"AC1003", 2},     {"AC1004", 9},     {"AC1006", 10},    {"AC1009", 12},   {"AC1012", 13},
                    {"AC1014", 14},    {"AC1015", 2000},  {"AC1018", 2004},  {"AC1021", 2007}};
    for (const auto& v : versioni)
        if (acadver == v.codice) {
            d.DrawingVersion = v.versione;
            break;
        }
    // A later release reads as the newest version known.
    if (inizia(acadver, "AC") && acadver.size() == 6) {
        const double numero = DxfNumero(acadver.substr(2));
        if (numero > 1021 && numero < 10000)
            d.DrawingVersion = 2007;
        utf8_ = numero >= 1021;
    }
    if (!forzata_)
        codifica_ = utf8_ ? DxfCodifica::Utf8 : codePage_;
    aggiornaPagina();
    nomi_.Clear();
    nomiEsatti_.Clear();
    nomiTipo_.Clear();
}

void DxfLettore::ImpostaCodePage(std::string_view codepage)
{
    codePage_ = DxfCodificaDaCodePage(codepage);
    if (!forzata_ && !utf8_)
        codifica_ = codePage_;
    aggiornaPagina();
    nomi_.Clear();
    nomiEsatti_.Clear();
    nomiTipo_.Clear();
}

QString DxfCodiciUnicode(const QString& testo)
{
    auto cifra = [](QChar c) {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            return u - '0';
        if (u >= 'A' && u <= 'F')
            return u - 'A' + 10;
        return u >= 'a' && u <= 'f' ? u - 'a' + 10 : -1;
    };
    QString risultato;
    qsizetype copiato = 0;
    for (qsizetype i = testo.indexOf(QLatin1Char('\\')); i >= 0 && i + 7 <= testo.size();
         i = testo.indexOf(QLatin1Char('\\'), i + 1)) {
        if ((testo.at(i + 1) != QLatin1Char('U') && testo.at(i + 1) != QLatin1Char('u')) ||
            testo.at(i + 2) != QLatin1Char('+'))
            continue;
        int valore = 0;
        for (qsizetype k = i + 3; k < i + 7 && valore >= 0; ++k)
            valore = cifra(testo.at(k)) < 0 ? -1 : valore * 16 + cifra(testo.at(k));
        if (valore < 0)
            continue;
        risultato += QStringView(testo).mid(copiato, i - copiato);
        risultato += QChar(char16_t(valore));
        copiato = i + 7;
        i += 6;
    }
    if (copiato == 0)
        return testo;
    risultato += QStringView(testo).mid(copiato);
    return risultato;
}

// ---- Conversions into fields of any width -------------------------------------------------------

namespace {

template <class T>
void metti(DxfLettore& l, T& campo, double valore)
{
    if constexpr (std::is_same_v<T, int16_t>)
        campo = l.CortoDa(valore);
    else if constexpr (std::is_same_v<T, int32_t>)
        campo = l.LungoDa(valore);
    else if constexpr (std::is_same_v<T, float>)
        campo = l.SingoloDa(valore);
    else if constexpr (std::is_same_v<T, double>)
        campo = l.RealeDa(valore);
    else
        campo = T(valore);
}

// The value of a pair for a number field of a table record: flags and modes
// (groups 60 to 79) through GroupValueToInteger, other 16-bit groups rounded
// and clamped, 32-bit groups rounded and clamped, reals as read.
template <class T>
T numero(DxfLettore& l, int codice)
{
    if constexpr (std::is_same_v<T, int16_t>)
        return codice >= 60 && codice <= 79 ? l.Intero() : l.Corto();
    else if constexpr (std::is_same_v<T, int32_t>)
        return l.Lungo();
    else if constexpr (std::is_same_v<T, bool>)
        return l.Intero() != 0;
    else if constexpr (std::is_same_v<T, float>)
        return l.Singolo();
    else
        return T(l.Reale());
}

} // namespace

// Applies a pair to the record `r` by the record's own list of groups, read
// by the reader `l`.
#define DXF_APPLICA_NUM(type, name) r.Set##name(numero<type>(l, codice));
#define DXF_APPLICA_QUIET(type, name) r.Set##name(numero<type>(l, codice));
#define DXF_APPLICA_SINGLE(type, name) r.Set##name(numero<type>(l, codice));
#define DXF_APPLICA_TEXT(type, name) r.Set##name(l.TestoTrim());
#define DXF_APPLICA_QTEXT(type, name) r.Set##name(l.TestoTrim());
#define DXF_APPLICA_UPPER(type, name) r.Set##name(l.TestoTrim());
#define DXF_APPLICA_NAME(type, name) r.Set##name(l.TestoTrim());
#define DXF_APPLICA_TNAME(type, name) r.Set##name(l.TestoTrim());
#define DXF_APPLICA_OWN(type, name)
#define DXF_APPLICA_OWNTEXT(type, name)
#define DXF_APPLICA(kind, type, name, group)                                                                  \
    if (codice == (group)) {                                                                                  \
        DXF_APPLICA_##kind(type, name)                                                                        \
    }

// ---- HEADER ------------------------------------------------------------------------------------------

struct DxfLettore::Intestazione {
    std::string primo; // the value of the variable's first group
    bool ha[3] = {false, false, false};
    double xyz[3] = {0, 0, 0};
};

bool DxfLettore::LeggiHeader()
{
    bool chiusa = false;
    d.IntestazioneNonTenuta.clear();
    while (Gruppo()) {
        if (codice_ == 0) {
            if (Trim() == "ENDSEC") {
                // An ENDSEC followed by more variables is a stray one: the
                // header goes on.
                chiusa = true;
                if (!Gruppo())
                    break;
                const bool segue = codice_ == 9 && !Trim().empty() && Trim()[0] == '$';
                Rimetti();
                if (!segue)
                    break;
                chiusa = false;
            }
            continue;
        }
        if (codice_ != 9)
            continue;
        const std::string_view t = Trim();
        if (t.empty() || t[0] != '$')
            continue;
        const std::string nome(DxfTrim(t.substr(1)));
        Intestazione v;
        Drawkel::VariabileLetta letta;
        bool primo = true;
        while (Gruppo()) {
            if (codice_ == 0 || codice_ == 9) {
                Rimetti();
                break;
            }
            letta.gruppi.push_back({int16_t(codice_), Testo()});
            if (primo) {
                v.primo.assign(valore_);
                primo = false;
            }
            // Points by group code: 10, 20, 30 are x, y, z wherever they stand.
            if (codice_ == 10 || codice_ == 20 || codice_ == 30) {
                const int i = codice_ / 10 - 1;
                v.ha[i] = true;
                v.xyz[i] = Reale();
            }
        }
        // The release's maintenance number is the version written's, not kept.
        if (!primo && !assegnaVariabile(nome, v) && nome != "ACADMAINTVER") {
            letta.nome = QString::fromLatin1(nome.data(), qsizetype(nome.size()));
            d.IntestazioneNonTenuta.push_back(std::move(letta));
        }
    }
    d.VersioneIntestazioneLetta = d.DrawingVersion;
    d.ViewTransform.BaseX = d.INSBASEx;
    d.ViewTransform.BaseY = d.INSBASEy;
    d.MinX = d.EXTMINx;
    d.MinY = d.EXTMINy;
    d.MaxX = d.EXTMAXx;
    d.MaxY = d.EXTMAXy;
    return chiusa;
}

// How a row of the header table is read (DrawkelIntestazione.h): one action
// per form, the value being the variable's first group, a point's
// coordinates its groups 10, 20 and 30 wherever they stand.
#define DXF_LEGGI(corpo) [](DxfLettore& l, Drawkel& d, const Intestazione& v) { corpo; }
#define DXF_PUNTO2(campo)                                                                                        \
    if (v.ha[0])                                                                                                 \
        metti(l, campo##x, v.xyz[0]);                                                                            \
    if (v.ha[1])                                                                                                 \
        metti(l, campo##y, v.xyz[1]);
#define DXF_PUNTO3(campo)                                                                                        \
    DXF_PUNTO2(campo)                                                                                            \
    if (v.ha[2])                                                                                                 \
        metti(l, campo##z, v.xyz[2]);
#define DXF_LEGGI_INT(m, ...) DXF_LEGGI(metti(l, d.m, DxfNumero(v.primo)))
#define DXF_LEGGI_REAL(m, ...) DXF_LEGGI(metti(l, d.m, DxfNumero(v.primo)))
#define DXF_LEGGI_TIMER(m, ...) DXF_LEGGI(metti(l, d.m, DxfNumero(v.primo)))
#define DXF_LEGGI_MASK(m, ...)                                                                                   \
    DXF_LEGGI((void)l; const double n = DxfNumero(v.primo); if (std::fabs(n) < 32767) d.m = int16_t(std::nearbyint(n)))
#define DXF_LEGGI_FLAG(m, ...) DXF_LEGGI((void)l; d.m = GroupValueToInteger(DxfNumero(v.primo)))
#define DXF_LEGGI_TEXT(m, ...) DXF_LEGGI(d.m = DxfDecodifica(DxfTrim(v.primo), l.codifica_, !l.utf8_))
#define DXF_LEGGI_UPPER(m, ...) DXF_LEGGI(d.m = DrawkelMaiuscole(DxfDecodifica(DxfTrim(v.primo), l.codifica_, !l.utf8_)))
#define DXF_LEGGI_POINT2(m, ...) DXF_LEGGI(DXF_PUNTO2(d.m))
#define DXF_LEGGI_POINT3(m, ...) DXF_LEGGI(DXF_PUNTO3(d.m))
// A Julian day; the day count from 30/12/1899 stays as it was for a day
// past the last one a date can hold.
#define DXF_LEGGI_DATE(m, giorno)                                                                                \
    DXF_LEGGI((void)l; d.m = DxfNumero(v.primo); if (d.m < kGiornoGiuliano) d.giorno = 0;                     \
              else if (d.m - kGiornoGiuliano < kUltimoGiorno + 1) d.giorno = d.m - kGiornoGiuliano)
#define DXF_LEGGI_DURATION(m, frazione, giorni)                                                                  \
    DXF_LEGGI(d.m = DxfNumero(v.primo); const double g = std::floor(d.m);                                     \
              d.frazione = std::isfinite(g) ? d.m - g : 0; d.giorni = l.LungoDa(g))
#define DXF_LEGGI_ACADVER(m, ...)                                                                                \
    DXF_LEGGI(const std::string_view t = DxfTrim(v.primo); d.m = QString::fromLatin1(t.data(), qsizetype(t.size())); \
              l.ImpostaVersione(t))
#define DXF_LEGGI_CODEPAGE(m, ...)                                                                               \
    DXF_LEGGI(const std::string_view t = DxfTrim(v.primo); d.m = QString::fromLatin1(t.data(), qsizetype(t.size())); \
              l.ImpostaCodePage(t))
#define DXF_LEGGI_PTEXT(m, ...) DXF_LEGGI(d.Set##m(DxfDecodifica(DxfTrim(v.primo), l.codifica_, !l.utf8_)))
#define DXF_LEGGI_PCOLOR(m, ...) DXF_LEGGI(d.Set##m(l.CortoDa(DxfNumero(v.primo))))
#define DXF_LEGGI_VINT(m, ...) DXF_LEGGI((void)d; metti(l, l.vista.m, DxfNumero(v.primo)))
#define DXF_LEGGI_VREAL(m, ...) DXF_LEGGI((void)d; metti(l, l.vista.m, DxfNumero(v.primo)))
#define DXF_LEGGI_VPOINT2(m, ...) DXF_LEGGI((void)d; DXF_PUNTO2(l.vista.m))
#define DXF_LEGGI_VPOINT3(m, ...) DXF_LEGGI((void)d; DXF_PUNTO3(l.vista.m))
#define DXF_LEGGI_MODEL(m, ...) nullptr
#define DXF_VOCE(X, NAME, member, type, form, code, columns, first, last, ...)                                 \
    {#NAME, DXF_LEGGI_##form(member __VA_OPT__(, ) __VA_ARGS__), (first) <= (last)},

bool DxfLettore::assegnaVariabile(const std::string& nome, const Intestazione& v)
{
    using Azione = void (*)(DxfLettore&, Drawkel&, const Intestazione&);
    struct Voce {
        std::string_view nome;
        Azione azione;
        bool scritta; // the writer writes it in some version
    };
    static const Voce voci[] = {DRAWKEL_HEADER(DXF_VOCE, _)};
    static const std::unordered_map<std::string_view, const Voce*> perNome = [] {
        std::unordered_map<std::string_view, const Voce*> m;
        for (const Voce& voce : voci)
            m.emplace(voce.nome, &voce);
        return m;
    }();
    const auto it = perNome.find(nome);
    if (it == perNome.end())
        return false;
    if (it->second->azione)
        it->second->azione(*this, d, v);
    return it->second->scritta;
}

#undef DXF_VOCE
#undef DXF_LEGGI
#undef DXF_PUNTO2
#undef DXF_PUNTO3

// ---- CLASSES -------------------------------------------------------------------------------------------

bool DxfLettore::LeggiClassi()
{
    while (Gruppo()) {
        if (codice_ != 0)
            continue;
        if (Trim() == "ENDSEC")
            return true;
        if (Trim() != "CLASS")
            continue;
        auto rec = std::make_shared<ClassDXF>();
        d.Class = rec;
        ClassDXF& r = *rec;
        DxfLettore& l = *this;
        const bool completo = leggiRecord([&](int codice) { DRAWKEL_CLASS_PROPERTIES(DXF_APPLICA) });
        if (!completo)
            return false;
        if (!r.RecordName().isEmpty())
            d.Classes.Add(rec);
    }
    return false;
}

// ---- TABLES ----------------------------------------------------------------------------------------------

// How the records of one table are read and kept.
template <class T>
struct TabellaDxf {
    std::string_view tipo;
    std::string_view altroTipo = {}; // an older name of the same record
    DrawkelCollection<T> Drawkel::*collezione = nullptr;
    std::shared_ptr<T> Drawkel::*corrente = nullptr;
    // The record's groups; `contatori` counts the repeated ones.
    void (*applica)(DxfLettore& l, T& r, int codice, int* contatori) = nullptr;
    // The record's name, its key in the collection.
    const QString& (T::*nome)() const = nullptr;
    // A record without a name gives the table's handle (the value of this
    // property) to `handleTabella`; without them it is dropped.
    const QString& (T::*handle)() const = nullptr;
    QString Drawkel::*handleTabella = nullptr;
    // Whether the record is kept; null: when it has a name.
    bool (*tenuto)(const T& r) = nullptr;
    // A name already there drops the record (or reports 751 when
    // `doppioneErrore`); null: no check.
    bool (Drawkel::*esiste)(const QString&) const = nullptr;
    bool doppioneErrore = false;
    // Kept under its name (false: appended without a key).
    bool conChiave = true;
    void (*prepara)(T& r) = nullptr;
    void (*completa)(T& r) = nullptr;
    // Whether the model holds the record's groups of a code; the others are
    // kept as read (DrawkelGruppiRecord).
    bool (*tiene)(int codice) = nullptr;
};

namespace {

// Adds a record under its name; a key already present in another letter case
// drops it.
template <class T>
void aggiungi(DrawkelCollection<T>& collection, const std::shared_ptr<T>& record, const QString& key)
{
    try {
        collection.Add(record, key);
    } catch (const DrawkelCollectionError&) {
    }
}

// A line type's elements: group 73 makes them, and each repeated group
// (49, 74, 75, 44, 45) fills the next one.
void applicaLineType(DxfLettore& l, DrawkelLineType& r, int codice, int* contatori)
{
    auto elemento = [&](int quale) -> DrawkelLineTypeEl* {
        const int n = ++contatori[quale];
        return n <= r.LineTypeElements.Count() ? r.LineTypeElements.Item(n).get() : nullptr;
    };
    switch (codice) {
    case 2: r.SetLineTypeName(l.TestoTrim()); break;
    case 70: r.SetFlag(l.Intero()); break;
    case 72: r.SetAlignmentCode(l.Intero()); break;
    case 73: {
        const int16_t n = l.Intero();
        r.SetElementsNumber(n);
        for (int i = 0; i < n; ++i)
            r.LineTypeElements.Add(std::make_shared<DrawkelLineTypeEl>());
        break;
    }
    case 40: r.SetPatternLength(l.Singolo()); break;
    // The description as written, its blanks included.
    case 3: r.SetDescriptiveText(l.Testo()); break;
    case 5: r.SetHandle(l.TestoTrim()); break;
    case 49:
        if (auto* e = elemento(0))
            e->SetDashDotSpaceLength(l.Singolo());
        break;
    case 74:
        if (auto* e = elemento(1))
            e->SetComplex(l.Intero());
        break;
    case 75:
        if (auto* e = elemento(2))
            e->SetShapeNumber(l.Intero());
        break;
    case 44:
        if (auto* e = elemento(3))
            e->SetXOffset(l.Singolo());
        break;
    case 45:
        if (auto* e = elemento(4))
            e->SetYOffset(l.Singolo());
        break;
    case 340:
    case 46:
    case 50:
    case 9:
        // The other groups of a complex element, kept with the element the last dash length began.
        if (contatori[0] > 0 && contatori[0] <= r.LineTypeElements.Count()) {
            DrawkelLineTypeEl& e = *r.LineTypeElements.Item(contatori[0]);
            e.NonTenuti.push_back({int16_t(codice), l.Testo()});
            e.NonTenutiR13 = true;
        }
        break;
    default: break;
    }
}

bool tieneLineType(int codice)
{
    switch (codice) {
    case 2:
    case 70:
    case 72:
    case 73:
    case 40:
    case 3:
    case 5:
    case 49:
    case 74:
    case 75:
    case 44:
    case 45:
    case 340:
    case 46:
    case 50:
    case 9: return true;
    default: return false;
    }
}

void applicaLayer(DxfLettore& l, DrawkelLayer& r, int codice, int*)
{
    switch (codice) {
    case 2: r.SetLayerName(l.TestoTrim()); break;
    case 70: r.SetFlag(l.Intero()); break;
    case 62: r.SetColor(l.Corto()); break;
    case 6: r.SetLineType(l.TestoTrim()); break;
    case 5: r.SetHandle(l.TestoTrim()); break;
    default: break;
    }
}

// A layer's plot style and plot flag are written by the writer itself.
bool tieneLayer(int codice)
{
    return codice == 2 || codice == 70 || codice == 62 || codice == 6 || codice == 5 || codice == 390;
}

// The other tables by their records' own lists of groups.
#define DXF_TIENE(kind, type, name, group)                                                                    \
    if (codice == (group))                                                                                    \
        return true;
#define DXF_APPLICA_TABELLA(funzione, T, PROPERTIES)                                                          \
    void funzione(DxfLettore& l, T& r, int codice, int*) { PROPERTIES(DXF_APPLICA) }                         \
    bool funzione##Tiene(int codice)                                                                          \
    {                                                                                                         \
        PROPERTIES(DXF_TIENE)                                                                                 \
        return false;                                                                                         \
    }
DXF_APPLICA_TABELLA(applicaStyle, DrawkelStyle, DRAWKEL_STYLE_PROPERTIES)
DXF_APPLICA_TABELLA(applicaViewport, DrawkelViewport, DRAWKEL_VIEWPORT_PROPERTIES)
DXF_APPLICA_TABELLA(applicaDimstyle, DrawkelDimstyle, DRAWKEL_DIMSTYLE_PROPERTIES)
DXF_APPLICA_TABELLA(applicaUcs, DrawkelUCS, DRAWKEL_UCS_PROPERTIES)
DXF_APPLICA_TABELLA(applicaView, DrawkelView, DRAWKEL_VIEW_PROPERTIES)
DXF_APPLICA_TABELLA(applicaAppid, DrawkelAppID, DRAWKEL_APPID_PROPERTIES)
DXF_APPLICA_TABELLA(applicaBlockRecord, DrawkelBlockRecord, DRAWKEL_BLOCK_RECORD_PROPERTIES)
#undef DXF_APPLICA_TABELLA
#undef DXF_TIENE

const TabellaDxf<DrawkelLineType> kLineType{
    .tipo = "LTYPE",
    .collezione = &Drawkel::LineTypes,
    .corrente = &Drawkel::LineType,
    .applica = applicaLineType,
    .nome = &DrawkelLineType::LineTypeName,
    .esiste = &Drawkel::LineTypeExists,
    .tiene = tieneLineType,
};
// A layer with a negative colour is off, one with flag 1 frozen.
const TabellaDxf<DrawkelLayer> kLayer{
    .tipo = "LAYER",
    .collezione = &Drawkel::Layers,
    .corrente = &Drawkel::Layer,
    .applica = applicaLayer,
    .nome = &DrawkelLayer::LayerName,
    .esiste = &Drawkel::LayerExists,
    .prepara = [](DrawkelLayer& r) { r.SetColor(-1); },
    .completa =
        [](DrawkelLayer& r) {
            r.SetFrozen((r.Flag() & 1) != 0);
            r.SetLayerOn(r.Color() >= 0);
        },
    .tiene = tieneLayer,
};
// Every named text style is kept, with its name as written (the texts
// name their styles so), a font file or not (a TrueType font a program
// names elsewhere), and every shape file's style, which has no name.
const TabellaDxf<DrawkelStyle> kStyle{
    .tipo = "STYLE",
    .collezione = &Drawkel::Styles,
    .corrente = &Drawkel::Style,
    .applica = applicaStyle,
    .nome = &DrawkelStyle::StyleName,
    .tenuto = [](const DrawkelStyle& r) {
        // A shape file's style (flag 1) has no name: the line types' shapes are drawn with it.
        return !r.StyleName().isEmpty() || ((r.Flag() & 1) && !r.FontFileName().trimmed().isEmpty());
    },
    .esiste = &Drawkel::StyleNameExists,
    .tiene = applicaStyleTiene,
};
const TabellaDxf<DrawkelViewport> kViewport{
    .tipo = "VPORT",
    .altroTipo = "VIEWPORT",
    .collezione = &Drawkel::ViewPorts,
    .corrente = &Drawkel::ViewPort,
    .applica = applicaViewport,
    .nome = &DrawkelViewport::ViewPortName,
    .esiste = &Drawkel::ViewPortExists,
    .conChiave = false,
    .tiene = applicaViewportTiene,
};
// A group the record leaves out holds the variable's DXF default (the
// reference's values for a drawing in inches, those of AutoCAD's STANDARD).
void ValoriPredefinitiQuota(DrawkelDimstyle& s)
{
    s.SetDIMSCALE(1.0f);
    s.SetDIMASZ(0.18f);
    s.SetDIMEXO(0.0625f);
    s.SetDIMDLI(0.38f);
    s.SetDIMEXE(0.18f);
    s.SetDIMTXT(0.18f);
    s.SetDIMCEN(0.09f);
    s.SetDIMALTF(25.4f);
    s.SetDIMLFAC(1.0f);
    s.SetDIMTFAC(1.0f);
    s.SetDIMGAP(0.09f);
    s.SetDIMTIH(1);
    s.SetDIMTOH(1);
    s.SetDIMALTD(2);
    s.SetDIMUNIT(2);
    s.SetDIMDEC(4);
    s.SetDIMTDEC(4);
    s.SetDIMALTU(2);
    s.SetDIMALTTD(2);
    s.SetDIMTOLJ(1);
    s.SetDIMFIT(3);
    s.SetDIMATFIT(3);
    s.SetDIMLUNIT(2);
    s.SetDIMDSEP(int16_t('.'));
    s.SetDIMLWD(-2);
    s.SetDIMLWE(-2);
}

// The group 5 of a DIMSTYLE record is its DIMBLK.
const TabellaDxf<DrawkelDimstyle> kDimstyle{
    .tipo = "DIMSTYLE",
    .collezione = &Drawkel::DimStyles,
    .corrente = &Drawkel::DIMSTYLEc,
    .applica = applicaDimstyle,
    .nome = &DrawkelDimstyle::DimStyleName,
    .handle = &DrawkelDimstyle::DIMBLK,
    .handleTabella = &Drawkel::DimStyleTableHandle,
    .prepara = ValoriPredefinitiQuota,
    .tiene = applicaDimstyleTiene,
};
const TabellaDxf<DrawkelUCS> kUcs{
    .tipo = "UCS",
    .collezione = &Drawkel::UCSs,
    .corrente = &Drawkel::UCS,
    .applica = applicaUcs,
    .nome = &DrawkelUCS::UCSName,
    .handle = &DrawkelUCS::Handle,
    .handleTabella = &Drawkel::UCSTableHandle,
    .esiste = &Drawkel::UCSExists,
    .tiene = applicaUcsTiene,
};
const TabellaDxf<DrawkelView> kView{
    .tipo = "VIEW",
    .collezione = &Drawkel::Views,
    .corrente = &Drawkel::View,
    .applica = applicaView,
    .nome = &DrawkelView::ViewName,
    .handle = &DrawkelView::Handle,
    .handleTabella = &Drawkel::ViewTableHandle,
    .esiste = &Drawkel::ViewExists,
    .tiene = applicaViewTiene,
};
const TabellaDxf<DrawkelAppID> kAppid{
    .tipo = "APPID",
    .collezione = &Drawkel::AppIDs,
    .corrente = &Drawkel::AppID,
    .applica = applicaAppid,
    .nome = &DrawkelAppID::ApplicationName,
    .handle = &DrawkelAppID::Handle,
    .handleTabella = &Drawkel::AppIDTableHandle,
    .conChiave = false,
    .tiene = applicaAppidTiene,
};
const TabellaDxf<DrawkelBlockRecord> kBlockRecord{
    .tipo = "BLOCK_RECORD",
    .collezione = &Drawkel::BlockRecords,
    .corrente = &Drawkel::BlockRecord,
    .applica = applicaBlockRecord,
    .nome = &DrawkelBlockRecord::BlockName,
    .handle = &DrawkelBlockRecord::Handle,
    .handleTabella = &Drawkel::BlockRecordTableHandle,
    .esiste = &Drawkel::BlockRecordExists,
    .doppioneErrore = true,
    // Group 340: the layout whose entities the block holds, written by the writer.
    .tiene = [](int codice) { return codice == 340 || applicaBlockRecordTiene(codice); },
};

} // namespace

template <class T>
bool DxfLettore::leggiVoceTabella(const TabellaDxf<T>& t)
{
    auto rec = std::make_shared<T>();
    d.*t.corrente = rec;
    T& r = *rec;
    if (t.prepara)
        t.prepara(r);
    int contatori[5] = {0, 0, 0, 0, 0};
    int aperti = 0;     // inside groups of 102 ("{...}")
    bool dati = false;  // past the first 1001
    if (!leggiRecord([&](int codice) {
            dati = dati || codice == 1001;
            // Subclass markers tell the dialect.
            r.NonTenutiR13 = r.NonTenutiR13 || codice == 100;
            if (!dati) {
                t.applica(*this, r, codice, contatori);
                if (codice == 102) {
                    if (Trim().starts_with('{'))
                        ++aperti;
                    else if (aperti > 0)
                        --aperti;
                    return;
                }
                if (aperti > 0 || codice == 5 || codice == 105 || codice == 100 || codice == 330 || t.tiene(codice))
                    return;
            }
            r.NonTenuti.push_back({int16_t(codice), Testo()});
        }))
        return false;
    if (t.completa)
        t.completa(r);
    const QString& nome = (r.*t.nome)();
    if (nome.isEmpty() && t.handleTabella) {
        d.*t.handleTabella = (r.*t.handle)();
        return true;
    }
    if (t.tenuto ? !t.tenuto(r) : nome.isEmpty())
        return true;
    if (t.esiste && !nome.isEmpty() && (d.*t.esiste)(nome)) {
        if (t.doppioneErrore)
            Errore(751, QStringLiteral("Block Record already exists"));
        return true;
    }
    if (t.conChiave && !nome.isEmpty())
        aggiungi(d.*t.collezione, rec, nome);
    else
        (d.*t.collezione).Add(rec);
    return true;
}

bool DxfLettore::LeggiTabelle()
{
    while (Gruppo()) {
        if (codice_ != 0)
            continue;
        const std::string_view tipo = Trim();
        if (tipo == "ENDSEC")
            return true;
        if (tipo == "ENDTAB")
            continue;
        if (tipo == "TABLE") {
            // The table's own record: its name (group 2) and handle (group 5).
            std::string nome;
            QString handle;
            if (!leggiRecord([&](int codice) {
                    if (codice == 2)
                        nome.assign(Trim());
                    else if (codice == 5)
                        handle = TestoTrim();
                }))
                return false;
            if (nome == "APPID")
                d.AppIDTableHandle = handle;
            else if (nome == "BLOCK_RECORD")
                d.BlockRecordTableHandle = handle;
            else if (nome == "DIMSTYLE")
                d.DimStyleTableHandle = handle;
            else if (nome == "UCS")
                d.UCSTableHandle = handle;
            else if (nome == "VIEW")
                d.ViewTableHandle = handle;
            else if (nome == "VPORT")
                d.HandleScrittura.vport = handle;
            else if (nome == "LTYPE")
                d.HandleScrittura.ltype = handle;
            else if (nome == "LAYER")
                d.HandleScrittura.layer = handle;
            else if (nome == "STYLE")
                d.HandleScrittura.style = handle;
            continue;
        }
        // The record of the table it names; any other is passed over.
        std::optional<bool> letta;
        auto prova = [&](const auto& t) {
            if (!letta && (tipo == t.tipo || (!t.altroTipo.empty() && tipo == t.altroTipo)))
                letta = leggiVoceTabella(t);
        };
        prova(kLineType);
        prova(kLayer);
        prova(kStyle);
        prova(kViewport);
        prova(kDimstyle);
        prova(kUcs);
        prova(kView);
        prova(kAppid);
        prova(kBlockRecord);
        if (!(letta ? *letta : leggiRecord([](int) {})))
            return false;
    }
    return false;
}

// ---- OBJECTS ----------------------------------------------------------------------------------------------

namespace {

// The owner of an object, from its groups as read: the first 330 outside
// the groups of 102.
QString ProprietarioLetto(const std::vector<DrawkelGruppiLetti::Gruppo>& gruppi)
{
    int aperti = 0;
    for (const DrawkelGruppiLetti::Gruppo& g : gruppi) {
        if (!DrawkelGruppiLetti::Parentesi102(g, aperti) && aperti == 0 && g.codice == 330)
            return g.valore.trimmed();
    }
    return {};
}

// The groups of an object from its first subclass marker, without those of
// other applications ("{...}") and the markers.
std::vector<std::pair<int16_t, QString>> GruppiPropri(const DrawkelObject& o)
{
    std::vector<std::pair<int16_t, QString>> propri;
    for (const DrawkelGruppiLetti::Gruppo* g : o.GruppiPropri())
        if (g->codice != 100)
            propri.emplace_back(g->codice, g->valore.trimmed());
    return propri;
}

// Whether the groups' values are those a write gives, numbers compared as
// numbers.
template <size_t N>
bool GruppiSono(const std::vector<std::pair<int16_t, QString>>& gruppi, const DxfGruppoScritto (&attesi)[N])
{
    if (gruppi.size() != N)
        return false;
    auto g = gruppi.begin();
    for (const DxfGruppoScritto& scritto : attesi) {
        const QString atteso = QString::fromLatin1(scritto.valore).trimmed();
        bool numero = false, letto = false;
        const double a = atteso.toDouble(&numero), b = g->second.toDouble(&letto);
        if (g->first != scritto.codice || (numero ? !letto || a != b : g->second.compare(atteso, Qt::CaseInsensitive) != 0))
            return false;
        ++g;
    }
    return true;
}

// A dictionary of groups without entries, or of multiline styles whose one
// entry is the standard style just as a write makes it, is the write's own
// (a file this program wrote): it goes back as the write makes it, so that
// a drawing saved again is the same file.
void LasciaOggettiDellaScrittura(DrawkelCollection<DrawkelObject>& oggetti)
{
    QHash<QString, const DrawkelObject*> perHandle;
    for (const auto& o : oggetti)
        perHandle.insert(o->Handle(), o.get());
    for (const auto& o : oggetti) {
        if (o->Chiave == QLatin1String("ACAD_GROUP")) {
            if (GruppiPropri(*o).empty())
                o->Chiave.clear();
        } else if (o->Chiave == QLatin1String("ACAD_MLINESTYLE")) {
            const auto voci = GruppiPropri(*o);
            if (voci.size() != 2 || voci[0].first != 3 || voci[0].second.compare(QLatin1String("STANDARD"),
                                                                                  Qt::CaseInsensitive) != 0)
                continue;
            const DrawkelObject* stile = perHandle.value(voci[1].second);
            if (stile && GruppiSono(GruppiPropri(*stile), kStileMultilineaStandard))
                o->Chiave.clear();
        }
    }
}

// Keeps the groups of the objects under a kept key of the root dictionary
// (`Chiave`) and of those they own, however deep, each with its owner
// (`Proprietario`); the others' groups are let go, but for the pictures'
// definitions'.
void TieniOggettiPosseduti(DrawkelCollection<DrawkelObject>& oggetti)
{
    QSet<QString> tenuti;
    for (const auto& o : oggetti)
        if (!o->IsLayout() && !o->Chiave.isEmpty())
            tenuti.insert(o->Handle());
    QHash<DrawkelObject*, QString> proprietari;
    for (const auto& o : oggetti)
        if (!o->IsLayout() && o->Chiave.isEmpty())
            proprietari.insert(o.get(), ProprietarioLetto(o->Gruppi));
    for (bool altri = true; altri;) {
        altri = false;
        for (auto it = proprietari.begin(); it != proprietari.end();)
            if (tenuti.contains(*it) && !tenuti.contains(it.key()->Handle())) {
                DrawkelObject* o = it.key();
                o->Proprietario = *it;
                tenuti.insert(o->Handle());
                it = proprietari.erase(it);
                altri = true;
            } else {
                ++it;
            }
    }
    for (const auto& o : oggetti)
        if (!o->IsLayout() && o->Chiave.isEmpty() && o->Proprietario.isEmpty() &&
            o->ObjectType() != QLatin1String("IMAGEDEF")) {
            o->Gruppi.clear();
            o->Gruppi.shrink_to_fit();
        }
}

} // namespace

// The objects the model uses (IMAGEDEF: handle, file name) and those a
// write gives back with their groups as read: the layouts, the objects the
// root dictionary (the section's first record) names under a key other
// than those the write makes of its own (DWGPROPS, the drawing's
// properties, the groups, the multiline styles, the pictures' definitions,
// the visual styles, the variables), and those they own. The root's names
// are kept in their order.
bool DxfLettore::LeggiOggetti()
{
    static const QSet<QString> chiaviProprie = {QStringLiteral("ACAD_LAYOUT"), QStringLiteral("ACAD_PLOTSTYLENAME")};
    QHash<QString, QString> tenuti; // handle -> its name in the root dictionary
    int letti = 0;
    d.VociRadice.clear();
    QString chiave, voce;
    std::shared_ptr<DrawkelObject> aperto;
    bool inLayout = false; // past the layout's AcDbLayout marker
    auto chiudi = [&] {
        if (!aperto)
            return;
        if (!aperto->IsLayout()) {
            const auto t = tenuti.constFind(aperto->Handle());
            if (t != tenuti.cend())
                aperto->Chiave = *t;
        }
        d.Objects.Add(aperto);
        aperto.reset();
        ++letti;
    };
    while (Gruppo()) {
        if (codice_ == 0) {
            chiudi();
            if (Trim() == "ENDSEC") {
                LasciaOggettiDellaScrittura(d.Objects);
                TieniOggettiPosseduti(d.Objects);
                return true;
            }
            aperto = std::make_shared<DrawkelObject>();
            aperto->SetObjectType(TestoTrim());
            inLayout = false;
            continue;
        }
        if (!aperto)
            continue;
        Drawkel::HandleDellaScrittura& w = d.HandleScrittura;
        if (letti == 0) {
            // The root dictionary: its entries, each a name (3) and a handle
            // (350, 360); those a write makes of its own keep their handles.
            if (codice_ == 3) {
                chiave = TestoTrim();
                d.VociRadice.push_back(chiave);
            } else if (codice_ == 350 || codice_ == 360) {
                if (!chiave.isEmpty() && !chiaviProprie.contains(chiave))
                    tenuti.insert(TestoTrim(), chiave);
                for (const auto& [nome, handle] : {std::pair{"ACAD_GROUP", &w.gruppi},
                                                   std::pair{"ACAD_MLINESTYLE", &w.stiliMultilinea},
                                                   std::pair{"ACAD_PLOTSTYLENAME", &w.stiliStampa},
                                                   std::pair{"ACAD_LAYOUT", &w.layout}})
                    if (chiave == QLatin1String(nome))
                        *handle = TestoTrim();
            } else if (codice_ == 5) {
                aperto->SetHandle(TestoTrim());
                w.radice = TestoTrim();
            }
            continue;
        }
        // The standard multiline style and plot style, in their dictionaries.
        if (codice_ == 3 && (aperto->ObjectType() == QLatin1String("DICTIONARY") ||
                             aperto->ObjectType() == QLatin1String("ACDBDICTIONARYWDFLT"))) {
            voce = TestoTrim().toUpper();
        } else if (codice_ == 350 && !aperto->Handle().isEmpty()) {
            if (aperto->Handle() == w.stiliMultilinea && voce == QLatin1String("STANDARD"))
                w.multilineaStandard = TestoTrim();
            else if (aperto->Handle() == w.stiliStampa && voce == QLatin1String("NORMAL"))
                w.stileStampaNormale = TestoTrim();
        }
        aperto->Gruppi.push_back({int16_t(codice_), Testo()});
        if (codice_ == 5) {
            aperto->SetHandle(TestoTrim());
        } else if (codice_ == 100 && Trim() == "AcDbLayout") {
            inLayout = true;
        } else if (codice_ == 1) {
            aperto->Setg1(TestoTrim());
            if (inLayout)
                aperto->Chiave = TestoTrim();
        } else if (inLayout && codice_ == 330) {
            // The block record's handle; its name once the read is complete.
            aperto->BloccoLayout = TestoTrim();
        }
    }
    return false;
}

bool DxfLettore::LeggiVersione()
{
    while (Gruppo()) {
        if (Zero("ENDSEC"))
            return true;
        if (codice_ != 9 || (Trim() != "$ACADVER" && Trim() != "$DWGCODEPAGE"))
            continue;
        const bool acadver = Trim() == "$ACADVER";
        if (!Gruppo())
            return false;
        if (codice_ == 0) {
            Rimetti();
            continue;
        }
        if (acadver)
            ImpostaVersione(Trim());
        else
            ImpostaCodePage(Trim());
    }
    return false;
}

bool DxfLettore::SaltaSezione()
{
    while (Gruppo())
        if (Zero("ENDSEC"))
            return true;
    return false;
}

} // namespace caldavia
