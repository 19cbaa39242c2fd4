/*
 * Tests the 2025 premium report below its pages: the kind and its recognition, the values derived
 * from the employee list, the commands that edit the list, and what loading and saving do to the
 * XML. Reports are loaded from short XML texts, changed through the document, its table manager or
 * the tools, and read back by path. The tests rely on one chain: a change of the list recomputes
 * the discount on the stored bases, and the amount to pay follows from it unless the user has
 * unlocked a row.
 */
#include "channels/cssz/TCsszOutcomePage2009.h"
#include "channels/cssz/TCsszReceiptPage.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocation.h"
#include "filing/kinds/FormPages.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/TKindList.h"
#include "filing/document/TActivePage.h"
#include "kinds/social/pvpoj/TPvpojTools2025.h"
#include "tests/kinds/social/pvpoj/Pvpoj2025TestPage.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

QStringList Captions(YLocationList& list)
{
    QStringList captions;
    for (int i = 0; i < list.GetCount(); ++i)
        captions << list.GetItem(i)->GetCaption();
    return captions;
}

// The contents below the form, as the editor's tree asks for them.
QStringList Contents(TPvpojDocument2025& report)
{
    const PureRef<TLocationList> list = PureNew<TLocationList>();
    // The search starts at the form's location; from the root the same call stops at the form
    // itself.
    report.CollectLocations(lmContents, report.CreateFormLocation().get(), list.get());
    return Captions(*list);
}

} // namespace

TEST(TPvpojKind2025, TheRowNamesTheKindItsAnswerPrefixesAndPages)
{
    const TKindRow& row = PvpojKindRow(QStringLiteral("CSSZ_PVPOJ_2025"));
    EXPECT_EQ(row.Title, "Přehled o výši pojistného");
    EXPECT_EQ(row.Period, " (od 1.2025)");
    EXPECT_EQ(row.ShortTitle, "Přehled pojistného");
    EXPECT_EQ(row.Family, TKindFamily::Pvpoj);
    EXPECT_TRUE(row.Offered);
    EXPECT_EQ(row.AnswerPrefixes,
              "PVPOJ:|PVPOJ25:|PVPOJ25_LT:|PVPOJ25_LT_G:|http://schemas.cssz.cz/POJ/PVPOJ2025:");
    // What the row describes is checked again on the objects the factory makes from it.
    const PureRef<TKindFactory> kind = Pvpoj2025Kind();
    EXPECT_EQ(kind->CreateManualPage()->ManualFile, "CsszPvpoj2025.htm");
    const std::unique_ptr<TReceiptPage> receipt = kind->CreateReceiptPage();
    // ASSERT, because the static_cast below is valid only for this class.
    ASSERT_TRUE(dynamic_cast<TCsszReceiptPage*>(receipt.get()));
    EXPECT_TRUE(static_cast<TCsszReceiptPage*>(receipt.get())->ShowGmt);
    EXPECT_TRUE(dynamic_cast<TCsszOutcomePage2009*>(kind->CreateOutcomePage().get()));
    EXPECT_TRUE(dynamic_cast<TPvpojTools2025*>(kind->CreateTools().get()));
    const PureRef<TPvpojDocument2025> report = NewPvpoj2025Report();
    EXPECT_EQ(report->FormType(), "PVPOJ25");
    // The message class has no year, unlike the kind's id, so the two can't be swapped for each
    // other.
    EXPECT_EQ(report->GetMessageClass(), "CSSZ_PVPOJ");
    EXPECT_EQ(report->SenderMode(), smDataBoxReport);
}

TEST(TPvpojKind2025, RecognisesOnlyItsVersionAndNeverAnotherPeriod)
{
    struct TCase
    {
        const char* Text;
        TKindRecognition Expected;
    };
    // Both the root name and the exact version text count. A namespace changes nothing, while
    // 2025.1 or a space before the number is already another form, and so is a report without
    // prehled.
    const QList<TCase> cases = {
        {"<pvpoj><prehled verze=\"2025.0\"/></pvpoj>", TKindRecognition::ThisKind},
        {"<pvpoj xmlns=\"http://schemas.cssz.cz/POJ/PVPOJ2025\"><prehled verze=\"2025.0\"/></pvpoj>",
         TKindRecognition::ThisKind},
        {"<pvpoj><prehled verze=\"2025.1\"/></pvpoj>", TKindRecognition::NotThisForm},
        {"<pvpoj><prehled verze=\"2016.0\"/></pvpoj>", TKindRecognition::NotThisForm},
        {"<pvpoj><prehled verze=\" 2025.0\"/></pvpoj>", TKindRecognition::NotThisForm},
        {"<pvpoj><VENDOR/></pvpoj>", TKindRecognition::NotThisForm},
        {"<onz><prehled verze=\"2025.0\"/></onz>", TKindRecognition::NotThisForm},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Text);
        TXmlDocument xml = TXmlDocument::Create();
        ASSERT_TRUE(xml.LoadXml(QString::fromUtf8(test.Text)));
        EXPECT_EQ(Pvpoj2025Kind()->RecogniseDocument(xml), test.Expected);
    }
}

TEST(TPvpojKind2025, TheListTakesTheKindTheFileNamesBeforeAskingAnyKind)
{
    // The kinds must be in the master list before it is asked; detection looks at registered
    // kinds.
    RegisterPvpojKinds();
    TXmlDocument named = TXmlDocument::Create();
    // The two hints disagree on purpose: the attribute names 2016, the version says 2025. The
    // attribute wins and gives a single answer.
    ASSERT_TRUE(named.LoadXml(QStringLiteral("<pvpoj meta_KindId=\"CSSZ_PVPOJ_2016\"><prehled verze=\"2025.0\"/>"
                                             "</pvpoj>")));
    std::vector<PureRef<YKind>> kinds = MasterKindList()->DetectKinds(named);
    ASSERT_EQ(kinds.size(), 1u);
    // Compares the shared instance itself, not just its class. The cast brings both pointers to
    // the same base type.
    EXPECT_EQ(kinds.front().get(), static_cast<YKind*>(PvpojKind2016Instance().get()));
    // Without the attribute the same content is recognised by its version.
    TXmlDocument plain = TXmlDocument::Create();
    ASSERT_TRUE(plain.LoadXml(QStringLiteral("<pvpoj><prehled verze=\"2025.0\"/></pvpoj>")));
    kinds = MasterKindList()->DetectKinds(plain);
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds.front().get(), static_cast<YKind*>(PvpojKind2025Instance().get()));
}

TEST(TPvpojDocument2025, ANewReportIsTheTemplateWithoutLinesAndSenderDatedToday)
{
    const PureRef<TPvpojDocument2025> report = NewPvpoj2025Report();
    // Filling in today's date doesn't count as an edit by the user.
    EXPECT_FALSE(report->IsEdited());
    EXPECT_EQ(Value2025(*report, QStringLiteral("datumVyplneni")),
              QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(Value2025(*report, QStringLiteral("@verze")), "2025.0");
    // An empty text means that the element is there without content, "(none)" that it is missing:
    // a new report has the list but no line in it.
    EXPECT_EQ(Value2025(*report, QStringLiteral("slevaZamestnanci")), "");
    EXPECT_EQ(Value2025(*report, QStringLiteral("slevaZamestnanci/zamestnanec")), "(none)");
    EXPECT_EQ(Value2025(*report, QStringLiteral("pojistne/pojistneZamestnavateleCelkem")), "");
    const TXmlNode root = report->Xml().DocumentElement();
    EXPECT_FALSE(root.SelectSingleNode(QStringLiteral("VENDOR")));
    EXPECT_FALSE(root.SelectSingleNode(QStringLiteral("SENDER")));
    // No trace of the name _tags may get into the bytes that are saved.
    EXPECT_FALSE(QString::fromUtf8(report->Xml().SaveToBytes()).contains(u"_tags"));
}

TEST(TPvpojDocument2025, RecomputeDerivesSectionCAndRow16FromTheStoredValues)
{
    struct TCase
    {
        const char* Name;
        QString Inner;
        const char* Count;
        const char* Bases;
        const char* Discount;
        const char* ToPay;
    };
    const QString total = QStringLiteral("<pojistne><pojistneCelkem>10000</pojistneCelkem></pojistne>");
    const QString employees =
        QStringLiteral("<slevyZamestnancu><pojistneSleva>500</pojistneSleva></slevyZamestnancu>");
    // Count, bases and discount are section C, and the last column is the total less both
    // discounts. First row: 10000 - 500 - 1501 = 7999. A line without a base raises the count
    // only, whereas 1,5 makes the whole sum unknown, so the sum and the discount stay empty and
    // are not computed from the rest. In the last row the kept 1000, not the 30000 in the list,
    // gives the discount of 50, and with no total the result is -50.
    const QList<TCase> cases = {
        {"5 % of 30 001 is 1 500.05, rounded up", total + employees + EmployeeLines({"10000", "20001"}), "2", "30001",
         "1501", "7999"},
        {"no line leaves section C empty", total + employees, "", "", "", "9500"},
        {"a line without a base counts, its base does not", total + EmployeeLines({"", "20000"}), "2", "20000",
         "1000", "9000"},
        {"a base that is no number empties the sum and the discount", total + EmployeeLines({"10000", "1,5"}), "2",
         "", "", "10000"},
        {"all three empty leave row 16 empty", EmployeeLines({}), "", "", "", ""},
        {"row 16 may be negative", employees, "", "", "", "-500"},
        {"an unlocked row 11 is kept and row 12 follows it",
         QStringLiteral("<slevaZamestnavatele><uhrnVymerovacichZakladu>1000</uhrnVymerovacichZakladu>"
                        "</slevaZamestnavatele>") +
             EmployeeLines({"30000"}),
         "1", "1000", "50", "-50"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        QString text = Pvpoj2025Text(test.Inner);
        // The lock is an attribute of prehled, which the inner text can't reach, so it is added to
        // the finished text. The case is found by the start of its name: renaming it would
        // silently leave the row locked.
        if (QLatin1String(test.Name).startsWith(u"an unlocked"))
            text.replace(QStringLiteral("<prehled "),
                         QStringLiteral("<prehled meta_locked_slevaZamestnavatele_uhrnVymerovacichZakladu=\"No\" "));
        const PureRef<TPvpojDocument2025> report = LoadPvpoj2025Report(text);
        report->Recompute();
        EXPECT_EQ(Value2025(*report, QStringLiteral("slevaZamestnavatele/pocetZamestnancu")), test.Count);
        EXPECT_EQ(Value2025(*report, QStringLiteral("slevaZamestnavatele/uhrnVymerovacichZakladu")), test.Bases);
        EXPECT_EQ(Value2025(*report, QStringLiteral("slevaZamestnavatele/pojistneSleva")), test.Discount);
        EXPECT_EQ(Value2025(*report, QStringLiteral("pojistneUhrada")), test.ToPay);
    }
}

TEST(TPvpojDocument2025, AnUnlockedRow16KeepsItsValueThroughEveryRecompute)
{
    // Computed, row 16 would be 10000; the 123 shows that it was left alone.
    const PureRef<TPvpojDocument2025> report = LoadPvpoj2025Report(
        QStringLiteral("<pvpoj><prehled verze=\"2025.0\" meta_locked_pojistneUhrada=\"NO\"><pojistne><pojistneCelkem>"
                       "10000</pojistneCelkem></pojistne><pojistneUhrada>123</pojistneUhrada></prehled></pvpoj>"));
    report->Recompute();
    // Adding a line recomputes as well, which the count of 1 proves without another call of
    // Recompute. So the lock is tested on both ways into the computation.
    report->GetTableManager().AddLine();
    EXPECT_EQ(Value2025(*report, QStringLiteral("pojistneUhrada")), "123");
    EXPECT_EQ(Value2025(*report, QStringLiteral("slevaZamestnavatele/pocetZamestnancu")), "1");
}

TEST(TPvpojDocument2025, TheContentsCutTheListIntoPagesOf45)
{
    QStringList bases;
    for (int i = 0; i < 46; ++i)
        bases << QStringLiteral("100");
    const PureRef<TPvpojDocument2025> report = LoadPvpoj2025Report(Pvpoj2025Text(EmployeeLines(bases)));
    EXPECT_EQ(Contents(*report),
              QStringList({"Přehled o výši pojistného", "Sleva zaměstnavatele - zaměstnanci 1-45",
                           "Sleva zaměstnavatele - zaměstnanci 46-46"}));
    const PureRef<TLocationList> root = PureNew<TLocationList>();
    // For the contents the root gives the form alone, since the tree asks for the next level when
    // it is opened. Verification wants all pages at once: the main one and two of employees.
    report->CollectLocations(lmContents, RootLocation().get(), root.get());
    EXPECT_EQ(Captions(*root), QStringList({"Přehled o výši pojistného"}));
    const PureRef<TLocationList> flat = PureNew<TLocationList>();
    report->CollectLocations(lmVerification, RootLocation().get(), flat.get());
    EXPECT_EQ(flat->GetCount(), 3);
    TPvpojTools2025 tools;
    tools.SetDocument(report.get());
    // Lines are counted from 0, so 45 is the 46th line and the only one on the second page. Once
    // it is gone a single page is left, and its caption drops the range.
    tools.ExecuteCommand(PvpojDeleteLineCommand,
                         report->GetTableManager().GetLineLocation(45, QString()).get(), nullptr);
    EXPECT_EQ(Contents(*report), QStringList({"Přehled o výši pojistného", "Sleva zaměstnavatele - zaměstnanci"}));
    EXPECT_EQ(Value2025(*report, QStringLiteral("slevaZamestnavatele/pocetZamestnancu")), "45");
}

TEST(TPvpojTools2025, LineCommandsChangeTheListAndGoWhereTheChangeLeaves)
{
    // The bases differ so that each line can be told from the others after it has moved.
    const PureRef<TPvpojDocument2025> report =
        LoadPvpoj2025Report(Pvpoj2025Text(EmployeeLines({"100", "200", "300"})));
    YTableManager& table = report->GetTableManager();
    TPvpojTools2025 tools;
    tools.SetDocument(report.get());
    const auto base = [&table](int index) {
        return table.GetLine(index).SelectSingleNode(QStringLiteral("vymerovaciZaklad")).Text();
    };
    // Position of the line the tools select after a command; the user would be taken there.
    const auto at = [&table, &tools] { return table.IndexOfLocation(tools.Location()); };

    // Adding works from a page as a whole: the line goes to the end, index 3, whatever is
    // selected.
    tools.ExecuteCommand(PvpojAddLineCommand, table.GetPageLocations(false, QString())->GetItem(0).get(), nullptr);
    EXPECT_EQ(table.GetLineCount(), 4);
    EXPECT_EQ(at(), 3);
    // Inserting puts the new line before the given one, so 200 moves from index 1 to 2.
    tools.ExecuteCommand(PvpojInsertLineCommand, table.GetLineLocation(1, QString()).get(), nullptr);
    EXPECT_EQ(table.GetLineCount(), 5);
    EXPECT_EQ(at(), 1);
    EXPECT_EQ(base(2), "200");
    // The line that took the deleted one's place takes the selection.
    tools.ExecuteCommand(PvpojDeleteLineCommand, table.GetLineLocation(1, QString()).get(), nullptr);
    EXPECT_EQ(at(), 1);
    EXPECT_TRUE(tools.Location()->GetPagePath().GetText().endsWith(u"LineMenuButton"));
    EXPECT_EQ(base(1), "200");
    // After the last line, the one before it.
    tools.ExecuteCommand(PvpojDeleteLineCommand, table.GetLineLocation(3, QString()).get(), nullptr);
    EXPECT_EQ(at(), 2);
    // The lines left are 100, 200 and 300. The sum was kept up to date by the commands alone.
    EXPECT_EQ(Value2025(*report, QStringLiteral("slevaZamestnavatele/uhrnVymerovacichZakladu")), "600");
    // Index 0 is deleted three times because the lines below move up after each deletion.
    for (int i = 0; i < 3; ++i)
        tools.ExecuteCommand(PvpojDeleteLineCommand, table.GetLineLocation(0, QString()).get(), nullptr);
    EXPECT_EQ(table.GetLineCount(), 0);
    // With no line left to select, the selection goes to the button that adds one.
    EXPECT_TRUE(tools.Location()->GetPagePath().GetText().endsWith(u"btnNewLine"));
    EXPECT_EQ(Value2025(*report, QStringLiteral("slevaZamestnavatele/uhrnVymerovacichZakladu")), "");
    // Insert and delete without a line do nothing.
    tools.ExecuteCommand(PvpojDeleteLineCommand, report->CreateMainPageLocation().get(), nullptr);
    tools.ExecuteCommand(PvpojInsertLineCommand, nullptr, nullptr);
    EXPECT_EQ(table.GetLineCount(), 0);
}

TEST(TPvpojDocument2025, ACancellationWithEmployeesWarnsOnceAtTheFirstEmployeePage)
{
    struct TCase
    {
        const char* Type;
        QString Lines;
        int Warnings;
    };
    // Two employees still give a single warning. The type is compared exactly, so S with a space
    // before it isn't a cancellation and passes without one.
    const QList<TCase> cases = {{"S", EmployeeLines({"100", "200"}), 1},
                                {"S", QString(), 0},
                                {"N", EmployeeLines({"100"}), 0},
                                {" S", EmployeeLines({"100"}), 0}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Type);
        const PureRef<TPvpojDocument2025> report = LoadPvpoj2025Report(
            QStringLiteral("<pvpoj><prehled verze=\"2025.0\" typPrehledu=\"%1\">%2</prehled></pvpoj>")
                .arg(QLatin1String(test.Type), test.Lines));
        TFormPageList pages;
        TDocumentReportList reports;
        report->VerifyDocument(RootLocation().get(), pages, reports);
        ASSERT_EQ(reports.GetCount(), test.Warnings);
        // Without a warning there is no item 0 to look at.
        if (test.Warnings == 0)
            continue;
        EXPECT_EQ(reports.Items(0).Kind, rkWarning);
        EXPECT_EQ(reports.Items(0).Text, "Storno nesmí obsahovat seznam zaměstnanců na které je uplatňována sleva");
        // The warning leads to the employee page, where the user can delete the lines, and not to
        // the main page where the type is ticked.
        EXPECT_EQ(reports.Items(0).Location()->GetPageClass(), PureClassOf<TPvpojZamestnanciBlank2025>());
    }
}

TEST(TPvpojDocument2025, TheSubtitleIsThePeriodAndTheReportType)
{
    struct TCase
    {
        const char* Inner;
        const char* Subtitle;
    };
    // The month is trimmed, so " 3 " gives 3/2025. A month that is no number drops the whole
    // period, year included. Type N adds no word, and with neither part the subtitle is empty.
    const QList<TCase> cases = {
        {"<prehled typPrehledu=\"Z\"><obdobi><mesic> 3 </mesic><rok>2025</rok></obdobi></prehled>", "3/2025 - oprava"},
        {"<prehled typPrehledu=\"Z\"/>", "oprava"},
        {"<prehled typPrehledu=\"S\"><obdobi><mesic>12</mesic><rok>2025</rok></obdobi></prehled>", "12/2025 - storno"},
        {"<prehled typPrehledu=\"N\"><obdobi><mesic>x</mesic><rok>2025</rok></obdobi></prehled>", ""},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Inner);
        const PureRef<TPvpojDocument2025> report =
            LoadPvpoj2025Report(QStringLiteral("<pvpoj>%1</pvpoj>").arg(QLatin1String(test.Inner)));
        EXPECT_EQ(report->GetSubtitle(), test.Subtitle);
        const QString caption = report->GetCaption();
        // The caption ends with a space and the subtitle. When the subtitle is empty, the space
        // must go too.
        EXPECT_TRUE(QLatin1String(test.Subtitle).isEmpty() ? !caption.endsWith(u' ')
                                                          : caption.endsWith(u' ' + QLatin1String(test.Subtitle)))
            << caption.toStdString();
    }
}

TEST(TPvpojDocument2025, LoadingDropsThePartialAcceptance)
{
    const PureRef<TPvpojDocument2025> report = LoadPvpoj2025Report(
        QStringLiteral("<pvpoj partialAccept=\"1\"><prehled verze=\"2025.0\"/></pvpoj>"));
    // The attribute belongs to an earlier submission and must not be sent again with this one.
    EXPECT_FALSE(report->Xml().DocumentElement().GetAttributeNode(QStringLiteral("partialAccept")));
    // The text had no SENDER, so the element is there as a result of loading; a report made new
    // has none.
    EXPECT_EQ(report->Xml().DocumentElement().SelectSingleNode(QStringLiteral("SENDER")).GetAttribute(
                  QStringLiteral("ISDSreport")),
              "3");
}

// What another program added is the user's data: saving puts the known
// elements into the template's order and keeps the others after them.
TEST(TPvpojDocument2025, SavingKeepsElementsTheTemplateDoesNotKnowAfterTheKnownOnes)
{
    // Both levels are out of order and each holds one foreign element: cizi inside the premiums,
    // jinyProgram beside them.
    const PureRef<TPvpojDocument2025> report = LoadPvpoj2025Report(QStringLiteral(
        "<pvpoj><prehled verze=\"2025.0\"><pojistne><cizi>7</cizi><pojistneCelkem>100</pojistneCelkem>"
        "<zakladZamestnavateleA>400</zakladZamestnavateleA></pojistne><jinyProgram>x</jinyProgram>"
        "<obdobi><rok>2025</rok><mesic>3</mesic></obdobi></prehled></pvpoj>"));
    report->PrepareForSave();
    const auto names = [&report](const QString& path) {
        QStringList children;
        // Selects child elements alone, and LocalName leaves out any prefix, so the comparison is
        // about order and nothing else.
        for (const TXmlNode& child : report->Xml().DocumentElement().SelectNodes(path + QStringLiteral("/*")))
            children << child.LocalName();
        return children.join(u' ');
    };
    // The period moves ahead of the premiums, although it was written last, and the foreign
    // element goes behind both. The same happens one level down, where the base moves before the
    // total.
    EXPECT_EQ(names(QStringLiteral("prehled")), "obdobi pojistne jinyProgram");
    EXPECT_EQ(names(QStringLiteral("prehled/pojistne")), "zakladZamestnavateleA pojistneCelkem cizi");
    // The foreign element is moved with its content, not created anew.
    EXPECT_EQ(Value2025(*report, QStringLiteral("pojistne/cizi")), "7");
}
