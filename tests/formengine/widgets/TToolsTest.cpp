/*
 * Checks how a set of actions grouped by category is merged into menus, tool bars and image lists
 * that belong to someone else, and taken out again. The host marks the spot with a placeholder
 * entry naming a category; merging hides the placeholder and inserts that category's actions after
 * it. Unmerging removes the inserted actions and leaves the host's own entries.
 */
#include "formengine/TBlankPopupMenu.h"
#include "formengine/widgets/TBlankTools.h"

#include <QMenu>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// The captions of a menu's entries, "[x]" for hidden ones, "|" for separators.
QStringList Captions(const QMenu& menu)
{
    QStringList captions;
    for (const QAction* action : menu.actions()) {
        QString caption = action->isSeparator() ? u"|"_qs : action->text();
        // A hidden separator would come out as "[|]", so type and visibility can both be read from
        // one string.
        captions.append(action->isVisible() ? caption : u'[' + caption + u']');
    }
    return captions;
}

// The methods are empty because only their addresses matter, as the identity of a handler.
class THandlerOwner
{
public:
    void One() {}
    void Two() {}
};

} // namespace

TEST(TTools, MergingTwiceInsertsTwiceAndOneUnmergeRemovesExactlyTheTagged)
{
    TBlankTools tools;
    tools.AddAction(u"Vyjmout"_qs, u"PopupMenu"_qs, std::nullopt, u"Ctrl+X"_qs, 0);
    // A caption of "-" becomes a separator in the merged menu.
    tools.AddAction(u"-"_qs, u"PopupMenu"_qs, std::nullopt, QString(), -1);
    tools.AddAction(u"Kopírovat"_qs, u"PopupMenu"_qs, std::nullopt, QString(), 1);
    QMenu menu;
    menu.addAction(u"Vlastní"_qs);
    // The prefix is in lower case here and is "BlankTools:" in the other tests; both are
    // recognised.
    menu.addAction(u"blanktools:PopupMenu"_qs);
    menu.addAction(u"Poslední"_qs);

    tools.MergeIntoMenu(&menu);
    // The shortcut is joined to the caption by a tab, which is how Qt menus set off a key text.
    // The placeholder is hidden rather than removed, so a later merge can still find its place.
    EXPECT_EQ(Captions(menu), (QStringList{u"Vlastní"_qs, u"[blanktools:PopupMenu]"_qs, u"Vyjmout\tCtrl+X"_qs, u"|"_qs,
                                           u"Kopírovat"_qs, u"Poslední"_qs}));
    tools.MergeIntoMenu(&menu);
    // The three entries of the host plus three inserted by each of the two merges.
    EXPECT_EQ(menu.actions().size(), 9);
    tools.UnmergeFromMenu(&menu);
    EXPECT_EQ(Captions(menu), (QStringList{u"Vlastní"_qs, u"[blanktools:PopupMenu]"_qs, u"Poslední"_qs}));
    // The host's own entry carries no MergeTag, the mark by which unmerging tells inserted entries
    // from the rest.
    EXPECT_FALSE(menu.actions()[0]->property("MergeTag").isValid());
}

TEST(TTools, APlaceholderSeparatorShowsOnlyForACategoryWithActions)
{
    TBlankTools tools;
    tools.AddAction(u"Vyjmout"_qs, u"EditorMenu"_qs, std::nullopt, QString(), 0);
    QMenu menu;
    QAction* full = menu.addSeparator();
    // A separator placeholder names its category in the tool tip instead of the text.
    full->setToolTip(u"BlankTools:EditorMenu"_qs);
    QAction* empty = menu.addSeparator();
    empty->setToolTip(u"BlankTools:PopupMenu"_qs);
    // Made visible beforehand, so that a hidden state afterwards can only come from the merge.
    empty->setVisible(true);
    tools.MergeIntoMenu(&menu);
    EXPECT_TRUE(full->isVisible());
    EXPECT_FALSE(empty->isVisible());
}

TEST(TTools, AFieldMenuSubmenuIsNamedAfterCategoryAndItemAndHoldsItsEntries)
{
    TBlankPopupMenu menu;
    auto* plain = new TBlankMenuItem(&menu);
    plain->setObjectName(u"Pridat"_qs);
    plain->Caption = u"Přidat řádek"_qs;
    plain->ShortCut = u"Ctrl+N"_qs;
    auto* sub = new TBlankMenuItem(&menu);
    sub->setObjectName(u"Vzory"_qs);
    sub->Caption = u"Vzory"_qs;
    auto* inner = new TBlankMenuItem(sub);
    inner->Caption = u"První vzor"_qs;
    int clicks = 0;
    inner->OnClick = [&](QObject*) { ++clicks; };

    TBlankTools tools;
    // The tree is flattened into three actions: the plain item, the submenu and the submenu's
    // entry. The submenu opens a category of its own, named "PopupMenu" + "Vzory" =
    // "PopupMenuVzory", and its entry is filed under that category.
    tools.AddMenuItems(menu, u"PopupMenu"_qs, true);
    ASSERT_EQ(tools.Actions().size(), 3);
    EXPECT_EQ(tools.Actions()[0]->text(), u"Přidat řádek\tCtrl+N");
    EXPECT_EQ(tools.Actions()[1]->objectName(), u"PopupMenuSubmenu_PopupMenuVzory");
    EXPECT_EQ(tools.Actions()[1]->SubCategory(), u"PopupMenuVzory");
    EXPECT_EQ(tools.Actions()[2]->Category(), u"PopupMenuVzory");

    QMenu target;
    target.addAction(u"BlankTools:PopupMenu"_qs);
    tools.MergeIntoMenu(&target);
    // Index 0 is the hidden placeholder and 1 is the plain item, so the submenu is at 2.
    QMenu* submenu = target.actions()[2]->menu();
    ASSERT_NE(submenu, nullptr);
    EXPECT_TRUE(target.actions()[2]->isEnabled()) << "a submenu has no handler and stays enabled";
    ASSERT_EQ(submenu->actions().size(), 1);
    // Triggering the merged action must reach the OnClick of the menu item it was made from.
    submenu->actions()[0]->trigger();
    EXPECT_EQ(clicks, 1);
}

TEST(TTools, EnableHandlerActionsTouchesOnlyTheHandlersActions)
{
    THandlerOwner owner;
    TBlankTools tools;
    tools.AddAction(u"Jedna"_qs, u"PopupMenu"_qs, TBlankActionHandler(&owner, &THandlerOwner::One), QString(), -1);
    tools.AddAction(u"Dva"_qs, u"PopupMenu"_qs, TBlankActionHandler(&owner, &THandlerOwner::Two), QString(), -1);
    TTools& base = tools;
    base.EnableHandlerActions(false, TBlankActionHandler(&owner, &THandlerOwner::One));
    EXPECT_FALSE(tools.Actions()[0]->isEnabled());
    EXPECT_TRUE(tools.Actions()[1]->isEnabled());
    THandlerOwner unused;
    struct TOther
    {
        void Three() {}
    } other;
    // A method of an unrelated class matches neither action, so both keep their state.
    base.EnableHandlerActions(false, TBlankActionHandler(&other, &TOther::Three));
    EXPECT_FALSE(tools.Actions()[0]->isEnabled());
    EXPECT_TRUE(tools.Actions()[1]->isEnabled());
    // The handler names another object but the same method, One, and still matches the action that
    // was registered with owner.
    base.EnableHandlerActions(true, TBlankActionHandler(&unused, &THandlerOwner::One));
    EXPECT_TRUE(tools.Actions()[0]->isEnabled()) << "compared by code only";
}

TEST(TTools, SmallerImagesAreCentredInALargerListAndRemovedAgain)
{
    TBlankTools tools;
    tools.AddAction(u"Vyjmout"_qs, u"PopupMenu"_qs, std::nullopt, QString(), 0);
    // The list starts with one image of its own, so the images of the tools land behind it: 1 + 7
    // = 8, and the action's image index moves from 0 to 0 + 1 = 1. Removing them has to undo both
    // the list and the index.
    TImageList list;
    list.ImageSize = QSize(24, 24);
    QPixmap own(24, 24);
    own.fill(Qt::blue);
    list.Images.append(own);
    tools.AddImagesTo(&list);
    ASSERT_EQ(list.Images.size(), 8);
    EXPECT_EQ(tools.Actions()[0]->ImageIndex(), 1);
    const QImage cut = list.Images[1].toImage();
    const QImage glyph = tools.Images().Images[0].toImage();
    EXPECT_EQ(cut.size(), QSize(24, 24));
    // A 16 x 16 glyph in a 24 x 24 cell leaves (24 - 16) / 2 = 4 pixels on each side. The glyph is
    // converted first because QImages of different formats never compare equal. The corner pixel
    // checked next lies in that margin and must be transparent.
    EXPECT_EQ(cut.copy(4, 4, 16, 16), glyph.convertToFormat(cut.format())) << "centred at 4, 4";
    EXPECT_EQ(qAlpha(cut.pixel(0, 0)), 0);
    tools.RemoveImagesFrom(&list);
    EXPECT_EQ(list.Images.size(), 1);
    EXPECT_EQ(tools.Actions()[0]->ImageIndex(), 0);
    EXPECT_FALSE(tools.ImagesAppended());
}

TEST(TTools, MergingIntoAToolBarInsertsButtonsAfterThePlaceholder)
{
    TBlankTools tools;
    tools.AddAction(u"Vyjmout"_qs, u"EditorMenu"_qs, std::nullopt, QString(), 0);
    tools.AddAction(u"Kopírovat"_qs, u"EditorMenu"_qs, std::nullopt, QString(), 1);
    QToolBar bar;
    bar.addAction(u"Uložit"_qs);
    bar.addAction(u"BlankTools:EditorMenu"_qs);
    bar.addAction(u"Tisk"_qs);
    EXPECT_TRUE(tools.MergeIntoToolBar(&bar));
    // Hidden actions are bracketed as in Captions, which takes only a QMenu.
    QStringList texts;
    for (const QAction* action : bar.actions())
        texts.append(action->isVisible() ? action->text() : u'[' + action->text() + u']');
    EXPECT_EQ(texts, (QStringList{u"Uložit"_qs, u"[BlankTools:EditorMenu]"_qs, u"Vyjmout"_qs, u"Kopírovat"_qs,
                                  u"Tisk"_qs}));
    tools.UnmergeFromToolBar(&bar);
    // The hidden placeholder still counts, so the three original actions are left.
    EXPECT_EQ(bar.actions().size(), 3);
}
