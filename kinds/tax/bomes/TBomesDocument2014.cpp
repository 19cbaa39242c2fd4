/*
 * Presents the application as a tree of locations and keeps its XML form ready for saving.
 * GetDocumentLocation makes the node of the whole application, PartLocation derives the nodes of
 * pages and sections from it, and CollectLocations picks among them by mode and parent. Each
 * location takes its page class from the virtual PageClass, so a later period's document reuses
 * this code with its own page. The form element is the common ground: without it nothing is
 * listed, and PrepareForSave adds nothing to the base's work.
 */
#include "kinds/tax/bomes/TBomesDocument2014.h"

#include "filing/document/TLocationList.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/bomes/TBomesBlank2014.h"

namespace {

const QString FormPath = QStringLiteral("Pisemnost/DPZMB1");
const QString AttachmentPage = QStringLiteral("PageGeneralAttachment");
const QString AttachmentCaption = QStringLiteral("Obecná příloha");

// Plain character pointers let the tables be constexpr. The paths are read as Latin-1 and the
// captions as UTF-8, because only the captions hold Czech letters.
struct TPart
{
    const char* PagePath;
    const char* Caption;
};

constexpr TPart Pages[] = {{"Page1", "Strana 1"}, {"Page2", "Strana 2"}};
constexpr TPart Sections[] = {
    {"Page1/secPlatce", "Plátce daně"},
    {"Page1/secPrehled", "Přehled o vyplacených bonusech"},
    {"Page1/secVraceni", "a) Vrácení"},
    {"Page2/secPrevedeni", "b) Uhrazení nedoplatku"},
    {"Page2/secPrevedeniJinySubjekt", "c) Uhrazení nedoplatku jiného subjektu"},
    {"Page2/secPonechani", "d) Ponechání na daň z příjmu se závislé činnosti"},
    {"Page2/secZastupce", "Zástupce"},
};

// Going through int drops blanks and leading zeros: " 03" gives "3". Text that is not a number, or
// does not fit an int, gives an empty string.
QString PlainInteger(const QString& text)
{
    bool isNumber = false;
    const int value = text.trimmed().toInt(&isNumber);
    return isNumber ? QString::number(value) : QString();
}

} // namespace

PureRef<YLocation> TBomesDocument2014::GetDocumentLocation()
{
    PureRef<TLocation> location = PureNew<TLocation>(this);
    location->GetDocumentPath().Assign(RootLocation()->GetDocumentPath());
    location->SetCaption(Kind()->Title());
    location->SetPageClass(PageClass());
    location->SetNode(GetFormElement());
    location->SetFlags(LocationHasChildren | LocationExpanded);
    return location;
}

const TPureObjectClass* TBomesDocument2014::PageClass() const
{
    return PureClassOf<TBomesBlank2014>();
}

QString TBomesDocument2014::PageMask(const QString& page) const
{
    return QStringLiteral("Root/%1:*/%2").arg(PageClass()->Name(), page);
}

// Starts from the document's location, so the part keeps its node and page class. The flags are
// cleared because a part has no children to expand.
PureRef<YLocation> TBomesDocument2014::PartLocation(const QString& pagePath, const QString& caption)
{
    PureRef<YLocation> location = GetDocumentLocation();
    location->GetPagePath().SetText(pagePath);
    location->SetCaption(caption);
    location->SetFlags(0);
    return location;
}

PureRef<YLocation> TBomesDocument2014::GetTextAttachmentLocation()
{
    const PureRef<YLocation> location = EmptyLocation();
    FindLocation(nullptr, PageMask(AttachmentPage), location.get());
    return location;
}

void TBomesDocument2014::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    if (!GetFormElement())
        return;
    // One page shows the whole application: it is checked once.
    if (mode == lmVerification) {
        list->Add(GetDocumentLocation().get());
        return;
    }
    const bool attachment = HasTextAttachment();
    if (mode == lmPrinting) {
        for (const TPart& page : Pages)
            list->Add(PartLocation(QLatin1String(page.PagePath), QString::fromUtf8(page.Caption)).get());
        if (attachment)
            list->Add(PartLocation(AttachmentPage, AttachmentCaption).get());
        return;
    }
    // Locations are built anew on each call, so the parent is recognised by its full path and not
    // by its pointer. The root gets the application, the application gets its sections, and a
    // section gets nothing.
    const QString parentPath = parent->GetFullPath().GetText();
    if (parentPath == RootLocation()->GetFullPath().GetText()) {
        list->Add(GetDocumentLocation().get());
    } else if (parentPath == GetDocumentLocation()->GetFullPath().GetText()) {
        for (const TPart& section : Sections)
            list->Add(PartLocation(QLatin1String(section.PagePath), QString::fromUtf8(section.Caption)).get());
        if (attachment)
            list->Add(PartLocation(AttachmentPage, AttachmentCaption).get());
    }
}

// An empty or unreadable part is left out together with its slash: "03" and "2014" give "3/2014",
// while a missing month gives "2014".
QString TBomesDocument2014::GetFormSubtitle()
{
    QStringList parts;
    for (const QString& path : {QStringLiteral("VetaD/@bonus_mesic"), QStringLiteral("VetaD/@bonus_rok")}) {
        const QString part = PlainInteger(ReadFormValue(path));
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(u'/');
}

QString TBomesDocument2014::GetSubtitle()
{
    const QString period = TMfdsDocument::GetSubtitle();
    if (ReadFormValue(QStringLiteral("VetaD/@zad_typ")) != u"D")
        return period;
    // Type "D" adds the word after the base's subtitle, or uses it alone when that is empty, so no
    // dangling " - " appears.
    const QString supplementary = QStringLiteral("dodatečná");
    return period.isEmpty() ? supplementary : period + QStringLiteral(" - ") + supplementary;
}

void TBomesDocument2014::PrepareForSave()
{
    TMfdsDocument::PrepareForSave();
    TXmlNode form = GetFormElement();
    if (!form)
        return;
    // Create mode supplies a missing VetaD, so the two identifying attributes are written on each
    // save of a form, over whatever stood there.
    TXmlNode header = XmlSelectNode(form, QStringLiteral("VetaD"), TXmlSelectMode::Create);
    header.SetAttribute(QStringLiteral("k_uladis"), QStringLiteral("DPZ"));
    header.SetAttribute(QStringLiteral("dokument"), QStringLiteral("MB1"));
    // The records are handled one name at a time, from VetaD down to Prilohy, so the order of this
    // list matters.
    for (const char* record : {"VetaD", "VetaP", "VetaV", "VetaS", "VetaR", "VetaJ", "Prilohy"})
        AppendSelectedNodes(form, QLatin1String(record));
}

void TBomesDocument2014::InitNew()
{
    TMfdsDocument::InitNew();
    // The form path has to exist in the new XML before the change is announced with Changed.
    XmlSelectNode(Xml().AsNode(), FormPath, TXmlSelectMode::Create);
    Changed(ChangeKeepsEdited);
}
