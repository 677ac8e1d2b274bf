/*
 * Turns names and typed text into SQL fragments, folding case and accents alike on the column side
 * and on the bound side. CondizioneRicerca puts the pieces together: quoted name, folded
 * expression, escaped pattern, one placeholder and its value. UnisciCondizioni can then nest such
 * conditions, keeping the values in placeholder order.
 */
#include "archives/TestoSql.h"

namespace caldavia {

namespace {
// Accented letters folded in SQL, each to its plain lower-case letter.
struct Piega {
    const char16_t* da;
    const char* a;
};
// Both folding functions read this table, so the SQL and the bound value stay in step. Each da
// must be one UTF-16 unit, because PiegaTesto compares only da[0].
constexpr Piega lettereAccentate[] = {
    {u"à", "a"}, {u"á", "a"}, {u"À", "a"}, {u"Á", "a"}, {u"è", "e"}, {u"é", "e"}, {u"È", "e"}, {u"É", "e"},
    {u"ì", "i"}, {u"í", "i"}, {u"Ì", "i"}, {u"Í", "i"}, {u"ò", "o"}, {u"ó", "o"}, {u"Ò", "o"}, {u"Ó", "o"},
    {u"ù", "u"}, {u"ú", "u"}, {u"Ù", "u"}, {u"Ú", "u"},
};
} // namespace

// A closing quote inside the name is doubled so that it cannot end the name early: on SQL Server
// a]b becomes [a]]b].
QString Nome(Motore m, const QString& nome)
{
    switch (m) {
    case Motore::SqlServer: {
        QString n = nome;
        n.replace(QLatin1Char(']'), QLatin1String("]]"));
        return QLatin1Char('[') + n + QLatin1Char(']');
    }
    case Motore::PostgreSQL: {
        QString n = nome.toLower();
        n.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + n + QLatin1Char('"');
    }
    default: {
        QString n = nome;
        n.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + n + QLatin1Char('"');
    }
    }
}

QString EspressionePiegata(const QString& espressione)
{
    QString e = espressione;
    // Each pass wraps the previous expression in one more replace. Capital accented letters need
    // their own entries because SQLite's built-in lower() changes only ASCII.
    for (const Piega& p : lettereAccentate)
        e = QStringLiteral("replace(%1,'%2','%3')").arg(e, QString::fromUtf16(p.da), QLatin1String(p.a));
    return QStringLiteral("lower(%1)").arg(e);
}

QString PiegaTesto(const QString& testo)
{
    QString r;
    r.reserve(testo.size());
    for (QChar c : testo) {
        bool fatto = false;
        for (const Piega& p : lettereAccentate) {
            if (c == QChar(p.da[0])) {
                r += QLatin1String(p.a);
                fatto = true;
                break;
            }
        }
        if (!fatto)
            r += (c.unicode() < 128) ? c.toLower() : c;
    }
    return r;
}

QString EscapeLike(const QString& testo)
{
    QString r;
    r.reserve(testo.size() + 4);
    for (QChar c : testo) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('['))
            r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

CondizioneSql CondizioneRicerca(Motore m, const QString& colonna, const QString& testo, bool esatta)
{
    CondizioneSql c;
    c.sql = EspressionePiegata(Nome(m, colonna)) + QStringLiteral(" LIKE ? ESCAPE '\\'");
    const QString modello = EscapeLike(PiegaTesto(testo));
    // The outer % signs are added after escaping, so they stay wildcards: "Forlì_1" gives
    // %forli\_1%.
    c.valori << (esatta ? modello : QLatin1Char('%') + modello + QLatin1Char('%'));
    return c;
}

CondizioneSql UnisciCondizioni(const CondizioneSql& a, const QString& operatore, const CondizioneSql& b)
{
    CondizioneSql c;
    c.sql = QStringLiteral("(%1) %2 (%3)").arg(a.sql, operatore, b.sql);
    // The values of a come first, as its placeholders do in the joined text.
    c.valori = a.valori + b.valori;
    return c;
}

QVariant NullNumero() { return QVariant(QMetaType::fromType<double>()); }
QVariant NullTesto() { return QVariant(QMetaType::fromType<QString>()); }

} // namespace caldavia
