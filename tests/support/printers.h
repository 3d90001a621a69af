#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <concepts>
#include <ostream>

// GoogleTest printers for the Qt value types our tests compare, so a failure shows the text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &value, std::ostream *os)
{
    *os << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QByteArray &value, std::ostream *os)
{
    *os << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QStringList &value, std::ostream *os)
{
    *os << '{';
    for (qsizetype i = 0; i < value.size(); ++i)
        *os << (i ? ", \"" : "\"") << value.at(i).toStdString() << '"';
    *os << '}';
}
QT_END_NAMESPACE

namespace TestSupport {

// Rows of a table of cases print as their name, so test lists show "empty_text", not bytes.
// A test file brings it in with `using TestSupport::PrintTo;` in the namespace of its rows.
template<typename Row>
    requires requires(const Row &row) {
        { row.name } -> std::convertible_to<const char *>;
    }
void PrintTo(const Row &row, std::ostream *os)
{
    *os << row.name;
}

} // namespace TestSupport
