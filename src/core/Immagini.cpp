#include "core/Immagini.h"

#include "core/BarraStato.h"
#include "core/ComandiFile.h"
#include "core/Impostazioni.h"
#include "platform/FileIntero.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"
#include "platform/Twips.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <cmath>

namespace caldavia {

namespace {

constexpr double CentesimiMmPerMetro = 100000.0;
constexpr double CentesimiMmPerPollice = 2540.0;
constexpr double MetriPerPollice = 0.0254;
// Pieces of a hatch this small or smaller are not painted.
constexpr double PezzoMinimoRetino = 0.3;

double PuntiPerMetro(int dotsPerMeter)
{
    return dotsPerMeter > 0 ? double(dotsPerMeter) : DpiPredefinito / MetriPerPollice;
}

// Yes/No with No as the default and the exclamation icon.
bool ProcediEgualmente(const QString& testo)
{
    return MostraMessaggio(testo, IconaMessaggio::Esclamazione, PulsantiMessaggio::SiNo, RispostaMessaggio::No)
        == RispostaMessaggio::Si;
}

// The entry of the open dialog's filter list that a remembered picture type
// selects, from 1; 0 keeps the one the shared dialog last had.
int FiltroDelTipo(const QString& tipo)
{
    const QString t = tipo.toLower();
    if (t == QLatin1String("bmp") || t == QLatin1String("dib"))
        return 2;
    if (t == QLatin1String("wmf"))
        return 3;
    if (t == QLatin1String("emf"))
        return 4;
    if (t == QLatin1String("gif"))
        return 5;
    if (t == QLatin1String("jpg"))
        return 6;
    return 0;
}

void RicordaImpostazione(ImpostazioniUtente& impostazioni, const char* chiave, const QString& valore)
{
    ScriviImpostazione(impostazioni, QStringLiteral("Settings"), QString::fromLatin1(chiave), valore);
}

} // namespace

// ---- Sizes -------------------------------------------------------------------

QSizeF DimensioniCentesimiMm(const QImage& immagine)
{
    if (immagine.isNull())
        return {0, 0};
    return {immagine.width() / PuntiPerMetro(immagine.dotsPerMeterX()) * CentesimiMmPerMetro,
            immagine.height() / PuntiPerMetro(immagine.dotsPerMeterY()) * CentesimiMmPerMetro};
}

bool ConfermaFileImmagine(qint64 byte)
{
    if (byte <= ByteMassimiFileImmagine)
        return true;
    return ProcediEgualmente(QStringLiteral("Attenzione! Le dimensioni dell'immagine sono superiori a 50KB.\n\n"
                                            "Si consiglia di caricare un'immagine a risoluzione più bassa.\n\n"
                                            "Si vuole procedere egualmente?"));
}

bool ConfermaImmagineAppunti(const QImage& immagine)
{
    const QSizeF d = DimensioniCentesimiMm(immagine);
    if (d.width() * d.height() <= AreaMassimaImmagineAppunti)
        return true;
    return ProcediEgualmente(QStringLiteral("Attenzione! Le dimensioni dell'immagine sono molto grandi.\n\n"
                                            "Si consiglia di scegliere un'immagine a risoluzione più bassa.\n\n"
                                            "Si vuole procedere egualmente?"));
}

// ---- Choosing, pasting, saving -----------------------------------------------

QImage ScegliImmagine(ImpostazioniUtente& imp, BarraStato& barra, const ContestoDialogoFile& dialogo)
{
    CambiaCartellaCorrente(imp.OpenImageDir);

    RichiestaDialogoFile richiesta;
    richiesta.titolo = QStringLiteral("Seleziona immagine");
    richiesta.filtri = {QStringLiteral("Tutte le immagini (*.bmp *.gif *.jpg *.wmf *.emf *.dib)"),
                        QStringLiteral("Bitmap di Windows (*.bmp *.dib)"),
                        QStringLiteral("Metafile di Windows (*.wmf)"),
                        QStringLiteral("Enhanced metafile di Windows (*.emf)"),
                        QStringLiteral("GIF (Graphics Interchange Format) (*.gif)"),
                        QStringLiteral("File di interscambio JPEG (*.jpg *.jpeg)"),
                        QStringLiteral("Tutti i file (*)")};
    richiesta.filtro = FiltroDelTipo(imp.OpenImageExt);
    richiesta.nomeFile = QStringLiteral("*.") + imp.OpenImageExt;
    richiesta.estensionePredefinita = imp.OpenImageExt;
    richiesta.cartellaIniziale = imp.OpenImageDir;
    const std::optional<SceltaDialogoFile> scelta = MostraDialogoFile(dialogo, richiesta);
    if (!scelta)
        return {};
    const QString& percorso = scelta->percorso;

    if (!ConfermaFileImmagine(QFileInfo(percorso).size()))
        return {};

    Puntatore::Clessidra();
    QImageReader lettore(percorso);
    QImage immagine = lettore.read();
    if (immagine.isNull()) {
        RipristinaPuntatore(barra);
        MessaggioErrore(QStringLiteral("Attenzione! Errore nella lettura del file immagine o file non valido"));
    }

    RicordaImpostazione(imp, "OpenImageDir", CartellaDelFile(percorso));
    RicordaImpostazione(imp, "OpenImageExt", percorso.size() > 3 ? percorso.right(3).toLower() : imp.OpenImageExt);

    Puntatore::Predefinito();
    return immagine;
}

QImage ImmagineDagliAppunti()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    const QClipboard* appunti = QGuiApplication::clipboard();
    const QImage immagine = appunti ? appunti->image() : QImage();
    if (!ConfermaImmagineAppunti(immagine))
        return {};
    return immagine;
}

bool SalvaImmagineBmp(ImpostazioniUtente& impostazioni, const ContestoDialogoFile& dialogo, const QImage& immagine)
{
    if (immagine.isNull())
        return false;
    CambiaCartellaCorrente(impostazioni.SaveImageDir);

    RichiestaDialogoFile richiesta;
    richiesta.salva = true;
    richiesta.titolo = QStringLiteral("Salva Immagine");
    richiesta.filtri = {QStringLiteral("Bitmap di Windows (*.bmp)")};
    richiesta.filtro = 1;
    richiesta.estensionePredefinita = QStringLiteral("bmp");
    richiesta.cartellaIniziale = impostazioni.SaveImageDir;
    const std::optional<SceltaDialogoFile> scelta = MostraDialogoFile(dialogo, richiesta);
    if (!scelta)
        return false;

    Puntatore::Clessidra();
    const QByteArray byte = BytesDaImmagine(immagine);
    QString causa;
    const bool scritto = !byte.isEmpty() && ScriviFileIntero(scelta->percorso, byte, &causa);
    Puntatore::Predefinito();
    if (!scritto) {
        QString testo = QStringLiteral("Errore nel salvataggio dell'immagine");
        if (!causa.isEmpty())
            testo += QStringLiteral("\n\n") + causa;
        MessaggioErrore(testo);
        return false;
    }
    RicordaImpostazione(impostazioni, "SaveImageDir", CartellaDelFile(scelta->percorso));
    return true;
}

QByteArray BytesDaImmagine(const QImage& immagine, const char* formato)
{
    if (immagine.isNull())
        return {};
    QByteArray byte;
    QBuffer b(&byte);
    b.open(QIODevice::WriteOnly);
    if (!immagine.save(&b, formato))
        return {};
    return byte;
}

// ---- Fitting and scaling -----------------------------------------------------

std::optional<QRect> AdattaImmagine(const QSizeF& immagine, const QSize& contenitore)
{
    const double w = immagine.width(), h = immagine.height();
    const int cw = contenitore.width(), ch = contenitore.height();
    if (!(w > 0) || !(h > 0) || cw <= 0 || ch <= 0)
        return std::nullopt;
    const double fattore = std::min(ch / h, cw / w);
    QRect posto(0, 0, ArrotondaInteroPari(fattore * w), ArrotondaInteroPari(fattore * h));
    if (posto.width() == cw)
        posto.moveTop(ArrotondaInteroPari((ch - posto.height()) / 2.0));
    if (posto.height() == ch)
        posto.moveLeft(ArrotondaInteroPari((cw - posto.width()) / 2.0));
    return posto;
}

std::optional<QRect> AdattaImmagine(const QImage& immagine, const QSize& contenitore)
{
    return AdattaImmagine(DimensioniCentesimiMm(immagine), contenitore);
}

void DisegnaImmagineAdattata(QPainter& superficie, const QImage& immagine, const QRect& contenitore)
{
    const std::optional<QRect> posto = AdattaImmagine(immagine, contenitore.size());
    if (!posto)
        return;
    superficie.save();
    superficie.setRenderHint(QPainter::SmoothPixmapTransform);
    superficie.drawImage(posto->translated(contenitore.topLeft()), immagine);
    superficie.restore();
}

QImage ScalaImmagine(const QImage& immagine, float larghezzaMassima, float altezzaMassima)
{
    const QSizeF d = DimensioniCentesimiMm(immagine);
    if (!(d.width() > 0) || !(d.height() > 0))
        return {};
    const double fattore = std::min(double(altezzaMassima) / d.height(), double(larghezzaMassima) / d.width());
    const double dpi = DpiSchermo();
    const int larghezza = ArrotondaInteroPari(TwipsInPixel(ArrotondaInteroPari(fattore * d.width()), dpi));
    const int altezza = ArrotondaInteroPari(TwipsInPixel(ArrotondaInteroPari(fattore * d.height()), dpi));
    if (larghezza <= 0 || altezza <= 0)
        return {};
    QImage scalata(larghezza, altezza, QImage::Format_ARGB32_Premultiplied);
    const int puntiPerMetro = ArrotondaInteroPari(dpi / MetriPerPollice);
    scalata.setDotsPerMeterX(puntiPerMetro);
    scalata.setDotsPerMeterY(puntiPerMetro);
    scalata.fill(Qt::transparent);
    QPainter p(&scalata);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, larghezza, altezza), immagine);
    return scalata;
}

// ---- Hatching ----------------------------------------------------------------

std::vector<std::pair<double, double>> TagliRetino(double dimensioneTessera, double lunghezza)
{
    std::vector<std::pair<double, double>> tagli;
    if (!std::isfinite(dimensioneTessera) || !std::isfinite(lunghezza)
        || std::abs(dimensioneTessera) <= PezzoMinimoRetino)
        return tagli;
    const bool avanti = dimensioneTessera > 0;
    for (int i = 0;; ++i) {
        const double scostamento = i * dimensioneTessera;
        if (avanti ? scostamento > lunghezza : scostamento < lunghezza)
            break;
        const double resto = lunghezza - scostamento;
        const double taglio = std::abs(resto) < std::abs(dimensioneTessera) ? resto : dimensioneTessera;
        if (std::abs(taglio) > PezzoMinimoRetino)
            tagli.emplace_back(scostamento, taglio);
    }
    return tagli;
}

void RiempiConRetino(QPainter& superficie, const QImage& retino, float x, float y, float w, float h)
{
    const QPaintDevice* dispositivo = superficie.device();
    const QSizeF d = DimensioniCentesimiMm(retino);
    if (!superficie.isActive() || !dispositivo || !(d.width() > 0) || !(d.height() > 0))
        return;
    // The tile's size in the surface's units: its length in device pixels
    // over the pixels of one unit along each axis.
    const QTransform verso = superficie.combinedTransform();
    const double tw = d.width() / CentesimiMmPerPollice * dispositivo->logicalDpiX() / verso.m11();
    const double th = d.height() / CentesimiMmPerPollice * dispositivo->logicalDpiY() / verso.m22();
    const auto colonne = TagliRetino(tw, w);
    const auto righe = TagliRetino(th, h);
    if (colonne.empty() || righe.empty())
        return;

    // Each tile is placed by its corners in device pixels and drawn there
    // without the surface's transform, so that it stands upright.
    superficie.save();
    superficie.resetTransform();
    superficie.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& [cx, cw] : colonne) {
        for (const auto& [cy, ch] : righe) {
            const QPointF a = verso.map(QPointF(x + cx, y + cy));
            const QPointF b = verso.map(QPointF(x + cx + cw, y + cy + ch));
            const QRectF origine(0, 0, retino.width() * cw / tw, retino.height() * ch / th);
            superficie.drawImage(QRectF(a, b).normalized(), retino, origine);
        }
    }
    superficie.restore();
}

} // namespace caldavia
