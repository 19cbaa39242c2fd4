/*
 * Sorts a form's rows by their number without losing those whose number is missing or wrong.
 */
#include "kinds/social/reldp/ReldpRowElements.h"

#include <algorithm>
#include <limits>

QList<TXmlNode> RowElementsInOrder(const TXmlNode& form, const QString& name)
{
    struct TNumbered
    {
        qint64 Number;
        TXmlNode Element;
    };
    QList<TNumbered> rows;
    for (const TXmlNode& element : form.SelectNodes(QStringLiteral("items/") + name)) {
        bool ok = false;
        const qint64 number = element.GetAttribute(QStringLiteral("row")).trimmed().toLongLong(&ok);
        // An unusable number counts as the largest, so the stable sort leaves such rows last in
        // document order: "2", "", "1", "0" come out as "1", "2", "", "0".
        rows.append({ok && number > 0 ? number : std::numeric_limits<qint64>::max(), element});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TNumbered& a, const TNumbered& b) { return a.Number < b.Number; });
    QList<TXmlNode> result;
    result.reserve(rows.size());
    for (const TNumbered& row : std::as_const(rows))
        result.append(row.Element);
    return result;
}
