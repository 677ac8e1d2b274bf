#include "calc/FattoriCorrezione.h"

namespace caldavia {

namespace {

using Tabella = std::vector<std::pair<QString, float>>;

// The first nine rows of both tables.
Tabella conRigheComuni(std::initializer_list<std::pair<QString, float>> coda)
{
    Tabella t = {
        {QStringLiteral("Ambiente con una parete esterna"), 0.4f},
        {QStringLiteral("Ambiente senza serramenti esterni e con almeno due pareti esterne"), 0.5f},
        {QStringLiteral("Ambiente con serramenti esterni e con almeno due pareti esterne (per esempio autorimesse)"),
         0.6f},
        {QStringLiteral("Ambiente con tre pareti esterne (per esempio vani scala esterni)"), 0.8f},
        {QStringLiteral("Piano interrato o seminterrato senza finestre o serramenti esterni"), 0.5f},
        {QStringLiteral("Piano interrato o seminterrato con finestre o serramenti esterni"), 0.8f},
        {QStringLiteral("Sottotetto tasso di ventilazione elevato senza rivestimento con feltro o assito"), 1.0f},
        {QStringLiteral("Sottotetto altro tetto non isolato"), 0.9f},
        {QStringLiteral("Sottotetto tetto isolato"), 0.7f},
    };
    t.insert(t.end(), coda);
    return t;
}

} // namespace

const Tabella& TabellaFattoreBtrx()
{
    static const Tabella t = conRigheComuni({
        {QStringLiteral("Aree interne di circolazione "), 0.0f},
        {QStringLiteral("Aree interne di circolazione liberamente ventilate"), 1.0f},
    });
    return t;
}

const Tabella& TabellaFattoreBu()
{
    static const Tabella t = conRigheComuni({
        {QStringLiteral("Disimpegni interni "), 0.0f},
        {QStringLiteral("Disimpegni ventilati"), 1.0f},
        {QStringLiteral("Solette sospese (soletta sopra vespaio)"), 0.8f},
    });
    return t;
}

} // namespace caldavia
