/*
 * Builds one section page over a loaded statement and reads its cells, labels and reports from the
 * page's own objects. The constructor creates the page by the class name in the section's row and
 * shows a location at once. Later changes to the document's lines are seen by calling Show again.
 */
#include "tests/kinds/tax/kohla/KohlaSectionPage.h"

#include "filing/document/TDocumentReport.h"
#include "filing/document/TDocumentReportList.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/tables/TTableManager.h"
#include "kinds/tax/kohla/KohlaKinds.h"

PureRef<TKohlaTableBlank2016> NewSectionPage(TKohlaSection section)
{
    // Registration comes before the lookup by class name; a name still not found throws here
    // instead of passing null to CreateBlank.
    RegisterKohlaKinds();
    const TPureObjectClass* pageClass = FindBlankClass(KohlaSectionRow(section).PageClassName);
    if (!pageClass)
        throw EPureError(QStringLiteral("No page class of ") + KohlaSectionRow(section).Caption);
    return PureRef<TKohlaTableBlank2016>(CreateBlank(pageClass)->AsObject<TKohlaTableBlank2016>());
}

TKohlaSectionPage::TKohlaSectionPage(PureRef<TKohlaDocument2016> document, TKohlaSection section, int page)
    : Document(std::move(document)), Section(section), Page(NewSectionPage(section))
{
    Show(page);
}

PureRef<YLocation> TKohlaSectionPage::PageLocation(int page) const
{
    return Document->Table(Section).GetPageLocations(false, QString())->GetItem(page);
}

void TKohlaSectionPage::Show(int page)
{
    Page->ShowLocation(PageLocation(page).get());
}

TBlankCustomEdit& TKohlaSectionPage::Cell(int line, const QString& field) const
{
    return Page->Cell(*Page->Table().Lines().at(line), field);
}

TBlankLabel& TKohlaSectionPage::NumberOf(int line) const
{
    // Relies on the number label being the first control of a line.
    return *dynamic_cast<TBlankLabel*>(Page->Table().Lines().at(line)->Controls.GetItem(0));
}

bool TKohlaSectionPage::AddButtonShown() const
{
    return Page->Box().findChild<TBlankButton*>(QStringLiteral("btnNewLine"))->IsVisible();
}

bool TKohlaSectionPage::EmptyLabelShown() const
{
    return Page->Box().findChild<TBlankLabel*>(QStringLiteral("lblNoLines"))->IsVisible();
}

QStringList TKohlaSectionPage::Reports() const
{
    // The caption goes before the text so that the same rule reported on two fields can be told
    // apart.
    TDocumentReportList reports;
    Page->VerifyPage(reports, QString());
    QStringList texts;
    for (int i = 0; i < reports.GetCount(); ++i) {
        const TDocumentReport& report = reports.Items(i);
        texts << report.Location()->GetCaption() + QStringLiteral(": ") + report.Text;
    }
    return texts;
}
