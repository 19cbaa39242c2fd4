/*
 * Derives the discount and the premium due of a report from its employee list, and shows the main
 * page and the list's pages as locations. The list lives in the DOM and is reached through a table
 * manager bound to the current root element. Stored pages and line commands lead to Recompute,
 * which writes the locked values back into the DOM, where the later steps read them.
 * PrepareForSave finally orders and prunes the elements by the template. Paths and page classes
 * come from FPaths and virtual methods, so a derived class can replace them.
 */
#include "kinds/social/pvpoj/TPvpojDocument2025.h"

#include "filing/cssz/TXmlTemplate.h"
#include "filing/document/TDocumentReport.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/TKindFactory.h"
#include "formengine/numbers/TBlankExpression.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/TCsszTemplateDocument.h"
#include "kinds/social/pvpoj/PvpojPeriods.h"
#include "kinds/social/pvpoj/TPvpojBlank2025.h"
#include "kinds/social/pvpoj/TPvpojZamestnanciBlank2025.h"

#include <QDate>

namespace {

// These paths start below the root element, so they are selected from the root and not from the
// document node.
const QString Report = QStringLiteral("prehled");
const QString EmployeeList = QStringLiteral("prehled/slevaZamestnanci");
const QString Employee = QStringLiteral("zamestnanec");

// Two of these paths end in "pojistneSleva", so a lock named by the last step could not tell them
// apart; LockByLastStep stays false.
TPvpojListPaths Paths2025()
{
    TPvpojListPaths paths;
    paths.Count = QStringLiteral("slevaZamestnavatele/pocetZamestnancu");
    paths.Bases = QStringLiteral("slevaZamestnavatele/uhrnVymerovacichZakladu");
    paths.Discount = QStringLiteral("slevaZamestnavatele/pojistneSleva");
    paths.EmployeesDiscount = QStringLiteral("slevyZamestnancu/pojistneSleva");
    paths.Total = QStringLiteral("pojistne/pojistneCelkem");
    paths.ToPay = QStringLiteral("pojistneUhrada");
    paths.EmployeesCaption = TPvpojDocument2025::EmployeesCaption;
    return paths;
}
// The employer's discount: 5 per cent of the employees' bases.
constexpr TDecimal DiscountRate = TDecimal::FromScaled(5, 0);

// The digits before the decimal point, without separators: the value is
// exact, so no rounding rule can move a whole number.
QString IntegerPart(const TDecimal& value)
{
    // "1234.56" becomes "1234"; "-0.4" is cut to "-0", which the last line turns into "0".
    QString text = value.ToText();
    if (const qsizetype point = text.indexOf(u'.'); point >= 0)
        text.truncate(point);
    return text == u"-0" ? QStringLiteral("0") : text;
}

} // namespace

TPvpojDocument2025::TPvpojDocument2025(TKindFactory* kind) : TPvpojDocument2025(kind, Paths2025()) {}

TPvpojDocument2025::TPvpojDocument2025(TKindFactory* kind, const TPvpojListPaths& paths)
    : TPvpojDocument2016(kind), FPaths(paths)
{
}

const TPureObjectClass* TPvpojDocument2025::PageClass() const
{
    return PureClassOf<TPvpojBlank2025>();
}

const TPureObjectClass* TPvpojDocument2025::EmployeePageClass() const
{
    return PureClassOf<TPvpojZamestnanciBlank2025>();
}

TXmlTemplate& TPvpojDocument2025::ReportTemplate() const
{
    return TCsszTemplateDocument::Template(Period().Template);
}

// Being static it has no period of its own and names the 2025 row outright; ReportTemplate follows
// the document's period instead.
PureRef<TXmlTemplate> TPvpojDocument2025::GetTemplate()
{
    return TXmlTemplate::CreateFromResource(QStringLiteral("FILE"),
                                            PvpojPeriod(QStringLiteral("CSSZ_PVPOJ_2025")).Template);
}

void TPvpojDocument2025::DropStaleTable()
{
    // The manager works on the root it was made with, so a different root, or none, makes it
    // useless. Remembering the new root here lets GetTableManager build on FTableRoot directly.
    const TXmlNode root = Xml().DocumentElement();
    if (root == FTableRoot)
        return;
    FTable = nullptr;
    FTableRoot = root;
}

YTableManager& TPvpojDocument2025::GetTableManager()
{
    DropStaleTable();
    if (!FTable) {
        // Lets the table start the document's recomputation after it has changed the list itself,
        // when no page store would do so.
        const TPureNotifyMethod recompute(this, &TPvpojDocument2025::Recomputed);
        FTable = PureNew<TTableManager>(this, FTableRoot, EmployeeList, Employee, FPaths.EmployeesCaption,
                                        CreateFormLocation()->GetFullPath().GetText(), EmployeePageClass(),
                                        LinesPerPage, 1, &recompute);
    }
    return *FTable;
}

// Each call makes a new object, so locations are compared by the text of their full path and not
// by identity.
PureRef<TLocation> TPvpojDocument2025::CreateFormLocation()
{
    PureRef<TLocation> location = PureNew<TLocation>(this);
    location->GetDocumentPath().Assign(RootLocation()->GetDocumentPath());
    location->SetCaption(Kind()->Title());
    location->SetPageClass(PageClass());
    location->SetNode(Xml().DocumentElement());
    location->SetFlags(LocationHasChildren | LocationExpanded);
    return location;
}

PureRef<TLocation> TPvpojDocument2025::CreateMainPageLocation()
{
    PureRef<TLocation> location = CreateFormLocation();
    location->GetPagePath().SetText(QStringLiteral("Page"));
    return location;
}

// Verification gets one flat run, the main page and then the employee pages. Otherwise the answer
// goes by level: the root yields the form, the form yields its pages, and a different parent
// yields nothing.
void TPvpojDocument2025::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    if (!Xml().DocumentElement())
        return;
    if (mode == lmVerification) {
        list->Add(CreateMainPageLocation().get());
        const PureRef<YLocationList> pages = GetTableManager().GetPageLocations(false, FPaths.EmployeesCaption);
        for (int i = 0; i < pages->GetCount(); ++i)
            list->Add(pages->GetItem(i).get());
        return;
    }
    const QString parentPath = parent->GetFullPath().GetText();
    if (parentPath == RootLocation()->GetFullPath().GetText()) {
        list->Add(CreateFormLocation().get());
    } else if (parentPath == CreateFormLocation()->GetFullPath().GetText()) {
        list->Add(CreateMainPageLocation().get());
        const PureRef<YLocationList> pages = GetTableManager().GetPageLocations(true, FPaths.EmployeesCaption);
        for (int i = 0; i < pages->GetCount(); ++i)
            list->Add(pages->GetItem(i).get());
    }
}

void TPvpojDocument2025::VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports)
{
    TPvpojDocument2016::VerifyDocument(location, pages, reports);
    YTableManager& table = GetTableManager();
    // Type "S" may carry no employees. The line count is tested before the first page is taken,
    // and the warning points to that page.
    if (ReadValue(QStringLiteral("pvpoj/prehled/@typPrehledu")) != u"S" || table.GetLineCount() == 0)
        return;
    reports.Add(TDocumentReport::CreateMessage(
        rkWarning, QString(), table.GetPageLocations(false, FPaths.EmployeesCaption)->GetItem(0),
        QStringLiteral("Storno nesmí obsahovat seznam zaměstnanců na které je uplatňována sleva")));
}

void TPvpojDocument2025::Changed(std::uint8_t flags)
{
    // A manager of an old root is dropped, and one of the same root is reset because its lines may
    // have changed. Both come before the inherited call, so that what it sets off finds the table
    // up to date.
    DropStaleTable();
    if (FTable)
        FTable->Reset();
    TPvpojDocument2016::Changed(flags);
}

void TPvpojDocument2025::ValidateLocation(YLocation* location)
{
    TPvpojDocument2016::ValidateLocation(location);
    // Without a root element there is no list to build a manager on.
    if (Xml().DocumentElement())
        GetTableManager().RelocateLocation(location);
}

void TPvpojDocument2025::PageDataSaved(YLocation* location)
{
    // The inherited step goes first; Recompute then works on the stored page.
    TPvpojDocument2016::PageDataSaved(location);
    Recompute();
}

bool TPvpojDocument2025::IsLocked(const QString& path) const
{
    const TXmlNode report = Xml().DocumentElement().SelectSingleNode(Report);
    if (!report)
        return true;
    // "slevaZamestnavatele/pojistneSleva" gives "meta_locked_slevaZamestnavatele_pojistneSleva" by
    // the whole path, and "meta_locked_pojistneSleva" by the last step.
    const QString attribute = QStringLiteral("meta_locked_") +
                              (FPaths.LockByLastStep ? path.section(u'/', -1) : QString(path).replace(u'/', u'_'));
    // Only "no" unlocks, whatever its case or surrounding spaces; an absent attribute leaves the
    // field locked.
    return report.GetAttribute(attribute).trimmed().compare(u"no", Qt::CaseInsensitive) != 0;
}

void TPvpojDocument2025::SetComputedValue(const QString& path, const PureRef<YBlankNumber>& number)
{
    TXmlNode root = Xml().DocumentElement();
    if (!root || !IsLocked(path))
        return;
    // An empty result still overwrites the element, so a value from an earlier computation cannot
    // linger after the list is emptied.
    const bool empty = number->IsNull() || number->IsDefault();
    XmlSelectNode(root, Report + u'/' + path, TXmlSelectMode::Create)
        .SetText(empty ? QString() : IntegerPart(number->GetValue()));
}

// The order matters: count and bases come from the table, the discount from the stored bases, and
// the premium due from the stored discount. Without the report element nothing is written.
void TPvpojDocument2025::Recompute()
{
    const TXmlNode root = Xml().DocumentElement();
    if (!root || !root.SelectSingleNode(Report))
        return;
    YTableManager& table = GetTableManager();
    const int count = table.GetLineCount();
    // With no employees the number is marked empty, so the element gets empty text and not "0".
    SetComputedValue(FPaths.Count, MakeBlankNumber(QString(), count == 0, TDecimal(count)));
    SetComputedValue(FPaths.Bases, table.SumColumn(QStringLiteral("vymerovaciZaklad")));
    // Read back as stored: an unlocked row keeps what the user typed, and the
    // rows below follow that.
    const PureRef<YBlankExpression> stored = PureNew<TBlankExpression>(root, TDecimal(0));
    const auto read = [&stored](const QString& path) {
        return stored->NumberAt(Report + u'/' + path, path);
    };
    // The rate counts as a default, so that an empty row 11 leaves row 12 empty.
    SetComputedValue(FPaths.Discount, read(FPaths.Bases)->PercentOf(DiscountRate, true)->Round(drRndPos, 0));
    // Bases of 75000 give a discount of 3750. With a total of 20000 and employees' discounts of
    // 500, the premium due is 20000 - 3750 - 500 = 15750; a period without the employees'
    // discounts gets 16250.
    TBlankNumberRef toPay = read(FPaths.Total)->Minus(read(FPaths.Discount));
    if (!FPaths.EmployeesDiscount.isEmpty())
        toPay = toPay->Minus(read(FPaths.EmployeesDiscount));
    SetComputedValue(FPaths.ToPay, toPay);
}

void TPvpojDocument2025::PrepareForSave()
{
    TPvpojDocument2016::PrepareForSave();
    TXmlNode root = Xml().DocumentElement();
    if (!root)
        return;
    const PureRef<TXmlTemplate> source = GetTemplate();
    // Completing comes before pruning, so elements added only to fill the template's order do not
    // stay behind empty. Children the template does not list are kept, after the listed ones.
    source->Complete(root, TInvolvedElements::All().get(), TUnlistedChildren::AfterListed);
    // Elements with one of these four tags are outside the filter and stay even when empty.
    source->Prune(root,
                  TInvolvedElements::WithoutAnyOfTags({QStringLiteral("mandatory"), QStringLiteral("automatic"),
                                                       QStringLiteral("position"), QStringLiteral("manual")})
                      .get(),
                  true);
    // A list without lines goes as a whole, whatever the pruning left of it.
    if (GetTableManager().GetLineCount() == 0)
        RemoveNode(root, EmployeeList);
}

void TPvpojDocument2025::InitNew()
{
    TCsszDocument::InitNew();
    TXmlDocument xml = Xml();
    // Leaving out "zamestnanec" makes a new report start with no employee line.
    const PureRef<YInvolvedElements> filter =
        TInvolvedElements::WithoutAnyOfTags({QStringLiteral("automatic"), Employee});
    xml.AsNode().AppendChild(GetTemplate()->CreateRootElement(xml, filter.get()));
    XmlSelectNode(xml.AsNode(), QStringLiteral("pvpoj/prehled/datumVyplneni"), TXmlSelectMode::Create)
        .SetText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // Called once the new root is in place, so that Changed sees it and drops a manager of the
    // previous one.
    Changed(ChangeKeepsEdited);
}

void TPvpojDocument2025::LoadXml(const TXmlDocument& document)
{
    TPvpojDocument2016::LoadXml(document);
    // Done after the inherited load, since only then does Xml() hold the loaded report.
    if (TXmlNode root = Xml().DocumentElement())
        root.RemoveAttribute(QStringLiteral("partialAccept"));
}
