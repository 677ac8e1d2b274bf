#include "projectfile/ScritturaOpzioni.h"

#include "core/Impostazioni.h"
#include "platform/Date.h"
#include "platform/TestoNumeri.h"

namespace caldavia {

namespace {

// The stored text without the blanks at its two ends.
QString pulito(const QString& testo)
{
    qsizetype inizio = 0, fine = testo.size();
    while (inizio < fine && testo[inizio] == QLatin1Char(' '))
        ++inizio;
    while (fine > inizio && testo[fine - 1] == QLatin1Char(' '))
        --fine;
    return testo.mid(inizio, fine - inizio);
}

void numero(ScrittoreXml& x, QByteArrayView nome, float v) { x.ElementoAscii(nome, TestoFloatBreve(v).toLatin1()); }
void intero(ScrittoreXml& x, QByteArrayView nome, qint64 v) { x.ElementoAscii(nome, QByteArray::number(v)); }
void testo(ScrittoreXml& x, QByteArrayView nome, const QString& t) { x.Elemento(nome, pulito(t)); }

// A date as day/month/year; no date is day 0 of the date type.
QString data(const QDate& d) { return TestoData(d.isValid() ? d : DataZero()); }

// The number as the user's locale writes it: its decimal separator, a zero
// before it, no thousands separator.
QString numeroLocale(float v)
{
    QString t = QString::number(double(v), 'g', 7);
    t.replace(QLatin1Char('.'), Separatori().decimale);
    return t;
}

QByteArray nome(const char* prefisso, int a, int b = -1)
{
    QByteArray n(prefisso);
    n += QByteArray::number(a);
    if (b >= 0)
        n += QByteArray::number(b);
    return n;
}

} // namespace

void SalvaXMLOpzioni(ScrittoreXml& x)
{
    x.Apri("Opzioni");
    testo(x, "nome_progettista", nome_progettista);
    testo(x, "provincia_iscrizione", provincia_iscrizione);
    testo(x, "numero_iscrizione", numero_iscrizione);
    testo(x, "ordine", ordine);
    numero(x, "ti", Variabili001);
    numero(x, "te", Variabili002);
    numero(x, "ti_sum", Variabili005);
    numero(x, "te_sum", Variabili006);
    numero(x, "um_int", Variabili003);
    numero(x, "um_est", Variabili004);
    numero(x, "um_int_sum", Variabili007);
    numero(x, "um_est_sum", Variabili008);
    numero(x, "etasen", Parametri010);

    const auto zona = [](const char* prefisso, int z) {
        return QByteArray(prefisso) + char('A' + z - 1);
    };
    // The daily hours are held as a date: its day serial.
    for (int z = 1; z <= 6; ++z)
        x.ElementoAscii(zona("OreAccensioneZona", z),
                        FormatNumero(SerialeDaData(PeriodiRiscaldamento[size_t(z)][1]), QStringLiteral("#0")).toLatin1());
    for (int z = 1; z <= 6; ++z)
        x.Elemento(zona("DataInizioZona", z), data(PeriodiRiscaldamento[size_t(z)][2]));
    for (int z = 1; z <= 6; ++z)
        x.Elemento(zona("DataFineZona", z), data(PeriodiRiscaldamento[size_t(z)][3]));

    intero(x, "StampaProgettista", StampaProgettista);
    intero(x, "StampaNumeriPagina", StampaNumeriPagina);
    intero(x, "stampadata", StampaData);
    intero(x, "StampaPaginaIniziale", StampaPaginaIniziale);
    intero(x, "StampaColore", StampaColore);
    intero(x, "OptBackColor", OptBackColor);
    intero(x, "OptForeColor", OptForeColor);
    intero(x, "OptGridColor", OptGridColor);
    intero(x, "OptAxesColor", OptAxesColor);
    testo(x, "OptDrawFont", OptDrawFont);
    x.Elemento("OptDrawFontSize", numeroLocale(OptDrawFontSize));
    testo(x, "OptPrintFont", OptPrintFont);
    intero(x, "OptAddNumStru", OptAddNumStru);
    // Files of the program carry the background colour a second time here.
    intero(x, "OptBackColor", OptBackColor);
    testo(x, "DatabaseName", DatabaseName);

    // Degree-day point j (1..8) and S/V column i (1, 2), the columns outside.
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 8; ++j)
            numero(x, nome("FepTab", j, i), LimitiEPiResidenziali[size_t(j)][size_t(i)]);
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 8; ++j)
            numero(x, nome("FepTab2_", j, i), LimitiEPiAltriEdifici[size_t(j)][size_t(i)]);
    const std::pair<const char*, const std::array<float, 7>*> trasmittanze[] = {
        {"TrasmTermStruVertOpache", &TrasmTermStruVertOpache},
        {"TrasmTermStruOrizOpache", &TrasmTermStruOrizOpache},
        {"TrasmTermStruOrizOpache2", &TrasmTermStruOrizOpache2},
        {"TrasmTermChiusure", &TrasmTermChiusure},
    };
    for (const auto& [prefisso, tabella] : trasmittanze)
        for (int z = 1; z <= 6; ++z)
            numero(x, nome(prefisso, z), (*tabella)[size_t(z)]);
    x.Chiudi();
}

} // namespace caldavia
