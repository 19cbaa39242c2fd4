/*
 * Builds a page with a dynamic table in code, without a layout file. The constructor lays out the
 * fields above the table, the table with its pattern row, the header labels and the footer. The
 * table calls BuildCell through OnBuildCell to create the control of a cell, and FillLines later
 * writes sample texts into those controls. FillLines relies on the order in which BuildCell added
 * them: the mark first, then the fields by column.
 */
#include "tests/support/formengine/TestLineTable.h"

#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankMark.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/shapes/TBlankSimpleShape.h"

#include <QStringList>

namespace {

constexpr int TableLeft = 30;
constexpr int TableTop = 150;
constexpr int MarkWidth = 30;
constexpr int ColumnWidth = 80;
constexpr int HeaderHeight = 32;

// Indexed by column, so there must be as many captions as TTestLineTable::Columns.
const QStringList Captions = {QStringLiteral("Ř."),      QStringLiteral("Datum"),  QStringLiteral("Doklad"), QStringLiteral("Odběratel"), QStringLiteral("DIČ"),
                              QStringLiteral("Základ"),  QStringLiteral("Sazba"),  QStringLiteral("Daň"),    QStringLiteral("Celkem"),    QStringLiteral("Pozn.")};

// A field of the page above the table, in its own drawn box.
void AddBoxedField(TBlankPage* page, const QString& name, const QString& caption, int left)
{
    auto* label = new TBlankLabel(page);
    label->SetAutoSize(false);
    label->SetBounds(left, 94, 60, 18);
    label->SetCaption(caption);
    auto* rectangle = new TBlankRectangle(page);
    // The box is one unit larger than the field on each side. With left 40 the label starts at 40,
    // the box at 100 and the field at 101.
    rectangle->SetBounds(left + 60, 90, 142, 23);
    auto* field = new TBlankCustomEdit(page);
    field->setObjectName(name);
    field->SetBounds(left + 61, 91, 140, 21);
    field->SetShape(rectangle);
    label->SetFocusControl(field);
}

} // namespace

TTestLineTable::TTestLineTable()
{
    FBox.SetBounds(0, 0, 860, 700);
    FPage = new TBlankPage(&FBox);
    FPage->SetBounds(0, 0, 794, 1123);
    AddBoxedField(FPage, QStringLiteral("Year"), QStringLiteral("Rok"), 40);
    AddBoxedField(FPage, QStringLiteral("CompanyId"), QStringLiteral("IČ"), 300);

    FTable = new TBlankDynamicTable(FPage);
    // The table is set up between BeginLayoutLoading and EndLayoutLoading; the cell builder is
    // assigned before loading ends.
    FTable->BeginLayoutLoading();
    // Ten columns and the eleven one-unit rules around them: 30 + 9 * 81 + 2 = 761.
    FTable->SetBounds(TableLeft, TableTop, MarkWidth + (Columns - 1) * (ColumnWidth + 1) + 2, 800);
    FTable->PatternRow().Cells().SetCount(Columns);
    for (int column = 0; column < Columns; ++column) {
        TBlankTableCell& cell = FTable->PatternRow().Cells().GetItem(column);
        cell.SetWidth(column == 0 ? MarkWidth : ColumnWidth);
        cell.SetBordered(true);
    }
    FTable->SetHeaderRowsCount(1);
    // One row more than BodyRows, because row 0 is the header.
    for (int row = 0; row <= BodyRows; ++row)
        FTable->Rows().Add().Cells().SetCount(Columns);
    FTable->Rows().GetItem(0).SetHeight(HeaderHeight);
    // Must match the group given to the footer field below.
    FTable->SetMovingGroup(QStringLiteral("Footer"));
    FTable->OnBuildCell = [this](TBlankDynamicTable*, TBlankTableRow*, TBlankTableCell* cell, TBlankTableLine* line,
                                 const TPlace& place) { BuildCell(*cell, *line, place); };
    FTable->EndLayoutLoading();

    // Follows the table's columns, one unit for each rule: the labels start at 31, 62, 143 and so
    // on.
    int left = TableLeft + 1;
    for (int column = 0; column < Columns; ++column) {
        const int width = column == 0 ? MarkWidth : ColumnWidth;
        auto* header = new TBlankLabel(FPage);
        header->SetAutoSize(false);
        header->SetAlignment(TAlignment::taCenter);
        header->SetBounds(left, TableTop + 1, width, HeaderHeight);
        header->SetCaption(Captions[column]);
        left += width + 1;
    }
    auto* footer = new TBlankCustomEdit(FPage);
    footer->setObjectName(QStringLiteral("Total"));
    footer->SetGroup(QStringLiteral("Footer"));
    // The left edge is 30 + 30 + 560 + 8 = 628, under the "Celkem" column. The top comes from the
    // table's height after loading has ended.
    footer->SetBounds(TableLeft + MarkWidth + 7 * ColumnWidth + 8, FTable->Top() + FTable->Height() + 8, ColumnWidth,
                      21);
}

void TTestLineTable::BuildCell(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place)
{
    // The controls already in the line give the column, so cells have to be built from left to
    // right and each call must add exactly one control.
    const int column = static_cast<int>(line.Controls.Count());
    TBlankItem* control = nullptr;
    if (column == 0) {
        auto* mark = new TBlankMark;
        // Centres the 13-unit mark: in a place 30 wide it starts 8 from the left.
        mark->SetBounds(place.Left + (place.Width - 13) / 2, place.Top + (place.Height - 13) / 2, 13, 13);
        mark->SetXPath(QStringLiteral("@vybrano"));
        mark->SetCheckedData(QStringLiteral("A"));
        mark->SetAutoOperations({});
        mark->SetSection(line.Section);
        mark->SetShape(FTable);
        control = mark;
    } else {
        auto* field = new TBlankCustomEdit;
        field->SetBounds(place.Left + 1, place.Top + 1, place.Width - 2, place.Height - 2);
        field->SetXPath(QStringLiteral("@s%1").arg(column));
        // Columns 5 to 8 hold the numbers: base, rate, tax and total.
        if (column >= 5 && column <= 8)
            field->SetAlignment(TAlignment::taRightJustify);
        field->SetAutoOperations({});
        field->SetSection(line.Section);
        field->SetShape(FTable);
        control = field;
    }
    control->setObjectName(QStringLiteral("L%1C%2").arg(line.Index).arg(column));
    cell.SetFocusControl(control);
    line.Controls.Add(control);
}

void TTestLineTable::FillLines()
{
    for (TBlankTableLine* line : FTable->Lines()) {
        const QList<TBlankItem*>& controls = line->Controls.Items();
        static_cast<TBlankMark*>(controls[0])->SetChecked(line->Index % 3 == 0);
        const int base = 1000 + 250 * line->Index;
        const QStringList texts = {QStringLiteral("%1.%2.2024").arg(line->Index % 28 + 1).arg(line->Index % 12 + 1),
                                   QStringLiteral("FV%1").arg(2024001 + line->Index),
                                   QStringLiteral("Odběratel %1").arg(line->Index + 1),
                                   QStringLiteral("CZ%1").arg(25596641 + line->Index),
                                   QString::number(base),
                                   QStringLiteral("21"),
                                   QString::number(base * 21 / 100),
                                   QString::number(base + base * 21 / 100),
                                   QString()};
        for (int column = 1; column < Columns; ++column)
            static_cast<TBlankCustomEdit*>(controls[column])->SetText(texts[column - 1]);
    }
}
