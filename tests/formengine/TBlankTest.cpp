/*
 * Checks a form page that shows one node of a document: its reports on the fields, saving changes
 * into the XML, commands and control messages posted through the event loop, locations, and the
 * exported manual template. Before each BlankTest a one-page document and a test page are made,
 * and the page is shown at the document's location. The document records change announcements and
 * saved pages, so a test can tell whether a save took place. Posted messages arrive when a test
 * runs processEvents. The last tests cover the registry of page classes.
 */
#include "filing/document/PageLocation.h"
#include "filing/document/TDocument.h"
#include "filing/document/TDocumentReportList.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/layout/TBlankLayout.h"
#include "foundation/object/Pure.h"
#include "tests/support/TestFolder.h"
#include "tests/support/formengine/TestBlank.h"
#include "tests/support/formengine/TestPage.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A document of one page bound to the root, counting its change announcements.
class TOnePageDocument : public TDocument
{
    PURE_CLASS(TOnePageDocument, TDocument)
public:
    TOnePageDocument() : TDocument(nullptr)
    {
        // Called from this constructor's body, LoadXml already reaches the Changed override below;
        // the reset keeps whatever loading announces out of the count.
        LoadXml(TestPageDocument());
        Changes = 0;
    }

    void CollectLocations(TLocationListMode, YLocation*, YLocationList*) override {}
    QString GetSubjectIdLabel() override { return QStringLiteral("DIČ"); }
    TXmlDocument GetDataBoxContent() override { return GetSentence(); }
    QString GetSubjectName() override { return {}; }
    QString GetSubjectId() override { return {}; }
    QString GetSubtitle() override { return {}; }
    QString GetOfficeName() override { return {}; }
    void PrepareOfficeMessage(YGovTalkRequest*, YRequest*) override {}
    void GetSubjectKey(QString& name, QString& value) override
    {
        name.clear();
        value.clear();
    }
    // Counts and then passes the call on, so the document behaves as it would without the
    // override.
    void Changed(std::uint8_t flags) override
    {
        ++Changes;
        TDocument::Changed(flags);
    }
    void PageDataSaved(YLocation* location) override
    {
        SavedPages << location->GetPageText();
        TDocument::PageDataSaved(location);
    }

    // Makes the location of the page at the root element. The leading :: is needed, because inside
    // the class the plain name finds this method, which takes no arguments.
    PureRef<YLocation> PageLocation()
    {
        return ::PageLocation(this, nullptr,
                              {.Node = Xml().DocumentElement(),
                               .PageClass = PureClassOf<TTestBlank>(),
                               .DocumentPath = QStringLiteral("Root")});
    }

    int Changes = 0;
    QStringList SavedPages;
};

// Receives the page's commands as the editor's page host does.
class TCommandReceiver : public QObject
{
public:
    // What a test needs is copied at delivery, because the parameters do not outlive the message.
    struct TCommand
    {
        int Command;
        PureRef<TBlank> Blank;
        QString Caption;
    };
    QList<TCommand> Commands;
    // Weak, so that watching the parameters does not keep them alive; a strong reference would
    // defeat the check that they go with the message.
    PureRef<YPureWeakReference> LastParams;

protected:
    bool event(QEvent* event) override
    {
        // The static_cast below is valid only for this event type, so all other events go to
        // QObject first.
        if (event->type() != TToolsCommandEvent::EventType)
            return QObject::event(event);
        auto* command = static_cast<TToolsCommandEvent*>(event);
        Commands.append({command->Command, command->Params->Blank, command->Params->Location->GetCaption()});
        LastParams = command->Params->GetWeakReference();
        return true;
    }
};

class BlankTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs before each test, which works because registering the same class again changes
        // nothing.
        RegisterBlankClass<TTestBlank>();
        Page = PureRef<TTestBlank>(CreateBlank(PureClassOf<TTestBlank>())->AsObject<TTestBlank>());
        Page->ShowLocation(Document->PageLocation().get());
    }

    // Declared before Page and so released after it, as members are destroyed in reverse order.
    PureRef<TOnePageDocument> Document = PureNew<TOnePageDocument>();
    PureRef<TTestBlank> Page;
};

} // namespace

TEST_F(BlankTest, ReportsComeInTabOrderWithThePagesLocationAndTheControlsPath)
{
    // No DataChanged call follows, yet the first report below is about the typed word, which is
    // not a number.
    Page->Edit(QStringLiteral("Amount1")).SetText(QStringLiteral("dvanáct"));
    // The name comes first on the paper but last in the tab order.
    Page->Edit(QStringLiteral("Name")).SetTabOrder(10);
    TDocumentReportList reports;
    Page->VerifyPage(reports, QStringLiteral("Strana 1"));
    // An ASSERT, since the loop below reads both entries by index.
    ASSERT_EQ(reports.GetCount(), 2);
    struct TExpected
    {
        const char* Text;
        const char* Path;
        const char* Caption;
    };
    const TExpected expected[] = {
        {"Položka Příjmy musí být celé číslo.", "Page1/SectionA/Amount1", "Příjmy"},
        {"Povinná položka Jméno a příjmení není vyplněna.", "Page1/SectionA/Name", "Jméno a příjmení"},
    };
    for (int i = 0; i < 2; ++i) {
        TDocumentReport& report = reports.Items(i);
        SCOPED_TRACE(qPrintable(report.Text));
        EXPECT_EQ(report.Text, QString::fromUtf8(expected[i].Text));
        EXPECT_EQ(report.Place, QStringLiteral("Strana 1"));
        EXPECT_EQ(report.Kind, rkWarning);
        // The report's location carries the control's path and caption besides the page's own
        // place, and must still count as the same page.
        EXPECT_TRUE(report.Location()->IsSamePage(Page->CurrentLocation()));
        EXPECT_EQ(report.Location()->GetPagePath().GetText(), QString::fromUtf8(expected[i].Path));
        EXPECT_EQ(report.Location()->GetCaption(), QString::fromUtf8(expected[i].Caption));
    }
}

TEST_F(BlankTest, AChangeThatAsksToSaveAtOnceWritesTheNodeAnnouncesItAndClearsModified)
{
    TBlankCustomEdit& income = Page->Edit(QStringLiteral("Amount1"));
    income.SetText(QStringLiteral("700"));
    // With false the change is only noted: the page becomes modified, while the document keeps
    // 1200 and announces nothing.
    Page->Box().DataChanged(&income, false);
    EXPECT_TRUE(Page->Modified());
    EXPECT_EQ(Document->Changes, 0);
    EXPECT_EQ(Document->ReadValue(QStringLiteral("Pisemnost/VetaA/@prijmy")), QStringLiteral("1200"));

    // With true the page saves at once: the node gets 700, PageDataSaved and Changed are each
    // called once, and the modified mark goes.
    Page->Box().DataChanged(&income, true);
    EXPECT_FALSE(Page->Modified());
    EXPECT_EQ(Document->Changes, 1);
    EXPECT_EQ(Document->SavedPages, QStringList{QStringLiteral("TTestBlank")});
    EXPECT_EQ(Document->ReadValue(QStringLiteral("Pisemnost/VetaA/@prijmy")), QStringLiteral("700"));

    Page->SaveIfModified();
    EXPECT_EQ(Document->Changes, 1) << "nothing left to save";
}

TEST_F(BlankTest, ACommandReachesTheHostAfterThePostingHandlerReturnedAndItsParametersGoOnce)
{
    TCommandReceiver host;
    Page->SetCommandTarget(&host);
    // A copy, so that the caption set next does not land on the page's current location.
    PureRef<YLocation> place = Page->CurrentLocation()->CopyLocation();
    place->SetCaption(QStringLiteral("Příloha"));
    Page->PostToolsCommand(1011, place.get());
    EXPECT_TRUE(host.Commands.isEmpty()) << "posted, not sent";

    // Qt deletes a posted event once it is delivered, and the parameters are released with it, as
    // the weak reference shows below.
    QCoreApplication::processEvents();
    ASSERT_EQ(host.Commands.size(), 1);
    EXPECT_EQ(host.Commands[0].Command, 1011);
    EXPECT_EQ(host.Commands[0].Blank.get(), Page.get());
    EXPECT_EQ(host.Commands[0].Caption, QStringLiteral("Příloha"));
    host.Commands.clear();
    ASSERT_TRUE(host.LastParams);
    EXPECT_FALSE(host.LastParams->IsAlive()) << "the parameters went with the handled message";
    place->SetCaption(QStringLiteral("jinde"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.Commands.isEmpty()) << "delivered once";
}

TEST_F(BlankTest, AControlMessageReachesItsPageAfterTheControlsHandlerReturned)
{
    TBlankCustomEdit& income = Page->Edit(QStringLiteral("Amount1"));
    EXPECT_EQ(FindParentBlank(&income), Page.get());
    // The caller gives just the control; the message lands on the page that control belongs to.
    PostToBlank(7, &income);
    EXPECT_TRUE(Page->ControlMessages.isEmpty());
    QCoreApplication::processEvents();
    ASSERT_EQ(Page->ControlMessages.size(), 1);
    EXPECT_EQ(Page->ControlMessages[0].Code, 7);
    EXPECT_EQ(Page->ControlMessages[0].Control, &income);

    QObject outside;
    EXPECT_EQ(FindParentBlank(&outside), nullptr);
    // An object under no page has no receiver, so the message is dropped without an error and the
    // count stays at 1.
    PostToBlank(8, &outside);
    QCoreApplication::processEvents();
    EXPECT_EQ(Page->ControlMessages.size(), 1);
}

TEST_F(BlankTest, LocationsOfItemsThatAreHiddenOrGoneAreNotShown)
{
    PureRef<YLocation> location = Page->CurrentLocation()->CopyLocation();
    TParametrizedPath path;
    // The path leads from the outermost item down to the field, one name per step.
    path.SetText(QStringLiteral("Page1/SectionA/Amount1"));
    location->SetPagePath(path);
    EXPECT_TRUE(Page->IsLocationShown(location.get()));
    Page->SelectLocation(location.get());
    EXPECT_EQ(Page->Box().Selected(), &Page->Edit(QStringLiteral("Amount1")));
    EXPECT_EQ(Page->GetItemCaption(QStringLiteral("Page1/SectionA/Amount1")), QStringLiteral("Příjmy"));

    Page->Box().findChild<TBlankItem*>(QStringLiteral("Page1"))->SetVisible(false);
    EXPECT_FALSE(Page->IsLocationShown(location.get())) << "a hidden parent hides the item";
    // Shown again, so that the next refusal comes from the missing item and not from the hidden
    // parent.
    Page->Box().findChild<TBlankItem*>(QStringLiteral("Page1"))->SetVisible(true);

    path.SetText(QStringLiteral("Page1/SectionA/Gone"));
    location->SetPagePath(path);
    EXPECT_FALSE(Page->IsLocationShown(location.get()));
    PureRef<YLocation> elsewhere = Document->PageLocation();
    // Page class and document stay the same; only the node moves from the root element to its
    // child VetaA.
    elsewhere->SetNode(Document->Xml().DocumentElement().SelectSingleNode(QStringLiteral("VetaA")));
    EXPECT_FALSE(Page->IsLocationShown(elsewhere.get())) << "another node is another page";
}

TEST_F(BlankTest, TheManualTemplateAnchorsEveryItemByItsPageText)
{
    TestFolder folder;
    const QString fileName = folder.File(QStringLiteral("template.htm"));
    Page->ExportManualTemplate(fileName);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // In the anchors below, the colons count the steps from the page: Page1/SectionA is two steps
    // down and has two, the field Amount1 has three. The page's own caption is empty, which leaves
    // the first comment blank.
    const QString text = AnsiDecode(file.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("<a id=\"TTestBlank\"></a><!--  -->\r\n")));
    // The test page's names carry no values: every step adds an empty one.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n\r\n<a id=\"TTestBlank::\"></a><!-- Oddíl A -->\r\n\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("<div class=\"Item\">\r\n<a id=\"TTestBlank:::\"></a><!-- Příjmy -->\r\n"
                                             "<h4>Příjmy</h4>\r\n\r\n</div>\r\n\r\n")))
        << qPrintable(text);
}

namespace {

// A copy of the test page that kept the name it was copied from.
class TCopiedTestBlank : public TTestBlank
{
    // The first argument is the name the class goes by, the second its base. Repeating the base's
    // name makes a separate C++ type under a name already taken.
    PURE_CLASS(TTestBlank, TTestBlank)
};

} // namespace

TEST(BlankPageClasses, ASecondClassUnderATakenNameIsRefusedNamingBoth)
{
    RegisterBlankClass<TTestBlank>();
    EXPECT_NO_THROW(RegisterBlankClass<TTestBlank>()) << "the same class again changes nothing";
    // A try block instead of EXPECT_THROW, because the message is compared too. It adds the C++
    // type in brackets, since the name alone is the same for both classes.
    try {
        RegisterBlankClass<TCopiedTestBlank>();
        FAIL() << "the copy was registered";
    } catch (const EPureError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Form page class TTestBlank ((anonymous namespace)::TCopiedTestBlank) "
                                              "cannot be registered: the name is taken by TTestBlank."));
    }
    EXPECT_EQ(FindBlankClass(QStringLiteral("TTestBlank")), PureClassOf<TTestBlank>()) << "the first class stays";
}

TEST(BlankPageClasses, TheRegistryMakesTheCheckedPagesOfADocument)
{
    RegisterBlankClass<TTestBlank>();
    EXPECT_EQ(FindBlankClass(QStringLiteral("TTestBlank")), PureClassOf<TTestBlank>());
    EXPECT_EQ(FindBlankClass(QStringLiteral("TUnknown")), nullptr);
    RegisterFormPages();
    TFormPageList pages;
    YFormPage& page = pages.PageOf(PureClassOf<TTestBlank>());
    EXPECT_TRUE(dynamic_cast<TTestBlank*>(&page));
    // A class object built by hand and never registered; PageOf has to throw for it, as it returns
    // a reference and cannot answer with null.
    const TPureObjectClass unregistered(QStringLiteral("TUnknown"), nullptr);
    EXPECT_THROW(pages.PageOf(&unregistered), EPureError);
    // The service is global, so it is emptied for the tests that follow. The checks above are
    // EXPECTs, so a failed one does not skip this line.
    FormPageService.Set({});
}
