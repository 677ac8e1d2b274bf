// Joining the PDF files Qt's writer made of runs of one document's pages.
#include "platform/UnionePdf.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <optional>

namespace caldavia {

namespace {

// A dictionary (what comes before an object's stream) longer than this is
// not the writer's.
constexpr qint64 DizionarioMassimo = qint64(1) << 20;
// The bytes copied at a time.
constexpr qint64 Blocco = qint64(64) << 10;

bool spazio(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool delimitatore(char c) { return c != '\0' && std::strchr("()<>[]{}/%", c) != nullptr; }
bool regolare(char c) { return !spazio(c) && !delimitatore(c); }
bool cifra(char c) { return c >= '0' && c <= '9'; }

// The bytes of t from da, n of them (to the end when n < 0), within t.
QByteArrayView tratto(QByteArrayView t, qsizetype da, qsizetype n = -1)
{
    da = std::clamp<qsizetype>(da, 0, t.size());
    n = n < 0 ? t.size() - da : std::min(n, t.size() - da);
    return t.sliced(da, n);
}

QByteArray leggi(QIODevice& d, qint64 da, qint64 n)
{
    if (da < 0 || n < 0 || !d.seek(da))
        return {};
    QByteArray b = d.read(n);
    return b.size() == n ? b : QByteArray();
}

// The whole number that begins at i (digits only), and where it ends.
std::optional<qint64> intero(QByteArrayView t, qsizetype& i)
{
    const qsizetype inizio = i;
    qint64 n = 0;
    while (i < t.size() && cifra(t[i]) && i - inizio < 15)
        n = n * 10 + (t[i++] - '0');
    if (i == inizio || (i < t.size() && cifra(t[i])))
        return std::nullopt;
    return n;
}

void salta(QByteArrayView t, qsizetype& i)
{
    while (i < t.size() && spazio(t[i]))
        ++i;
}

// After a reference's object number at i, its generation and R: i ends
// past the R.
bool finisceRiferimento(QByteArrayView t, qsizetype& i)
{
    salta(t, i);
    if (!intero(t, i))
        return false;
    salta(t, i);
    if (i >= t.size() || t[i] != 'R')
        return false;
    ++i;
    return true;
}

// The number after a key ("/Size 12"), or of the reference after it
// ("/Root 3 0 R").
std::optional<qint64> numeroDopo(QByteArrayView t, const char* chiave, bool riferimento)
{
    const qsizetype k = t.indexOf(chiave);
    if (k < 0)
        return std::nullopt;
    qsizetype i = k + qsizetype(std::strlen(chiave));
    if (i < t.size() && regolare(t[i]))
        return std::nullopt; // a longer key
    salta(t, i);
    const std::optional<qint64> n = intero(t, i);
    if (!n || !riferimento)
        return n;
    return finisceRiferimento(t, i) ? n : std::nullopt;
}

// The references of an array that begins at the '[' at i, in order; i
// ends past its ']'.
std::optional<std::vector<qint64>> riferimenti(QByteArrayView t, qsizetype& i)
{
    if (i >= t.size() || t[i] != '[')
        return std::nullopt;
    ++i;
    std::vector<qint64> r;
    for (;;) {
        salta(t, i);
        if (i >= t.size())
            return std::nullopt;
        if (t[i] == ']') {
            ++i;
            return r;
        }
        const std::optional<qint64> n = intero(t, i);
        if (!n || !finisceRiferimento(t, i))
            return std::nullopt;
        r.push_back(*n);
    }
}

struct Oggetto {
    qint64 posizione = 0;
    qint64 fine = 0;
    qint64 numero = 0;
};

struct Parte {
    QIODevice* dispositivo = nullptr;
    qint64 xref = 0;
    qint64 dimensione = 0; // the trailer's /Size: one past the highest number
    qint64 info = -1, catalogo = -1, albero = -1, metadati = -1;
    std::vector<Oggetto> oggetti; // in the file's order
    std::vector<qsizetype> indice; // by number: the object's place in oggetti, or -1
    QByteArray voci;               // the cross-reference entries, from number 0
    QByteArray trailer;            // "trailer" up to "startxref"
    QByteArray coda;               // "startxref" to the end
    QByteArray testoAlbero;        // the page tree object
    std::vector<qint64> pagine;    // the page tree's kids
};

QByteArray testoOggetto(const Parte& p, qint64 numero, qint64 massimo)
{
    if (numero < 0 || numero >= qint64(p.indice.size()) || p.indice[size_t(numero)] < 0)
        return {};
    const Oggetto& o = p.oggetti[size_t(p.indice[size_t(numero)])];
    if (o.fine - o.posizione > massimo)
        return {};
    return leggi(*p.dispositivo, o.posizione, o.fine - o.posizione);
}

// A part's cross-reference table, trailer, catalogue and page tree, as the
// writer writes them: one table of entries of 20 bytes from number 0, a
// flat page tree.
std::optional<Parte> leggiParte(QIODevice* d)
{
    Parte p;
    p.dispositivo = d;
    const qint64 dimensioneFile = d ? d->size() : 0;
    if (dimensioneFile < 64)
        return std::nullopt;
    const qint64 ultimi = std::min<qint64>(dimensioneFile, 1024);
    const QByteArray fine = leggi(*d, dimensioneFile - ultimi, ultimi);
    const qsizetype s = fine.lastIndexOf("startxref");
    if (s < 0)
        return std::nullopt;
    const std::optional<qint64> xref = numeroDopo(tratto(fine, s), "startxref", false);
    if (!xref || *xref <= 0 || *xref >= dimensioneFile - ultimi + s)
        return std::nullopt;
    p.xref = *xref;
    const QByteArray sezione = leggi(*d, p.xref, dimensioneFile - p.xref);
    QByteArrayView t(sezione);
    if (!t.startsWith("xref"))
        return std::nullopt;
    qsizetype i = 4;
    salta(t, i);
    if (intero(t, i) != 0)
        return std::nullopt;
    salta(t, i);
    const std::optional<qint64> voci = intero(t, i);
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t'))
        ++i;
    if (i < t.size() && t[i] == '\r')
        ++i;
    if (!voci || *voci < 1 || i >= t.size() || t[i] != '\n' || *voci > (t.size() - i - 1) / 20)
        return std::nullopt;
    ++i;
    p.voci = sezione.mid(i, *voci * 20);
    i += *voci * 20;
    const qsizetype inizioTrailer = t.indexOf("trailer", i);
    const qsizetype inizioCoda = t.lastIndexOf("startxref");
    if (inizioTrailer < 0 || inizioCoda < inizioTrailer)
        return std::nullopt;
    p.trailer = sezione.mid(inizioTrailer, inizioCoda - inizioTrailer);
    p.coda = sezione.mid(inizioCoda);
    const std::optional<qint64> dimensione = numeroDopo(p.trailer, "/Size", false);
    const std::optional<qint64> info = numeroDopo(p.trailer, "/Info", true);
    const std::optional<qint64> radice = numeroDopo(p.trailer, "/Root", true);
    if (dimensione != *voci || !info || !radice)
        return std::nullopt;
    p.dimensione = *dimensione;
    p.info = *info;
    p.catalogo = *radice;

    p.indice.assign(size_t(p.dimensione), -1);
    for (qint64 n = 1; n < p.dimensione; ++n) {
        QByteArrayView voce = tratto(p.voci, n * 20, 20);
        qsizetype j = 0;
        const std::optional<qint64> posizione = intero(voce, j);
        if (!posizione || voce.size() != 20 || (voce[17] != 'n' && voce[17] != 'f'))
            return std::nullopt;
        if (voce[17] == 'n' && *posizione > 0) {
            if (*posizione >= p.xref)
                return std::nullopt;
            p.oggetti.push_back({*posizione, 0, n});
        }
    }
    std::sort(p.oggetti.begin(), p.oggetti.end(),
              [](const Oggetto& a, const Oggetto& b) { return a.posizione < b.posizione; });
    for (size_t k = 0; k < p.oggetti.size(); ++k) {
        p.oggetti[k].fine = k + 1 < p.oggetti.size() ? p.oggetti[k + 1].posizione : p.xref;
        if (p.oggetti[k].fine <= p.oggetti[k].posizione)
            return std::nullopt;
        p.indice[size_t(p.oggetti[k].numero)] = qsizetype(k);
    }

    const QByteArray catalogo = testoOggetto(p, p.catalogo, DizionarioMassimo);
    const std::optional<qint64> albero = numeroDopo(catalogo, "/Pages", true);
    if (!albero)
        return std::nullopt;
    p.albero = *albero;
    p.metadati = numeroDopo(catalogo, "/Metadata", true).value_or(-1);
    p.testoAlbero = testoOggetto(p, p.albero, DizionarioMassimo);
    const qsizetype figli = p.testoAlbero.indexOf("/Kids");
    if (figli < 0 || !p.testoAlbero.contains("/Type /Pages"))
        return std::nullopt;
    qsizetype k = figli + 5;
    salta(p.testoAlbero, k);
    std::optional<std::vector<qint64>> pagine = riferimenti(p.testoAlbero, k);
    if (!pagine || pagine->empty() || numeroDopo(p.testoAlbero, "/Count", false) != qint64(pagine->size()))
        return std::nullopt;
    for (qint64 n : *pagine)
        if (n <= 0 || n >= p.dimensione || p.indice[size_t(n)] < 0)
            return std::nullopt;
    p.pagine = std::move(*pagine);
    return p;
}

// A font subset's tag as the writer makes it from its descriptor's number
// ("Q" and five letters), and back.
void etichetta(qint64 n, char* lettere)
{
    for (int i = 0; i < 5; ++i) {
        lettere[i] = char('A' + n % 26);
        n /= 26;
    }
}
qint64 numeroEtichetta(QByteArrayView lettere)
{
    qint64 n = 0;
    for (int i = 4; i >= 0; --i)
        n = n * 26 + (lettere[i] - 'A');
    return n;
}

// An object of a later part with its new number and the new numbers of
// the objects it refers to, up to the start of its stream's data (or the
// end of the object): the data's offset in t, or -1 for an object that is
// not the writer's or refers to an object the part has not (nuovo[n] < 0).
// fuori, when given, receives the rewritten text.
qsizetype rinumera(QByteArrayView t, const std::vector<qint64>& nuovo, QByteArray* fuori)
{
    const auto numeroNuovo = [&](qint64 n) -> qint64 {
        return n >= 0 && n < qint64(nuovo.size()) ? nuovo[size_t(n)] : -1;
    };
    const auto copia = [&](qsizetype da, qsizetype a) {
        if (fuori)
            fuori->append(tratto(t, da, a - da));
    };
    const auto numero = [&](qint64 n) {
        if (fuori)
            fuori->append(QByteArray::number(n));
    };
    qsizetype i = 0;
    const std::optional<qint64> proprio = intero(t, i);
    if (!proprio || numeroNuovo(*proprio) < 0)
        return -1;
    numero(numeroNuovo(*proprio));
    const qsizetype dopoNumero = i;
    salta(t, i);
    if (!intero(t, i))
        return -1;
    salta(t, i);
    if (!tratto(t, i).startsWith("obj"))
        return -1;
    i += 3;
    copia(dopoNumero, i);
    while (i < t.size()) {
        const char c = t[i];
        if (spazio(c) || c == '[' || c == ']' || c == '{' || c == '}' || c == '>') {
            copia(i, i + 1);
            ++i;
        } else if (c == '%') {
            qsizetype j = i;
            while (j < t.size() && t[j] != '\n' && t[j] != '\r')
                ++j;
            copia(i, j);
            i = j;
        } else if (c == '(') {
            qsizetype j = i + 1;
            int livello = 1;
            while (j < t.size() && livello > 0) {
                if (t[j] == '\\')
                    ++j;
                else if (t[j] == '(')
                    ++livello;
                else if (t[j] == ')')
                    --livello;
                ++j;
            }
            if (livello > 0 || j > t.size())
                return -1;
            copia(i, j);
            i = j;
        } else if (c == '<') {
            if (i + 1 < t.size() && t[i + 1] == '<') {
                copia(i, i + 2);
                i += 2;
            } else {
                const qsizetype j = t.indexOf('>', i);
                if (j < 0)
                    return -1;
                copia(i, j + 1);
                i = j + 1;
            }
        } else if (c == '/') {
            qsizetype j = i + 1;
            while (j < t.size() && regolare(t[j]))
                ++j;
            // A subset's tag: made again from its descriptor's new number.
            const QByteArrayView nome = tratto(t, i + 1, j - i - 1);
            bool tag = nome.size() > 7 && nome[0] == 'Q' && nome[6] == '+';
            for (int k = 1; tag && k < 6; ++k)
                tag = nome[k] >= 'A' && nome[k] <= 'Z';
            const qint64 descrittore = tag ? numeroNuovo(numeroEtichetta(tratto(nome, 1, 5))) : -1;
            if (descrittore >= 0) {
                char lettere[5];
                etichetta(descrittore, lettere);
                if (fuori) {
                    fuori->append("/Q");
                    fuori->append(lettere, 5);
                }
                copia(i + 7, j);
            } else {
                copia(i, j);
            }
            i = j;
        } else if (cifra(c)) {
            qsizetype j = i;
            const std::optional<qint64> n = intero(t, j);
            qsizetype k = j;
            bool riferimento = false;
            if (n && k < t.size() && spazio(t[k])) {
                salta(t, k);
                if (intero(t, k) && k < t.size() && spazio(t[k])) {
                    salta(t, k);
                    riferimento = k < t.size() && t[k] == 'R' && (k + 1 == t.size() || !regolare(t[k + 1]));
                }
            }
            if (riferimento) {
                if (numeroNuovo(*n) < 0)
                    return -1;
                numero(numeroNuovo(*n));
                copia(j, k + 1);
                i = k + 1;
            } else {
                while (j < t.size() && regolare(t[j]))
                    ++j;
                copia(i, j);
                i = j;
            }
        } else {
            qsizetype j = i;
            while (j < t.size() && regolare(t[j]))
                ++j;
            if (j == i)
                ++j;
            const QByteArrayView parola = tratto(t, i, j - i);
            copia(i, j);
            i = j;
            if (parola == "endobj")
                return i;
            if (parola == "stream") {
                if (i + 1 < t.size() && t[i] == '\r' && t[i + 1] == '\n')
                    i += 2;
                else if (i < t.size() && t[i] == '\n')
                    ++i;
                else
                    return -1;
                copia(j, i);
                return i;
            }
        }
    }
    return -1;
}

class Scrittura {
public:
    explicit Scrittura(QIODevice& d) : d_(d) {}
    bool Scrivi(QByteArrayView b)
    {
        if (!ok_ || b.isEmpty())
            return ok_;
        ok_ = d_.write(b.data(), b.size()) == b.size();
        posizione_ += b.size();
        return ok_;
    }
    bool Copia(QIODevice& da, qint64 inizio, qint64 fine)
    {
        for (qint64 p = inizio; ok_ && p < fine; p += Blocco) {
            const QByteArray b = leggi(da, p, std::min(Blocco, fine - p));
            if (b.isEmpty())
                ok_ = false;
            else
                Scrivi(b);
        }
        return ok_;
    }
    qint64 Posizione() const { return posizione_; }
    bool Ok() const { return ok_; }

private:
    QIODevice& d_;
    qint64 posizione_ = 0;
    bool ok_ = true;
};

// rinumera on an object of a part: on its first bytes, which hold the
// dictionary of all but the largest, or else on as many as a dictionary
// may take.
qsizetype rinumeraOggetto(const Parte& p, const Oggetto& o, const std::vector<qint64>& nuovo, QByteArray* fuori)
{
    constexpr qint64 Primi = 16 << 10;
    const qint64 lunghezza = o.fine - o.posizione;
    const qint64 prova = std::min(lunghezza, Primi);
    if (fuori)
        fuori->clear();
    qsizetype dati = rinumera(leggi(*p.dispositivo, o.posizione, prova), nuovo, fuori);
    if (dati < 0 && lunghezza > prova) {
        if (fuori)
            fuori->clear();
        dati = rinumera(leggi(*p.dispositivo, o.posizione, std::min(lunghezza, DizionarioMassimo)), nuovo, fuori);
    }
    return dati;
}

QByteArray voce(qint64 posizione)
{
    return QByteArray::number(posizione).rightJustified(10, '0') + " 00000 n \n";
}

// The number after a key in t replaced by another.
std::optional<QByteArray> sostituisciNumero(const QByteArray& t, const char* chiave, qint64 n)
{
    const qsizetype k = t.indexOf(chiave);
    if (k < 0)
        return std::nullopt;
    qsizetype i = k + qsizetype(std::strlen(chiave));
    salta(t, i);
    const qsizetype inizio = i;
    if (!intero(t, i))
        return std::nullopt;
    return t.left(inizio) + QByteArray::number(n) + t.mid(i);
}

} // namespace

EsitoUnionePdf UnisciPdf(const std::vector<QIODevice*>& dispositivi, QIODevice& uscita)
{
    std::vector<Parte> parti;
    for (QIODevice* d : dispositivi) {
        std::optional<Parte> p = leggiParte(d);
        if (!p)
            return EsitoUnionePdf::NonUnibile;
        parti.push_back(std::move(*p));
    }
    if (parti.empty())
        return EsitoUnionePdf::NonUnibile;
    const Parte& prima = parti.front();

    // The later parts' objects numbered on after the first part's, in the
    // order of their files; a reference to a part's page tree is to the
    // file's.
    std::vector<std::vector<qint64>> nuovi(parti.size());
    qint64 prossimo = prima.dimensione;
    std::vector<qint64> pagine = prima.pagine;
    for (size_t k = 1; k < parti.size(); ++k) {
        const Parte& p = parti[k];
        std::vector<qint64>& nuovo = nuovi[k];
        nuovo.assign(size_t(p.dimensione), -1);
        for (const Oggetto& o : p.oggetti)
            if (o.numero != p.info && o.numero != p.catalogo && o.numero != p.albero && o.numero != p.metadati)
                nuovo[size_t(o.numero)] = prossimo++;
        nuovo[size_t(p.albero)] = prima.albero;
        for (qint64 n : p.pagine) {
            if (nuovo[size_t(n)] < 0 || n == p.albero)
                return EsitoUnionePdf::NonUnibile;
            pagine.push_back(nuovo[size_t(n)]);
        }
    }
    // Every object that is copied is one (its number where the table puts
    // it) and refers only to objects the file has; the first part's keep
    // their numbers.
    nuovi[0].assign(size_t(prima.dimensione), -1);
    for (const Oggetto& o : prima.oggetti)
        nuovi[0][size_t(o.numero)] = o.numero;
    for (size_t k = 0; k < parti.size(); ++k)
        for (const Oggetto& o : parti[k].oggetti)
            if (nuovi[k][size_t(o.numero)] >= 0 && (k == 0 || o.numero != parti[k].albero)
                && rinumeraOggetto(parti[k], o, nuovi[k], nullptr) < 0)
                return EsitoUnionePdf::NonUnibile;
    // The file's page tree: the first part's, with every page.
    qsizetype figli = prima.testoAlbero.indexOf("/Kids") + 5;
    salta(prima.testoAlbero, figli);
    qsizetype dopoFigli = figli;
    if (!riferimenti(prima.testoAlbero, dopoFigli))
        return EsitoUnionePdf::NonUnibile;
    QByteArray elenco = "[\n";
    for (qint64 n : pagine)
        elenco += QByteArray::number(n) + " 0 R\n";
    elenco += ']';
    const std::optional<QByteArray> albero = sostituisciNumero(
        prima.testoAlbero.left(figli) + elenco + prima.testoAlbero.mid(dopoFigli), "/Count", qint64(pagine.size()));
    const std::optional<QByteArray> trailer = sostituisciNumero(prima.trailer, "/Size", prossimo);
    if (!albero || !trailer || prima.oggetti.empty())
        return EsitoUnionePdf::NonUnibile;

    Scrittura scrittura(uscita);
    std::vector<qint64> posizioni(size_t(prossimo), -1);
    scrittura.Copia(*prima.dispositivo, 0, prima.oggetti.front().posizione);
    for (const Oggetto& o : prima.oggetti)
        if (o.numero != prima.albero) {
            posizioni[size_t(o.numero)] = scrittura.Posizione();
            scrittura.Copia(*prima.dispositivo, o.posizione, o.fine);
        }
    for (size_t k = 1; k < parti.size() && scrittura.Ok(); ++k)
        for (const Oggetto& o : parti[k].oggetti) {
            const qint64 n = nuovi[k][size_t(o.numero)];
            if (n < 0 || o.numero == parti[k].albero)
                continue;
            QByteArray t;
            const qsizetype dati = rinumeraOggetto(parti[k], o, nuovi[k], &t);
            if (dati < 0)
                return EsitoUnionePdf::ScritturaFallita;
            posizioni[size_t(n)] = scrittura.Posizione();
            scrittura.Scrivi(t);
            scrittura.Copia(*parti[k].dispositivo, o.posizione + dati, o.fine);
        }
    posizioni[size_t(prima.albero)] = scrittura.Posizione();
    scrittura.Scrivi(*albero);

    const qint64 xref = scrittura.Posizione();
    QByteArray tabella = "xref\n0 " + QByteArray::number(prossimo) + '\n' + prima.voci.left(20);
    for (qint64 n = 1; n < prossimo; ++n)
        tabella += posizioni[size_t(n)] >= 0 ? voce(posizioni[size_t(n)])
                                             : (n < prima.dimensione ? prima.voci.mid(n * 20, 20) : QByteArray());
    if (tabella.size() != 8 + QByteArray::number(prossimo).size() + prossimo * 20)
        return EsitoUnionePdf::ScritturaFallita;
    const std::optional<QByteArray> coda = sostituisciNumero(prima.coda, "startxref", xref);
    if (!coda)
        return EsitoUnionePdf::ScritturaFallita;
    scrittura.Scrivi(tabella);
    scrittura.Scrivi(*trailer);
    scrittura.Scrivi(*coda);
    return scrittura.Ok() ? EsitoUnionePdf::Unito : EsitoUnionePdf::ScritturaFallita;
}

} // namespace caldavia
