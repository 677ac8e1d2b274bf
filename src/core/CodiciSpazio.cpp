/*
 * Translates between the integer codes of a structure's zone, room and adjacency and a pair of
 * kind and number. Decoding takes the number from the remainder by 1000 and the kind from the
 * range; CodificaSpazio adds them together again, and SiglaZona writes a decoded zone as a label.
 * A code or number outside the scheme ends as Nessuno, 0 or an empty text.
 */
#include "core/CodiciSpazio.h"

#include "platform/TestoNumeri.h"

namespace caldavia {

namespace {

constexpr int UltimoNumero = 999;

// A zone or room of one of the three kinds, by the thousands of its code.
CodiceSpazio di_un_genere(int codice)
{
    // 2003 gives 3 and the unheated kind; 1000 and 2000 leave a remainder of 0 and are refused.
    const int numero = codice % 1000;
    if (codice < 1 || codice >= AdiacenzaTerreno || numero == 0)
        return {};
    const GenereSpazio genere = codice < CodiceTemperaturaCostante ? GenereSpazio::Riscaldato
                                : codice < CodiceNonRiscaldato    ? GenereSpazio::TemperaturaCostante
                                                                  : GenereSpazio::NonRiscaldato;
    return {genere, numero};
}

} // namespace

CodiceSpazio DecodificaZonaLocale(int codice) { return di_un_genere(codice); }

CodiceSpazio DecodificaAdiacenza(int codice)
{
    // The fixed codes come first, because di_un_genere would read 1 as heated zone 1.
    switch (codice) {
    case AdiacenzaEsterno:
        return {GenereSpazio::Esterno, 0};
    case AdiacenzaTerreno:
        return {GenereSpazio::Terreno, 0};
    case AdiacenzaInterna:
        return {GenereSpazio::Interno, 0};
    default:
        break;
    }
    const CodiceSpazio c = di_un_genere(codice);
    // 2 to 999 name heated spaces, which are no adjacency.
    return c.genere == GenereSpazio::Riscaldato ? CodiceSpazio{} : c;
}

int16_t CodificaSpazio(GenereSpazio genere, int numero)
{
    // A number of 1000 would run into the next kind's codes.
    const bool numerato = numero >= 1 && numero <= UltimoNumero;
    switch (genere) {
    case GenereSpazio::Nessuno:
        return 0;
    case GenereSpazio::Riscaldato:
        return numerato ? int16_t(numero) : int16_t(0);
    case GenereSpazio::TemperaturaCostante:
        return numerato ? int16_t(CodiceTemperaturaCostante + numero) : int16_t(0);
    case GenereSpazio::NonRiscaldato:
        return numerato ? int16_t(CodiceNonRiscaldato + numero) : int16_t(0);
    case GenereSpazio::Esterno:
        return AdiacenzaEsterno;
    case GenereSpazio::Terreno:
        return AdiacenzaTerreno;
    case GenereSpazio::Interno:
        return AdiacenzaInterna;
    }
    return 0;
}

QString SiglaZona(int codice)
{
    const CodiceSpazio c = DecodificaZonaLocale(codice);
    const char* sigla = c.genere == GenereSpazio::Riscaldato            ? "ZT"
                        : c.genere == GenereSpazio::TemperaturaCostante ? "ZTC"
                        : c.genere == GenereSpazio::NonRiscaldato       ? "ZNR"
                                                                        : nullptr;
    return sigla ? QLatin1String(sigla) + FormatNumero(c.numero, QStringLiteral("#00")) : QString();
}

} // namespace caldavia
