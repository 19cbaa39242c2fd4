#pragma once

#include "formengine/TBlankFrame.h"
#include "foundation/object/Exception.h"

#include <QDate>
#include <functional>
#include <memory>

class TBlankMenuItem;
class TBlankPopupMenu;
class TBlankReportList;
class TBlankValidatedEdit;
class TPartialDateValidator;
class TReldpRow2005;

// (row, index): a row asks its page to insert after it or to delete it.
using TReldpRowEvent = std::function<void(TReldpRow2005* row, int index)>;
// (row, year, available): the page tells its rows the record's year.
using TReldpRowYearEvent = std::function<void(TReldpRow2005* row, int& year, bool& available)>;

// A row of section 2 of a record of 2004 to 2008, stored in elements named
// by its record name below the form's "items": its number, the row menu,
// the day-and-month validator completed by the page's year, and the events
// through which it reaches its page directly. The page saves, loads and
// checks its rows itself, by their numbers: the box's walk passes them by.
class TReldpRow2005 : public TBlankFrame
{
    Q_OBJECT
public:
    ~TReldpRow2005() override;

    TReldpRowEvent OnInsertRow;
    TReldpRowEvent OnDeleteRow;
    TReldpRowYearEvent OnGetYear;

    const QString& RecordName() const { return FRecordName; }
    int RowIndex() const { return FRowIndex; }
    int RowNumber() const { return FRowIndex + 1; }
    // Names the row "T1Row_1", "T2Row_3" … after its record and number.
    void SetRowIndex(int index);
    // The captions above the fields; the separators always show.
    virtual void ShowHeader(bool show);
    bool HeaderShown() const { return FHeaderShown; }
    void SetDeleteEnabled(bool enabled);
    bool DeleteEnabled() const;
    void DoGetYear(int& year, bool& available);

    // The form's "items/<record>[@row=number]"; created when asked.
    TXmlNode GetRowNode(const TXmlNode& form, int number, bool create) const;
    // The row's own checks, the fields' among them.
    virtual void VerifyRow(TBlankReportList& reports) = 0;

    void PlaceData(const TXmlNode&, bool) override {}
    void VerifyData(TBlankReportList&) override {}

    void pmInsertRowClick();
    void pmDeleteRowClick();
    void pmClearRowClick();

    TBlankPopupMenu& RowMenu() const { return *FRowMenu; }
    // The row's control of that name; raises EPureError without one.
    template <class T>
    T& Named(const QString& name) const
    {
        T* item = findChild<T*>(name);
        if (!item)
            throw EPureError(QStringLiteral("The record's row has no ") + name);
        return *item;
    }

protected:
    TReldpRow2005(const QString& layout, const QString& recordName, const TBlankHandlers& handlers,
                  int headerHeight, int plainHeight, QObject* owner);

    void AttachValidator(const QString& edit);
    // Both dates filled and valid.
    bool HasPeriodOf(const QString& from, const QString& to) const;
    // Raises EConvertError without the year.
    QDate DateOf(const QString& edit) const;
    // "Chybně vyplněný časový interval …" on the start when the end is
    // earlier; answers whether it was.
    bool CheckOrder(const QString& from, const QString& to, TBlankReportList& reports) const;

private:
    QString FRecordName;
    int FRowIndex = -1;
    bool FHeaderShown = true;
    int FHeaderHeight;
    int FPlainHeight;
    TPartialDateValidator* FValidator = nullptr;
    TBlankPopupMenu* FRowMenu = nullptr;
    TBlankMenuItem* FDeleteItem = nullptr;
    // The delete item while deleting is not offered.
    std::unique_ptr<QObject> FWithheld;
};

// A row of the periods of insurance ("t1"): the typed three-character code,
// the period, its days, the months without insurance and the three amounts
// that make the page's totals.
class TReldpT1Row2005 : public TReldpRow2005
{
    Q_OBJECT
public:
    static constexpr int HeaderHeight = 39;
    static constexpr int PlainHeight = 27;

    explicit TReldpT1Row2005(QObject* owner = nullptr);

    // The page's totals.
    std::function<void()> OnCompute;

    TXmlNode GetRowNode(const TXmlNode& form, bool create) const;
    // With force only: the page's own call.
    void SaveData(const TXmlNode& form, bool force) override;
    void LoadData(const TXmlNode& form, bool force) override;
    // Loads the row from the element itself (none: empty).
    void LoadElement(const TXmlNode& element);
    bool HasPeriod() const;
    QDate GetDateFrom() const;
    QDate GetDateTo() const;
    // Clears the fields and recomputes the totals.
    void ClearData() override;
    void Compute();
    void VerifyRow(TBlankReportList& reports) override;

private:
    void CheckMonthMark(int month, const QDate& from, const QDate& to, TBlankReportList& reports);
};

// Two other periods side by side (military or civil service, maternity
// leave), halves "1" and "2", stored in the "t2" rows 2 × index + 1 and + 2.
class TReldpT2Row2005 : public TReldpRow2005
{
    Q_OBJECT
public:
    static constexpr int HeaderHeight = 36;
    static constexpr int PlainHeight = 27;

    explicit TReldpT2Row2005(QObject* owner = nullptr);

    // Half 1 or 2.
    TXmlNode GetRowNode(const TXmlNode& form, int half, bool create) const;
    void SaveData(const TXmlNode& form, bool force) override;
    void LoadData(const TXmlNode& form, bool force) override;
    // Loads the halves from the two elements (none: that half empty).
    void LoadElements(const TXmlNode& first, const TXmlNode& second);
    void VerifyRow(TBlankReportList& reports) override;
    void CheckPeriod(int half, TBlankReportList& reports) const;
};
