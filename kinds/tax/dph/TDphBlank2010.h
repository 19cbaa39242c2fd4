#pragma once

#include "kinds/tax/dph/TDphBlank2011.h"

// The VAT return of form version 16 (2010) on two paper pages: the form type
// as three marks, the addendum to the business name, the state checked
// against its code list, and records that the page writes anew each time it
// is stored.
class TDphBlank2010 : public TDphBlank2011
{
    PURE_CLASS(TDphBlank2010, TDphBlank2011)
public:
    TDphBlank2010();

protected:
    TDphBlank2010(const TPureObjectClass* pageClass, const TTaxHeaderTable& header, QString noDataMessage);

    void BeforeLoadData() override {}
    // Only what the page shows stays in the records it rebuilds.
    void BeforePlaceData(const TXmlNode& form) override;
    void AfterVerifyData(TBlankReportList& reports) override;

private:
    // A record the file holds more than once: the values of a later copy
    // that the page does not show, and so does not keep.
    void ReportUntakenCopies(TBlankReportList& reports) const;

    QString FNoDataMessage;
};

// Version 15 (2009): no signing person; the authorised person signs for a
// legal person.
class TDphBlank2009 : public TDphBlank2010
{
    PURE_CLASS(TDphBlank2009, TDphBlank2010)
public:
    TDphBlank2009();
};
