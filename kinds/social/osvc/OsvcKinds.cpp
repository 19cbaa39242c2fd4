/*
 * Describes the yearly overviews as kind rows and supplies what their kind creates: response,
 * outcome page, receipt page and tools. Registration hands the rows to the kind list, which makes
 * a TOsvcKind from a row; the row's makers then create the document and the tools. The tools open
 * the attachments dialog on the current document and location.
 */
#include "kinds/social/osvc/OsvcKinds.h"

#include "channels/cssz/TCsszOutcomePage2005.h"
#include "channels/cssz/TCsszReceiptPage.h"
#include "channels/cssz/TCsszResponse2005.h"
#include "filing/document/TDocument.h"
#include "filing/document/TLocation.h"
#include "filing/kinds/TKindList.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/widgets/TTools.h"
#include "kinds/social/osvc/TAttachmentsDlg.h"
#include "kinds/social/osvc/TOsvcBlank2007.h"
#include "kinds/social/osvc/TOsvcDocument2005.h"

#include <QApplication>
#include <QStyle>
#include <vector>

namespace {

// The years differ in id, document class and the texts and recognition value built from the year;
// everything else in a row is common to them.
template <class Doc>
TKindRow OsvcRow(const QString& id, const QString& year)
{
    TKindRow row;
    row.Id = id;
    row.Family = TKindFamily::Osvc;
    row.Authority = TKindAuthority::Social;
    row.Title = QStringLiteral("Přehled o příjmech a výdajích OSVČ za rok ") + year;
    row.ShortTitle = QStringLiteral("Přehled OSVČ - ") + year;
    row.Offered = false;
    row.Manual = QStringLiteral("CsszOsvc%1.htm").arg(year);
    // A document belongs to the row when the year at this path equals the row's own, so the three
    // rows do not claim each other's documents.
    row.Recognition = TSocialRecognition{QStringLiteral("OSVC"), QStringLiteral("prehledosvc/client/@rok"), year,
                                         TKindRecognition::NotThisForm};
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> { return PureNew<Doc>(kind); };
    row.ToolsMaker = [] { return PureRef<YKindTools>(PureNew<TOsvcTools2005>()); };
    return row;
}

} // namespace

PureRef<YReceivedData> TOsvcKind::CreateResponse()
{
    return PureNew<TCsszResponse2005>();
}

std::unique_ptr<TOutcomePage> TOsvcKind::CreateOutcomePage()
{
    return std::make_unique<TCsszOutcomePage2005>();
}

std::unique_ptr<TReceiptPage> TOsvcKind::CreateReceiptPage()
{
    return std::make_unique<TCsszReceiptPage>(false);
}

TOsvcTools2005::TOsvcTools2005()
{
    // Both actions carry this one handler, and UpdateActions names the same one to switch them
    // together.
    const TBlankActionHandler handler(this, &TOsvcTools2005::actFormAttachmentsExecute);
    emvFormAttachments = Tools().AddToolAction(QStringLiteral("Přílohy formuláře..."), QStringLiteral("EditorMenuView"),
                                               QStringLiteral("emvFormAttachments"));
    etbFormAttachments = Tools().AddToolAction(QStringLiteral("Přílohy"), QStringLiteral("EditorToolBar"),
                                               QStringLiteral("etbFormAttachments"));
    etbFormAttachments->setToolTip(QStringLiteral("Přílohy formuláře"));
    // The one glyph of both actions, behind the images every kind's tools have.
    const int image = static_cast<int>(Tools().Images().Images.size());
    Tools().Images().Images.append(QApplication::style()->standardIcon(QStyle::SP_FileLinkIcon).pixmap(16, 16));
    for (TToolAction* action : {emvFormAttachments, etbFormAttachments}) {
        action->SetImageIndex(image);
        action->Run = [this] { actFormAttachmentsExecute(); };
        action->Handler = handler;
    }
}

void TOsvcTools2005::UpdateActions()
{
    TKindTools::UpdateActions();
    Tools().EnableHandlerActions(Location() && !Location()->IsEmpty(),
                                 TBlankActionHandler(this, &TOsvcTools2005::actFormAttachmentsExecute));
}

void TOsvcTools2005::actFormAttachmentsExecute()
{
    // The document is asked for the interface at run time; one without IAttachments, like a
    // missing or empty location, ends the command quietly.
    auto* attachments = dynamic_cast<IAttachments*>(Document());
    if (!attachments || !Location() || Location()->IsEmpty())
        return;
    TAttachmentsDlg dialog(QApplication::activeWindow());
    dialog.Attachments = attachments;
    // The dialog reads its rows when it is shown, so document, location and limits are all set
    // before exec.
    dialog.SetLocation(Location());
    dialog.Editable = Editable();
    dialog.FileMasks = QString::fromLatin1(FileMasks);
    dialog.MaxFileSize = MaxFileSize;
    dialog.exec();
}

std::span<const TKindRow> OsvcKindRows()
{
    // The span returned points into this vector, which is static so that the rows outlive the
    // call.
    static const std::vector<TKindRow> rows{
        OsvcRow<TOsvcDocument2007>(QStringLiteral("CSSZ_OSVC_2007"), QStringLiteral("2007")),
        OsvcRow<TOsvcDocument2006>(QStringLiteral("CSSZ_OSVC_2006"), QStringLiteral("2006")),
        OsvcRow<TOsvcDocument2005>(QStringLiteral("CSSZ_OSVC"), QStringLiteral("2005"))};
    return rows;
}

PureRef<TKind> OsvcKind2005Instance()
{
    // The lookup goes by id, so the ids in these three functions must stay equal to those in
    // OsvcKindRows.
    return MasterKindList()->KindById(QStringLiteral("CSSZ_OSVC"));
}

PureRef<TKind> OsvcKind2006Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_OSVC_2006"));
}

PureRef<TKind> OsvcKind2007Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_OSVC_2007"));
}

void RegisterOsvcPages()
{
    // The initializer of a static local runs once, so repeated calls register nothing twice.
    static const bool registered = [] {
        // Resources linked in from a static library need this call before their files can be
        // found.
        Q_INIT_RESOURCE(osvc);
        RegisterBlankClass<TOsvcBlank2007>();
        RegisterBlankClass<TOsvcBlank2006>();
        RegisterBlankClass<TOsvcBlank2005>();
        return true;
    }();
    (void)registered;
}

void RegisterOsvcKinds()
{
    static const bool registered = [] {
        RegisterKindFamily(OsvcKindRows(), [](const TKindRow& row) { return PureNew<TOsvcKind>(row); });
        // The pages have their own guard, so it does not matter whether RegisterOsvcPages was
        // called before.
        RegisterOsvcPages();
        return true;
    }();
    (void)registered;
}
