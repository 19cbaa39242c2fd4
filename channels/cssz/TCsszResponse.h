#pragma once

#include "channels/cssz/TCsszErrorMessage.h"
#include "channels/cssz/TCsszSign.h"
#include "channels/data/TResponse.h"

// The ČSSZ's answer kept with a filing, with the authority's electronic mark.
class TCsszResponse : public TResponse
{
    PURE_CLASS(TCsszResponse, TResponse)
public:
    TCsszSign& Sign() { return FSign; }

private:
    TCsszSign FSign;
};

// The ČSSZ's answer of 2009 and later: the general error, the messages
// without a form and the messages per form. Which of them make the filing
// rejected is the kind's choice (ReportsErrorCode).
class TCsszResponse2009 : public TCsszResponse
{
    PURE_CLASS(TCsszResponse2009, TCsszResponse)
public:
    // "|"-separated texts a message may begin with ("PVPOJ:|PVPOJ25:").
    explicit TCsszResponse2009(const QString& prefixes) : Prefixes(prefixes.split(u'|', Qt::SkipEmptyParts)) { }

    // 0 unless ReportsErrorCode: the first general error's code, else the
    // first message's, else the first form message's (MaxInt without one).
    int GetErrorCode() override;

    const QStringList Prefixes;
    bool ReportsErrorCode = false;
    const TCsszErrorMessageList& GeneralErrors() const { return FGeneralErrors; }
    const TCsszErrorMessageList& MessageErrors() const { return FMessageErrors; }
    const TCsszFormErrorList& FormErrors() const { return FFormErrors; }

protected:
    void ReadContent() override;

private:
    TCsszErrorMessageList ItemMessages(const TXmlNode& item) const;

    TCsszErrorMessageList FGeneralErrors;
    TCsszErrorMessageList FMessageErrors;
    TCsszFormErrorList FFormErrors;
};

// An XPath of element steps matched by local name, whatever namespace the
// answer puts them in: "Message/Header" → "*[local-name()='Message']/…".
QString CsszLocalPath(const QString& path);

// Makes the social-security kinds read their answers of 2009 and later with
// TCsszResponse2009.
void RegisterCsszResponse();
