#pragma once

#include "filing/document/TBlankReport.h"
#include "foundation/text/PureFormat.h"

#include <QList>
#include <memory>
#include <vector>

// The reports of one check of one form page, in the order in which its
// controls added them. Owns its reports.
class TBlankReportList
{
public:
    int GetCount() const { return static_cast<int>(FItems.size()); }
    // Raises EListError outside 0..GetCount - 1.
    TBlankReport& Items(int index) const;

    void Add(std::unique_ptr<TBlankReport> report);
    void AddWarning(const QString& text, const QObject* control);
    void AddError(const QString& text, const QObject* control);
    // The text is formatted once, when the report is added.
    void AddWarningFmt(const QString& pattern, std::initializer_list<TPureFormatArg> args, const QObject* control);
    void AddErrorFmt(const QString& pattern, std::initializer_list<TPureFormatArg> args, const QObject* control);

    // Orders the reports by their controls' places in the tab order given (the
    // focus chain of the page's box). Reports of controls outside it (drawn or
    // hidden ones) come last and keep their order among themselves.
    void SortByTabOrder(const QList<const QObject*>& tabOrder);

private:
    std::vector<std::unique_ptr<TBlankReport>> FItems;
};
