/*
 * Keeps a filing of forms in which the benefit code at "dokument/druhDavky" decides the listed
 * pages and the template elements that apply. LoadXml converts the incoming file for editing and
 * checks it before the base class takes it. NewForm appends a form with its benefit already set.
 * After a page is saved, ArrangeNempriForm2025 leads to ArrangeForm, which orders and prunes the
 * form by the template. GetSentence puts the period's namespace on the way out.
 */
#include "kinds/social/nempri/TNempriDocument2025.h"

#include "filing/cssz/TXmlTemplate.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/text/PureFormat.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/SocialNamespace.h"
#include "kinds/social/nempri/NempriKinds.h"
#include "kinds/social/nempri/NempriPeriods.h"
#include "kinds/social/nempri/TNempriFrontBlank2025.h"
#include "kinds/social/nempri/TNempriPages2025.h"
#include "store/FilingServices.h"

namespace {

// Every page of a form gets this same path; the page class tells the pages apart.
const QString PagePath = QStringLiteral("Page");

// The tables a page holds only so many rows of: a page would drop the rows
// beyond at its next save.
struct TRowLimit
{
    TNempriDruh2025 Druh;
    // Relative to the benefit's own element under "davka".
    const char* Path;
    const char* Caption;
    int MaxRows;
    // The name of the elements counted as rows; the table of children has "dite" instead.
    const char* Row = "obdobi";
};

const TRowLimit RowLimits[] = {
    {TNempriDruh2025::Opp, "podkladyProVyplatDavky/seznamPraceVeDnech",
     "Zaměstnanec pracoval v průběhu podpůrčí doby ve dnech", 25},
    {TNempriDruh2025::Ose, "zadostODavku/pecovalVeDnech", "Pečoval ve dnech", 31},
    {TNempriDruh2025::Ose, "podkladyProVyplatDavky/seznamPraceVeDnech", "Zaměstnanec vykonával zaměstnání ve dnech",
     31},
    {TNempriDruh2025::Dlo, "zadostODavku/pecovalVeDnech", "Pečoval ve dnech", 31},
    {TNempriDruh2025::Dlo, "podkladyProVyplatDavky/seznamRozvrhuSmen", "Rozvrh směn", 31},
    {TNempriDruh2025::Dlo, "podkladyProVyplatDavky/seznamPraceVeDnech", "Zaměstnanec vykonával zaměstnání ve dnech",
     31},
    {TNempriDruh2025::Dlo, "podkladyProVyplatDavky/pracovniVolno", "Pracovní volno", 10},
    {TNempriDruh2025::Ppm, "zadostODavku/deti", "Děti převzaté do péče", 10, "dite"},
};

// The friendly names of the front page's items the same-on-all-forms check
// names.
QString SameItemCaption(const QString& pagePath)
{
    static const QHash<QString, QString> captions{
        {QStringLiteral("Page/edtNazevZamestnavatel"), QStringLiteral("Název zaměstnavatele")},
        {QStringLiteral("Page/edtICZamestnavatel"), QStringLiteral("Identifikační číslo zaměstnavatele")},
        {QStringLiteral("Page/edtVSZamestnavatel"), QStringLiteral("Variabilní symbol")},
        {QStringLiteral("Page/cbxKodOssz"), QStringLiteral("Pracoviště OSSZ")},
    };
    // The keys must match the page paths in SameOnAllForms; one without an entry is shown as the
    // raw path.
    return captions.value(pagePath, pagePath);
}

QList<TXmlNode> ChildElements(const TXmlNode& node)
{
    QList<TXmlNode> children;
    // Text and comments between the elements are skipped, so front() of the result is the first
    // real element.
    for (TXmlNode child = node.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element)
            children.append(child);
    return children;
}

// Every form names a benefit and holds no table longer than its page shows;
// else nothing of the document is taken.
void CheckForms(const TXmlNode& root)
{
    // Two passes: every benefit code is checked before any table is measured, so a bad code in the
    // third form is reported ahead of an overlong table in the first.
    int number = 0;
    QList<std::pair<TXmlNode, TNempriDruh2025>> forms;
    for (const TXmlNode& form : ChildElements(root)) {
        if (form.LocalName() != TNempriMultiDocument::FormElement)
            continue;
        // Other children of the root are not counted, so the number in the message is the position
        // among the forms.
        ++number;
        TNempriDruh2025 druh{};
        if (!TryTextToNempriDruh2025(XmlGetText(form, QStringLiteral("dokument/druhDavky")), druh))
            throw EDocumentStructureError::CreateFmt(
                QStringLiteral("Formulář (%d) nemá vyplněn druh dávky nebo je identifikátor druhu dávky vyplněn "
                               "nesprávně."),
                {number});
        forms.append({form, druh});
    }
    for (const auto& [form, druh] : forms) {
        const TXmlNode davka = XmlSelectNode(form, QStringLiteral("davka"), TXmlSelectMode::Find);
        const QList<TXmlNode> benefits = davka ? ChildElements(davka) : QList<TXmlNode>();
        if (benefits.isEmpty())
            continue;
        const TXmlNode benefit = benefits.front();
        for (const TRowLimit& limit : RowLimits) {
            if (NempriDruh2025Tag(limit.Druh) != benefit.LocalName())
                continue;
            const TXmlNode table = XmlSelectNode(benefit, QLatin1String(limit.Path), TXmlSelectMode::Find);
            const int rows = table ? static_cast<int>(table.SelectNodes(QLatin1String(limit.Row)).size()) : 0;
            // With a limit of 31, 31 rows pass and 32 raise. An absent table counts as 0 rows.
            if (rows > limit.MaxRows)
                throw EDocumentLimitsExceeded::CreateFmt(
                    QStringLiteral("Tabulka \"%s\" na formuláři %s má více řádků (%d) než je podporováno "
                                   "programem (%d)."),
                    {QString::fromUtf8(limit.Caption), benefit.LocalName().toUpper(), rows, limit.MaxRows});
        }
    }
}

} // namespace

const QStringList& TNempriDocument2025::SameOnAllForms()
{
    static const QStringList items{
        QStringLiteral("zamestnani/nazevZamestnavatel, Page/edtNazevZamestnavatel"),
        QStringLiteral("zamestnani/ICZamestnavatel, Page/edtICZamestnavatel"),
        QStringLiteral("zamestnani/VSZamestnavatel, Page/edtVSZamestnavatel"),
        QStringLiteral("dokument/kodOSSZ, Page/cbxKodOssz"),
    };
    return items;
}

const QStringList& TNempriDocument2025::CopiedToNewForm()
{
    static const QStringList items{
        QStringLiteral("dokument/kodOSSZ"),
        QStringLiteral("zamestnani/VSZamestnavatel"),
        QStringLiteral("zamestnani/ICZamestnavatel"),
        QStringLiteral("zamestnani/nazevZamestnavatel"),
        QStringLiteral("kontaktPracovnik/kontaktniPracovnik"),
        QStringLiteral("kontaktPracovnik/telefon"),
        QStringLiteral("kontaktPracovnik/email"),
    };
    return items;
}

TXmlTemplate& TNempriDocument2025::Template()
{
    // Built on the first call and then shared. If that raises, the static stays uninitialised and
    // the next call tries again.
    static const PureRef<TXmlTemplate> source =
        TXmlTemplate::CreateFromResource(QStringLiteral("FILE"), NempriPeriod(NempriKind2025Id).Template);
    return *source;
}

TNempriDocument2025::TNempriDocument2025(TKindFactory* kind) : TNempriMultiDocument(kind)
{
    const TNempriPeriod& period = NempriPeriod(NempriKind2025Id);
    FFormType = period.EnvelopeType;
    FSenderMode = period.SenderMode;
    FMessageClass = QStringLiteral("CSSZ_NEM_PRI");
    FOrderAttribute = QStringLiteral("poradoveCislo");
}

// Lists a form's pages: the front, the benefit's second page, a third for benefits that have one,
// and the attachments unless printing. All of them share the form's node and document path, so
// each page reads and writes the same XML element.
void TNempriDocument2025::AddPageLocations(YLocation* form, TLocationListMode mode, YLocationList* list)
{
    const TXmlNode node = form->GetNode();
    const TNempriDruh2025 druh = ReadFormDruh(node);
    struct TPage
    {
        const TPureObjectClass* PageClass;
        QString Caption;
    };
    QList<TPage> pages{{PureClassOf<TNempriFrontBlank2025>(), QStringLiteral("Strana 1")},
                       {NempriSecondPageClass(druh), QStringLiteral("Strana 2")}};
    if (const TPureObjectClass* third = NempriThirdPageClass(druh))
        pages.append({third, QStringLiteral("Strana 3")});
    if (mode != lmPrinting)
        pages.append({PureClassOf<TNempriAttachBlank2025>(), QStringLiteral("Přílohy")});
    for (const TPage& page : pages) {
        const PureRef<TLocation> location = PureNew<TLocation>(this);
        location->GetDocumentPath().Assign(form->GetFullPath());
        location->SetPageClass(page.PageClass);
        location->SetNode(node);
        location->GetPagePath().SetText(PagePath);
        // In the verification list no form stands above its pages, so each page carries the form's
        // caption instead of its own.
        location->SetCaption(mode == lmVerification ? form->GetCaption() : page.Caption);
        location->SetFlags(0);
        list->Add(location.get());
    }
}

void TNempriDocument2025::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    if (!Xml().DocumentElement())
        return;
    // Verification takes a flat list of the pages of all forms, whatever the parent. The forms go
    // into a temporary list that is expanded in order, so two forms with a third page each give
    // eight entries.
    if (mode == lmVerification) {
        const PureRef<YLocationList> forms = PureNew<TLocationList>();
        AddFormLocations(FormElement, 0, forms.get());
        for (int i = 0; i < forms->GetCount(); ++i)
            AddPageLocations(forms->GetItem(i).get(), mode, list);
        return;
    }
    if (parent->GetFullPath().GetText() == RootLocation()->GetFullPath().GetText()) {
        const int count = static_cast<int>(Xml().DocumentElement().SelectNodes(FormElement).size());
        AddFormLocations(FormElement, count == 1 ? LocationHasChildren | LocationExpanded : LocationHasChildren,
                         list);
        return;
    }
    // A parent that is neither the root nor a form gets no children.
    if (IsForm(parent))
        AddPageLocations(parent, mode, list);
}

PureRef<YLocation> TNempriDocument2025::NewForm(YLocation* location, TNempriDruh2025 druh)
{
    TXmlDocument xml = Xml();
    const TXmlNode form = xml.CreateElement(FormElement);
    // The form joins the document first and is filled in place. Its location is made last, when
    // the benefit, employer and contact are already there.
    AddForm(form);
    XmlSelectNode(form, QStringLiteral("dokument/druhDavky"), TXmlSelectMode::Create)
        .SetText(NempriDruh2025ToText(druh));
    if (location && location->IsValid()) {
        const TXmlNode source = location->GetNode();
        for (const QString& path : CopiedToNewForm()) {
            const QString text = XmlGetText(source, path);
            // Only filled items are copied, so the new form gets no empty elements from the
            // source.
            if (!text.isEmpty())
                XmlSelectNode(form, path, TXmlSelectMode::Create).SetText(text);
        }
    }
    Changed(0);
    const PureRef<TLocation> result = PureNew<TLocation>(this);
    CreateFormLocation(form, result.get());
    return result;
}

PureRef<YLocation> TNempriDocument2025::NewForm(YLocation*)
{
    // This signature carries no benefit, and without one neither the pages nor the template's
    // elements could be chosen.
    throw EPureError(QStringLiteral("A benefit-claim notice is added with its benefit."));
}

void TNempriDocument2025::ArrangeForm(YLocation* location)
{
    const TXmlNode form = location->GetNode();
    const QString tag = NempriDruh2025Tag(ReadFormDruh(form));
    TXmlTemplate& source = Template();
    // Only the common elements and those of this form's benefit take part, so the template's parts
    // for other benefits are not brought in.
    source.Complete(form, TInvolvedElements::WithAnyOfTags({QStringLiteral("common"), tag}).get(),
                    TUnlistedChildren::BeforeListed);
    // Runs second, so that optional elements still empty after the completion go too. Elements
    // tagged mandatory, position or manual are left out of the pruning.
    source.Prune(form,
                 TInvolvedElements::WithoutAnyOfTags(
                     {QStringLiteral("mandatory"), QStringLiteral("position"), QStringLiteral("manual")})
                     .get(),
                 true);
}

void TNempriDocument2025::VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports)
{
    TNempriMultiDocument::VerifyDocument(location, pages, reports);
    // The forms are compared with each other only when the base check reported nothing, so a
    // single report there holds this comparison back.
    if (reports.GetCount() != 0)
        return;
    VerifySameOnAllForms(SameOnAllForms(), SameItemCaption, reports);
}

QString TNempriDocument2025::GetSubtitle()
{
    QStringList parts{TNempriMultiDocument::GetSubtitle()};
    const TXmlNode root = Xml().DocumentElement();
    const QList<TXmlNode> forms = root ? root.SelectNodes(FormElement) : QList<TXmlNode>();
    if (forms.size() == 1) {
        TNempriDruh2025 druh{};
        // A code that names no benefit leaves this part out of the title instead of raising.
        if (TryTextToNempriDruh2025(XmlGetText(forms.front(), QStringLiteral("dokument/druhDavky")), druh)) {
            QStringList benefit{NempriDruh2025Caption(druh)};
            if (XmlGetText(forms.front(), QStringLiteral("dokument/opravnePodani")) == u"A")
                benefit.append(QStringLiteral("opravné"));
            parts.append(benefit.join(QStringLiteral(" - ")));
        }
    }
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" - "));
}

void TNempriDocument2025::InitNew()
{
    TNempriMultiDocument::InitNew();
    TXmlDocument xml = Xml();
    // The root is built from the elements tagged "empty"; forms are added through NewForm, which
    // needs a benefit.
    xml.AsNode().AppendChild(
        Template().CreateRootElement(xml, TInvolvedElements::WithAnyOfTags({QStringLiteral("empty")}).get()));
    Changed(ChangeKeepsEdited);
}

void TNempriDocument2025::LoadXml(const TXmlDocument& document)
{
    // The checks use paths without a prefix, so they must read the converted document, not the
    // incoming one. They also come before the base call: when one raises, the filing already held
    // has not been replaced.
    const TXmlDocument edited = SocialDocumentToEdit(document);
    if (const TXmlNode root = edited.DocumentElement())
        CheckForms(root);
    TNempriMultiDocument::LoadXml(edited);
}

TXmlDocument TNempriDocument2025::GetSentence()
{
    // The namespace is taken from the kind, so a kind not derived from TNempriKind2017 cannot make
    // a sentence.
    auto* kind = dynamic_cast<TNempriKind2017*>(Kind());
    if (!kind)
        throw EPureError(QStringLiteral("The benefit-claim notice is made by a kind of another family."));
    return SocialSentence(Xml(), kind->FormNamespace());
}

const TPureObjectClass* TNempriDocument2025::FormPageClass() const
{
    return PureClassOf<TNempriFrontBlank2025>();
}

void ArrangeNempriForm2025(YLocation* location)
{
    if (!location)
        return;
    if (auto* document = dynamic_cast<TNempriDocument2025*>(location->GetDocument()))
        document->ArrangeForm(location);
}
