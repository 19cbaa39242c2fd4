#pragma once

#include "channels/epo/TMfdsResponse.h"

// The tax office's answer to a recapitulative statement. The authority names
// a faulty line by its page of 20 rows and its row ("Strana 3, Řádek 5: ...");
// the answer names it as the program shows it, on its pages of 40 lines
// ("Řádky hlášení (strana 2, řádek 5): ...").
class TViesResponse : public TMfdsResponse
{
    PURE_CLASS(TViesResponse, TMfdsResponse)

protected:
    void ReadContent() override;
};

// One error text renamed; a text that names no line as the authority does,
// or names it by a page or row that is no integer, stays as it is.
QString RenameViesErrorText(const QString& text);
