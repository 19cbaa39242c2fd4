/*
 * Runs the attachment commands of TMfdsAttachmentTools on a real document and with real modal
 * dialogs. A command that opens a dialog blocks until the dialog closes, so a test first arms the
 * answer with ChooseFile or Answer and then runs the command. The outcome is read from the
 * document's file names and numbers, from the place the tools moved to, from files on disk and
 * from the Journal, where the tools' callbacks leave their order.
 */
#include "filing/attachments/TMfdsFileAttachmentManager.h"
#include "filing/editor/attachments/TMfdsAttachmentTools.h"
#include "tests/filing/AttachmentTestKind.h"
#include "tests/store/TestAppPaths.h"
#include "tests/support/TestFolder.h"
#include "tests/support/gui/UrlRecorder.h"
#include "tests/support/gui/WhenDialogShown.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The mask drops the file type bits and keeps the permissions with the set-id and sticky bits, so
// a regular file with mode 0100600 gives 0600.
int Mode(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return static_cast<int>(status.st_mode & 07777);
}

// Answers the next file dialog with the file; offered, when given, receives
// the file the dialog suggested.
void ChooseFile(const QString& fileName, QString* offered = nullptr, int attempts = 200)
{
    // The dialog does not exist yet when this is called, so the timer looks for it from inside the
    // dialog's own event loop. Each miss starts a new 5 ms timer with one attempt less; 200
    // attempts give the dialog about one second to appear.
    QTimer::singleShot(5, [fileName, offered, attempts] {
        // The cast gives null both when no modal widget is active and when the active one is some
        // other dialog, and in either case the search goes on.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (attempts > 0)
                ChooseFile(fileName, offered, attempts - 1);
            else
                ADD_FAILURE() << "no file dialog";
            return;
        }
        // The suggestion must be read before selectFile replaces it. Only the last part of its
        // path is kept, and an empty selection gives an empty name.
        if (offered)
            *offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        dialog->selectFile(fileName);
        // QFileDialog makes accept protected, so it is invoked by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// The message dialog's text and details, answered with the result.
struct TShownMessage
{
    QString Text;
    QString Details;
    bool Shown = false;
};

// The handler keeps a reference to the message, so the message must outlive the dialog. The texts
// are copied before done closes it.
void Answer(TShownMessage& message, TModalResult result)
{
    WhenShown([&message, result](TMessageDialog& dialog) {
        message.Text = dialog.Texts(TMessageDialogText::Message);
        message.Details = dialog.Texts(TMessageDialogText::Details);
        message.Shown = true;
        dialog.done(result);
    });
}

class MfdsAttachmentToolsTest : public ::testing::Test
{
protected:
    // The three callbacks only write to the Journal, so a test can compare which of them a command
    // called and in what order.
    MfdsAttachmentToolsTest()
    {
        Tools->SetDocument(Document.get());
        Tools->OnSavePage = [this](TKindTools*) { Journal << QStringLiteral("save page"); };
        Tools->OnLocationChange = [this](TKindTools*) { Journal << QStringLiteral("location"); };
        Tools->OnGoToPage = [this](TKindTools*, bool) { Journal << QStringLiteral("go to page"); };
    }

    // Attachments "a.pdf", "b.pdf" ... straight into the document.
    void AddNamed(int count)
    {
        // The letter follows the index: AddNamed(19) ends with "s.pdf". Names stay letters up to a
        // count of 26.
        for (int i = 0; i < count; ++i)
            Attachments->Add(QString(QChar(u'a' + i)) + QStringLiteral(".pdf"), "%PDF");
    }

    QStringList FileNames() const
    {
        QStringList names;
        for (int i = 0; i < Attachments->GetCount(); ++i)
            names << Attachments->GetItem(i).GetAttribute(QStringLiteral("jm_souboru"));
        return names;
    }

    // The numbers are stored as text in the elements and count from 1, while line indexes count
    // from 0.
    QStringList Numbers() const
    {
        QStringList numbers;
        for (int i = 0; i < Attachments->GetCount(); ++i)
            numbers << Attachments->GetItem(i).GetAttribute(QStringLiteral("cislo"));
        return numbers;
    }

    // The line's menu button, where the line's menu posts its commands from.
    PureRef<YLocation> Line(int index)
    {
        // Each call builds a new location, so a command that changes the one it was given cannot
        // affect a later call. FindLocation sets the page, and the path text then points into the
        // line.
        PureRef<YLocation> location = PureNew<TLocation>();
        Document->FindLocation(nullptr, Document->GetFileAttachmentsPageMask(), location.get());
        location->GetPagePath().SetText(QStringLiteral("PageFileAttachments/Line:%1/LineMenuButton").arg(index));
        return location;
    }

    QString ToolsPlace() const { return Tools->Location()->GetPagePath().GetText(); }

    QString File(const QString& name, const QByteArray& content)
    {
        // The file object is destroyed on return, which writes out and closes the file before a
        // dialog or command reads it.
        QFile file(Files.File(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    TestAppPaths Paths;
    TestFolder Files;
    const PureRef<TAttachmentTestDocument> Document = NewAttachmentTestDocument();
    // Attachments comes from Document and Tools works on Document, so Document must stay declared
    // before both; it is then also destroyed after them.
    const PureRef<YMfdsFileAttachmentManager> Attachments = Document->GetFileAttachmentManager();
    const PureRef<TMfdsAttachmentTools> Tools = PureNew<TMfdsAttachmentTools>();
    QStringList Journal;
};

} // namespace

TEST_F(MfdsAttachmentToolsTest, TheTwentiethAttachmentIsAddedAndTheTwentyFirstIsRefused)
{
    AddNamed(19);
    // The explicit length carries the content past its zero byte; without it the array would end
    // after "obsah".
    const QByteArray content("obsah\0přílohy", 14);
    ChooseFile(File(QStringLiteral("smlouva.pdf"), content));
    Tools->Action(QStringLiteral("emeAddFileAttachment")).Run();
    ASSERT_EQ(Attachments->GetCount(), 20);
    EXPECT_EQ(FileNames().last(), QStringLiteral("smlouva.pdf"));
    EXPECT_EQ(Numbers().last(), QStringLiteral("20"));
    EXPECT_EQ(ToolsPlace(), QStringLiteral("PageFileAttachments/Line:19/edtNazev"));
    // The page is saved before the location changes, so edits still held by the page are not lost
    // when the tools move to the new line.
    EXPECT_EQ(Journal, (QStringList{"save page", "location", "go to page"}));
    // This location is built separately from the tools' own, so the stored bytes are looked up
    // through the document alone.
    PureRef<YLocation> last = PureNew<TLocation>(Document.get());
    last->GetPagePath().SetText(QStringLiteral("PageFileAttachments/Line:19/edtNazev"));
    EXPECT_EQ(Attachments->GetAttachment(last.get()).Data->Bytes(), content);

    TShownMessage warning;
    Answer(warning, mrOk);
    // No ChooseFile is armed, so the test relies on the limit being reported before any file
    // dialog opens. Inserting is bound by the same limit as adding.
    Tools->ExecuteCommand(InsertFileAttachmentCommand, Line(3).get(), nullptr);
    EXPECT_TRUE(warning.Text.contains(QStringLiteral("maximálně 20 příloh"))) << warning.Text.toStdString();
    EXPECT_EQ(Attachments->GetCount(), 20);
}

TEST_F(MfdsAttachmentToolsTest, InsertingPutsTheFileBeforeTheLine)
{
    AddNamed(2);
    ChooseFile(File(QStringLiteral("vlozena.txt"), "text"));
    Tools->ExecuteCommand(InsertFileAttachmentCommand, Line(1).get(), nullptr);
    EXPECT_EQ(FileNames(), (QStringList{"a.pdf", "vlozena.txt", "b.pdf"}));
    // The old second attachment moves to index 2 and must be renumbered from 2 to 3.
    EXPECT_EQ(Numbers(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(ToolsPlace(), QStringLiteral("PageFileAttachments/Line:1/edtNazev"));
}

TEST_F(MfdsAttachmentToolsTest, DeletingAsksFirstAndMovesToTheLineThatTakesTheIndex)
{
    struct TCase
    {
        int Count;
        int Deleted;
        TModalResult Answer;
        QStringList Left;
        QString Place;
    };
    const TCase cases[] = {
        {3, 1, mrYes, {"a.pdf", "c.pdf"}, "PageFileAttachments/Line:1/LineMenuButton"},
        {1, 0, mrYes, {}, "PageFileAttachments/btnFileAttachmentsAdd"},
        {2, 0, mrNo, {"a.pdf", "b.pdf"}, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Place.toStdString());
        while (Attachments->GetCount() > 0)
            Attachments->Delete(Line(0).get());
        AddNamed(c.Count);
        // The place is cleared so that one left by the previous case cannot pass for the result of
        // this one.
        Tools->SetLocation(EmptyLocation().get());
        TShownMessage question;
        Answer(question, c.Answer);
        Tools->ExecuteCommand(DeleteFileAttachmentCommand, Line(c.Deleted).get(), nullptr);
        const QString name = QString(QChar(u'a' + c.Deleted)) + QStringLiteral(".pdf");
        EXPECT_EQ(question.Text, QStringLiteral("Opravdu chcete z podání odstranit přílohu \"%1\" ?").arg(name));
        EXPECT_EQ(FileNames(), c.Left);
        QStringList numbers;
        for (int i = 1; i <= c.Left.size(); ++i)
            numbers << QString::number(i);
        EXPECT_EQ(Numbers(), numbers);
        EXPECT_EQ(ToolsPlace(), c.Place);
    }
}

TEST_F(MfdsAttachmentToolsTest, AnAttachmentWithoutFileNameIsAskedForByItsNumber)
{
    Attachments->Add(QString(), "x");
    TShownMessage question;
    Answer(question, mrNo);
    Tools->ExecuteCommand(DeleteFileAttachmentCommand, Line(0).get(), nullptr);
    EXPECT_EQ(question.Text, QStringLiteral("Opravdu chcete z podání odstranit přílohu \"1\" ?"));
}

TEST_F(MfdsAttachmentToolsTest, AFileThatCannotBeReadLeavesTheDocumentUnchanged)
{
    AddNamed(1);
    const QByteArray before = Document->Xml().SaveToBytes();
    // Adding the first attachment may mark the document as modified, so the mark is cleared here
    // and can afterwards only come from the command.
    Document->ClearModified();
    // Reading the process's own memory from address 0 fails with an I/O error.
    const QString unreadable = QStringLiteral("/proc/self/mem");
    ChooseFile(unreadable);
    TShownMessage warning;
    Answer(warning, mrOk);
    // Adding needs no line, so the location may be null.
    Tools->ExecuteCommand(AddFileAttachmentCommand, nullptr, nullptr);
    // The dialog keeps the message as markup.
    EXPECT_EQ(warning.Text, QStringLiteral("Soubor \"%1\" nelze načíst.").arg(unreadable).toHtmlEscaped());
    EXPECT_FALSE(warning.Details.isEmpty());
    EXPECT_EQ(Document->Xml().SaveToBytes(), before);
    EXPECT_FALSE(Document->IsModified());
}

TEST_F(MfdsAttachmentToolsTest, ExportWritesTheBytesUnderTheCleanedNameOrWarns)
{
    // The length covers nine characters of text and three bytes that are not text, so any
    // conversion of the content to a string on the way would show.
    const QByteArray content("%PDF-1.4 \x01\x02\xff", 12);
    Attachments->Add(QStringLiteral("../../tajne/vypis.pdf"), content);
    const QByteArray before = Document->Xml().SaveToBytes();
    QString offered;
    const QString target = Files.File(QStringLiteral("export.pdf"));
    ChooseFile(target, &offered);
    Tools->ExecuteCommand(ExportFileAttachmentCommand, Line(0).get(), nullptr);
    EXPECT_EQ(offered, QStringLiteral("vypis.pdf"));
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), content);

    // No file can be made in the process's own folder of /proc.
    const QString unwritable = QStringLiteral("/proc/self/vypis.pdf");
    ChooseFile(unwritable);
    TShownMessage warning;
    Answer(warning, mrOk);
    Tools->ExecuteCommand(ExportFileAttachmentCommand, Line(0).get(), nullptr);
    EXPECT_EQ(warning.Text, QStringLiteral("Soubor \"%1\" nelze uložit.").arg(unwritable).toHtmlEscaped());
    EXPECT_FALSE(warning.Details.isEmpty());
    // Neither the successful nor the failed export may change the document, which is why the
    // comparison comes last.
    EXPECT_EQ(Document->Xml().SaveToBytes(), before);
}

TEST_F(MfdsAttachmentToolsTest, ShowingOpensOnlyTheOfferedTypesFromAPrivateFolder)
{
    struct TCase
    {
        QString FileName;
        QString Written;
    };
    // Written is the name expected in the temporary folder; where it is empty the file must be
    // refused. Only "x.pdf" is opened, while the others, the missing name included, lead to a
    // message that points to the export.
    const TCase cases[] = {
        {"../../x.desktop", ""}, {"a/b.sh", ""}, {"", ""}, {"x.pdf", "x.pdf"}, {"run.exe", ""},
    };
    const QByteArray content("%PDF-1.7");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.FileName.toStdString());
        while (Attachments->GetCount() > 0)
            Attachments->Delete(Line(0).get());
        Attachments->Add(c.FileName, content);
        const auto tempEntries = [this] {
            return QDir(Paths.TempBaseFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        };
        // The folder is compared with its own earlier state and not with an empty one, as other
        // entries may already be there.
        const QStringList before = tempEntries();
        TUrlRecorder desktop;
        TShownMessage message;
        // One message is expected in both outcomes: the refusal for the types that are not opened,
        // the important notice for the PDF. The same answer therefore serves both.
        Answer(message, mrOk);
        Tools->ExecuteCommand(ShowFileAttachmentCommand, Line(0).get(), nullptr);
        if (c.Written.isEmpty()) {
            EXPECT_TRUE(desktop.Opened.isEmpty());
            EXPECT_EQ(tempEntries(), before) << "nothing is written";
            EXPECT_TRUE(message.Text.contains(QStringLiteral("Exportovat přílohu"))) << message.Text.toStdString();
            continue;
        }
        ASSERT_EQ(desktop.Opened.size(), 1);
        const QFileInfo opened(desktop.Opened.first().toLocalFile());
        EXPECT_EQ(opened.fileName(), c.Written);
        // The closing slash matters: without it a neighbouring folder whose name merely begins the
        // same way would also match.
        EXPECT_TRUE(opened.absoluteFilePath().startsWith(QDir(Paths.TempBaseFolder()).absolutePath() + u'/'));
        EXPECT_EQ(Mode(opened.absoluteFilePath()), 0600);
        EXPECT_EQ(Mode(opened.absolutePath()), 0700) << "nobody else may enter the folder";
        QFile file(opened.absoluteFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), content);
        EXPECT_TRUE(message.Text.contains(QStringLiteral("Důležité upozornění")));
    }
}

TEST_F(MfdsAttachmentToolsTest, TheTextAttachmentIsAddedOnceAndRemovedWithAQuestionOnlyWhenItHoldsText)
{
    Tools->Action(QStringLiteral("emeAddGeneralAttachment")).Run();
    EXPECT_TRUE(Document->HasTextAttachment());
    EXPECT_EQ(Tools->Location()->GetCaption(), QStringLiteral("Textová příloha"));

    TShownMessage warning;
    Answer(warning, mrOk);
    // The second run finds the attachment already there, so it only warns and adds nothing.
    Tools->Action(QStringLiteral("emeAddGeneralAttachment")).Run();
    EXPECT_TRUE(warning.Text.contains(QStringLiteral("Textová příloha je již vložena."))) << warning.Text.toStdString();

    // Text in the attachment makes the removal ask first, and the answer no keeps it.
    Document->SetTextAttachment(QStringLiteral("Vysvětlení k řádku 40"), false);
    TShownMessage question;
    Answer(question, mrNo);
    Tools->ExecuteCommand(RemoveTextAttachmentCommand, Tools->Location(), nullptr);
    EXPECT_EQ(question.Text, QStringLiteral("Opravdu chcete odstranit přílohu ?"));
    EXPECT_TRUE(Document->HasTextAttachment());

    // White space alone counts as no text, so this removal goes ahead without a question.
    Document->SetTextAttachment(QStringLiteral("   "), false);
    // Nothing is asked: a shown dialog would wait for an answer no one gives.
    QTimer::singleShot(0, [] {
        // If a question does open, the timer runs inside its event loop, records the failure and
        // closes the dialog, so the test fails but does not hang.
        if (MessageDialog().isVisible()) {
            ADD_FAILURE() << "a question for a blank attachment";
            MessageDialog().done(mrNo);
        }
    });
    Tools->ExecuteCommand(RemoveTextAttachmentCommand, Tools->Location(), nullptr);
    // When no dialog has run the timer, it is still pending and fires here, before the test ends.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Document->HasTextAttachment());
    EXPECT_EQ(Tools->Location()->GetCaption(), QStringLiteral("Přílohy")) << "the document's first location";
}

TEST_F(MfdsAttachmentToolsTest, TheAddActionsNeedAnEditableTaxDocument)
{
    // The same tools go from editable to not editable, so the second pass proves that the actions
    // are switched off again.
    for (const bool editable : {true, false}) {
        Tools->SetEditable(editable);
        EXPECT_EQ(Tools->Action(QStringLiteral("emeAddFileAttachment")).isEnabled(), editable);
        EXPECT_EQ(Tools->Action(QStringLiteral("emeAddGeneralAttachment")).isEnabled(), editable);
    }
}
