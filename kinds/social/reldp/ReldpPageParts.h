#pragma once

#include "formengine/BlankInterfaces.h"
#include "formengine/TBlankItem.h"
#include "formengine/TBlankNumberEdit.h"

#include <QList>
#include <array>
#include <cstdint>

// What the record pages of both periods do alike with their rows of periods.

// While it lives the item's widget paints nothing: rows and what follows
// them move in one pass.
class TPaintingSuspended
{
public:
    explicit TPaintingSuspended(TBlankItem& item) : FView(item.View())
    {
        if (FView)
            FView->SuspendUpdates(true);
    }
    ~TPaintingSuspended()
    {
        if (FView)
            FView->SuspendUpdates(false);
    }
    TPaintingSuspended(const TPaintingSuspended&) = delete;
    TPaintingSuspended& operator=(const TPaintingSuspended&) = delete;

private:
    YBlankItemView* FView;
};

// A row's field and the page's total of it.
struct TReldpTotal
{
    const char* Row;
    const char* Total;
};

inline constexpr std::array<TReldpTotal, 3> ReldpTotals{
    {{"edtDex", "edtItemsSdex"}, {"edtInc", "edtItemsSinc"}, {"edtDar", "edtItemsSdar"}}};

// Every locked total becomes the 64-bit sum of its rows' fields, or empty
// when none is filled or one holds no valid number; an unlocked total keeps
// the user's value. totalOf gives the page's total field by its name.
template <class Row, class TotalOf>
void ComputeReldpTotals(const QList<Row*>& rows, TotalOf totalOf)
{
    for (const TReldpTotal& column : ReldpTotals) {
        TBlankNumberEdit& total = totalOf(QLatin1String(column.Total));
        if (!total.Locked())
            continue;
        std::int64_t sum = 0;
        bool valid = true;
        bool present = false;
        for (Row* row : rows) {
            auto& edit = row->template Named<TBlankNumberEdit>(QLatin1String(column.Row));
            if (!edit.IsFilled())
                continue;
            present = true;
            if (edit.IsValid())
                sum += edit.GetAsInteger();
            else
                valid = false;
        }
        if (valid && present)
            total.SetAsInteger(sum);
        else
            total.SetText(QString());
    }
}

// How many earlier rows with a period the row's period overlaps; none when
// the row has no period. A valid period always has its year.
template <class Row>
int EarlierOverlaps(const QList<Row*>& rows, int index)
{
    Row& row = *rows.at(index);
    if (!row.HasPeriod())
        return 0;
    const QDate from = row.GetDateFrom();
    const QDate to = row.GetDateTo();
    int overlaps = 0;
    for (int j = 0; j < index; ++j) {
        Row& earlier = *rows.at(j);
        if (!earlier.HasPeriod())
            continue;
        const QDate start = earlier.GetDateFrom();
        const QDate end = earlier.GetDateTo();
        if ((start <= from && from <= end) || (start <= to && to <= end))
            ++overlaps;
    }
    return overlaps;
}
