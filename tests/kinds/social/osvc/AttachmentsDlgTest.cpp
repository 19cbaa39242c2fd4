/*
 * Drives the attachment dialog as a user would: actions are triggered, message boxes get their
 * answer prepared in advance, and the outcome is read from the document, the file system or the
 * recorded desktop openings. The fixture ties one dialog to one new 2007 overview, so whatever the
 * dialog changes can be read through Overview. Attachments arrive in two ways: AddFile takes a
 * real file through the dialog's checks, while Store writes into the XML past them. Store and
 * Editable come before Show, and Answer comes before the action that raises the message.
 */
#include "kinds/social/osvc/TAttachmentsDlg.h"
#include "tests/kinds/social/AttachmentPageTools.h"
#include "tests/kinds/social/osvc/OsvcTestPage.h"
#include "tests/store/TestAppPaths.h"
#include "tests/support/TestFolder.h"
#include "tests/support/gui/WhenDialogShown.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

struct TShownMessage
{
    QString Text;
    bool Shown = false;
};

// Call this before the action that raises the message, since that action returns after the dialog
// has been answered. The handler keeps a reference to message, which must therefore outlive the
// dialog, but a copy of result, whose parameter is gone by then. If no dialog appears, Shown stays
// false and Text stays empty, so a later check of the text fails.
void Answer(TShownMessage& message, TModalResult result)
{
    WhenShown([&message, result](TMessageDialog& dialog) {
        message.Text = dialog.Texts(TMessageDialogText::Message);
        message.Shown = true;
        dialog.done(result);
    });
}

QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    // Hidden files and subfolders are included, so a leftover counts wherever below the folder it
    // lies.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

class AttachmentsDlgTest : public ::testing::Test
{
protected:
    // The members already exist when this body runs. Dialog holds a plain pointer to the overview,
    // which is safe to keep because Overview is declared before Dialog and so is destroyed after
    // it.
    AttachmentsDlgTest()
    {
        Dialog.Attachments = Overview.get();
        Dialog.SetLocation(Overview->FormLocation().get());
        Dialog.FileMasks = QStringLiteral("*.jpg|*.doc|*.pdf|*.rtf");
        // 585 x 1024 bytes, a whole number of kilobytes; the messages quote it as 585 KB.
        Dialog.MaxFileSize = 599040;
    }

    // The local QFile closes and flushes when the method returns, so the caller gets the path of a
    // complete file. EXPECT is used because ASSERT needs a function returning void.
    QString File(const QString& name, const QByteArray& content)
    {
        QFile file(Files.File(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    // An attachment straight into the document, as another program wrote it.
    void Store(const QString& name, const QString& base64)
    {
        const PureRef<TLocation> formLocation = Overview->FormLocation();
        YLocation* form = formLocation.get();
        const int index = Overview->Add(form);
        Overview->SetFileName(form, index, name);
        // XPath counts from 1 and Add from 0, hence index + 1: the first attachment is img[1].
        // Writing the attribute directly lets a test store text that is not Base64, which SetData,
        // taking raw bytes, could not produce.
        XmlSelectNode(Overview->Xml().AsNode(), QStringLiteral("OSVC/prehledosvc/pri/img[%1]/@base64data").arg(index + 1),
                      TXmlSelectMode::Create)
            .SetText(base64);
    }

    void Show()
    {
        Dialog.show();
        QApplication::processEvents();
    }

    TestAppPaths Paths;
    TestFolder Files;
    TUrlRecorder Desktop;
    const PureRef<TOsvcDocumentBase2005> Overview = NewOsvcOverview(2007);
    TAttachmentsDlg Dialog;
};

} // namespace

TEST(TAttachmentsDlgFilters, MasksFiltersSizesAndExtensions)
{
    TAttachmentsDlg dialog;
    EXPECT_EQ(dialog.BuildOpenFilter(), "Všechny soubory (*.*)|*");
    EXPECT_TRUE(dialog.MatchesFileMasks(QStringLiteral("/home/x/cokoli.exe")));
    dialog.FileMasks = QStringLiteral("*.jpg|*.doc|*.pdf|*.rtf");
    EXPECT_EQ(dialog.BuildOpenFilter(),
              "Soubory příloh (*.jpg,*.doc,*.pdf,*.rtf)|*.jpg;*.doc;*.pdf;*.rtf|Všechny soubory (*.*)|*");
    EXPECT_EQ(TAttachmentsDlg::QtFilters(dialog.BuildOpenFilter()),
              (QStringList{"Soubory příloh (*.jpg *.doc *.pdf *.rtf)", "Všechny soubory (*)"}));
    // The extension is compared without regard to case and taken from the last dot of the file
    // name. A folder called x.jpg, a name that is just jpg, and a.jpg.exe therefore do not match.
    const QList<std::pair<QString, bool>> names = {{"/home/x/X.JPG", true},   {"/home/x/a.b.pdf", true},
                                                   {"/home/x.jpg/a.exe", false}, {"/home/x/jpg", false},
                                                   {"/home/x/a.jpg.exe", false}, {"C:\\doc\\Popis.Rtf", true}};
    for (const auto& [name, matches] : names)
        EXPECT_EQ(dialog.MatchesFileMasks(name), matches) << name.toStdString();
    EXPECT_EQ(TAttachmentsDlg::BuildSaveFilter(QStringLiteral("sken.a.pdf")), "Soubor PDF (*.pdf)|*.pdf|Všechny soubory (*.*)|*");
    EXPECT_EQ(TAttachmentsDlg::BuildSaveFilter(QStringLiteral("sken")), "Všechny soubory (*.*)|*");
    // A started kilobyte counts whole: 1024 bytes give 1 and 1025 give 2. Zero stays 0.
    const QList<std::pair<std::int64_t, std::int64_t>> sizes = {{0, 0}, {1, 1}, {1024, 1}, {1025, 2}, {599040, 585}, {599041, 586}};
    for (const auto& [bytes, kilobytes] : sizes)
        EXPECT_EQ(TAttachmentsDlg::KilobytesRoundedUp(bytes), kilobytes) << bytes;
    EXPECT_EQ(TAttachmentsDlg::GetExtension(QStringLiteral("a.b.pdf")), "pdf");
    EXPECT_EQ(TAttachmentsDlg::GetExtension(QStringLiteral("README")), "");
}

TEST_F(AttachmentsDlgTest, AFileUpToTheLimitIsAddedAndOneByteMoreIsRefused)
{
    Show();
    Dialog.AddFile(File(QStringLiteral("limit.jpg"), QByteArray(599040, 'x')));
    EXPECT_EQ(Overview->GetCount(Dialog.Location()), 1);
    EXPECT_EQ(Dialog.FocusedIndex(), 0);
    // The upper-case extension still passes the masks, so size is the reason for this refusal.
    // Rounding up matters in the message: 599,041 bytes show as 586 KB, where plain division would
    // show 585 KB, the same as the limit.
    TShownMessage refused;
    Answer(refused, mrOk);
    Dialog.AddFile(File(QStringLiteral("over.JPG"), QByteArray(599041, 'x')));
    EXPECT_TRUE(refused.Shown);
    EXPECT_TRUE(refused.Text.contains(QStringLiteral("over.JPG"))) << refused.Text.toStdString();
    EXPECT_TRUE(refused.Text.contains(QStringLiteral("Soubor má velikost 586 KB. Maximalní povolená velikost přílohy je 585 KB.")))
        << refused.Text.toStdString();
    EXPECT_EQ(Overview->GetCount(Dialog.Location()), 1);

    TShownMessage wrongType;
    Answer(wrongType, mrOk);
    // Two bytes are far below the limit, which leaves the type as the reason.
    Dialog.AddFile(File(QStringLiteral("program.exe"), "MZ"));
    EXPECT_TRUE(wrongType.Text.contains(QStringLiteral("nepatří mezi podporované typy příloh")));
    EXPECT_EQ(Overview->GetCount(Dialog.Location()), 1);

    TShownMessage unreadable;
    Answer(unreadable, mrOk);
    // The path is formed but no file is created there. The extension is allowed, so the failure
    // comes from opening.
    Dialog.AddFile(Files.File(QStringLiteral("missing.pdf")));
    EXPECT_TRUE(unreadable.Text.contains(QStringLiteral("Při otevírání souboru s přílohou došlo k chybě.")));
    EXPECT_EQ(Overview->GetCount(Dialog.Location()), 1);
}

TEST_F(AttachmentsDlgTest, RemovingTheOnlyAttachmentLeavesOnlyAdding)
{
    Store(QStringLiteral("a.pdf"), QStringLiteral("JVBERg=="));
    Show();
    EXPECT_TRUE(Dialog.actRemove->isEnabled());
    // The same removal is tried twice: the answer No must leave the document as it was, and Yes
    // must empty both the document and the list.
    TShownMessage declined;
    Answer(declined, mrNo);
    Dialog.actRemove->trigger();
    EXPECT_TRUE(declined.Text.contains(QStringLiteral("Opravdu chcete odebrat přílohu")));
    EXPECT_EQ(Overview->GetCount(Dialog.Location()), 1);
    TShownMessage confirmed;
    Answer(confirmed, mrYes);
    Dialog.actRemove->trigger();
    EXPECT_EQ(Overview->GetCount(Dialog.Location()), 0);
    EXPECT_EQ(Dialog.GetNodeAt(0), nullptr);
    EXPECT_TRUE(Dialog.actAdd->isEnabled());
    EXPECT_FALSE(Dialog.actRemove->isEnabled());
    EXPECT_FALSE(Dialog.actDisplay->isEnabled());
    EXPECT_FALSE(Dialog.actSave->isEnabled());
}

TEST_F(AttachmentsDlgTest, AReadOnlyDialogOffersNoChangesAndOpensWithoutTheNotice)
{
    Store(QStringLiteral("sken.pdf"), QStringLiteral("JVBERg=="));
    Dialog.Editable = false;
    Show();
    EXPECT_FALSE(Dialog.actAdd->isEnabled());
    EXPECT_FALSE(Dialog.actRemove->isEnabled());
    Dialog.actDisplay->trigger();
    // ASSERT stops the test here, because the next line would index an empty list.
    ASSERT_EQ(Desktop.Opened.size(), 1);
    const QString copy = Desktop.Opened[0].toLocalFile();
    EXPECT_TRUE(copy.startsWith(Paths.TempBaseFolder())) << copy.toStdString();
    EXPECT_TRUE(copy.endsWith(QStringLiteral("/sken.pdf")));
    // The temporary copy is readable and writable by its owner alone.
    EXPECT_EQ(Mode(copy), 0600);
}

TEST_F(AttachmentsDlgTest, AnEditableDialogShowsTheNoticeBeforeOpening)
{
    Store(QStringLiteral("sken.pdf"), QStringLiteral("JVBERg=="));
    Show();
    TShownMessage notice;
    Answer(notice, mrOk);
    Dialog.actDisplay->trigger();
    EXPECT_TRUE(notice.Text.contains(QStringLiteral("Důležité upozornění")));
    EXPECT_EQ(Desktop.Opened.size(), 1);
}

// A stored name is the document's, which anyone may have written: its folder
// parts never reach the file system and a type the form does not take is
// never opened.
TEST_F(AttachmentsDlgTest, AStoredNameNeitherLeavesTheTemporaryFolderNorOpensAProgram)
{
    // Read-only mode opens without the notice, so a message caught below is the refusal itself.
    Dialog.Editable = false;
    for (const QString& name : {QStringLiteral("..\\x.exe"), QStringLiteral("../../x.exe"), QStringLiteral("../../x.pdf")})
        Store(name, QStringLiteral("TVo="));
    Show();
    // Rows 0 and 1 are the two .exe names, one with a backslash and one with slashes. Row 2 has an
    // allowed type and does open, but under its bare name x.pdf.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Dialog.FocusRow(i);
        TShownMessage refused;
        Answer(refused, mrNo);
        Dialog.actDisplay->trigger();
        EXPECT_TRUE(refused.Text.contains(QStringLiteral("nelze zobrazit"))) << refused.Text.toStdString();
    }
    EXPECT_TRUE(Desktop.Opened.isEmpty());
    Dialog.FocusRow(2);
    Dialog.actDisplay->trigger();
    ASSERT_EQ(Desktop.Opened.size(), 1);
    EXPECT_TRUE(Desktop.Opened[0].toLocalFile().startsWith(Paths.TempBaseFolder()));
    EXPECT_TRUE(Desktop.Opened[0].toLocalFile().endsWith(QStringLiteral("/x.pdf")));
    for (const QString& file : FilesBelow(QDir(Paths.TempBaseFolder()).filePath(QStringLiteral("../.."))))
        EXPECT_TRUE(file.startsWith(QDir::cleanPath(Paths.TempBaseFolder())) || file.startsWith(Files.Path()))
            << file.toStdString();
}

TEST_F(AttachmentsDlgTest, DamagedDataAreReportedInsteadOfWrittenToAFile)
{
    Store(QStringLiteral("sken.pdf"), QStringLiteral("%%nebase64"));
    Show();
    TShownMessage shown;
    Answer(shown, mrOk);
    Dialog.actDisplay->trigger();
    EXPECT_TRUE(shown.Text.contains(QStringLiteral("poškozena"))) << shown.Text.toStdString();
    EXPECT_TRUE(Desktop.Opened.isEmpty());
    TShownMessage saved;
    Answer(saved, mrOk);
    // Saving decodes the data separately from displaying, so it must report the damage too, and
    // must not leave an empty target behind.
    Dialog.SaveTo(0, Files.File(QStringLiteral("out.pdf")));
    EXPECT_TRUE(saved.Shown);
    EXPECT_FALSE(QFile::exists(Files.File(QStringLiteral("out.pdf"))));
    EXPECT_TRUE(FilesBelow(Paths.TempBaseFolder()).isEmpty());
}

TEST_F(AttachmentsDlgTest, EveryByteOfABinaryFileSurvivesAddingAndSaving)
{
    QByteArray bytes;
    // Three rounds of 256 put each byte value at each of the three positions of a Base64 group,
    // because 256 leaves 1 when divided by 3: value 0 falls on offsets 0, 256 and 512, which are
    // positions 0, 1 and 2.
    for (int i = 0; i < 3 * 256; ++i)
        bytes.append(static_cast<char>(i % 256));
    // Line ends and 0x1A are what a text-mode read or write would alter. The total of 772 bytes
    // leaves one over after groups of three, so the padding is exercised as well.
    bytes.append("\r\n\x1A\r", 4);
    Show();
    Dialog.AddFile(File(QStringLiteral("binary.doc"), bytes));
    ASSERT_EQ(Overview->GetCount(Dialog.Location()), 1);
    const QString target = Files.File(QStringLiteral("back.doc"));
    Dialog.SaveTo(0, target);
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), bytes);
}
