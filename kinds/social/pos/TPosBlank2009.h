#pragma once

#include "formengine/TBlank.h"
#include "foundation/xml/TXmlDocument.h"

class TBlankReportList;
class TCzechBirthNumberValidator;

// One pupil's confirmation of study ("pos09") on one page: the pupil, the
// course with its two-character code and its period, and the school. The
// two code combos share the one stored "items/t1/@cod".
class TPosBlank2009 : public TBlank
{
    PURE_CLASS(TPosBlank2009, TBlank)
public:
    TPosBlank2009();

    // The study code of the two combos: a blank where one has no key, empty
    // when both have none.
    QString GetCod();
    // The correction date is filled exactly on a corrective confirmation.
    void UpdateDreFilling();

protected:
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    template <class T>
    T& Named(const QString& name);
    void DepDataChange();
    void BeforeLoadData(const TXmlNode& form);
    void AfterSaveData(const TXmlNode& form);
    void AfterVerifyData(TBlankReportList& reports);

    TCzechBirthNumberValidator* FBirthNumber = nullptr;
};
