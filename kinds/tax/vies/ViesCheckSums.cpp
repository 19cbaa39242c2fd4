/*
 * Adds up one amount over a table whose rows are partly open for editing. Rows on the shown page
 * are read from their fields, so unsaved typing counts, and the rest from their stored attributes.
 */
#include "kinds/tax/vies/ViesCheckSums.h"

#include "formengine/TBlankNumberEdit.h"
#include "formengine/tables/TTableManager.h"
#include "formengine/tables/TableLinePages.h"
#include "kinds/tax/common/TaxInteger.h"

namespace {

// An empty sum stays empty, so one bad or overflowing addend blanks the whole result.
std::optional<qint64> Plus(std::optional<qint64> sum, qint64 value)
{
    qint64 result = 0;
    if (!sum || qAddOverflow(*sum, value, &result))
        return std::nullopt;
    return result;
}

} // namespace

std::optional<qint64> ViesCheckSum(YTableManager& rows, const QList<TBlankTableLine*>& shown, int firstShown,
                                   const QString& field, const QString& attribute)
{
    const int count = rows.GetLineCount();
    const int shownEnd = firstShown + static_cast<int>(shown.size());
    std::optional<qint64> sum = 0;
    for (int index = 0; index < count && sum; ++index) {
        // With firstShown 40 and 40 shown lines, rows 40 to 79 come from the fields, and row 40 is
        // shown[0].
        if (index >= firstShown && index < shownEnd) {
            // The cast is to a reference: a field that is no number edit throws std::bad_cast.
            auto& edit = dynamic_cast<TBlankNumberEdit&>(TableLineEdit(*shown[index - firstShown], field));
            if (edit.IsEmpty())
                continue;
            sum = edit.IsValid() ? Plus(sum, edit.GetAsInteger()) : std::nullopt;
            continue;
        }
        const QString text = rows.GetLine(index).GetAttribute(attribute).trimmed();
        if (text.isEmpty())
            continue;
        const std::optional<qint64> value = ReadTaxInteger(text);
        sum = value ? Plus(sum, *value) : std::nullopt;
    }
    return sum;
}

QString ViesSumText(std::optional<qint64> sum)
{
    return sum ? GroupedTaxInteger(*sum) : QString();
}
