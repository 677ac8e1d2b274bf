// libgsf's headers come first: glib uses names that Qt's keywords take.
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include "platform/LibroExcel.h"

#include <QHash>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <mutex>
#include <vector>

namespace caldavia {

namespace {

// Record types of BIFF8.
enum : uint16_t {
    RecBOF = 0x0809,
    RecEOF = 0x000A,
    RecCODEPAGE = 0x0042,
    RecWINDOW1 = 0x003D,
    RecFONT = 0x0031,
    RecXF = 0x00E0,
    RecSTYLE = 0x0293,
    RecBOUNDSHEET = 0x0085,
    RecSST = 0x00FC,
    RecCONTINUE = 0x003C,
    RecDIMENSIONS = 0x0200,
    RecROW = 0x0208,
    RecLABELSST = 0x00FD,
    RecNUMBER = 0x0203,
    RecWINDOW2 = 0x023E,
};

// The largest record body of BIFF8.
constexpr int CorpoMassimo = 8224;
// Excel reads a stream of less than the compound file's small-stream limit
// only when it is padded up to it.
constexpr int FlussoMinimo = 4096;
// The cell format that every cell uses: the first after the 15 style formats.
constexpr uint16_t FormatoCella = 15;

class Corpo {
public:
    void u8(uint8_t v) { b_.append(char(v)); }
    void u16(uint16_t v)
    {
        u8(uint8_t(v & 0xFF));
        u8(uint8_t(v >> 8));
    }
    void u32(uint32_t v)
    {
        u16(uint16_t(v & 0xFFFF));
        u16(uint16_t(v >> 16));
    }
    void f64(double v)
    {
        uint64_t bit;
        std::memcpy(&bit, &v, sizeof bit);
        u32(uint32_t(bit & 0xFFFFFFFFu));
        u32(uint32_t(bit >> 32));
    }
    // The characters of a text: one byte each when compressed, else UTF-16LE.
    void caratteri(const QString& t, qsizetype da, qsizetype n, bool largo)
    {
        for (qsizetype i = da; i < da + n; ++i) {
            const char16_t c = t.at(i).unicode();
            if (largo)
                u16(c);
            else
                u8(uint8_t(c));
        }
    }
    qsizetype size() const { return b_.size(); }
    const QByteArray& byte() const { return b_; }

private:
    QByteArray b_;
};

bool serveLargo(const QString& t)
{
    for (const QChar c : t)
        if (c.unicode() > 0xFF)
            return true;
    return false;
}

void record(QByteArray& flusso, uint16_t tipo, const Corpo& corpo)
{
    Corpo testa;
    testa.u16(tipo);
    testa.u16(uint16_t(corpo.size()));
    flusso.append(testa.byte());
    flusso.append(corpo.byte());
}

void bof(QByteArray& flusso, uint16_t sottoflusso)
{
    Corpo c;
    c.u16(0x0600);     // BIFF8
    c.u16(sottoflusso); // 0x0005 workbook globals, 0x0010 worksheet
    c.u16(0x0DBB);     // build
    c.u16(0x07CC);     // year
    c.u32(0);
    c.u32(0x00000006); // lowest version that reads the file
    record(flusso, RecBOF, c);
}

void carattere(QByteArray& flusso)
{
    Corpo c;
    c.u16(200);    // 10 points, in twentieths
    c.u16(0);      // no italic, no strike-out
    c.u16(0x7FFF); // the window text colour
    c.u16(400);    // normal weight
    c.u16(0);      // no super- or subscript
    c.u8(0);       // no underline
    c.u8(0);       // family
    c.u8(0);       // character set
    c.u8(0);
    const QString nome = QStringLiteral("Arial");
    c.u8(uint8_t(nome.size()));
    c.u8(0);
    c.caratteri(nome, 0, nome.size(), false);
    record(flusso, RecFONT, c);
}

// A cell format: a style format (inheriting nothing) or a cell format of
// style 0; general number format, bottom aligned, no borders, no fill.
void formato(QByteArray& flusso, bool stile, uint8_t attributiIgnorati)
{
    Corpo c;
    c.u16(0); // font
    c.u16(0); // number format "General"
    c.u16(stile ? 0xFFF5 : 0x0001); // locked; style: no parent
    c.u8(0x20); // bottom aligned
    c.u8(0);    // no rotation
    c.u8(0);    // no indent
    c.u8(attributiIgnorati);
    c.u32(0); // border lines
    c.u32(0); // border colours
    c.u16(0x20C0); // pattern colours: automatic foreground and background
    record(flusso, RecXF, c);
}

// The shared strings in an SST record followed by as many CONTINUE records as
// they need. A string's header never splits; its characters may, the
// continuation starting with the flags byte of the characters that follow.
void tabellaStringhe(QByteArray& flusso, const std::vector<QString>& stringhe, uint32_t totale)
{
    Corpo c;
    c.u32(totale);
    c.u32(uint32_t(stringhe.size()));
    uint16_t tipo = RecSST;
    const auto chiudi = [&] {
        record(flusso, tipo, c);
        c = Corpo();
        tipo = RecCONTINUE;
    };
    for (const QString& s : stringhe) {
        const bool largo = serveLargo(s);
        const int unita = largo ? 2 : 1;
        if (c.size() + 3 + unita > CorpoMassimo)
            chiudi();
        c.u16(uint16_t(s.size()));
        c.u8(largo ? 1 : 0);
        qsizetype fatti = 0;
        while (fatti < s.size()) {
            const qsizetype spazio = (CorpoMassimo - c.size()) / unita;
            const qsizetype n = std::min(spazio, s.size() - fatti);
            c.caratteri(s, fatti, n, largo);
            fatti += n;
            if (fatti < s.size()) {
                chiudi();
                c.u8(largo ? 1 : 0);
            }
        }
    }
    chiudi();
}

bool nomeFoglioValido(const QString& nome, QString* errore)
{
    const auto rifiuta = [&](const QString& perche) {
        if (errore)
            *errore = QStringLiteral("nome del foglio non valido (%1): %2").arg(perche, nome);
        return false;
    };
    if (nome.isEmpty() || nome.size() > 31)
        return rifiuta(QStringLiteral("da 1 a 31 caratteri"));
    for (const QChar c : nome)
        if (QStringLiteral(":\\/?*[]").contains(c) || c.unicode() < 0x20)
            return rifiuta(QStringLiteral("carattere %1").arg(c));
    return true;
}

bool cellaValida(int riga, int colonna, QString* errore)
{
    if (riga >= 0 && riga < LibroExcel::Righe && colonna >= 0 && colonna < LibroExcel::Colonne)
        return true;
    if (errore)
        *errore = QStringLiteral("cella fuori dal foglio (riga %1, colonna %2)").arg(riga + 1).arg(colonna + 1);
    return false;
}

QString testoErrore(GsfOutput* uscita, const char* passo)
{
    const GError* e = uscita ? gsf_output_error(uscita) : nullptr;
    return QStringLiteral("libgsf: %1%2").arg(QString::fromLatin1(passo),
                                                e ? QStringLiteral(": ") + QString::fromUtf8(e->message) : QString());
}

} // namespace

LibroExcel::LibroExcel(QString nomeFoglio) : nomeFoglio_(std::move(nomeFoglio)) {}

bool LibroExcel::ScriviTesto(int riga, int colonna, const QString& testo, QString* errore)
{
    if (!cellaValida(riga, colonna, errore))
        return false;
    if (testo.size() > LunghezzaMassimaTesto) {
        if (errore)
            *errore = QStringLiteral("testo di %1 caratteri: una cella ne contiene al massimo %2")
                          .arg(testo.size())
                          .arg(LunghezzaMassimaTesto);
        return false;
    }
    celle_[{riga, colonna}] = testo;
    return true;
}

bool LibroExcel::ScriviNumero(int riga, int colonna, double valore, QString* errore)
{
    if (!cellaValida(riga, colonna, errore))
        return false;
    celle_[{riga, colonna}] = valore;
    return true;
}

QByteArray LibroExcel::FlussoWorkbook() const
{
    // Shared strings, each once, in the order of their first cell.
    std::vector<QString> stringhe;
    QHash<QString, uint32_t> indici;
    uint32_t celleTesto = 0;
    for (const auto& [posizione, valore] : celle_) {
        if (const QString* t = std::get_if<QString>(&valore)) {
            ++celleTesto;
            if (!indici.contains(*t)) {
                indici.insert(*t, uint32_t(stringhe.size()));
                stringhe.push_back(*t);
            }
        }
    }

    // Workbook globals.
    QByteArray flusso;
    bof(flusso, 0x0005);
    {
        Corpo c;
        c.u16(1200); // UTF-16
        record(flusso, RecCODEPAGE, c);
    }
    {
        Corpo c;
        c.u16(0);
        c.u16(0);
        c.u16(0x4000); // window width and height, twips
        c.u16(0x2000);
        c.u16(0x0038); // scroll bars and sheet tabs shown
        c.u16(0);      // active sheet
        c.u16(0);      // first tab shown
        c.u16(1);      // sheets selected
        c.u16(600);    // tab bar width, per mille
        record(flusso, RecWINDOW1, c);
    }
    // Four fonts: records 0 to 3 (index 4 is never used by the format).
    for (int i = 0; i < 4; ++i)
        carattere(flusso);
    // 15 style formats (the Normal style and the 14 that Excel expects), then
    // the cell format of every cell.
    formato(flusso, true, 0x00);
    for (int i = 1; i < 15; ++i)
        formato(flusso, true, 0xF4);
    formato(flusso, false, 0x00);
    {
        Corpo c;
        c.u16(0x8000); // built-in style, format 0
        c.u8(0);       // Normal
        c.u8(0xFF);
        record(flusso, RecSTYLE, c);
    }
    qsizetype posizioneFoglio = 0;
    {
        Corpo c;
        c.u32(0); // position of the sheet's BOF, set below
        c.u8(0);  // visible
        c.u8(0);  // worksheet
        const bool largo = serveLargo(nomeFoglio_);
        c.u8(uint8_t(nomeFoglio_.size()));
        c.u8(largo ? 1 : 0);
        c.caratteri(nomeFoglio_, 0, nomeFoglio_.size(), largo);
        posizioneFoglio = flusso.size() + 4;
        record(flusso, RecBOUNDSHEET, c);
    }
    tabellaStringhe(flusso, stringhe, celleTesto);
    record(flusso, RecEOF, Corpo());

    // The sheet.
    const auto inizioFoglio = uint32_t(flusso.size());
    for (int i = 0; i < 4; ++i)
        flusso[posizioneFoglio + i] = char((inizioFoglio >> (8 * i)) & 0xFF);
    bof(flusso, 0x0010);
    {
        int primaRiga = 0, ultimaRiga = -1, primaColonna = 0, ultimaColonna = -1;
        for (const auto& [posizione, valore] : celle_) {
            const auto [r, k] = posizione;
            if (ultimaRiga < 0) {
                primaRiga = r;
                primaColonna = k;
                ultimaColonna = k;
            }
            ultimaRiga = r;
            primaColonna = std::min(primaColonna, k);
            ultimaColonna = std::max(ultimaColonna, k);
        }
        Corpo c;
        c.u32(uint32_t(primaRiga));
        c.u32(uint32_t(ultimaRiga + 1));
        c.u16(uint16_t(primaColonna));
        c.u16(uint16_t(ultimaColonna + 1));
        c.u16(0);
        record(flusso, RecDIMENSIONS, c);
    }
    for (auto i = celle_.begin(); i != celle_.end();) {
        const int r = i->first.first;
        auto fine = i;
        while (fine != celle_.end() && fine->first.first == r)
            ++fine;
        Corpo c;
        c.u16(uint16_t(r));
        c.u16(uint16_t(i->first.second));
        c.u16(uint16_t(std::prev(fine)->first.second + 1));
        c.u16(0x00FF); // default height
        c.u16(0);
        c.u16(0);
        c.u16(0x0100);
        c.u16(FormatoCella);
        record(flusso, RecROW, c);
        i = fine;
    }
    for (const auto& [posizione, valore] : celle_) {
        Corpo c;
        c.u16(uint16_t(posizione.first));
        c.u16(uint16_t(posizione.second));
        c.u16(FormatoCella);
        if (const QString* t = std::get_if<QString>(&valore)) {
            c.u32(indici.value(*t));
            record(flusso, RecLABELSST, c);
        } else {
            c.f64(std::get<double>(valore));
            record(flusso, RecNUMBER, c);
        }
    }
    {
        Corpo c;
        c.u16(0x06B6); // grid, headings, zeros, outline symbols; selected, shown
        c.u16(0);      // top row shown
        c.u16(0);      // left column shown
        c.u16(64);     // grid colour: automatic
        c.u16(0);
        c.u16(0);      // zoom of the page-break preview: default
        c.u16(0);      // zoom: default
        c.u32(0);
        record(flusso, RecWINDOW2, c);
    }
    record(flusso, RecEOF, Corpo());
    if (flusso.size() < FlussoMinimo)
        flusso.append(QByteArray(FlussoMinimo - flusso.size(), '\0'));
    return flusso;
}

std::optional<QByteArray> LibroExcel::Componi(QString* errore) const
{
    if (!nomeFoglioValido(nomeFoglio_, errore))
        return std::nullopt;
    static std::once_flag avvio;
    std::call_once(avvio, [] { gsf_init(); });

    const QByteArray flusso = FlussoWorkbook();
    GsfOutput* memoria = gsf_output_memory_new();
    GsfOutfile* composto = gsf_outfile_msole_new(memoria);
    QString motivo;
    if (!composto) {
        motivo = testoErrore(memoria, "documento composto non creato");
    } else {
        GsfOutput* workbook = gsf_outfile_new_child(composto, "Workbook", FALSE);
        if (!workbook) {
            motivo = testoErrore(GSF_OUTPUT(composto), "flusso Workbook non creato");
        } else {
            if (!gsf_output_write(workbook, size_t(flusso.size()),
                                  reinterpret_cast<const guint8*>(flusso.constData())))
                motivo = testoErrore(workbook, "scrittura del flusso Workbook");
            if (!gsf_output_close(workbook) && motivo.isEmpty())
                motivo = testoErrore(workbook, "chiusura del flusso Workbook");
            g_object_unref(workbook);
        }
        if (!gsf_output_close(GSF_OUTPUT(composto)) && motivo.isEmpty())
            motivo = testoErrore(GSF_OUTPUT(composto), "chiusura del documento composto");
        g_object_unref(composto);
    }
    QByteArray risultato;
    if (motivo.isEmpty()) {
        const gsf_off_t dimensione = gsf_output_size(memoria);
        const guint8* byte = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memoria));
        if (byte && dimensione > 0)
            risultato = QByteArray(reinterpret_cast<const char*>(byte), qsizetype(dimensione));
        else
            motivo = testoErrore(memoria, "documento composto vuoto");
    }
    if (!gsf_output_is_closed(memoria))
        gsf_output_close(memoria);
    g_object_unref(memoria);
    if (!motivo.isEmpty()) {
        if (errore)
            *errore = motivo;
        return std::nullopt;
    }
    return risultato;
}

bool RiferimentoCella(const QString& riferimento, int& riga, int& colonna)
{
    QString r = riferimento.trimmed().toUpper();
    const qsizetype duePunti = r.indexOf(QLatin1Char(':'));
    if (duePunti >= 0) {
        if (r.left(duePunti) != r.mid(duePunti + 1))
            return false;
        r = r.left(duePunti);
    }
    qsizetype i = 0;
    int k = 0;
    while (i < r.size() && r.at(i) >= QLatin1Char('A') && r.at(i) <= QLatin1Char('Z')) {
        k = k * 26 + (r.at(i).unicode() - u'A' + 1);
        if (k > LibroExcel::Colonne)
            return false;
        ++i;
    }
    if (i == 0 || i == r.size())
        return false;
    int n = 0;
    for (; i < r.size(); ++i) {
        if (r.at(i) < QLatin1Char('0') || r.at(i) > QLatin1Char('9'))
            return false;
        n = n * 10 + (r.at(i).unicode() - u'0');
        if (n > LibroExcel::Righe)
            return false;
    }
    if (n < 1)
        return false;
    riga = n - 1;
    colonna = k - 1;
    return true;
}

} // namespace caldavia
