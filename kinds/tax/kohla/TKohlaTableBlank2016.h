#pragma once

#include "formengine/TBlank.h"
#include "kinds/tax/kohla/KohlaSections.h"

#include <QStringList>
#include <memory>

class TBlankCustomEdit;
class TBlankDynamicTable;
class TBlankTableCell;
class TBlankTableLine;
class TKohlaCellBuilder;
class TKohlaDocument2016;
class YTableManager;
struct TPlace;

// The line commands a section page posts to the kind tools with its
// selected location.
enum TKohlaLineCommand : int {
    KohlaAddLineCommand = 1,
    KohlaInsertLineCommand = 2,
    KohlaDeleteLineCommand = 3,
};

// A control of a page's box by name; raises EPureError when there is none.
template <class T>
T& KohlaPageControl(TBlankBox& box, const QString& name)
{
    T* control = box.findChild<T*>(name);
    if (!control)
        throw EPureError(QStringLiteral("The page has no ") + name);
    return *control;
}

// Both filled or neither: a warning on the empty one when the other is
// filled (strict: filled and valid).
void CheckKohlaPair(TBlankCustomEdit& first, bool firstStrict, TBlankCustomEdit& second, bool secondStrict,
                    TBlankReportList& reports);

// A page of one line section of the control statement: the lines of one
// page of the section in a dynamic table, the label of an empty section and
// the button that adds a line. Every value lives in the document: the page
// takes its first line and line count from the section's table manager at
// each load, and the controls of a line are loaded and saved by the page
// with the line's record. The rule operations walk the lines shown.
class TKohlaTableBlank2016 : public TBlank
{
    PURE_CLASS(TKohlaTableBlank2016, TBlank)
public:
    explicit TKohlaTableBlank2016(TKohlaSection section);
    ~TKohlaTableBlank2016() override;

    TKohlaSection Section() const { return FSection; }
    // Nil while the page shows no control statement.
    TKohlaDocument2016* GetDocument() const;
    // The section's manager of the shown statement.
    virtual YTableManager& GetTableManager() = 0;
    TBlankDynamicTable& Table();
    // The control of a column on a line; raises EPureError when the line has none.
    TBlankCustomEdit& Cell(const TBlankTableLine& line, const QString& field) const;
    // The line's number as column 1 shows it.
    int LineNumber(const TBlankTableLine& line) const;

    // The rule operations of the section pages; each adds warnings.
    void CheckDateInPeriod(const QString& dateField, TBlankReportList& reports);
    void CheckPair(const QString& first, bool firstStrict, const QString& second, bool secondStrict,
                   TBlankReportList& reports);
    void CheckDuzpFrom2016(TBlankReportList& reports);
    // The pair of base and tax of a rate; with a combo only on lines whose
    // combo is filled, valid and not "A".
    void CheckAmountPair(int rate, const QString& combo, TBlankReportList& reports);
    void CheckLineHasAmount(const QStringList& fields, TBlankReportList& reports);
    void CheckBadDebtFlag(TBlankReportList& reports);
    void CheckUkCountry(const QString& dateField, TBlankReportList& reports);

protected:
    void AddHandlers(TBlankHandlers& handlers) override;
    virtual void TableBuildCell(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place);
    virtual void PageAfterLoadData();
    virtual void PageAfterSaveData();
    virtual void PageAfterVerifyData(TBlankReportList& reports) = 0;
    // The shown statement; raises EPureError when the page shows none.
    TKohlaDocument2016& Statement() const;
    // A4 and B2 describe their section by the form version.
    void ShowPageDescription(const QString& beforeOctober2019, const QString& later);

private:
    void btnNewLineClick();
    void miInsertLineClick();
    void miDeleteLineClick();

    TKohlaSection FSection;
    int FFirstLine = 0;
    std::unique_ptr<TKohlaCellBuilder> FCells;
};
