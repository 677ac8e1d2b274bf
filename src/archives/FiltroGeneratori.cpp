/*
 * Keeps the state of a two-choice text filter and converts between it and a small expression
 * string. Choosing an option, typing and pressing a button lead to Espressione, whose result is
 * stored in Risposta. CondizioneFiltroGeneratori goes the other way and accepts just the two forms
 * that Espressione writes.
 */
#include "archives/FiltroGeneratori.h"

#include "archives/Archivio.h"

#include <QRegularExpression>

namespace caldavia {

void FiltroGeneratori::Carica() { Risposta.clear(); }

void FiltroGeneratori::ScegliOpzione(int i)
{
    if (i != Marca && i != Modello)
        return;
    opzione = i;
    okAbilitato = false;
    testoAbilitato[0] = testoAbilitato[1] = false;
    // The indices cross: option 0 enables box 1 and option 1 enables box 0.
    testoAbilitato[i == Marca ? 1 : 0] = true;
}

void FiltroGeneratori::CambiaTesto(int indice, const QString& t)
{
    if (indice != 0 && indice != 1)
        return;
    testo[indice] = indice == 1 ? t.left(LunghezzaMarca) : t;
    okAbilitato = !testo[0].trimmed().isEmpty() || !testo[1].trimmed().isEmpty();
}

QString FiltroGeneratori::Espressione() const
{
    if (opzione == Marca)
        return QStringLiteral("marca LIKE '%") + sql_apici(testo[1]) + QStringLiteral("%'");
    if (opzione == Modello)
        return QStringLiteral("modello LIKE '%") + sql_apici(testo[0]) + QStringLiteral("%'");
    return {};
}

void FiltroGeneratori::Premi(int pulsante)
{
    Risposta = pulsante == 0 ? Espressione() : QString();
}

std::optional<CondizioneSql> CondizioneFiltroGeneratori(Motore m, const QString& espressione)
{
    // The greedy group runs to the last %', so percent signs inside the text stay part of it.
    static const QRegularExpression re(QStringLiteral("^(marca|modello) LIKE '%(.*)%'$"),
                                       QRegularExpression::DotMatchesEverythingOption);
    const auto r = re.match(espressione);
    if (!r.hasMatch())
        return std::nullopt;
    QString testo = r.captured(2);
    // Inside the literal every apostrophe comes doubled.
    if (testo.count(QLatin1Char('\'')) != 2 * testo.count(QLatin1String("''")))
        return std::nullopt;
    // The value is bound, so dell''orto must become dell'orto again or the search would look for
    // two apostrophes.
    testo.replace(QLatin1String("''"), QLatin1String("'"));
    return CondizioneRicerca(
        m, r.captured(1) == QLatin1String("marca") ? QStringLiteral("Marca") : QStringLiteral("Modello"), testo, false);
}

} // namespace caldavia
