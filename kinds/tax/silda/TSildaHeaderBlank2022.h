#pragma once

#include "formengine/TBlank.h"

#include <memory>

class TBlankNumberEdit;
class TBlankReportList;
class TSildaDocument2022;
class TTaxHeaderRules;
class TXmlDictionary;
struct TTaxHeaderTable;

// The first page of the road-tax return from 2022: the office, the subject,
// the form, year and type of the return with their dates, the address, the
// signing person, the authorised person and who filled the form in. The
// office and workplace coupling, the filling by the kinds of taxpayer and
// signer and the DIČ and signing-code warnings are the shared tax header
// rules; the page adds the rules of the return's form, year and type.
class TSildaHeaderBlank2022 : public TBlank
{
    PURE_CLASS(TSildaHeaderBlank2022, TBlank)
public:
    TSildaHeaderBlank2022();
    ~TSildaHeaderBlank2022() override;

    // The six combos' dictionary; the tax dictionary by default.
    void SetDictionary(const TXmlDictionary& dictionary);
    // Nil while the page shows no road-tax return.
    TSildaDocument2022* GetDocument() const;

protected:
    // The page of an older period, with its own header rules and layout:
    // the box is built here, before a descendant could name its own.
    TSildaHeaderBlank2022(const TTaxHeaderTable& table, QString layoutName);

    QString LayoutName() const override { return FLayoutName; }

    void AddHandlers(TBlankHandlers& handlers) override;
    void HandleControlMessage(int code, QObject* control) override;
    virtual void PageBeforeVerifyData(TBlankReportList& reports);
    virtual void PageAfterVerifyData(TBlankReportList& reports);
    // The warning on a year the form does not serve; none for a year it
    // serves, whose period dates are then checked against the type "A".
    virtual QString YearWarning(int year) const;
    // The text of a type of return that needs the date of the fact; %1 is
    // the type.
    virtual QString FactDateMessage() const;
    TTaxHeaderRules& Rules() { return *FRules; }
    void CheckDataBoxId(TBlankReportList& reports);

private:
    void PageAfterSaveData();
    // Steps 3 and 4: a return of type "A" covers the whole year.
    void CheckPeriodEdge(const QString& field, int year, int month, int day, const QString& message,
                         TBlankReportList& reports);
    void CheckTypeAgainstSubject(TBlankReportList& reports);
    QString TypeKey() const;

    QString FLayoutName;
    std::unique_ptr<TTaxHeaderRules> FRules;
};
