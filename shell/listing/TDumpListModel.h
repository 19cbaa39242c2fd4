#pragma once

#include "shell/listing/ListingRules.h"
#include "shell/listing/TDump.h"

#include <QAbstractTableModel>
#include <functional>
#include <vector>

// The rows of a listing model as the listing's view sees them: seven
// columns, a check box (the mark) on item rows in the main column, row
// heights and colours by the row style. The rows are taken at Reset, so a
// model that fetched further rows is seen only at the next Reset.
class TDumpListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TDumpListModel(QObject* parent = nullptr);

    // A nil dump shows no rows. Marks are dropped.
    void Reset(YDump* dump, int mainColumn);
    YDump* GetDump() const { return FDump.get(); }
    int GetMainColumn() const { return FMainColumn; }
    // The heading fonts are the application font scaled.
    std::function<int(int)> FontScale = [](int height) { return height; };

    PureRef<YPureObject> GetRow(int row) const;
    // Nil for a heading.
    PureRef<YSubmissionItem> GetItem(int row) const;
    // Nil for an item row.
    PureRef<YDumpTitle> GetTitle(int row) const;
    bool IsItem(int row) const;
    int ItemCount() const { return FItemCount; }
    TRowStyle RowStyle(int row) const;

    bool IsMarked(int row) const { return FMarks[std::size_t(row)]; }
    const std::vector<bool>& GetMarks() const { return FMarks; }
    int MarkedCount() const;
    // Sets every mark; rows whose mark changed are repainted.
    void SetMarks(const std::vector<bool>& marks);
    // The marked items in row order, frozen.
    PureRef<TSubmissionItemList> MarkedItems() const;

    // A mark changed through the check box.
    std::function<void(int row)> OnCheckToggled;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The cell texts of an item row.
    static QString CellText(YSubmissionItem* item, int column);
    static constexpr QChar Bullet = QChar(0x2022);

private:
    void MarksChanged(int first, int last);

    PureRef<YDump> FDump;
    std::vector<PureRef<YPureObject>> FRows;
    // The item of each row taken once at Reset, nil for a heading: the view
    // asks for every role of every cell it paints.
    std::vector<PureRef<YSubmissionItem>> FItems;
    std::vector<bool> FMarks;
    int FItemCount = 0;
    int FMainColumn = lcSubject;
};
