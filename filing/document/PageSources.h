#pragma once

#include "foundation/object/TPureObject.h"
#include "foundation/system/TPureVersion.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// What the generated pages show of a filing's stored request and of the
// authorities' answers. Requests, answers and certificates are the channels'
// classes, above this library; they hand the pages these plain values.

// A certificate as a page lists it, with its details window.
struct TPageCertificate
{
    QString SubjectCommonName;
    QString IssuerOrganization;
    QString SerialNumber;
    // Shows the certificate's details over the control (which may be nil).
    std::function<void(QWidget* control)> Display;
};

// The data boxes between which a filing went.
struct TIsdsParties
{
    QString SenderId;
    QString SenderName;
    QString RecipientId;
    QString RecipientName;

    bool IsEmpty() const
    {
        return SenderId.isEmpty() && SenderName.isEmpty() && RecipientId.isEmpty() && RecipientName.isEmpty();
    }
};

// One error of an authority's answer as the user is told it.
struct TAuthorityError
{
    int Number = 0;
    // "fatal", "recoverable", "business" ... in lower case; empty when the
    // answer gives none.
    QString Type;
    QString Text;
    // The program's own texts for the error, HTML.
    QString Headline;
    QString Advice;
    // The error's fields as an HTML table, their values escaped.
    QString DetailsHtml;
};

// The stored request of a sent filing, as its receipt shows it.
class YSentRequest : public virtual YPureObject
{
    PURE_INTERFACE("{A2C5F561-06DB-40BF-A67C-3937E4825A57}")
public:
    // The program's version that sent the filing; nil when none is recorded.
    virtual PureRef<YPureVersion> GetSenderVersion() = 0;
    // The certificate that signed the filing; none when it was not signed.
    virtual std::optional<TPageCertificate> GetSenderCertificate() = 0;
    virtual TIsdsParties GetIsdsParties() = 0;
};
