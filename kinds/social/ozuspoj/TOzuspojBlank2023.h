#pragma once

#include "formengine/TBlank.h"
#include "foundation/xml/TXmlDocument.h"

class TBlankReportList;

// The one page of a notice of a premium discount. Before it places its data
// the form is laid anew from the template, so that every element stands in
// the authority's order; after the field checks the type of the notice, the
// marks of the dates and the dates themselves are checked, each group only
// when the groups before it found nothing.
class TOzuspojBlank2023 : public TBlank
{
    PURE_CLASS(TOzuspojBlank2023, TBlank)
public:
    TOzuspojBlank2023();

protected:
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    template <class T>
    T& Named(const QString& name);

    void BeforePlaceData(const TXmlNode& root, bool& process, TXmlNode& form);
    void AfterVerifyData(TBlankReportList& reports);
    bool VerifyType(TBlankReportList& reports);
    bool VerifyMarkedDates(TBlankReportList& reports);
    void VerifyDateOrder(TBlankReportList& reports);
};
