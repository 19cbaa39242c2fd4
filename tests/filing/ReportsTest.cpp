/*
 * Checks two lists of findings: one whose reports belong to the controls of a form, and one whose
 * reports point to locations in a document. The first is about order and the text formatted on
 * adding, the second about severity, identifiers, ownership of locations and the dropping of
 * reports whose node has left the document. The document tests share a fixture with two pages, A
 * at index 0 and B at index 1, and take copies of their locations.
 */
#include "filing/document/TBlankReportList.h"
#include "filing/document/TDocumentReportList.h"
#include "tests/filing/FilingTestKinds.h"

#include <QObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QStringList Texts(const TBlankReportList& list)
{
    QStringList texts;
    for (int i = 0; i < list.GetCount(); ++i)
        texts << list.Items(i).Text;
    return texts;
}

TEST(BlankReports, SortByTabOrderKeepsUnlistedControlsLastInTheirOrder)
{
    QObject first, second, third, drawn, hidden;
    TBlankReportList list;
    list.AddWarning(QStringLiteral("drawn"), &drawn);
    list.AddError(QStringLiteral("third"), &third);
    list.AddWarning(QStringLiteral("hidden"), &hidden);
    list.AddWarning(QStringLiteral("first"), &first);
    list.AddError(QStringLiteral("second"), &second);
    list.AddWarning(QStringLiteral("without control"), nullptr);
    // A listed control gets its place in this list as its order; the others get the number of
    // listed controls plus their index when added. So "drawn" gets 3 + 0 = 3 and "hidden" 3 + 2 =
    // 5, which keeps them last and in their old order.
    list.SortByTabOrder({&first, &second, &third});
    EXPECT_EQ(Texts(list), (QStringList{"first", "second", "third", "drawn", "hidden", "without control"}));
    EXPECT_EQ(list.Items(0).Order, 0);
    EXPECT_EQ(list.Items(3).Order, 3) << "index 0 after the three listed";
    EXPECT_EQ(list.Items(4).Order, 5);
    EXPECT_EQ(list.Items(1).Kind, rkError);
    EXPECT_EQ(list.Items(0).Control, &first);
    // Six reports, so 5 is the last valid index.
    EXPECT_THROW(list.Items(6), EListError);
    EXPECT_THROW(list.Items(-1), EListError);
}

TEST(BlankReports, FormattedTextsAreFormattedOnceWhenAdded)
{
    QObject control;
    TBlankReportList list;
    // The value itself contains format marks. They must come out as plain text, so an argument put
    // into the message is not scanned again.
    QString value = QStringLiteral("100 %d %s");
    list.AddErrorFmt(QStringLiteral("Pole %s: hodnota \"%s\" není číslo."), {QStringLiteral("Daň"), value}, &control);
    list.AddWarningFmt(QStringLiteral("Řádek %d"), {42}, &control);
    // Changed after adding, to show that the report keeps its finished text and does not format on
    // reading.
    value = QStringLiteral("changed");
    EXPECT_EQ(list.Items(0).Text, QStringLiteral("Pole Daň: hodnota \"100 %d %s\" není číslo."));
    EXPECT_EQ(list.Items(0).Kind, rkError);
    EXPECT_EQ(list.Items(1).Text, QStringLiteral("Řádek 42"));
    EXPECT_EQ(list.Items(1).Kind, rkWarning);
    EXPECT_EQ(ToReportKind(TErrorKind::rkError), rkError);
}

class DocumentReportsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TXmlDocument xml = TXmlDocument::Create();
        ASSERT_TRUE(xml.LoadXml(QStringLiteral("<Form><A page=\"TPageA\"/><B page=\"TPageB\"/></Form>")));
        Document->LoadXml(xml);
    }

    // Returns a copy because the document may refill its location list at the next request.
    PureRef<YLocation> PageLocation(int index)
    {
        return Document->GetLocationList(lmContents, nullptr)->GetItem(index)->CopyLocation();
    }

    PureRef<TTestFilingDocument> Document =
        PureNew<TTestFilingDocument>(SupportKind(QStringLiteral("MFDS_DPH_2025")).get());
};

TEST_F(DocumentReportsTest, SeverityAndIdentifiers)
{
    TDocumentReportList list;
    EXPECT_EQ(list.MaxKind(), rkNone);
    EXPECT_EQ(list.IndexOfId(QStringLiteral("{x}")), -1);
    // The worst kind wins wherever it stands: warning, error, info gives error.
    const struct
    {
        std::initializer_list<TReportKind> Kinds;
        TReportKind Max;
    } cases[] = {
        {{rkInfo, rkInfo}, rkInfo},
        {{rkWarning, rkError, rkInfo}, rkError},
        {{rkInfo, rkWarning}, rkWarning},
        {{rkNone}, rkNone},
    };
    for (const auto& c : cases) {
        // The list is reused, so a report left from the row before could raise the maximum.
        list.Clear();
        for (TReportKind kind : c.Kinds)
            list.Add(TDocumentReport::CreateMessage(kind, QString(), nullptr, QStringLiteral("text")));
        EXPECT_EQ(list.MaxKind(), c.Max);
    }

    // The last row left one report in the list, which is the one at index 0 here.
    const QString id = list.Items(0).Id();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"))
                    .match(id)
                    .hasMatch());
    // A report made without CreateMessage must also have an identifier of its own.
    list.Add(std::make_unique<TDocumentReport>());
    EXPECT_NE(list.Items(1).Id(), id);
    EXPECT_EQ(list.IndexOfId(list.Items(1).Id()), 1);
    EXPECT_EQ(list.IndexOfId(id.toLower()), -1) << "identifiers are compared exactly";
    EXPECT_THROW(list.Items(2), EListError);
}

// CreateMessage keeps the location object it is given, so a later change to it shows in the
// report. AssignLocation makes a copy that can be changed alone.
TEST_F(DocumentReportsTest, LocationsAreSharedOnCreationAndCopiedOnAssignment)
{
    const PureRef<YLocation> location = PageLocation(0);
    const std::unique_ptr<TDocumentReport> shared =
        TDocumentReport::CreateMessage(rkWarning, QStringLiteral("Strana A"), location, QStringLiteral("Chyba"));
    EXPECT_EQ(shared->Location().get(), location.get());
    EXPECT_EQ(shared->Place, QStringLiteral("Strana A"));

    TDocumentReport copied;
    EXPECT_EQ(copied.Kind, rkNone);
    EXPECT_TRUE(copied.Location()->IsEmpty());
    copied.AssignLocation(location.get());
    EXPECT_NE(copied.Location().get(), location.get());
    EXPECT_TRUE(copied.Location()->Equals(location.get()));
    copied.Location()->GetPagePath().SetText(QStringLiteral("Field"));
    EXPECT_EQ(location->GetPagePath().GetText(), QString()) << "the location given stays untouched";
}

TEST_F(DocumentReportsTest, UnreachableReportsAreDroppedAndStayUnreachable)
{
    TDocumentReportList list;
    list.Add(TDocumentReport::CreateMessage(rkError, QString(), nullptr, QStringLiteral("no place")));
    list.Add(TDocumentReport::CreateMessage(rkError, QString(), PageLocation(0), QStringLiteral("on A")));
    list.Add(TDocumentReport::CreateMessage(rkError, QString(), PageLocation(1), QStringLiteral("on B")));
    // A reference into the list, not to be used after DropUnreachable has removed this report.
    TDocumentReport& onB = list.Items(2);
    EXPECT_TRUE(list.Items(0).IsReachable());
    EXPECT_TRUE(onB.IsReachable());

    TXmlNode root = Document->Xml().DocumentElement();
    // RemoveChild hands back the node, so the same one can be put in again below.
    const TXmlNode b = root.RemoveChild(root.LastChild());
    EXPECT_FALSE(onB.IsReachable());
    root.AppendChild(b);
    EXPECT_FALSE(onB.IsReachable()) << "once unreachable, always unreachable";
    // Taken out once more, so that only A is in the document when the list is cleaned.
    root.RemoveChild(b);

    list.DropUnreachable();
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.Items(0).Text, QStringLiteral("no place"));
    EXPECT_EQ(list.Items(1).Text, QStringLiteral("on A"));
    EXPECT_TRUE(list.Items(0).IsReachable()) << "a report without place is always reachable";
    // Now A goes too, and just the report that never had a location remains.
    root.RemoveChild(root.FirstChild());
    list.DropUnreachable();
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.Items(0).Text, QStringLiteral("no place"));
}

} // namespace
