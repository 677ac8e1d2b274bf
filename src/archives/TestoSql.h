#pragma once
// The text of the archive's statements, without a connection: the engines,
// names quoted for one of them, the case- and accent-blind comparison of
// names, LIKE patterns built from typed text, conditions with their bound
// values, the column values of an insert and the typed NULLs. A caller that
// only describes what to select or store (a search, a picker's condition)
// needs nothing else; running a statement is archives/Dialetto.h.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <utility>
#include <vector>

namespace caldavia {

enum class Motore { SQLite, PostgreSQL, SqlServer, Altro };

// A table or column name ready for a statement: quoted ("x", [x]) and, on
// PostgreSQL, in lower case. Only names from the program's fixed lists (or
// names read back from the database's catalogue) go through here.
QString Nome(Motore m, const QString& nome);

// The text of a name compared without regard to case and accents, in SQL
// (applied to an expression) and in C++ (applied to a value to be bound). Both
// fold the same letters: a-z, A-Z and the accented vowels of Italian names.
QString EspressionePiegata(const QString& espressione);
QString PiegaTesto(const QString& testo);

// The typed text with the LIKE wildcards (%, _, [) and the escape character
// itself escaped by a backslash, for "LIKE ? ESCAPE '\'".
QString EscapeLike(const QString& testo);

// A condition with its bound values, to be appended to a WHERE clause.
struct CondizioneSql {
    QString sql;          // for instance ("Comune" folded) LIKE ? ESCAPE '\'
    QVariantList valori;  // bound in order
};

// The archive searches by a typed name: with esatta the column equals the
// text, otherwise the column holds it anywhere; case and accents do not count
// and the text's own % _ [ are literal characters.
CondizioneSql CondizioneRicerca(Motore m, const QString& colonna, const QString& testo, bool esatta);

// Two conditions joined by an operator ("AND", "OR"), each in brackets.
CondizioneSql UnisciCondizioni(const CondizioneSql& a, const QString& operatore, const CondizioneSql& b);

// Column values of an insert, in order.
using ValoriRiga = std::vector<std::pair<QString, QVariant>>;

// A NULL of a numeric or text column, typed for the drivers that need it.
QVariant NullNumero();
QVariant NullTesto();

} // namespace caldavia
