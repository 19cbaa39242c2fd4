/*
 * Builds the JSON layout of the print test page in code and hands it to the blank as its layout
 * source. Small helpers nest: components get their bounds, sheets take components as children, and
 * one box takes all sheets. PrintTestRows, PrintTestTitleRect and PrintTestTitle feed the layout
 * and are also public, so a test can compare printed output with the same geometry and texts that
 * were laid out. A change to them therefore moves both sides at once.
 */
#include "tests/support/formengine/TestPrintBlank.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int A4Width = 794;
constexpr int A4Height = 1123;
constexpr int RowCount = 40;
constexpr int RowHeight = 24;
// The title ends at 40 + 28 = 68, above the first row; the 40 rows end at 90 + 40 * 24 = 1050,
// which still leaves the bottom margin of the 1123 high sheet free.
constexpr int RowsTop = 90;
constexpr int Margin = 40;

// Takes the component by value, so callers can pass a braced list of properties and get the
// completed object back.
QJsonObject Bounds(QJsonObject component, const QRect& rect)
{
    component[QStringLiteral("Left")] = rect.left();
    component[QStringLiteral("Top")] = rect.top();
    component[QStringLiteral("Width")] = rect.width();
    component[QStringLiteral("Height")] = rect.height();
    return component;
}

QJsonObject Label(const QString& name, const QRect& rect, const QString& caption)
{
    return Bounds({{QStringLiteral("class"), QStringLiteral("TBlankLabel")},
                   {QStringLiteral("name"), name},
                   {QStringLiteral("Caption"), caption},
                   {QStringLiteral("AutoSize"), false}},
                  rect);
}

// Puts the rectangle's brush on the layer blPreprint, unlike a sheet's own brush, which names a
// colour only.
QJsonObject Mark(const QString& name, const QRect& rect, const QString& color)
{
    return Bounds({{QStringLiteral("class"), QStringLiteral("TBlankRectangle")},
                   {QStringLiteral("name"), name},
                   {QStringLiteral("Brush"),
                    QJsonObject{{QStringLiteral("Color"), color}, {QStringLiteral("Layer"), QStringLiteral("blPreprint")}}}},
                  rect);
}

QJsonObject Sheet(const QString& name, const QSize& size, const QString& format, const QString& color,
                  const QJsonArray& children)
{
    QJsonObject sheet{{QStringLiteral("class"), QStringLiteral("TBlankPage")},
                      {QStringLiteral("name"), name},
                      {QStringLiteral("Width"), size.width()},
                      {QStringLiteral("Height"), size.height()},
                      {QStringLiteral("Brush"), QJsonObject{{QStringLiteral("Color"), color}}},
                      {QStringLiteral("children"), children}};
    // Only SheetA5 names a format; for the other sheets the property is left out rather than
    // written empty.
    if (!format.isEmpty())
        sheet[QStringLiteral("Format")] = format;
    return sheet;
}

QJsonObject NumberedSheet(int sheet)
{
    QJsonArray children;
    // The sheet number keeps component names distinct across sheets: the first row of sheet 3
    // gives "S3R0Frame", "S3R0Caption" and "S3R0Value". Names count rows from 0, captions from 1.
    const QString prefix = QStringLiteral("S%1").arg(sheet);
    children.append(Label(prefix + QStringLiteral("Title"), PrintTestTitleRect(), PrintTestTitle(sheet)));
    const QList<TPrintTestRow> rows = PrintTestRows(sheet);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const TPrintTestRow& row = rows[i];
        const QString rowName = QStringLiteral("%1R%2").arg(prefix).arg(i);
        children.append(Bounds({{QStringLiteral("class"), QStringLiteral("TBlankRectangle")},
                                {QStringLiteral("name"), QString(rowName + QStringLiteral("Frame"))}},
                               row.Frame));
        // Each half keeps 4 units clear inside the frame. A frame at left 40, 714 wide, gives a
        // caption from 44, 349 wide, and a value of the same size shifted by 357 to 401.
        const QRect half(row.Frame.left() + 4, row.Frame.top() + 4, row.Frame.width() / 2 - 8, row.Frame.height() - 8);
        children.append(Label(rowName + QStringLiteral("Caption"), half, row.Caption));
        children.append(Label(rowName + QStringLiteral("Value"), half.translated(row.Frame.width() / 2, 0), row.Value));
    }
    return Sheet(QStringLiteral("Sheet%1").arg(sheet), QSize(A4Width, A4Height), QString(), QStringLiteral("#FFFFFF"),
                 children);
}

QByteArray PrintTestLayout()
{
    QJsonArray sheets;
    for (int sheet = 1; sheet <= PrintTestSheets; ++sheet)
        sheets.append(NumberedSheet(sheet));
    // Integer division makes this sheet 794 by 561. The wide sheet below swaps the A4 sides
    // instead.
    sheets.append(Sheet(QStringLiteral("SheetA5"), QSize(A4Width, A4Height / 2), QStringLiteral("pfA5"),
                        QStringLiteral("#FF0000"),
                        {Mark(QStringLiteral("A5Mark"), QRect(0, 0, 200, 100), QStringLiteral("#0000FF"))}));
    sheets.append(Sheet(QStringLiteral("SheetWide"), QSize(A4Height, A4Width), QString(),
                        QStringLiteral("#FFFFFF"),
                        {Mark(QStringLiteral("WideMark"), QRect(0, 0, 200, 100), QStringLiteral("#000000"))}));
    const QJsonObject box{{QStringLiteral("class"), QStringLiteral("TBlankBox")},
                          {QStringLiteral("name"), QStringLiteral("Box")},
                          {QStringLiteral("children"), sheets}};
    return QJsonDocument(QJsonObject{{QStringLiteral("root"), box}}).toJson(QJsonDocument::Compact);
}

} // namespace

// Rows touch without a gap, as each top is one row height below the last. The value differs for
// each row of each sheet, so a misplaced row shows: sheet 1 row 0 gives 1000 * 17 = 17000, sheet 2
// row 39 gives 2039 * 17 = 34663.
QList<TPrintTestRow> PrintTestRows(int sheet)
{
    QList<TPrintTestRow> rows;
    for (int i = 0; i < RowCount; ++i)
        rows.append({QRect(Margin, RowsTop + i * RowHeight, A4Width - 2 * Margin, RowHeight),
                     QStringLiteral("Řádek %1").arg(i + 1), QString::number((sheet * 1000 + i) * 17)});
    return rows;
}

QRect PrintTestTitleRect()
{
    return QRect(Margin, Margin, A4Width - 2 * Margin, 28);
}

QString PrintTestTitle(int sheet)
{
    return QStringLiteral("List %1").arg(sheet);
}

TBlankLayoutSource TPrintTestBlank::LayoutSource() const
{
    // The requested name is ignored, as there is just one layout. It is built on the first call
    // and kept for the process; the lambda captures nothing, so it does not depend on the blank's
    // lifetime.
    return [](const QString&) {
        static const QByteArray layout = PrintTestLayout();
        return layout;
    };
}
