#pragma once
// Dates as day serials counted from 30/12/1899 (serial 0) and as "dd/mm/yyyy".
#include <QDate>
#include <QString>
#include <optional>

namespace caldavia {

QDate DataZero(); // 30/12/1899
double SerialeDaData(const QDate& data);
QDate DataDaSeriale(double seriale); // the whole days of the serial
QString TestoData(const QDate& data); // "dd/mm/yyyy"
// Reads "dd/mm/yyyy" (also d/m/yy and "-" or "." separators) or a plain day
// serial; nothing when the text is no date.
std::optional<QDate> LeggiData(const QString& testo);

} // namespace caldavia
