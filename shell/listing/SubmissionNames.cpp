/*
 * Translates stored classification values into display texts through fixed tables and implements
 * the value object for an empty listing. The storage, flow and tag names share NameIn, while state
 * classes have their own lookup because their numbering starts elsewhere.
 */
#include "shell/listing/SubmissionNames.h"

#include <array>

namespace {

// Values count from 1: with three names, 3 gives the last one, while 0 and 4 come back as "0" and
// "4".
template <std::size_t N>
QString NameIn(const std::array<QString, N>& names, int value)
{
    if (value >= 1 && value <= int(N))
        return names[std::size_t(value - 1)];
    return QString::number(value);
}

} // namespace

QString StorageName(TSubmissionStorage storage)
{
    static const std::array<QString, 3> names{QStringLiteral("Rozpracované"), QStringLiteral("Archiv"),
                                              QStringLiteral("Koš")};
    return NameIn(names, int(storage));
}

QString FlowName(TSubmissionFlow flow)
{
    static const std::array<QString, 2> names{QStringLiteral("Rozpracované"), QStringLiteral("Příchozí")};
    return NameIn(names, int(flow));
}

QString TagName(TSubmissionTag tag)
{
    static const std::array<QString, 5> names{QStringLiteral("Formuláře"), QStringLiteral("Dokumenty"),
                                              QStringLiteral("Faktury"), QStringLiteral("Doručenky"),
                                              QStringLiteral("Privátní")};
    return NameIn(names, int(tag));
}

QString SubmissionStateClassName(TSubmissionStateClass stateClass)
{
    static const std::array<QString, 4> names{QStringLiteral("Ready"), QStringLiteral("Processing"),
                                              QStringLiteral("Error"), QStringLiteral("Success")};
    // State classes count from 0, so 0 is "Ready", 3 is "Success" and 4 would show as "4".
    const int index = int(stateClass);
    return index < int(names.size()) ? names[std::size_t(index)] : QString::number(index);
}

void SetSubmissionState(const QString& text, TSubmissionStateClass stateClass, TSubmissionState& state)
{
    state.Text = text;
    state.StateClass = stateClass;
}

TDumpEmptyInfo::TDumpEmptyInfo(QString title, std::uint8_t kind, QString text)
    : FTitle(std::move(title))
    , FText(std::move(text))
    , FKind(kind)
{
}

bool TDumpEmptyInfo::Equals(YPureObject* other)
{
    // Comparison goes through the interface, so another implementation with the same title, text
    // and kind is equal too. Null or an object without the interface is unequal.
    const PureRef<YDumpEmptyInfo> info = other ? other->TryAs<YDumpEmptyInfo>() : nullptr;
    return info && info->GetTitle() == FTitle && info->GetText() == FText && info->GetKind() == FKind;
}
