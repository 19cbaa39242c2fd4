#pragma once

#include "formengine/TBlank.h"
#include "foundation/xml/TXmlDocument.h"

class TBlankReportList;

// The one page of a form of the end-of-incapacity report of 11.2021. The
// return-to-work date is one element that the page shows twice, for the
// employer's and for the insured person's report, each edit keeping its copy
// in a "meta_" attribute of it; the ten rows of the work table are written by
// the page, an empty row between filled ones as "meta_empty_interval".
class THzupnBlank2021 : public TBlank
{
    PURE_CLASS(THzupnBlank2021, TBlank)
public:
    static constexpr int IntervalCount = 10;

    THzupnBlank2021();

protected:
    // For a derived page, which builds its own layout and then calls Prepare.
    struct TDerivedPage
    {
    };
    explicit THzupnBlank2021(TDerivedPage) {}
    // The dictionary and the validator, on the box of the final class.
    void Prepare();

    void AddHandlers(TBlankHandlers& handlers) override;
    // The template the form is rebuilt from and pruned by.
    virtual QString TemplateName() const;
    // The decision number's rules follow "Zahraniční mimo Slovenska".
    virtual void VerifyDecisionNumber();

private:
    template <class T>
    T& Named(const QString& name);
    bool Checked(const QString& mark);

    void BeforePlaceData(const TXmlNode& form);
    void AfterLoadData(const TXmlNode& form);
    void AfterSaveData(const TXmlNode& form);
    void BeforeVerifyData(TBlankReportList& reports);
    void VerifyReturnToWork(TBlankReportList& reports);
    void VerifyIntervals(TBlankReportList& reports);
};
