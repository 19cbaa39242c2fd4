#include "kinds/social/nempri/TNempriDocument2017.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/xml/MsXml.h"
#include "store/MetaNodes.h"
#include "kinds/social/common/SocialNamespace.h"
#include "kinds/social/common/TElementOrder.h"
#include "kinds/social/nempri/NempriKinds.h"
#include "kinds/social/nempri/NempriPeriods.h"
#include "kinds/social/nempri/TNempriBlank2017.h"

namespace {

const QString FormElement = QStringLiteral("datovaVeta");

struct TFormPage
{
    const char* Path;
    const char* Caption;
    bool Printed;
};

const TFormPage FormPages[] = {
    {"Page1", "Strana 1", true},
    {"Page2", "Strana 2", true},
    {"PageAttachments", "Přílohy", false},
};

} // namespace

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

TNempriDocument2017::TNempriDocument2017(TKindFactory* kind)
    : TCsszMultiDocument(kind), FPeriod(&NempriPeriod(kind->Row().Id))
{
    FFormType = FPeriod->EnvelopeType;
    FSenderMode = FPeriod->SenderMode;
    FMessageClass = QStringLiteral("CSSZ_NEM_PRI");
    FOrderAttribute = QStringLiteral("poradoveCislo");
}

TNempriKind2017& TNempriDocument2017::NempriKind() const
{
    auto* kind = dynamic_cast<TNempriKind2017*>(Kind());
    if (!kind)
        throw EPureError(QStringLiteral("The benefit-claim attachment is made by a kind of another family."));
    return *kind;
}

QString TNempriDocument2017::FirstFormValue(const QString& path) const
{
    return ReadValue(QStringLiteral("NEMPRI/") + FormElement + u'/' + path);
}

bool TNempriDocument2017::IsForm(YLocation* location)
{
    const TXmlNode node = location->GetNode();
    return location->GetPageClass() == PureClassOf<TNempriBlank2017>() && node && node.LocalName() == FormElement &&
           location->GetPagePath().GetText().isEmpty();
}

void TNempriDocument2017::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    if (!Xml().DocumentElement())
        return;
    if (parent->GetFullPath().GetText() == RootLocation()->GetFullPath().GetText()) {
        AddFormLocations(FormElement, LocationHasChildren, list);
        return;
    }
    if (!IsForm(parent))
        return;
    for (const TFormPage& page : FormPages) {
        if (mode == lmPrinting && !page.Printed)
            continue;
        PureRef<TLocation> location = TLocation::CreateCopy(parent);
        location->GetPagePath().AppendName(QLatin1String(page.Path));
        location->SetCaption(QString::fromUtf8(page.Caption));
        location->SetFlags(0);
        list->Add(location.get());
    }
}

void TNempriDocument2017::CreateFormLocation(const TXmlNode& form, YLocation* location)
{
    location->SetDocument(this);
    location->GetDocumentPath().Assign(RootLocation()->GetDocumentPath());
    location->SetPageClass(PureClassOf<TNempriBlank2017>());
    location->SetNode(form);
    location->GetPagePath().Clear();
    const QString caption = QString(XmlGetText(form, QStringLiteral("pojistenec/prijmeni")) + u' ' +
                                    XmlGetText(form, QStringLiteral("pojistenec/jmeno")))
                                .trimmed();
    location->SetCaption(caption.isEmpty() ? QStringLiteral("Prázdný formulář") : caption);
}

PureRef<YLocation> TNempriDocument2017::NewForm(YLocation* location)
{
    TXmlDocument xml = Xml();
    const TXmlNode form = xml.CreateElement(FormElement);
    AddForm(form);
    if (location && IsForm(location)) {
        const TXmlNode source = location->GetNode();
        for (const QString& path : CopiedToNewForm()) {
            const QString text = XmlGetText(source, path);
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
    TCsszMultiDocument::VerifyDocument(location, pages, reports);
    if (reports.GetCount() != 0)
        return;
    VerifySameOnAllForms(
        SameOnAllForms(),
        [&pages, this](const QString& pagePath) {
            YFormPage& page = pages.PageOf(PureClassOf<TNempriBlank2017>());
            auto* blank = dynamic_cast<TBlank*>(&page);
            return blank ? blank->GetItemCaption(pagePath) : pagePath;
        },
        reports);
}

QString TNempriDocument2017::GetOfficeName()
{
    return CsszDictionary().FormatEntry(QStringLiteral("Okresy2009"),
                                        FirstFormValue(QStringLiteral("dokument/kodOSSZ")), QString(),
                                        QStringLiteral("OSSZ %1:s"));
}

QString TNempriDocument2017::GetSubjectName()
{
    return FirstFormValue(QStringLiteral("zamestnani/nazevZamestnavatel"));
}

QString TNempriDocument2017::GetSubjectId()
{
    return FirstFormValue(QStringLiteral("zamestnani/VSZamestnavatel"));
}

void TNempriDocument2017::GetSubjectKey(QString& name, QString& value)
{
    name = QStringLiteral("vars");
    value = GetSubjectId().trimmed();
}

void TNempriDocument2017::SortElements()
{
    const TElementOrder order(FPeriod->ElementOrder);
    const TXmlNode root = Xml().DocumentElement();
    for (TXmlNode child = root.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element && child.LocalName() == FormElement)
            order.Apply(child);
}

void TNempriDocument2017::PrepareForSave()
{
    TCsszMultiDocument::PrepareForSave();
    if (Xml().DocumentElement())
        SortElements();
}

void TNempriDocument2017::InitNew()
{
    TCsszMultiDocument::InitNew();
    TXmlDocument xml = Xml();
    TXmlNode root = xml.AsNode().AppendChild(xml.CreateElement(QStringLiteral("NEMPRI")));
    root.SetAttribute(QStringLiteral("version"), FPeriod->Version);
    root.AppendChild(xml.CreateElement(FormElement));
    Changed(ChangeKeepsEdited);
}

void TNempriDocument2017::LoadXml(const TXmlDocument& document)
{
    TCsszMultiDocument::LoadXml(DocumentInNamespace(document, QString()));
    if (TXmlNode root = Xml().DocumentElement())
        root.RemoveAttribute(QStringLiteral("partialAccept"));
}

TXmlDocument TNempriDocument2017::GetSentence()
{
    // One copy, not the base's copy copied again: a filing carries megabytes
    // of attachments.
    TXmlDocument sentence = DocumentInNamespace(Xml(), NempriKind().FormNamespace());
    if (const TXmlNode root = sentence.DocumentElement())
        StripMetaNodes(root);
    return sentence;
}
