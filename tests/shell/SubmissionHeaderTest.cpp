/*
 * Tests the header of a submission window: where its company, recipient, title and note controls
 * sit, what they show for a given submission, and how clicks and typing act on it. The fixture
 * tests share one shape: companies go into the store through AddSubjects, a submission is
 * prepared, and a THeaderHost puts a header for it into a shown window. Control then passes
 * through real mouse and key events, and the checks look at both the controls and the submission.
 * Where a test changes the submission directly, it calls Refresh before it looks at the controls
 * again. The plain tests check the layout, colour and row-count functions without a window.
 */
#include "foundation/system/VexCommon.h"
#include "foundation/text/DateTimeText.h"
#include "shell/submission/TSubjectListForm.h"
#include "shell/submission/TSubmissionHeaderFrame.h"
#include "shell/submission/TSubmissionRecipientForm.h"
#include "store/TSubmissionChannelList.h"
#include "tests/shell/SubmissionWindowFixture.h"
#include "ui/controls/TActiveImage.h"
#include "ui/controls/TArtButton.h"
#include "ui/controls/TArtEdit.h"
#include "ui/html/THtmlLabel.h"
#include "ui/listing/TArtVirtualStringTree.h"

#include <QLabel>

namespace {

// A header in a shown window of its own, made as the presenter makes it.
struct THeaderHost
{
    // The transaction serves only to build the header and is committed before the window is shown.
    // The window has to be exposed before a test goes on, because isVisible is false for a child
    // of a window not yet shown and the tests click on the controls. The width of 700 is the one
    // later checked with HeaderEditRight(700); the height stays as the header chose it, 80 or 89
    // depending on the companies.
    THeaderHost(PureRef<YSubmission> submission, YDbaseConnection* connection) : Submission(std::move(submission))
    {
        const PureRef<YDbaseTransactionControl> transaction = connection->NewTransaction();
        Header = PureNew<TSubmissionHeaderFrame>(Submission, &Window, transaction.get()).get();
        transaction->Commit();
        Window.setGeometry(20, 20, 800, 200);
        Header->move(0, 0);
        Header->resize(700, Header->height());
        Window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    // Declared before Window, so it is destroyed after it: the host's reference to the submission
    // outlasts the window that holds the header.
    PureRef<YSubmission> Submission;
    QWidget Window;
    // A plain pointer that holds no reference, for use only while the host exists.
    TSubmissionHeaderFrame* Header;
};

} // namespace

using SubmissionHeaderTest = SubmissionWindowFixture;

TEST(TSubmissionHeaderFrame, EditsReachTwoThirdsOfTheWidthWithinLimits)
{
    // The expected values fit 65 percent of the width, rounded, between 440 and 600: 700 gives
    // 455, and 701 gives 455.65, hence 456. A width of 500 would give 325 and is raised to 440;
    // 2000 would give 1300 and is cut to 600.
    EXPECT_EQ(HeaderEditRight(500), 440);
    EXPECT_EQ(HeaderEditRight(700), 455);
    EXPECT_EQ(HeaderEditRight(701), 456);
    EXPECT_EQ(HeaderEditRight(2000), 600);
    // The flow counts as well as the state: 3 is green for an outgoing submission but grey for an
    // incoming one. An outgoing 7 gets the same grey.
    EXPECT_EQ(SubmissionStateColor(TSubmissionFlow::Outgoing, 3), QColor(0x07, 0x91, 0x00));
    EXPECT_EQ(SubmissionStateColor(TSubmissionFlow::Outgoing, 2), QColor(0xdd, 0x18, 0x30));
    EXPECT_EQ(SubmissionStateColor(TSubmissionFlow::Outgoing, 7), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(SubmissionStateColor(TSubmissionFlow::Incoming, 3), QColor(0x80, 0x80, 0x80));
}

TEST_F(SubmissionHeaderTest, CompanyRowAppearsOnlyWithSeveralCompanies)
{
    // The inner block ends the first host before Beta is added, so the second header is built with
    // both companies in the store.
    AddSubjects({{QStringLiteral("Alfa"), 0}});
    {
        THeaderHost host(PureNew<TWindowTestSubmission>(), Connection());
        EXPECT_EQ(host.Header->height(), 80);
        EXPECT_TRUE(host.Header->GetSubjectEdit()->isHidden());
        EXPECT_TRUE(host.Header->GetSubjectLabel()->isHidden());
        // Without the company row the two remaining rows keep a margin of 10 from the top and
        // bottom edges of the 80 pixels.
        EXPECT_EQ(host.Header->GetRecipientEdit()->y(), 10);
        EXPECT_EQ(host.Header->GetAnnotationEdit()->y(), 80 - host.Header->GetAnnotationEdit()->height() - 10);
    }
    AddSubjects({{QStringLiteral("Beta"), 0}});
    THeaderHost host(PureNew<TWindowTestSubmission>(), Connection());
    TSubmissionHeaderFrame* header = host.Header;
    EXPECT_EQ(header->height(), 89);
    EXPECT_TRUE(header->GetSubjectEdit()->isVisible());
    EXPECT_EQ(header->GetSubjectEdit()->y(), 0);
    EXPECT_EQ(header->GetSubjectLabel()->text(), QStringLiteral("Od"));
    EXPECT_EQ(header->GetRecipientLabel()->text(), QStringLiteral("Komu"));
    EXPECT_EQ(header->GetSubjectEdit()->x() + header->GetSubjectEdit()->width(), HeaderEditRight(700));
    EXPECT_EQ(header->GetNoteButton()->toolTip(), QStringLiteral("Přidat soukromou poznámku"));
}

TEST_F(SubmissionHeaderTest, IncomingSubmissionShowsTheCounterpartOnTopAndAsksForANote)
{
    AddSubjects({{QStringLiteral("Alfa"), 0}, {QStringLiteral("Beta"), 0}});
    const PureRef<TWindowTestSubmission> submission = PureNew<TWindowTestSubmission>();
    // The flow is set before the host is made, so the header is built as an incoming one. The
    // captions change sides: "Od" now stands at the recipient edit, which takes the top row that
    // the company has in an outgoing submission.
    submission->GetHeader()->SetFlow(TSubmissionFlow::Incoming);
    THeaderHost host(submission, Connection());
    TSubmissionHeaderFrame* header = host.Header;
    EXPECT_EQ(header->GetRecipientLabel()->text(), QStringLiteral("Od"));
    EXPECT_EQ(header->GetRecipientEdit()->y(), 0);
    EXPECT_EQ(header->GetSubjectLabel()->text(), QStringLiteral("Komu"));
    // The company edit is centred in the 89 pixels of the header; an edit 23 high would start at
    // (89 - 23) / 2 = 33.
    EXPECT_EQ(header->GetSubjectEdit()->y(), (89 - header->GetSubjectEdit()->height()) / 2);
    EXPECT_EQ(header->GetNoteEdit()->GetPrompt(), QStringLiteral("Zadejte soukromou poznámku"));
}

TEST_F(SubmissionHeaderTest, StateShowsOnlyOnceSubmittedInItsColourWithItsTime)
{
    AddSubjects({{QStringLiteral("Alfa"), 0}});
    const PureRef<TWindowTestSubmission> submission = PureNew<TWindowTestSubmission>();
    THeaderHost host(submission, Connection());
    EXPECT_TRUE(host.Header->GetStatusLabel()->isHidden());

    // Kept in a variable because the same moment goes into the status and into the expected text.
    const TDateTime delivered = Now();
    // These are plain writes to fields, so the header shows them only after Refresh. State 3 of
    // this outgoing submission gives the green 079100 that the colour test expects.
    submission->Status.Status = 3;
    submission->Status.Text = QStringLiteral("doručeno");
    submission->Status.StateTime = delivered;
    host.Header->Refresh();
    EXPECT_TRUE(host.Header->GetStatusLabel()->isVisible());
    EXPECT_EQ(host.Header->GetStatusLabel()->GetHtmlText(),
              QStringLiteral("<font color=\"#079100\">doručeno %1</font>").arg(RelativeDateTimeText(0, delivered)));
}

TEST_F(SubmissionHeaderTest, NoteButtonShowsTheEmptyNoteAndItsCloseButtonDeletesTheNote)
{
    AddSubjects({{QStringLiteral("Alfa"), 0}});
    const PureRef<TWindowTestSubmission> submission = PureNew<TWindowTestSubmission>();
    THeaderHost host(submission, Connection());
    TSubmissionHeaderFrame* header = host.Header;
    EXPECT_TRUE(header->GetNoteEdit()->isHidden());
    // The click only opens an empty field for the note; the button gives way to it, as the two are
    // not shown together.
    QTest::mouseClick(header->GetNoteButton(), Qt::LeftButton);
    EXPECT_TRUE(header->GetNoteEdit()->isVisible());
    EXPECT_TRUE(header->GetNoteButton()->isHidden());
    EXPECT_TRUE(header->GetNoteEdit()->GetText().isEmpty());
    EXPECT_EQ(header->GetNoteEdit()->GetPrompt(), QStringLiteral("Soukromá poznámka která se neodesílá"));

    submission->SetDescription(QStringLiteral("Zavolat"));
    header->Refresh();
    EXPECT_TRUE(header->GetNoteEdit()->isVisible()) << "a note is shown after every refresh";
    // The icon button does more than hide the field: it also empties the description of the
    // submission, so the text set above is gone.
    QTest::mouseClick(header->GetNoteEdit()->GetIconButton(), Qt::LeftButton);
    EXPECT_TRUE(header->GetNoteEdit()->isHidden());
    EXPECT_TRUE(header->GetNoteButton()->isVisible());
    EXPECT_TRUE(submission->GetDescription().isEmpty());
}

TEST_F(SubmissionHeaderTest, TitleAndCompanyShowTheirTextsAsPlainTextAndTheRecipientItsMarkup)
{
    // The names, the title and the contact carry markup characters on purpose: text put into a
    // label unescaped would be read as HTML and differ from the expected strings.
    AddSubjects({{QStringLiteral("<i>Alfa & syn</i>"), 0}, {QStringLiteral("Beta"), 0}});
    const QString subject = QStringLiteral("<b>A & B</b>");
    const PureRef<TWindowTestSubmission> submission = PureNew<TWindowTestSubmission>();
    submission->SetSubject(Company(QStringLiteral("<i>Alfa & syn</i>")).get());
    submission->SetAnnotation(subject);
    submission->SetChannel(SubmissionChannels()->GetItem(0).get());
    // The first text is the recipient's name and the third goes into grey brackets behind it; the
    // second is left empty. Both are escaped on their own before the font tag is put around the
    // third, so "a<b" becomes "a&lt;b" while the tag stays real markup.
    submission->Contact.Texts = {QStringLiteral("<u>Úřad</u>"), QString(), QStringLiteral("schránka: a<b")};
    THeaderHost host(submission, Connection());
    TSubmissionHeaderFrame* header = host.Header;
    EXPECT_EQ(header->GetAnnotationEdit()->GetText(), subject);
    EXPECT_EQ(header->GetAnnotationEdit()->GetLabel()->GetHtmlText(), HtmlEscape(subject));
    EXPECT_EQ(header->GetSubjectEdit()->GetLabel()->GetHtmlText(), HtmlEscape(QStringLiteral("<i>Alfa & syn</i>")));
    EXPECT_EQ(header->GetRecipientEdit()->GetLabel()->GetHtmlText(),
              QStringLiteral("&lt;u&gt;Úřad&lt;/u&gt;  <font color=\"clGray\">(schránka: a&lt;b)</font>"));

    // The key goes to the inner edit, and no Refresh or Save follows before the submission is
    // checked.
    QTest::keyClicks(header->GetAnnotationEdit()->GetInnerEdit(), QStringLiteral("!"));
    EXPECT_EQ(submission->GetAnnotation(), subject + QStringLiteral("!")) << "edits write straight through";
}

TEST(TSubjectListForm, ShowsHalfTheRoomButAtLeastFiveRows)
{
    // The result is half the room, raised to five, then limited by the room and by the number of
    // companies, but never under one. Room 6 gives 3, raised to 5; room 3 allows only 3 of those
    // 5; room 0 still gives 1. Room 9 with 9 companies gives 4, raised to 5.
    const struct {
        int Room;
        int Companies;
        int Rows;
    } cases[] = {{20, 5, 5}, {20, 30, 10}, {6, 30, 5}, {3, 30, 3}, {0, 5, 1}, {40, 3, 3}, {9, 9, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(SubjectListVisibleRows(c.Room, c.Companies), c.Rows) << c.Room << " " << c.Companies;
}

TEST_F(SubmissionHeaderTest, CompanyListDropsDownChoosesAndClosesOnItsOwnEdit)
{
    QList<QPair<QString, int>> companies;
    for (const char* name : {"Alfa", "Beta", "Gama", "Delta", "Epsilon"})
        companies.append({QString::fromLatin1(name), 0});
    AddSubjects(companies);
    const PureRef<TWindowTestSubmission> submission = PureNew<TWindowTestSubmission>();
    submission->SetSubject(Company(QStringLiteral("Gama")).get());
    THeaderHost host(submission, Connection());
    TArtEdit* edit = host.Header->GetSubjectEdit();

    QTest::mouseClick(edit, Qt::LeftButton);
    // A QPointer turns null when its object is deleted, which is how the test sees that the list
    // was freed and not just hidden.
    QPointer<TSubjectListForm> list = host.Header->GetSubjectList();
    ASSERT_FALSE(list.isNull());
    EXPECT_TRUE(list->isVisible());
    // Five companies make five rows of 23 pixels and 2 more for the frame, 117 in all. The list
    // starts one pixel above the lower edge of the edit, so the two overlap by a line.
    EXPECT_EQ(list->height(), 5 * 23 + 2);
    EXPECT_EQ(list->geometry().topLeft(), edit->mapToGlobal(QPoint(0, edit->height() - 1)));
    EXPECT_EQ(list->width(), edit->width());
    EXPECT_EQ(list->GetSelected()->GetName(), QStringLiteral("Gama"));

    // The press lands on the edit outside the open list, which closes; the
    // rest of that click reaches the edit.
    const QPoint onEdit = edit->rect().center();
    QTest::mousePress(list, Qt::LeftButton, {}, list->mapFromGlobal(edit->mapToGlobal(onEdit)));
    QTest::mouseRelease(edit, Qt::LeftButton, {}, onEdit);
    FlushDeletes();
    EXPECT_TRUE(list.isNull()) << "the list closed on its own edit is freed";
    EXPECT_EQ(host.Header->GetSubjectList(), nullptr) << "and not opened again";

    QTest::qWait(300);
    if (ArtMessageFilter())
        ArtMessageFilter()->Deadline.reset();
    QTest::mouseClick(edit, Qt::LeftButton);
    list = host.Header->GetSubjectList();
    ASSERT_FALSE(list.isNull());
    // Row 1 is Beta, which differs from the selected Gama, so the choice shows in the submission.
    // The edit is checked only after Refresh.
    const QModelIndex beta = list->GetList()->model()->index(1, 0);
    QTest::mouseClick(list->GetList()->viewport(), Qt::LeftButton, {}, list->GetList()->visualRect(beta).center());
    FlushDeletes();
    EXPECT_TRUE(list.isNull());
    EXPECT_EQ(submission->GetSubject()->GetName(), QStringLiteral("Beta"));
    host.Header->Refresh();
    EXPECT_EQ(edit->GetText(), QStringLiteral("Beta"));
}

TEST_F(SubmissionHeaderTest, RecipientDropDownShowsTheFixedChannelAboveTheAlignedRecipientFrame)
{
    AddSubjects({{QStringLiteral("Alfa"), 0}});
    const PureRef<TWindowTestSubmission> submission = PureNew<TWindowTestSubmission>();
    submission->SetChannel(SubmissionChannels()->GetItem(0).get());
    THeaderHost host(submission, Connection());
    QTest::mouseClick(host.Header->GetRecipientEdit(), Qt::LeftButton);
    TSubmissionRecipientForm* form = host.Header->GetRecipientForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    TArtEdit* channel = form->GetChannelEdit();
    EXPECT_EQ(channel->GetText(), QStringLiteral("Datové schránky"));
    EXPECT_FALSE(channel->isEnabled());
    EXPECT_FALSE(channel->GetEditable());
    EXPECT_EQ(form->GetChannelLabel()->text(), QStringLiteral("Odeslat přes"));
    auto* frame = dynamic_cast<TTestRecipientFrame*>(form->GetRecipientFrame());
    ASSERT_NE(frame, nullptr);
    // The form keeps 15 pixels around the frame, hence the width less 30. The frame starts at 15,
    // so a caption width of channel x less 15 puts its fields exactly under the channel edit.
    EXPECT_EQ(frame->geometry(), QRect(15, channel->y() + channel->height() + 15, form->width() - 30, frame->height()));
    EXPECT_EQ(frame->GetCaptionWidth(), channel->x() - 15);
    EXPECT_EQ(frame->Edit->mapTo(form, QPoint(0, 0)).x(), channel->x()) << "the fields line up with the channel";
    EXPECT_EQ(form->height(), frame->y() + frame->height() + 15);
    // Each colour part grows by 8 and stops at 255: 240 gives 248, while 250 would give 258 and
    // becomes 255.
    EXPECT_EQ(LightenedButtonFace(QColor(240, 240, 240)), QColor(248, 248, 248));
    EXPECT_EQ(LightenedButtonFace(QColor(250, 100, 0)), QColor(255, 108, 8));

    // Done only hides the form. The second click brings back the same object, so the pointer taken
    // above stays good; the test closes the form itself before the host goes.
    frame->Done();
    EXPECT_FALSE(form->isVisible());
    QTest::mouseClick(host.Header->GetRecipientEdit(), Qt::LeftButton);
    EXPECT_EQ(host.Header->GetRecipientForm(), form) << "the drop-down is kept for the next use";
    form->close();
}
