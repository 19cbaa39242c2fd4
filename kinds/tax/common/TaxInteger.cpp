/*
 * Reads 64-bit integers from text and writes them with blanks between thousands, both over the
 * whole range including the lowest value.
 */
#include "kinds/tax/common/TaxInteger.h"

#include <limits>

std::optional<qint64> ReadTaxInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    // Accumulated as a negative number, so that the lowest value fits too.
    qint64 value = 0;
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        // Asks before the step whether value * 10 - digit would pass the lowest value: behind
        // 922337203685477580 an 8 still fits, a 9 does not.
        if (value < (lowest + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        if (value == lowest)
            return std::nullopt;
        value = -value;
    }
    return value;
}

QString GroupedTaxInteger(qint64 value)
{
    // Negated as unsigned, since the magnitude of the lowest value does not fit qint64.
    const QString digits = QString::number(value < 0 ? -static_cast<quint64>(value) : static_cast<quint64>(value));
    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Counts from the right: in 1234567 blanks go before the 2 and the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += u' ';
        text += digits[i];
    }
    return value < 0 ? u'-' + text : text;
}
