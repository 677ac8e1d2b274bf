/*
 * Fills the form in memory and touches the disk only at the end. EsportaExcelSicilia reads the
 * export configuration, has the editor's inputs committed and the project recalculated, asks
 * CelleModuloSicilia for the (cell, text) pairs, writes them into a workbook, composes it to bytes
 * and saves those. The recalculation has to come before the cells are listed, because the class in
 * O4 is taken from the project's EPgl. Each step that fails returns at once with its own message,
 * so the later steps never see partial data.
 */
#include "exports/Sicilia.h"

#include "calc/IndiciPrestazione.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "exports/TestiEsportazione.h"
#include "platform/FileIntero.h"
#include "platform/LibroExcel.h"

#include <QDir>

namespace caldavia {

namespace {

// MessaggiSospesi set while the editor's inputs are committed, then back to
// what it was.
class MessaggiSospesiDurante {
public:
    // The old value is read from the parameter before the body sets the flag, so a suspension
    // already in force outside survives this one.
    explicit MessaggiSospesiDurante(StatoApplicazione& stato) : stato_(stato), prima_(stato.MessaggiSospesi)
    {
        stato_.MessaggiSospesi = true;
    }
    // Being a destructor, this also runs when the guarded block is left by an exception.
    ~MessaggiSospesiDurante() { stato_.MessaggiSospesi = prima_; }
    MessaggiSospesiDurante(const MessaggiSospesiDurante&) = delete;
    MessaggiSospesiDurante& operator=(const MessaggiSospesiDurante&) = delete;

private:
    StatoApplicazione& stato_;
    bool prima_;
};

// The closing sentence fits failures that come before the save; a failed save builds its own text.
QString nonScritto(const QString& perche)
{
    return QStringLiteral("Attenzione! ") + perche + QStringLiteral("\n\nIl file non è stato scritto.");
}

} // namespace

QString IndirizzoSicilia(const TipoDatiGenerali& g)
{
    QString indirizzo = g.immobile_indirizzo.trimmed();
    // The street decides: with number "12" and no street the result is empty, not ", 12".
    if (indirizzo.isEmpty())
        return {};
    if (const QString civico = g.immobile_civico.trimmed(); !civico.isEmpty())
        indirizzo += QStringLiteral(", ") + civico;
    if (const QString interno = g.immobile_interno.trimmed(); !interno.isEmpty())
        indirizzo += QStringLiteral(" int. ") + interno;
    return indirizzo;
}

std::vector<std::pair<QString, QString>> CelleModuloSicilia(const Progetto& p, const ImpostazioniUtente& s,
                                                            const ConfigurazioneEsportazioni& c, const QDate& oggi)
{
    const TipoDatiGenerali& g = p.DatiGenerali;
    std::vector<std::pair<QString, QString>> celle{
        {QStringLiteral("D4"), g.DatiClimatici.provincia.trimmed()},
        {QStringLiteral("E4"), g.DatiClimatici.comune.trimmed()},
        {QStringLiteral("G4"), IndirizzoSicilia(g)},
        {QStringLiteral("H4"), g.immobile_foglio.trimmed()},
        {QStringLiteral("I4"), g.immobile_particella.trimmed()},
        {QStringLiteral("J4"), g.immobile_sub.trimmed()},
        {QStringLiteral("O4"), classe_prestazione_globale(p, p.EPgl)},
        {QStringLiteral("P4"), QStringLiteral("C")},
        {QStringLiteral("Q4"), DataConSeparatoreLocale(oggi)},
    };
    // Strictly above zero: a share of 0 adds no pair at all, so K4 is not even written as an empty
    // text.
    if (p.Percentuale_acs_rinnovabile > 0)
        celle.emplace_back(QStringLiteral("K4"), QStringLiteral("X"));
    if (g.tipog != QLatin1String("A"))
        celle.emplace_back(QStringLiteral("L4"), QStringLiteral("X"));
    // These pairs are added whatever their text, so a field left blank still produces a cell with
    // an empty string.
    celle.insert(celle.end(), {
                                  {QStringLiteral("R4"), s.nome_progettista.trimmed()},
                                  {QStringLiteral("T4"), s.ordine.trimmed()},
                                  {QStringLiteral("U4"), s.provincia_iscrizione.trimmed()},
                                  {QStringLiteral("V4"), s.numero_iscrizione.trimmed()},
                                  {QStringLiteral("W4"), g.committente.trimmed()},
                                  {QStringLiteral("AB4"), QStringLiteral("Software utilizzato: ") + c.NomeSoftware},
                              });
    return celle;
}

EsitoEsportazioneRegionale EsportaExcelSicilia(const ContestoEsportazione& contesto, const QString& percorso)
{
    QString messaggio;
    // Read before the project is touched: a refusal here leaves inputs and results as they were.
    const std::optional<ConfigurazioneEsportazioni> c = LeggiConfigurazione(contesto.ambiente, &messaggio);
    if (!c)
        return EsitoEsportazioneRegionale::Rifiutato(messaggio);
    Progetto& p = contesto.documento.Aperto();
    {
        // The inner block limits the suspension to the commit and recalculation; the previous
        // setting is back before any result is examined.
        MessaggiSospesiDurante sospesi(contesto.stato);
        ConfermaERicalcola(contesto);
    }
    // A non-empty text means the calculation stopped, and it serves as the refusal message; the
    // form would otherwise carry figures from an unfinished calculation.
    if (!p.CalcoloInterrotto.isEmpty())
        return EsitoEsportazioneRegionale::Rifiutato(p.CalcoloInterrotto);

    LibroExcel libro(FoglioModuloSicilia);
    const QDate oggi = AdessoEsportazioni(contesto.ambiente).date();
    for (const auto& [riferimento, valore] : CelleModuloSicilia(p, contesto.impostazioni, *c, oggi)) {
        int riga = 0, colonna = 0;
        QString errore;
        // The order of the two tests matters: riga and colonna are still 0 until RiferimentoCella
        // has turned a reference such as "D4" into numbers.
        if (!RiferimentoCella(riferimento, riga, colonna) || !libro.ScriviTesto(riga, colonna, valore, &errore))
            return EsitoEsportazioneRegionale::Rifiutato(nonScritto(
                QStringLiteral("Impossibile scrivere la cella %1 del modulo: %2.").arg(riferimento, errore)));
    }
    QString errore;
    const std::optional<QByteArray> byte = libro.Componi(&errore);
    if (!byte)
        return EsitoEsportazioneRegionale::Rifiutato(
            nonScritto(QStringLiteral("Impossibile comporre il modulo: ") + errore));
    QString causa;
    if (!ScriviFileIntero(percorso, *byte, &causa))
        return EsitoEsportazioneRegionale::Rifiutato(QStringLiteral("Errore file\n\n")
                                                     + QDir::toNativeSeparators(percorso) + QStringLiteral("\n")
                                                     + causa);
    // Empty configuration values do not stop the export, they only add a notice. NomeSoftware is
    // the one value checked because it is the only one the cells use.
    return EsitoEsportazioneRegionale::Scritto(
        AvvisoValoriVuoti(contesto.ambiente, c->Vuoti({QStringLiteral("NomeSoftware")})));
}

} // namespace caldavia
