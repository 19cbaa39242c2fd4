#pragma once

#include "filing/document/PageSources.h"
#include "foundation/text/DateTime.h"

#include <QStringList>
#include <vector>

// The tax administration's signed receipt of a filing, as its page shows it.
struct TMfdsReceiptValues
{
    QString Number;
    // The code issued with the receipt.
    QString Password;
    TDateTime Date = 0;
    QString FileName;
    QString ControlNumber;
    // The receipt's signer; none when the receipt carries no certificate.
    std::optional<TPageCertificate> Signer;
};

// The EPO's word that it took a filing to process later, its receipt to be
// issued then: the hand-over's id and the code that goes with it.
struct TMfdsHandOver
{
    QString Id;
    QString Password;
};

// The tax office's answer kept with a filing, as the tax pages read it.
class YMfdsAnswer : public virtual YPureObject
{
    PURE_INTERFACE("{7B7E3282-D5BD-4D63-BD04-F6F42B7F74C9}")
public:
    // None when the answer holds no receipt.
    virtual std::optional<TMfdsReceiptValues> GetReceiptValues() = 0;
    // None unless the answer took the filing for later processing.
    virtual std::optional<TMfdsHandOver> GetHandOver() = 0;
    // The texts of the errors found in the form's data ("Chyba"), in order.
    virtual QStringList GetFormErrorTexts() = 0;
    // The errors of an answer of the older gateway, in order.
    virtual std::vector<TAuthorityError> GetDetailedErrors() = 0;
    // The errors of the GovTalk envelope, in order.
    virtual std::vector<TAuthorityError> GetGeneralErrors() = 0;
};
