/*
 * Builds the contents tree of a VAT return and maintains the parts of its XML that no user types.
 * The tree is collected one level at a time: CollectLocations matches the parent's path and
 * answers with the form, its pages or the sections of a page. The captions and the page class come
 * from the shape, which each form version passes to the constructor. InitNew, LoadXml and
 * PrepareForSave let the base class work first and then adjust the form element it leaves behind.
 */
#include "kinds/tax/dph/TDphDocument.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/text/DateTimeText.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/common/TTaxAmount.h"
#include "kinds/tax/dph/DphLocations.h"
#include "kinds/tax/dph/DphRows.h"

#include <array>
#include <tuple>

namespace {

const QString FormPath = QStringLiteral("Pisemnost/DPHDP3");
const QString FormTypePath = QStringLiteral("VetaD/@dapdph_forma");
const QString SupplementaryReasonsSection = QStringLiteral("D");

// One section of the contents tree and the page it belongs to. Exactly one of Caption and
// ShapeCaption must be set, as AddSections follows the member pointer whenever Caption is nil.
struct TSectionRow
{
    const char* Page;
    const char* Name;
    // Nil: the shape's caption.
    const char* Caption;
    QString TDphDocumentShape::*ShapeCaption;
};

// The captions keep their blanks after the numeral: the contents tree lines
// them up so.
const std::array<TSectionRow, 8> Sections{{
    {"Page1", "SectionA", "Plátce", nullptr},
    {"Page1", "SectionB", nullptr, &TDphDocumentShape::SignerCaption},
    {"Page2", "SectionI", "I.   Zdanitelná plnění", nullptr},
    {"Page2", "SectionII", "II.  Ostatní plnění", nullptr},
    {"Page2", "SectionIII", "III. Doplňující údaje", nullptr},
    {"Page2", "SectionIV", "IV.  Nárok na odpočet daně", nullptr},
    {"Page2", "SectionV", "V.   Krácení nároku na odpočet daně", nullptr},
    {"Page2", "SectionVI", nullptr, &TDphDocumentShape::TaxSectionCaption},
}};

// Replaces the page path, where AddSections appends to it: a page hangs directly under the form, a
// section under its page. The work is done on a copy because the same parent serves for every
// page.
PureRef<YLocation> CopyWithPagePath(YLocation* location, const QString& pagePath)
{
    PureRef<YLocation> copy = location->CopyLocation();
    copy->GetPagePath().SetText(pagePath);
    return copy;
}

} // namespace

// Only a reference to the shape is kept, so the shape must outlive the document; the form versions
// pass function-local statics.
TDphDocument::TDphDocument(TKindFactory* kind, const TDphDocumentShape& shape) : TMfdsDocument(kind), FShape(shape)
{
}

QString TDphDocument::PageMask(const QString& page) const
{
    return QStringLiteral("Root/%1:*/%2").arg(FShape.PageClass->Name(), page);
}

bool TDphDocument::IsSupplementaryForm(const QString& formType)
{
    return formType == u"D" || formType == u"E";
}

QString TDphDocument::GetFormTypeText(const QString& formType)
{
    return DphFormTypeText(formType).remove(u' ');
}

// Whatever is neither the root nor the form is treated as a page. A page without rows in Sections,
// such as an attachment page, matches none of them and adds nothing.
void TDphDocument::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    const TParametrizedPath& path = parent->GetFullPath();
    if (path.Matches(QStringLiteral("Root"), 0)) {
        AddDphFormLocation(*this, GetFormElement(), FShape.PageClass, list);
        return;
    }
    if (path.Matches(QStringLiteral("Root/%1:*").arg(FShape.PageClass->Name()), 0))
        AddPages(mode, parent, list);
    else
        AddSections(parent, list);
}

void TDphDocument::AddSections(YLocation* parent, YLocationList* list)
{
    const TParametrizedPath& path = parent->GetFullPath();
    for (const TSectionRow& section : Sections) {
        if (!path.Matches(PageMask(QLatin1String(section.Page)), 0))
            continue;
        PureRef<YLocation> location = parent->CopyLocation();
        location->GetPagePath().AppendName(QLatin1String(section.Name));
        // The captions hold Czech letters and need UTF-8; the names are plain ASCII, for which
        // Latin-1 will do.
        location->SetCaption(section.Caption ? QString::fromUtf8(section.Caption) : FShape.*section.ShapeCaption);
        location->SetFlags(0);
        list->Add(location.get());
    }
}

void TDphDocument::AddPages(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    // Read anew at each collection, so the page of reasons follows the form type the next time the
    // tree is built.
    const bool supplementary = IsSupplementaryForm(ReadValue(FormPath + u'/' + FormTypePath));
    // Only the contents tree shows the sections under a page; in other modes the paper pages carry
    // no child flags.
    const std::uint8_t paperFlags = mode == lmContents ? (LocationHasChildren | LocationExpanded) : 0;
    const std::array<std::tuple<const char*, QString, bool, std::uint8_t>, 5> pages{{
        {"Page1", QStringLiteral("Daňový subjekt"), true, paperFlags},
        {"Page2", QStringLiteral("Daň z přidané hodnoty"), true, paperFlags},
        {"PageAppendixReasons", QStringLiteral("Důvody dodatečného přiznání"), supplementary, 0},
        {"PageGeneralAttachment", FShape.GeneralAttachmentCaption, HasTextAttachment(), 0},
        // Never printed.
        {"PageFileAttachments", QStringLiteral("Obecné přílohy"), FShape.FileAttachmentsPage && mode != lmPrinting, 0},
    }};
    // Counts listed pages only, so the hints have no gaps. The general attachment is "str. 3" in a
    // regular return and "str. 4" in a supplementary one, where the reasons come before it.
    int number = 0;
    for (const auto& [name, caption, listed, flags] : pages) {
        if (!listed)
            continue;
        PureRef<YLocation> location = CopyWithPagePath(parent, QLatin1String(name));
        location->SetCaption(caption);
        location->SetHint(QStringLiteral("str. %1").arg(++number));
        location->SetFlags(flags);
        list->Add(location.get());
    }
}

QString TDphDocument::GetSubtitle()
{
    const QString period = TMfdsDocument::GetSubtitle();
    const QString text = GetFormTypeText(ReadFormValue(FormTypePath).trimmed());
    if (text.isEmpty())
        return period;
    return period.isEmpty() ? text : period + QStringLiteral(" - ") + text;
}

void TDphDocument::PrepareForSave()
{
    // The fixed codes are written at every save and replace whatever a loaded return held there.
    // They come before the ordering loop because selecting with Create may add the VetaD record,
    // which the loop then has to place as well.
    TMfdsDocument::PrepareForSave();
    const TXmlNode form = GetFormElement();
    if (!form)
        return;
    XmlSelectNode(form, QStringLiteral("VetaD/@k_uladis"), TXmlSelectMode::Create).SetText(QStringLiteral("DPH"));
    XmlSelectNode(form, QStringLiteral("VetaD/@dokument"), TXmlSelectMode::Create).SetText(QStringLiteral("DP3"));
    for (const QString& record : DphRecordOrder())
        AppendSelectedNodes(form, record);
}

void TDphDocument::InitNew()
{
    TMfdsDocument::InitNew();
    const TXmlNode form = XmlSelectNode(Xml().AsNode(), FormPath, TXmlSelectMode::Create);
    XmlSelectNode(form, QStringLiteral("VetaD/@d_poddp"), TXmlSelectMode::Create)
        .SetText(FormatDateTime(QStringLiteral("dd.mm.yyyy"), Today()));
    // Comes last, once the submission date is in the XML.
    Changed(ChangeKeepsEdited);
}

void TDphDocument::LoadXml(const TXmlDocument& document)
{
    TMfdsDocument::LoadXml(document);
    // The check reads the loaded XML, so it must follow the base call. Versions that compute
    // nothing turn it off in their shape.
    if (FShape.ChecksTaxTotal)
        UnlockDifferingTaxTotal();
}

// Recomputes row 62 from the stored attributes and unlocks it when the stored total is missing or
// differs. With output taxes of 1 000 and a refund of 100, a stored 900 stays locked and a stored
// 950 is unlocked. When none of the rows gives an amount there is nothing to compare, and an
// existing total keeps its lock.
void TDphDocument::UnlockDifferingTaxTotal()
{
    TXmlNode form = Xml().AsNode().SelectSingleNode(FormPath);
    if (!form)
        return;
    TTaxAmount sum;
    for (const QString& attribute : DphOutputTaxAttributes())
        sum += TTaxAmount::Read(XmlGetText(form, QStringLiteral("Veta1/@") + attribute));
    // The refund is subtracted by adding its negation, matching the Minus in TDphComputation::Run;
    // the two formulas must stay in step.
    sum += -TTaxAmount::Read(XmlGetText(form, QStringLiteral("Veta6/@dan_vrac")));
    const TTaxAmount stored = TTaxAmount::Read(XmlGetText(form, QStringLiteral("Veta6/@dan_zocelk")));
    if (stored.IsNull() || (!sum.IsNull() && sum.Value() != stored.Value()))
        form.SetAttribute(QStringLiteral("meta_Locked_dan_zocelk"), QStringLiteral("no"));
}

PureRef<YLocation> TDphDocument::GetTextAttachmentLocation()
{
    // The page is looked up by its mask, so the name here must be the one AddPages lists it under.
    const PureRef<YLocation> location = PureNew<TLocation>();
    FindLocation(nullptr, PageMask(QStringLiteral("PageGeneralAttachment")), location.get());
    return location;
}

QString TDphDocument::GetFileAttachmentsPageMask()
{
    return FShape.FileAttachmentsPage ? PageMask(QStringLiteral("PageFileAttachments")) : QString();
}
