#pragma once

#include "kinds/tax/silda/TSildaVozidlaBlank2022.h"

// The page "II. Oddíl" of the road-tax return of 2021: thirty vehicles to a
// page, each with its first registration, tax base, rate and the months
// (or days) subject to the tax and exempted from it in five columns. A
// months cell of a line with a tax base holds "112" for "1/12" and shows the
// slash; saving a line writes its total of exempted months.
class TSildaVozidlaBlank2021 : public TSildaVozidlaBlank2022
{
    PURE_CLASS(TSildaVozidlaBlank2021, TSildaVozidlaBlank2022)
public:
    // The line's engine volume, or its axles and weight, are filled and
    // valid.
    bool HasTaxBase(const TBlankTableLine& line) const;
    // The months cell's texts: the first character, a slash and the rest
    // on a line with a tax base, else the stored value.
    void MonthsDataToText(const TBlankTableLine& line, const QString& data, QString& editText,
                          QString& displayText) const;
    // The months cells of the line show or drop the slash at once.
    void TaxBaseDataChange(const TBlankTableLine& line);
    // The total months of exemption; none when a cell is not valid or all
    // are empty.
    std::optional<qint64> ExemptionMonths(const TBlankTableLine& line) const;

protected:
    const std::vector<TSildaVehicleCell>& Cells() const override;
    void CellBuilt(const TSildaVehicleCell& cell, TBlankCustomEdit& edit, TBlankTableLine& line) override;
    void PageAfterSaveData() override;
};

// The vehicles page of 2016 to 2020: that of 2021 with an optional kind and
// rate and the first registration up to 2030.
class TSildaVozidlaBlank2016 : public TSildaVozidlaBlank2021
{
    PURE_CLASS(TSildaVozidlaBlank2016, TSildaVozidlaBlank2021)

protected:
    const std::vector<TSildaVehicleCell>& Cells() const override;
};

// The vehicles page of 2015: that of 2016 with a plate of at most 7 and its
// supplement in a cell of its own.
class TSildaVozidlaBlank2015 : public TSildaVozidlaBlank2016
{
    PURE_CLASS(TSildaVozidlaBlank2015, TSildaVozidlaBlank2016)

protected:
    const std::vector<TSildaVehicleCell>& Cells() const override;
};
