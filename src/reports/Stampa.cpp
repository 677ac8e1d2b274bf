/*
 * Lays out report documents: page settings, shaded tables, fitted pictures, and reactions to the
 * document's events through a state kept beside it. IniziaDocumento resets that state and works
 * out the printable width from which IniziaTabella derives its columns, so it has to run before a
 * table is begun. Within a table RigheTabellaStampa is the shared cursor: the start sets it to 1,
 * each added row moves it on, and ChiudiTabella reads it to know how many rows to shade. Footers,
 * page counts, list headings and cell positions go through the handlers CollegaStatoStampa
 * installs.
 */
#include "reports/Stampa.h"

#include "core/Comandi.h"
#include "core/Immagini.h"
#include "core/Impostazioni.h"
#include "platform/TestoNumeri.h"

#include <QDate>
#include <QHash>
#include <cmath>

namespace caldavia {

namespace {

QHash<QString, std::function<void(DocumentoStampa)>>& intestazioniElenchi()
{
    static QHash<QString, std::function<void(DocumentoStampa)>> elenchi;
    return elenchi;
}

// Cell positions recorded for the sheets: the rows of each kind of sheet
// and the positions they fill.
void registraCella(StatoStampa& s, int riga, const QRect& cella)
{
    // Position n uses slots 2(n-1) and 2(n-1)+1, so position 2 fills slots 2 and 3. The guard on n
    // keeps the index inside the five slots, since position 3 has slot 4 alone.
    const auto posizione = [&](int n) {
        s.RettangoliCelle[size_t(2 * (n - 1))] = cella.left();
        if (n < 3)
            s.RettangoliCelle[size_t(2 * (n - 1) + 1)] = cella.top();
    };
    // The column is not looked at: when several cells of a matching row are drawn, the last one
    // leaves its position.
    switch (s.TipoCelleImmagine) {
    case 0:
        if (riga == 1)
            posizione(1);
        break;
    case 1:
        if (riga == 4)
            posizione(1);
        break;
    case 2:
    case 5:
        posizione(1);
        break;
    case 3:
        s.RettangoliCelle[4] = cella.top();
        break;
    case 4:
        if (riga == 1) {
            posizione(1);
            s.RettangoliCelle[4] = cella.top();
        } else if (riga == 2)
            posizione(2);
        break;
    default:
        break;
    }
}

// The number is read with a decimal point and rounded, so "850.6" gives 851; an empty text or
// "12,5" does not parse and gives the default.
int32_t twips(const QString& testo, int32_t predefinito)
{
    bool ok = false;
    const double v = testo.trimmed().toDouble(&ok);
    return ok ? int32_t(std::lround(v)) : predefinito;
}

// The program's pair, made at the first use.
ReportConStato& reportDelProgramma()
{
    static ReportConStato report;
    return report;
}

} // namespace

void CollegaStatoStampa(DocumentoReport& documento, StatoStampa& stato)
{
    DocumentoReport* d = &documento;
    StatoStampa* s = &stato;
    // The number is appended to the fixed text held in the state, not to the previous footer, or
    // page numbers would pile up. Starting from 5, the footer ends in 5 and, once PaginaFinita has
    // raised the count, in 6.
    documento.PrimaDelPiePagina = [d, s] { d->PiePagina = s->PiePaginaStampa + TestoNumeroPagina(s->PagineStampa); };
    documento.PaginaFinita = [s] { ++s->PagineStampa; };
    documento.NuovaPaginaIniziata = [d, s] {
        const QString chiave = s->NomeElencoCorrente;
        if (chiave.isEmpty())
            return;
        // A key with no heading, or with an empty function, prints nothing; calling an empty
        // std::function would throw. The heading receives no archive windows, as archivi stays
        // null here.
        if (auto i = intestazioniElenchi().constFind(chiave); i != intestazioniElenchi().cend() && *i)
            (*i)(DocumentoStampa{*d, *s});
    };
    documento.CellaDisegnata = [s](int riga, int, const QRect& cella) {
        if (s->TipoCelleImmagine < 0 || s->TipoCelleImmagine > 5)
            return false;
        registraCella(*s, riga, cella);
        return true;
    };
}

// The handlers keep the addresses of these two members, which is why the class cannot be copied.
ReportConStato::ReportConStato() { CollegaStatoStampa(documento, stato); }

StatoStampa& StatoReport() { return reportDelProgramma().stato; }

DocumentoReport& VSPrinter1() { return reportDelProgramma().documento; }

void ApplicaImpostazioniPagina(DocumentoReport& d, const ImpostazioniUtente& i)
{
    d.MarginLeft = twips(i.MarginLeft, 851);
    d.MarginRight = twips(i.MarginRight, 851);
    d.MarginTop = twips(i.MarginTop, 851);
    d.MarginBottom = twips(i.MarginBottom, 851);
    d.CodiceCarta = i.PaperSize > 0 ? i.PaperSize : 9;
    d.Orientamento = i.PaperOr;
}

QString TestoNumeroPagina(int32_t pagina) { return FormatNumero(pagina, QStringLiteral("#################0")); }

QString FontStampa(const ImpostazioniUtente& impostazioni)
{
    const QString f = impostazioni.OptPrintFont.trimmed();
    return f.isEmpty() ? QStringLiteral("Arial") : f;
}

// Reads the font fixed when the document began, so a later change of the settings does not mix
// fonts within it.
QString FontStampa(const StatoStampa& stato) { return stato.CarattereDocumento; }

void IniziaDocumento(DocumentoStampa stampa, const QString& nome, ImpostazioniUtente& i, RegistroComandi& comandi)
{
    StatoStampa& s = stampa.stato;
    s.ColoreRigaDispari = qRgb(238, 238, 238);
    s.ColoreRigaPari = qRgb(255, 255, 255);
    s.ColoreIntestazione = qRgb(221, 221, 221);
    s.NomeElencoCorrente.clear();
    s.CarattereDocumento = FontStampa(i);
    if (i.StampaPaginaIniziale < 1)
        i.StampaPaginaIniziale = 1;
    s.PagineStampa = i.StampaPaginaIniziale;
    comandi.Pulsante(QStringLiteral("Word")).ImpostaAbilitato(true);
    DocumentoReport& d = stampa.documento;
    d.Cancella();
    ApplicaImpostazioniPagina(d, i);
    s.PiePaginaStampa = i.StampaProgettista > 0
                            ? QStringLiteral("Progettista: ") + i.NomeUtente + QStringLiteral(" Società: ")
                                  + i.SocietaUtente
                            : QString();
    // The two bars stand even without a designer, so the page number added later keeps its place:
    // "||1".
    s.PiePaginaStampa += QStringLiteral("||");
    d.NomeDocumento = nome;
    d.PiePagina = s.PiePaginaStampa;
    d.Intestazione = QStringLiteral("|");
    d.CarattereIntestazione = {s.CarattereDocumento, 8, false};
    d.Carattere = {s.CarattereDocumento, 10, false};
    d.Allineamento = AllineamentoReport::Sinistra;
    d.Interlinea = 100;
    d.IniziaDoc();
    // Taken after the page settings because it depends on the margins just applied: a page 11906
    // twips wide with margins of 851 leaves 10204.
    s.LarghezzaStampabile = d.PageWidth() - d.MarginLeft - d.MarginRight;
}

void TerminaDocumento(DocumentoStampa stampa) { stampa.documento.FineDoc(); }

void IniziaTabella(DocumentoStampa stampa, int16_t colonne, int32_t larghezzaPrima, bool intestazione)
{
    stampa.stato.TabellaIntestazione = intestazione;
    DocumentoReport& d = stampa.documento;
    colonne = std::max<int16_t>(colonne, 2);
    if (colonne > 2) {
        d.Carattere.punti = 7;
        d.Interlinea = 100;
    } else {
        d.Carattere.punti = 10;
        d.Interlinea = 120;
    }
    d.Allineamento = AllineamentoReport::Sinistra;
    d.Carattere.grassetto = false;
    d.IniziaTabella();
    d.ImpostaColonne(colonne);
    TabellaReport& t = d.Tabella();
    t.bordo = false;
    t.larghezze[0] = larghezzaPrima;
    // The minimum of two columns above keeps this divisor from being zero. With 10204 twips
    // printable, a first column of 3000 and five columns, the others get 7204 / 4 = 1801 each.
    const int resto = (stampa.stato.LarghezzaStampabile - larghezzaPrima) / (colonne - 1);
    for (int c = 1; c < colonne; ++c)
        t.larghezze[size_t(c)] = resto;
    stampa.stato.RigheTabellaStampa = 1;
}

namespace {

// The alignment and weight of a new row's cells by the kind of table.
void preparaRiga(DocumentoReport& d, int riga)
{
    const int colonne = d.Tabella().Colonne();
    d.ImpostaRighe(riga);
    for (int c = 1; c <= colonne; ++c) {
        CellaReport& cella = d.Cella(riga, c);
        cella = CellaReport{};
    }
}

void allinea(DocumentoStampa stampa, int riga)
{
    DocumentoReport& d = stampa.documento;
    const int colonne = d.Tabella().Colonne();
    for (int c = 1; c <= colonne; ++c) {
        CellaReport& cella = d.Cella(riga, c);
        // The heading flag wins over the column count. Otherwise a two-column table brings label
        // and value together at the middle, while a wider one has its label on the left and its
        // figures on the right.
        if (stampa.stato.TabellaIntestazione) {
            cella.allineamento = AllineamentoReport::Centro;
            cella.grassetto = true;
        } else if (colonne == 2)
            cella.allineamento = c == 1 ? AllineamentoReport::Destra : AllineamentoReport::Sinistra;
        else
            cella.allineamento = c == 1 ? AllineamentoReport::Sinistra : AllineamentoReport::Destra;
    }
}

} // namespace

void AggiungiRiga(DocumentoStampa stampa, const QString& etichetta, const QString& valore)
{
    AggiungiRigaVettore(stampa, {etichetta, valore});
}

void AggiungiRigaVettore(DocumentoStampa stampa, const QStringList& celle)
{
    DocumentoReport& d = stampa.documento;
    const int riga = stampa.stato.RigheTabellaStampa;
    preparaRiga(d, riga);
    allinea(stampa, riga);
    for (int i = 0; i < celle.size(); ++i)
        d.Cella(riga, i + 1).testo = celle[i];
    ++stampa.stato.RigheTabellaStampa;
}

void AggiungiRigaImmagine(DocumentoStampa stampa, const QString& etichetta, const QImage& immagine)
{
    DocumentoReport& d = stampa.documento;
    const int riga = stampa.stato.RigheTabellaStampa;
    preparaRiga(d, riga);
    allinea(stampa, riga);
    d.Cella(riga, 1).testo = etichetta;
    // The row is as high as the height limit given to the scaling below, two inches. With 10204
    // twips printable the picture is scaled against a box of 7204 by 2880.
    d.ImpostaAltezzaRiga(riga, 2880);
    d.Cella(riga, 2).immagine = ScalaImmagine(immagine, float(stampa.stato.LarghezzaStampabile - 3000), 2880.0f);
    ++stampa.stato.RigheTabellaStampa;
}

void ChiudiTabella(DocumentoStampa stampa, int16_t colonne, bool intestazione)
{
    DocumentoReport& d = stampa.documento;
    const StatoStampa& s = stampa.stato;
    // The counter points at the next free row, so the last row filled is one less.
    const int righe = s.RigheTabellaStampa - 1;
    if (colonne == 2)
        d.ImpostaCelle(1, 2, righe, 2, [](CellaReport& c) { c.grassetto = true; });
    for (int r = 1; r <= righe; ++r) {
        const QRgb colore = intestazione ? s.ColoreIntestazione : (r % 2 == 1 ? s.ColoreRigaDispari : s.ColoreRigaPari);
        d.ImpostaCelle(r, 1, r, colonne, [colore](CellaReport& c) { c.sfondo = QColor(colore); });
    }
    d.FineTabella();
}

void DisegnaImmagineAdattata(DocumentoReport& documento, const ImmagineReport& immagine, int32_t sinistra, int32_t alto,
                             int32_t larghezza, int32_t altezza)
{
    if (immagine.isNull() || immagine.width() * immagine.height() == 0)
        return;
    const std::optional<QRect> posto = AdattaImmagine(QSizeF(immagine.size()), QSize(larghezza, altezza));
    if (!posto)
        return;
    const QRect r = posto->translated(sinistra, alto);
    documento.DisegnaImmagine(immagine, r);
    // QRect::bottom() is top + height - 1, hence the added 1: a picture at 1000 and 500 high
    // leaves the cursor at 1500.
    documento.ImpostaCurrentY(r.bottom() + 1);
}

QString NomeMese(double data)
{
    static const char* const nomi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                       "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    // Rounding down drops the time of day: 2.75 becomes day 2, a first of January, and gives
    // "Gennaio".
    const QDate d = QDate(1899, 12, 30).addDays(qint64(std::floor(data)));
    return d.isValid() ? QString::fromLatin1(nomi[d.month() - 1]) : QString();
}

void RegistraIntestazioneElenco(const QString& chiave, std::function<void(DocumentoStampa)> intestazione)
{
    intestazioniElenchi().insert(chiave, std::move(intestazione));
}

QString TestoLarghezza(int32_t twips)
{
    return (twips < 0 ? QString() : QStringLiteral(" ")) + QString::number(twips);
}

QString Stampabile(const QString& testo)
{
    QString t = testo;
    return t.remove(QChar(0));
}

// The NULs have to go first: blanks that stand before them reach the end of the text, where
// trimming finds them, only once the NULs are removed.
QString Rifilato(const QString& testo) { return Stampabile(testo).trimmed(); }

} // namespace caldavia
