/*
 * Lists the pages and sections of the application for 2015 and for 2016 on, over the records and
 * saving of the 2014 document. CollectLocations holds the whole algorithm, and the virtual
 * Sections, AttachmentCaption, HasFileAttachments and PageClass supply what differs between the
 * periods. A caller gets the application under the root first, and its parts only when it passes
 * that location back as the parent.
 */
#include "kinds/tax/bomes/TBomesDocument2016.h"

#include "filing/document/TLocationList.h"
#include "kinds/tax/bomes/TBomesBlank2016.h"

namespace {

const QString TextAttachmentPage = QStringLiteral("PageGeneralAttachment");
const QString FileAttachmentsPage = QStringLiteral("PageFileAttachments");

constexpr TBomesPart Pages[] = {{"Page1", nullptr, "Strana 1"}, {"Page2", nullptr, "Strana 2"}};

constexpr TBomesPart Sections2016[] = {
    {"Page1", "secPlatce", "Plátce daně"},
    {"Page1", "secPrehled", "Přehled o vyplacených bonusech"},
    {"Page1", "secVraceni", "A. Vrácení"},
    {"Page2", "secPrevedeni", "B. Převedení"},
    {"Page2", "secPrevedeniJinySubjekt", "C. Převedení na jiný subjekt"},
    {"Page2", "secPonechani", "D. Ponechání na daň z příjmu ze závislé činnosti"},
    {"Page2", "secZastupce", "Podpisy"},
};

// The pages and section names match Sections2016 entry by entry; only the captions differ.
constexpr TBomesPart Sections2015[] = {
    {"Page1", "secPlatce", "Plátce daně"},
    {"Page1", "secPrehled", "Přehled o vyplacených bonusech"},
    {"Page1", "secVraceni", "Vrácení"},
    {"Page2", "secPrevedeni", "Uhrazení nedoplatku"},
    {"Page2", "secPrevedeniJinySubjekt", "Uhrazení nedoplatku jiného subjektu"},
    {"Page2", "secPonechani", "Ponechání na daň z příjmu se závislé činnosti"},
    {"Page2", "secZastupce", "Podepisující osoba"},
};

// A null Section stands for the page itself: "Page1" alone gives "Page1", and with "secPlatce" it
// gives "Page1/secPlatce".
QString PagePath(const TBomesPart& part)
{
    const QString page = QLatin1String(part.Page);
    return part.Section ? page + u'/' + QLatin1String(part.Section) : page;
}

} // namespace

const TPureObjectClass* TBomesDocument2016::PageClass() const
{
    return PureClassOf<TBomesBlank2016>();
}

std::span<const TBomesPart> TBomesDocument2016::Sections() const
{
    return Sections2016;
}

QString TBomesDocument2016::AttachmentCaption() const
{
    return QStringLiteral("Textová příloha");
}

QString TBomesDocument2016::GetFileAttachmentsPageMask()
{
    return PageMask(FileAttachmentsPage);
}

// Unlike the 2014 document, the parent is read in every mode, so checking and printing also go
// through the root and then the application.
void TBomesDocument2016::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    if (!GetFormElement())
        return;
    const QString parentPath = parent->GetFullPath().GetText();
    if (parentPath == RootLocation()->GetFullPath().GetText()) {
        list->Add(GetDocumentLocation().get());
        return;
    }
    if (parentPath != GetDocumentLocation()->GetFullPath().GetText())
        return;
    // Contents show the seven sections, the other modes the two pages. The explicit span gives
    // both branches of the conditional the same type.
    for (const TBomesPart& part : mode == lmContents ? Sections() : std::span<const TBomesPart>(Pages))
        list->Add(PartLocation(PagePath(part), QString::fromUtf8(part.Caption)).get());
    if (HasTextAttachment())
        list->Add(PartLocation(TextAttachmentPage, AttachmentCaption()).get());
    // The entry depends on the period and the mode, not on how many files are attached. Printing
    // leaves it out.
    if (HasFileAttachments() && mode != lmPrinting)
        list->Add(PartLocation(FileAttachmentsPage, QStringLiteral("Obecné přílohy")).get());
}

// Overridden again because locations and page masks are built from this class; the inherited one
// would lead to the 2016 page.
const TPureObjectClass* TBomesDocument2015::PageClass() const
{
    return PureClassOf<TBomesBlank2015>();
}

std::span<const TBomesPart> TBomesDocument2015::Sections() const
{
    return Sections2015;
}

QString TBomesDocument2015::AttachmentCaption() const
{
    return QStringLiteral("Obecná příloha");
}
