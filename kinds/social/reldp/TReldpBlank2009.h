#pragma once

#include "formengine/TBlank.h"
#include "foundation/xml/TXmlDocument.h"

#include <QList>

class TBlankReportList;
class TCzechBirthNumberValidator;
class TReldpRow2009;

// One employee's pension-insurance record from 2009 ("eldp09") on one page:
// the header, the insured person, the rows of insured periods of section 2
// with their three totals, and the employer. The rows are frames the page
// owns, stacks from top 278 and saves, loads and checks itself; they reach
// the page only through posted commands (HandleControlMessage).
class TReldpBlank2009 : public TBlank
{
    PURE_CLASS(TReldpBlank2009, TBlank)
public:
    static constexpr int MinRowCount = 3;
    static constexpr int RowsTop = 278;
    static constexpr int RowsLeft = 17;

    TReldpBlank2009();
    ~TReldpBlank2009() override;

    const QList<TReldpRow2009*>& Rows() const { return FRows; }
    int RowsHeight() const { return FRowsHeight; }
    void SetRowCount(int count);
    // Up to and including the last row that is not empty.
    int FilledRowCount() const;
    void GetYear(int& year, bool& available);
    void ArrangeRows();
    void InsertRow(int index);
    void DeleteRow(int index);
    void ComputeRows();
    void btnNewRowClick();

    // TBlank
    void HandleControlMessage(int code, QObject* control) override;

protected:
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    template <class T>
    T& Named(const QString& name);
    TReldpRow2009* NewRow();
    void DepDataChange();
    void AfterPlaceData(const TXmlNode& form);
    void AfterSaveData(const TXmlNode& form);
    void AfterLoadData(const TXmlNode& form);
    void BeforeVerifyData(TBlankReportList& reports);
    void AfterVerifyData(TBlankReportList& reports);
    void CheckOverlaps(int index, TBlankReportList& reports);

    QList<TReldpRow2009*> FRows;
    int FRowsHeight = 0;
    TCzechBirthNumberValidator* FBirthNumber = nullptr;
};
