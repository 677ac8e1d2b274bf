// General data, hot water, boiler, renewables and the site's climate record:
// flat elements under the document's root.
#include "core/ProgettoOperazioni.h"
#include "core/StatoApplicazione.h"
#include "projectfile/LetturaCampi.h"
#include "projectfile/LetturaProgetto.h"
#include "projectfile/SezioniLettura.h"

#include <limits>

namespace caldavia::lettura {

namespace {

const QString CategoriaAbbreviata = QStringLiteral("E.1(1) esc");
const QString CategoriaCompleta = QStringLiteral("E.1(1) esclusi collegi, case di pena, conventi e caserme");

} // namespace

int16_t TipoCombustibileDaNome(const QString& combustibile)
{
    if (combustibile.isEmpty())
        return 0;
    // Searched in this order: the last word found gives the index.
    static const std::pair<const char*, int16_t> parole[] = {
        {"gasolio", 2}, {"carbone", 3}, {"legn", 4},  {"butan", 5}, {"benzina", 6},
        {"alcool", 7},  {"trement", 8}, {"pellet", 9}, {"gpl", 1},   {"metano", 0},
    };
    const QString nome = combustibile.toLower();
    int16_t tipo = 10;
    for (const auto& [parola, indice] : parole)
        if (nome.contains(QLatin1String(parola)))
            tipo = indice;
    return tipo;
}

void LeggiDatiGenerali(Progetto& p, DocumentoLetto& d, const StatoApplicazione& stato)
{
    auto& g = p.DatiGenerali;
    const auto radice = [&d](const char* nome) { return d.Elemento(nome); };

    // Texts as they stand (a few trimmed), the fixed codes (tipog, nuovo, ...)
    // cut or filled.
    LeggiRecord(d, g, radice, false);

    if (g.categoria == CategoriaAbbreviata)
        g.categoria = CategoriaCompleta;

    // Scope of work: "no choice" and unreadable choices become 5.
    const bool ambitoLetto = LeggiInteroLocale(radice(CampoDi(g, g.ambito).nome), g.ambito);
    const bool metodoLetto = LeggiInteroLocale(radice(CampoDi(g, g.metodo_pt).nome), g.metodo_pt);
    if (!ambitoLetto || !metodoLetto || g.ambito == -1)
        g.ambito = 5;

    // A loaded project never carries the "new installation" mark.
    g.nuovo = QStringLiteral(" ");

    // The values kept beside the general data: hot water, boiler,
    // theta_Pint, the generator's picture.
    VisitaGenerali(g, &p, [&](const Campo& campo, auto& valore) {
        using T = std::remove_cvref_t<decltype(valore)>;
        if constexpr (!RecordModello<T> && !EArrayModello<T>)
            if (campo.accanto && campo.Letto())
                LeggiCampo(d, campo, valore, radice, false);
    });

    // Files older than 4.6 carry the fuel only as a name and the hot-water
    // volume as flow times daily figure.
    if (p.VersioneFileProgetto < 4.6f && stato.NumeroVersione >= 4.6f) {
        if (p.Volume_acqua_calda == 0)
            p.Volume_acqua_calda = p.Progetto_Portata * p.Progetto_Giornaliero;
        g.TipoCombustibile = TipoCombustibileDaNome(g.combustibile);
        ImpostaPotereCalorifico(p, g.TipoCombustibile);
    }
}

void LeggiDatiClimatici(Progetto& p, DocumentoLetto& d)
{
    auto& c = p.DatiGenerali.DatiClimatici;
    const Campo clima = CampoDi(p.DatiGenerali, c);
    const auto nelClima = [&d, &clima](const char* nome) {
        return d.Elemento((QByteArray(clima.nome) + '/' + nome).constData());
    };
    LeggiRecord(d, c, nelClima, true);

    // The site's numbers that its archive row did not have are written as
    // empty elements: unknown again (NaN), as the calculation needs to know.
    for (float* numero : {&c.altezza_slm, &c.gradi_giorno, &c.temprif})
        if (const pugi::xml_node n = nelClima(CampoDi(c, *numero).nome);
            n && QString::fromUtf8(n.text().get()).trimmed().isEmpty())
            *numero = std::numeric_limits<float>::quiet_NaN();

    // The climatic zone indexes the heating periods: only A to F, or none.
    if (const pugi::xml_node zona = nelClima(CampoDi(c, c.zona_climatica).nome)) {
        QString letta;
        LeggiFisso(zona, letta, 1, true);
        const QChar lettera = letta.at(0);
        if (lettera == QLatin1Char(' ') || (lettera >= QLatin1Char('A') && lettera <= QLatin1Char('F')))
            c.zona_climatica = letta;
        else
            d.Avviso(QStringLiteral("Zona climatica '%1' non valida: ignorata.").arg(letta));
    }
}

} // namespace caldavia::lettura
