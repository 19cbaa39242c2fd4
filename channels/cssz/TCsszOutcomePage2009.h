#pragma once

#include "channels/cssz/TCsszOutcomePage.h"
#include "channels/cssz/TCsszErrorMessage.h"

class TCsszResponse2009;

// The results of a social-security filing answered in the format of 2009 and
// later: the gateway's error, the errors of the forms with links to the forms
// by sequence number, or the general errors with the program's advice.
class TCsszOutcomePage2009 : public TCsszOutcomePage
{
protected:
    void WriteResults(YProgress* progress) override;

private:
    void WriteGeneralErrors(const TCsszResponse2009& answer);
    void WriteGeneralError(const TCsszErrorMessage& error);
    void WriteFormErrors(const TCsszResponse2009& answer, YProgress* progress);
    void WriteFormTable(const TCsszFormErrorList& errors, YProgress* progress);
    QString FormCell(const QString& sequence);
};

// The addresses the advice for an unregistered certificate links to: the
// authority's contacts and its page on e-filings. Machine settings
// ("Software\Orbo\Dokalis\Cssz": "ContactsPageUrl", "EFilingPageUrl"), empty
// unless set.
QString CsszContactsPageUrl();
QString CsszEFilingPageUrl();
// The ministry's helpdesk form for problems with employer reports ("HelpdeskFormUrl"
// beside them), empty unless set.
QString MpsvHelpdeskFormUrl();
