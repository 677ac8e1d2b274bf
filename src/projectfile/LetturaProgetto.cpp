/*
 * Takes a project file from bytes to a filled model. LeggiTestoProgetto reads the text and may
 * leave a large drawing behind in the file; PreparaDocumentoSulPosto parses that text in its own
 * buffer, while PreparaDocumento parses a copy and can retry without embedded pictures. Both end
 * in the same identity check and share their state through DocumentoXmlProgetto, which owns the
 * text, the tree and the open file. CaricaProgettoXML then applies the header first, because the
 * version found there steers later sections, and calls the section readers in a fixed order.
 */
#include "projectfile/LetturaProgetto.h"

#include "core/BarraStato.h"
#include "core/Progetto.h"
#include "core/ProgettoModello.h"
#include "core/GeometriaEditor.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/Date.h"
#include "platform/Xml.h"
#include "projectfile/CampiDocumento.h"
#include "projectfile/SezioniLettura.h"

#include <QFile>
#include <QFileDevice>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace caldavia {

namespace {

// Matched byte for byte by EliminaImmaginiBase64, so an element that spells these attributes with
// other spacing, order or quotes is not found.
const QByteArray AttributoBase64 =
    QByteArrayLiteral("xmlns:dt=\"urn:schemas-microsoft-com:datatypes\" dt:dt=\"bin.base64\"");

// Tries LeggiData first, then the locale's short and long formats, then year-month-day. The first
// valid result wins, so the order decides how an ambiguous text is read.
std::optional<QDate> LeggiDataFile(const QString& testo)
{
    if (testo.isEmpty())
        return std::nullopt;
    if (const auto data = LeggiData(testo))
        return data;
    // The default locale takes part, so the same text may be read differently under other regional
    // settings.
    const QLocale locale;
    for (const QString& formato : {locale.dateFormat(QLocale::ShortFormat), locale.dateFormat(QLocale::LongFormat),
                                   QStringLiteral("yyyy-MM-dd")}) {
        const QDate data = locale.toDate(testo, formato);
        if (data.isValid())
            return data;
    }
    return std::nullopt;
}

// Serves both the creation time and the working time. The result is a time of day, so a duration
// of 24 hours or more does not parse and gives nothing.
std::optional<QTime> LeggiOraFile(const QString& testo)
{
    if (testo.isEmpty())
        return std::nullopt;
    const QLocale locale;
    for (const QString& formato : {locale.timeFormat(QLocale::LongFormat), locale.timeFormat(QLocale::ShortFormat),
                                   QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")}) {
        const QTime ora = locale.toTime(testo, formato);
        if (ora.isValid())
            return ora;
    }
    return std::nullopt;
}

// The header: editor geometry, creation moment and working time, program and
// version, tree node and window state. What it applies to the editor is told
// in `risultato`.
void LeggiIntestazione(Progetto& p, DocumentoLetto& d, const ServiziFinestre& g, bool& layoutPrecedente,
                       RisultatoLettura& risultato)
{
    risultato.geometriaApplicata = false;
    // The geometry is touched only while the editor reports state 0 and the callbacks to read and
    // set it are both there.
    if (g.StatoEditor && g.StatoEditor() == 0 && g.GeometriaEditor && g.ImpostaGeometriaEditor) {
        // Starts from the current geometry, so a number the file lacks leaves that side as it is.
        GeometriaFinestra geometria = g.GeometriaEditor();
        float valore = 0;
        if (d.Numero(NomeIntestazione(VoceIntestazione::FormTop), valore))
            geometria.top = valore;
        if (d.Numero(NomeIntestazione(VoceIntestazione::FormHeight), valore))
            geometria.height = valore;
        if (d.Numero(NomeIntestazione(VoceIntestazione::FormWidth), valore))
            geometria.width = valore;
        if (d.Numero(NomeIntestazione(VoceIntestazione::FormLeft), valore))
            geometria.left = valore;
        std::optional<std::pair<double, double>> area;
        if (g.AreaInternaPrincipale) {
            area = g.AreaInternaPrincipale();
            // Size is cut to the area before the usability test: a saved width of 1400 in an area
            // 1200 wide is judged as 1200.
            geometria.width = std::min(geometria.width, area->first);
            geometria.height = std::min(geometria.height, area->second);
        }
        // Negative offsets are pulled back to the edge, for example a top of -30 becomes 0.
        geometria.top = std::max(geometria.top, 0.0);
        geometria.left = std::max(geometria.left, 0.0);
        // A geometry of 0, too small to use or off the document area opens
        // the window at its opening size.
        if (!GeometriaEditorUsabile(geometria, area))
            geometria = GeometriaPredefinitaEditor(area);
        g.ImpostaGeometriaEditor(geometria);
        risultato.geometriaApplicata = true;
    }

    QString data, ora;
    if (d.Testo(NomeIntestazione(VoceIntestazione::DataCreazioneProgetto), data)
        && d.Testo(NomeIntestazione(VoceIntestazione::OraCreazioneProgetto), ora)) {
        // Both halves must parse; otherwise the creation moment already in the model stays.
        const auto giorno = LeggiDataFile(data.trimmed());
        const auto momento = LeggiOraFile(ora.trimmed());
        if (giorno && momento)
            p.DataCreazioneProgetto = QDateTime(*giorno, *momento);
    }
    QString tempo;
    // Kept as a fraction of a day: 06:00:00 is 21600000 ms, and divided by 86400000 gives 0.25.
    if (d.Testo(NomeIntestazione(VoceIntestazione::TempoImpiegato), tempo))
        if (const auto durata = LeggiOraFile(tempo.trimmed()))
            p.TempoImpiegato = durata->msecsSinceStartOfDay() / 86400000.0;

    // Emptied first, so that a name from before cannot take part in the comparison below if the
    // read leaves the string alone.
    p.ProgrammaProgetto.clear();
    d.TestoPulito(NomeIntestazione(VoceIntestazione::Programma), p.ProgrammaProgetto);

    float maggiore = 0, minore = 0;
    const bool haMaggiore = d.Numero(NomeIntestazione(VoceIntestazione::VersioneMajor), maggiore);
    // Stays 0 unless the program name matches this edition and both numbers are present; later
    // checks then see the file as older than any version. Major 5 and minor 2 give 5 + 2/100 =
    // 5.02. The sum is made in double and rounded once, so it equals the literal 5.02f that
    // MigraStruttureTipo compares with.
    p.VersioneFileProgetto = 0;
    if (p.ProgrammaProgetto == d.Parola() + QStringLiteral(" Professional") && haMaggiore &&
        d.Numero(NomeIntestazione(VoceIntestazione::VersioneMinor), minore))
        p.VersioneFileProgetto = float(double(maggiore) + double(minore) / 100.0);
    // Goes by the major number alone, whatever the program name: a missing number or 3 means the
    // earlier layout, 4 does not. LeggiLocali receives the answer.
    layoutPrecedente = !haMaggiore || maggiore <= 3.0f;

    float larghezzaAlbero = 0;
    if (g.ImpostaLarghezzaAlbero && d.Numero(NomeIntestazione(VoceIntestazione::FormTreeViewWidth), larghezzaAlbero))
        g.ImpostaLarghezzaAlbero(LarghezzaAlberoDaFile(larghezzaAlbero));
    QString nodo;
    if (d.Testo(NomeIntestazione(VoceIntestazione::FormTreeViewNode), nodo)) {
        // The node goes into the result even when no callback takes it, so the caller can tell a
        // saved node from none.
        if (g.AttivaNodo)
            g.AttivaNodo(nodo);
        risultato.nodo = nodo;
    }
    int16_t stato = 0;
    // Values outside 0 to 2 are ignored. This comes after the geometry, whose condition looks at
    // the state the editor had before the file was applied.
    if (g.ImpostaStatoEditor && d.Intero(NomeIntestazione(VoceIntestazione::FormWindowState), stato) && stato >= 0 && stato <= 2)
        g.ImpostaStatoEditor(stato);
}

} // namespace

// ------------------------------------------------------------ the drawing text

QString TestoDxfCrLf(const QString& testo)
{
    QString risultato;
    // The extra eighth is room for the added carriage returns; it is a guess at the size, not a
    // limit.
    risultato.reserve(testo.size() + testo.size() / 8);
    QString riga;
    for (const QChar c : testo) {
        // Dropped wherever it stands, not just before a line feed: "A", CR, "B" becomes the single
        // line "AB".
        if (c == QLatin1Char('\r'))
            continue;
        if (c == QLatin1Char('\n')) {
            risultato += riga;
            risultato += QLatin1String("\r\n");
            riga.clear();
        } else {
            riga += c;
        }
    }
    // Closes a last line that had no line feed. A text that already ends with one gets no extra
    // empty line.
    if (!riga.isEmpty())
        risultato += riga + QLatin1String("\r\n");
    return risultato;
}

bool HandleEsadecimale(const QString& handle)
{
    // Sixteen hexadecimal digits are 64 bits.
    if (handle.isEmpty() || handle.size() > 16)
        return false;
    for (const QChar c : handle)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
              || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    return true;
}

QString FileImmagineRaster(const QString& handle)
{
    // The handle becomes part of a file name, so the digit check also keeps path separators and
    // dots out of it.
    if (!HandleEsadecimale(handle))
        return {};
    return FileTemporaneo(QStringLiteral("~temppicDXF_") + handle + QStringLiteral(".bmp"));
}

// ------------------------------------------------------------ phase 1

PrimaRiga ControllaPrimaRiga(const QByteArray& contenuto)
{
    // Either CR or LF ends the line, so all line-end styles give the same first line.
    qsizetype fine = 0;
    while (fine < contenuto.size() && contenuto[fine] != '\r' && contenuto[fine] != '\n')
        ++fine;
    const QByteArray riga = contenuto.left(fine);
    // Blank means spaces alone. An empty content counts as blank too, while a tab makes the line
    // Estranea.
    bool vuota = true;
    for (const char c : riga)
        if (c != ' ')
            vuota = false;
    if (vuota)
        return PrimaRiga::Vuota;
    return riga.startsWith("<!-") ? PrimaRiga::Commento : PrimaRiga::Estranea;
}

qsizetype DistanzaInizioTag(const QByteArray& testo, qsizetype posizione)
{
    // Position 0 must be turned away here: the search below would start from -1, which Qt takes as
    // the last character.
    if (posizione <= 0 || posizione > testo.size())
        return -1;
    const qsizetype inizio = testo.lastIndexOf('<', posizione - 1);
    return inizio < 0 ? -1 : posizione - inizio;
}

QByteArray EliminaImmaginiBase64(const QByteArray& testo, int* rimossi)
{
    struct Tratto {
        qsizetype inizio, fine; // fine excluded
    };
    // The spans are collected first and cut out in one pass afterwards, so the positions found
    // stay valid during the search.
    std::vector<Tratto> tratti;
    qsizetype da = 0;
    for (;;) {
        const qsizetype p = testo.indexOf(AttributoBase64, da);
        if (p < 0)
            break;
        const qsizetype distanza = DistanzaInizioTag(testo, p);
        if (distanza < 0)
            break;
        const qsizetype inizio = p - distanza;
        // No nesting is followed: the first "</" after the start tag is taken as the element's
        // end.
        const qsizetype chiusura = testo.indexOf("</", inizio);
        if (chiusura < 0) {
            // Without a closing tag everything from the start tag on is dropped, and the search
            // ends.
            tratti.push_back({inizio, testo.size()});
            break;
        }
        // The end is computed from the start tag. In "<Img " the attribute begins 5 characters
        // after "<", and "</Img>" is 5 + 1 = 6 long. This relies on the attribute following the
        // name after one space. The minimum keeps a cut-off closing tag within the text.
        const qsizetype fine = std::min(chiusura + distanza + 1, testo.size());
        tratti.push_back({inizio, fine});
        da = fine;
    }
    if (rimossi)
        *rimossi = int(tratti.size());
    if (tratti.empty())
        return testo;
    QByteArray copia;
    copia.reserve(testo.size());
    qsizetype dopo = 0;
    // Copies the text between the spans; what follows the last one is added after the loop.
    for (const Tratto& t : tratti) {
        copia += testo.mid(dopo, t.inizio - dopo);
        dopo = t.fine;
    }
    copia += testo.mid(dopo);
    return copia;
}

namespace {

// Leaves the file and drawing fields alone, because LeggiTestoProgetto has filled them before
// PreparaDocumentoSulPosto comes here.
void IniziaDocumento(bool quirela, DocumentoXmlProgetto& documento, BarraStato& barra)
{
    documento.parola = quirela ? QStringLiteral("Quirela") : QStringLiteral("Falvena10");
    documento.immaginiEliminate = false;
    documento.errore.clear();
    documento.testo.clear();
    MostraAvanzamento(barra, 25);
}

bool IdentitaDocumento(DocumentoXmlProgetto& documento, BarraStato& barra)
{
    MostraAvanzamento(barra, 50);
    // The wait pointer outlasts this call; CaricaProgettoXML sets the default one when the model
    // is filled.
    Puntatore::Clessidra();

    const DocumentoLetto d(documento.documento, documento.parola);
    const pugi::xml_node identificativo = d.Elemento(NomeIntestazione(VoceIntestazione::IdentificativoXML));
    return identificativo && TestoNodo(identificativo) == QStringLiteral("ORVESTA-") + documento.parola;
}

} // namespace

bool PreparaDocumento(const QByteArray& contenuto, bool quirela, DocumentoXmlProgetto& documento, BarraStato& barra)
{
    IniziaDocumento(quirela, documento, barra);

    if (!CaricaXmlDaTesto(documento.documento, contenuto, &documento.errore)) {
        int rimossi = 0;
        const QByteArray copia = EliminaImmaginiBase64(contenuto, &rimossi);
        // With no picture removed the copy would equal the text that just failed, so a second
        // parse is pointless.
        if (rimossi > 0) {
            QFile file(FileTemporaneo(QStringLiteral("~tempXML.xml")));
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(copia);
            // Parses the copy in memory, so a temporary file that could not be opened does not
            // stop the repair. The first parse's message stays in errore, since none is requested
            // here.
            documento.immaginiEliminate = CaricaXmlDaTesto(documento.documento, copia);
        }
    }
    return IdentitaDocumento(documento, barra);
}

namespace {

// Searched as exact bytes: a start tag with attributes or blanks is not recognised, and the file
// is then read whole.
constexpr std::string_view TagDisegno = "<FileDXF>";

// The whole file from where it stands, as QFile reads it; a large one into
// memory taken in large pages where the system offers them: far fewer
// faults while the text is filled in.
QByteArray LeggiTutto(QFile& file)
{
    const qint64 dimensione = file.size() - file.pos();
    constexpr qint64 kGrande = qint64(16) << 20;
    // Below 16 MiB, or above 1 TiB, the plain read is used.
    if (dimensione < kGrande || dimensione > qint64(1) << 40)
        return file.readAll();
    QByteArray testo(qsizetype(dimensione), Qt::Uninitialized);
#if defined(__linux__)
    constexpr quintptr kPagina = quintptr(2) << 20;
    // The start is rounded up and the end down to 2 MiB, so the advice covers whole large pages
    // inside the buffer. A start at 3 MiB moves to 4 MiB. The call's result is ignored because it
    // is a hint.
    const quintptr inizio = (quintptr(testo.data()) + kPagina - 1) / kPagina * kPagina;
    const quintptr fine = (quintptr(testo.data()) + quintptr(dimensione)) / kPagina * kPagina;
    if (fine > inizio)
        ::madvise(reinterpret_cast<void*>(inizio), size_t(fine - inizio), MADV_HUGEPAGE);
#endif
    qint64 letti = 0;
    // One read may deliver fewer bytes than asked, so it repeats until the size is reached or
    // nothing more comes.
    while (letti < dimensione) {
        const qint64 n = file.read(testo.data() + letti, dimensione - letti);
        if (n <= 0)
            break;
        letti += n;
    }
    testo.truncate(qsizetype(letti));
    // What the file holds beyond the size it had (it grew meanwhile).
    if (letti == dimensione && !file.atEnd())
        testo += file.readAll();
    return testo;
}

// The whole file again, from its start.
QByteArray DaCapo(QFile& file)
{
    // A failed seek gives an empty text.
    return file.seek(0) ? LeggiTutto(file) : QByteArray();
}

} // namespace

QByteArray LeggiTestoProgetto(QFile& file, DocumentoXmlProgetto& documento)
{
    // Clears what an earlier file left, so an early return means that no drawing was set apart.
    documento.file.reset();
    documento.inizioDisegno = documento.lunghezzaDisegno = 0;
    // Up to the drawing's start tag, the text as it is.
    constexpr qsizetype kPezzo = qsizetype(1) << 20;
    // One buffer of the file's size: the text up to the drawing is read
    // straight into it, neither copied from pieces nor moved as it grows,
    // and the rest after the drawing follows in the same buffer.
    QByteArray testo;
    // The spare piece is needed because the loop enlarges the buffer by a full piece before it
    // knows how much will be read.
    if (const qint64 dimensione = file.size(); dimensione > 0 && dimensione < qint64(1) << 40)
        testo.reserve(qsizetype(dimensione) + kPezzo);
    qsizetype inizio = -1;
    while (inizio < 0) {
        const qsizetype prima = testo.size();
        testo.resize(prima + kPezzo);
        const qint64 letti = file.read(testo.data() + prima, kPezzo);
        testo.truncate(prima + qsizetype(std::max<qint64>(letti, 0)));
        if (letti <= 0)
            return testo;
        const std::string_view visto(testo.constData(), size_t(testo.size()));
        // Steps back by the tag's 9 bytes to catch a tag split between pieces: with 1048576 bytes
        // already there, the search resumes at 1048567.
        const size_t da = size_t(std::max<qsizetype>(0, prima - qsizetype(TagDisegno.size())));
        if (const size_t tag = visto.find(TagDisegno, da); tag != std::string_view::npos)
            inizio = qsizetype(tag + TagDisegno.size());
    }
    // The drawing's text, examined a piece at a time as it is read, up to
    // the first "<"; then the rest of the file as it is.
    const qint64 inizioNelFile = file.pos() - (testo.size() - inizio);
    // What was read beyond the tag moves to its own buffer, and testo ends right after the start
    // tag.
    QByteArray pezzo = testo.sliced(inizio);
    testo.truncate(inizio);
    EsameTestoXml esame;
    qsizetype presi = 0;
    for (bool ultimi = false;;) {
        presi = esame.Esamina(pezzo, ultimi);
        if (presi < 0 || esame.Finito() || ultimi)
            break;
        // What was not taken, then the next piece read in after it: one
        // buffer for the whole text, which is read and looked at once.
        const qsizetype resto = pezzo.size() - presi;
        // The two ranges can overlap, hence memmove.
        std::memmove(pezzo.data(), pezzo.constData() + presi, size_t(resto));
        pezzo.resize(resto + kPezzo);
        const qint64 letti = file.read(pezzo.data() + resto, kPezzo);
        pezzo.resize(resto + qsizetype(std::max<qint64>(letti, 0)));
        // A read that brings nothing sets the flag for one more pass, in which Esamina gets the
        // remaining bytes as the last ones.
        ultimi = letti <= 0;
    }
    TestoXmlSemplice esito;
    // Blanks beside characters beyond ASCII: whether that is blank, only
    // the text as characters tells.
    const bool semplice = presi >= 0 && esame.Finito() && esame.Lunghezza() > 0 && esame.Esito(esito)
                          && !(esito.asciiSoloSpazi && esito.nonAscii);
    // Whatever does not qualify as plain text is read again from the start and left to the parser.
    if (!semplice || file.error() != QFileDevice::NoError)
        return DaCapo(file);
    // A second handle on the same file, owned by the document, so the drawing stays readable
    // independently of the caller's handle.
    auto proprio = std::make_unique<QFile>(file.fileName());
    if (!proprio->open(QIODevice::ReadOnly))
        return DaCapo(file);
    // Joined directly behind the start tag, which leaves the drawing's element empty in the text
    // to be parsed.
    testo += QByteArrayView(pezzo).sliced(presi);
    testo += file.readAll();
    documento.file = std::move(proprio);
    documento.inizioDisegno = inizioNelFile;
    // A length above 0 is the sign by which PreparaDocumentoSulPosto knows that the drawing was
    // left in the file.
    documento.lunghezzaDisegno = esame.Lunghezza();
    documento.esameDisegno = esito;
    return testo;
}

std::optional<bool> PreparaDocumentoSulPosto(QByteArray&& contenuto, bool quirela, DocumentoXmlProgetto& documento,
                                             BarraStato& barra)
{
    IniziaDocumento(quirela, documento, barra);
    // Must follow IniziaDocumento, which clears this same field.
    documento.testo = std::move(contenuto);
    contenuto = QByteArray();
    documento.documento.reset();
    if (documento.lunghezzaDisegno > 0) {
        // The rest, parsed as it is: the element the reader takes must be
        // the one whose text stayed in the file, left empty.
        const qsizetype tag = qsizetype(documento.inizioDisegno) - qsizetype(TagDisegno.size());
        const pugi::xml_parse_result esito = documento.documento.load_buffer_inplace(
            documento.testo.data(), size_t(documento.testo.size()), pugi::parse_default, pugi::encoding_auto);
        // Positions in the tree match those in the text only when pugixml parsed the bytes without
        // converting them, hence the demand for UTF-8.
        if (esito && esito.encoding == pugi::encoding_utf8) {
            const pugi::xml_node e = DocumentoLetto(documento.documento, documento.parola).Elemento("FileDXF");
            // For an element pugixml gives the offset of its name, one past the "<": with the
            // drawing at 5000 the tag starts at 4991 and the name at 4992.
            if (e && e.offset_debug() == ptrdiff_t(tag + 1) && !e.first_child())
                return IdentitaDocumento(documento, barra);
        }
        // Otherwise the whole file, as it is.
        documento.documento.reset();
        documento.lunghezzaDisegno = 0;
        // The parse in place has altered the buffer, so the bytes must come from the file again,
        // before its handle is released on the next line.
        documento.testo = DaCapo(*documento.file);
        documento.file.reset();
    }
    // data() makes the bytes the document's own (a copy only if they are shared).
    const pugi::xml_parse_result esito = documento.documento.load_buffer_inplace(
        documento.testo.data(), size_t(documento.testo.size()), pugi::parse_default, pugi::encoding_auto);
    if (!esito) {
        // The tree goes before the text that its strings point into.
        documento.documento.reset();
        documento.testo.clear();
        return std::nullopt;
    }
    return IdentitaDocumento(documento, barra);
}

// ------------------------------------------------------------ phase 2

RisultatoLettura CaricaProgettoXML(Progetto& p, const DocumentoXmlProgetto& documento, const ContestoLettura& contesto)
{
    DocumentoLetto d(documento.documento, documento.parola);
    RisultatoLettura risultato;
    bool layoutPrecedente = false;
    // Comes first: it sets the file version that MigraStruttureTipo tests and the layout flag for
    // LeggiLocali.
    LeggiIntestazione(p, d, contesto.finestre, layoutPrecedente, risultato);

    lettura::LeggiDatiGenerali(p, d, contesto.stato);
    lettura::LeggiDatiClimatici(p, d);
    lettura::LeggiZone(p, d);
    lettura::LeggiStruttureTipo(p, d);
    lettura::LeggiStruttureDisperdenti(p, d);
    lettura::LeggiPontiTipo(p, d);
    lettura::LeggiPontiDisperdenti(p, d);
    lettura::LeggiImmaginiCatalogo(p, d);
    risultato.disegno = lettura::LeggiDisegno(d, documento, contesto.comandi, contesto.barra);
    // Needs the structure types already read, and brings them up to date before the rooms are
    // read.
    lettura::MigraStruttureTipo(p);
    lettura::LeggiLocali(p, d, layoutPrecedente);

    if (!risultato.disegno.presente) {
        MostraAvanzamento(contesto.barra, 100);
        NascondiAvanzamento(contesto.barra);
    }
    // The working session starts now; this moment is not taken from the file.
    p.InizioLavoro = QDateTime::currentDateTime();
    Puntatore::Predefinito();

    // Collected after the last section, so that warnings from all of them are included.
    risultato.avvisi = d.Avvisi();
    risultato.immaginiEliminate = documento.immaginiEliminate;
    return risultato;
}

} // namespace caldavia
