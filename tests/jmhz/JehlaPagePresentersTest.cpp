/*
 * Checks what the page presenters hand to a browser view: caption, page content, file extension
 * and link handler. Each test builds a presenter from a document or protocol, lets it fill a
 * TJehlaBrowserPage and examines the result. The validation protocol is rendered as HTML and
 * compared with a stored page, while the data sentence and the shipment protocols must give their
 * XML unchanged. The fixture supplies a temporary report file and a fixed developer site setting,
 * so the results do not hang on the machine's own settings.
 */
#include "foundation/data/TPureData.h"
#include "foundation/object/NullValues.h"
#include "jmhz/JehlaDocument.h"
#include "jmhz/JehlaPagePresenters.h"
#include "jmhz/JehlaShipmentProtocol.h"
#include "tests/jmhz/JehlaPageFiles.h"
#include "tests/support/JehlaReportGenerator.h"
#include "tests/support/MachineSettingsOverride.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

// Counts the calls and draws nothing, which is enough to tell which attachments caused a page to
// be shown.
class TRecordingView : public YJehlaBrowserView
{
public:
    void ShowPage() override { ++Shown; }
    int Shown = 0;
};

// Keeps its lists in public fields of the concrete types, so that a test can fill them while the
// presenter reads them through the interface. The getters return the same list objects, so errors
// added after construction are seen as well.
class TFixtureValidationProtocol : public TPureObject, public virtual YJehlaValidationProtocol
{
    PURE_CLASS(TFixtureValidationProtocol, TPureObject, YJehlaValidationProtocol)
public:
    PureRef<YJehlaProcessingErrorList> GetErrors() override { return Errors; }
    PureRef<YJehlaComponentReportList> GetComponentReports() override { return Reports; }
    QString GetXmlText() override { return QString(); }

    PureRef<TJehlaProcessingErrorList> Errors = PureNew<TJehlaProcessingErrorList>();
    PureRef<TJehlaComponentReportList> Reports = PureNew<TJehlaComponentReportList>();
};

class JehlaPagePresentersTest : public ::testing::Test
{
protected:
    // Writes the report and reads it back through the real file loader. The file name is fixed, so
    // a second call in one test overwrites the first report.
    PureRef<YJehlaDocument> Document(const TJehlaTestReport& report = {})
    {
        const QString fileName = FFolder.File(QStringLiteral("report.xml"));
        WriteJehlaReport(fileName, report);
        return TJehlaDocument::CreateFromFile(fileName);
    }

    TestFolder FFolder;
    // Held as a member so that the override is in place before the test body starts and lasts
    // until the fixture is destroyed.
    const MachineSettingsOverride FSettings{QVariantMap{
        {QStringLiteral("Software/Orbo/Dokalis/Jehla/DeveloperSiteUrl"), QStringLiteral("https://vyvojari.test/")}}};
};

TEST_F(JehlaPagePresentersTest, ValidationProtocolListsTheErrorsOfTheWholeAndOfEachForm)
{
    TJehlaTestReport report;
    // Changes the form with index 1 alone. The surname contains "&" and "<", so the stored page
    // also pins down how such characters are escaped.
    report.EditForm = [](int index, TJehlaTestForm& form) {
        if (index == 1)
            form.Surname = QStringLiteral("Dvořák & <syn>");
    };
    const PureRef<YJehlaDocument> document = Document(report);
    const PureRef<TFixtureValidationProtocol> protocol = PureNew<TFixtureValidationProtocol>();
    protocol->Errors->Add(
        PureNew<TJehlaProcessingError>(QStringLiteral("Neplatný <VS>..."), 40007, TJehlaErrorKind::Impermeable).get());
    const PureRef<TJehlaProcessingErrorList> formErrors = PureNew<TJehlaProcessingErrorList>();
    formErrors->Add(
        PureNew<TJehlaProcessingError>(QStringLiteral("Chybí datum nástupu."), 20015, TJehlaErrorKind::Permeable).get());
    // Points at form 1 by its id, the one whose surname was changed above. Its text contains a
    // bold tag, whereas the error text added to the whole protocol has "<VS>" as plain characters.
    protocol->Reports->Add(PureNew<TJehlaComponentReport>(
                               TJehlaLocator::CreateWithId(TJehlaComponentKind::Employment, JehlaTestFormId(1)),
                               formErrors, TJehlaComponentResult::Rejected,
                               QStringLiteral("Formulář byl <b>zamítnut</b>"))
                               .get());
    // Carries an id that is not made by JehlaTestFormId and an empty error list, so a report with
    // nothing but its own text is rendered too.
    protocol->Reports->Add(PureNew<TJehlaComponentReport>(
                               TJehlaLocator::CreateWithId(TJehlaComponentKind::Employment, QStringLiteral("CIZI-GUID")),
                               PureNew<TJehlaProcessingErrorList>(), TJehlaComponentResult::PartiallyAccepted,
                               QStringLiteral("Formulář byl přijat s chybami"))
                               .get());
    const PureRef<TJehlaValidationProtocolPresenter> presenter =
        PureNew<TJehlaValidationProtocolPresenter>(protocol, document);
    EXPECT_EQ(presenter->GetCaption(), QStringLiteral("Výsledky kontroly"));
    TJehlaBrowserPage page;
    presenter->GetPage(page);
    EXPECT_EQ(page.Extension, QStringLiteral(".html"));
    EXPECT_FALSE(page.LinkHandler);
    ExpectJehlaPage(page.Html, QStringLiteral("ValidationProtocol.html"));

    // Each attachment shows the page; detaching shows nothing.
    TRecordingView view;
    presenter->Attach(&view);
    presenter->Attach(nullptr);
    presenter->Attach(&view);
    // Three calls of Attach, one of them with nullptr, give two showings.
    EXPECT_EQ(view.Shown, 2);
}

TEST_F(JehlaPagePresentersTest, RawPagesCarryTheXmlAsItStands)
{
    const PureRef<YJehlaDocument> document = Document();
    const PureRef<TJehlaDataSentencePresenter> sentence = PureNew<TJehlaDataSentencePresenter>(document);
    EXPECT_EQ(sentence->GetCaption(), QStringLiteral("Datová věta"));
    TJehlaBrowserPage page;
    // Put there so that the check below proves GetPage clears a handler left over from an earlier
    // page.
    page.LinkHandler = [](const QString&) {};
    sentence->GetPage(page);
    EXPECT_EQ(page.Html, document->GetXmlText());
    EXPECT_EQ(page.Extension, QStringLiteral(".xml"));
    EXPECT_FALSE(page.LinkHandler);
}

TEST_F(JehlaPagePresentersTest, ShipmentProtocolTabsNameTheirShipmentOnlyAmongSeveral)
{
    const QByteArray xml("<GovTalkMessage><Body>&lt;b&gt;</Body></GovTalkMessage>");
    const PureRef<YJehlaShipmentProtocol> protocol = TJehlaShipmentProtocol::CreateFromData(DataOfByteArray(xml).get());
    // The shipment number counts from zero and the caption from one: number 2 of 3 reads "3/3".
    // With a count of 1 the numbering is left out.
    const std::tuple<int, int, QString> cases[] = {
        {0, 1, QStringLiteral("Protokol podání")},
        {0, 3, QStringLiteral("Protokol podání 1/3")},
        {2, 3, QStringLiteral("Protokol podání 3/3")},
    };
    for (const auto& [number, count, caption] : cases) {
        SCOPED_TRACE(caption.toStdString());
        const PureRef<TJehlaShipmentProtocolPresenter> presenter = PureNew<TJehlaShipmentProtocolPresenter>(
            PureNew<TJehlaShipmentReport>(number, count, PureRef<YJehlaHandlingReport>(), protocol, NullInteger));
        EXPECT_EQ(presenter->GetCaption(), caption);
        TJehlaBrowserPage page;
        presenter->GetPage(page);
        EXPECT_EQ(page.Html, protocol->GetXmlText());
        // The escaped body must stay escaped; unescaping it would turn the text into a tag.
        EXPECT_TRUE(page.Html.contains(QStringLiteral("&lt;b&gt;")));
        EXPECT_EQ(page.Extension, QStringLiteral(".xml"));
    }
}

} // namespace
