#include "kinds/tax/dph/TDphDocument2025.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/text/DateTimeText.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/common/TTaxAmount.h"
#include "kinds/tax/dph/DphRows.h"
#include "kinds/tax/dph/TDphBlank2025.h"

#include <array>
#include <tuple>

namespace {

const QString FormPath = QStringLiteral("Pisemnost/DPHDP3");
const QString FormTypePath = QStringLiteral("VetaD/@dapdph_forma");
const QString FormTypeGroup = QStringLiteral("DruhDanovehoPriznani");
const QString RegularReturn = QStringLiteral("B");
const QString SupplementaryReasonsSection = QStringLiteral("D");

const QString PagesMask = QStringLiteral("Root/TDphBlank2025:*");
const QString PageMask = PagesMask + QStringLiteral("/%1");

struct TPageRow
{
    const char* Name;
    const char* Caption;
};

struct TSectionRow
{
    const char* Page;
    const char* Name;
    const char* Caption;
};

// The captions keep their blanks after the numeral: the contents tree lines
// them up so.
constexpr std::array<TSectionRow, 8> Sections{{
    {"Page1", "SectionA", "Plátce"},
    {"Page1", "SectionB", "Podepisující osoba"},
    {"Page2", "SectionI", "I.   Zdanitelná plnění"},
    {"Page2", "SectionII", "II.  Ostatní plnění"},
    {"Page2", "SectionIII", "III. Doplňující údaje"},
    {"Page2", "SectionIV", "IV.  Nárok na odpočet daně"},
    {"Page2", "SectionV", "V.   Krácení nároku na odpočet daně"},
    {"Page2", "SectionVI", "VI.  Výpočet daně"},
}};

PureRef<YLocation> CopyWithPagePath(YLocation* location, const QString& pagePath)
{
    PureRef<YLocation> copy = location->CopyLocation();
    copy->GetPagePath().SetText(pagePath);
    return copy;
}

} // namespace

TDphDocument2025::TDphDocument2025(TKindFactory* kind) : TMfdsDocument(kind) {}

bool TDphDocument2025::IsSupplementary(const QString& formType)
{
    return formType == u"D" || formType == u"E";
}

QString TDphDocument2025::GetFormTypeText(const QString& formType)
{
    const TXmlDictionary& dictionary = MfdsDictionary();
    if (formType.isEmpty() || !dictionary.HasKey(FormTypeGroup, formType))
        return QString();
    return dictionary.GetEntry(FormTypeGroup, formType).Value.remove(u' ');
}

void TDphDocument2025::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    const TParametrizedPath& path = parent->GetFullPath();
    if (path.Matches(QStringLiteral("Root"), 0)) {
        const TXmlNode form = GetFormElement();
        if (!form)
            return;
        PureRef<TLocation> location = PureNew<TLocation>(this);
        location->GetDocumentPath().Assign(RootLocation()->GetDocumentPath());
        location->SetPageClass(PureClassOf<TDphBlank2025>());
        location->SetNode(form);
        location->SetFlags(LocationHasChildren | LocationExpanded);
        location->SetCaption(Kind()->Title());
        list->Add(location.get());
        return;
    }
    if (path.Matches(PagesMask, 0)) {
        AddPages(mode, parent, list);
        return;
    }
    for (const TSectionRow& section : Sections) {
        if (!path.Matches(PageMask.arg(QLatin1String(section.Page)), 0))
            continue;
        PureRef<YLocation> location = parent->CopyLocation();
        location->GetPagePath().AppendName(QLatin1String(section.Name));
        location->SetCaption(QString::fromUtf8(section.Caption));
        location->SetFlags(0);
        list->Add(location.get());
    }
}

void TDphDocument2025::AddPages(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    const bool supplementary = IsSupplementary(ReadValue(FormPath + u'/' + FormTypePath));
    const std::uint8_t paperFlags = mode == lmContents ? (LocationHasChildren | LocationExpanded) : 0;
    const std::array<std::tuple<const char*, const char*, bool, std::uint8_t>, 5> pages{{
        {"Page1", "Daňový subjekt", true, paperFlags},
        {"Page2", "Daň z přidané hodnoty", true, paperFlags},
        {"PageAppendixReasons", "Důvody dodatečného přiznání", supplementary, 0},
        {"PageGeneralAttachment", "Textová příloha", HasTextAttachment(), 0},
        // Never printed.
        {"PageFileAttachments", "Obecné přílohy", mode != lmPrinting, 0},
    }};
    int number = 0;
    for (const auto& [name, caption, listed, flags] : pages) {
        if (!listed)
            continue;
        PureRef<YLocation> location = CopyWithPagePath(parent, QLatin1String(name));
        location->SetCaption(QString::fromUtf8(caption));
        location->SetHint(QStringLiteral("str. %1").arg(++number));
        location->SetFlags(flags);
        list->Add(location.get());
    }
}

QString TDphDocument2025::GetSubtitle()
{
    const QString period = TMfdsDocument::GetSubtitle();
    const QString formType = ReadFormValue(FormTypePath).trimmed();
    if (formType == RegularReturn)
        return period;
    const QString text = GetFormTypeText(formType);
    if (text.isEmpty())
        return period;
    return period.isEmpty() ? text : period + QStringLiteral(" - ") + text;
}

void TDphDocument2025::PrepareForSave()
{
    TMfdsDocument::PrepareForSave();
    const TXmlNode form = GetFormElement();
    if (!form)
        return;
    XmlSelectNode(form, QStringLiteral("VetaD/@k_uladis"), TXmlSelectMode::Create).SetText(QStringLiteral("DPH"));
    XmlSelectNode(form, QStringLiteral("VetaD/@dokument"), TXmlSelectMode::Create).SetText(QStringLiteral("DP3"));
    for (const QString& record : DphRecordOrder())
        AppendSelectedNodes(form, record);
}

void TDphDocument2025::InitNew()
{
    TMfdsDocument::InitNew();
    const TXmlNode form = XmlSelectNode(Xml().AsNode(), FormPath, TXmlSelectMode::Create);
    XmlSelectNode(form, QStringLiteral("VetaD/@d_poddp"), TXmlSelectMode::Create)
        .SetText(FormatDateTime(QStringLiteral("dd.mm.yyyy"), Today()));
    Changed(ChangeKeepsEdited);
}

void TDphDocument2025::LoadXml(const TXmlDocument& document)
{
    TMfdsDocument::LoadXml(document);
    UnlockDifferingTaxTotal();
}

void TDphDocument2025::UnlockDifferingTaxTotal()
{
    TXmlNode form = Xml().AsNode().SelectSingleNode(FormPath);
    if (!form)
        return;
    TTaxAmount sum;
    for (const QString& attribute : DphOutputTaxAttributes())
        sum += TTaxAmount::Read(XmlGetText(form, QStringLiteral("Veta1/@") + attribute));
    sum += -TTaxAmount::Read(XmlGetText(form, QStringLiteral("Veta6/@dan_vrac")));
    const TTaxAmount stored = TTaxAmount::Read(XmlGetText(form, QStringLiteral("Veta6/@dan_zocelk")));
    if (stored.IsNull() || (!sum.IsNull() && sum.Value() != stored.Value()))
        form.SetAttribute(QStringLiteral("meta_Locked_dan_zocelk"), QStringLiteral("no"));
}

QString TDphDocument2025::GetFileAttachmentsPageMask()
{
    return PageMask.arg(QStringLiteral("PageFileAttachments"));
}

PureRef<YLocation> TDphDocument2025::GetTextAttachmentLocation()
{
    const PureRef<YLocation> location = PureNew<TLocation>();
    FindLocation(nullptr, PageMask.arg(QStringLiteral("PageGeneralAttachment")), location.get());
    return location;
}
