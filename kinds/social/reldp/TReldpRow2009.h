#pragma once

#include "formengine/TBlankFrame.h"
#include "foundation/object/Exception.h"

#include <QDate>
#include <functional>
#include <memory>

class TBlankMenuItem;
class TBlankPopupMenu;
class TBlankReportList;
class TPartialDateValidator;

// (row, year, available): the page tells its rows the record's year.
using TRowGetYearEvent = std::function<void(QObject* row, int& year, bool& available)>;

// One row of the insured periods of a record from 2009 ("items/t1" with its
// "@row"): the three-character code, the small-scale mark, the day-and-month
// period completed by the page's year, the days, the months without
// insurance and the three amounts. The row never changes its page: insertion,
// deletion and recomputing are posted to it (PostToBlank 1, 2, 3).
class TReldpRow2009 : public TBlankFrame
{
    Q_OBJECT
public:
    static constexpr int InsertCommand = 1;
    static constexpr int DeleteCommand = 2;
    static constexpr int ComputeCommand = 3;
    static constexpr int HeaderHeight = 39;
    static constexpr int PlainHeight = 27;

    explicit TReldpRow2009(QObject* owner = nullptr);
    ~TReldpRow2009() override;

    TRowGetYearEvent OnGetYear;

    int RowIndex() const { return FRowIndex; }
    int RowNumber() const { return FRowIndex + 1; }
    void SetRowIndex(int index);
    void ShowHeader(bool show);
    bool HeaderShown() const { return FHeaderShown; }
    void SetDeleteEnabled(bool enabled);
    bool DeleteEnabled() const;

    // The validator's year source: the page's year, when it has one.
    void DoGetYear(int& year, bool& available);
    // "items/t1[@row=n]" of the form; created when asked.
    TXmlNode GetRowNode(const TXmlNode& form, bool create);
    QString GetCode();
    void SetCode(const QString& code);
    bool HasPeriod() const;
    // Raise EConvertError without the year.
    QDate GetDateFrom() const;
    QDate GetDateTo() const;
    int DaysInRange() const;

    // The row's element of the form: created and filled, or read (empty
    // without one).
    void SaveRow(const TXmlNode& form);
    void LoadRow(const TXmlNode& form);
    // Loads the row from the element itself (none: empty).
    void LoadElement(const TXmlNode& element);
    // The row's rules, the fields' own checks among them.
    void VerifyRow(TBlankReportList& reports);

    // The page saves, loads and checks its rows itself, by their numbers:
    // the box's walk over its controls passes them by.
    void PlaceData(const TXmlNode&, bool) override {}
    void SaveData(const TXmlNode&, bool) override {}
    void LoadData(const TXmlNode&, bool) override {}
    void VerifyData(TBlankReportList&) override {}

    // Why the days cannot be counted: the friendly name of the first field
    // that stops it; empty when they can.
    QString DinProblem() const;
    // Ctrl+G of the days: the days of the period, or a box saying why not.
    void tiGenerateDinClick();
    void pmInsertRowClick();
    void pmDeleteRowClick();
    void pmClearRowClick();
    void Compute();

    TBlankPopupMenu& RowMenu() const { return *FRowMenu; }
    // The row's control of that name; raises EPureError without one.
    template <class T>
    T& Named(const QString& name) const
    {
        T* item = findChild<T*>(name);
        if (!item)
            throw EPureError(QStringLiteral("The row of insured periods has no ") + name);
        return *item;
    }

private:
    void CheckMonthMark(int month, const QDate& from, const QDate& to, TBlankReportList& reports);
    bool CodesFilled() const;

    int FRowIndex = -1;
    bool FHeaderShown = false;
    TPartialDateValidator* FValidator = nullptr;
    TBlankPopupMenu* FRowMenu = nullptr;
    TBlankMenuItem* FDeleteItem = nullptr;
    // The delete item while deleting is not offered.
    std::unique_ptr<QObject> FWithheld;
};
