#include "platform/Date.h"

#include <QRegularExpression>

#include <cmath>

namespace caldavia {

namespace {
// The range of day serials: 01/01/0100 to 31/12/9999.
constexpr double SerialeMinimo = -657434.0;
constexpr double SerialeMassimo = 2958465.0;
} // namespace

QDate DataZero() { return QDate(1899, 12, 30); }

double SerialeDaData(const QDate& data)
{
    return data.isValid() ? double(DataZero().daysTo(data)) : 0.0;
}

// The fraction of a serial is the time of day, counted away from day 0 for
// negative serials too (-1.5 is noon of 29/12/1899): the day is the whole part.
QDate DataDaSeriale(double seriale)
{
    if (!std::isfinite(seriale))
        return {};
    const double giorni = std::trunc(seriale);
    if (giorni < SerialeMinimo || giorni > SerialeMassimo)
        return {};
    return DataZero().addDays(qint64(giorni));
}

QString TestoData(const QDate& data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Two-digit years: 00 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999.
std::optional<QDate> LeggiData(const QString& testo)
{
    const QString t = testo.trimmed();
    static const QRegularExpression data(
        QStringLiteral("^(\\d{1,2})([/.-])(\\d{1,2})\\2(\\d{1,4})$"));
    if (const auto m = data.match(t); m.hasMatch()) {
        int anno = m.captured(4).toInt();
        if (m.captured(4).size() <= 2)
            anno += anno < 30 ? 2000 : 1900;
        const QDate d(anno, m.captured(3).toInt(), m.captured(1).toInt());
        if (d.isValid())
            return d;
        return std::nullopt;
    }
    static const QRegularExpression numero(QStringLiteral("^[+-]?\\d+([.,]\\d*)?$"));
    if (numero.match(t).hasMatch()) {
        QString n = t;
        n.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double seriale = n.toDouble(&ok);
        if (ok) {
            const QDate d = DataDaSeriale(seriale);
            if (d.isValid())
                return d;
        }
    }
    return std::nullopt;
}

} // namespace caldavia
