#pragma once

#include "filing/document/TActivePage.h"
#include "filing/document/TLocationList.h"
#include "foundation/object/TServiceSlot.h"

#include <functional>

class TGovTalkErrorList;
class TCsszDocument;
class YProgress;

// Tells the user, over an OK button, that the form of the caption given is
// no longer in the document; the channels' windows show it.
using TMissingFormWarning = std::function<void(const QString& caption)>;
inline TServiceSlot<TMissingFormWarning> MissingFormWarningService("No warning of a missing form is registered.");

// What the ČSSZ's result pages share: the links to the forms an answer names
// ("location:<index>" into LinkLocations) and the block of a GovTalk error.
class TCsszOutcomePage : public TOutcomePage
{
public:
    // The places the page's links point to, by index.
    const PureRef<YLocationList> LinkLocations = PureNew<TLocationList>();

protected:
    void HandleLink(QString& link, bool& handled) override;

    // The first error of the list; an answer without any gets the general
    // headline alone, since it has no advice and no details to give.
    void WriteGovTalkErrors(const TGovTalkErrorList& errors);
    // The link to the location that will have the index given in LinkLocations.
    static QString LinkTo(int index, const QString& captionHtml);
    // The social-security document; nil for any other.
    TCsszDocument* CsszDocument() const;
    // The number of forms in the document's contents.
    int FormCount() const;
    // "Při zpracování podání na Správě sociálního zabezpečení …" as a heading.
    void WriteHeading(const QString& text);
};

// Reports the steps of a result table and ends its step however writing ends.
class TTableProgress
{
public:
    explicit TTableProgress(YProgress* progress);
    ~TTableProgress();
    TTableProgress(const TTableProgress&) = delete;
    TTableProgress& operator=(const TTableProgress&) = delete;

    void Step(int count, int index);

private:
    YProgress* FProgress;
};

// The authority's menu texts in the program's green.
QString CsszGreenText(const QString& text);
