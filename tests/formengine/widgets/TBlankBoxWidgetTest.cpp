/*
 * Drives a shown form page with keys, focus changes and the clipboard, and checks the outcome on
 * the form items as well as on their widgets. Focus is read back from the items, so a widget that
 * took focus without telling its item would fail. Events are processed after focus is set and
 * before the state is read or keys are sent. One test keeps a second page without widgets, loaded
 * from the same document, as the reference for verification.
 */
#include "formengine/widgets/TBlankEditWidget.h"
#include "tests/formengine/widgets/ShownTestPage.h"

#include <QClipboard>
#include <QLineEdit>

namespace {

// The name of the first edit that reports focus, or an empty string when none does, as when focus
// is on an item that is no edit.
QString FocusedField(const TTestFormPage& page)
{
    for (TBlankCustomEdit* edit : page.Box().findChildren<TBlankCustomEdit*>())
        if (edit->HasFocus())
            return edit->objectName();
    return {};
}

} // namespace

TEST(TBlankBoxWidget, EnterMovesOnShiftEnterBackAltEnterStays)
{
    TShownPage shown;
    shown.WidgetOf<TBlankEditWidget>(u"Name"_qs)->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(FocusedField(shown.Page), u"Name");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(FocusedField(shown.Page), u"Amount1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(FocusedField(shown.Page), u"Amount2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(FocusedField(shown.Page), u"Amount2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(FocusedField(shown.Page), u"Amount1");
    // The first Return only goes from Amount1 back to Amount2; the second has to skip the total
    // and reach Office.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(FocusedField(shown.Page), u"Office") << "the locked total is no tab stop; on to the next page";
}

TEST(TBlankBoxWidget, TypingGoesThroughTheFieldAndTheShownPageVerifiesAsTheHeadlessOne)
{
    TShownPage shown;
    TTestFormPage headless;
    headless.LoadDocument(shown.Document.DocumentElement());
    TBlankEditWidget* amount = shown.WidgetOf<TBlankEditWidget>(u"Amount2"_qs);
    amount->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(amount->hasSelectedText()) << "entering selects the text";
    QTest::keyClicks(amount, u"4x"_qs);
    QTest::keyClick(amount, Qt::Key_Tab);
    EXPECT_EQ(shown.Page.Edit(u"Amount2"_qs).Text(), u"4x");
    // The same invalid amount is set directly on the page without widgets, so any difference
    // between the two results would come from typing through the widget.
    headless.Edit(u"Amount2"_qs).SetText(u"4x"_qs);
    EXPECT_EQ(shown.Page.Verify(), headless.Verify());
    EXPECT_EQ(shown.Page.Verify().size(), 2);
}

TEST(TBlankBoxWidget, AFocusedFieldThatCannotBeEditedShowsNoCaret)
{
    TShownPage shown;
    TBlankEditWidget* total = shown.WidgetOf<TBlankEditWidget>(u"Total"_qs);
    // Focus is set directly because the locked total cannot be reached with Enter.
    total->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(total->hasFocus());
    EXPECT_TRUE(total->isReadOnly());
    EXPECT_FALSE(total->hasSelectedText());
    // One key must change both sides: the widget becomes editable and the item is no longer
    // locked.
    QTest::keyClick(total, Qt::Key_F4);
    EXPECT_FALSE(total->isReadOnly()) << "unlocked by F4";
    EXPECT_FALSE(shown.Page.Edit(u"Total"_qs).Locked());
}

TEST(TBlankBoxWidget, PagesAreCentredAndTheSelectedSectionShowsItsBrackets)
{
    TShownPage shown;
    TBlankPage* first = shown.Page.Box().findChild<TBlankPage*>(u"Page1"_qs);
    // The page is 794 wide and the division drops a remainder: a viewport of 845 would leave 51
    // and put the page at 25.
    EXPECT_EQ(first->Left(), (shown.Widget->viewport()->width() - 794) / 2);
    EXPECT_GT(first->Top(), 0);
    auto* section = shown.Page.Box().findChild<TBlankSection*>(u"SectionA"_qs);
    shown.Page.Box().SelectControl(section);
    ASSERT_NE(section->View(), nullptr);
    EXPECT_TRUE(dynamic_cast<QWidget*>(section->View())->isVisible());
    // Selecting another item must hide the brackets; the section keeps its widget, which is only
    // made invisible.
    shown.Page.Box().SelectControl(&shown.Page.Edit(u"Name"_qs));
    EXPECT_FALSE(dynamic_cast<QWidget*>(section->View())->isVisible());
}

TEST(TBlankBoxWidget, APastedTextsLineBreaksBecomeWhatTheFieldSays)
{
    TShownPage shown;
    TBlankEditWidget* name = shown.WidgetOf<TBlankEditWidget>(u"Name"_qs);
    name->setFocus();
    QApplication::processEvents();
    // Holds all three kinds of break: CR LF, a lone CR and a trailing LF. CR LF counts as one
    // break, so the expected text has three separators, the last at its end.
    QGuiApplication::clipboard()->setText(u"Na Poříčí 7\r\nPraha 1\rCZ\n"_qs);

    shown.Page.Edit(u"Name"_qs).SetPasteLineBreaks(u", "_qs);
    name->clear();
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), u"Na Poříčí 7, Praha 1, CZ, ");
    name->clear();
    name->Paste();
    EXPECT_EQ(name->text(), u"Na Poříčí 7, Praha 1, CZ, ") << "the menu's paste";

    shown.Page.Edit(u"Name"_qs).SetPasteLineBreaks({});
    name->clear();
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    // A plain line edit pastes the same clipboard as the reference, so the test does not depend on
    // how Qt itself renders line breaks.
    QLineEdit bare;
    bare.paste();
    EXPECT_EQ(name->text(), bare.text()) << "a field that says nothing pastes as a bare line edit";
}
