/*
 * Gives the shared state its start values and owns the temporary folder of the running process.
 * The state, the folder object and the folder's path sit in function-local statics, so each comes
 * into being at its first use. InizializzaDatiApplicazione has to run before FileTemporaneo, which
 * only joins a name to the path recorded there.
 */
#include "core/StatoApplicazione.h"

#include "core/Progetto.h"
#include "platform/TestoNumeri.h"
#include "platform/Versione.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

namespace caldavia {

namespace {
std::unique_ptr<QTemporaryDir>& cartella()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}
// The path of the process's temporary folder as InizializzaDatiApplicazione
// last gave it ("" before).
QString& percorsoCartella()
{
    static QString percorso;
    return percorso;
}
} // namespace

StatoApplicazione& Stato()
{
    static StatoApplicazione stato;
    return stato;
}

void AzzeraStato(StatoApplicazione& stato)
{
    // Every field returns to its in-class initialiser, so CartellaTemporanea becomes empty too;
    // the path FileTemporaneo uses is held apart and survives.
    stato = StatoApplicazione{};
}

QString NomeMese(int mese)
{
    static const char* const mesi[12] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                         "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
    return mese >= 1 && mese <= 12 ? QString::fromLatin1(mesi[mese - 1]) : QString();
}

void InizializzaVariabili(StatoApplicazione& stato, Progetto& p)
{
    InizializzaVariabili(stato);
    p.NomeProgetto = QStringLiteral("(senza nome)");
    p.ProgettoModificato = false;
    p.ProgettoMaiSalvato = true;
}

void InizializzaVariabili(StatoApplicazione& stato)
{
    stato.PiGreco = float(4.0 * std::atan(1.0));
    stato.ProgettoAperto = false;
    static const int16_t giorni[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Slot 0 of both arrays stays unused, so a month number is the index itself. February has 28
    // days whatever the year.
    for (int m = 1; m <= 12; ++m) {
        stato.NomiMesi[m] = NomeMese(m);
        stato.GiorniMese[m] = giorni[m - 1];
    }
    stato.GraficiAperto = stato.DispersioniAperto = stato.AnteprimaReport = stato.AnteprimaReportCert = false;

    // Clears row 0 and column 0 as well, which the loop from 1 below does not reach.
    for (auto& riga : stato.CoefficientiVento)
        for (float& c : riga)
            c = 0.0f;
    const float righe[4][4] = {{0.0f, 0.0f, 0.015f, 0.025f},
                               {0.959f, 0.29f, 0.088f, 0.878f},
                               {0.959f, 0.29f, 0.088f, 0.878f},
                               {0.979f, 0.594f, 0.092f, 0.919f}};
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            stato.CoefficientiVento[i][j] = righe[i - 1][j - 1];
}

void ImpostaSeparatoriDecimali()
{
    // One character is kept of each separator; an empty one falls back to the Italian form, as in
    // 1.234,5.
    const QLocale locale;
    const QString dec = locale.decimalPoint();
    const QString mig = locale.groupSeparator();
    Separatori().decimale = dec.isEmpty() ? QLatin1Char(',') : dec.at(0);
    Separatori().migliaia = mig.isEmpty() ? QLatin1Char('.') : mig.at(0);
}

void InizializzaDatiApplicazione(StatoApplicazione& stato)
{
    stato.SistemaOperativoSupportato = true;
    // The two-digit minor number keeps its weight: 6 and 5 make "006.05", hence 6.05 and not 6.5.
    stato.NumeroVersione = float(
        LeggiNumeroIniziale(QString::asprintf("%03d.%02d", VersioneMaggiore, VersioneMinore)));
    if (!cartella()) {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
        // QTemporaryDir does not create missing parent folders, so the base must exist first.
        QDir().mkpath(base);
        cartella() = std::make_unique<QTemporaryDir>(base + QStringLiteral("/caldavia-XXXXXX"));
    }
    // When the folder could not be created, files go straight into the system's temporary folder.
    percorsoCartella() = cartella()->isValid() ? QDir::cleanPath(cartella()->path()) : QDir::cleanPath(QDir::tempPath());
    stato.CartellaTemporanea = percorsoCartella();
}

QString FileTemporaneo(const QString& nome) { return percorsoCartella() + QLatin1Char('/') + nome; }

void RimuoviCartellaTemporanea()
{
    // Dropping the object lets a later InizializzaDatiApplicazione make a new folder.
    if (cartella()) {
        cartella()->remove();
        cartella().reset();
    }
}

} // namespace caldavia
