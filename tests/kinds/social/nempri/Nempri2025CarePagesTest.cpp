/*
 * Exercises pages 2 and 3 of the care form against real documents: which reports appear, how the
 * reason of care is stored, how the layout follows the tables, and whether a filled form saves to
 * the expected bytes. Small builders compose the form text from event marks, days of care and
 * payment data. Pages opened on the same document share its XML, so what one page saves is what
 * the next one reads, and several tests depend on that order of saving and reopening. Event marks
 * are read from the XML, while the other answers are taken from the page as it stands.
 */
#include "formengine/TBlankButton.h"
#include "formengine/TBlankSection.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "kinds/social/nempri/TNempriPages2025.h"
#include "tests/kinds/social/GoldenFiles.h"
#include "tests/kinds/social/nempri/Nempri2025Page.h"

#include <optional>

namespace {

using TOsePage = TNempri2025Page<TNempriOseBlank2025>;
using TOse2Page = TNempri2025Page<TNempriOse2Blank2025>;

// The tests compare these texts with whole reports and not with parts of them, so a constant has
// to match its message to the last character.
const QString NoPayment = QStringLiteral("Musí být označen způsob vyplácení mzdy, platu nebo odměny.");
const QString PaymentOnlyAtStart =
    QStringLiteral("Způsob vyplácení mzdy, platu nebo odměny se vyplňuje jen při vzniku sociální události.");
const QString CareTableMissing = QStringLiteral("Tabulka Pečoval ve dnech musí být vyplněna.");
const QString CareTableOnlyLater =
    QStringLiteral("Tabulka Pečoval ve dnech se vyplňuje jen při trvání nebo ukončení sociální události.");
const QString StudentMissing = QStringLiteral("Musíte označit zda je zaměstnanec studentem.");
const QString LastDayMissing = QStringLiteral("Musíte označit zda zaměstnanec poslední den péče pracoval.");
const QString LastDayOnlyAtEnd = QStringLiteral("Vyplňuje se jen při ukončení sociální události.");
// Expected where the form holds an account number and no way of payment is marked. The
// duration-only case with cash marked must not report it.
const QString AccountNotForCash =
    QStringLiteral("Položka Číslo účtu se vyplňuje jen pokud je označeno vyplácení mzdy na účet v ČR.");

// The event marks as a care form saves them.
QString Marks(TNempriEventActions events)
{
    // Each of the three marks is written, as "true" or "false". An event that is not set is
    // therefore present as false and not absent from the form.
    const auto mark = [events](const char* name, TNempriEventAction action) {
        return QStringLiteral("<%1>%2</%1>")
            .arg(QLatin1String(name), (events & action) != 0 ? QStringLiteral("true") : QStringLiteral("false"));
    };
    return mark("oseVznik", neaVznik) + mark("oseTrvani", neaTrvani) + mark("oseUkonceni", neaUkonceni);
}

// Line i covers the single day i + 10 of March 2025: two lines give the 10th and the 11th. Zero
// lines give no element at all, the state of a table never filled.
QString Care(int lines)
{
    QString rows;
    for (int i = 0; i < lines; ++i)
        rows += QStringLiteral("<obdobi><od>2025-03-%1</od><do>2025-03-%1</do></obdobi>").arg(i + 10);
    return rows.isEmpty() ? QString() : QStringLiteral("<pecovalVeDnech>%1</pecovalVeDnech>").arg(rows);
}

// The claim goes inside zadostODavku, other follows it within ose, and rest is handed on to the
// form builder outside ose. That is why days of care are passed as claim and payment data as rest.
QString OseForm(TNempriEventActions events, const QString& claim, const QString& rest = QString(),
                const QString& other = QString())
{
    const QString ose = QStringLiteral("<ose>%1<zadostODavku>%2</zadostODavku>%3</ose>");
    return Nempri2025Form("OSE", ose.arg(Marks(events), claim, other), rest);
}

std::string Dump(const QStringList& reports)
{
    return reports.join(u'\n').toStdString();
}

} // namespace

// What both pages of a care form report over the event marks as saved and
// the page's values.
TEST(TNempriOseBlank2025, TheEventMarksAsSavedDecideWhatBothPagesReport)
{
    // One case describes a saved form and the reports of both pages. The lists name only the
    // reports of interest; further ones on the page do not fail a case.
    struct TCase
    {
        const char* Name;
        TNempriEventActions Events;
        int CareLines;
        // The platebniSpojeni element of the form.
        QString Payment;
        // Marks ticked on page 3.
        QStringList Ticked3;
        QStringList Present2;
        QStringList Absent2;
        QStringList Present3;
        QStringList Absent3;
    };
    const QString account = QStringLiteral("<ucetCZ><ucetCislo>123456</ucetCislo></ucetCZ>");
    // Read by events: a start asks for the student answer and the way of payment, a duration or an
    // end asks for the table of days, and an end asks about the last day. A start with no table
    // reports nothing about it, with one line it reports the table as out of place. A form with no
    // mark behaves as one without a start, and an answer about the last day is out of place there
    // too.
    const QList<TCase> cases = {
        {"start only, no days of care", neaVznik, 0, {}, {},
         {StudentMissing, NoPayment}, {CareTableMissing, CareTableOnlyLater}, {}, {LastDayMissing, LastDayOnlyAtEnd}},
        {"start only with a day of care", neaVznik, 1, {}, {}, {CareTableOnlyLater}, {CareTableMissing}, {}, {}},
        {"start only, the last day answered", neaVznik, 0, {}, {QStringLiteral("mrkPracovalPoslDenPDA")}, {}, {}, 
         {LastDayOnlyAtEnd}, {LastDayMissing}},
        {"duration only with a way of payment", neaTrvani, 1,
         QStringLiteral("<platebniSpojeni><vyplatitHotovost>true</vyplatitHotovost>%1</platebniSpojeni>").arg(account),
         {}, {PaymentOnlyAtStart}, {NoPayment, AccountNotForCash, StudentMissing, CareTableMissing}, {},
         {LastDayMissing}},
        {"duration only without a way", neaTrvani, 1,
         QStringLiteral("<platebniSpojeni>%1</platebniSpojeni>").arg(account), {},
         {QStringLiteral("Položka Číslo účtu se vyplňuje jen pokud je označeno vyplácení mzdy na účet v ČR.")},
         {NoPayment, PaymentOnlyAtStart}, {}, {}},
        {"duration only, no days of care", neaTrvani, 0, {}, {}, {CareTableMissing}, {CareTableOnlyLater}, {}, {}},
        {"end only", neaUkonceni, 1, {}, {}, {}, {StudentMissing, NoPayment}, {LastDayMissing}, {LastDayOnlyAtEnd}},
        {"start and end", neaVznik | neaUkonceni, 0, {}, {}, {StudentMissing, NoPayment, CareTableMissing}, {},
         {LastDayMissing}, {}},
        {"no mark at all", 0, 0, {}, {QStringLiteral("mrkPracovalPoslDenPDN")}, {}, {StudentMissing, NoPayment,
         CareTableMissing}, {LastDayOnlyAtEnd}, {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // Both pages below are opened on this one document, so they judge the same saved marks.
        const PureRef<TNempriDocument2025> document =
            LoadNempri2025(Nempri2025File(OseForm(test.Events, Care(test.CareLines), test.Payment)));
        TOsePage page2(document, 0);
        const QStringList reports2 = page2.Reports();
        // Counted and not merely searched for: a report that two rules both raise would show up
        // here as 2.
        for (const QString& text : test.Present2)
            EXPECT_EQ(reports2.count(text), 1) << text.toStdString() << "\n" << Dump(reports2);
        for (const QString& text : test.Absent2)
            EXPECT_FALSE(reports2.contains(text)) << text.toStdString();
        TOse2Page page3(document, 0, 2);
        // Ticked on the page and not saved. The answers count as they stand on the page, unlike
        // the event marks, which come from the document.
        for (const QString& mark : test.Ticked3)
            page3.Tick(mark);
        const QStringList reports3 = page3.Reports();
        for (const QString& text : test.Present3)
            EXPECT_TRUE(reports3.contains(text)) << text.toStdString() << "\n" << Dump(reports3);
        for (const QString& text : test.Absent3)
            EXPECT_FALSE(reports3.contains(text)) << text.toStdString();
    }
}

// The marks as saved count, not as the front page shows them before its save.
TEST(TNempriOseBlank2025, AnUnsavedMarkOnTheFrontPageChangesNothing)
{
    // A duration with one day of care is a form for which the student question is not asked.
    const PureRef<TNempriDocument2025> document = LoadNempri2025(Nempri2025File(OseForm(neaTrvani, Care(1))));
    TOsePage page(document, 0);
    EXPECT_FALSE(page.Reports().contains(StudentMissing));
    // Writes the start mark straight into the XML, as a save would leave it. The same page object
    // must answer differently afterwards, so the marks have to be read anew for each report and
    // not kept from the time the page was opened.
    XmlSelectNode(page.Form(), QStringLiteral("davka/ose/oseVznik"), TXmlSelectMode::Create)
        .SetText(QStringLiteral("true"));
    EXPECT_TRUE(page.Reports().contains(StudentMissing));
}

TEST(TNempriOseBlank2025, TheSchoolReasonLivesInTheSchoolsElement)
{
    // The reason has no true or false element of its own, unlike onemocnela below: the presence of
    // uzavrenaSkola stands for the mark.
    const QString school = QStringLiteral("davka/ose/zadostODavku/uzavrenaSkola");
    const QString name = QStringLiteral("davka/ose/zadostODavku/uzavrenaSkola/nazevZarizeniSkoly");
    {
        SCOPED_TRACE("saved checked, reopened checked, switched and saved, gone");
        // The document outlives three pages opened one after another. Each inner block ends the
        // life of its page, so the next one can know only what was saved.
        const PureRef<TNempriDocument2025> document = LoadNempri2025(Nempri2025File(OseForm(neaVznik, QString())));
        {
            TOsePage page(document, 0);
            page.Tick(QStringLiteral("mrkUzavrenaSkola"));
            page.Type(QStringLiteral("edtNazevZarizeniSkoly"), QStringLiteral("ZŠ Benešov"));
            page.Blank->SaveData();
            EXPECT_EQ(page.Value(name), QStringLiteral("ZŠ Benešov"));
        }
        {
            TOsePage page(document, 0);
            EXPECT_TRUE(page.Field<TBlankMark>(QStringLiteral("mrkUzavrenaSkola")).Checked());
            EXPECT_EQ(page.Field<TBlankTextEdit>(QStringLiteral("edtNazevZarizeniSkoly")).Text(), "ZŠ Benešov");
            // The reasons exclude each other, so ticking illness has to untick the school.
            page.Tick(QStringLiteral("mrkOnemocnela"));
            EXPECT_FALSE(page.Field<TBlankMark>(QStringLiteral("mrkUzavrenaSkola")).Checked());
            // The name is emptied as well, so that no value is left to keep the school's element
            // in the form.
            page.Type(QStringLiteral("edtNazevZarizeniSkoly"), QString());
            page.Blank->SaveData();
            // The whole element has to go. If it remained, it would still be there to be read as a
            // reason when the form is opened again.
            EXPECT_EQ(page.Value(school), "(none)");
            EXPECT_EQ(page.Value(QStringLiteral("davka/ose/zadostODavku/onemocnela")), "true");
        }
        TOsePage page(document, 0);
        EXPECT_FALSE(page.Field<TBlankMark>(QStringLiteral("mrkUzavrenaSkola")).Checked());
        EXPECT_TRUE(page.Field<TBlankMark>(QStringLiteral("mrkOnemocnela")).Checked());
    }
    {
        SCOPED_TRACE("the reason alone, without the school's name, is kept and asks for the name");
        // Without a name the school's element has no text to carry, yet the mark must survive
        // saving and reopening, and the missing name is then reported.
        const PureRef<TNempriDocument2025> document = LoadNempri2025(Nempri2025File(OseForm(neaVznik, QString())));
        {
            TOsePage page(document, 0);
            page.Tick(QStringLiteral("mrkUzavrenaSkola"));
            page.Blank->SaveData();
        }
        TOsePage page(document, 0);
        EXPECT_TRUE(page.Field<TBlankMark>(QStringLiteral("mrkUzavrenaSkola")).Checked());
        EXPECT_TRUE(page.Reports().contains(QStringLiteral("Povinná položka Název zařízení (školy) není vyplněna.")));
    }
    {
        SCOPED_TRACE("a school beside another reason is no school reason");
        // Both reasons are present in the XML. The illness wins, the school's mark stays off, and
        // the school's name is reported as surplus instead of being silently accepted.
        TOsePage page(OseForm(neaVznik, QStringLiteral("<onemocnela>true</onemocnela><uzavrenaSkola>"
                                                       "<nazevZarizeniSkoly>ZŠ</nazevZarizeniSkoly></uzavrenaSkola>")));
        EXPECT_FALSE(page.Field<TBlankMark>(QStringLiteral("mrkUzavrenaSkola")).Checked());
        EXPECT_TRUE(page.Reports().contains(QStringLiteral("Položka Název zařízení (školy) se vyplňuje jen pokud je "
                                                           "důvodem péče uzavření zařízení (školy).")));
    }
}

// The table's section, its button and what follows keep to the table as it
// grows, and so does the page.
TEST(TNempriOseBlank2025, TheTablesFollowersKeepTheirDistance)
{
    // Distances are measured from the table's bottom edge, so they have to stay the same however
    // many lines the table has.
    struct TPlaces
    {
        int TableHeight;
        int SectionHeight;
        int ButtonGap;
        int FooterGap;
        // The page's height beside the table's.
        int PageRest;
    };
    // Finds the table, its section and its button by one name with the prefixes tbl, sec and btn,
    // the button also with the suffix NewLine. The footer is whatever item has to keep its
    // distance below the table.
    const auto places = [](TBlank& blank, const char* name, const char* footer) {
        const auto named = [&blank](const QString& item) {
            TBlankItem* found = blank.Box().findChild<TBlankItem*>(item);
            EXPECT_NE(found, nullptr) << item.toStdString();
            return found;
        };
        const TBlankItem* table = named(QStringLiteral("tbl") + QLatin1String(name));
        const int bottom = table->Top() + table->Height();
        return TPlaces{table->Height(), named(QStringLiteral("sec") + QLatin1String(name))->Height(),
                       named(QStringLiteral("btn") + QLatin1String(name) + QStringLiteral("NewLine"))->Top() - bottom,
                       named(QLatin1String(footer))->Top() - bottom,
                       named(QStringLiteral("Page"))->Height() - table->Height()};
    };
    // Empty until the first round is done. That round compares the rest of the page with itself
    // and passes; each later round compares it with the round before.
    std::optional<int> rest2;
    std::optional<int> rest3;
    // Starting at zero means that even the table without lines must have some height of its own.
    int previous = 0;
    for (const int lines : {0, 1, 5, 31}) {
        SCOPED_TRACE(lines);
        QString worked = Care(lines);
        // The rows are the same for both tables and only the element's name differs. The
        // replacement catches the opening and the closing tag.
        worked.replace(QStringLiteral("pecovalVeDnech"), QStringLiteral("seznamPraceVeDnech"));
        const PureRef<TNempriDocument2025> document = LoadNempri2025(Nempri2025File(
            OseForm(neaTrvani, Care(lines), QString(),
                    QStringLiteral("<podkladyProVyplatDavky>%1</podkladyProVyplatDavky>").arg(worked))));
        TOsePage page2(document, 0);
        TOse2Page page3(document, 0, 2);
        // The heights below mean nothing unless the lines were really loaded, so a wrong count
        // stops the test here.
        ASSERT_EQ(page2.Blank->PecovalVeDnech().Lines().Table().GetLineCount(), lines);
        ASSERT_EQ(page3.Blank->PraceVeDnech().Lines().Table().GetLineCount(), lines);
        // The button serves as its own footer on page 2, so FooterGap repeats ButtonGap there and
        // is not checked. On page 3 the contact frame is measured.
        const TPlaces care = places(*page2.Blank, "PecovalVeDnech", "btnPecovalVeDnechNewLine");
        const TPlaces work = places(*page3.Blank, "PraceVeDnech", "frmKontakt");
        EXPECT_GT(care.TableHeight, previous);
        previous = care.TableHeight;
        // Tables with the same number of lines must be equally high on both pages.
        EXPECT_EQ(work.TableHeight, care.TableHeight);
        for (const TPlaces& table : {care, work}) {
            EXPECT_EQ(table.SectionHeight, table.TableHeight + 4);
            EXPECT_EQ(table.ButtonGap, 8);
        }
        // The terms add up to 123. The first one is the same 8 as the gap to the button, so the
        // contact frame moves down with the button and the table.
        EXPECT_EQ(work.FooterGap, 8 + 35 + 24 + 24 + 32);
        // The page must grow by exactly as much as its table does; otherwise the part beside the
        // table would change between rounds.
        EXPECT_EQ(care.PageRest, rest2.value_or(care.PageRest));
        EXPECT_EQ(work.PageRest, rest3.value_or(work.PageRest));
        rest2 = care.PageRest;
        rest3 = work.PageRest;
    }
}

// A care form with three attachments, filled on its pages: saved in the
// template's order with the attachments as they came; opened and saved
// again it stays the same byte for byte.
TEST(NempriGolden, ACareFormWithAttachmentsSavesBackUnchanged)
{
    const QString folder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/nempri/golden/");
    const QString name = QStringLiteral("CSSZ_NEMPRI_2025-ose");
    // Hands the texts to the line's edits in their order and skips controls that are not edits,
    // such as buttons. There must be at least as many texts as edits. CommitEdit follows each
    // text, so the value is entered as if the user had left the field.
    const auto typeLine = [](const TBlankTableLine& line, const QStringList& texts) {
        int column = 0;
        for (TBlankItem* control : line.Controls.Items())
            if (auto* edit = dynamic_cast<TBlankCustomEdit*>(control)) {
                edit->SetText(texts.at(column++));
                edit->CommitEdit();
            }
    };
    // The first round fills the source form, the second opens the expected result and types
    // nothing. Both must give the same golden file, which shows that a saved form is a fixed point
    // of saving.
    for (const QString& source : QStringList{name + QStringLiteral(".xml"), name + QStringLiteral(".saved.xml")}) {
        SCOPED_TRACE(source.toStdString());
        const bool fill = source == name + QStringLiteral(".xml");
        const PureRef<TNempriDocument2025> document =
            LoadNempri2025(QString::fromUtf8(ReadGoldenFile(folder + source)));
        {
            TOsePage page(document, 0);
            if (fill) {
                page.Tick(QStringLiteral("mrkUzavrenaSkola"));
                page.Type(QStringLiteral("edtNazevZarizeniSkoly"), QStringLiteral("ZŠ Benešov"));
                // The new line is appended first, and back() then reaches exactly that line.
                page.Blank->PecovalVeDnech().Lines().Append();
                typeLine(*page.Blank->PecovalVeDnech().Lines().Table().Lines().back(),
                         {QStringLiteral("14.03.2025"), QStringLiteral("16.03.2025")});
            }
            // Saved before page 3 is opened, since the pages meet only in the document.
            page.Blank->SaveData();
        }
        {
            TOse2Page page(document, 0, 2);
            if (fill) {
                page.Tick(QStringLiteral("mrkPracovalPoslDenPDA"));
                page.Type(QStringLiteral("edtPocetOdpracHodinPoslDenPD"), QStringLiteral("2,5"));
                page.Type(QStringLiteral("edtPracovniDobaPoslDenPD"), QStringLiteral("8"));
                page.Field<TBlankMemo>(QStringLiteral("mmDalsiSdeleni")).SetText(QStringLiteral("Škola uzavřena."));
            }
            // The filled page must have nothing to report, and in the second round the reloaded
            // values must satisfy the same rules.
            EXPECT_EQ(page.Reports(), QStringList());
            page.Blank->SaveData();
        }
        {
            TNempri2025Page<TNempriAttachBlank2025> page(document, 0, -1);
            // Index 2 is the third attachment. One text is enough, because the comment is the only
            // edit on its line; the other two attachments keep what they came with.
            if (fill)
                typeLine(*page.Field<TBlankDynamicTable>(QStringLiteral("tblAttachments")).Lines().at(2),
                         {QStringLiteral("Výkaz odpracované doby")});
            page.Blank->SaveData();
        }
        // Compared after all three pages have saved, so the golden file covers their combined
        // effect, including the order of elements.
        ExpectGoldenFile(SavedNempri2025Bytes(*document), folder, name + QStringLiteral(".saved.xml"));
    }
}
