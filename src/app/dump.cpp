// caldavia-dump: prints what the program reads from its files as JSON, for
// tests and for anyone checking a file. Errors go to standard error with the
// program's own message, and the exit code is not zero.
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cstdio>

namespace {

int stampa(const QJsonObject& oggetto)
{
    const QByteArray testo = QJsonDocument(oggetto).toJson(QJsonDocument::Indented);
    std::fwrite(testo.constData(), 1, size_t(testo.size()), stdout);
    return 0;
}

int uso()
{
    std::fputs("uso: caldavia-dump --version\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argomenti = QCoreApplication::arguments().mid(1);
    if (argomenti.isEmpty())
        return uso();
    const QString verbo = argomenti.first();
    if (verbo == QLatin1String("--version"))
        return stampa(QJsonObject{{QStringLiteral("program"), QStringLiteral("Caldavia 6")},
                                  {QStringLiteral("version"), QStringLiteral(CALDAVIA_VERSION)}});
    return uso();
}
