// The decimal's text reader and writers: every text either reads or is
// refused, and what reads is written as a text that reads back as the same
// value, directly and through a number pattern with room for every place.

#include "foundation/numbers/TDecimal.h"
#include "foundation/system/VexCommon.h"

#include <QLocale>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

bool Same(const TDecimal& a, const TDecimal& b)
{
    return a.IsNan() ? b.IsNan() : a == b;
}

void ExpectReadsAs(const QString& text, const TDecimal& value)
{
    const std::optional<TDecimal> read = TDecimal::Parse(text, u".");
    if (!read || !Same(*read, value))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The patterns write the locale's separators; "." keeps them readable.
    static const bool cLocale = [] {
        QLocale::setDefault(QLocale::c());
        return true;
    }();
    (void)cLocale;
    static const QString wholePattern = QStringLiteral("0.") + QString(TDecimal::MaxScale, u'#');

    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<TDecimal> value = TDecimal::Parse(text, u".");
    if (!value)
        return 0;
    const QString written = value->ToText();
    ExpectReadsAs(written, *value);
    if (TDecimal::FromText(written).ToText() != written)
        std::abort();
    ExpectReadsAs(FormatFloat(wholePattern, *value), *value);
    // The rounding patterns only have to write something.
    (void)FloatToText(QStringLiteral("+,"), u',', u' ', *value);
    (void)FloatToText(QStringLiteral("#,##0.00;(#,##0.00);\"nula\""), u',', u' ', *value);
    (void)FormatFloat(QStringLiteral("0.000E-00"), *value);
    return 0;
}
