// General data, hot water, boiler, renewables and the site's climate record:
// flat elements under the document's root.
#include "core/ProgettoOperazioni.h"
#include "core/StatoApplicazione.h"
#include "projectfile/LetturaCampi.h"
#include "projectfile/LetturaProgetto.h"
#include "projectfile/SezioniLettura.h"

namespace caldavia::lettura {

namespace {

const QString CategoriaAbbreviata = QStringLiteral("E.1(1) esc");
const QString CategoriaCompleta = QStringLiteral("E.1(1) esclusi collegi, case di pena, conventi e caserme");

template <class V> void VisitaGlobali(Progetto& p, V&& v)
{
    VisitaDatiAcquaCalda(p, v);
    VisitaDatiCaldaia(p, v);
}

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

void LeggiDatiGenerali(Progetto& p, DocumentoLetto& d)
{
    auto& g = p.DatiGenerali;
    const auto radice = [&d](const char* nome) { return d.Elemento(nome); };

    // Texts as they stand, the fixed codes (tipog, nuovo, ...) cut or filled.
    LeggiRecord(d, g, radice, false, {"ambito", "metodo_pt", "categoria2", "sicilia_descrizione", "combustibile"});
    d.TestoPulito("sicilia_descrizione", g.sicilia_descrizione);
    d.TestoPulito("combustibile", g.combustibile);

    if (g.categoria == CategoriaAbbreviata)
        g.categoria = CategoriaCompleta;

    // Scope of work: "no choice" and unreadable choices become 5.
    const bool ambitoLetto = LeggiInteroLocale(d.Elemento("ambito"), g.ambito);
    const bool metodoLetto = LeggiInteroLocale(d.Elemento("metodo_pt"), g.metodo_pt);
    if (!ambitoLetto || !metodoLetto || g.ambito == -1)
        g.ambito = 5;
    LeggiInteroLocale(d.Elemento("categoria2"), g.categoria2);

    // A loaded project never carries the "new installation" mark.
    g.nuovo = QStringLiteral(" ");

    VisitaGlobali(p, [&](const Campo& campo, auto& valore) {
        if (const pugi::xml_node nodo = d.Elemento(campo.nome))
            LeggiValore(nodo, campo, valore, false);
    });
    d.Numero("theta_Pint", p.theta_Pint);

    // Files older than 4.6 carry the fuel only as a name and the hot-water
    // volume as flow times daily figure.
    if (p.VersioneFileProgetto < 4.6f && Stato().NumeroVersione >= 4.6f) {
        if (p.Volume_acqua_calda == 0)
            p.Volume_acqua_calda = p.Progetto_Portata * p.Progetto_Giornaliero;
        g.TipoCombustibile = TipoCombustibileDaNome(g.combustibile);
        ImpostaPotereCalorifico(p, g.TipoCombustibile);
    }

    if (!d.Immagine("immagineGeneratore", p.immagineGeneratore))
        AvvisoImmagine(d, "immagineGeneratore");
}

void LeggiDatiClimatici(Progetto& p, DocumentoLetto& d)
{
    auto& c = p.DatiGenerali.DatiClimatici;
    const auto nelClima = [&d](const QByteArray& nome) {
        return d.Elemento(("DatiClimatici/" + nome).constData());
    };
    LeggiRecord(d, c, nelClima, true,
                {"ID", "UmRelEst", "ProvinciaRiferimento1", "ProvinciaRiferimento2", "CAP", "ZonaGeografica",
                 "Popolazione", "Capoluogo", "zona_climatica"});

    // The climatic zone indexes the heating periods: only A to F, or none.
    if (const pugi::xml_node zona = nelClima("zona_climatica")) {
        QString letta;
        LeggiFisso(zona, letta, 1, true);
        const QChar lettera = letta.at(0);
        if (lettera == QLatin1Char(' ') || (lettera >= QLatin1Char('A') && lettera <= QLatin1Char('F')))
            c.zona_climatica = letta;
        else
            d.Avviso(QStringLiteral("Zona climatica '%1' non valida: ignorata.").arg(letta));
    }

    const auto due = [](int n) { return QByteArray::number(n).rightJustified(2, '0'); };
    for (int m = 1; m <= 12; ++m)
        LeggiNumero(nelClima("temperature_esterne/Mese" + due(m)), c.temperature_esterne[m]);
    for (int m = 1; m <= 12; ++m)
        LeggiNumero(nelClima("pressioni/Mese" + due(m)), c.pressioni[m]);
    for (int t = 1; t <= 7; ++t)
        for (int m = 1; m <= 12; ++m)
            LeggiNumero(nelClima("irraggiamenti/Tipo" + due(t) + "Mese" + due(m)), c.irraggiamenti[m][t]);
    for (int t = 1; t <= 10; ++t)
        for (int h = 1; h <= 15; ++h)
            LeggiNumero(nelClima("irradianza_estiva/Tipo" + due(t) + "Ora" + due(h + 5)), c.irradianza_estiva[h][t]);
}

} // namespace caldavia::lettura
