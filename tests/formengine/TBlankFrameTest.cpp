/*
 * Exercises a container of blank items on its own: passing data calls to its children, ordering
 * them, picking the first one for Tab, printing, and joining a section. Fields are created with
 * the frame as parent and then read back through the frame, so every check goes from child to
 * container. The data test works on one XML node and changes only the frame's data path between
 * calls, which moves the place where the same field reads and writes.
 */
#include "foundation/xml/MsXml.h"
#include "formengine/TBlankContainer.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankFrame.h"
#include "formengine/TBlankMark.h"
#include "tests/formengine/RecordingDrawer.h"

#include <gtest/gtest.h>

namespace {

// Builds a 40 by 20 edit bound to the attribute that bears its own name, so "castka" reads and
// writes @castka. Callers do not delete it; it is created with the given parent.
TBlankCustomEdit* Field(TBlankItem* parent, const QString& name, int left, int top)
{
    auto* field = new TBlankCustomEdit(parent);
    field->setObjectName(name);
    field->SetBounds(left, top, 40, 20);
    field->SetXPath(QStringLiteral("@") + name);
    return field;
}

QStringList Names(const TBlankControlList& list)
{
    QStringList names;
    for (TBlankItem* item : list.Items())
        names.append(item->Name());
    return names;
}

TEST(TBlankFrame, HandsDataOnBelowItsDataPath)
{
    TBlankFrame frame;
    TBlankCustomEdit* amount = Field(&frame, QStringLiteral("castka"), 0, 0);
    TXmlDocument document = GlobalMsXml().CreateDocument();
    document.LoadXml(QStringLiteral("<Veta castka=\"5\"><Radek castka=\"7\"/></Veta>"));
    const TXmlNode root = document.DocumentElement();

    frame.LoadData(root, false);
    EXPECT_EQ(amount->GetValue(), u"5");
    frame.SetDataPath(QStringLiteral("Radek"));
    frame.LoadData(root, false);
    EXPECT_EQ(amount->GetValue(), u"7");

    // No Chybi element exists yet. Loading must not create it, while placing and then saving must,
    // so that the 9 lands in Chybi/@castka.
    frame.SetDataPath(QStringLiteral("Chybi"));
    frame.LoadData(root, false);
    EXPECT_FALSE(root.SelectSingleNode(QStringLiteral("Chybi")));
    amount->SetValue(QStringLiteral("9"));
    frame.PlaceData(root, false);
    frame.SaveData(root, false);
    EXPECT_EQ(XmlGetText(root, QStringLiteral("Chybi/@castka")), u"9");
}

TEST(TBlankFrame, KeepsItsControlsInTopThenLeftOrder)
{
    TBlankFrame frame;
    Field(&frame, QStringLiteral("b"), 50, 10);
    Field(&frame, QStringLiteral("a"), 90, 0);
    EXPECT_EQ(Names(frame.GetControls()), QStringList({"a", "b"}));
    // Top is compared before left: c at top 10, left 10 comes after a at top 0 but before b at
    // left 50. It is added after the list was first read, so the order has to be renewed.
    Field(&frame, QStringLiteral("c"), 10, 10);
    EXPECT_EQ(Names(frame.GetControls()), QStringList({"a", "c", "b"}));
}

TEST(TBlankFrame, FirstTabControlSkipsWhatCannotTakeTheFocus)
{
    TBlankFrame frame;
    EXPECT_EQ(frame.FirstTabControl(), nullptr);
    // All four fields share one position, so only tab order and state can decide. The first three
    // are each ruled out for a different reason, which leaves the field with order 3 as both first
    // and last.
    TBlankCustomEdit* hidden = Field(&frame, QStringLiteral("hidden"), 0, 0);
    TBlankCustomEdit* disabled = Field(&frame, QStringLiteral("disabled"), 0, 0);
    TBlankCustomEdit* noStop = Field(&frame, QStringLiteral("noStop"), 0, 0);
    TBlankCustomEdit* taken = Field(&frame, QStringLiteral("taken"), 0, 0);
    int order = 0;
    for (TBlankCustomEdit* field : {hidden, disabled, noStop, taken})
        field->SetTabOrder(order++);
    hidden->SetVisible(false);
    disabled->SetEnabled(false);
    noStop->SetTabStop(false);
    EXPECT_EQ(frame.FirstTabControl(), taken);
    EXPECT_EQ(LastTabControl(frame), taken);
    taken->SetVisible(false);
    EXPECT_EQ(frame.FirstTabControl(), nullptr);
}

TEST(TBlankFrame, PrintsItsChildrenAtTheirPlacesOnlyWhenVisible)
{
    TBlankFrame frame;
    auto* mark = new TBlankMark(&frame);
    mark->SetBounds(30, 40, 13, 13);
    mark->SetChecked(true);
    TRecordingDrawer drawer;
    frame.SetVisible(false);
    frame.PrintTo(drawer);
    EXPECT_TRUE(drawer.Log.isEmpty());
    frame.SetVisible(true);
    // The frame must restore the origin it was given: after printing the mark at 30,40 it is still
    // 100,0. The two log entries are the strokes of the checked mark.
    drawer.PushOrigin(100, 0);
    frame.PrintTo(drawer);
    ASSERT_EQ(drawer.Log.size(), 2);
    EXPECT_EQ(drawer.Origin(), QPoint(100, 0));
}

TEST(TBlankFrame, NamesItselfAndJoinsItsSectionOnce)
{
    TBlankPage page;
    TBlankSection section(&page);
    auto* frame = new TBlankFrame(&page);
    frame->setObjectName(QStringLiteral("Row_1"));
    EXPECT_EQ(frame->GetLocationName(), u"Row:1");
    frame->SetLocationName(QStringLiteral("Row:7"));
    EXPECT_EQ(frame->GetLocationName(), u"Row:7");
    // Joining the same section twice must not list the frame twice.
    frame->SetSection(&section);
    frame->SetSection(&section);
    EXPECT_EQ(section.GetMembers().Count(), 1);
    EXPECT_EQ(frame->GetCluster(), &section);
}

} // namespace
