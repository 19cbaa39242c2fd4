/*
 * Manages an XML document whose root holds benefit-claim attachments as form elements, for one
 * filing period. The period's record supplies what differs between periods: envelope type,
 * version, element order, page class and whether there are attachments. A document starts in
 * InitNew or LoadXml, its forms and their pages are offered as locations, and PrepareForSave puts
 * each form's elements in order. The two sentence methods hand out the content in the namespaces
 * the kind names.
 */
#include "kinds/social/nempri/TNempriDocument2017.h"

#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/SocialNamespace.h"
#include "kinds/social/common/TElementOrder.h"
#include "kinds/social/nempri/NempriKinds.h"
#include "kinds/social/nempri/NempriPeriods.h"
#include "formengine/TBlank.h"

namespace {


// Printed set to false keeps a page out of the printing list; Attachments set to true offers it
// only in periods that have attachments.
struct TFormPage
{
    const char* Path;
    const char* Caption;
    bool Printed;
    bool Attachments;
};

// Pages are listed in this order.
const TFormPage FormPages[] = {
    {"Page1", "Strana 1", true, false},
    {"Page2", "Strana 2", true, false},
    {"PageAttachments", "Přílohy", false, true},
};

} // namespace

// Each item pairs a path inside the form with the page control whose caption names that value in a
// report.
const QStringList& TNempriDocument2017::SameOnAllForms()
{
    // The blanks after the commas are the stored texts'; the check trims them.
    static const QStringList items{
        QStringLiteral("zamestnani/nazevZamestnavatel, Page1/edtNazevZamestnavatel"),
        QStringLiteral("zamestnani/ICZamestnavatel,    Page1/edtICZamestnavatel"),
        QStringLiteral("zamestnani/VSZamestnavatel,    Page1/edtVSZamestnavatel"),
        QStringLiteral("dokument/kodOSSZ,              Page1/cbxKodOssz"),
    };
    return items;
}

// Paths inside the form. Office, employer and place carry over; nothing about the employee does.
const QStringList& TNempriDocument2017::CopiedToNewForm()
{
    static const QStringList items{
        QStringLiteral("dokument/kodOSSZ"),
        QStringLiteral("dokument/nazevOSSZ"),
        QStringLiteral("zamestnani/VSZamestnavatel"),
        QStringLiteral("zamestnani/ICZamestnavatel"),
        QStringLiteral("zamestnani/nazevZamestnavatel"),
        QStringLiteral("prilohaStrana2/podanoV"),
    };
    return items;
}

// Only the address of the period's record is kept, so the record has to outlive the document.
TNempriDocument2017::TNempriDocument2017(TKindFactory* kind)
    : TNempriMultiDocument(kind), FPeriod(&NempriPeriod(kind->Row().Id))
{
    FFormType = FPeriod->EnvelopeType;
    FSenderMode = FPeriod->SenderMode;
    FMessageClass = QStringLiteral("CSSZ_NEM_PRI");
    FOrderAttribute = QStringLiteral("poradoveCislo");
}

// Raises an exception instead of returning null, so callers use the result unchecked.
TNempriKind2017& TNempriDocument2017::NempriKind() const
{
    auto* kind = dynamic_cast<TNempriKind2017*>(Kind());
    if (!kind)
        throw EPureError(QStringLiteral("The benefit-claim attachment is made by a kind of another family."));
    return *kind;
}

void TNempriDocument2017::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    if (!Xml().DocumentElement())
        return;
    // Answers one level at a time: the root location gets the forms, a form gets its pages, and
    // any other location gets nothing.
    if (parent->GetFullPath().GetText() == RootLocation()->GetFullPath().GetText()) {
        AddFormLocations(FormElement, LocationHasChildren, list);
        return;
    }
    if (!IsForm(parent))
        return;
    for (const TFormPage& page : FormPages) {
        // With attachments in the period, a listing gives three pages but printing gives two;
        // without them both give two.
        if ((mode == lmPrinting && !page.Printed) || (page.Attachments && !FPeriod->Attachments))
            continue;
        // The copy keeps pointing at the parent's form; only the page's name is added to its path.
        PureRef<TLocation> location = TLocation::CreateCopy(parent);
        location->GetPagePath().AppendName(QLatin1String(page.Path));
        location->SetCaption(QString::fromUtf8(page.Caption));
        // Clears the flags copied from the form, as a page has no locations below it.
        location->SetFlags(0);
        list->Add(location.get());
    }
}

PureRef<YLocation> TNempriDocument2017::NewForm(YLocation* location)
{
    TXmlDocument xml = Xml();
    const TXmlNode form = xml.CreateElement(FormElement);
    AddForm(form);
    // Values are copied only when the given location is a form; otherwise the new form starts
    // without them.
    if (location && IsForm(location)) {
        const TXmlNode source = location->GetNode();
        for (const QString& path : CopiedToNewForm()) {
            const QString text = XmlGetText(source, path);
            // Empty values are passed over, so no empty elements are created for them.
            if (!text.isEmpty())
                XmlSelectNode(form, path, TXmlSelectMode::Create).SetText(text);
        }
    }
    Changed(0);
    const PureRef<TLocation> result = PureNew<TLocation>(this);
    CreateFormLocation(form, result.get());
    return result;
}

void TNempriDocument2017::VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports)
{
    TNempriMultiDocument::VerifyDocument(location, pages, reports);
    // The comparison between forms runs only when the base has reported nothing.
    if (reports.GetCount() != 0)
        return;
    VerifySameOnAllForms(
        SameOnAllForms(),
        [&pages, this](const QString& pagePath) {
            // A path such as "Page1/cbxKodOssz" becomes the control's caption; if the page is not
            // a TBlank, the path itself is shown.
            YFormPage& page = pages.PageOf(FormPageClass());
            auto* blank = dynamic_cast<TBlank*>(&page);
            return blank ? blank->GetItemCaption(pagePath) : pagePath;
        },
        reports);
}

void TNempriDocument2017::SortElements()
{
    const TElementOrder order(FPeriod->ElementOrder);
    const TXmlNode root = Xml().DocumentElement();
    // Other children of the root are left as they are, and the forms keep their order among
    // themselves; only the inside of each form is sorted.
    for (TXmlNode child = root.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element && child.LocalName() == FormElement)
            order.Apply(child);
}

void TNempriDocument2017::PrepareForSave()
{
    TNempriMultiDocument::PrepareForSave();
    // SortElements walks from the root, so an empty document is skipped.
    if (Xml().DocumentElement())
        SortElements();
}

void TNempriDocument2017::InitNew()
{
    TNempriMultiDocument::InitNew();
    TXmlDocument xml = Xml();
    TXmlNode root = xml.AsNode().AppendChild(xml.CreateElement(QStringLiteral("NEMPRI")));
    // A period without a version gets no attribute at all, not an empty one.
    if (!FPeriod->Version.isEmpty())
        root.SetAttribute(QStringLiteral("version"), FPeriod->Version);
    // A new document starts with one empty form.
    root.AppendChild(xml.CreateElement(FormElement));
    Changed(ChangeKeepsEdited);
}

void TNempriDocument2017::LoadXml(const TXmlDocument& document)
{
    TNempriMultiDocument::LoadXml(DocumentInNamespace(document, QString()));
    // Runs after the base has taken the document, since Xml() has to return the loaded one. Only
    // the root's attribute is removed, and only in periods that ask for it.
    if (TXmlNode root = Xml().DocumentElement(); root && FPeriod->DropsPartialAccept)
        root.RemoveAttribute(QStringLiteral("partialAccept"));
}

TXmlDocument TNempriDocument2017::GetSentence()
{
    // One copy, not the base's copy copied again: a filing carries megabytes
    // of attachments.
    return SocialSentence(Xml(), NempriKind().KnownNamespace());
}

// Differs from GetSentence only in the namespace: the form's instead of the known one.
TXmlDocument TNempriDocument2017::GetOfficeSentence()
{
    return SocialSentence(Xml(), NempriKind().FormNamespace());
}

const TPureObjectClass* TNempriDocument2017::FormPageClass() const
{
    // VerifyDocument asks for its page by this class too, so captions come from the period's own
    // sheet.
    return FPeriod->PageClass();
}
