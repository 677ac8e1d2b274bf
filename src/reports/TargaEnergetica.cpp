/*
 * Lays out the energy label in page twips, mixing flowing paragraphs and tables with vector
 * drawings at absolute positions. StampaTargaEnergetica stores the printable width and the font,
 * prints the heading, then has DisegnaScalaClassi draw the scale, because the frame and the
 * closing row need the y it returns. The scale takes its index and limits from IndiceScala and its
 * marker's class from ClasseMarcatore; class numbers from 0 to 7 index both the colours and the
 * vertical positions. Printing text moves the document's current position, so the code sets it
 * again before a block that must stand at a known place.
 */
#include "reports/TargaEnergetica.h"

#include "archives/Immagini.h"
#include "archives/Localita.h"
#include "calc/Formule.h"
#include "calc/IndiciPrestazione.h"
#include "calc/TabelleLegge.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Immagini.h"
#include "core/Impostazioni.h"
#include "platform/TestoNumeri.h"
#include "reports/DocumentiLegali.h"
#include "reports/Stampa.h"
#include "reports/TabelleComponenti.h"
#include "results/PagineCertificazione.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <memory>

namespace caldavia {

namespace {

// From 1 on the character code is 64 + k, so 1 gives A (65) and 7 gives G (71). ClasseMarcatore
// makes the reverse step, so the two must change together.
QString LetteraClasse(int k) { return k == 0 ? QStringLiteral("A+") : QString(QChar(char16_t(64 + k))); }

// A drawing in page twips over the area, placed where it was drawn; the
// area grows by a margin so that outlines on its edges are not clipped.
void DisegnaSullaPagina(DocumentoReport& d, QRectF area, const std::function<void(QPainter&)>& disegna)
{
    area.adjust(-30, -30, 30, 30);
    // The grown area is both the bounds of the recording and its place on the page, which keeps
    // the drawing's coordinates equal to page twips; toAlignedRect rounds outwards, so nothing at
    // the edge is lost.
    d.DisegnaVettoriale(RegistraDisegno(area, disegna), area.toAlignedRect());
}

// A text with its top-left corner at (x, y), as a paragraph would place it.
void TestoInDisegno(QPainter& p, double x, double y, const QString& testo, const CarattereReport& c,
                    const QColor& colore)
{
    const QFont font = FontReport(c);
    p.setFont(font);
    p.setPen(colore);
    // Qt's drawText takes the y of the baseline, not of the top, so the font's ascent is added.
    p.drawText(QPointF(x, y + QFontMetricsF(font).ascent()), testo);
}

void Pieno(QPainter& p, const QColor& colore)
{
    p.setPen(QPen(colore, 0));
    p.setBrush(colore);
}

// A paragraph whose first line starts at (x, y).
void TestoIn(DocumentoReport& d, double x, double y, const QString& testo)
{
    d.ImpostaCurrentY(int(std::lround(y)));
    d.ImpostaCurrentX(int(std::lround(x)));
    d.Paragrafo(testo);
}

// The height of a line of the font, measured with the document's own rule.
double AltezzaRiga(DocumentoReport& d, const CarattereReport& c)
{
    // The measure depends on the document's current font, so the font is swapped in and put back;
    // callers can measure without changing what is printed next.
    const CarattereReport prima = d.Carattere;
    d.Carattere = c;
    const double h = d.AltezzaTesto(QStringLiteral("A"));
    d.Carattere = prima;
    return h;
}

QString FileLogo()
{
    const QString programma = QCoreApplication::applicationDirPath();
    const QString nome = QStringLiteral("/progettofalvena.svg");
    const QStringList cartelle{programma + QStringLiteral("/../share/caldavia/icons"),
                               programma + QStringLiteral("/data/icons"), QStringLiteral(CALDAVIA_DATA_DIR "/icons")};
    // The first folder that holds the file wins, from the shared folder beside the program's to
    // the one fixed at build time. An empty result makes DisegnaLogo draw nothing.
    for (const QString& cartella : cartelle)
        if (QFileInfo::exists(cartella + nome))
            return cartella + nome;
    return {};
}

// The program's icon fitted into the box, as a vector drawing.
void DisegnaLogo(DocumentoReport& d, const QRect& box)
{
    const QString file = FileLogo();
    if (file.isEmpty())
        return;
    auto svg = std::make_shared<QSvgRenderer>(file);
    if (!svg->isValid())
        return;
    const std::optional<QRect> posto = AdattaImmagine(QSizeF(svg->defaultSize()), box.size());
    if (!posto)
        return;
    const QRectF area(QPointF(0, 0), QSizeF(posto->size()));
    // The lambda holds references to svg and area, so it must be run before this function returns.
    d.DisegnaVettoriale(RegistraDisegno(area, [&](QPainter& p) { svg->render(&p, area); }),
                        posto->translated(box.topLeft()));
}

QImage ImmagineRegioneTarga(const DatiClimatici& clima)
{
    if (!clima.immagineRegione.isEmpty())
        return CaricaImmagineDaCampo(clima.immagineRegione);
    const QString regione = clima.regione.trimmed();
    if (regione.isEmpty())
        return {};
    // A failing query leaves the box empty; the page goes on.
    const std::optional<QByteArray> byte = ImmagineRegione(regione);
    return byte && !byte->isEmpty() ? CaricaImmagineDaCampo(*byte) : QImage();
}

} // namespace

IndiceScalaClassi IndiceScala(const Progetto& p, const ImpostazioniUtente& i)
{
    const TipoDatiGenerali& g = p.DatiGenerali;
    const QString unita = UnitaIndicePer(p);
    const std::array<float, 8>& riscaldamento = categoria_residenziale(g.categoria) ? i.TabellaPrestazioneEnergetica1
                                                                                     : i.TabellaPrestazioneEnergetica2;
    // The order of the tests decides: type "A" is looked at first, so such a project shows the
    // envelope index even with hot water set.
    if (g.tipog == QLatin1String("A"))
        return {QStringLiteral("Indice dell'involucro edilizio Epi,inv"), QString(), p.EPiInv, riscaldamento};
    // Without hot water the heating index is judged on the table chosen above by residential use;
    // TipoTarga counts only after this test, for the global index and the project's own table.
    if (g.acqua_calda == 0)
        return {QStringLiteral("Indice di prestazione energetica per la"),
                QStringLiteral("climatizzazione invernale EPi ") + unita, p.EPi, riscaldamento};
    if (i.TipoTarga == 2)
        return {QStringLiteral("Indice di prestazione energetica lordo "),
                QStringLiteral("riferito a Torino EPlTO ") + unita, p.EPgl, p.TabellaPrestazioneGlobale};
    return {QStringLiteral("Indice di prestazione energetica "), QStringLiteral("globale EPgl ") + unita, p.EPgl,
            p.TabellaPrestazioneGlobale};
}

std::optional<int> ClasseMarcatore(float valore, const std::array<float, 8>& limiti)
{
    // The comparisons are negated so that NaN, which fails both, also ends here without a class;
    // positive infinity fails the upper bound.
    if (!(valore > 0) || !(valore < 6000))
        return std::nullopt;
    const QString classe = classe_prestazione(valore, limiti);
    if (classe.isEmpty())
        return std::nullopt;
    // The letter's code less 64 gives the number: C is 67, so 3. A+ must be caught first, or its A
    // would make it 1. The result indexes eight colours, so it must stay within 0 to 7.
    return classe == QLatin1String("A+") ? 0 : classe.front().unicode() - 64;
}

StatoScalaClassi DisegnaScalaClassi(DocumentoStampa stampa, const Progetto& p, const ImpostazioniUtente& i)
{
    DocumentoReport& d = stampa.documento;
    StatoScalaClassi stato;
    // The font's name and, below, the printable width come from the document and the print state,
    // so both must be set before the call, as StampaTargaEnergetica does.
    const QString font = d.Carattere.nome;
    const int L = d.MarginLeft;
    const int R = L + stampa.stato.LarghezzaStampabile;
    std::array<QColor, 8>& colore = stato.ColoriClassiInUso;
    for (size_t k = 0; k < 8; ++k)
        colore[k] = i.StampaColore != 0 ? ColoriClassi()[k] : GrigiClassi()[k];
    const IndiceScalaClassi indice = IndiceScala(p, i);

    // The arrows with their letters, the separators and the two ends.
    const CarattereReport estremi{font, 16, true};
    const CarattereReport lettere{font, 20, true};
    // The last letter stands at 5220 + 4900 = 10120, and the closing words go 200 twips below its
    // line. The index and its box hang from this y, so a taller font moves them down.
    const double yAlti = 5220 + 700 * 7 + AltezzaRiga(d, lettere) + 200;
    // The longest arrow has its tip at 2000 + 2500 + 1750 + 250 = 6500, so the area reaches at
    // least to 6600 even when the right margin lies further in.
    DisegnaSullaPagina(d,
                       QRectF(QPointF(2000, 4700), QPointF(std::max(R - 1700, 6600), yAlti + AltezzaRiga(d, estremi))),
                       [&](QPainter& q) {
                           TestoInDisegno(q, 2000, 4700, QStringLiteral("Bassi consumi"), estremi, colore[0]);
                           for (int k = 0; k < 8; ++k) {
                               // Arrows follow every 700 twips, 500 high and 250 longer than the
                               // one before: class 0 has its body from 2000 to 4500 and its tip at
                               // 4750, class 3 its body to 5250 and its tip at 5500.
                               const double x0 = 2000, y0 = 5200 + 700 * k, x1 = x0 + 2500 + 250 * k, y1 = y0 + 500;
                               Pieno(q, colore[size_t(k)]);
                               q.drawRect(QRectF(QPointF(x0, y0), QPointF(x1, y1)));
                               q.drawPolygon(QPolygonF({{x1, y0}, {x1 + 250, y0 + 250}, {x1, y1}}));
                               TestoInDisegno(q, 4100 + 250 * k, 5220 + 700 * k, LetteraClasse(k), lettere, Qt::white);
                               q.setPen(QPen(QColor(200, 200, 200), 0));
                               q.drawLine(QPointF(x1 + 200, y1 + 100), QPointF(R - 1700, y1 + 100));
                           }
                           TestoInDisegno(q, 2000, yAlti, QStringLiteral("Alti consumi"), estremi, colore[7]);
                       });

    // The limits, centred in the right column on the border below their class.
    d.Allineamento = AllineamentoReport::Sinistra;
    d.Carattere = estremi;
    // Seven limits part eight classes, so the last class has none below it. The x centres on R -
    // 750, the middle of a column 1500 wide, and the y on the arrow's lower edge: 5700 for class
    // 0, 6400 for class 1.
    for (int k = 0; k <= 6; ++k) {
        const QString s = FormatNumero(indice.limiti[size_t(k)], QStringLiteral("###########0"));
        TestoIn(d, R - 750 - d.LarghezzaTesto(s) / 2, 5200 + 700 * k + 500 - d.AltezzaTesto(s) / 2, s);
    }

    const int yA = int(std::lround(yAlti + AltezzaRiga(d, estremi) + 400));
    d.Carattere = {font, 10, false};
    TestoIn(d, L + 500, yA, QStringLiteral("Indicatore prestazionale:"));
    d.Paragrafo(QString());
    d.Carattere = {font, 14, true};
    const int yI = d.CurrentY();
    TestoIn(d, L + 700, yI, indice.riga1);
    if (!indice.riga2.isEmpty()) {
        d.ImpostaCurrentX(L + 700);
        d.Paragrafo(indice.riga2);
    }
    const std::optional<int> classe = ClasseMarcatore(indice.valore, indice.limiti);
    // The box closes 400 twips below the text, so an index with a second line makes it taller and
    // moves the label's frame and closing row down with it.
    const int yB = d.CurrentY() + 400;
    stato.FondoScalaClassi = yB;

    // The two rules and the white box of the value.
    const QColor bianco = QColor(stampa.stato.ColoreRigaDispari);
    DisegnaSullaPagina(d, QRectF(QPointF(L, yA), QPointF(R, yB)), [&](QPainter& q) {
        q.setPen(QPen(Qt::black, 0));
        q.drawLine(QPointF(L, yA), QPointF(R, yA));
        q.drawLine(QPointF(L, yB), QPointF(R, yB));
        q.setBrush(bianco);
        q.drawRect(QRectF(QPointF(R - 1500, yA), QPointF(R, yB)));
    });

    // Three outcomes: a class gives marker and value, a value that is not finite gives the notice,
    // and a finite value without a class, such as 0 or 6000, leaves the box empty.
    if (classe) {
        const int c = *classe;
        const QColor& cc = colore[size_t(c)];
        // The marker is 600 high against the arrow's 500, so it starts 50 above: class 3 has its
        // arrow from 7300 to 7800 and its marker from 7250 to 7850. Its tip at x 7000 points back
        // at the arrows.
        const double alto = 5150 + 700 * c;
        DisegnaSullaPagina(d, QRectF(QPointF(7000, alto), QPointF(7900, alto + 600)), [&](QPainter& q) {
            Pieno(q, cc);
            q.drawRect(QRectF(QPointF(7300, alto), QPointF(7900, alto + 600)));
            q.drawPolygon(QPolygonF({{7300, alto}, {7000, alto + 300}, {7300, alto + 600}}));
            TestoInDisegno(q, 7400, 5200 + 700 * c, LetteraClasse(c), {font, 22, true}, Qt::white);
        });
        d.Carattere = {font, 22, true};
        const QString s = FormatNumero(indice.valore, QStringLiteral("############0.0"));
        TestoIn(d, R - 750 - d.LarghezzaTesto(s) / 2, yI - 50, s);
    } else if (!std::isfinite(indice.valore)) {
        // No number: the box says so, on two lines of its width.
        d.Carattere = {font, 9, true};
        // Splitting takes the word out, so it is put back at the end of the first line. value()
        // gives an empty string for a missing part instead of reading past the list.
        const QStringList righe = TestoIndiceNonCalcolabile.split(QStringLiteral(" non "));
        const QString prima = righe.value(0) + QStringLiteral(" non"), seconda = righe.value(1);
        TestoIn(d, R - 750 - d.LarghezzaTesto(prima) / 2, yI - 50, prima);
        TestoIn(d, R - 750 - d.LarghezzaTesto(seconda) / 2, yI - 50 + int(d.AltezzaTesto(prima)), seconda);
    }
    return stato;
}

StatoScalaClassi StampaTargaEnergetica(DocumentoStampa stampa, const Progetto& p, const ImpostazioniUtente& i,
                                       const QDate& dataStampa, RegistroComandi& comandi)
{
    const AttesaPuntatore clessidra;
    DocumentoReport& d = stampa.documento;
    StatoStampa& s = stampa.stato;
    s.LarghezzaStampabile = d.PageWidth() - d.MarginLeft - d.MarginRight;
    const int W = s.LarghezzaStampabile;
    const int L = d.MarginLeft;
    const int T = d.MarginTop;
    const int R = L + W;
    const TipoDatiGenerali& g = p.DatiGenerali;
    const DatiClimatici& clima = g.DatiClimatici;
    const QString font = FontStampa(i);

    d.TitoloDocumento = QStringLiteral("Targa energetica");
    // Its texts and drawings stand where the label places them: the HTML
    // file shows the page as it is.
    d.PaginaComeFigura();
    d.Carattere = {font, 24, true};
    d.Allineamento = AllineamentoReport::Centro;
    d.Paragrafo(QString());
    d.Paragrafo(QStringLiteral("TARGA ENERGETICA"));

    DisegnaImmagineAdattata(d, ImmagineRegioneTarga(clima), L + 100, T + 100, 1300, 1300);
    DisegnaImmagineAdattata(d, CaricaImmagineDaCampo(clima.immagine), R - 1400, T + 100, 1300, 1300);

    d.Allineamento = AllineamentoReport::Sinistra;
    d.Carattere.punti = 10;
    d.BordoTabella = BordoNessuno;
    // The names are the project's text: each keeps its cell whatever it holds.
    StampaTabellaCelle(stampa, QStringLiteral("^") + TestoLarghezza(1600) + u'|' + TestoLarghezza(W - 3200)
                           + QStringLiteral("|^") + TestoLarghezza(1600),
                       {{QStringLiteral("REGIONE\r\n") + clima.regione.trimmed().toUpper(), QString(),
                         QStringLiteral("COMUNE DI\r\n") + clima.comune.trimmed().toUpper()}});
    // Kept because the scale moves the current position far down the page, while the band with the
    // program's name, printed after it, starts here.
    const int Y1 = d.CurrentY();

    const StatoScalaClassi scala = DisegnaScalaClassi(stampa, p, i);
    const int fondo = scala.FondoScalaClassi;

    d.ImpostaCurrentY(Y1);
    DisegnaLogo(d, QRect(L + 20, Y1 + 10, 720, 720));
    d.ImpostaCurrentY(Y1);
    d.Carattere = {font, 12, false};
    TestoIn(d, L + 1000, Y1, QStringLiteral("Strumento utilizzato:"));
    d.Carattere.grassetto = true;
    d.ImpostaCurrentX(L + 1200);
    d.Paragrafo(QStringLiteral("Quirela Professional"));
    d.Carattere = {font, 10, false};
    d.ImpostaCurrentX(L + 1200);
    d.Paragrafo(QStringLiteral(" "));
    const int Y2 = d.CurrentY();

    // The frame has to wait until Y1, Y2 and the scale's lowest rule are known. NoBrush keeps its
    // rectangle a mere outline over what is already printed.
    DisegnaSullaPagina(d, QRectF(QPointF(L, T), QPointF(R, fondo)), [&](QPainter& q) {
        q.setPen(QPen(Qt::black, 0));
        q.setBrush(Qt::NoBrush);
        q.drawLine(QPointF(L, Y1), QPointF(R, Y1));
        q.drawLine(QPointF(L, Y2), QPointF(R, Y2));
        q.drawLine(QPointF(R - 1500, Y2), QPointF(R - 1500, fondo));
        q.drawRect(QRectF(QPointF(L, T), QPointF(R, fondo)));
    });

    // The heading of the column of limits: the index's name, "lim" raised
    // after it, the unit below.
    const QString nome = g.tipog == QLatin1String("A") ? QStringLiteral("EPi,inv")
                         : g.acqua_calda != 0          ? QStringLiteral("EPgl")
                                                       : QStringLiteral("EPi");
    const QString epilim = QStringLiteral("EPilim");
    d.Carattere = {font, 14, true};
    TestoIn(d, R - 750 - d.LarghezzaTesto(epilim) / 2, Y2, nome);
    d.Carattere.punti = 10;
    TestoIn(d, R - 750 - d.LarghezzaTesto(epilim) / 2 + d.LarghezzaTesto(nome), d.CurrentY() - 100,
            QStringLiteral("lim"));
    d.Carattere.grassetto = false;
    const QString unita = UnitaIndicePer(p);
    d.ImpostaCurrentX(int(std::lround(R - 750 - d.LarghezzaTesto(unita) / 2)));
    d.Paragrafo(unita);

    // The closing row: project and site, certifier, date.
    d.ImpostaCurrentY(fondo);
    d.ImpostaCurrentX(L);
    d.Carattere = {font, 10, false};
    d.BordoTabella = BordoTutti;
    // Three equal columns in whole twips: a width of 10000 gives 3333 each, so the row may miss
    // the frame's right edge by a twip.
    const QString terzo = FormatNumero(W / 3.0, QStringLiteral("##########0"));
    StampaTabellaCelle(stampa, terzo + QStringLiteral("|^") + terzo + QStringLiteral("|^") + terzo,
                       {{QStringLiteral("Progetto: ") + g.edificio.trimmed() + QStringLiteral("\r\nSito in: ")
                             + g.ubicazione.trimmed(),
                         QStringLiteral("Il certificatore\r\n\r\n") + g.progettista.trimmed(),
                         QStringLiteral("Data\r\n\r\n") + (i.StampaData == 1 ? DataDocumento(dataStampa) : QString())}});

    comandi.Pulsante(QStringLiteral("Word")).ImpostaAbilitato(false);
    return scala;
}

} // namespace caldavia
