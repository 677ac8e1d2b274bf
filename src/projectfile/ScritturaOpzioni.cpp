/*
 * Writes the user's settings as one Opzioni element, its children in a fixed sequence set by the
 * order of the calls. Small stateless helpers turn each kind of value into text: strings lose
 * their outer blanks, numbers go out as ASCII, dates get a substitute when invalid. Tables indexed
 * from 1 are unrolled into numbered or lettered element names, so the names depend on the loop
 * bounds as much as on the prefixes.
 */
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
    // The bound fine > inizio covers text made of blanks alone: with three blanks the first loop
    // stops at inizio = 3, this one does not run, and mid(3, 0) gives an empty text. Tabs and line
    // breaks are kept.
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
    // Seven significant digits in the 'g' form drop trailing zeros: 8.25 gives "8.25", then "8,25"
    // where the decimal sign is a comma, and 8 gives "8".
    QString t = QString::number(double(v), 'g', 7);
    t.replace(QLatin1Char('.'), Separatori().decimale);
    return t;
}

// The numbers follow the prefix with nothing between them, so nome("FepTab", 3, 1) gives
// "FepTab31". A negative b, the default, leaves the second number out.
QByteArray nome(const char* prefisso, int a, int b = -1)
{
    QByteArray n(prefisso);
    n += QByteArray::number(a);
    if (b >= 0)
        n += QByteArray::number(b);
    return n;
}

} // namespace

void SalvaXMLOpzioni(ScrittoreXml& x, const ImpostazioniUtente& impostazioni)
{
    x.Apri("Opzioni");
    testo(x, "nome_progettista", impostazioni.nome_progettista);
    testo(x, "provincia_iscrizione", impostazioni.provincia_iscrizione);
    testo(x, "numero_iscrizione", impostazioni.numero_iscrizione);
    testo(x, "ordine", impostazioni.ordine);
    numero(x, "ti", impostazioni.Variabili001);
    numero(x, "te", impostazioni.Variabili002);
    numero(x, "ti_sum", impostazioni.Variabili005);
    numero(x, "te_sum", impostazioni.Variabili006);
    numero(x, "um_int", impostazioni.Variabili003);
    numero(x, "um_est", impostazioni.Variabili004);
    numero(x, "um_int_sum", impostazioni.Variabili007);
    numero(x, "um_est_sum", impostazioni.Variabili008);
    numero(x, "etasen", impostazioni.Parametri010);

    // Zones 1 to 6 become the letters A to F: z = 3 gives 'A' + 2, which is C.
    const auto zona = [](const char* prefisso, int z) {
        return QByteArray(prefisso) + char('A' + z - 1);
    };
    // The daily hours are held as a date: its day serial.
    for (int z = 1; z <= 6; ++z)
        x.ElementoAscii(
            zona("OreAccensioneZona", z),
            FormatNumero(SerialeDaData(impostazioni.PeriodiRiscaldamento[size_t(z)][1]), QStringLiteral("#0"))
                .toLatin1());
    // The second index picks the part of the period: 1 the hours, 2 the start, 3 the end. Separate
    // loops keep the six elements of one kind together in the file.
    for (int z = 1; z <= 6; ++z)
        x.Elemento(zona("DataInizioZona", z), data(impostazioni.PeriodiRiscaldamento[size_t(z)][2]));
    for (int z = 1; z <= 6; ++z)
        x.Elemento(zona("DataFineZona", z), data(impostazioni.PeriodiRiscaldamento[size_t(z)][3]));

    intero(x, "StampaProgettista", impostazioni.StampaProgettista);
    intero(x, "StampaNumeriPagina", impostazioni.StampaNumeriPagina);
    intero(x, "stampadata", impostazioni.StampaData);
    intero(x, "StampaPaginaIniziale", impostazioni.StampaPaginaIniziale);
    intero(x, "StampaColore", impostazioni.StampaColore);
    intero(x, "OptBackColor", impostazioni.OptBackColor);
    intero(x, "OptForeColor", impostazioni.OptForeColor);
    intero(x, "OptGridColor", impostazioni.OptGridColor);
    intero(x, "OptAxesColor", impostazioni.OptAxesColor);
    testo(x, "OptDrawFont", impostazioni.OptDrawFont);
    // This size goes through numeroLocale and not numero, so its text in the file follows the
    // user's decimal separator.
    x.Elemento("OptDrawFontSize", numeroLocale(impostazioni.OptDrawFontSize));
    testo(x, "OptPrintFont", impostazioni.OptPrintFont);
    intero(x, "OptAddNumStru", impostazioni.OptAddNumStru);
    // Files of the program carry the background colour a second time here.
    intero(x, "OptBackColor", impostazioni.OptBackColor);
    testo(x, "DatabaseName", impostazioni.DatabaseName);

    // Degree-day point j (1..8) and S/V column i (1, 2), the columns outside.
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 8; ++j)
            numero(x, nome("FepTab", j, i), impostazioni.LimitiEPiResidenziali[size_t(j)][size_t(i)]);
    // The column is the outer loop, so FepTab2_11 to FepTab2_81 are written before FepTab2_12.
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 8; ++j)
            numero(x, nome("FepTab2_", j, i), impostazioni.LimitiEPiAltriEdifici[size_t(j)][size_t(i)]);
    // Seven floats for six zones: slot 0 is not written. The zone digit comes after the whole
    // prefix, so zone 1 of the third table is TrasmTermStruOrizOpache21, distinct from
    // TrasmTermStruOrizOpache2, which is zone 2 of the second.
    const std::pair<const char*, const std::array<float, 7>*> trasmittanze[] = {
        {"TrasmTermStruVertOpache", &impostazioni.TrasmTermStruVertOpache},
        {"TrasmTermStruOrizOpache", &impostazioni.TrasmTermStruOrizOpache},
        {"TrasmTermStruOrizOpache2", &impostazioni.TrasmTermStruOrizOpache2},
        {"TrasmTermChiusure", &impostazioni.TrasmTermChiusure},
    };
    for (const auto& [prefisso, tabella] : trasmittanze)
        for (int z = 1; z <= 6; ++z)
            numero(x, nome(prefisso, z), (*tabella)[size_t(z)]);
    x.Chiudi();
}

} // namespace caldavia
