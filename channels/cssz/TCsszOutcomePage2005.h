#pragma once

#include "channels/cssz/TCsszOutcomePage.h"

class TCsszResponse2005;

// The results of a social-security filing answered in the format of 2005:
// the gateway's error, the application's errors with their known hints, or
// the errors of the forms with links to the forms by birth number.
class TCsszOutcomePage2005 : public TCsszOutcomePage
{
protected:
    void WriteResults(YProgress* progress) override;

private:
    void WriteApplicationErrors(const TCsszResponse2005& answer);
    void WriteFormErrors(const TCsszResponse2005& answer, YProgress* progress);
    void WriteFormTable(const TCsszResponse2005& answer, YProgress* progress);
    QString FormCell(const QString& key);
};
