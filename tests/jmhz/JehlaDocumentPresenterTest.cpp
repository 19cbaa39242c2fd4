/*
 * Writes generated reports to disk, opens them as documents and compares the HTML that the
 * presenter makes of them with a named expected page. The cases differ in what the report leaves
 * out or changes: names, identifiers, personal numbers, the insurance part or the submission type.
 */
#include "jmhz/JehlaDocumentPresenter.h"
#include "tests/jmhz/JehlaPageFiles.h"
#include "tests/support/JehlaReportGenerator.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

TJehlaTestReport WithoutNames()
{
    TJehlaTestReport report;
    report.EmployerComment.reset();
    // The edit ignores the index, so the names vanish from whichever form it is applied to.
    report.EditForm = [](int, TJehlaTestForm& form) {
        form.Comment.reset();
        form.Surname.reset();
        form.FirstName.reset();
    };
    return report;
}

} // namespace

TEST(JehlaDocumentPresenterTest, PageShowsTheReportAndItsForms)
{
    TJehlaTestReport named;
    named.EditForm = [](int index, TJehlaTestForm& form) {
        if (index == 1) {
            // The characters &, < and > are markup in XML as well as in HTML, so the surname has
            // to survive both steps as plain text.
            form.Surname = QStringLiteral("Dvořák & <syn>");
            form.Type = QStringLiteral("O");
            form.IkMpsv.reset();
            form.IdPpv.reset();
        }
    };
    TJehlaTestReport cancellation;
    cancellation.Type = QStringLiteral("S");
    TJehlaTestReport withoutNumbers;
    withoutNumbers.Ensurance = false;
    // Personal numbers are carried by the form's comment, so dropping it removes them.
    withoutNumbers.EditForm = [](int, TJehlaTestForm& form) { form.Comment.reset(); };

    const std::pair<const char*, TJehlaTestReport> cases[] = {
        {"Document-Named.html", named},
        {"Document-WithoutNames.html", WithoutNames()},
        {"Document-Cancellation.html", cancellation},
        {"Document-WithoutPersonalNumbers.html", withoutNumbers},
    };
    TestFolder folder;
    for (const auto& [name, report] : cases) {
        SCOPED_TRACE(name);
        // The same file is rewritten in each round, so the document has to be opened after the
        // write.
        const QString fileName = folder.File(QStringLiteral("report.xml"));
        WriteJehlaReport(fileName, report);
        const PureRef<TJehlaDocumentPresenter> presenter =
            PureNew<TJehlaDocumentPresenter>(TJehlaDocument::CreateFromFile(fileName));
        EXPECT_EQ(presenter->GetCaption(), QStringLiteral("Podání"));
        TJehlaBrowserPage page;
        // Set beforehand so that the check below can tell a handler cleared by GetPage from one
        // that was never there.
        page.LinkHandler = [](const QString&) {};
        presenter->GetPage(page);
        EXPECT_EQ(page.Extension, QStringLiteral(".html"));
        EXPECT_FALSE(page.LinkHandler);
        ExpectJehlaPage(page.Html, QString::fromLatin1(name));
    }
}
