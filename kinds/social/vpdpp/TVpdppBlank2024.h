#pragma once

#include "formengine/TBlank.h"
#include "foundation/xml/TXmlDocument.h"

#include <QHash>

class TBlankReportList;

// The page of one form of the income report for agreements: the form is
// laid anew from the template before the controls save into it and loses its
// empty optional elements after; before the field checks the action and the
// citizenship decide which fields must be filled (VpdppRules2024).
class TVpdppBlank2024 : public TBlank
{
    PURE_CLASS(TVpdppBlank2024, TBlank)
public:
    TVpdppBlank2024();

protected:
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    template <class T>
    T& Named(const QString& name);

    void BeforePlaceData(const TXmlNode& form, bool& process);
    void AfterLoadData(const TXmlNode& form);
    void AfterSaveData(const TXmlNode& form);
    void BeforeVerifyData(TBlankReportList& reports);

    QHash<QString, QObject*> FNamed;
};
