#pragma once

#include "filing/document/TActivePage.h"

// The tax office's processing results: the errors of the envelope, the
// errors found in the form's data, or the detailed errors of the answer.
class TMfdsOutcomePage : public TOutcomePage
{
protected:
    void WriteResults(YProgress* progress) override;
};
