#pragma once

#include "formengine/shapes/TBlankImage.h"
#include "kinds/tax/duhla/DuhlaColumns.h"

#include <functional>

class TBlankDynamicTable;
class TBlankPopupMenu;
class TBlankTableCell;
class TBlankTableLine;
class TBlankTableRow;
class TXmlDictionary;
struct TPlace;

// The mark of a participant whose settled overpayment is broken down; a
// click goes to the breakdown of the participant it holds.
class TDuhlaBreakdownSymbol : public TBlankImage
{
public:
    using TBlankImage::TBlankImage;

    // The participant key; the symbol's tag.
    qint64 Key = 0;
    std::function<void(qint64 key)> OnClick;

    bool MouseDown(const QPoint& point, Qt::MouseButton button) override;
};

// Builds the controls of one cell of a line table from the column the cell
// belongs to: the field, placed and sized after the cell, in the line's
// section, with the extras its column names. The controls are the page's and
// join the line's control list.
class TDuhlaCellBuilder
{
public:
    // Fields are the cell's width less widthInset wide.
    TDuhlaCellBuilder(TBlankDynamicTable& table, int widthInset) : FTable(table), FWidthInset(widthInset) {}

    const TXmlDictionary* Dictionary = nullptr;
    TBlankPopupMenu* BreakdownMenu = nullptr;
    std::function<void(qint64 key)> OnBreakdownClick;

    // The column of the cell among columns; nil when none has it.
    static const TDuhlaColumn* ColumnOf(const QList<TDuhlaColumn>& columns, int cell);
    // The cell's index in its row.
    static int IndexOf(TBlankTableRow& row, const TBlankTableCell& cell);
    // The cell's main control.
    TBlankItem* Build(const TDuhlaColumn& column, TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place);

private:
    TBlankItem* MakeField(const TDuhlaColumn& column, TBlankTableLine& line);
    void Adopt(TBlankItem* item, TBlankTableLine& line, const QString& name);

    TBlankDynamicTable& FTable;
    const int FWidthInset;
};
