#pragma once

#include "formengine/TBlank.h"

#include <optional>

class TBlankCustomEdit;
class TBlankDictionaryCombo;
class TBlankDynamicTable;
class TBlankReportList;
class TBlankTableCell;
class TBlankTableLine;
class TBlankTableRow;
class TViesDocument2020;
class YTableManager;
struct TPlace;

inline constexpr int ViesAddLineCommand2020 = 1;
inline constexpr int ViesInsertLineCommand2020 = 2;
inline constexpr int ViesDeleteLineCommand2020 = 3;

// A page of one section of the statement from 2020: forty of its rows, each
// numbered within the whole section. The lines are built once and kept when
// the page changes; the footer ("TableFooter") stands on the last page only,
// and an empty section says so beside "Přidat řádek".
class TViesTableBlank2020 : public TBlank
{
    PURE_CLASS(TViesTableBlank2020, TBlank)
public:
    static constexpr int LinesPerPage = 40;

    // Nil while the page shows no statement.
    TViesDocument2020* GetDocument() const;
    virtual YTableManager& GetTableManager() = 0;
    TBlankDynamicTable& Table();
    // EPureError when the line has no such control.
    TBlankCustomEdit& Cell(const TBlankTableLine& line, const QString& field) const;
    int FirstLine() const { return FFirstLine; }

    // "GB" after 2020 and "XI" before 2021 are no member states of the
    // statement's period.
    void CheckCountryPeriod(TBlankReportList& reports);

protected:
    void AddHandlers(TBlankHandlers& handlers) override;
    virtual void TableBuildCell(TBlankTableRow& row, TBlankTableCell& cell, TBlankTableLine& line,
                                const TPlace& place);
    virtual void PageAfterLoadData();
    virtual void PageAfterSaveData();
    virtual void PageBeforeVerifyData(TBlankReportList& reports);
    virtual void PageAfterVerifyData(TBlankReportList& reports);

    // The column being built: its index in the row.
    static int ColumnOf(TBlankTableRow& row, const TBlankTableCell& cell);
    // The shared set-up of a cell's edit, and of a combo's drop button.
    void PlaceEdit(TBlankCustomEdit& edit, TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place,
                   const char* field, const char* path, const char* friendlyName, bool mandatory);
    TBlankDictionaryCombo& AddCombo(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place,
                                    const char* field, const char* path, const char* friendlyName,
                                    const char* group, int dropWidth, int dropLeft, bool byKey);
    // A VAT number checked against the line's own country.
    void AddVatId(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place, const char* field,
                  const char* path, const char* friendlyName, bool mandatory);

private:
    int FFirstLine = 0;
};

// Section B: the statement's rows, with running check sums of the number and
// value of supplies over the whole section.
class TViesOddilBBlank2020 : public TViesTableBlank2020
{
    PURE_CLASS(TViesOddilBBlank2020, TViesTableBlank2020)
public:
    YTableManager& GetTableManager() override;
    // None when an amount is no whole number.
    std::optional<qint64> SupplyCountSum() const { return FCountSum; }
    std::optional<qint64> SupplyValueSum() const { return FValueSum; }
    void UpdateSums();

protected:
    void TableBuildCell(TBlankTableRow& row, TBlankTableCell& cell, TBlankTableLine& line,
                        const TPlace& place) override;
    void PageAfterLoadData() override;

private:
    std::optional<qint64> SumOf(const QString& field, const QString& attribute);

    std::optional<qint64> FCountSum;
    std::optional<qint64> FValueSum;
};

// Section C: the call-off stock rows; the former acquirer's VAT number
// belongs to record code 3 only.
class TViesOddilCBlank2020 : public TViesTableBlank2020
{
    PURE_CLASS(TViesOddilCBlank2020, TViesTableBlank2020)
public:
    YTableManager& GetTableManager() override;

protected:
    void TableBuildCell(TBlankTableRow& row, TBlankTableCell& cell, TBlankTableLine& line,
                        const TPlace& place) override;
    void PageBeforeVerifyData(TBlankReportList& reports) override;
    void PageAfterVerifyData(TBlankReportList& reports) override;
};
