/*
 * Makes GUIDs in the form the reports use and checks given ones, with the reason for a refusal.
 */
#include "jmhz/JehlaGuid.h"

#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"

#include <algorithm>
#include <array>

namespace {

constexpr qsizetype GuidLength = 36;
// Zero-based places of the hyphens in the 8-4-4-4-12 grouping: 8, then 8 + 1 + 4 = 13, 18 and 23.
constexpr std::array<qsizetype, 4> SeparatorPlaces = {8, 13, 18, 23};

} // namespace

QString NewUpperGuid()
{
    QString guid = NewGuidText();
    guid.remove(u'{').remove(u'}');
    return guid.toUpper();
}

bool ValidateGuid(const QString& value, const QString& name, QString& message)
{
    static const QString allowed = QStringLiteral("-0123456789abcdefABCDEF");
    // The length is checked before the separators because value[place] reads up to index 23, which
    // a shorter text does not have.
    QString problem;
    const auto illegal = std::find_if(value.cbegin(), value.cend(), [](QChar c) { return !allowed.contains(c); });
    if (value.isEmpty())
        problem = QStringLiteral("is missing or empty");
    else if (illegal != value.cend())
        problem = PureFormat(QStringLiteral("value \"%s\" is not valid GUID (contains illegal character \"%s\")"),
                             value, QString(*illegal));
    else if (value.size() != GuidLength)
        problem = PureFormat(QStringLiteral("value \"%s\" is not valid GUID (has length %d but required is %d)"), value,
                             static_cast<int>(value.size()), static_cast<int>(GuidLength));
    else if (std::any_of(SeparatorPlaces.begin(), SeparatorPlaces.end(),
                         [&value](qsizetype place) { return value[place] != u'-'; }))
        problem = PureFormat(QStringLiteral("value \"%s\" is not valid GUID (one or more separators \"-\" missing or "
                                            "are not at right positions)"),
                             value);
    // A valid value clears whatever message held. The value "12" with the name "Id" gives: Id
    // value "12" is not valid GUID (has length 2 but required is 36).
    message = problem.isEmpty() ? QString() : name + u' ' + problem;
    return problem.isEmpty();
}
