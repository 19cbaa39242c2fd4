/*
 * Tests the commands of the statement's tools: adding, inserting and deleting lines, and merging
 * another statement from a file. The line commands run against a section page wired to the tools
 * through callbacks, and are judged by the document's lines and the location left behind. The
 * merge tests use a fixture that replaces the program's services, writes the file to be merged and
 * answers the dialogs. Since those dialogs block, their answers are always prepared before the
 * command starts.
 */
#include "filing/FilingFramework.h"
#include "filing/editor/FilingDialogs.h"
#include "filing/editor/ShellServices.h"
#include "filing/kinds/TKindList.h"
#include "filing/mfds/TMfdsKind.h"
#include "formengine/tables/TTableManager.h"
#include "kinds/tax/kohla/KohlaKinds.h"
#include "kinds/tax/kohla/TKohlaTools2016.h"
#include "tests/kinds/tax/kohla/KohlaSectionPage.h"
#include "tests/store/TestChannels.h"
#include "tests/store/TestStatistics.h"
#include "tests/support/TestFolder.h"
#include "tests/support/gui/ChooseFile.h"
#include "tests/support/gui/WhenDialogShown.h"
#include "ui/dialogs/TMessageDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Lists the c_evid_dd of the records in document order. A line without the attribute gives an
// empty string, which is how a newly added line shows up in the expected lists.
QStringList Documents(TKohlaDocument2016& document, const QString& record)
{
    QStringList numbers;
    for (const TXmlNode& line : document.GetFormElement().SelectNodes(record))
        numbers << line.GetAttribute(QStringLiteral("c_evid_dd"));
    return numbers;
}

// A section page and the tools over its document, wired as the editor does.
struct TToolsOnPage
{
    // The callbacks keep a pointer to this object, so it must stay where it was built and not be
    // copied or moved.
    explicit TToolsOnPage(const QString& records, TKohlaSection section = TKohlaSection::A2)
        : Page(LoadKohlaDocument(records), section)
    {
        Tools->SetDocument(Page.Document.get());
        Tools->OnSavePage = [this](TKindTools*) { ++Saves, Page.Page->SaveData(); };
        Tools->OnLocationChange = [this](TKindTools*) { ++LocationChanges; };
    }

    // Shows the first page again after the command, since the page would otherwise still hold the
    // lines from before it.
    void Run(int command, YLocation* location)
    {
        Tools->ExecuteCommand(command, location, Page.Page.get());
        Page.Show(0);
    }

    // The line the tools' location names, and the place on it.
    QString Target() const
    {
        // Joins the line's index with the last step of the location's path, as in "1
        // LineMenuButton". The index is -1 when the location is on no line, as for the button of
        // an empty section.
        YTableManager& table = Page.Document->Table(Page.Section);
        const QString path = Tools->Location()->GetPagePath().GetText();
        return QString::number(table.IndexOfLocation(Tools->Location())) + u' ' + path.section(u'/', -1);
    }

    TKohlaSectionPage Page;
    PureRef<TKohlaTools2016> Tools = PureNew<TKohlaTools2016>();
    int Saves = 0;
    int LocationChanges = 0;
};

const QString ThreeLines = QStringLiteral("<VetaA2 c_evid_dd='1'/><VetaA2 c_evid_dd='2'/><VetaA2 c_evid_dd='3'/>");

} // namespace

TEST(KohlaTools, TheLineCommandsChangeTheSectionAndLeaveTheCursorWhereSpecified)
{
    struct TCase
    {
        const char* Name;
        QString Records;
        int Command;
        int Line;
        QStringList Lines;
        QString Target;
    };
    const QList<TCase> cases = {
        {"add", ThreeLines, KohlaAddLineCommand, -1, {"1", "2", "3", ""}, QStringLiteral("3 Line:")},
        {"insert", ThreeLines, KohlaInsertLineCommand, 1, {"1", "", "2", "3"}, QStringLiteral("1 Line:")},
        {"delete", ThreeLines, KohlaDeleteLineCommand, 1, {"1", "3"}, QStringLiteral("1 LineMenuButton")},
        {"delete the last", ThreeLines, KohlaDeleteLineCommand, 2, {"1", "2"}, QStringLiteral("1 LineMenuButton")},
        {"delete the only", "<VetaA2 c_evid_dd='1'/>", KohlaDeleteLineCommand, 0, {}, QStringLiteral("-1 btnNewLine")},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TToolsOnPage tools(test.Records);
        YTableManager& table = tools.Page.Document->TableA2();
        const PureRef<YLocation> location =
            test.Line < 0 ? tools.Page.PageLocation(0) : table.GetLineLocation(test.Line, QString());
        tools.Run(test.Command, location.get());
        EXPECT_EQ(Documents(*tools.Page.Document, "VetaA2"), test.Lines);
        // Only the beginning is compared, because the path may go on after "Line:".
        EXPECT_TRUE(tools.Target().startsWith(test.Target)) << tools.Target().toStdString();
        EXPECT_EQ(tools.Saves, 1);
        EXPECT_EQ(tools.LocationChanges, 1);
    }
}

TEST(KohlaTools, ACommandStoresTheShownPageBeforeItChangesTheLines)
{
    TToolsOnPage tools(ThreeLines);
    // The text is so far only in the page's cell. Were the page not saved before the command,
    // showing it again would bring back "3".
    tools.Page.Cell(2, "edtCEvidDD").SetText("typed");
    tools.Run(KohlaAddLineCommand, tools.Page.PageLocation(0).get());
    EXPECT_EQ(Documents(*tools.Page.Document, "VetaA2"), QStringList({"1", "2", "typed", ""}));
    EXPECT_EQ(tools.Page.LineCount(), 4);
}

TEST(KohlaTools, InsertAndDeleteWithoutALineChangeNothing)
{
    for (const int command : {KohlaInsertLineCommand, KohlaDeleteLineCommand}) {
        TToolsOnPage tools(ThreeLines);
        // The page's location names no line, so the command must stop before it even saves the
        // page.
        tools.Run(command, tools.Page.PageLocation(0).get());
        EXPECT_EQ(Documents(*tools.Page.Document, "VetaA2"), QStringList({"1", "2", "3"}));
        EXPECT_EQ(tools.Saves, 0);
    }
}

TEST(KohlaTools, TheMergeNeedsAnEditableDocument)
{
    TToolsOnPage tools(ThreeLines);
    for (const bool editable : {false, true}) {
        tools.Tools->SetEditable(editable);
        tools.Tools->UpdateActions();
        EXPECT_EQ(tools.Tools->Action(QStringLiteral("actAppend")).isEnabled(), editable);
    }
}

namespace {

const QString Statement2016 = QStringLiteral("<VetaD rok='2023' mesic='5'/><VetaP dic='25596641'/>"
                                             "<VetaA2 c_evid_dd='own'/><VetaA5 zakl_dane1='100' dan1='21'/>");

// The year decides the kind of the file: 2023 fits the edited statement, 2024 belongs to the other
// kind, and "x" leaves it undecided.
QByteArray StatementFile(const QString& year, const QString& dic)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Pisemnost><DPHKH1><VetaD rok=\"%1\" mesic=\"5\"/>"
                          "<VetaP dic=\"%2\"/><VetaA2 c_evid_dd=\"merged\"/><VetaA5 zakl_dane1=\"50\" dan1=\"10\"/>"
                          "</DPHKH1></Pisemnost>")
        .arg(year, dic)
        .toUtf8();
}

// Runs the action once the program's file dialog is up.
void WhenFileDialogShown(std::function<void(QFileDialog&)> action, int attempts = 200)
{
    // The command blocks in the dialog's own event loop, so the dialog is looked for by a timer
    // started beforehand. It tries every 10 ms, for about two seconds at the default of 200
    // attempts, and then records a failure.
    QTimer::singleShot(10, [action, attempts] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (attempts > 0)
                WhenFileDialogShown(action, attempts - 1);
            else
                ADD_FAILURE() << "the file dialog was not shown";
            return;
        }
        action(*dialog);
    });
}

class KohlaMergeCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterKohlaKinds();
        RegisterFilingFramework();
        MfdsResponseService.Set([] { return PureRef<YReceivedData>(PureNew<TTestResponse>()); });
        // Answers the question for the kind with an empty reference, as a user who cancels would,
        // and counts how often it is asked.
        SpecifyKindDialogService.Set([this](const std::vector<PureRef<YKind>>&) {
            ++KindQuestions;
            return PureRef<YKind>();
        });
        // Takes the registered instance of the kind, not one from KohlaTestKind, which is made
        // apart from the kind list.
        Document = PureNew<TKohlaDocument2016>(dynamic_cast<TKindFactory*>(KohlaKind2016Instance().get()));
        TXmlDocument xml = TXmlDocument::Create();
        ASSERT_TRUE(xml.LoadXml("<Pisemnost><DPHKH1>" + Statement2016 + "</DPHKH1></Pisemnost>"));
        Document->LoadXml(xml);
        Tools->SetDocument(Document.get());
        Tools->OnLocationChange = [this](TKindTools*) { ++LocationChanges; };
        Tools->OnSavePage = [this](TKindTools*) { ++PageSaves; };
    }

    void TearDown() override
    {
        // The services outlive the test, and the one for the kind points to this fixture; left
        // set, it would be called on a destroyed object.
        SpecifyKindDialogService.Set({});
        MfdsResponseService.Set({});
        // Checked after each test, so a refused or cancelled merge must restore the cursor just as
        // a finished one does.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass stayed";
    }

    // The file is closed when the function returns, so its content is complete before the merge
    // reads it.
    QString Write(const QString& name, const QByteArray& content)
    {
        const QString fileName = Folder.File(name);
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return fileName;
    }

    // An empty name cancels the file dialog. The folder is noted before a file is chosen, as it is
    // the one the dialog opened in.
    void Merge(const QString& fileName)
    {
        WhenFileDialogShown([this, fileName](QFileDialog& dialog) {
            StartFolder = dialog.directory().absolutePath();
            if (fileName.isEmpty())
                dialog.reject();
            else
                ChooseFile(dialog, fileName);
        });
        Tools->actAppendExecute();
    }

    QStringList Lines() { return Documents(*Document, "VetaA2"); }

    TestFolder Folder;
    TTestChannelServices Channels;
    TTestStatistics Statistics;
    PureRef<TKohlaDocument2016> Document;
    PureRef<TKohlaTools2016> Tools = PureNew<TKohlaTools2016>();
    int KindQuestions = 0;
    int LocationChanges = 0;
    int PageSaves = 0;
    QString StartFolder;
};

} // namespace

TEST_F(KohlaMergeCommand, AStatementOfTheSameKindMergesAndIsCounted)
{
    OpenInitialFolderService.Set([this] { return Folder.Path(); });
    Merge(Write("same.xml", StatementFile("2023", "25596641")));
    // Reset here because TearDown does not do it, and the function set above refers to this
    // fixture.
    OpenInitialFolderService.Set(nullptr);
    EXPECT_EQ(StartFolder, QDir(Folder.Path()).absolutePath());
    EXPECT_EQ(Lines(), QStringList({"own", "merged"}));
    // Lines are appended, but A5 is a sum: 100 of the edited statement and 50 of the file.
    EXPECT_EQ(FormValue(*Document, "VetaA5/@zakl_dane1"), "150");
    EXPECT_EQ(LocationChanges, 1);
    EXPECT_EQ(PageSaves, 1);
    EXPECT_EQ(Statistics.Recorder->Events, QList<int>{StatisticsEvent::KohlaMerged});
}

TEST_F(KohlaMergeCommand, AStatementOfTheOtherKindIsRefusedNamingBothKindsAndTheEscapedFileName)
{
    // The name contains markup on purpose: the message is shown as rich text, so it must appear
    // there as &lt;b&gt;.
    const QString fileName = Write("<b>x.xml", StatementFile("2024", "25596641"));
    QString shown;
    WhenShown([&shown](TMessageDialog& dialog) {
        shown = dialog.Texts(TMessageDialogText::Message);
        dialog.done(mrOk);
    });
    Merge(fileName);
    EXPECT_TRUE(shown.contains("Vybraný soubor neobsahuje Kontrolní hlášení DPH (od 2016 do 2023)"))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains("\"&lt;b&gt;x.xml\"")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("je formulář Kontrolní hlášení DPH (od 2024)")) << shown.toStdString();
    EXPECT_EQ(Lines(), QStringList({"own"}));
    EXPECT_EQ(PageSaves, 0);
    EXPECT_TRUE(Statistics.Recorder->Events.isEmpty());
}

TEST_F(KohlaMergeCommand, AnotherTaxpayersStatementMergesOnlyWhenTheUserSaysYes)
{
    const QString fileName = Write("other.xml", StatementFile("2023", "27082440"));
    // Both answers are given over the same document. Had "No" merged anything, the list at the end
    // would hold "merged" twice and two events would be counted.
    for (const TModalResult answer : {mrNo, mrYes}) {
        QString shown;
        bool noIsDefault = false;
        WhenShown([&](TMessageDialog& dialog) {
            shown = dialog.Texts(TMessageDialogText::Message);
            for (QPushButton* button : dialog.findChildren<QPushButton*>())
                if (button->isDefault())
                    noIsDefault = button->text() == MessageDialog().GetButtonCaption(mbNo);
            dialog.done(answer);
        });
        Merge(fileName);
        EXPECT_EQ(shown, "<b>Sloučit kontrolní hlášení jiného subjektu nebo období?</b><br>Soubor \"other.xml\": DIČ "
                         "27082440, období 5/2023.<br>Editovaný formulář: DIČ 25596641, období 5/2023.");
        EXPECT_TRUE(noIsDefault);
    }
    EXPECT_EQ(Lines(), QStringList({"own", "merged"}));
    EXPECT_EQ(Statistics.Recorder->Events.size(), 1);
}

TEST_F(KohlaMergeCommand, CancellingTheFileOrTheKindDialogEndsSilently)
{
    Merge(QString());
    // A year that is no number leaves the kind to the user, who cancels.
    Merge(Write("unclear.xml", StatementFile("x", "25596641")));
    // The only question comes from the second file; cancelling the file dialog never gets as far
    // as asking for a kind.
    EXPECT_EQ(KindQuestions, 1);
    EXPECT_EQ(Lines(), QStringList({"own"}));
    EXPECT_EQ(LocationChanges, 0);
    EXPECT_TRUE(Statistics.Recorder->Events.isEmpty());
}
