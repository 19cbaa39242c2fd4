/*
 * Checks how the edit switches between a label, which shows the prompt or the text, and an inner
 * line edit, which takes typing. TEditWindow shows the edit with a second field for the focus to
 * move to and counts the three events. Its Shown reads the label's HTML, and Editing tells whether
 * the inner edit is visible, which can hold without focus once there is text.
 */
#include "ui/controls/TActiveImage.h"
#include "ui/controls/TArtEdit.h"
#include "ui/html/THtmlLabel.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString Prompt = QStringLiteral("Zvolte způsob odeslání");
const QString PromptHtml = QStringLiteral("<font color=\"clSilver\"><i>Zvolte způsob odeslání</i></font>");

// A shown window with the edit and a second edit to take the focus away.
struct TEditWindow
{
    TEditWindow()
    {
        Window.resize(300, 80);
        Edit->setGeometry(10, 10, 200, 23);
        Other->setGeometry(10, 45, 200, 23);
        Edit->SetPrompt(Prompt);
        Edit->OnClick = [this](QObject*) { ++Clicks; };
        Edit->OnButtonClick = [this](QObject*) { ++ButtonClicks; };
        Edit->OnTextChanged = [this](QObject*) { ++TextChanges; };
        Window.show();
        QApplication::setActiveWindow(&Window);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    QString Shown() const { return Edit->GetLabel()->GetHtmlText(); }
    // Needs the window to be shown, since a child of a hidden window reports itself as not
    // visible.
    bool Editing() const { return Edit->GetInnerEdit()->isVisible(); }
    void PressLabel() const { QTest::mouseClick(Edit->GetLabel(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); }

    // Declared first because the initialisers below pass it as parent; it also deletes both
    // children.
    QWidget Window;
    TArtEdit* Edit = new TArtEdit(&Window);
    QLineEdit* Other = new QLineEdit(&Window);
    int Clicks = 0;
    int ButtonClicks = 0;
    int TextChanges = 0;
};

} // namespace

TEST(TArtEdit, PromptShowsOnlyWhileEmptyEnabledAndNotEdited)
{
    TEditWindow w;
    EXPECT_EQ(w.Shown(), PromptHtml);
    EXPECT_FALSE(w.Editing());

    w.Edit->setEnabled(false);
    EXPECT_EQ(w.Shown(), QString());
    w.Edit->setEnabled(true);
    EXPECT_EQ(w.Shown(), PromptHtml);

    w.PressLabel();
    EXPECT_TRUE(w.Editing());
    EXPECT_TRUE(w.Edit->GetInnerEdit()->hasFocus());
    EXPECT_EQ(w.Clicks, 1);
}

TEST(TArtEdit, TypingFiresTextChangedAndClearingBringsThePromptBackOnlyAfterFocusLeaves)
{
    TEditWindow w;
    w.PressLabel();
    QTest::keyClicks(w.Edit->GetInnerEdit(), QStringLiteral("ab"));
    // There is one event per change: two letters make two, and the two backspaces below bring the
    // count to four.
    EXPECT_EQ(w.TextChanges, 2);
    EXPECT_EQ(w.Edit->GetText(), QStringLiteral("ab"));

    QTest::keyClick(w.Edit->GetInnerEdit(), Qt::Key_Backspace);
    QTest::keyClick(w.Edit->GetInnerEdit(), Qt::Key_Backspace);
    EXPECT_EQ(w.TextChanges, 4);
    EXPECT_TRUE(w.Editing());

    w.Other->setFocus();
    // The switch back to the label may come after setFocus has returned, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.Editing(); }));
    EXPECT_EQ(w.Shown(), PromptHtml);
}

TEST(TArtEdit, FocusLeavingWithTextKeepsItShown)
{
    TEditWindow w;
    w.PressLabel();
    QTest::keyClicks(w.Edit->GetInnerEdit(), QStringLiteral("ISDS"));
    w.Other->setFocus();
    // Running the pending events gives a late switch to the label its chance before the inner edit
    // is checked.
    QApplication::processEvents();
    EXPECT_TRUE(w.Editing());
    EXPECT_EQ(w.Shown(), QStringLiteral("ISDS"));
}

TEST(TArtEdit, TextFromCodeIsShownWithoutTextChanged)
{
    TEditWindow w;
    w.Edit->SetText(QStringLiteral("Datová schránka"));
    EXPECT_EQ(w.Shown(), QStringLiteral("Datová schránka"));
    EXPECT_TRUE(w.Editing());
    // Text set from code must look untouched by the user: no modified flag and no event.
    EXPECT_FALSE(w.Edit->GetInnerEdit()->isModified());
    w.Edit->SetText(QString());
    EXPECT_EQ(w.Shown(), PromptHtml);
    EXPECT_FALSE(w.Editing());
    EXPECT_EQ(w.TextChanges, 0);
}

TEST(TArtEdit, NonEditableNeverEditsButStillClicks)
{
    TEditWindow w;
    w.Edit->SetEditable(false);
    w.PressLabel();
    // Sent to the edit itself and not to the label; both routes count one click.
    QTest::mouseClick(w.Edit, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_FALSE(w.Editing());
    EXPECT_EQ(w.Clicks, 2);
    QTest::mousePress(w.Edit->GetLabel(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // y = 60 is below the 23-pixel edit, so the release is outside and makes no click.
    QTest::mouseRelease(w.Edit->GetLabel(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 60));
    EXPECT_EQ(w.Clicks, 2);
    w.Edit->SetText(QStringLiteral("Přímé podání"));
    EXPECT_FALSE(w.Editing());
    EXPECT_EQ(w.Shown(), QStringLiteral("Přímé podání"));
    EXPECT_EQ(w.Edit->cursor().shape(), Qt::ArrowCursor);
}

TEST(TArtEdit, IconButtonSitsAtTheRightAndFiresItsOwnEvent)
{
    TEditWindow w;
    TActiveImage* icon = w.Edit->GetIconButton();
    EXPECT_FALSE(icon->isVisible());

    struct TCase
    {
        TArtEditButton Button;
        int Segment;
    } const cases[] = {{TArtEditButton::ebDropArrow, 3}, {TArtEditButton::ebClose, 0}};
    for (const TCase& c : cases) {
        w.Edit->SetButton(c.Button);
        EXPECT_TRUE(icon->isVisible());
        EXPECT_EQ(icon->GetGlyphSegment(), c.Segment);
    }
    // The 25-pixel icon takes columns 175 to 199 of the 200-pixel edit, and the label ends
    // directly before it.
    EXPECT_EQ(icon->geometry(), QRect(175, 0, 25, 23));
    EXPECT_EQ(w.Edit->GetLabel()->geometry().right(), 174);

    QTest::mouseClick(icon, Qt::LeftButton, Qt::NoModifier, icon->rect().center());
    EXPECT_EQ(w.ButtonClicks, 1);
    EXPECT_EQ(w.Clicks, 0);
    EXPECT_FALSE(w.Editing());

    w.Edit->setEnabled(false);
    EXPECT_FALSE(icon->isVisible());
    w.Edit->SetButton(TArtEditButton::ebNone);
    w.Edit->setEnabled(true);
    EXPECT_FALSE(icon->isVisible());
    // With no icon the label reaches to 194, leaving five columns free at the right.
    EXPECT_EQ(w.Edit->GetLabel()->geometry().right(), 194);
}

TEST(TArtEdit, ButtonHintIsTheIconsToolTip)
{
    TArtEdit edit;
    edit.SetButtonHint(QStringLiteral("Vybrat"));
    EXPECT_EQ(edit.GetIconButton()->toolTip(), QStringLiteral("Vybrat"));
    EXPECT_EQ(edit.GetButtonHint(), QStringLiteral("Vybrat"));
}
