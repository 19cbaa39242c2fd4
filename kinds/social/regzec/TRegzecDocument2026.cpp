/*
 * Holds one employer's filing of employee forms and serves both REGZEC and PREZEC, which differ
 * only in the settings given to the constructor. LoadXml strips the namespace, imports names noted
 * in comments and then lets the base class load; CreateFormLocation gives each form its page and a
 * caption from FormCaption. NewForm adds an empty form and copies from the current one what the
 * employer's forms have in common. VerifyDocument finally compares the values that must agree on
 * all forms.
 */
#include "kinds/social/regzec/TRegzecDocument2026.h"

#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/FormPages.h"
#include "formengine/TBlank.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/PagedFormLocations.h"
#include "kinds/social/common/SocialNamespace.h"
#include "kinds/social/regzec/RegzecKinds.h"
#include "kinds/social/regzec/RegzecNameImport.h"
#include "kinds/social/regzec/TPrezecBlank2026.h"
#include "kinds/social/regzec/TRegzecBlank2026.h"

#include <QDate>

namespace {

const QString FormPath = QStringLiteral("employees/employee");

TRegzecDocumentSettings Settings2026()
{
    TRegzecDocumentSettings settings;
    TCsszTemplateLayout& layout = settings.Layout;
    layout.Root = QStringLiteral("REGZEC");
    layout.FormElement = FormPath;
    layout.NamespaceName = RegzecNamespaceName;
    layout.TemplateName = RegzecTemplate2026;
    layout.EnvelopeType = QStringLiteral("REGZEC25");
    layout.MessageClass = QStringLiteral("CSSZ_REGZEC");
    layout.SenderMode = smDataBoxReport;
    layout.OrderAttribute = QStringLiteral("sqnr");
    layout.PageClass = PureClassOf<TRegzecBlank2026>();
    layout.SurnamePath = QStringLiteral("client/name/@sur");
    layout.FirstNamePath = QStringLiteral("client/name/@fir");
    layout.SubjectNamePath = QStringLiteral("comp/@nam");
    layout.SubjectIdPath = QStringLiteral("comp/@vs");
    layout.OfficePath = QStringLiteral("@dep");
    // The REGZEC page has no IČ: a difference there warns on no control.
    settings.SameOnAllForms = {
        QStringLiteral("@dep,      Page1/cbxDep"),
        QStringLiteral("comp/@nam, Page1/edtCompNam"),
        QStringLiteral("comp/@id,  Page1/edtCompId"),
        QStringLiteral("comp/@vs,  Page1/edtCompVs"),
    };
    // Attributes of "employee" that a new form takes from the form it is made from.
    settings.CopiedAttributes = {QStringLiteral("dep"), QStringLiteral("dat")};
    // Attributes of "comp" that belong to one form and are taken off the copy a new form gets.
    settings.OwnCompAttributes = {QStringLiteral("nvs")};
    return settings;
}

// The two parts joined by a blank, the blank only between two non-empty ones.
QString JoinName(const QString& surname, const QString& firstName)
{
    if (surname.isEmpty() || firstName.isEmpty())
        return surname + firstName;
    return surname + u' ' + firstName;
}

// The attribute at a path of child elements ("client/name/@sur"), found
// step by step: a caption is made for each of up to 1,500 forms whenever the
// list of forms is, too often for an XPath each.
QString AttributeAt(const TXmlNode& form, const QString& path)
{
    // For "client/name/@sur" the steps are "client", "name" and "@sur": the loop goes down through
    // the first two, and the last loses its "@" and is read as an attribute. A path of one step,
    // such as "@dep", reads the form itself.
    const QStringList steps = path.split(u'/');
    TXmlNode element = form;
    for (qsizetype i = 0; element && i + 1 < steps.size(); ++i) {
        TXmlNode child = element.FirstChild();
        // Takes the first child element of that name; comments and text between the elements are
        // passed over.
        while (child && (child.NodeType() != TXmlNodeType::Element || child.LocalName() != steps[i]))
            child = child.NextSibling();
        element = child;
    }
    // A missing element on the way ends the loop and gives an empty text, the same as an empty
    // attribute.
    return element ? element.GetAttribute(steps.back().mid(1)).trimmed() : QString();
}

// The trimmed attribute of the form equals the trimmed one at the path, both
// non-empty.
bool SameIdentifier(const TXmlNode& form, const QString& meta, const QString& path)
{
    const QString kept = form.GetAttribute(meta).trimmed();
    return !kept.isEmpty() && kept == AttributeAt(form, path);
}

} // namespace

// Built on the registration's settings, so whatever is not reassigned here, such as the name paths
// and the order attribute, changes for both kinds when Settings2026 does.
TRegzecDocumentSettings PrezecDocumentSettings2026()
{
    // The registration's settings with the pre-registration's differences: it
    // names no employer and no office, and a new form takes the whole "comp".
    TRegzecDocumentSettings settings = Settings2026();
    TCsszTemplateLayout& layout = settings.Layout;
    layout.Root = QStringLiteral("PREZEC");
    layout.NamespaceName = PrezecNamespaceName;
    layout.TemplateName = PrezecTemplate2026;
    layout.EnvelopeType = QStringLiteral("PREZEC26");
    layout.MessageClass = QStringLiteral("CSSZ_PREZEC");
    layout.PageClass = PureClassOf<TPrezecBlank2026>();
    layout.SubjectNamePath.clear();
    layout.OfficePath.clear();
    settings.KnowsIkMpsv = false;
    settings.FormPages = false;
    settings.SameOnAllForms = {QStringLiteral("comp/@vs, Page/edtCompVs")};
    settings.OfficeName = QStringLiteral("ČSSZ");
    settings.CopiedAttributes = {QStringLiteral("dat")};
    settings.OwnCompAttributes.clear();
    return settings;
}

TRegzecDocument2026::TRegzecDocument2026(TKindFactory* kind) : TRegzecDocument2026(kind, Settings2026()) {}

TRegzecDocument2026::TRegzecDocument2026(TKindFactory* kind, const TRegzecDocumentSettings& settings)
    : TCsszTemplateDocument(kind, settings.Layout), FSettings(settings)
{
}

// Creates "employees" when the filing has none, so adding a form works in an empty document too.
TXmlNode TRegzecDocument2026::Employees()
{
    return XmlSelectNode(Xml().DocumentElement(), QStringLiteral("employees"), TXmlSelectMode::Create);
}

bool TRegzecDocument2026::IsForm(YLocation* location) const
{
    // The page class is tested as well as the element, since a location can point at the same node
    // with another page.
    const TXmlNode node = location->GetNode();
    return node && node.LocalName() == u"employee" && location->GetPageClass() == Layout().PageClass;
}

void TRegzecDocument2026::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    if (!FSettings.FormPages) {
        TCsszTemplateDocument::CollectLocations(mode, parent, list);
        return;
    }
    // IsForm is handed over so that the shared collector can tell the locations of forms from
    // others.
    CollectPagedFormLocations(
        *this, FormPath, 3, [this](YLocation* location) { return IsForm(location); }, mode, parent, list);
}

void TRegzecDocument2026::VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports)
{
    TCsszTemplateDocument::VerifyDocument(location, pages, reports);
    // The forms are compared only when the base check found nothing, so differences between forms
    // do not mix with errors inside them.
    if (reports.GetCount() != 0)
        return;
    VerifySameOnAllForms(
        FSettings.SameOnAllForms,
        [this, &pages](const QString& pagePath) {
            // The control's caption makes a readable message; when the page is no TBlank, its bare
            // path is shown instead.
            auto* blank = dynamic_cast<TBlank*>(&pages.PageOf(Layout().PageClass));
            return blank ? blank->GetItemCaption(pagePath) : pagePath;
        },
        reports);
}

QString TRegzecDocument2026::GetOfficeName()
{
    // A fixed office name in the settings wins over the one the base class finds.
    return FSettings.OfficeName.isEmpty() ? TCsszTemplateDocument::GetOfficeName() : FSettings.OfficeName;
}

QString TRegzecDocument2026::GetSubjectName()
{
    // With no path to read, the base class is not asked at all.
    return Layout().SubjectNamePath.isEmpty() ? QString() : TCsszTemplateDocument::GetSubjectName();
}

void TRegzecDocument2026::InitNew()
{
    TCsszTemplateDocument::InitNew();
    TXmlNode root = Xml().DocumentElement();
    root.SetAttribute(QStringLiteral("partialAccept"), QStringLiteral("N"));
    // Creating the path also makes "employees" and "employee" where they are missing, so a new
    // filing starts with a form dated today.
    XmlSelectNode(root, FormPath + QStringLiteral("/@dat"), TXmlSelectMode::Create)
        .SetText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    Changed(ChangeKeepsEdited);
}

void TRegzecDocument2026::LoadXml(const TXmlDocument& document)
{
    // The import comes before the forms are sorted by their captions, which
    // it may give.
    TXmlDocument plain = DocumentInNamespace(document, QString());
    // Without a namespace the plain names in FormPath match. A document with another root skips
    // the import and goes on to the base load as it is.
    if (const TXmlNode root = plain.DocumentElement(); root && root.LocalName() == Layout().Root)
        for (const TXmlNode& form : root.SelectNodes(FormPath))
            ImportNoteName(form, FSettings.KnowsIkMpsv);
    // The template document's own load would drop "partialAccept", which
    // these filings always carry: set in place, it keeps a saved file's
    // bytes from one load to the next.
    TCsszMultiDocument::LoadXml(plain);
    if (TXmlNode root = Xml().DocumentElement())
        root.SetAttribute(QStringLiteral("partialAccept"), QStringLiteral("N"));
}

// The first text found wins: the form's own name, then the imported one, then the IK MPSV where
// the kind knows it, then the birth number. A form with none of them is called empty.
QString TRegzecDocument2026::FormCaption(const TXmlNode& form) const
{
    const QString name = JoinName(AttributeAt(form, Layout().SurnamePath), AttributeAt(form, Layout().FirstNamePath));
    if (!name.isEmpty())
        return name;
    // An imported name counts only while its stored identifier still equals the one in "client".
    // Once someone types another birth number over it, the old name no longer labels the form,
    // unless the IK MPSV still matches.
    if ((FSettings.KnowsIkMpsv && SameIdentifier(form, QStringLiteral("meta_ikmpsv"), QStringLiteral("client/@ikmpsv"))) ||
        SameIdentifier(form, QStringLiteral("meta_bno"), QStringLiteral("client/@bno"))) {
        const QString imported = JoinName(form.GetAttribute(QStringLiteral("meta_prijmeni")).trimmed(),
                                          form.GetAttribute(QStringLiteral("meta_jmeno")).trimmed());
        if (!imported.isEmpty())
            return imported;
    }
    if (FSettings.KnowsIkMpsv)
        if (const QString ikMpsv = AttributeAt(form, QStringLiteral("client/@ikmpsv")); !ikMpsv.isEmpty())
            return QStringLiteral("IKMPSV:") + ikMpsv;
    if (const QString birthNumber = AttributeAt(form, QStringLiteral("client/@bno")); !birthNumber.isEmpty())
        return QStringLiteral("RČ:") + birthNumber;
    return QStringLiteral("Prázdný formulář");
}

void TRegzecDocument2026::CreateFormLocation(const TXmlNode& form, YLocation* location)
{
    // Fills in the location completely, so one that is used again keeps nothing of its former page
    // path.
    location->SetDocument(this);
    location->GetDocumentPath().Assign(RootLocation()->GetDocumentPath());
    location->SetPageClass(Layout().PageClass);
    location->SetNode(form);
    location->GetPagePath().Clear();
    // Only a form without separate pages gets "Page" here.
    if (!FSettings.FormPages)
        location->GetPagePath().AppendName(QStringLiteral("Page"));
    // The caption is worked out once, at this point; later edits to the name show only after the
    // location is filled in again.
    location->SetCaption(FormCaption(form));
}

void TRegzecDocument2026::AddForm(const TXmlNode& form)
{
    // Appends at the end, after the existing forms.
    Employees().AppendChild(form);
}

void TRegzecDocument2026::RemoveForm(const TXmlNode& form)
{
    Employees().RemoveChild(form);
}

// Without a valid "employee" location to copy from, the new form stays empty. The employee's own
// data in "client" is never copied.
PureRef<YLocation> TRegzecDocument2026::NewForm(YLocation* location)
{
    TXmlDocument xml = Xml();
    TXmlNode form = xml.CreateElement(QStringLiteral("employee"));
    // The form is put into the document before it is filled; the node is a handle, so what is set
    // below lands in the document.
    AddForm(form);
    if (location && location->IsValid())
        if (const TXmlNode source = location->GetNode(); source && source.LocalName() == u"employee") {
            // Empty attributes are skipped, so the new form gets no blank "dat" or "dep".
            for (const QString& name : FSettings.CopiedAttributes)
                if (const QString value = source.GetAttribute(name); !value.isEmpty())
                    form.SetAttribute(name, value);
            // "comp" is copied deeply, with all it contains, so that the employer's data agree on
            // both forms as VerifyDocument later expects. For REGZEC the copy then loses "nvs",
            // while PREZEC keeps the whole of it.
            if (const TXmlNode comp = source.SelectSingleNode(QStringLiteral("comp"))) {
                TXmlNode copy = form.AppendChild(xml.ImportNode(comp, true));
                for (const QString& name : FSettings.OwnCompAttributes)
                    copy.RemoveAttribute(name);
            }
        }
    // Reported once the form is complete, so that nobody told of the change meets it half filled.
    Changed(0);
    const PureRef<TLocation> result = PureNew<TLocation>(this);
    CreateFormLocation(form, result.get());
    return result;
}
