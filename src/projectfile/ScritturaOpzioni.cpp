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
    testo(x, "nome_progettista", Impostazioni().nome_progettista);
    testo(x, "provincia_iscrizione", Impostazioni().provincia_iscrizione);
    testo(x, "numero_iscrizione", Impostazioni().numero_iscrizione);
    testo(x, "ordine", Impostazioni().ordine);
    numero(x, "ti", Impostazioni().Variabili001);
    numero(x, "te", Impostazioni().Variabili002);
    numero(x, "ti_sum", Impostazioni().Variabili005);
    numero(x, "te_sum", Impostazioni().Variabili006);
    numero(x, "um_int", Impostazioni().Variabili003);
    numero(x, "um_est", Impostazioni().Variabili004);
    numero(x, "um_int_sum", Impostazioni().Variabili007);
    numero(x, "um_est_sum", Impostazioni().Variabili008);
    numero(x, "etasen", Impostazioni().Parametri010);

    const auto zona = [](const char* prefisso, int z) {
        return QByteArray(prefisso) + char('A' + z - 1);
    };
    // The daily hours are held as a date: its day serial.
    for (int z = 1; z <= 6; ++z)
        x.ElementoAscii(
            zona("OreAccensioneZona", z),
            FormatNumero(SerialeDaData(Impostazioni().PeriodiRiscaldamento[size_t(z)][1]), QStringLiteral("#0"))
                .toLatin1());
    for (int z = 1; z <= 6; ++z)
        x.Elemento(zona("DataInizioZona", z), data(Impostazioni().PeriodiRiscaldamento[size_t(z)][2]));
    for (int z = 1; z <= 6; ++z)
        x.Elemento(zona("DataFineZona", z), data(Impostazioni().PeriodiRiscaldamento[size_t(z)][3]));

    intero(x, "StampaProgettista", Impostazioni().StampaProgettista);
    intero(x, "StampaNumeriPagina", Impostazioni().StampaNumeriPagina);
    intero(x, "stampadata", Impostazioni().StampaData);
    intero(x, "StampaPaginaIniziale", Impostazioni().StampaPaginaIniziale);
    intero(x, "StampaColore", Impostazioni().StampaColore);
    intero(x, "OptBackColor", Impostazioni().OptBackColor);
    intero(x, "OptForeColor", Impostazioni().OptForeColor);
    intero(x, "OptGridColor", Impostazioni().OptGridColor);
    intero(x, "OptAxesColor", Impostazioni().OptAxesColor);
    testo(x, "OptDrawFont", Impostazioni().OptDrawFont);
    x.Elemento("OptDrawFontSize", numeroLocale(Impostazioni().OptDrawFontSize));
    testo(x, "OptPrintFont", Impostazioni().OptPrintFont);
    intero(x, "OptAddNumStru", Impostazioni().OptAddNumStru);
    // Files of the program carry the background colour a second time here.
    intero(x, "OptBackColor", Impostazioni().OptBackColor);
    testo(x, "DatabaseName", Impostazioni().DatabaseName);

    // Degree-day point j (1..8) and S/V column i (1, 2), the columns outside.
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 8; ++j)
            numero(x, nome("FepTab", j, i), Impostazioni().LimitiEPiResidenziali[size_t(j)][size_t(i)]);
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 8; ++j)
            numero(x, nome("FepTab2_", j, i), Impostazioni().LimitiEPiAltriEdifici[size_t(j)][size_t(i)]);
    const std::pair<const char*, const std::array<float, 7>*> trasmittanze[] = {
        {"TrasmTermStruVertOpache", &Impostazioni().TrasmTermStruVertOpache},
        {"TrasmTermStruOrizOpache", &Impostazioni().TrasmTermStruOrizOpache},
        {"TrasmTermStruOrizOpache2", &Impostazioni().TrasmTermStruOrizOpache2},
        {"TrasmTermChiusure", &Impostazioni().TrasmTermChiusure},
    };
    for (const auto& [prefisso, tabella] : trasmittanze)
        for (int z = 1; z <= 6; ++z)
            numero(x, nome(prefisso, z), (*tabella)[size_t(z)]);
    x.Chiudi();
}

} // namespace caldavia
