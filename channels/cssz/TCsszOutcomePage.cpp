/*
 * Gives the result pages their common HTML pieces and answers clicks on their form links. A page
 * writes a link with an index and puts the matching place at that index of LinkLocations;
 * HandleLink later turns the index back into a place and goes there. Text passed to the writing
 * helpers goes into the HTML as it is, so callers escape it first. TTableProgress ties one
 * progress step to the lifetime of a local object.
 */
#include "channels/cssz/TCsszOutcomePage.h"

#include "channels/govtalk/TGovTalkError.h"
#include "filing/cssz/TCsszDocument.h"
#include "filing/offices/YProgress.h"
#include "foundation/system/VexCommon.h"

void TCsszOutcomePage::HandleLink(QString& link, bool& handled)
{
    TOutcomePage::HandleLink(link, handled);
    if (handled || GetLinkCommand(link) != u"location")
        return;
    // Set before the argument is checked, so a location link with a bad index is used up here
    // without any action.
    handled = true;
    bool isNumber = false;
    const int index = GetLinkArgument(link).toInt(&isNumber);
    // A failed toInt gives 0, a valid index, so isNumber is what tells "abc" from "0".
    if (!isNumber || index < 0 || index >= LinkLocations->GetCount())
        return;
    const PureRef<YLocation> location = LinkLocations->GetItem(index)->CopyLocation();
    // A form may have gone since the page was written; the user is then warned and no jump is
    // tried.
    if (!location->IsResolvable()) {
        MissingFormWarningService.Get()(location->GetCaption());
        return;
    }
    location->Validate();
    DoLocation(location.get());
}

void TCsszOutcomePage::WriteGovTalkErrors(const TGovTalkErrorList& errors)
{
    if (errors.GetCount() > 0) {
        WriteGovTalkError(errors.GetItem(0).ToAuthorityError());
        return;
    }
    TAuthorityError none;
    // Part 0 of a default-made error's message serves as the headline.
    none.Headline = TGovTalkError().GetMessagePart(0);
    WriteGovTalkError(none);
}

QString TCsszOutcomePage::LinkTo(int index, const QString& captionHtml)
{
    return QStringLiteral("<a href=\"location:%1\">%2</a>").arg(index).arg(captionHtml);
}

TCsszDocument* TCsszOutcomePage::CsszDocument() const
{
    return dynamic_cast<TCsszDocument*>(Document);
}

int TCsszOutcomePage::FormCount() const
{
    return Document ? Document->GetLocationList(lmContents, nullptr)->GetCount() : 0;
}

void TCsszOutcomePage::WriteHeading(const QString& text)
{
    WriteLine(QStringLiteral("<h1>%1</h1>").arg(text));
}

QString CsszGreenText(const QString& text)
{
    return QStringLiteral("<font color=\"#007000\">%1</font>").arg(text);
}

namespace {

const QString TableProgressText = QStringLiteral("Sestavování výsledků zpracování");

} // namespace

TTableProgress::TTableProgress(YProgress* progress) : FProgress(progress)
{
    // A null progress is allowed and makes the whole object do nothing.
    if (FProgress)
        FProgress->StepBegin(TableProgressText);
}

TTableProgress::~TTableProgress()
{
    if (FProgress)
        FProgress->StepEnd(QStringLiteral("dokončeno"));
}

void TTableProgress::Step(int count, int index)
{
    if (FProgress)
        FProgress->Progress(TableProgressText, count, index, false);
}
