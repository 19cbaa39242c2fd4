/*
 * Builds two sample windows over a made-up VAT return, one for its file attachments and one for
 * its text attachment. A support kind is adapted so that it creates the sample document, whose
 * contents list the attachment pages. Each Create function fills the document first, asks it for
 * the location of the wanted page and hands both to a widget that shows the page in edit mode. The
 * page of the file attachments reaches the document's attachment manager through the location it
 * currently shows.
 */
#include "tools/gallery/AttachmentSamples.h"

#include "filing/attachments/TMfdsFileAttachmentManager.h"
#include "filing/document/PageLocation.h"
#include "filing/editor/attachments/TGeneralAttachmentBlank.h"
#include "filing/editor/attachments/TMfdsFileAttachmentController.h"
#include "filing/mfds/TMfdsDocument.h"
#include "filing/mfds/TMfdsKind.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/TBlankContainer.h"
#include "formengine/widgets/TBlankWidget.h"
#include "tests/support/kinds/SupportKinds.h"

#include <QFile>
#include <QVBoxLayout>

namespace {

// The class names serve as lookup keys for FindBlankClass and, for the file attachments, as a part
// of the page mask, so they must stay equal to the names of the classes registered in
// SampleDocument.
const QString FileAttachmentsClass = QStringLiteral("TSampleFileAttachmentBlank");
const QString TextAttachmentClass = QStringLiteral("TGeneralAttachmentBlank");
const QString TextAttachmentCaption = QStringLiteral("Textová příloha");

// The file attachments' page as a kind's page binds the controller: made
// once the box is built, shown and saved from the page's events.
class TSampleFileAttachmentBlank : public TBlank
{
    PURE_CLASS(TSampleFileAttachmentBlank, TBlank)
public:
    void AfterConstruction() override
    {
        // The base class goes first, because the page is then looked up by name among the children
        // of the box.
        TBlank::AfterConstruction();
        auto* page = Box().findChild<TBlankPage*>(QStringLiteral("PageFileAttachments"));
        FController = PureNew<TMfdsFileAttachmentController>(page);
        // The manager is fetched anew at each event: while the page is being constructed it has no
        // location yet, so there is no document to ask.
        const auto attachments = [this] {
            return CurrentLocation()->GetDocument()->AsObject<TMfdsDocument>()->GetFileAttachmentManager();
        };
        page->OnBeforeLoadData = [this, attachments](QObject*, const TXmlNode&, bool&, TXmlNode&) {
            FController->ShowAttachments(attachments().get());
        };
        page->OnBeforeSaveData = [this, attachments](QObject*, const TXmlNode&, bool&, TXmlNode&) {
            FController->SaveAttachments(attachments().get());
        };
    }
    QString LayoutName() const override { return QStringLiteral("FileAttachmentsPage"); }

protected:
    TBlankLayoutSource LayoutSource() const override
    {
        // Turns a layout name into a resource path, so "FileAttachmentsPage" is read from
        // ":/gallery/FileAttachmentsPage.json". A resource that cannot be opened gives an empty
        // array instead of an error.
        return [](const QString& name) {
            QFile file(QStringLiteral(":/gallery/%1.json").arg(name));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
    }

private:
    PureRef<TMfdsFileAttachmentController> FController;
};

// A VAT return whose contents list the file attachments' page and, while it
// has one, the text attachment's.
class TSampleAttachmentDocument : public TMfdsDocument
{
    PURE_CLASS(TSampleAttachmentDocument, TMfdsDocument)
public:
    using TMfdsDocument::TMfdsDocument;

    // Adds the pages at the top level only. The order of the calls is the order of the contents:
    // file attachments first, then the text.
    void CollectLocations(TLocationListMode, YLocation* parent, YLocationList* list) override
    {
        const TXmlNode form = GetFormElement();
        // Without a form element there is no node to bind a page to, and a parent that has a node
        // is an entry of the contents already, under which nothing is listed.
        if (!form || parent->GetNode())
            return;
        list->Add(PageLocation(form, FileAttachmentsClass, QStringLiteral("Přílohy"),
                               QStringLiteral("PageFileAttachments"))
                      .get());
        // Listed only while there is a text, so GetTextAttachmentLocation finds its page only
        // after SetTextAttachment has been given one.
        if (HasTextAttachment())
            list->Add(PageLocation(form, TextAttachmentClass, TextAttachmentCaption, GeneralAttachmentPageName).get());
    }

    QString GetFileAttachmentsPageMask() override
    {
        return QStringLiteral("Root/") + FileAttachmentsClass + QStringLiteral(":*/PageFileAttachments");
    }

    // Searches the contents by caption, which works because CollectLocations uses the same
    // constant for the entry. Without a text the entry is missing and the empty location is
    // returned.
    PureRef<YLocation> GetTextAttachmentLocation() override
    {
        const PureRef<YLocationList> contents = GetLocationList(lmContents, nullptr);
        for (int i = 0; i < contents->GetCount(); ++i)
            if (contents->GetItem(i)->GetCaption() == TextAttachmentCaption)
                return contents->GetItem(i)->CopyLocation();
        return EmptyLocation();
    }

private:
    PureRef<YLocation> PageLocation(const TXmlNode& node, const QString& pageClass, const QString& caption,
                                    const QString& paperPage)
    {
        // The leading colons select the free function; without them the name would resolve to this
        // member.
        return ::PageLocation(this, nullptr,
                              {.Node = node,
                               .PageClass = FindBlankClass(pageClass),
                               .Caption = caption,
                               .PagePath = paperPage,
                               .DocumentPath = QStringLiteral("Root")});
    }
};

const PureRef<TKindFactory>& SampleAttachmentKind()
{
    // Adapted once, at the first call, and then shared by both samples. Replacing the document
    // maker is what makes CreateDocument return the sample class, on which the cast in
    // SampleDocument relies.
    static const PureRef<TKindFactory> kind = AdaptedSupportKind(QStringLiteral("MFDS_DPH_2025"), [](TKindRow& row) {
        row.DocumentMaker = [](TKindFactory* kind) {
            return PureRef<YDocument>(PureNew<TSampleAttachmentDocument>(kind));
        };
    });
    return kind;
}

PureRef<TSampleAttachmentDocument> SampleDocument()
{
    // The page classes are registered before any contents are collected, since PageLocation looks
    // them up by name.
    RegisterBlankClass<TSampleFileAttachmentBlank>();
    RegisterBlankClass<TGeneralAttachmentBlank>();
    const PureRef<YDocument> document = SampleAttachmentKind()->CreateDocument();
    TXmlDocument xml = TXmlDocument::Create();
    xml.LoadXml(QStringLiteral("<Pisemnost><DPHDP3><VetaD rok=\"2025\" ctvrt=\"1\" dokument=\"DP3\"/>"
                               "<VetaP c_ufo=\"451\" dic=\"12345678\"/></DPHDP3></Pisemnost>"));
    document->LoadXml(xml);
    return PureRef<TSampleAttachmentDocument>(document->AsObject<TSampleAttachmentDocument>());
}

// Owns the document and the page its widget shows at the location.
class TAttachmentPageSample : public QWidget
{
public:
    TAttachmentPageSample(PureRef<TSampleAttachmentDocument> document, PureRef<TBlank> page,
                          const PureRef<YLocation>& location, const QString& title)
        : FDocument(std::move(document)), FPage(std::move(page))
    {
        setWindowTitle(title);
        // Showing the location comes before edit mode and before the widget is made, so the widget
        // starts with a page that already has its document.
        FPage->ShowLocation(location.get());
        FPage->SetEditMode(true);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new TBlankWidget(*FPage, this));
        resize(900, 700);
    }

private:
    const PureRef<TSampleAttachmentDocument> FDocument;
    const PureRef<TBlank> FPage;
};

} // namespace

QWidget* CreateFileAttachmentsSample()
{
    const PureRef<TSampleAttachmentDocument> document = SampleDocument();
    const PureRef<YMfdsFileAttachmentManager> attachments = document->GetFileAttachmentManager();
    // The files hold filler bytes, 48 KiB being 49152 times the same letter. They are added before
    // the page is made, because the controller reads the manager when the page loads its data.
    attachments->Add(QStringLiteral("Výpis z účtu 03-2025.pdf"), QByteArray(48 * 1024, 'x'));
    attachments->Add(QStringLiteral("Evidence přijatých faktur.xlsx"), QByteArray(12 * 1024, 'y'));
    attachments->Add(QStringLiteral("Plná moc.jpg"), QByteArray(230 * 1024, 'z'));
    const PureRef<YLocation> location = PureNew<TLocation>();
    // The location is an out parameter: it starts blank and the search by mask fills it, starting
    // from no particular location.
    document->FindLocation(nullptr, document->GetFileAttachmentsPageMask(), location.get());
    return new TAttachmentPageSample(document, PureNew<TSampleFileAttachmentBlank>(), location,
                                     QStringLiteral("Přílohy"));
}

QWidget* CreateTextAttachmentSample()
{
    const PureRef<TSampleAttachmentDocument> document = SampleDocument();
    // The text has to be set before the location is asked for, since the contents list the text
    // page only when there is one.
    document->SetTextAttachment(QStringLiteral("Vážení,\nk přiznání za 1. čtvrtletí přikládáme vysvětlení: nadměrný "
                                               "odpočet vznikl nákupem nového stroje do pekárny, jehož fakturu "
                                               "přikládáme jako přílohu.\nS pozdravem\nJana Křupková"),
                                false);
    return new TAttachmentPageSample(document, PureNew<TGeneralAttachmentBlank>(), document->GetTextAttachmentLocation(),
                                     TextAttachmentCaption);
}
