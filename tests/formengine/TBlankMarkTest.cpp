/*
 * Checks the mark, a box that is either checked or not, and the shapes drawn around it. For data,
 * marks are loaded from and saved to attributes of small XML documents, alone or as a pair sharing
 * one attribute. For input, keys and clicks go straight to the mark without a window, and a key
 * acts only when KeyReleased follows KeyPressed. Drawing goes to a recording drawer whose log is
 * compared as text. The rectangle tests join a shape to a mark and watch state pass one way and
 * clicks the other.
 */
#include "foundation/xml/MsXml.h"
#include "formengine/TBlankContainer.h"
#include "formengine/TBlankMark.h"
#include "formengine/shapes/TBlankImage.h"
#include "formengine/shapes/TBlankSimpleShape.h"
#include "tests/formengine/RecordingDrawer.h"

#include <gtest/gtest.h>

namespace {

TXmlDocument Document(const QString& xml)
{
    TXmlDocument document = GlobalMsXml().CreateDocument();
    document.LoadXml(xml);
    return document;
}

// Two marks in one section that share @odpoved, with the codes A and N. The section switch mode
// makes them exclude each other.
struct TMarkPair
{
    TMarkPair()
    {
        for (TBlankMark* mark : {&Yes, &No}) {
            mark->SetSection(&Section);
            mark->SetSwitchMode(TSwitchMode::smSection);
            mark->SetXPath(QStringLiteral("@odpoved"));
        }
        Yes.SetCheckedData(QStringLiteral("A"));
        No.SetCheckedData(QStringLiteral("N"));
    }
    // Both marks are placed before either is saved. They write the same attribute, so this order
    // keeps a place step from running after a code has been saved.
    void Save(const TXmlNode& node)
    {
        for (TBlankMark* mark : {&Yes, &No})
            mark->PlaceData(node, false);
        for (TBlankMark* mark : {&Yes, &No})
            mark->SaveData(node, false);
    }

    // The page comes first so that it is destroyed last; the section and marks, which have it as
    // parent, are gone by then and it does not try to delete them.
    TBlankPage Page;
    TBlankSection Section{&Page};
    TBlankMark Yes{&Page};
    TBlankMark No{&Page};
};

TEST(TBlankMark, MarksOfOneSectionStoreOneCode)
{
    TMarkPair pair;
    TXmlDocument document = Document(QStringLiteral("<Veta/>"));
    TXmlNode node = document.DocumentElement();
    // No is checked first so that checking Yes has something to clear. On saving, the unchecked No
    // must leave the A stored by Yes alone.
    pair.No.SetChecked(true);
    pair.Yes.SetChecked(true);
    EXPECT_FALSE(pair.No.Checked());
    pair.Save(node);
    EXPECT_EQ(node.GetAttribute(QStringLiteral("odpoved")), u"A");

    node.SetAttribute(QStringLiteral("odpoved"), QStringLiteral("N"));
    // Each mark compares the stored N with its own code, so Yes turns off and No turns on without
    // a click.
    pair.Yes.LoadData(node, false);
    pair.No.LoadData(node, false);
    EXPECT_FALSE(pair.Yes.Checked());
    EXPECT_TRUE(pair.No.Checked());

    // With neither mark checked the attribute is removed, not left empty.
    pair.No.ClearData();
    pair.Save(node);
    EXPECT_FALSE(node.GetAttributeNode(QStringLiteral("odpoved")));
}

TEST(TBlankMark, LoadsAnyOfItsCheckedTextsAndSavesTheFirst)
{
    struct TCase
    {
        QString CheckedData;
        bool CaseSensitive;
        QString Stored;
        bool Checked;
    };
    // The bar separates alternatives, so "1" matches the second text of "true|1". "TRUE" matches
    // only when case is ignored.
    const QList<TCase> cases = {
        {"true|1", true, "true", true},   {"true|1", true, "1", true},    {"true|1", true, "TRUE", false},
        {"true|1", false, "TRUE", true},  {"true|1", true, "0", false},   {"", true, "", true},
        {"", true, "x", false},           {"true|1", true, "", false},
    };
    for (const TCase& test : cases) {
        TBlankMark mark;
        mark.SetXPath(QStringLiteral("@a"));
        mark.SetCheckedData(test.CheckedData);
        mark.SetCaseSensitiveData(test.CaseSensitive);
        TXmlDocument document = Document(QStringLiteral("<V/>"));
        // An empty Stored means that the attribute is left out altogether, so those cases load
        // from a node without it.
        if (!test.Stored.isEmpty())
            document.DocumentElement().SetAttribute(QStringLiteral("a"), test.Stored);
        mark.LoadData(document.DocumentElement(), false);
        EXPECT_EQ(mark.Checked(), test.Checked) << test.CheckedData.toStdString() << " " << test.Stored.toStdString();
    }
    TBlankMark mark;
    mark.SetXPath(QStringLiteral("@a"));
    mark.SetCheckedData(QStringLiteral("true|1"));
    mark.SetUncheckedData(QStringLiteral("false"));
    TXmlDocument document = Document(QStringLiteral("<V/>"));
    mark.SetChecked(true);
    // Of the two accepted texts only the first is written. Unchecked, the mark writes its own text
    // "false" instead of dropping the attribute.
    mark.SaveData(document.DocumentElement(), false);
    EXPECT_EQ(document.DocumentElement().GetAttribute(QStringLiteral("a")), u"true");
    mark.SetChecked(false);
    mark.SaveData(document.DocumentElement(), false);
    EXPECT_EQ(document.DocumentElement().GetAttribute(QStringLiteral("a")), u"false");
}

TEST(TBlankMark, AHiddenMarkNeitherPlacesSavesNorLoads)
{
    TBlankMark mark;
    mark.SetXPath(QStringLiteral("@a"));
    mark.SetCheckedData(QStringLiteral("1"));
    // With this on, the missing attribute at the end can only be due to the mark being hidden.
    mark.SetSavingEmpty(true);
    mark.SetVisible(false);
    TXmlDocument document = Document(QStringLiteral("<V a=\"1\"/>"));
    mark.LoadData(document.DocumentElement(), false);
    EXPECT_FALSE(mark.Checked());
    // Setting the state directly still works while hidden. The attribute is removed next, so a
    // save that went through would be seen by its return.
    mark.SetChecked(true);
    document.DocumentElement().RemoveAttribute(QStringLiteral("a"));
    mark.PlaceData(document.DocumentElement(), false);
    mark.SaveData(document.DocumentElement(), false);
    EXPECT_FALSE(document.DocumentElement().GetAttributeNode(QStringLiteral("a")));
}

TEST(TBlankMark, KeysAndClicksToggleOnlyInEditModeAndWhenWritable)
{
    struct TCase
    {
        bool ReadOnly;
        bool EditMode;
        bool Toggles;
    };
    // Only the first case, writable and in edit mode, may toggle. There the click checks the mark,
    // Space clears it and X checks it again.
    for (const TCase& test : {TCase{false, true, true}, TCase{true, true, false}, TCase{false, false, false}}) {
        TBlankMark mark;
        mark.SetReadOnly(test.ReadOnly);
        mark.EditModeChanged(test.EditMode);
        mark.Click();
        EXPECT_EQ(mark.Checked(), test.Toggles);
        for (const int key : {int(Qt::Key_Space), int(Qt::Key_X)}) {
            const bool before = mark.Checked();
            // The key is consumed even when the mark may not change.
            EXPECT_EQ(mark.KeyPressed(key, Qt::NoModifier), TBlankKeyAction::Consumed);
            EXPECT_EQ(mark.Checked(), before) << "the click waits for the key to go up";
            mark.KeyReleased();
            EXPECT_EQ(mark.Checked(), test.Toggles ? !before : before);
        }
    }
    TBlankMark mark;
    EXPECT_EQ(mark.KeyPressed(Qt::Key_Space, Qt::ControlModifier), TBlankKeyAction::None);
    // Delete is left to others while the mark is unchecked, as there is nothing to clear. Once
    // checked, the mark consumes it and clears on release.
    EXPECT_EQ(mark.KeyPressed(Qt::Key_Delete, Qt::NoModifier), TBlankKeyAction::None);
    mark.SetChecked(true);
    EXPECT_EQ(mark.KeyPressed(Qt::Key_Delete, Qt::NoModifier), TBlankKeyAction::Consumed);
    EXPECT_TRUE(mark.Checked());
    mark.KeyReleased();
    EXPECT_FALSE(mark.Checked());
    EXPECT_EQ(mark.KeyPressed(Qt::Key_PageDown, Qt::NoModifier), TBlankKeyAction::ScrollContainer);
}

TEST(TBlankMark, EventsFireOnCheckingClearingAndToggling)
{
    TBlankMark mark;
    QStringList log;
    mark.OnCheckedChange = [&](QObject*) { log.append(QStringLiteral("change")); };
    mark.OnCompute = [&](QObject*) { log.append(QStringLiteral("compute")); };
    // A click reports the change before it asks for computing. Clearing reports only the change,
    // and clearing a mark that is already empty reports nothing, which gives three entries.
    mark.Click();
    mark.ClearData();
    mark.ClearData();
    EXPECT_EQ(log, QStringList({"change", "compute", "change"}));
    EXPECT_TRUE(mark.IsEmpty());
}

TEST(TBlankMark, DrawsTheCrossOnlyWhenCheckedOrPressed)
{
    TBlankMark mark;
    TRecordingDrawer drawer;
    mark.Paint(drawer, false);
    EXPECT_TRUE(drawer.Log.isEmpty());
    // Pressed but unchecked, the mark previews its cross in grey.
    mark.Paint(drawer, true);
    EXPECT_EQ(drawer.Log, QStringList({"line 0,0,13,13 #C0C0C0", "line 12,0,-1,13 #C0C0C0"}));
    drawer.Log.clear();
    mark.SetChecked(true);
    // The checked mark prints in black, and its strokes run between 1 and 12 instead of reaching 0
    // and 13.
    drawer.Target.Device = TBlankDevice::Printer;
    mark.PrintTo(drawer);
    EXPECT_EQ(drawer.Log, QStringList({"line 1,1,12,12 #000000", "line 12,1,1,12 #000000"}));
}

TEST(TBlankRectangle, FollowsItsFieldAndDrawsTheSelectionBorderInside)
{
    TBlankPage page;
    auto* rectangle = new TBlankRectangle(&page);
    rectangle->SetBounds(20, 30, 100, 21);
    TBlankMark mark(&page);
    // Setting the shape links both ways: the rectangle now knows the mark as its focus control.
    mark.SetShape(rectangle);
    EXPECT_EQ(rectangle->FocusControl(), &mark);
    EXPECT_EQ(rectangle->SelectionBorder(), nullptr);

    mark.SelectionChanged(true);
    ASSERT_NE(rectangle->SelectionBorder(), nullptr);
    // One unit inside on each side: 20+1, 30+1, 100-2 and 21-2.
    EXPECT_EQ(rectangle->SelectionBorder()->Bounds(), QRect(21, 31, 98, 19));
    EXPECT_EQ(rectangle->SelectionBorder()->Color(), RgbColor(13, 121, 241));
    // Calls the rectangle directly, past the mark, with another state; the border's colour must
    // follow.
    rectangle->ControlStateChanged(&mark, nullptr, false, 3, true, clWhite);
    EXPECT_EQ(rectangle->SelectionBorder()->Color(), RgbColor(0, 0, 255));

    mark.Colors().SetNormal(RgbColor(255, 255, 128));
    EXPECT_EQ(rectangle->Brush().Color(), RgbColor(255, 255, 128));
    // Hiding the mark hides its shape and drops the selection border, although the mark was never
    // deselected.
    mark.SetVisible(false);
    EXPECT_FALSE(rectangle->IsVisible());
    EXPECT_EQ(rectangle->SelectionBorder(), nullptr);
}

TEST(TBlankRectangle, PassesClicksOnlyWhenAskedTo)
{
    TBlankPage page;
    TBlankRectangle rectangle(&page);
    rectangle.SetBounds(0, 0, 20, 10);
    TBlankMark mark(&page);
    mark.SetShape(&rectangle);
    // The right edge is exclusive: in a width of 20, x 19 still hits and x 20 misses.
    EXPECT_EQ(rectangle.ControlAt(QPoint(19, 9)), &mark);
    EXPECT_EQ(rectangle.ControlAt(QPoint(20, 9)), nullptr);
    rectangle.MouseClick(QPoint(5, 5));
    EXPECT_TRUE(mark.Checked());
    rectangle.SetClickPassing(false);
    EXPECT_EQ(rectangle.ControlAt(QPoint(5, 5)), nullptr);
    // The mark stays checked from the first click; a passed click would have cleared it.
    rectangle.MouseClick(QPoint(5, 5));
    EXPECT_TRUE(mark.Checked());
}

TEST(TBlankRectangle, DrawsItsFillAndOnlyItsVisibleSides)
{
    TBlankRectangle rectangle;
    rectangle.SetBounds(0, 0, 20, 10);
    TRecordingDrawer drawer;
    // Without sides the fill is still drawn. With the bottom side alone, one horizontal line is
    // added at 10, the height, from 0 to 20.
    rectangle.SetVisibleSides(0);
    rectangle.PrintTo(drawer);
    EXPECT_EQ(drawer.Log, QStringList({"fill 0,0,20,10 #FFFFFF"}));
    drawer.Log.clear();
    rectangle.SetVisibleSides(SideBit(TRectSide::rsBottom));
    rectangle.PrintTo(drawer);
    EXPECT_EQ(drawer.Log, QStringList({"fill 0,0,20,10 #FFFFFF", "side h 10 0-20 1"}));
}

TEST(TBlankImage, DrawsItsPictureOverItsBounds)
{
    TBlankImage image;
    image.SetBounds(0, 0, 40, 30);
    TRecordingDrawer drawer;
    image.PrintTo(drawer);
    // Without a picture nothing is drawn, not even a background. With one, it is drawn at the full
    // size of the bounds, 40 by 30.
    EXPECT_TRUE(drawer.Log.isEmpty());
    image.SetPicture(QStringLiteral(":/forms/a.png"));
    image.PrintTo(drawer);
    EXPECT_EQ(drawer.Log, QStringList({"picture :/forms/a.png 40,30"}));
}

} // namespace
