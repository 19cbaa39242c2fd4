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

// The tax office's answer to a statement from 2020. Section B's rows are
// named by the authority's page of 20 rows and the row on it ("Strana 2,
// Řádek 5: T" becomes "Oddil B řádek 25: T"), section C's by their running
// number ("Řádek 3: T" becomes "Oddil C řádek 3: T"); the program shows both
// by the row's number in its section.
class TViesResponse2020 : public TMfdsResponse
{
    PURE_CLASS(TViesResponse2020, TMfdsResponse)

protected:
    void ReadContent() override;
};

// One error text renamed for section B, or for section C; a text that names
// no row so, or names it by a page or row that is no integer, stays as it is.
QString RemapSectionBMessage(const QString& text);
QString RemapSectionCMessage(const QString& text);
