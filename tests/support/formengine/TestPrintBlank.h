#pragma once

#include "formengine/TBlank.h"

#include <QList>
#include <QRect>

// The sheets of the print test page: "Sheet1" … "Sheet30", A4 portrait, each
// titled "List <n>" above framed rows of a caption and a value; "SheetA5", an
// A5 sheet whose background is red with a blue mark (pre-print layer) at its
// top left; "SheetWide", a landscape A4 sheet, white with a black mark at its
// top left.
inline constexpr int PrintTestSheets = 30;

// One framed row of a numbered sheet, in the sheet's units.
struct TPrintTestRow
{
    QRect Frame;
    QString Caption;
    QString Value;
};
QList<TPrintTestRow> PrintTestRows(int sheet);
// The title of a numbered sheet, in the sheet's units.
QRect PrintTestTitleRect();
QString PrintTestTitle(int sheet);

// The print test page as a form page class: register it with
// RegisterBlankClass<TPrintTestBlank>() before locations name it.
class TPrintTestBlank : public TBlank
{
    PURE_CLASS(TPrintTestBlank, TBlank)
public:
    QString LayoutName() const override { return QStringLiteral("PrintTestPage"); }

protected:
    TBlankLayoutSource LayoutSource() const override;
};
