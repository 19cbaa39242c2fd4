/*
 * Tests the side bar that checks a document and lists what it finds. The test document yields one
 * report for each row element, so SetRows() decides how many there are and Severity how grave they
 * are. The fixture attaches the bar to that document inside a plain host widget and counts checks
 * through OnBeforeVerify. A check starts when the pane opens on its check tab or when Verify() is
 * called, and a later change of the document makes the list deal with reports whose row has gone.
 */
#include "filing/editor/TVerifyFrame.h"
#include "filing/editor/TVerifySideBar.h"
#include "tests/filing/FilingTestKinds.h"

#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// A document whose check finds one report of the given severity for each
// "Row" element, placed at that row.
class TRowsDocument : public TTestFilingDocument
{
    PURE_CLASS(TRowsDocument, TTestFilingDocument)
public:
    using TTestFilingDocument::TTestFilingDocument;

    void VerifyDocument(YLocation*, TFormPageList&, TDocumentReportList& reports) override
    {
        int number = 0;
        for (const TXmlNode& row : Xml().DocumentElement().SelectNodes(QStringLiteral("Row"))) {
            // Ties the report to the node of its row; removing that node is what leaves the report
            // without a place.
            const PureRef<TLocation> location =
                PageLocation(this, nullptr,
                             {.Node = row,
                              .PageClass = TestPageClass(QStringLiteral("TRows")),
                              .DocumentPath = QStringLiteral("Root")});
            // Numbers start at 1 here, while the n attribute written by SetRows() starts at 0.
            reports.Add(TDocumentReport::CreateMessage(Severity, QStringLiteral("Řádek %1").arg(++number), location,
                                                       QStringLiteral("Chybí údaj.")));
        }
    }

    TReportKind Severity = rkError;
};

class VerifySideBarTest : public ::testing::Test
{
protected:
    VerifySideBarTest()
    {
        Document = PureNew<TRowsDocument>(SupportKind(QStringLiteral("MFDS_DPH_2025")).get());
        // The rows are loaded before the bar is attached, so the bar starts with a complete
        // document.
        SetRows(3);
        Host.resize(800, 600);
        // The host is the parent and deletes the bar, so the raw pointer needs no delete.
        Bar = new TVerifySideBar(&Host);
        Bar->Frame().OnBeforeVerify = [this](TVerifyFrame*) { ++Checks; };
        Bar->Attach(nullptr, Document.get());
        Host.show();
    }
    // Runs before the members are destroyed, so the bar lets go of the document while both still
    // exist.
    ~VerifySideBarTest() override { Bar->Detach(); }

    // SetRows(3) loads a root F with three rows, n running from 0 to 2, and replaces the former
    // content.
    void SetRows(int count)
    {
        QString text = QStringLiteral("<F>");
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("<Row n=\"%1\"/>").arg(i);
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(text + QStringLiteral("</F>"));
        Document->LoadXml(xml);
    }

    // Needs at least one row. The node is taken out of the XML directly, so Changed(0) has to
    // announce it to the bar.
    void RemoveFirstRow()
    {
        TXmlNode root = Document->Xml().DocumentElement();
        root.RemoveChild(root.SelectSingleNode(QStringLiteral("Row")));
        Document->Changed(0);
    }

    bool StruckOut(int row) const
    {
        // A row without a font of its own gives an invalid value, which counts as not struck out.
        const QVariant font = Bar->Frame().Tree().model()->index(row, 0).data(Qt::FontRole);
        return font.isValid() && font.value<QFont>().strikeOut();
    }

    PureRef<TRowsDocument> Document;
    QWidget Host;
    TVerifySideBar* Bar;
    int Checks = 0;
};

} // namespace

TEST_F(VerifySideBarTest, OpeningTheCheckTabChecksAndTheResultsTabDoesNot)
{
    EXPECT_EQ(Checks, 0) << "nothing while collapsed";
    Bar->SetExpanded(true);
    EXPECT_EQ(Checks, 1);
    EXPECT_EQ(Bar->Frame().Reports().GetCount(), 3);
    Bar->SetExpanded(false);
    Bar->SetExpanded(true);
    EXPECT_EQ(Checks, 2) << "reopening checks again";
    // With the results tab in front, the collapse and reopening leave the count at 2. The check is
    // only put off: returning to the check tab raises it to 3.
    Bar->SelectTab(TVerifySideBar::OutcomeTab);
    Bar->SetExpanded(false);
    Bar->SetExpanded(true);
    EXPECT_EQ(Checks, 2) << "the results tab checks nothing";
    Bar->SelectTab(TVerifySideBar::CheckTab);
    EXPECT_EQ(Checks, 3) << "the check pending since the collapse runs on the check tab";
}

TEST_F(VerifySideBarTest, ACleanCheckSaysSoForAWhile)
{
    Document->Severity = rkInfo;
    // Shortened so that the wait for the label to vanish ends well within its 2000 ms.
    Bar->SuccessTimer().setInterval(50);
    // The first argument is the severity from which the pane opens, and the result is the gravest
    // one found. Information lies below a warning, so the success label appears instead.
    EXPECT_EQ(Bar->Verify(rkWarning, true), rkInfo) << "information only counts as clean";
    EXPECT_FALSE(Bar->IsExpanded()) << "below the minimum the pane stays where it is";
    EXPECT_TRUE(Bar->SuccessLabel().isVisibleTo(Bar));
    EXPECT_EQ(Bar->SuccessLabel().text(), QStringLiteral("Nebyly nalezeny chyby"));
    // Equal rectangles mean that no part of the label is clipped, although the pane is collapsed.
    EXPECT_EQ(Bar->SuccessLabel().visibleRegion().boundingRect(), Bar->SuccessLabel().rect())
        << "whole on the collapsed pane's band";
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Bar->SuccessLabel().isVisibleTo(Bar); }, 2000));

    Document->Severity = rkWarning;
    EXPECT_EQ(Bar->Verify(rkWarning, true), rkWarning);
    EXPECT_TRUE(Bar->IsExpanded());
    EXPECT_FALSE(Bar->SuccessLabel().isVisibleTo(Bar));
    EXPECT_EQ(Bar->Frame().FocusedRow(), 0) << "the first report is focused";
    EXPECT_EQ(Bar->Location()->GetNodeId(), Bar->Frame().Reports().Items(0).Location()->GetNodeId());
}

TEST_F(VerifySideBarTest, ADeletedRowsReportsGoWhenTheListIsShortAndAreStruckOutWhenLong)
{
    Bar->Verify(rkInfo, false);
    Bar->Frame().Tree().setCurrentIndex(Bar->Frame().Tree().model()->index(2, 0));
    // The id is kept because the index changes: the report at index 2 moves to 1 when the first
    // row's report goes.
    const QString focusedId = Bar->Frame().Reports().Items(2).Id();
    RemoveFirstRow();
    EXPECT_EQ(Bar->Frame().Reports().GetCount(), 2);
    EXPECT_EQ(Bar->Frame().Reports().Items(Bar->Frame().FocusedRow()).Id(), focusedId)
        << "the focused report stays focused";

    // One more than the limit is enough for the other treatment: the count stays the same, and
    // only the report of the removed row is struck out.
    SetRows(TVerifyFrame::DropUnreachableLimit + 1);
    Bar->Verify(rkInfo, false);
    RemoveFirstRow();
    EXPECT_EQ(Bar->Frame().Reports().GetCount(), TVerifyFrame::DropUnreachableLimit + 1);
    EXPECT_TRUE(StruckOut(0));
    EXPECT_FALSE(StruckOut(1));
}

TEST_F(VerifySideBarTest, SmallChecksShowNoProgressBar)
{
    Bar->SetExpanded(true);
    // A total of 4 shows no bar and a total of 5 does. The bar's value is the step itself, 2, and
    // not a percentage.
    Bar->Progress().Progress(QStringLiteral("Kontrola"), 4, 1, false);
    EXPECT_FALSE(Bar->ProgressBar().isVisibleTo(Bar));
    Bar->Progress().Progress(QStringLiteral("Kontrola"), 5, 2, false);
    EXPECT_TRUE(Bar->ProgressBar().isVisibleTo(Bar));
    EXPECT_EQ(Bar->ProgressBar().value(), 2);
    // The end of the step hides the bar again without a further Progress() call.
    Bar->Progress().StepEnd(QStringLiteral("OK"));
    EXPECT_FALSE(Bar->ProgressBar().isVisibleTo(Bar));
}
