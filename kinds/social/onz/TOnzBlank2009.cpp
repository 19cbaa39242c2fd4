/*
 * Shows and checks the notice of the oldest period, with the shared page's behaviour and its own
 * table of checks. Each check of the page first adds a warning that the form is no longer
 * accepted, and saving marks the XML with a version.
 */
#include "kinds/social/onz/TOnzBlank2009.h"

#include "filing/document/TDocumentReportList.h"
#include "formengine/layout/TBlankHandlers.h"

TOnzBlank2009::TOnzBlank2009()
{
    SetUpControls();
}

void TOnzBlank2009::AddHandlers(TBlankHandlers& handlers)
{
    TOnzBlank::AddHandlers(handlers);
    handlers.Add("BlankBoxAfterSaveData",
                 TAfterStoreDataEvent([](QObject*, const TXmlNode& parent, const TXmlNode& node) {
                     // The mark goes on the box's own node, or on the parent when there is none.
                     TXmlNode(node ? node : parent).SetAttribute(QStringLiteral("ver"), QStringLiteral("2"));
                 }));
}

std::span<const TOnzCheck> TOnzBlank2009::Checks() const
{
    return OnzChecks2009();
}

void TOnzBlank2009::VerifyPage(TDocumentReportList& reports, const QString& place)
{
    ReportObsoleteForm(reports, place);
    TBlank::VerifyPage(reports, place);
}

// It is a warning and does not stop the check: VerifyPage goes on to the page's own rules. Without
// a current location the message carries none.
void TOnzBlank2009::ReportObsoleteForm(TDocumentReportList& reports, const QString& place)
{
    reports.Add(TDocumentReport::CreateMessage(
        rkWarning, place, CurrentLocation() ? CurrentLocation()->CopyLocation() : nullptr,
        QStringLiteral("Tento formulář již Česká správa sociálního zabezpečení nepříjímá (použíjte novější vzor "
                       "formuláře).")));
}
