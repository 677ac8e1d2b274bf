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

QHash<QString, std::function<void()>>& intestazioniElenchi()
{
    static QHash<QString, std::function<void()>> elenchi;
    return elenchi;
}

// Cell positions recorded for the sheets: the rows of each kind of sheet
// and the positions they fill.
void registraCella(int riga, const QRect& cella)
{
    StatoStampa& s = StatoReport();
    const auto posizione = [&](int n) {
        s.RettangoliCelle[size_t(2 * (n - 1))] = cella.left();
        if (n < 3)
            s.RettangoliCelle[size_t(2 * (n - 1) + 1)] = cella.top();
    };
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

int32_t twips(const QString& testo, int32_t predefinito)
{
    bool ok = false;
    const double v = testo.trimmed().toDouble(&ok);
    return ok ? int32_t(std::lround(v)) : predefinito;
}

} // namespace

StatoStampa& StatoReport()
{
    static StatoStampa stato;
    return stato;
}

DocumentoReport& VSPrinter1()
{
    static DocumentoReport documento = [] {
        DocumentoReport d;
        d.PrimaDelPiePagina = [] {
            VSPrinter1().PiePagina = StatoReport().PiePaginaStampa + TestoNumeroPagina(StatoReport().PagineStampa);
        };
        d.PaginaFinita = [] { ++StatoReport().PagineStampa; };
        d.NuovaPaginaIniziata = [] {
            const QString chiave = StatoReport().NomeElencoCorrente;
            if (chiave.isEmpty())
                return;
            if (auto i = intestazioniElenchi().constFind(chiave); i != intestazioniElenchi().cend() && *i)
                (*i)();
        };
        d.CellaDisegnata = [](int riga, int, const QRect& cella) {
            if (StatoReport().TipoCelleImmagine < 0 || StatoReport().TipoCelleImmagine > 5)
                return false;
            registraCella(riga, cella);
            return true;
        };
        return d;
    }();
    return documento;
}

void ApplicaImpostazioniPagina(const ImpostazioniUtente& i)
{
    DocumentoReport& d = VSPrinter1();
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

QString FontStampa() { return StatoReport().CarattereDocumento; }

void IniziaDocumento(const QString& nome, ImpostazioniUtente& i)
{
    StatoStampa& s = StatoReport();
    s.ColoreRigaDispari = qRgb(238, 238, 238);
    s.ColoreRigaPari = qRgb(255, 255, 255);
    s.ColoreIntestazione = qRgb(221, 221, 221);
    s.NomeElencoCorrente.clear();
    s.CarattereDocumento = FontStampa(i);
    if (i.StampaPaginaIniziale < 1)
        i.StampaPaginaIniziale = 1;
    s.PagineStampa = i.StampaPaginaIniziale;
    Comandi().Pulsante(QStringLiteral("Word")).ImpostaAbilitato(true);
    DocumentoReport& d = VSPrinter1();
    d.Cancella();
    ApplicaImpostazioniPagina(i);
    s.PiePaginaStampa = i.StampaProgettista > 0
                            ? QStringLiteral("Progettista: ") + i.NomeUtente + QStringLiteral(" Società: ")
                                  + i.SocietaUtente
                            : QString();
    s.PiePaginaStampa += QStringLiteral("||");
    d.NomeDocumento = nome;
    d.PiePagina = s.PiePaginaStampa;
    d.Intestazione = QStringLiteral("|");
    d.CarattereIntestazione = {FontStampa(), 8, false};
    d.Carattere = {FontStampa(), 10, false};
    d.Allineamento = AllineamentoReport::Sinistra;
    d.Interlinea = 100;
    d.IniziaDoc();
    s.LarghezzaStampabile = d.PageWidth() - d.MarginLeft - d.MarginRight;
}

void TerminaDocumento() { VSPrinter1().FineDoc(); }

namespace {

// Whether the table being built is a heading table.
bool& tabellaIntestazione()
{
    static bool intestazione = false;
    return intestazione;
}

} // namespace

void IniziaTabella(int16_t colonne, int32_t larghezzaPrima, bool intestazione)
{
    tabellaIntestazione() = intestazione;
    DocumentoReport& d = VSPrinter1();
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
    const int resto = (StatoReport().LarghezzaStampabile - larghezzaPrima) / (colonne - 1);
    for (int c = 1; c < colonne; ++c)
        t.larghezze[size_t(c)] = resto;
    StatoReport().RigheTabellaStampa = 1;
}

namespace {

// The alignment and weight of a new row's cells by the kind of table.
void preparaRiga(int riga)
{
    DocumentoReport& d = VSPrinter1();
    const int colonne = d.Tabella().Colonne();
    d.ImpostaRighe(riga);
    for (int c = 1; c <= colonne; ++c) {
        CellaReport& cella = d.Cella(riga, c);
        cella = CellaReport{};
    }
}

void allinea(int riga)
{
    DocumentoReport& d = VSPrinter1();
    const int colonne = d.Tabella().Colonne();
    for (int c = 1; c <= colonne; ++c) {
        CellaReport& cella = d.Cella(riga, c);
        if (tabellaIntestazione()) {
            cella.allineamento = AllineamentoReport::Centro;
            cella.grassetto = true;
        } else if (colonne == 2)
            cella.allineamento = c == 1 ? AllineamentoReport::Destra : AllineamentoReport::Sinistra;
        else
            cella.allineamento = c == 1 ? AllineamentoReport::Sinistra : AllineamentoReport::Destra;
    }
}

} // namespace

void AggiungiRiga(const QString& etichetta, const QString& valore)
{
    AggiungiRigaVettore({etichetta, valore});
}

void AggiungiRigaVettore(const QStringList& celle)
{
    DocumentoReport& d = VSPrinter1();
    const int riga = StatoReport().RigheTabellaStampa;
    preparaRiga(riga);
    allinea(riga);
    for (int i = 0; i < celle.size(); ++i)
        d.Cella(riga, i + 1).testo = celle[i];
    ++StatoReport().RigheTabellaStampa;
}

void AggiungiRigaImmagine(const QString& etichetta, const QImage& immagine)
{
    DocumentoReport& d = VSPrinter1();
    const int riga = StatoReport().RigheTabellaStampa;
    preparaRiga(riga);
    allinea(riga);
    d.Cella(riga, 1).testo = etichetta;
    d.ImpostaAltezzaRiga(riga, 2880);
    d.Cella(riga, 2).immagine = ScalaImmagine(immagine, float(StatoReport().LarghezzaStampabile - 3000), 2880.0f);
    ++StatoReport().RigheTabellaStampa;
}

void ChiudiTabella(int16_t colonne, bool intestazione)
{
    DocumentoReport& d = VSPrinter1();
    const StatoStampa& s = StatoReport();
    const int righe = s.RigheTabellaStampa - 1;
    if (colonne == 2)
        d.ImpostaCelle(1, 2, righe, 2, [](CellaReport& c) { c.grassetto = true; });
    for (int r = 1; r <= righe; ++r) {
        const QRgb colore = intestazione ? s.ColoreIntestazione : (r % 2 == 1 ? s.ColoreRigaDispari : s.ColoreRigaPari);
        d.ImpostaCelle(r, 1, r, colonne, [colore](CellaReport& c) { c.sfondo = QColor(colore); });
    }
    d.FineTabella();
}

void DisegnaImmagineAdattata(const QImage& immagine, int32_t sinistra, int32_t alto, int32_t larghezza,
                             int32_t altezza)
{
    if (immagine.isNull() || immagine.width() * immagine.height() == 0)
        return;
    const std::optional<QRect> posto = AdattaImmagine(QSizeF(immagine.size()), QSize(larghezza, altezza));
    if (!posto)
        return;
    const QRect r = posto->translated(sinistra, alto);
    VSPrinter1().DisegnaImmagine(immagine, r);
    VSPrinter1().ImpostaCurrentY(r.bottom() + 1);
}

QString NomeMese(double data)
{
    static const char* const nomi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                       "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    const QDate d = QDate(1899, 12, 30).addDays(qint64(std::floor(data)));
    return d.isValid() ? QString::fromLatin1(nomi[d.month() - 1]) : QString();
}

void RegistraIntestazioneElenco(const QString& chiave, std::function<void()> intestazione)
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

QString Rifilato(const QString& testo) { return Stampabile(testo).trimmed(); }

} // namespace caldavia
