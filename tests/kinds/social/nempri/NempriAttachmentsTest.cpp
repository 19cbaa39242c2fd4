/*
 * Exercises the page of attachments of a NEMPRI form: adding, inserting, deleting, opening and
 * exporting files stored as base64 in the XML. The helpers build a form with given attachments and
 * read the names back from the XML. File dialogs and the desktop are replaced by recorders, so a
 * test can hand over a path or show that nothing was asked or opened. Inserting, deleting, opening
 * and exporting work on the selected line, which Select sets first. The changes are checked in the
 * XML straight after the command, without a separate save.
 */
#include "formengine/TBlankButton.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/nempri/NempriAttachments.h"
#include "tests/kinds/social/AttachmentPageTest.h"
#include "tests/kinds/social/nempri/NempriTestPage.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString Attachment(const QString& name, const QByteArray& bytes, const QString& comment = QString())
{
    // The name is escaped because it stands in an attribute, while the comment goes in as it is
    // and must be valid there already. One arg call fills all three markers together, so a percent
    // sign in a name is not taken for a marker.
    return QStringLiteral("<priloha nazev=\"%1\" typ=\"application/pdf\" base64data=\"%2\" komentar=\"%3\"/>")
        .arg(name.toHtmlEscaped(), QString::fromLatin1(bytes.toBase64()), comment);
}

QString FormWith(const QStringList& attachments)
{
    // The stored count is kept equal to the number of elements, as the page does itself when it
    // adds a file. The attribute is spelled coun in the data.
    return NempriFile(QStringLiteral("<datovaVeta><prilohaStrana2><prilohy coun=\"%1\">%2</prilohy></prilohaStrana2>"
                                     "</datovaVeta>")
                          .arg(attachments.size())
                          .arg(attachments.join(QString())));
}

// Reads the XML and not the table, in document order, so it shows what a command has really
// stored.
QStringList Names(const TNempriTestPage& page)
{
    QStringList names;
    for (const TXmlNode& element : NempriAttachments::Elements(page.Location->GetNode()))
        names << element.GetAttribute(QStringLiteral("nazev"));
    return names;
}

class NempriAttachmentsPage : public TAttachmentPageTest
{
protected:
    // The commands take no line argument; this selection decides which attachment they work on.
    static void Select(TNempriTestPage& page, int line)
    {
        SelectLineMenu(page.Blank->Box(), page.Field<TBlankDynamicTable>(QStringLiteral("tblAttachments")), line);
    }
};

} // namespace

// A refused file must leave the form as it was. The first part fills all nine places, the second
// leaves one free so that only the file's type and size decide.
TEST_F(NempriAttachmentsPage, TheLimitsOfCountTypeAndSizeAreToldBeforeAnythingChanges)
{
    QStringList nine;
    for (int i = 0; i < 9; ++i)
        nine << Attachment(QStringLiteral("a%1.pdf").arg(i), "x");
    {
        TNempriTestPage page(LoadNempriDocument(FormWith(nine)));
        TFileDialogs dialogs({});
        EXPECT_EQ(MessageOf([&] { page.Blank->AddAttachment(9); }),
                  "Více příloh už nelze přidat (maximální počet příloh je 9 pro každý formulář v podání).");
        // With the form full the refusal comes before the user is asked for a file.
        EXPECT_EQ(dialogs.Shown(), 0);
    }
    struct TCase
    {
        const char* Name;
        qint64 Size;
        const char* Message;
        const char* Type;
    };
    // The limit is inclusive: 2304 * 1024 = 2359296 bytes pass and one more is refused. The
    // message gives whole kilobytes, rounded down, so 2359297 bytes also read as 2304 KB. Upper
    // and lower case in the extension make no difference, and only the last extension counts, so
    // scan.pdf.zip is a zip. A null Message marks a file that is accepted, and Type is set for
    // those alone.
    const QList<TCase> cases = {
        {"limit.pdf", 2359296, nullptr, "application/pdf"},
        {"scan.Pdf", 10, nullptr, "application/pdf"},
        {"photo.JPEG", 10, nullptr, "image/jpeg"},
        {"over.pdf", 2359297,
         "je příliš velký.<br>Maximální povolená velikost přílohy je 2304 KB vkládaný soubor má "
         "však 2304 KB.",
         nullptr},
        {"scan.pdf.zip", 10,
         "není povoleného typu.<br>Jako příloha mohou být přidány pouze soubory s příponami PDF, "
         "DOC, DOCX, XLS, XLSX, JPG, JPEG, TXT, RTF.",
         nullptr},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TNempriTestPage page(LoadNempriDocument(FormWith(nine.mid(0, 8))));
        const QString path = File(QLatin1String(test.Name), test.Size);
        TFileDialogs dialogs({path});
        if (test.Message) {
            const QString message = MessageOf([&] { page.Blank->AddAttachment(8); });
            EXPECT_TRUE(message.contains(QString::fromUtf8(test.Message))) << message.toStdString();
            EXPECT_EQ(NempriAttachments::Elements(page.Location->GetNode()).size(), 8);
            continue;
        }
        page.Blank->AddAttachment(8);
        const QList<TXmlNode> elements = NempriAttachments::Elements(page.Location->GetNode());
        ASSERT_EQ(elements.size(), 9);
        EXPECT_EQ(elements.last().GetAttribute(QStringLiteral("nazev")), QLatin1String(test.Name));
        EXPECT_EQ(elements.last().GetAttribute(QStringLiteral("typ")), QLatin1String(test.Type));
        // Base64 turns every three bytes begun into four characters: 10 bytes give (10 + 2) / 3 *
        // 4 = 16. The exact length also rules out line breaks in the stored text.
        EXPECT_EQ(elements.last().GetAttribute(QStringLiteral("base64data")).size(), (test.Size + 2) / 3 * 4);
        EXPECT_EQ(page.Value(QStringLiteral("prilohaStrana2/prilohy/@coun")), "9");
    }
}

// The new file takes the selected index and moves the rest down: with index 1 selected it lands
// between 1.pdf and 2.pdf.
TEST_F(NempriAttachmentsPage, InsertPutsTheFileAtTheCurrentLineAndKeepsTheComments)
{
    QStringList five;
    for (int i = 1; i <= 5; ++i)
        five << Attachment(QStringLiteral("%1.pdf").arg(i), "x", QStringLiteral("k%1").arg(i));
    TNempriTestPage page(LoadNempriDocument(FormWith(five)));
    // Typed and not saved, to show that the insertion does not lose an edit still held by the
    // page.
    page.Type(QStringLiteral("edtKomentar"), QStringLiteral("změněno"));
    Select(page, 1);
    TFileDialogs dialogs({File(QStringLiteral("new.txt"), 3)});
    page.Blank->InsertAttachment();
    EXPECT_EQ(Names(page), (QStringList{"1.pdf", "new.txt", "2.pdf", "3.pdf", "4.pdf", "5.pdf"}));
    EXPECT_EQ(page.Value(QStringLiteral("prilohaStrana2/prilohy/@coun")), "6");
    // XPath counts from 1, so priloha[1] is the first line, the one whose comment was typed.
    EXPECT_EQ(page.Value(QStringLiteral("prilohaStrana2/prilohy/priloha[1]/@komentar")), "změněno");
    // The new attachment becomes the current line, with the cursor in its comment, ready for
    // typing.
    EXPECT_EQ(page.Blank->CurrentAttachmentLine(), 1);
    EXPECT_EQ(page.Blank->Box().Selected()->objectName(), "edtKomentar");
}

TEST_F(NempriAttachmentsPage, ACommentFieldWearsItsCellsColour)
{
    TNempriTestPage page(LoadNempriDocument(FormWith({Attachment(QStringLiteral("1.pdf"), "x", QStringLiteral("k"))})));
    auto& table = page.Field<TBlankDynamicTable>(QStringLiteral("tblAttachments"));
    // The colour is taken from the pattern row's second cell and not written here as a number, so
    // the test follows a change of the form's design.
    const TColor cell = table.PatternRow().Cells().GetItem(1).Background().Color();
    ASSERT_NE(cell, RgbColor(255, 255, 255)) << "a white cell could not tell";
    EXPECT_EQ(page.Field<TBlankTextEdit>(QStringLiteral("edtKomentar")).Colors().Normal(), cell);
}

// No message box is expected, so the deletion must go through at once. The selection follows the
// line that moved up, or goes to the line before: deleting index 2 of three leaves two lines and
// selects index 1. After the only one is deleted the add button is selected.
TEST_F(NempriAttachmentsPage, DeleteAsksNothingAndMovesTheSelectionToAPlaceThatStays)
{
    struct TCase
    {
        const char* Name;
        int Count;
        int Deleted;
        // The line whose menu button is selected afterwards; -1 the add button.
        int Selected;
    };
    const QList<TCase> cases = {
        {"a middle line", 3, 1, 1},
        {"the last of several", 3, 2, 1},
        {"the only one", 1, 0, -1},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        QStringList attachments;
        for (int i = 0; i < test.Count; ++i)
            attachments << Attachment(QStringLiteral("%1.pdf").arg(i), "x");
        TNempriTestPage page(LoadNempriDocument(FormWith(attachments)));
        Select(page, test.Deleted);
        page.Blank->DeleteAttachment();
        EXPECT_EQ(Names(page).size(), test.Count - 1);
        EXPECT_FALSE(Names(page).contains(QStringLiteral("%1.pdf").arg(test.Deleted)));
        auto& table = page.Field<TBlankDynamicTable>(QStringLiteral("tblAttachments"));
        // The cast gives both branches one pointer type, as a button and a line's menu button are
        // held differently.
        TBlankItem* expected =
            test.Selected < 0 ? static_cast<TBlankItem*>(&page.Field<TBlankButton>(QStringLiteral("btnNewAttachment")))
                              : table.Lines().at(test.Selected)->MenuButton;
        EXPECT_EQ(page.Blank->Box().Selected(), expected);
        // The table is hidden once its last attachment is gone.
        EXPECT_EQ(table.IsVisible(), test.Count > 1);
    }
}

TEST_F(NempriAttachmentsPage, ReadOnlyTheLineMenuOffersOnlyOpenAndExport)
{
    TNempriTestPage page(LoadNempriDocument(FormWith({Attachment(QStringLiteral("a.pdf"), "x")})));
    auto& menu = page.Field<TBlankPopupMenu>(QStringLiteral("pmAttachment"));
    // Reads the menu anew at each call, because switching the edit mode changes its items.
    const auto captions = [&menu] {
        QStringList list;
        for (const TBlankMenuItem* item : menu.Items())
            list << item->Caption;
        return list;
    };
    page.Blank->SetEditMode(false);
    EXPECT_EQ(captions(), (QStringList{"Zobrazit přílohu", "Exportovat přílohu"}));
    Select(page, 0);
    // Called directly, past the menu that no longer offers it: the command itself must also refuse
    // to change a page that is read only.
    page.Blank->DeleteAttachment();
    EXPECT_EQ(Names(page), QStringList{"a.pdf"});
    // Switching back must restore the full menu in its old order, with the separator.
    page.Blank->SetEditMode(true);
    EXPECT_EQ(captions(), (QStringList{"Zobrazit přílohu", "Exportovat přílohu", "Odstranit přílohu", "-",
                                       "Vložit přílohu"}));
}

TEST_F(NempriAttachmentsPage, OpenWritesAPrivateCopyInTheRunsTemporaryFolderUnderTheBareName)
{
    TUrlRecorder desktop;
    // The stored name carries a path with backslashes. Only its last part, sken.pdf, may name the
    // copy, whatever the platform's own separator is.
    TNempriTestPage page(
        LoadNempriDocument(FormWith({Attachment(QStringLiteral("..\\..\\doklady\\sken.pdf"), "%PDF-1")})));
    Select(page, 0);
    // Opening first shows a notice; once that is answered the copy is written and passed to the
    // desktop.
    const QString notice = MessageOf([&] { page.Blank->OpenAttachment(); });
    EXPECT_TRUE(notice.contains(QStringLiteral("Důležité upozornění"))) << notice.toStdString();
    ExpectOpenedCopy(desktop, QStringLiteral("sken.pdf"), "%PDF-1");
}

// The type is judged again from the stored name when the attachment is opened, not only when a
// file is added.
TEST_F(NempriAttachmentsPage, AStoredNameOfAnotherTypeNeitherEscapesNorOpens)
{
    TUrlRecorder desktop;
    TNempriTestPage page(LoadNempriDocument(FormWith({Attachment(QStringLiteral("..\\x.exe"), "MZ")})));
    Select(page, 0);
    const QString refusal = MessageOf([&] { page.Blank->OpenAttachment(); });
    EXPECT_TRUE(refusal.contains(QStringLiteral("x.exe</font> není povoleného typu")) ||
                refusal.contains(QStringLiteral("není povoleného typu")))
        << refusal.toStdString();
    EXPECT_TRUE(desktop.Opened.isEmpty());
    // The refusal comes before any writing, so the temporary folder stays empty.
    EXPECT_TRUE(QDir(FPaths.TempBaseFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    // Export stays possible, under the bare name offered in the user's folder.
    const QString target = FFiles.File(QStringLiteral("x.exe"));
    // The dialog answers with this path, and the decoded bytes are written there although opening
    // the same attachment was refused.
    TFileDialogs dialogs({target});
    page.Blank->ExportAttachment();
    ExpectFileHolds(target, "MZ");
}

// The asterisk is no character of the base64 alphabet. The content has to be rejected as a whole,
// not decoded with the odd character skipped.
TEST_F(NempriAttachmentsPage, ContentThatIsNoBase64IsToldAndWritesNothing)
{
    TUrlRecorder desktop;
    TNempriTestPage page(LoadNempriDocument(
        FormWith({QStringLiteral("<priloha nazev=\"a.pdf\" typ=\"application/pdf\" base64data=\"JVBE*Ri0x\"/>")})));
    Select(page, 0);
    const QString open = MessageOf([&] { page.Blank->OpenAttachment(); });
    EXPECT_TRUE(open.startsWith(QStringLiteral("Soubor ")) && open.contains(QStringLiteral("nelze načíst.")))
        << open.toStdString();
    EXPECT_TRUE(desktop.Opened.isEmpty());
    EXPECT_TRUE(QDir(FPaths.TempBaseFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    // A path is ready, but the content is checked before the dialog, so the user is not asked for
    // a place that would stay empty.
    TFileDialogs dialogs({FFiles.File(QStringLiteral("out.pdf"))});
    const QString exported = MessageOf([&] { page.Blank->ExportAttachment(); });
    EXPECT_TRUE(exported.contains(QStringLiteral("nelze načíst."))) << exported.toStdString();
    EXPECT_EQ(dialogs.Shown(), 0);
    EXPECT_FALSE(QFile::exists(FFiles.File(QStringLiteral("out.pdf"))));
}
