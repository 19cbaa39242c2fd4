// Date texts read by patterns, and the program's fixed date-time text: a text
// either reads as a valid moment or raises the conversion error, and what
// reads survives the fixed text form.
//
// Input: the text, a line break, the patterns, a line break, options (the
// first character delimits the patterns, "y" expands years).

#include "FuzzSupport.h"

#include "foundation/object/Exception.h"
#include "foundation/text/DateTimeText.h"

#include <cmath>

namespace {

void CheckMoment(TDateTime value, const QString& source)
{
    // Before 30 December 1899 the time of day counts backwards from the day.
    const int year = DateOf(value).year();
    if (year < 1 || year > 9999)
        FuzzFailure("a text reads as a moment of the years 1 to 9999", source);
    if (value == 0)
        return;
    const QString text = DateTimeToText(value);
    const TDateTime again = TextToDateTime(text, false);
    // Equal to the millisecond.
    if (std::abs(again - value) * MSecsPerDay >= 0.5)
        FuzzFailure("a moment survives its fixed text form", source + u'\n' + text);
    if (TextToDateTime(text, true) != again)
        FuzzFailure("the fixed text form reads the same split into fields", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList lines = QString::fromUtf8(FuzzInput(data, size)).split(u'\n');
    const QString text = lines.value(0);
    const QString patterns = lines.value(1);
    const QString options = lines.value(2);
    const QChar delimiter = options.isEmpty() ? QChar(u'|') : options.at(0);
    const bool expandYears = options.contains(u'y');

    try {
        CheckMoment(TextToDateTimeByFormats(text, patterns, delimiter, expandYears), text + u'\n' + patterns);
    } catch (const EConvertError&) {
    }
    try {
        CheckMoment(TextToDateTimeByFormat(text, patterns), text + u'\n' + patterns);
    } catch (const EConvertError&) {
    }
    for (const bool split : {false, true}) {
        try {
            CheckMoment(TextToDateTimeOrZero(text, split), text);
        } catch (const EConvertError&) {
        }
    }
    return 0;
}
