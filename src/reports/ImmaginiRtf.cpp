/*
 * Writes the numbered BMP files that go with an RTF export. The tag of the window in front picks
 * the source: an open archive's own pictures, or the project's charts when the document is the
 * charts one. Every branch that writes sends its pictures through the same NumeraImmagini, whose
 * counter makes the file names. Having nothing to write counts as success.
 */
#include "reports/ImmaginiRtf.h"

#include "archives/ArchivioDatiClimatici.h"
#include "archives/ArchivioStrutture.h"
#include "archives/FinestraArchivio.h"
#include "core/DocumentoProgetto.h"
#include "core/FinestraFiglia.h"
#include "platform/grafici/ImmagineGrafico.h"
#include "reports/Catalogo.h"
#include "reports/EsportazioniReport.h"
#include "reports/StampaGrafici.h"

#include <functional>
#include <vector>

namespace caldavia {

namespace {

// The pictures numbered from 1 in the order given.
class NumeraImmagini {
public:
    explicit NumeraImmagini(QString base) : base_(std::move(base)) {}
    // The number goes up before the writing and whatever its result, so a picture keeps its place:
    // if 01 fails, the next is still 02.
    bool operator()(const QImage& immagine) { return ScriviImmagineBmp(immagine, FileImmagine(base_, ++numero_)); }

private:
    QString base_;
    int numero_ = 0;
};

// A diagram not drawn (a structure without thickness) is written blank, so
// that the archive's two files are always there.
QImage OBianca(const QImage& immagine, const QSize& dimensione)
{
    if (!immagine.isNull())
        return immagine;
    // A size with no width or height would give a null image, which ScriviImmagineBmp refuses; 600
    // by 300 stands in for it.
    QImage bianca(dimensione.isEmpty() ? QSize(600, 300) : dimensione, QImage::Format_RGB32);
    bianca.fill(Qt::white);
    return bianca;
}

} // namespace

bool SalvaImmaginiRtf(const QString& tagAttivo, const QString& documento, const QString& base,
                      DocumentoProgetto& progetto, ImpostazioniUtente& impostazioni, StatoApplicazione& stato,
                      const ServiziMotoreCalcolo& servizi, const ArchiviAperti* aperti)
{
    NumeraImmagini salva(base);
    if (tagAttivo == Tag::DatiClimatici) {
        const auto* archivio = dynamic_cast<const LogicaDatiClimatici*>(ArchivioAperto(aperti, Tag::DatiClimatici));
        if (!archivio)
            return true;
        // The first result is kept aside so that the second picture is written even when the first
        // fails.
        const bool primo = salva(ImmagineGrafico(archivio->FWGraphBar1, DimensioneImmaginiGrafici));
        return salva(ImmagineGrafico(archivio->FWGraphBar2, DimensioneImmaginiGrafici)) && primo;
    }
    if (tagAttivo == Tag::Edilizie) {
        const auto* archivio = dynamic_cast<const LogicaStrutture*>(ArchivioAperto(aperti, Tag::Edilizie));
        if (!archivio)
            return true;
        const bool primo = salva(OBianca(archivio->Picture1_3, archivio->DimensioneTemperature));
        return salva(OBianca(archivio->Picture1_4, archivio->DimensioneGlaser)) && primo;
    }
    if (TagArchivio(tagAttivo) || documento != NomeCatalogo(DocumentoCatalogo::Grafici))
        return true;
    // std::ref passes this very object, so copies of the function made further on still share one
    // counter.
    return SalvaImmaginiGrafici(progetto, impostazioni, stato, servizi, std::ref(salva));
}

} // namespace caldavia
