/*
 * Collects what the controls of a form page report and puts it in tab order. The formatting adders
 * build the text and pass it to the plain ones, which wrap it in a report and hand it to Add.
 */
#include "filing/document/TBlankReportList.h"

#include "foundation/collections/TPureList.h"

#include <algorithm>

TBlankReport& TBlankReportList::Items(int index) const
{
    if (index < 0 || index >= GetCount())
        throw EListError(PureFormat(QStringLiteral("List index out of bounds (%d)."), index));
    return *FItems[static_cast<std::size_t>(index)];
}

void TBlankReportList::Add(std::unique_ptr<TBlankReport> report)
{
    FItems.push_back(std::move(report));
}

void TBlankReportList::AddWarning(const QString& text, const QObject* control)
{
    Add(std::make_unique<TBlankReport>(rkWarning, control, text));
}

void TBlankReportList::AddError(const QString& text, const QObject* control)
{
    Add(std::make_unique<TBlankReport>(rkError, control, text));
}

void TBlankReportList::AddWarningFmt(const QString& pattern, std::initializer_list<TPureFormatArg> args,
                                     const QObject* control)
{
    AddWarning(PureFormat(pattern, args), control);
}

void TBlankReportList::AddErrorFmt(const QString& pattern, std::initializer_list<TPureFormatArg> args,
                                   const QObject* control)
{
    AddError(PureFormat(pattern, args), control);
}

void TBlankReportList::SortByTabOrder(const QList<const QObject*>& tabOrder)
{
    const int listed = static_cast<int>(tabOrder.size());
    for (int i = 0; i < GetCount(); ++i) {
        TBlankReport& report = *FItems[static_cast<std::size_t>(i)];
        const qsizetype place = tabOrder.indexOf(report.Control);
        // With 5 controls listed, the report at index 2 whose control is missing gets 2 + 5 = 7:
        // behind the listed places 0..4, and in insertion order among its like.
        report.Order = place >= 0 ? static_cast<int>(place) : i + listed;
    }
    // Reports of one control share an Order, so only a stable sort keeps them as they were added.
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const auto& a, const auto& b) { return a->Order < b->Order; });
}
