/*
 * Renders the outcome of a rejected filing with three forms and checks the text a user would read.
 * The prepared result goes into the filing, the page writes its content from the filing and its
 * document, and a browser widget loads that content by URL and gives it back as plain text. Kinds
 * and channels are registered before the filing is built. The services are process-wide, so the
 * test empties them at its end.
 */
#include "channels/RegisterChannels.h"
#include "channels/certificates/TCertificateFolderStore.h"
#include "channels/cssz/TCsszOutcomePage2009.h"
#include "filing/cssz/TCsszOffice.h"
#include "tests/channels/CsszOutcomeTestKind.h"
#include "tests/channels/EpoTestKind.h"
#include "tests/store/TestAppPaths.h"
#include "tests/support/TestCsszGateway.h"
#include "tests/support/TestFolder.h"
#include "ui/html/TPerfectWebBrowser.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

// With DOKALIS_SCREENSHOT_DIR set (on a virtual X server, QT_QPA_PLATFORM=xcb)
// the page is saved there as "cssz-outcome-2009.png" for review.
TEST(CsszOutcomePageView, ARejectedFilingShowsTheErrorsOfItsFormsWithLinksToThem)
{
    // The suite also runs whole in one process, where every kind registers
    // before the kind list is first read: the receipt page's kind too.
    RegisterEpoTestKind();
    RegisterCsszOutcomeTestKind();
    TestFolder data;
    RegisterChannels(data.Path());
    TestAppPaths paths;
    const QList<QStringList> forms = {{QStringLiteral("Adam Jan"), QStringLiteral("8001011234"), QStringLiteral("1")},
                                      {QStringLiteral("Dvořák Petr"), QStringLiteral("7552301234"), QStringLiteral("2")},
                                      {QStringLiteral("Nováková Eva"), QStringLiteral("8551011234"), QStringLiteral("3")}};
    const auto item = [](const QString& sqnr, const QString& message) {
        return TTestResultItem{sqnr, QStringLiteral("ERROR"), QString(), message, QString()};
    };
    // Items are tied to forms by number: "1" is Adam Jan and "3" is Nováková Eva, while the first
    // item has no number and concerns the filing as a whole. A prefix such as "PVPOJ: 123" must
    // not come between name and message on the page.
    const PureRef<TPvsSubmission> filing = RejectedCsszFiling(
        forms, TestCsszResultBody({item(QString(), QStringLiteral("PVPOJ: 210 Podání obsahuje formuláře za různá období")),
                                   item(QStringLiteral("1"), QStringLiteral("PVPOJ: 123 Chybí datum nástupu (/pvpoj/zamestnanec/nastup)")),
                                   item(QStringLiteral("3"), QStringLiteral("PVPOJ: 88 Neplatné rodné číslo '8551011234'"))}));

    TCsszOutcomePage2009 page;
    page.Submission = filing;
    page.Document = PureRef<YDocument>(filing->GetDocument())->AsObject<TDocument>();
    // The content is written before the browser opens the page's URL, and it needs both Submission
    // and Document set.
    page.WriteContent(nullptr);
    TPerfectWebBrowser browser;
    browser.resize(760, 600);
    browser.NavigateTo(QUrl(page.GetUrl()));
    browser.show();
    QApplication::processEvents();

    // Line breaks and hard spaces become single spaces, so a name and its message match as one
    // string even when they stand in separate cells.
    const QString text = browser.toPlainText().replace(QChar(0xA0), u' ').simplified();
    for (const QString& expected :
         {QStringLiteral("Při zpracování podání na Správě sociálního zabezpečení byly nalezeny chyby v údajích formuláře"),
          QStringLiteral("Podání obsahuje formuláře za různá období"),
          QStringLiteral("Adam Jan Chybí datum nástupu"), QStringLiteral("Nováková Eva Neplatné rodné číslo 8551011234"),
          QStringLiteral("Podání nebylo přijato, opravte chyby v údajích a odešlete celé podání znovu.")})
        EXPECT_TRUE(text.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(text);
    // Form 2 has no result item, so its name must not appear among the errors.
    EXPECT_FALSE(text.contains(QStringLiteral("Dvořák"))) << qPrintable(text);

    const QString screenshots = qEnvironmentVariable("DOKALIS_SCREENSHOT_DIR");
    if (!screenshots.isEmpty()) {
        EXPECT_TRUE(browser.grab().save(QDir(screenshots).filePath(QStringLiteral("cssz-outcome-2009.png"))));
    }
    // The checks above are EXPECTs, which do not leave the test, so this cleanup is reached even
    // when one of them fails.
    ChannelServices.Set({});
    CertificateStoresFolderService.Set({});
    GovTalkCommunicatorService.Set({});
    CsszOfficeSetupService.Set({});
    FilingServices.Set({});
}
