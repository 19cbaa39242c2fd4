#pragma once

#include "kinds/social/pvpoj/TPvpojBlank2013.h"

// The sheet of 2012: the premium in one row, entered; the variable symbol's
// length checked; a cancelling report keeps its compensations as zeros, which
// the page shows empty; the basic rate checked outside a cancelling report.
class TPvpojBlank2012 : public TPvpojBlank2013
{
    PURE_CLASS(TPvpojBlank2012, TPvpojBlank2013)
public:
    TPvpojBlank2012() : TPvpojBlank2013(TDerivedSheet{}) { Prepare(); }

protected:
    explicit TPvpojBlank2012(TDerivedSheet sheet) : TPvpojBlank2013(sheet) {}

    void AddHandlers(TBlankHandlers& handlers) override;
    const TPvpojPeriod& Period() const override;
    void Compute() override;
    void AfterSaveData(const TXmlNode& report) override;
    void AfterVerifyData(TBlankReportList& reports) override;
    // "řádný" or "oprava" ticked.
    bool RegularOrCorrective();

    static const QString BasicRateMessage;

private:
    void VariableSymbolToData(const QString& friendlyName, QString& data, QString& error) const;
    void AfterLoadData();
};
