/*
 * Serves three past VAT forms from tables instead of code for each page. A shape names the form
 * element, the document code, the page class, the locations and the records of a new return, and
 * is built once, on first use. CollectLocations filters the table by the parent's path and by
 * mode, while InitNew writes the shape's codes into fresh XML. The three document classes at the
 * end only choose their shape.
 */
#include "kinds/tax/dph/TDphPastDocument.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/text/DateTimeText.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/dph/DphLocations.h"
#include "kinds/tax/dph/TDphBlank2005.h"
#include "kinds/tax/dph/TDphBlank2010.h"

namespace {

using TWhen = TDphPastLocation::TWhen;

// Meant for entries whose own path is the Parent of further entries, so that the tree shows them
// opened.
constexpr std::uint8_t Children = LocationHasChildren | LocationExpanded;

// Parent is the full mask matched against the location being expanded, while the second value is
// the whole page path below the form. A section therefore repeats its page, as in
// "Page2/SectionI". Only pages 2 and 3 have sections and carry the child flags.
std::vector<TDphPastLocation> Locations2005()
{
    const QString root = QStringLiteral("Root/TDphBlank2005:*");
    const QString page2 = root + QStringLiteral("/Page2");
    const QString page3 = root + QStringLiteral("/Page3");
    return {
        {root, "Page1", "A. Oddíl", "str. 1", 0},
        {root, "Page2", "B. Oddíl I", "str. 2", Children},
        {root, "Page3", "B. Oddíl II", "str. 3", Children},
        {root, "Page4", "C. Oddíl", "str. 4", 0},
        {page2, "Page2/SectionI", "I. Vznik daňové povinnosti", {}, 0},
        {page2, "Page2/SectionII", "II. Povinnost přiznat daň", {}, 0},
        {page2, "Page2/SectionIII", "III. Nárok na odpočet daně z plnění", {}, 0},
        {page3, "Page3/SectionIV", "IV. Uskutečnitelná plnění osvobozená od daně s nárokem na odpočet daně", {}, 0},
        {page3, "Page3/SectionV", "V. Uskutečnitelná plnění celkem", {}, 0},
        {page3, "Page3/SectionVI", "VI. Vrácení daně", {}, 0},
        {page3, "Page3/SectionVII", "VII. Výpočet daňové povinnosti", {}, 0},
        {page3, "Page3/SectionVIII", "VIII. Doplňující údaje", {}, 0},
    };
}

// Holds two views of the same form. Printing lists two whole pages; otherwise sections A and B
// stand directly under the form, beside a page 2 that opens into its six sections. Page2 appears
// twice with opposite conditions, so one collection never lists both.
std::vector<TDphPastLocation> Locations2009(const QString& pageClass, const QString& page2Caption)
{
    const QString root = QStringLiteral("Root/%1:*").arg(pageClass);
    const QString page2 = root + QStringLiteral("/Page2");
    std::vector<TDphPastLocation> locations{
        {root, "Page1", "A.B. Oddíly", "str. 1", 0, TWhen::Printing},
        {root, "Page2", "C. Oddíl", "str. 2", 0, TWhen::Printing},
        {root, "Page1/SectionA", "A. Oddíl", {}, 0, TWhen::NotPrinting},
        {root, "Page1/SectionB", "B. Oddíl", {}, 0, TWhen::NotPrinting},
        {root, "Page2", page2Caption, {}, Children, TWhen::NotPrinting},
    };
    // Only the first element spells out std::pair: the type of the list is deduced from it, and
    // the remaining braces convert to that type.
    for (const auto& [section, caption] :
         {std::pair{"SectionI", "I. Zdanitelná plnění"},
          {"SectionII", "II. Plnění osvobozená a s místem plnění mimo tuzemsko s nárokem na odpočet daně"},
          {"SectionIII", "III. Doplňující údaje"},
          {"SectionIV", "IV. Nárok na odpočet daně"},
          {"SectionV", "V. Krácení nároku na odpočet daně"},
          {"SectionVI", "VI. Výpočet daňové povinnosti"}})
        locations.push_back(
            {page2, QStringLiteral("Page2/") + QLatin1String(section), QString::fromUtf8(caption), QString(), 0});
    return locations;
}

// The only shape here that names records for InitNew to create; the other two leave that list
// empty.
const TDphPastShape& Shape2005()
{
    static const TDphPastShape shape{QStringLiteral("DPHDP1"), QStringLiteral("DP1"), PureClassOf<TDphBlank2005>(),
                                     Locations2005(), {QStringLiteral("VetaP"), QStringLiteral("VetaB")}};
    return shape;
}

// The page class is given twice, as a class and as the name inside the location masks. The two
// must agree, or no entry would match below the form and the tree would end there.
const TDphPastShape& Shape2009()
{
    static const TDphPastShape shape{QStringLiteral("DPHDP2"), QStringLiteral("DP2"), PureClassOf<TDphBlank2009>(),
                                     Locations2009(QStringLiteral("TDphBlank2009"), QStringLiteral("C. Oddíl"))};
    return shape;
}

// Has the same form element and document code as the 2009 shape; only the page class and the
// caption of page 2 differ.
const TDphPastShape& Shape2010()
{
    static const TDphPastShape shape{
        QStringLiteral("DPHDP2"), QStringLiteral("DP2"), PureClassOf<TDphBlank2010>(),
        Locations2009(QStringLiteral("TDphBlank2010"), QStringLiteral("C. Oddíl (strana 2)"))};
    return shape;
}

} // namespace

TDphPastDocument::TDphPastDocument(TKindFactory* kind, const TDphPastShape& shape)
    : TMfdsDocument(kind), FShape(shape)
{
}

// Needs no document, so TDphDocument2011 can also use it for its kind without regional offices.
QString TDphPastDocument::OfficeName2009(const QString& office)
{
    return MfdsDictionary().FormatEntry(QStringLiteral("ufoPredl2009"), office, QString(), QStringLiteral("FÚ %1:s"));
}

// The form itself is added in code; every deeper level comes from the table, in table order.
void TDphPastDocument::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    const TParametrizedPath& path = parent->GetFullPath();
    if (path.Matches(QStringLiteral("Root"), 0)) {
        AddDphFormLocation(*this, GetFormElement(), FShape.PageClass, list);
        return;
    }
    const bool printing = mode == lmPrinting;
    for (const TDphPastLocation& entry : FShape.Locations) {
        // An entry is skipped when its condition contradicts the mode or its parent is not the one
        // being expanded. Expanding the 2009 form for printing thus gives "Page1" and "Page2", and
        // for the contents "Page1/SectionA", "Page1/SectionB" and "Page2".
        if ((entry.When == TWhen::Printing && !printing) || (entry.When == TWhen::NotPrinting && printing) ||
            !path.Matches(entry.Parent, 0))
            continue;
        PureRef<YLocation> location = parent->CopyLocation();
        // Sets the whole path instead of appending a name, which is why the table spells out the
        // page in front of each section.
        location->GetPagePath().SetText(entry.PagePath);
        location->SetCaption(entry.Caption);
        location->SetHint(entry.Hint);
        // Printed locations drop their child flags, so a page goes out as one piece and not
        // section by section.
        location->SetFlags(printing ? 0 : entry.Flags);
        list->Add(location.get());
    }
}

QString TDphPastDocument::GetOfficeName()
{
    return OfficeName2009(ReadFormValue(QStringLiteral("VetaP/@c_ufo")));
}

// Joins the period and the form type, with the dash only when both are there. Unlike TDphDocument,
// it leaves the blanks inside the form type's text.
QString TDphPastDocument::GetSubtitle()
{
    const QString period = TMfdsDocument::GetSubtitle();
    const QString text = DphFormTypeText(ReadFormValue(QStringLiteral("VetaD/@dapdph_forma")).trimmed());
    if (text.isEmpty())
        return period;
    return period.isEmpty() ? text : period + QStringLiteral(" - ") + text;
}

void TDphPastDocument::InitNew()
{
    TMfdsDocument::InitNew();
    // The form element is selected with Create because the codes, the date and the records below
    // all hang on it.
    const TXmlNode form = XmlSelectNode(Xml().AsNode(), QStringLiteral("Pisemnost/") + FShape.Form,
                                        TXmlSelectMode::Create);
    XmlSelectNode(form, QStringLiteral("VetaD/@k_uladis"), TXmlSelectMode::Create).SetText(QStringLiteral("DPH"));
    XmlSelectNode(form, QStringLiteral("VetaD/@dokument"), TXmlSelectMode::Create).SetText(FShape.DocumentCode);
    XmlSelectNode(form, QStringLiteral("VetaD/@d_poddp"), TXmlSelectMode::Create)
        .SetText(FormatDateTime(QStringLiteral("dd.mm.yyyy"), Today()));
    // These records are created without values, so a new return has them before the user fills in
    // anything.
    for (const QString& record : FShape.NewRecords)
        XmlSelectNode(form, record, TXmlSelectMode::Create);
    Changed(ChangeKeepsEdited);
}

TDphDocument2005::TDphDocument2005(TKindFactory* kind) : TDphPastDocument(kind, Shape2005()) {}

TDphDocument2009::TDphDocument2009(TKindFactory* kind) : TDphPastDocument(kind, Shape2009()) {}

TDphDocument2010::TDphDocument2010(TKindFactory* kind) : TDphPastDocument(kind, Shape2010()) {}
