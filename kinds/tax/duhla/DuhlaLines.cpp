/*
 * Writes the page path of a table line and reads the line index back from one. Both directions use
 * the same step name, so they have to change together.
 */
#include "kinds/tax/duhla/DuhlaLines.h"

#include "filing/document/TParametrizedPath.h"

namespace {

const QString PageStep = QStringLiteral("Page");
const QString LineStep = QStringLiteral("LineIndex");
const QString MenuButton = QStringLiteral("LineMenuButton");

} // namespace

QString DuhlaLinePagePath(int index, TDuhlaLineFocus focus, const QString& firstField)
{
    // Index 2 with FirstField gives the steps Page, LineIndex with 2, and the field's name; with
    // None the path ends at the line.
    TParametrizedPath path;
    path.AppendName(PageStep);
    path.AppendStep(LineStep, QString::number(index));
    if (focus == TDuhlaLineFocus::FirstField)
        path.AppendName(firstField);
    else if (focus == TDuhlaLineFocus::MenuButton)
        path.AppendName(MenuButton);
    return path.GetText();
}

int DuhlaLineIndexOf(const QString& pagePath)
{
    TParametrizedPath path;
    path.SetText(pagePath);
    const TNamedValueList& steps = path.GetSteps();
    const int step = steps.IndexOfName(LineStep);
    if (step < 0)
        return -1;
    // A value that is no number, or is negative, counts as no line.
    bool isNumber = false;
    const int index = steps.GetItem(step).Value().toInt(&isNumber);
    return isNumber && index >= 0 ? index : -1;
}
