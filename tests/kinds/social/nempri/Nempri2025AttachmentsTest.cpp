/*
 * Drives the attachment page of the 2025 form through adding, inserting, deleting, opening and
 * exporting, and checks the outcome in the form's XML, the selection, the messages and the files
 * written. Small builders produce the form text with a chosen number of attachments, a page object
 * is laid over it, and a prepared dialog helper supplies the path a user would pick. Insert,
 * delete, open and export work on the line whose menu is selected, so the tests select a line
 * before calling them. Two further tests call the attachment functions directly on a bare XML
 * document, without a page.
 */
#include "formengine/TBlankButton.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "kinds/social/nempri/NempriAttachments.h"
#include "kinds/social/nempri/TNempriPages2025.h"
#include "tests/kinds/social/AttachmentPageTest.h"
#include "tests/kinds/social/nempri/Nempri2025Page.h"

namespace {

using TAttachPage = TNempri2025Page<TNempriAttachBlank2025>;

// Name and type are escaped, so a case may pass any characters there; the comment goes in as it
// stands and has to be valid XML text already. The four values are filled in by one arg call, so a
// percent sign inside one of them is not taken for a placeholder.
QString Priloha(const QString& nazev, const QString& typ, const QByteArray& bytes,
                const QString& komentar = QString())
{
    return QStringLiteral("<priloha><nazev>%1</nazev><typ>%2</typ><komentar>%3</komentar><base64data>%4</base64data>"
                          "</priloha>")
        .arg(nazev.toHtmlEscaped(), typ.toHtmlEscaped(), komentar, QString::fromLatin1(bytes.toBase64()));
}

// An empty list yields a form without the prilohy element, not an empty container. Otherwise coun
// is written to agree with the number of children, which is the state the page's commands start
// from.
QString FormWith(const QStringList& prilohy)
{
    const QString rest = prilohy.isEmpty() ? QString()
                                           : QStringLiteral("<prilohy coun=\"%1\">%2</prilohy>")
                                                 .arg(prilohy.size())
                                                 .arg(prilohy.join(QString()));
    return Nempri2025Form("NEM", QString(), rest);
}

QStringList Pdfs(int count)
{
    QStringList prilohy;
    for (int i = 1; i <= count; ++i)
        prilohy << Priloha(QStringLiteral("p%1").arg(i), QStringLiteral("application/pdf"), "x",
                           QStringLiteral("k%1").arg(i));
    return prilohy;
}

// Reads the names from the form's elements and not from the table on the page, so an order checked
// with it is the order in the document.
QStringList Names(const TAttachPage& page)
{
    QStringList names;
    for (const TXmlNode& element : NempriAttachments2025::Elements(page.Form()))
        names << XmlGetText(element, QStringLiteral("nazev"));
    return names;
}

class TNempriAttachBlank2025Test : public TAttachmentPageTest
{
protected:
    // Puts the selection on the menu of the given zero-based line, which is how a line command
    // learns its target.
    static void Select(TAttachPage& page, int line)
    {
        SelectLineMenu(page.Blank->Box(), page.Field<TBlankDynamicTable>(QStringLiteral("tblAttachments")), line);
    }
};

} // namespace

TEST_F(TNempriAttachBlank2025Test, TheLimitsOfCountTypeAndSizeAreToldBeforeAnythingChanges)
{
    {
        // Nine attachments are the maximum. The refusal has to come before a file is asked for,
        // which the count of zero dialogs below confirms.
        TAttachPage page(FormWith(Pdfs(9)));
        TFileDialogs dialogs({});
        EXPECT_EQ(MessageOf([&] { page.Blank->AddAttachment(9); }),
                  "Více příloh už nelze přidat (maximální počet příloh je 9 pro každý formulář v podání).");
        EXPECT_EQ(dialogs.Shown(), 0);
    }
    struct TCase
    {
        const char* File;
        qint64 Size;
        // A part of the refusal; none when the file is taken.
        const char* Refusal;
        const char* Nazev;
        const char* Typ;
    };
    // The size limit is inclusive: 2097152 bytes are 2048 * 1024 and pass, one byte more is
    // refused. The refusal then names 2048 KB for both the limit and the file, because 2097153 /
    // 1024 in whole numbers is still 2048. Extensions match in either case, the stored name loses
    // its extension, and a file without one is refused by type.
    const QList<TCase> cases = {
        {"limit.pdf", 2097152, nullptr, "limit", "application/pdf"},
        {"SKEN.PDF", 10, nullptr, "SKEN", "application/pdf"},
        {"tabulka.xls", 10, nullptr, "tabulka", "application/vnd.ms-excel"},
        {"foto.Jpeg", 10, nullptr, "foto", "image/jpeg"},
        {"over.pdf", 2097153,
         "je příliš velký.<br>Maximální povolená velikost přílohy je 2048 KB vkládaný soubor má však 2048 KB.",
         nullptr, nullptr},
        {"skript.sh", 10,
         "není povoleného typu.<br>Jako příloha mohou být přidány pouze soubory s příponami pdf, doc, docx, xls, "
         "xlsx, jpg, jpeg, txt, rtf.",
         nullptr, nullptr},
        {"bez_pripony", 10, "není povoleného typu.", nullptr, nullptr},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.File);
        // Eight attachments leave exactly one free place, so the count cannot be the cause of a
        // refusal here and only type and size decide.
        TAttachPage page(FormWith(Pdfs(8)));
        const QString path = File(QLatin1String(test.File), test.Size);
        TFileDialogs dialogs({path});
        if (test.Refusal) {
            const QString message = MessageOf([&] { page.Blank->AddAttachment(8); });
            EXPECT_TRUE(message.contains(QString::fromUtf8(test.Refusal))) << message.toStdString();
            // A refused file must leave the form as it was, with no half-made element behind.
            EXPECT_EQ(NempriAttachments2025::Elements(page.Form()).size(), 8);
            continue;
        }
        // The argument equals the number of attachments present, so the new one lands behind the
        // last and elements.last() below is the added file.
        page.Blank->AddAttachment(8);
        const QList<TXmlNode> elements = NempriAttachments2025::Elements(page.Form());
        ASSERT_EQ(elements.size(), 9);
        EXPECT_EQ(XmlGetText(elements.last(), QStringLiteral("nazev")), QLatin1String(test.Nazev));
        EXPECT_EQ(XmlGetText(elements.last(), QStringLiteral("typ")), QLatin1String(test.Typ));
        const QString base64 = XmlGetText(elements.last(), QStringLiteral("base64data"));
        // Base64 turns each started group of three bytes into four characters. For 10 bytes that
        // is (10 + 2) / 3 * 4 = 16, for 2097152 bytes 2796204. The equality also shows that the
        // whole file was read.
        EXPECT_EQ(base64.size(), (test.Size + 2) / 3 * 4);
        EXPECT_FALSE(base64.contains(u'\n'));
        // The count attribute has to follow the addition at once, without a call of SaveData.
        EXPECT_EQ(page.Value(QStringLiteral("prilohy/@coun")), "9");
        // After adding, the selection stands in a comment edit, ready for typing.
        EXPECT_EQ(page.Blank->Box().Selected()->objectName(), "edtKomentar");
    }
}

TEST_F(TNempriAttachBlank2025Test, InsertGoesBeforeTheMenusLineAndTheCommentsAreSavedIntoKomentar)
{
    TAttachPage page(FormWith(Pdfs(3)));
    // Typed before the insertion and not saved by the test. The text must still reach the form, or
    // inserting a line would lose what the user had just written.
    page.Type(QStringLiteral("edtKomentar"), QStringLiteral("změněno"));
    Select(page, 1);
    TFileDialogs dialogs({File(QStringLiteral("nova.txt"), 3)});
    page.Blank->InsertAttachment();
    EXPECT_EQ(Names(page), (QStringList{"p1", "nova", "p2", "p3"}));
    EXPECT_EQ(page.Value(QStringLiteral("prilohy/@coun")), "4");
    // Indexes in these paths count from one. The first attachment keeps the typed comment, the new
    // file is the second, and p2 moves to the third place together with its own k2.
    EXPECT_EQ(page.Value(QStringLiteral("prilohy/priloha[1]/komentar")), "změněno");
    EXPECT_EQ(page.Value(QStringLiteral("prilohy/priloha[2]/typ")), "text/plain");
    EXPECT_EQ(page.Value(QStringLiteral("prilohy/priloha[3]/komentar")), "k2");

    // A second edit after the insertion shows that the comment fields still belong to the right
    // elements; this time SaveData carries the text over.
    page.Type(QStringLiteral("edtKomentar"), QStringLiteral("první"));
    page.Blank->SaveData();
    EXPECT_EQ(page.Value(QStringLiteral("prilohy/priloha[1]/komentar")), "první");
    // Arranged after the template: the comment stands before the bytes.
    EXPECT_EQ(page.Form().SelectSingleNode(QStringLiteral("prilohy/priloha[3]/komentar")).NextSibling().NodeName(),
              "base64data");
}

TEST_F(TNempriAttachBlank2025Test, DeletingMovesTheSelectionAndTheLastRemovalLeavesNoPrilohy)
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
        TAttachPage page(FormWith(Pdfs(test.Count)));
        Select(page, test.Deleted);
        page.Blank->DeleteAttachment();
        EXPECT_EQ(Names(page).size(), test.Count - 1);
        EXPECT_FALSE(Names(page).contains(QStringLiteral("p%1").arg(test.Deleted + 1)));
        auto& table = page.Field<TBlankDynamicTable>(QStringLiteral("tblAttachments"));
        // The cast gives both branches of the conditional a common pointer type.
        TBlankItem* expected =
            test.Selected < 0 ? static_cast<TBlankItem*>(&page.Field<TBlankButton>(QStringLiteral("btnNewAttachment")))
                              : table.Lines().at(test.Selected)->MenuButton;
        EXPECT_EQ(page.Blank->Box().Selected(), expected);
        if (test.Count == 1) {
            // Value answers "(none)" for a node that does not exist, so after saving the container
            // itself has to be gone.
            page.Blank->SaveData();
            EXPECT_EQ(page.Value(QStringLiteral("prilohy")), "(none)");
        }
    }
}

// "coun" is written "0" by the removal itself; the arranging then prunes the
// empty container, whose attribute does not count.
TEST(NempriAttachments2025, RemovingTheLastWritesCounZero)
{
    TXmlDocument xml = TXmlDocument::Create();
    ASSERT_TRUE(xml.LoadXml(QStringLiteral("<datovaVeta><prilohy coun=\"1\">%1</prilohy></datovaVeta>")
                                .arg(Pdfs(1).constFirst())));
    // Works on the bare element, with no page and no save, so the state directly after the removal
    // can be compared as text.
    NempriAttachments2025::Remove(xml.DocumentElement(), 0);
    EXPECT_EQ(xml.DocumentElement().Xml(), "<datovaVeta><prilohy coun=\"0\"/></datovaVeta>");
}

TEST_F(TNempriAttachBlank2025Test, ReadOnlyTheChangingCommandsAreDisabledAndDoNothing)
{
    TAttachPage page(FormWith(Pdfs(1)));
    const auto& menu = page.Field<TBlankPopupMenu>(QStringLiteral("pmAttachment"));
    page.Blank->SetEditMode(false);
    // Opening and exporting leave the form alone and stay available; deleting and inserting change
    // it and are switched off.
    EXPECT_EQ(EnabledItems(menu), (QStringList{"miOpenAttachment", "miExportAttachment"}));
    Select(page, 0);
    // Called directly, past the disabled menu item: the command itself has to respect the
    // read-only state.
    page.Blank->DeleteAttachment();
    EXPECT_EQ(Names(page), QStringList{"p1"});
    page.Blank->SetEditMode(true);
    EXPECT_EQ(EnabledItems(menu), (QStringList{"miOpenAttachment", "miExportAttachment", "miDeleteAttachment",
                                               "miInsertAttachment"}));
}

// The stored name and type come from whatever program wrote the document:
// only a copy under a bare name with a listed extension, in the run's own
// folder, is opened.
TEST_F(TNempriAttachBlank2025Test, OpeningWritesAPrivateCopyOnlyForAListedType)
{
    struct TCase
    {
        const char* Nazev;
        const char* Typ;
        // The copy's name; none when nothing may open.
        const char* Opened;
    };
    // Folder parts of the stored name are dropped, so "../../x" becomes x.pdf. The type may be a
    // MIME type or a bare extension such as jpg. A type that leads to no listed extension opens
    // nothing.
    const QList<TCase> cases = {
        {"../../x", "application/pdf", "x.pdf"},
        {"x", "text/plain", "x.txt"},
        {"foto", "jpg", "foto.jpg"},
        {"spoustec", "desktop", nullptr},
        {"skript", "application/x-shellscript", nullptr},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Nazev);
        TUrlRecorder desktop;
        TAttachPage page(FormWith({Priloha(QLatin1String(test.Nazev), QLatin1String(test.Typ), "obsah")}));
        Select(page, 0);
        // Taken before the command, so that a refusal can be shown to have left no new file.
        const QStringList copies = TempEntries();
        const QString message = MessageOf([&] { page.Blank->OpenAttachment(); });
        if (!test.Opened) {
            // The refusal points the user to the export command, which accepts any type.
            EXPECT_TRUE(message.contains(QStringLiteral("Exportovat přílohu"))) << message.toStdString();
            EXPECT_TRUE(desktop.Opened.isEmpty());
            EXPECT_EQ(TempEntries(), copies);
            continue;
        }
        // Even a listed type is opened only with a warning message shown.
        EXPECT_TRUE(message.contains(QStringLiteral("Důležité upozornění"))) << message.toStdString();
        ExpectOpenedCopy(desktop, QLatin1String(test.Opened), "obsah");
    }
}

TEST_F(TNempriAttachBlank2025Test, ExportWritesTheBytesWhateverTheType)
{
    // The type is one that opening refuses, and the stored name contains a parent folder. Neither
    // matters here, because the bytes go exactly to the path the dialog returns.
    TAttachPage page(FormWith({Priloha(QStringLiteral("..\\spoustec"), QStringLiteral("desktop"), "obsah")}));
    Select(page, 0);
    const QString target = FFiles.File(QStringLiteral("kopie"));
    TFileDialogs dialogs({target});
    page.Blank->ExportAttachment();
    EXPECT_EQ(dialogs.Shown(), 1);
    ExpectFileHolds(target, "obsah");
}

TEST(NempriAttachments2025, TheCopysNameIsBareWithTheTypesExtension)
{
    struct TCase
    {
        const char* Nazev;
        const char* Typ;
        const char* Name;
    };
    // Types match without regard to case, folders with backslashes are cut off as well, and
    // leading dots go, so ".skryty" becomes skryty.pdf. An empty name is replaced by "priloha" and
    // the number passed in, here 3. An unlisted type adds no extension and the name stays as
    // stored.
    const QList<TCase> cases = {
        {"smlouva", "application/vnd.openxmlformats-officedocument.wordprocessingml.document", "smlouva.docx"},
        {"foto", "IMAGE/JPEG", "foto.jpg"},
        {"C:\\doklady\\..\\.skryty", "PDF", "skryty.pdf"},
        {"", "application/pdf", "priloha3.pdf"},
        {"x.desktop", "application/x-desktop", "x.desktop"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Nazev);
        TXmlDocument xml = TXmlDocument::Create();
        ASSERT_TRUE(xml.LoadXml(Priloha(QString::fromUtf8(test.Nazev), QLatin1String(test.Typ), "x")));
        EXPECT_EQ(NempriAttachments2025::FileName(xml.DocumentElement(), 3), QLatin1String(test.Name));
    }
}
