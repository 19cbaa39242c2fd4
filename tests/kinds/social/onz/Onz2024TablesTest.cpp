/*
 * Tests the two tables of the 2024 ONZ page, pension periods and attachments, and how a store
 * rebuilds the form. Form puts periods and attachments into a one-employee document, a TPage shows
 * it, and the tests act through Tables(page) on the line picked by SelectLine. Results are read on
 * two sides: PeriodTexts and Lines() give what the page shows, StoredStarts and AttachNames what
 * the form's XML holds. Periods are checked in the XML after SaveData, whereas added, inserted and
 * deleted attachments are there at once.
 */
#include "formengine/TBlankButton.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/onz/TOnzAttachments.h"
#include "kinds/social/onz/TOnzBlank2024.h"
#include "kinds/social/onz/TOnzDocument2024.h"
#include "kinds/social/onz/TOnzFormTables.h"
#include "tests/kinds/social/AttachmentPageTest.h"
#include "tests/kinds/social/FormsTestPage.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using TPage = TFormsTestPage<TOnzDocument2024, TOnzBlank2024>;

// The starts of the periods: 1.1.2000 and the days after it.
QStringList PeriodStarts(int first, int last)
{
    // Both bounds count from 1 and are included: 1 gives 2000-01-01 and 35 gives 2000-02-04, as
    // January takes the first 31. With first above last the list is empty.
    QStringList starts;
    for (int i = first; i <= last; ++i)
        starts << QDate(2000, 1, 1).addDays(i - 1).toString(Qt::ISODate);
    return starts;
}

// Periods from 1.1.2000 and the days after it, each ending a year later.
QString Periods(int count)
{
    // The ends are worked out from the starts, so StoredStarts can check them again without a list
    // of its own.
    QString lines;
    for (const QString& start : PeriodStarts(1, count))
        lines += QStringLiteral("<pensionperiod fro=\"%1\" to=\"%2\"/>")
                     .arg(start, QDate::fromString(start, Qt::ISODate).addYears(1).toString(Qt::ISODate));
    return lines;
}

// The stored periods' starts and whether each ends a year after it.
QStringList StoredStarts(TPage& page)
{
    // A changed or missing end adds a mark to the start's text. One comparison with PeriodStarts
    // therefore checks the number of periods, their order and both of their dates.
    QStringList starts;
    for (const TXmlNode& period : page.Location->GetNode().SelectNodes(QStringLiteral("unemplcomp/pensionperiod"))) {
        const QDate start = QDate::fromString(period.GetAttribute(QStringLiteral("fro")), Qt::ISODate);
        const bool endsAYearLater =
            QDate::fromString(period.GetAttribute(QStringLiteral("to")), Qt::ISODate) == start.addYears(1);
        starts << start.toString(Qt::ISODate) + (endsAYearLater ? QString() : QStringLiteral(" (end changed)"));
    }
    return starts;
}

QString Attach(const QString& name, const QByteArray& bytes, const QString& desc = QString())
{
    // The name is escaped, so it may hold quotes and the like; the description goes in as it is
    // and must be fit for an attribute. The bytes are stored as base64, "x" as "eA==".
    return QStringLiteral("<attach name=\"%1\" data=\"%2\" desc=\"%3\"/>")
        .arg(name.toHtmlEscaped(), QString::fromLatin1(bytes.toBase64()), desc);
}

QStringList Pdfs(int count)
{
    QStringList attachs;
    for (int i = 1; i <= count; ++i)
        attachs << Attach(QStringLiteral("p%1.pdf").arg(i), "x", QStringLiteral("d%1").arg(i));
    return attachs;
}

PureRef<TOnzDocument2024> Form(const QString& periods, const QStringList& attachs = {})
{
    // The periods and attachments get their enclosing element just when there are some, so a form
    // without them has no empty unemplcomp or attachs. The few other fields are not enough for a
    // complete form, so tests of reports must pick out their own.
    const QString inner = QStringLiteral("<client><name sur=\"Novák\" fir=\"Jan\"/></client><comp nam=\"Firma\"/>"
                                         "<job fro=\"2024-08-01\"/>") +
                          (periods.isEmpty() ? QString() : QStringLiteral("<unemplcomp>%1</unemplcomp>").arg(periods)) +
                          (attachs.isEmpty() ? QString() : QStringLiteral("<attachs>%1</attachs>").arg(attachs.join(QString())));
    return LoadFormsDocument<TOnzDocument2024>(
        QStringLiteral("CSSZ_ONZ_2024"),
        QStringLiteral("<ONZ version=\"1.3\"><employee act=\"1\" dep=\"220\" dat=\"2024-08-02\">%1</employee></ONZ>")
            .arg(inner));
}

TBlankDynamicTable& Table(TPage& page, const char* name)
{
    return page.Field<TBlankDynamicTable>(QLatin1String(name));
}

// Each line's two dates as shown, "from-to".
QStringList PeriodTexts(TPage& page)
{
    // Relies on the first two controls of a line being its start and end edits. A line with both
    // empty reads "-".
    QStringList texts;
    for (const TBlankTableLine* line : Table(page, "tblPensionPeriods").Lines())
        texts << dynamic_cast<TBlankCustomEdit*>(line->Controls.Items().at(0))->Text() + u'-' +
                     dynamic_cast<TBlankCustomEdit*>(line->Controls.Items().at(1))->Text();
    return texts;
}

void SelectLine(TPage& page, const char* table, int line)
{
    // The line counts from 0. Selecting its menu button makes it the line that InsertAtSelection,
    // DeleteAtSelection and the attachment commands work on.
    page.Page->Box().SelectControl(Table(page, table).Lines().at(line)->MenuButton);
}

QStringList AttachNames(TPage& page)
{
    // Read from the form's XML and not from the table, so a test sees whether a command has
    // changed the document itself.
    QStringList names;
    for (const TXmlNode& element : OnzAttachments::Elements(page.Location->GetNode()))
        names << element.GetAttribute(QStringLiteral("name"));
    return names;
}

TOnzFormTables& Tables(TPage& page)
{
    return page.Page->Tables();
}

} // namespace

TEST(TOnzPensionPeriods, ThirtyFiveLinesAtMostTheThirtySixthIsRefused)
{
    // Exactly at the limit, so the next line is the first one too many.
    TPage page(Form(Periods(35)));
    EXPECT_EQ(Table(page, "tblPensionPeriods").GetLineCount(), 35);
    EXPECT_EQ(MessageOf([&] { Tables(page).PensionPeriods().Lines().Append(); }), "Více řádků už nelze přidat.");
    // Inserting needs a selected line, and it must be refused just as appending is, though it goes
    // in the middle.
    SelectLine(page, "tblPensionPeriods", 3);
    EXPECT_EQ(MessageOf([&] { Tables(page).PensionPeriods().Lines().InsertAtSelection(); }),
              "Více řádků už nelze přidat.");
    EXPECT_EQ(Table(page, "tblPensionPeriods").GetLineCount(), 35);
    page.Page->SaveData();
    // The refused lines must leave no trace in the stored form either.
    EXPECT_EQ(page.Location->GetNode().SelectNodes(QStringLiteral("unemplcomp/pensionperiod")).size(), 35);
}

// A form written by another program may hold more periods than the table
// has lines: the page shows the first ones, and every store keeps the others
// after the table's, as they were.
TEST(TOnzPensionPeriods, PeriodsBeyondTheTableStayInTheFormThroughEveryStore)
{
    // Three more than the 35 lines of the table. The last one shown is the 35th, which starts on
    // 4.2.2000; the 36th to 38th stay out of sight.
    TPage page(Form(Periods(38)));
    EXPECT_EQ(PeriodTexts(page).size(), 35);
    EXPECT_EQ(PeriodTexts(page).last(), QStringLiteral("4.2.2000-4.2.2001"));
    page.Page->SaveData();
    // A store with nothing edited must give back all 38 in their order, with their ends.
    EXPECT_EQ(StoredStarts(page), PeriodStarts(1, 38));

    SelectLine(page, "tblPensionPeriods", 0);
    Tables(page).PensionPeriods().Lines().DeleteAtSelection();
    page.Page->SaveData();
    // Deleting the first shown period leaves 37: the second to the 38th, the three beyond the
    // table still at the end.
    EXPECT_EQ(StoredStarts(page), PeriodStarts(2, 38));

    // The next form the page shows gets none of them.
    const PureRef<TOnzDocument2024> two = LoadFormsDocument<TOnzDocument2024>(
        QStringLiteral("CSSZ_ONZ_2024"),
        QStringLiteral("<ONZ version=\"1.3\"><employee act=\"1\"><unemplcomp>%1</unemplcomp></employee>"
                       "<employee act=\"1\"><unemplcomp>%2</unemplcomp></employee></ONZ>")
            .arg(Periods(38), Periods(2)));
    // The page opens on the first form, with its 38 periods, and is then turned to the second.
    TPage shown(two);
    const PureRef<YLocation> second = FormLocations(*two).at(1);
    shown.Page->ShowLocation(second.get());
    shown.Page->SaveData();
    // Two and not five: the three periods kept for the first form must not follow the page to the
    // second. The first form keeps its own 38.
    EXPECT_EQ(second->GetNode().SelectNodes(QStringLiteral("unemplcomp/pensionperiod")).size(), 2);
    EXPECT_EQ(shown.Location->GetNode().SelectNodes(QStringLiteral("unemplcomp/pensionperiod")).size(), 38);
}

TEST(TOnzPensionPeriods, InsertAndDeleteMoveTheValuesAndTheSelection)
{
    struct TCase
    {
        const char* Name;
        // True inserts a line before the given one, false deletes the given one.
        bool Insert;
        int Line;
        QStringList Expected;
        // The selected item: a line's first date, a line's menu button or,
        // for -1, the button that adds a line.
        int SelectedLine;
        // True when the line's first date is to be selected, false for its menu button.
        bool SelectedField;
    };
    const QString a = QStringLiteral("1.1.2000-1.1.2001");
    const QString b = QStringLiteral("2.1.2000-2.1.2001");
    const QString c = QStringLiteral("3.1.2000-3.1.2001");
    const QList<TCase> cases = {
        {"insert at the second", true, 1, {a, QStringLiteral("-"), b, c}, 1, true},
        {"delete the second", false, 1, {a, c}, 1, false},
        {"delete the last", false, 2, {a, b}, 1, false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TPage page(Form(Periods(3)));
        SelectLine(page, "tblPensionPeriods", test.Line);
        if (test.Insert)
            Tables(page).PensionPeriods().Lines().InsertAtSelection();
        else
            Tables(page).PensionPeriods().Lines().DeleteAtSelection();
        EXPECT_EQ(PeriodTexts(page), test.Expected);
        const TBlankTableLine* line = Table(page, "tblPensionPeriods").Lines().at(test.SelectedLine);
        // The cast gives both branches one pointer type, which the conditional needs.
        EXPECT_EQ(page.Page->Box().Selected(),
                  test.SelectedField ? line->Controls.Items().at(0) : static_cast<TBlankItem*>(line->MenuButton));
        page.Page->SaveData();
        // The inserted line counts as well: left empty, it is still stored, so the first case ends
        // with four periods.
        EXPECT_EQ(page.Location->GetNode().SelectNodes(QStringLiteral("unemplcomp/pensionperiod")).size(),
                  test.Expected.size());
    }

    // Checked apart from the cases: with the only line gone there is no line left to select, and
    // the selection goes to the button that adds one.
    TPage single(Form(Periods(1)));
    SelectLine(single, "tblPensionPeriods", 0);
    Tables(single).PensionPeriods().Lines().DeleteAtSelection();
    EXPECT_EQ(single.Page->Box().Selected(), &single.Field<TBlankButton>(QStringLiteral("btnPensionPeriodsNewLine")));
}

TEST(TOnzPensionPeriods, AStartIsRequiredOnEveryLineTheEndIsNot)
{
    // The first period has no start and the second no end, so exactly one report may come. The
    // filter keeps the reports about the insurance dates and drops those on fields that Form
    // leaves empty.
    TPage page(Form(QStringLiteral("<pensionperiod to=\"2001-01-01\"/><pensionperiod fro=\"2000-01-01\"/>")));
    EXPECT_EQ(page.Reports().filter(QStringLiteral("Pojištění")),
              QStringList{QStringLiteral("Povinná položka Pojištění od není vyplněna.")});
}

using TOnzAttachmentsTest = TAttachmentPageTest;

TEST_F(TOnzAttachmentsTest, TheLimitsOfCountTypeAndSizeAreToldBeforeAnythingChanges)
{
    {
        // Nine is the full number. No dialog may be shown, so the count is checked before the user
        // is asked for a file.
        TPage page(Form(QString(), Pdfs(9)));
        TFileDialogs dialogs({});
        EXPECT_EQ(MessageOf([&] { Tables(page).Attachments().Add(9); }),
                  "Více příloh už nelze přidat (maximální počet příloh je 9 pro každý formulář v podání).");
        EXPECT_EQ(dialogs.Shown(), 0);
    }
    struct TCase
    {
        const char* File;
        qint64 Size;
        // A part of the refusal; none when the file is taken.
        const char* Refusal;
    };
    // 2048 KB are 2 097 152 bytes: a file of that size is taken and one byte more is refused. In
    // whole KB both come to 2048, hence the same number twice in the message. The upper-case XLSX
    // shows that case does not matter in an extension; jpeg is refused although jpg is listed.
    const QList<TCase> cases = {
        {"limit.pdf", 2097152, nullptr},
        {"TABULKA.XLSX", 10, nullptr},
        {"over.pdf", 2097153,
         "je příliš velký.<br>Maximální povolená velikost přílohy je 2048 KB vkládaný soubor má však 2048 KB."},
        {"foto.jpeg", 10,
         "není povoleného typu.<br>Jako příloha mohou být přidány pouze soubory s příponami pdf, doc, docx, jpg, txt, "
         "rtf, xls, xlsx."},
        {"run.sh", 10, "není povoleného typu."},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.File);
        // Eight attachments leave room for one, so a refusal can come from the type or size alone.
        TPage page(Form(QString(), Pdfs(8)));
        TFileDialogs dialogs({File(QLatin1String(test.File), test.Size)});
        if (test.Refusal) {
            const QString message = MessageOf([&] { Tables(page).Attachments().Add(8); });
            EXPECT_TRUE(message.contains(QString::fromUtf8(test.Refusal))) << message.toStdString();
            // A refused file must not leave a half-made attachment in the form.
            EXPECT_EQ(AttachNames(page).size(), 8);
            continue;
        }
        Tables(page).Attachments().Add(8);
        const QList<TXmlNode> elements = OnzAttachments::Elements(page.Location->GetNode());
        ASSERT_EQ(elements.size(), 9);
        EXPECT_EQ(elements.last().GetAttribute(QStringLiteral("name")), QLatin1String(test.File));
        const QString data = elements.last().GetAttribute(QStringLiteral("data"));
        // The length of padded base64, four characters for every three bytes begun: 10 bytes give
        // 12 / 3 * 4 = 16. Line breaks would make it longer, which the next check rules out by
        // name.
        EXPECT_EQ(data.size(), (test.Size + 2) / 3 * 4);
        EXPECT_FALSE(data.contains(u'\n'));
        // After adding, the user can type the description straight away.
        EXPECT_EQ(page.Page->Box().Selected()->objectName(), "edtDesc");
    }
}

TEST_F(TOnzAttachmentsTest, InsertGoesBeforeTheLineDeleteMovesTheSelectionAndDescriptionsAreSaved)
{
    {
        TPage page(Form(QString(), Pdfs(3)));
        // Typed into the first line and not saved, to see whether the insert keeps it.
        page.Type(QStringLiteral("edtDesc"), QStringLiteral("změněno"));
        SelectLine(page, "tblAttachments", 1);
        TFileDialogs dialogs({File(QStringLiteral("nova.txt"), 3)});
        Tables(page).Attachments().Insert();
        EXPECT_EQ(AttachNames(page), (QStringList{"p1.pdf", "nova.txt", "p2.pdf", "p3.pdf"}));
        // The insert has already stored the typed description, before SaveData. The new attachment
        // has no desc attribute until then.
        EXPECT_EQ(page.Value(QStringLiteral("attachs/attach[1]/@desc")), "změněno");
        EXPECT_EQ(page.Value(QStringLiteral("attachs/attach[2]/@desc")), "(none)");
        page.Page->SaveData();
        // A description left empty is written empty.
        EXPECT_EQ(page.Value(QStringLiteral("attachs/attach[2]/@desc")), "");
        // p2.pdf has moved from second to third and kept its own description.
        EXPECT_EQ(page.Value(QStringLiteral("attachs/attach[3]/@desc")), "d2");
    }
    struct TCase
    {
        const char* Name;
        int Count;
        int Deleted;
        // The line whose menu button is selected afterwards; -1 the add button.
        int Selected;
    };
    // After a middle line goes, the one that takes its place is selected; after the last, the one
    // before it.
    const QList<TCase> cases = {
        {"a middle line", 3, 1, 1},
        {"the last of several", 3, 2, 1},
        {"the only one", 1, 0, -1},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TPage page(Form(QString(), Pdfs(test.Count)));
        SelectLine(page, "tblAttachments", test.Deleted);
        Tables(page).Attachments().Delete();
        EXPECT_EQ(AttachNames(page).size(), test.Count - 1);
        EXPECT_FALSE(AttachNames(page).contains(QStringLiteral("p%1.pdf").arg(test.Deleted + 1)));
        TBlankItem* expected = test.Selected < 0
                                   ? static_cast<TBlankItem*>(&page.Field<TBlankButton>(QStringLiteral("btnNewAttachment")))
                                   : Table(page, "tblAttachments").Lines().at(test.Selected)->MenuButton;
        EXPECT_EQ(page.Page->Box().Selected(), expected);
        // With the last attachment gone, the store drops the attachs element too, and the table is
        // hidden.
        if (test.Count == 1) {
            page.Page->SaveData();
            EXPECT_EQ(page.Value(QStringLiteral("attachs")), "(none)");
            EXPECT_FALSE(Table(page, "tblAttachments").IsVisible());
        }
    }
}

TEST_F(TOnzAttachmentsTest, OutsideEditModeOnlyShowingAndExportingWork)
{
    TPage page(Form(QString(), Pdfs(1)));
    const auto& menu = page.Field<TBlankPopupMenu>(QStringLiteral("pmAttachment"));
    page.Page->SetEditMode(false);
    EXPECT_EQ(EnabledItems(menu), (QStringList{"miOpenAttachment", "miExportAttachment"}));
    SelectLine(page, "tblAttachments", 0);
    // The commands are called directly, past the disabled menu items, so they must heed the edit
    // mode themselves. Insert must stop before its dialog.
    Tables(page).Attachments().Delete();
    TFileDialogs dialogs({});
    Tables(page).Attachments().Insert();
    EXPECT_EQ(dialogs.Shown(), 0);
    EXPECT_EQ(AttachNames(page), QStringList{"p1.pdf"});
    // Back in edit mode the deleting and inserting items must be enabled again.
    page.Page->SetEditMode(true);
    EXPECT_EQ(EnabledItems(menu), (QStringList{"miOpenAttachment", "miExportAttachment", "miDeleteAttachment",
                                               "miInsertAttachment"}));
}

// The stored name comes from whatever program wrote the document: only a
// copy under a bare name with a listed extension, in the run's own folder,
// is opened.
TEST_F(TOnzAttachmentsTest, OpeningWritesAPrivateCopyOnlyForAListedType)
{
    struct TCase
    {
        const char* Name;
        // The copy's name; none when nothing may open.
        const char* Opened;
    };
    // The first three show what remains of a name: folders are cut off at either kind of slash,
    // and the letters keep their case. The other three, with an extension not listed or none at
    // all, must not be opened.
    const QList<TCase> cases = {
        {"a.pdf", "a.pdf"},
        {"../../b.PDF", "b.PDF"},
        {"C:\\doklady\\smlouva.docx", "smlouva.docx"},
        {"run.sh", nullptr},
        {"x.desktop", nullptr},
        {"bez_pripony", nullptr},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TUrlRecorder desktop;
        TPage page(Form(QString(), {Attach(QString::fromUtf8(test.Name), "obsah")}));
        SelectLine(page, "tblAttachments", 0);
        // Taken before the command, so that the comparison below shows a refused attachment leaves
        // no copy behind.
        const QStringList copies = TempEntries();
        const QString message = MessageOf([&] { Tables(page).Attachments().Open(); });
        if (!test.Opened) {
            // The refusal points the user to exporting the attachment instead.
            EXPECT_TRUE(message.contains(QStringLiteral("Exportovat přílohu"))) << message.toStdString();
            EXPECT_TRUE(desktop.Opened.isEmpty());
            EXPECT_EQ(TempEntries(), copies);
            continue;
        }
        // A listed type opens too, but with a warning shown to the user.
        EXPECT_TRUE(message.contains(QStringLiteral("Důležité upozornění"))) << message.toStdString();
        ExpectOpenedCopy(desktop, QLatin1String(test.Opened), "obsah");
    }
}

TEST_F(TOnzAttachmentsTest, ExportWritesTheBytesWhateverTheName)
{
    // A name that Open refuses, as the case above shows; Export must still write it, to the path
    // the dialog answers with.
    TPage page(Form(QString(), {Attach(QStringLiteral("x.desktop"), "obsah")}));
    SelectLine(page, "tblAttachments", 0);
    const QString target = FFiles.File(QStringLiteral("kopie"));
    TFileDialogs dialogs({target});
    Tables(page).Attachments().Export();
    EXPECT_EQ(dialogs.Shown(), 1);
    ExpectFileHolds(target, "obsah");
}

// Each store rebuilds the form from the template: the elements come in its
// order, the form's own attributes and the attachments stay, an element the
// template does not know goes, and empty elements go unless mandatory.
TEST(TOnzFormTables, StoringRebuildsTheFormAfterTheTemplate)
{
    // The children stand out of order on purpose, attachs first and client last, with an unknown
    // element and an empty pens among them.
    const PureRef<TOnzDocument2024> document = LoadFormsDocument<TOnzDocument2024>(
        QStringLiteral("CSSZ_ONZ_2024"),
        QStringLiteral("<ONZ version=\"1.3\"><employee act=\"2\" dep=\"220\" dat=\"2024-08-02\">"
                       "<attachs>%1</attachs><unknown a=\"1\"/><job fro=\"2024-08-01\"/><pens/>"
                       "<unemplcomp>%2</unemplcomp><comp nam=\"Firma\"/><client><name sur=\"Novák\"/></client>"
                       "</employee></ONZ>")
            .arg(Attach(QStringLiteral("a.pdf"), "x", QStringLiteral("popis")), Periods(1)));
    TPage page(document);
    page.Page->SaveData();
    QStringList children;
    // Walks the children themselves, as the order is what is tested. Of the seven loaded, unknown
    // and pens are gone and attachs has moved to the end.
    for (TXmlNode child = page.Location->GetNode().FirstChild(); child; child = child.NextSibling())
        children << child.NodeName();
    EXPECT_EQ(children, (QStringList{"client", "comp", "job", "unemplcomp", "attachs"}));
    EXPECT_EQ(page.Value(QStringLiteral("@act")), "2");
    EXPECT_EQ(page.Value(QStringLiteral("unemplcomp/pensionperiod/@fro")), "2000-01-01");
    EXPECT_EQ(page.Value(QStringLiteral("attachs/attach/@desc")), "popis");
    // The base64 of "x": the content comes through the rebuild unchanged.
    EXPECT_EQ(page.Value(QStringLiteral("attachs/attach/@data")), "eA==");
}
