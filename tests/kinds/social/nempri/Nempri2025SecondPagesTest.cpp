/*
 * Builds the NEMPRI 2025 benefit pages from small XML fragments and checks what a user would see:
 * row editing in the tables, the error reports and the XML written on saving. The helpers at the
 * top generate the XML rows, answer message boxes and work the line menus. A typical test loads a
 * form into a page, drives its fields or buttons, and then reads the reports or calls SaveData
 * before looking at the XML. Row commands act on the line whose menu button is selected, so
 * selecting comes before clicking. The last tests repeat the row commands through real key presses
 * on shown widgets.
 */
#include "formengine/TBlankFrame.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/TBlankSection.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "kinds/social/nempri/TNempriPages2025.h"
#include "tests/kinds/social/nempri/Nempri2025Page.h"
#include "tests/support/gui/WhenDialogShown.h"

#include <QTest>

namespace {

using TNemPage = TNempri2025Page<TNempriNemBlank2025>;
using TVpmPage = TNempri2025Page<TNempriVpmBlank2025>;
using TPpmPage = TNempri2025Page<TNempriPpmBlank2025>;
using TOppPage = TNempri2025Page<TNempriOppBlank2025>;

const QString NoPayment = QStringLiteral("Musí být označen způsob vyplácení mzdy, platu nebo odměny.");
const QString TableFull = QStringLiteral("Více řádků už nelze přidat.");

// Gives a form count one-day periods on consecutive days of March 2025, so Obdobi(3) covers the
// 1st to the 3rd. The marker %1 stands twice in a row, and one arg call fills both, which makes
// each period start and end on the same day. The day is padded to two digits to keep the ISO form,
// and firstDay + count - 1 must not pass 31.
QString Obdobi(int count, int firstDay = 1)
{
    QString rows;
    for (int i = 0; i < count; ++i)
        rows += QStringLiteral("<obdobi><od>2025-03-%1</od><do>2025-03-%1</do></obdobi>")
                    .arg(firstDay + i, 2, 10, QLatin1Char('0'));
    return QStringLiteral("<opp><podkladyProVyplatDavky><seznamPraceVeDnech>%1</seznamPraceVeDnech>"
                          "</podkladyProVyplatDavky></opp>")
        .arg(rows);
}

// Every child can be told apart by surname, birth date and number: the second of Deti(2) is
// Novákb, born 2025-01-02, with number 2. The chained arg calls fill the lowest marker left, so
// their order must follow %1, %2, %3. The birth date is present on purpose, since the page asks
// for it or a birth number.
QString Deti(int count)
{
    QString children;
    for (int i = 0; i < count; ++i)
        children += QStringLiteral("<dite><jmeno>Dítě</jmeno><prijmeni>Novák%1</prijmeni><datumNarozeni>2025-01-%2"
                                   "</datumNarozeni><poradoveCisloDitete>%3</poradoveCisloDitete></dite>")
                        .arg(QString(QChar(u'a' + i)))
                        .arg(i + 1, 2, 10, QLatin1Char('0'))
                        .arg(i + 1);
    return QStringLiteral("<ppm><zadostODavku><odeDne>2025-02-01</odeDne><deti>%1</deti></zadostODavku></ppm>")
        .arg(children);
}

// The message box's text while action runs; empty when none showed.
template <class Action>
QString ShownMessage(Action action)
{
    QString shown;
    // The answer is set up before the action, because the box appears while the action is still
    // running. It reads the text first and then closes the box, which lets the action go on.
    WhenShown([&shown](TMessageDialog& dialog) {
        shown = dialog.Texts(TMessageDialogText::Message);
        dialog.done(mrOk);
    });
    action();
    return shown;
}

template <class Page>
void ClickMenu(Page& page, TBlankDynamicTable& table, int line, const char* item)
{
    // The menu belongs to the whole table and its handler receives just the entry, so the selected
    // button is what tells it the line.
    page.Blank->Box().SelectControl(table.Lines().at(line)->MenuButton);
    // An item name that matches no entry clicks nothing and raises no failure here; the caller
    // notices it by the unchanged table.
    for (TBlankMenuItem* entry : table.LineBtnMenu()->Items())
        if (entry->objectName() == QLatin1String(item))
            entry->OnClick(entry);
}

// Reads the first control of each line as the page displays it, so a stored 2025-03-01 comes back
// as 1.3.2025 and an empty row as an empty text. The cast is not checked: the first control has to
// be an edit field, as it is in the table of days worked.
QStringList DateColumn(TBlankDynamicTable& table)
{
    QStringList texts;
    for (const TBlankTableLine* line : table.Lines())
        texts << dynamic_cast<TBlankCustomEdit*>(line->Controls.Items().front())->Text();
    return texts;
}

} // namespace

// The date-range manager on the paternity page's table of days worked.
TEST(TNempriObdobiTableManager, AFullTableRefusesTheNextRowAndKeepsEveryRow)
{
    // Twenty-five rows fill the table exactly, so the next click on the append button is the first
    // one to be refused.
    TOppPage page(Nempri2025Form("OPP", Obdobi(25)));
    auto& table = page.Field<TBlankDynamicTable>(QStringLiteral("tblPraceVeDnech"));
    ASSERT_EQ(table.GetLineCount(), 25);
    auto& append = page.Field<TBlankButton>(QStringLiteral("btnPraceVeDnechNewLine"));
    EXPECT_TRUE(ShownMessage([&] { append.OnClick(&append); }).contains(TableFull));
    EXPECT_EQ(table.GetLineCount(), 25);
    // Saving after the refusal shows that the rows also reach the XML complete and in order, with
    // the first and the last one checked by date.
    page.Blank->SaveData();
    const QList<TXmlNode> rows =
        page.Form().SelectNodes(QStringLiteral("davka/opp/podkladyProVyplatDavky/seznamPraceVeDnech/obdobi"));
    ASSERT_EQ(rows.size(), 25);
    EXPECT_EQ(XmlGetText(rows.front(), QStringLiteral("od")), "2025-03-01");
    EXPECT_EQ(XmlGetText(rows.back(), QStringLiteral("do")), "2025-03-25");
}

TEST(TNempriObdobiTableManager, AnEmptyRowInsertedFirstShiftsTheRowsAndIsReportedAsMissing)
{
    TOppPage page(Nempri2025Form("OPP", Obdobi(3)));
    auto& table = page.Field<TBlankDynamicTable>(QStringLiteral("tblPraceVeDnech"));
    // Taken before the insertion, so the comparison shows that the old rows keep both their texts
    // and their order.
    const QStringList before = DateColumn(table);
    ClickMenu(page, table, 0, "miInsertLine");
    ASSERT_EQ(table.GetLineCount(), 4);
    EXPECT_EQ(DateColumn(table), QStringList{QString()} + before);
    EXPECT_EQ(page.Blank->Box().Selected(), table.Lines().at(0)->Controls.Items().front());
    const QStringList reports = page.Reports();
    EXPECT_TRUE(reports.contains(QStringLiteral("Povinná položka Od není vyplněna."))) << reports.join(u'\n').toStdString();
    EXPECT_TRUE(reports.contains(QStringLiteral("Povinná položka Do není vyplněna.")));
}

TEST(TNempriObdobiTableManager, ADeletedRowMovesTheSelectionAndTheLastOneTheTable)
{
    // After a deletion the selection stays at the same index when a line has moved up into it,
    // otherwise it goes to the line before. With three rows, deleting index 1 selects index 1,
    // which now holds 3.3.2025; deleting index 2 also selects index 1, now the last line. With no
    // line left the append button takes it.
    const struct
    {
        int Rows;
        int Deleted;
        // The line whose menu button is selected after; -1 for the append button.
        int Selected;
        QStringList Left;
    } cases[] = {
        {3, 1, 1, {QStringLiteral("1.3.2025"), QStringLiteral("3.3.2025")}},
        {3, 2, 1, {QStringLiteral("1.3.2025"), QStringLiteral("2.3.2025")}},
        {1, 0, -1, {}},
    };
    for (const auto& test : cases) {
        // The number packs both inputs: 32 means three rows with index 2 deleted.
        SCOPED_TRACE(test.Rows * 10 + test.Deleted);
        TOppPage page(Nempri2025Form("OPP", Obdobi(test.Rows)));
        auto& table = page.Field<TBlankDynamicTable>(QStringLiteral("tblPraceVeDnech"));
        ClickMenu(page, table, test.Deleted, "miDeleteLine");
        ASSERT_EQ(table.GetLineCount(), test.Rows - 1);
        EXPECT_EQ(DateColumn(table), test.Left);
        // Looked up only after the deletion, because the index refers to the lines that are left.
        const TBlankItem* expected = test.Selected < 0
                                         ? &page.Field<TBlankButton>(QStringLiteral("btnPraceVeDnechNewLine"))
                                         : table.Lines().at(test.Selected)->MenuButton.data();
        EXPECT_EQ(page.Blank->Box().Selected(), expected);
        page.Blank->SaveData();
        EXPECT_EQ(page.Form().SelectNodes(QStringLiteral("davka/opp/podkladyProVyplatDavky/seznamPraceVeDnech/obdobi")).size(),
                  test.Rows - 1);
        // Deleting the last row removes the list element itself from the XML instead of leaving an
        // empty one.
        if (test.Rows == 1) {
            EXPECT_EQ(page.Value(QStringLiteral("davka/opp/podkladyProVyplatDavky/seznamPraceVeDnech")), "(none)");
        }
    }
}

// Equal dates pass, and one day back warns. The period from 10 March to 1 April guards the
// comparison of whole dates: by day number alone, 1 would come before 10 and warn wrongly.
TEST(TNempriObdobiTableManager, ARowEndingBeforeItStartsWarns)
{
    const QString warning = QStringLiteral("Datum Od musí být dřívější než datum Do.");
    const struct
    {
        const char* To;
        bool Warns;
    } cases[] = {{"2025-03-10", false}, {"2025-03-09", true}, {"2025-04-01", false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.To);
        TOppPage page(Nempri2025Form(
            "OPP", QStringLiteral("<opp><podkladyProVyplatDavky><seznamPraceVeDnech><obdobi><od>2025-03-10</od><do>%1"
                                  "</do></obdobi></seznamPraceVeDnech></podkladyProVyplatDavky></opp>")
                       .arg(QLatin1String(test.To))));
        EXPECT_EQ(page.Reports().contains(warning), test.Warns);
    }
}

// An account number is typed while no way of payment is marked. The page then reports the missing
// choice alone and leaves out the messages that a field belongs to another way, since no way is
// there to compare with.
TEST(TNempriNemBlank2025, AnUnmarkedWayOfPaymentGivesOnlyTheSectionError)
{
    TNemPage page(Nempri2025Form("NEM", QStringLiteral("<nem/>")));
    page.Type(QStringLiteral("edtUcetCislo"), QStringLiteral("123456"));
    const QStringList reports = page.Reports();
    EXPECT_TRUE(reports.contains(NoPayment));
    for (const QString& report : reports)
        EXPECT_FALSE(report.contains(QStringLiteral("je označeno vyplácení"))) << report.toStdString();
}

// Each case marks one way of payment, types a few fields and names the reports that must and must
// not come. Fields of another way are reported as not belonging, while the marked way decides
// which of its own fields are required.
TEST(TNempriNemBlank2025, ThePaymentFieldsFollowTheWayMarked)
{
    const QString notForCzech =
        QStringLiteral("Položka Číslo účtu se vyplňuje jen pokud je označeno vyplácení mzdy na účet v ČR.");
    // Both templates take the field's caption through arg, so one text serves several fields. This
    // one applies when the IBAN is missing, the next one when the bank is not identified by a BIC.
    const QString ibanOrId = QStringLiteral("Pokud není účet identifikován pomocí IBAN musí být vyplněna položka %1.");
    const QString notBic = QStringLiteral("Pokud není banka identifikována pomocí SWIFT/BIC kódu musí být vyplněna položka %1.");
    const struct
    {
        const char* Name;
        const char* Way;
        // An initializer_list only refers to its elements. They live as long as the table because
        // it is initialised in place with braces; a copy of the list must not outlive it.
        std::initializer_list<std::pair<const char*, const char*>> Typed;
        QStringList Expected;
        QStringList Absent;
    } cases[] = {
        {"cash with a Czech account", "mrkVyplatitHotovost", {{"edtUcetCislo", "123456"}}, {notForCzech}, {}},
        {"Czech account without a bank", "mrkVyplatitUcetCR", {{"edtUcetCislo", "123456"}},
         {QStringLiteral("Povinná položka Kód banky není vyplněna.")}, {notForCzech}},
        {"IBAN without bank identification",
         "mrkVyplatitUcetCizina",
         {{"edtCiziIBAN", "DE89370400440532013000"}, {"cbxCiziBankaStat", "DE"}},
         {},
         {ibanOrId.arg(QStringLiteral("Typ ID banky")), ibanOrId.arg(QStringLiteral("ID kód banky")),
          QStringLiteral("Musíte vyplnit alespoň jednu z položek IBAN nebo Číslo účtu")}},
        {"neither IBAN nor account",
         "mrkVyplatitUcetCizina",
         {{"cbxCiziBankaStat", "DE"}},
         {QStringLiteral("Musíte vyplnit alespoň jednu z položek IBAN nebo Číslo účtu")},
         {}},
        {"BIC without IBAN",
         "mrkVyplatitUcetCizina",
         {{"edtCiziUcetCislo", "532013000"}, {"cbxCiziBankaStat", "DE"}, {"cbxCiziBankaTypId", "BIC"}},
         {ibanOrId.arg(QStringLiteral("ID kód banky"))},
         {ibanOrId.arg(QStringLiteral("Typ ID banky")), notBic.arg(QStringLiteral("Název peněžního ústavu")),
          notBic.arg(QStringLiteral("Obec"))}},
        {"another bank type without IBAN",
         "mrkVyplatitUcetCizina",
         {{"edtCiziUcetCislo", "532013000"}, {"cbxCiziBankaStat", "DE"}, {"cbxCiziBankaTypId", "NCC"},
          {"edtCiziBankaKod", "37040044"}},
         {notBic.arg(QStringLiteral("Název peněžního ústavu")), notBic.arg(QStringLiteral("Číslo popisné")),
          notBic.arg(QStringLiteral("Obec")), notBic.arg(QStringLiteral("PSČ"))},
         {ibanOrId.arg(QStringLiteral("ID kód banky"))}},
        {"address without town",
         "mrkVyplatitAdresa",
         {{"edtCisloPopis", "12"}, {"edtPSC", "11000"}, {"edtCiziIBAN", "DE89370400440532013000"}},
         {QStringLiteral("Povinná položka Obec není vyplněna."),
          QStringLiteral("Položka IBAN se vyplňuje jen pokud je označeno vyplácení mzdy na účet u banky v cizině.")},
         {NoPayment}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        // A new page for each case keeps marks and texts of the previous case from adding reports.
        TNemPage page(Nempri2025Form("NEM", QStringLiteral("<nem/>")));
        page.Tick(QLatin1String(test.Way));
        for (const auto& [field, text] : test.Typed)
            page.Type(QLatin1String(field), QString::fromUtf8(text));
        const QStringList reports = page.Reports();
        // Only the named reports are looked for, so further ones, such as those for other empty
        // fields of the form, do not fail a case.
        for (const QString& expected : test.Expected)
            EXPECT_TRUE(reports.contains(expected)) << expected.toStdString() << "\n" << reports.join(u'\n').toStdString();
        for (const QString& absent : test.Absent)
            EXPECT_FALSE(reports.contains(absent)) << absent.toStdString();
        // Every case marks a way, so the error for an unmarked one must be gone in all of them.
        EXPECT_FALSE(reports.contains(NoPayment));
    }
}

// Tries the longest text that passes and one character more.
TEST(TNempriNemBlank2025, TheRemarksHoldTwoHundredCharacters)
{
    for (const int length : {200, 201}) {
        TNemPage page(Nempri2025Form("NEM", QStringLiteral("<nem/>")));
        // The text is length - 2 letters and one newline, yet the report counts length characters,
        // so a line break counts as two. For 201 that is 199 letters and a newline: 200 characters
        // in the string, 201 in the message.
        page.Field<TBlankMemo>(QStringLiteral("mmDalsiSdeleni")).SetText(QString(length - 2, u'x') + u'\n');
        const bool warned = page.Reports().contains(
            QStringLiteral("Položka Další sdělení je delší (má 201 znaků) než je maximální povolená délka 200 znaků."));
        EXPECT_EQ(warned, length > 200) << length;
    }
}

// One form breaks four rules at once: a kind of pension without a pension, a child's birth date
// without maternity benefit, unpaid leave without its first day, and no answer about being a
// student.
TEST(TNempriNemBlank2025, TheConfirmationRulesReachThePage)
{
    TNemPage page(Nempri2025Form(
        "NEM", QStringLiteral("<nem><potvrzeniZamestnavatele><pobiraDuchod>0</pobiraDuchod><druhDuchodu>S"
                              "</druhDuchodu><narozeniDitete>2024-05-01</narozeniDitete><volnoBezNahrady>true"
                              "</volnoBezNahrady></potvrzeniZamestnavatele></nem>")));
    // The stored 0 is read as an answer of no and ticks the N mark. It is not taken as unanswered,
    // which is why the pension kind counts as superfluous.
    EXPECT_TRUE(page.Field<TBlankMark>(QStringLiteral("mrkPobiraDuchodN")).Checked());
    const QStringList reports = page.Reports();
    for (const char* expected :
         {"Položka Druh důchodu se vyplňuje pouze pokud zaměstnanec pobírá důchod.",
          "Položka Datum narození dítěte se vyplňuje jen když pojištěnka nastupuje na peněžitou pomoc v mateřství.",
          "Povinná položka Volno bez náhrady od není vyplněna.", "Musíte označit zda je zaměstnanec studentem."})
        EXPECT_TRUE(reports.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << reports.join(u'\n').toStdString();
}

// This page has the employer's confirmation without the marks for unpaid leave. The stored value
// is set beforehand to show that saving writes only what the page has fields for.
TEST(TNempriVpmBlank2025, TheCompensationPageHasNoUnpaidLeave)
{
    TVpmPage page(Nempri2025Form(
        "VPM", QStringLiteral("<vpm><potvrzeniZamestnavatele><pobiraDuchod>true</pobiraDuchod><volnoBezNahrady>"
                              "true</volnoBezNahrady></potvrzeniZamestnavatele></vpm>")));
    // The lookup goes through findChild because the mark is expected to be absent, and a null
    // result is the pass.
    EXPECT_EQ(page.Blank->Box().findChild<TBlankMark*>(QStringLiteral("mrkVolnoBezNahradyA")), nullptr);
    EXPECT_TRUE(page.Field<TBlankMark>(QStringLiteral("mrkPobiraDuchodA")).Checked());
    page.Tick(QStringLiteral("mrkJeStudentemN"));
    page.Blank->SaveData();
    // Ticking the N mark stores an explicit false rather than leaving the element out.
    EXPECT_EQ(page.Value(QStringLiteral("davka/vpm/potvrzeniZamestnavatele/jeStudentem")), "false");
    // Not the page's to show, the stored unpaid leave stays as it was.
    EXPECT_EQ(page.Value(QStringLiteral("davka/vpm/potvrzeniZamestnavatele/volnoBezNahrady")), "true");
    // The confirmation must be written under the form's own benefit; nothing may appear under nem.
    EXPECT_EQ(page.Value(QStringLiteral("davka/nem")), "(none)");
    // The pension is marked as drawn and its kind is not given, so the reverse of the superfluous
    // kind is reported.
    EXPECT_TRUE(page.Reports().contains(QStringLiteral("Povinná položka Druh důchodu není vyplněna.")));
}

TEST(TNempriPpmBlank2025, TenChildrenFillTheTable)
{
    // Nine children leave room for one: the first click adds the tenth line, the second click is
    // refused with the message.
    TPpmPage page(Nempri2025Form("PPM", Deti(9)));
    auto& append = page.Field<TBlankButton>(QStringLiteral("btnDetiNewLine"));
    auto& table = page.Field<TBlankDynamicTable>(QStringLiteral("tblDeti"));
    // The blocks below the table move with it, and the page grows as much.
    auto& payment = page.Field<TBlankFrame>(QStringLiteral("frmPlatebniSpojeni"));
    // The table's parent is the item that holds the page's blocks, and its height is the page
    // height compared below.
    auto* sheet = qobject_cast<TBlankItem*>(table.parent());
    // Gap and heights are taken before the click, since the added line changes all three positions
    // they are compared with.
    const int gap = payment.Top() - (table.Top() + table.Height());
    const int tableHeight = table.Height();
    const int pageHeight = sheet->Height();
    append.OnClick(&append);
    ASSERT_EQ(table.GetLineCount(), 10);
    EXPECT_GT(table.Height(), tableHeight);
    EXPECT_EQ(payment.Top() - (table.Top() + table.Height()), gap);
    // The page grows by exactly what the table grew, so the blocks pushed down keep their room at
    // the bottom.
    EXPECT_EQ(sheet->Height() - pageHeight, table.Height() - tableHeight);
    EXPECT_TRUE(ShownMessage([&] { append.OnClick(&append); }).contains(TableFull));
    EXPECT_EQ(table.GetLineCount(), 10);
}

// The middle child, Novákb, is deleted. Novákc was loaded with number 3 and must be saved with 2,
// so the number comes from the place in the table and not from the loaded value.
TEST(TNempriPpmBlank2025, TheChildrenAreNumberedInLineOrderWhenSaved)
{
    TPpmPage page(Nempri2025Form("PPM", Deti(3)));
    auto& table = page.Field<TBlankDynamicTable>(QStringLiteral("tblDeti"));
    page.Blank->Box().SelectControl(table.Lines().at(1)->MenuButton);
    // The handler works without a sender, because it takes the line from the selection made just
    // before.
    page.Field<TBlankMenuItem>(QStringLiteral("miDetiDeleteLine")).OnClick(nullptr);
    page.Blank->SaveData();
    const QList<TXmlNode> children = page.Form().SelectNodes(QStringLiteral("davka/ppm/zadostODavku/deti/dite"));
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(XmlGetText(children.at(1), QStringLiteral("prijmeni")), "Novákc");
    EXPECT_EQ(XmlGetText(children.at(1), QStringLiteral("poradoveCisloDitete")), "2");

    // Index 0 is deleted twice, as the remaining child moves up to it. The button is fetched and
    // selected again each time, since the first line is then another one.
    for (int i = 0; i < 2; ++i) {
        page.Blank->Box().SelectControl(table.Lines().at(0)->MenuButton);
        page.Field<TBlankMenuItem>(QStringLiteral("miDetiDeleteLine")).OnClick(nullptr);
    }
    page.Blank->SaveData();
    // With no child left the list element disappears from the XML too.
    EXPECT_EQ(page.Value(QStringLiteral("davka/ppm/zadostODavku/deti")), "(none)");
}

// Two separate rules are checked in each case, so that one cannot fire in place of the other. A
// reason of care needs at least one child, and a listed child needs a birth number or a birth
// date. An empty form breaks neither, and Deti(1) passes because its birth date is enough.
TEST(TNempriPpmBlank2025, AReasonOfCareNeedsAChildAndAChildItsBirthNumberOrDate)
{
    const QString noChildren =
        QStringLiteral("Pokud je uveden Důvod převzetí dítěte do péče musí být vyplněn seznam dětí");
    const QString unidentified =
        QStringLiteral("Alespoň jedna z položek Rodné číslo dítěte nebo Datum narození dítěte musí být vyplněna.");
    const struct
    {
        const char* Name;
        QString Davka;
        bool NoChildren;
        bool Unidentified;
    } cases[] = {
        {"reason without a child",
         QStringLiteral("<ppm><zadostODavku><duvodPece>ROZ</duvodPece></zadostODavku></ppm>"), true, false},
        {"neither", QStringLiteral("<ppm/>"), false, false},
        {"a child with its birth date only", Deti(1), false, false},
        {"a child without either",
         QStringLiteral("<ppm><zadostODavku><deti><dite><jmeno>Eva</jmeno><prijmeni>Malá</prijmeni></dite></deti>"
                        "</zadostODavku></ppm>"),
         false, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        TPpmPage page(Nempri2025Form("PPM", test.Davka));
        const QStringList reports = page.Reports();
        EXPECT_EQ(reports.contains(noChildren), test.NoChildren) << reports.join(u'\n').toStdString();
        EXPECT_EQ(reports.contains(unidentified), test.Unidentified);
    }
}

// The question about worked shifts depends on the answer to the planned ones: yes without a
// further answer is reported, no is not.
TEST(TNempriOppBlank2025, WorkedShiftsAreAskedOnceShiftsWerePlanned)
{
    const QString o1 = QStringLiteral("Pokud je označeno že Zaměstnanec měl naplánované směny musíte také označit zda "
                                      "odpracoval všechny naplánované směny.");
    for (const char* planned : {"mrkPlanovaneSmenyA", "mrkPlanovaneSmenyN"}) {
        SCOPED_TRACE(planned);
        TOppPage page(Nempri2025Form("OPP", QStringLiteral("<opp/>")));
        page.Tick(QLatin1String(planned));
        EXPECT_EQ(page.Reports().contains(o1), QLatin1String(planned) == u"mrkPlanovaneSmenyA");
    }
}

// The same page is asked for its reports twice, with the date typed in between. The second answer
// must follow the fields as they are then, and the birth date alone satisfies the rule.
TEST(TNempriOppBlank2025, AChildNeedsItsBirthNumberOrDate)
{
    const QString empty =
        QStringLiteral("Alespoň jedna z položek Rodné číslo nebo Datum narození dítěte musí být vyplněna.");
    TOppPage page(Nempri2025Form("OPP", QStringLiteral("<opp/>")));
    EXPECT_TRUE(page.Reports().contains(empty));
    page.Type(QStringLiteral("edtDiteDatumNarozeni"), QStringLiteral("01.02.2025"));
    EXPECT_FALSE(page.Reports().contains(empty));
}

namespace {

// The page's widgets shown, and a key pressed on the menu button of a line
// as the user does after tabbing to it.
template <class Page>
struct TShownPage
{
    explicit TShownPage(Page& page) : FPage(page)
    {
        // The widgets have to exist before Key is used, because Key sends its press to the widget
        // behind a button and asks the button for it.
        CreateBlankWidgets(page.Blank->Box(), &Host);
        Host.resize(800, 1000);
        Host.show();
    }
    // Presses the key on the line's own menu button. The line index is read at the time of the
    // call, so it refers to the table as earlier keys left it.
    void Key(TBlankDynamicTable& table, int line, Qt::Key key)
    {
        TBlankButton* button = table.Lines().at(line)->MenuButton;
        FPage.Blank->Box().SelectControl(button);
        auto* widget = dynamic_cast<QWidget*>(button->View());
        // A failed assertion leaves only this method; the calling test runs on and meets the
        // unchanged table.
        ASSERT_NE(widget, nullptr);
        QTest::keyClick(widget, key);
    }

    QWidget Host;

private:
    // Held by reference, so the page must outlive this object. The tests declare the page first,
    // which destroys it last.
    Page& FPage;
};

} // namespace

TEST(TNempri2025LineKeys, InsAndDelOnALineMoveTheRowsAndTheSelection)
{
    TOppPage page(Nempri2025Form("OPP", Obdobi(2)));
    TShownPage<TOppPage> shown(page);
    auto& table = page.Field<TBlankDynamicTable>(QStringLiteral("tblPraceVeDnech"));
    const TBlankItem* selected = nullptr;

    shown.Key(table, 1, Qt::Key_Insert);
    EXPECT_EQ(DateColumn(table), QStringList({QStringLiteral("1.3.2025"), QString(), QStringLiteral("2.3.2025")}));
    selected = page.Blank->Box().Selected();
    EXPECT_EQ(selected, table.Lines().at(1)->Controls.Items().front()) << "the new line's first field";

    shown.Key(table, 0, Qt::Key_Delete);
    EXPECT_EQ(DateColumn(table), QStringList({QString(), QStringLiteral("2.3.2025")}));
    EXPECT_EQ(page.Blank->Box().Selected(), table.Lines().at(0)->MenuButton.data()) << "the line now in its place";

    shown.Key(table, 1, Qt::Key_Delete);
    EXPECT_EQ(DateColumn(table), QStringList({QString()}));
    EXPECT_EQ(page.Blank->Box().Selected(), table.Lines().at(0)->MenuButton.data()) << "the line before";

    shown.Key(table, 0, Qt::Key_Delete);
    EXPECT_EQ(table.GetLineCount(), 0);
    EXPECT_EQ(page.Blank->Box().Selected(), &page.Field<TBlankButton>(QStringLiteral("btnPraceVeDnechNewLine")));
}

// In the children's table the cursor goes to the surname of the new line. Deleting the last of the
// three lines through the menu then selects the one before it, index 1.
TEST(TNempri2025LineKeys, InsOnAChildGoesToItsSurnameAndTheMenuDeletes)
{
    TPpmPage page(Nempri2025Form("PPM", Deti(2)));
    TShownPage<TPpmPage> shown(page);
    auto& table = page.Field<TBlankDynamicTable>(QStringLiteral("tblDeti"));
    shown.Key(table, 0, Qt::Key_Insert);
    ASSERT_EQ(table.GetLineCount(), 3);
    auto* selected = dynamic_cast<TBlankCustomEdit*>(page.Blank->Box().Selected());
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->objectName(), "edtDitePrijmeni");
    EXPECT_TRUE(table.Lines().at(0)->Controls.Items().contains(selected));
    ClickMenu(page, table, 2, "miDetiDeleteLine");
    EXPECT_EQ(table.GetLineCount(), 2);
    EXPECT_EQ(page.Blank->Box().Selected(), table.Lines().at(1)->MenuButton.data());
}
