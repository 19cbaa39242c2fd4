/*
 * Tests the box as the root of a tree of pages, sections and fields: page layout, selection,
 * loading and saving of XML, location paths and section membership. Most tests build a small tree
 * by passing the parent to each constructor, act on the box or page, and then check the items or
 * the document. Sections group items that have another parent, so the tests also delete either
 * side and look for leftover links. The last test compares the contract lookup with dynamic_cast.
 */
#include "foundation/xml/MsXml.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankFrame.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankSection.h"

#include <gtest/gtest.h>

namespace {

// A box with pages of the given widths, 100 high, in tab order.
struct TPagesBox
{
    explicit TPagesBox(std::initializer_list<int> widths)
    {
        int order = 0;
        for (const int width : widths) {
            auto* page = new TBlankPage(&Box);
            page->SetBounds(0, 0, width, 100);
            page->SetTabOrder(order++);
            Pages.append(page);
        }
    }

    TBlankBox Box;
    QList<TBlankPage*> Pages;
};

// Records 1144 as the items see it.
class TSelectionRecorder : public TBlankCustomEdit
{
public:
    using TBlankCustomEdit::TBlankCustomEdit;
    // Must be set before the item is first selected or deselected, as it is used without a check.
    QStringList* Log = nullptr;
    void SelectionChanged(bool selected) override
    {
        Log->append(objectName() + (selected ? u"+" : u"-"));
        TBlankCustomEdit::SelectionChanged(selected);
    }
};

} // namespace

TEST(TBlankBox, LayoutPagesCentresWithAClampedMarginOrLaysFlush)
{
    struct TCase
    {
        const char* Name;
        int ClientWidth;
        bool BarShown;
        // Half the spare width beside the first page, at most 35. At 700 that is (700 - 600) / 2 =
        // 50, cut to 35. With the bar hidden its 17 pixels are taken off first: (640 - 17 - 600) /
        // 2 gives 11.
        int Margin;
        // Top margin, page height and gap, where the gap is the margin plus 2. It therefore
        // shrinks to 2 when the pages lie flush.
        int SecondTop;
        // Centred without the clamp and without the reserve for the bar: 50 at 700, and 20 at 640
        // whether or not the bar is shown.
        int Left;
    };
    const TCase cases[] = {
        {"700 with the bar: 50 clamped to 35, gap 37", 700, true, 35, 35 + 100 + 37, 50},
        {"640 with the bar: 20, gap 22", 640, true, 20, 20 + 100 + 22, 20},
        {"640 without the bar leaves room for it", 640, false, 11, 11 + 100 + 13, 20},
        {"600 is flush with a 2-pixel gap", 600, true, 0, 102, 0},
    };
    for (const TCase& c : cases) {
        TPagesBox box{600, 500};
        const int margin = box.Box.LayoutPages({c.ClientWidth, c.BarShown, 17});
        EXPECT_EQ(margin, c.Margin) << c.Name;
        EXPECT_EQ(box.Pages[0]->Top(), c.Margin) << c.Name;
        EXPECT_EQ(box.Pages[0]->Left(), c.Left) << c.Name;
        EXPECT_EQ(box.Pages[1]->Top(), c.SecondTop) << c.Name;
    }

    // Centring the 900-wide page in 600 would put it at -150. The flush layout must keep it at 0.
    TPagesBox wide{600, 900};
    wide.Box.LayoutPages({600, true, 17});
    EXPECT_EQ(wide.Pages[1]->Left(), 0) << "flush whatever the later pages' widths";
    TPagesBox hidden{600, 600, 600};
    hidden.Pages[1]->SetVisible(false);
    hidden.Box.LayoutPages({640, true, 17});
    // The third page takes the very place the second would have had.
    EXPECT_EQ(hidden.Pages[2]->Top(), 20 + 100 + 22) << "a hidden page takes no room";
}

TEST(TBlankBox, CurrentPageShowsMostOfTheVisibleAreaAndTheEarlierWinsATie)
{
    TPagesBox box{600, 600};
    box.Box.LayoutPages({640, true, 17});
    box.Box.SetVisibleArea(QRect(0, 0, 640, 100));
    EXPECT_EQ(box.Box.GetCurrentPage(), box.Pages[0]);
    // Rows 131 to 230 lie wholly below the first page, which ends at 120.
    box.Box.SetVisibleArea(QRect(0, 131, 640, 100));
    EXPECT_EQ(box.Box.GetCurrentPage(), box.Pages[1]);
    // Page 1 spans 20..120, page 2 142..242: 20 rows of each are shown.
    box.Box.SetVisibleArea(QRect(0, 100, 640, 62));
    EXPECT_EQ(box.Box.GetCurrentPage(), box.Pages[0]);
    box.Box.SetVisibleArea(QRect(0, 5000, 640, 100));
    // With no page in the visible area there is no current page, so callers must expect null.
    EXPECT_EQ(box.Box.GetCurrentPage(), nullptr);
}

TEST(TBlankBox, SelectingSendsToThePreviousThenTheNewItemAndNothingForTheSameItem)
{
    TBlankBox box;
    QStringList log;
    auto* page = new TBlankPage(&box);
    auto* a = new TSelectionRecorder(page);
    auto* b = new TSelectionRecorder(page);
    a->setObjectName(u"A"_qs);
    b->setObjectName(u"B"_qs);
    a->Log = b->Log = &log;
    int changes = 0;
    box.OnSelectedChange = [&](QObject*, TChangeOrigin) { ++changes; };

    box.SelectControl(a);
    box.SelectControl(b);
    // The old item is told before the new one, so at no point do two items believe they are
    // selected.
    EXPECT_EQ(log, (QStringList{u"A+"_qs, u"A-"_qs, u"B+"_qs}));
    EXPECT_EQ(changes, 2);
    box.SelectControl(b);
    EXPECT_EQ(log.size(), 3);
    EXPECT_EQ(changes, 2);
    delete b;
    EXPECT_EQ(box.Selected(), nullptr) << "a selected item that goes is no longer selected";
    // Deleting the selected item notifies as well, which makes the third change.
    EXPECT_EQ(changes, 3);
    box.SelectControl(a);
    // Called by hand while the page still exists. The selected item is merely a child of the
    // removed control, so the check has to look at ancestors too.
    box.ControlRemoved(page);
    EXPECT_EQ(box.Selected(), nullptr) << "nor is one whose page goes";
}

TEST(TBlankBox, LoadingFiresNoDataChangeButEditingDoes)
{
    TBlankBox box;
    auto* page = new TBlankPage(&box);
    auto* field = new TBlankCustomEdit(page);
    field->SetXPath(u"@a"_qs);
    int changes = 0;
    box.OnDataChange = [&](QObject*, bool) { ++changes; };
    TXmlDocument document = GlobalMsXml().CreateDocument();
    document.LoadXml(u"<R a=\"1\"/>"_qs);
    // The field is filled from the document, yet the handler must stay silent, or a freshly loaded
    // form would count as edited.
    box.LoadData(document.DocumentElement(), false);
    EXPECT_EQ(field->Text(), u"1");
    EXPECT_EQ(changes, 0);
    field->SetText(u"2"_qs);
    EXPECT_EQ(changes, 1);
}

TEST(TBlankBox, AHiddenPageNeitherSavesNorLoadsNorReports)
{
    TBlankBox box;
    auto* page = new TBlankPage(&box);
    page->SetXPath(u"Strana"_qs);
    auto* field = new TBlankCustomEdit(page);
    field->SetXPath(u"@a"_qs);
    field->SetFillingMode(TFillingMode::fmMandatory);
    // Hiding the page has to shut out the fields inside it, although the field itself is never
    // hidden.
    page->SetVisible(false);
    TXmlDocument document = GlobalMsXml().CreateDocument();
    document.LoadXml(u"<R><Strana a=\"1\"/></R>"_qs);
    box.LoadData(document.DocumentElement(), false);
    EXPECT_EQ(field->Text(), QString());
    // Puts a value in the field that differs from the document, so a save that ignored the hidden
    // page would show up as a="2".
    field->SetText(u"2"_qs);
    box.SaveData(document.DocumentElement(), false);
    EXPECT_EQ(document.DocumentElement().Xml(), u"<R><Strana a=\"1\"/></R>");
    TBlankReportList reports;
    box.VerifyData(reports);
    EXPECT_EQ(reports.GetCount(), 0);

    // The value entered while the page was hidden was not lost and is written now. The page path
    // and the field path combine to Strana/@a.
    page->SetVisible(true);
    box.SaveData(document.DocumentElement(), false);
    EXPECT_EQ(document.DocumentElement().Xml(), u"<R><Strana a=\"2\"/></R>");
}

TEST(TBlankBox, ABeforeEventRedirectsOrStopsTheChildren)
{
    TBlankBox box;
    auto* page = new TBlankPage(&box);
    auto* field = new TBlankCustomEdit(page);
    field->SetXPath(u"@a"_qs);
    field->SetText(u"7"_qs);
    TXmlDocument document = GlobalMsXml().CreateDocument();
    document.LoadXml(u"<R><X/><Y/></R>"_qs);
    // Assigning the last argument moves the children to another node, so the attribute lands in Y
    // and not in R.
    page->OnBeforeSaveData = [](QObject*, const TXmlNode& parent, bool&, TXmlNode& controls) {
        controls = parent.SelectSingleNode(u"Y"_qs);
    };
    QStringList after;
    page->OnAfterSaveData = [&](QObject*, const TXmlNode&, const TXmlNode& controls) {
        // The after event receives the redirected node, not the original parent.
        after.append(controls.NodeName());
    };
    box.SaveData(document.DocumentElement(), false);
    EXPECT_EQ(document.DocumentElement().Xml(), u"<R><X/><Y a=\"7\"/></R>");
    EXPECT_EQ(after, QStringList{u"Y"_qs});
    // Clearing the flag skips both the children and the after event: Y keeps 7 and the list of
    // calls stays at one.
    page->OnBeforeSaveData = [](QObject*, const TXmlNode&, bool& process, TXmlNode&) { process = false; };
    field->SetText(u"8"_qs);
    box.SaveData(document.DocumentElement(), false);
    EXPECT_EQ(document.DocumentElement().Xml(), u"<R><X/><Y a=\"7\"/></R>");
    EXPECT_EQ(after.size(), 1);
}

TEST(TBlankBox, LocationPathsRunThroughClustersAndResolveWithMasks)
{
    TBlankBox box;
    auto* page = new TBlankPage(&box);
    page->setObjectName(u"Strana_2"_qs);
    auto* section = new TBlankSection(page);
    section->setObjectName(u"OddilB"_qs);
    auto* first = new TBlankCustomEdit(page);
    first->setObjectName(u"Radek_1"_qs);
    first->SetTabOrder(1);
    first->SetSection(section);
    auto* second = new TBlankCustomEdit(page);
    second->setObjectName(u"Radek_2"_qs);
    second->SetTabOrder(2);
    second->SetSection(section);
    auto* outside = new TBlankCustomEdit(page);
    outside->setObjectName(u"Poznamka"_qs);

    // The section stands between page and field although the field's parent is the page. The
    // underscore before the number in an object name becomes a colon in the path.
    EXPECT_EQ(box.GetLocationPath(second), u"Strana:2/OddilB/Radek:2");
    EXPECT_EQ(box.GetLocationPath(outside), u"Strana:2/Poznamka");
    EXPECT_EQ(box.GetLocationPath(&box), QString());

    struct TCase
    {
        QString Path;
        TBlankItem* Found;
    };
    // Matching ignores case and accepts *, ? and bracketed sets. Where a mask fits both rows, the
    // first is returned, whereas [2-9] leaves out row 1. A path that skips the section finds
    // nothing, even though the page is the field's direct parent.
    const TCase cases[] = {
        {u"Strana:2/OddilB/Radek:2"_qs, second},  {u"strana:2/oddilb/RADEK:2"_qs, second},
        {u"Strana:*/OddilB/Radek:*"_qs, first},   {u"Strana:?/Oddil[AB]/Radek:[2-9]"_qs, second},
        {u"Strana:2/Radek:1"_qs, nullptr},        {u"Strana:2/OddilB/Radek:3"_qs, nullptr},
        {u"Strana:2/Poznamka"_qs, outside},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(box.FindControlByLocationPath(&box, c.Path), c.Found) << qPrintable(c.Path);
}

TEST(TBlankSection, MembershipIsCheckedAndFollowsTheMembers)
{
    TBlankPage page;
    auto* section = new TBlankSection(&page);
    auto* other = new TBlankSection(&page);
    auto* field = new TBlankCustomEdit(&page);
    try {
        section->SetSection(section);
        FAIL() << "a section in itself";
    } catch (const EBlankException& e) {
        EXPECT_EQ(e.Message(), u"Cannot assign same section.");
    }
    try {
        // A plain TBlankItem does not implement the selectable contract, which the link checks
        // when a section is set.
        TBlankSectionLink link(new TBlankItem(&page));
        link.Set(section);
        FAIL() << "an item that is not selectable";
    } catch (const EBlankException& e) {
        EXPECT_EQ(e.Message(), u"Cannot assign control without IBlankSelectable interface.");
    }
    field->SetSection(section);
    EXPECT_TRUE(section->GetMembers().Contains(field));
    EXPECT_FALSE(page.GetMembers().Contains(field)) << "a section's member is no member of the page";
    // Setting another section moves the member. No separate removal from the first one is needed,
    // and the two lists must never both hold it.
    field->SetSection(other);
    EXPECT_FALSE(section->GetMembers().Contains(field));
    EXPECT_TRUE(other->GetMembers().Contains(field));
    delete field;
    EXPECT_EQ(other->GetMembers().Count(), 0);
    // A member outlives its section and leaves no trace in a section that
    // outlives it, freed alone or with its parent.
    auto* mark = new TBlankMark(&page);
    mark->SetSection(other);
    delete other;
    // Deleting a section does not delete its members. Their link is cleared, so none is left
    // pointing to freed memory.
    EXPECT_EQ(mark->Section(), nullptr);
    mark->SetSection(section);
    auto* frame = new TBlankFrame(&page);
    auto* inner = new TBlankCustomEdit(frame);
    inner->SetSection(section);
    EXPECT_EQ(section->GetMembers().Count(), 2);
    // Deletes the inner field along with its parent, and the field must still leave the section's
    // list. Of the two members, the mark remains.
    delete frame;
    EXPECT_EQ(section->GetMembers().Items(), QList<TBlankItem*>{mark});
}

TEST(TBlankSection, EmptyErrorWhenNoMemberHoldsData)
{
    TBlankPage page;
    auto* section = new TBlankSection(&page);
    section->SetEmptyError(u"Oddíl B není vyplněn."_qs);
    section->SetEmptyErrorKind(TErrorKind::rkError);
    const auto reports = [&] {
        TBlankReportList list;
        page.VerifyData(list);
        // Puts the numeric kind in front of the text, so one string checks both: rkError appears
        // as 3. No report gives an empty string.
        return list.GetCount() == 0 ? QString() : QString::number(list.Items(0).Kind) + list.Items(0).Text;
    };
    EXPECT_EQ(reports(), u"3Oddíl B není vyplněn.") << "a section without data members always reports";
    auto* field = new TBlankCustomEdit(&page);
    field->SetSection(section);
    // An empty member does not count as data. The message goes away only once the field holds
    // text.
    EXPECT_EQ(reports(), u"3Oddíl B není vyplněn.");
    field->SetText(u"x"_qs);
    EXPECT_EQ(reports(), QString());
    EXPECT_FALSE(section->IsVisible());
    section->SelectionChanged(true);
    EXPECT_TRUE(section->IsVisible()) << "the selected section shows its brackets";
}

namespace {

// An item class of its own without a meta-object of its own, grouped where
// its base is not.
class TGroupedTestItem : public TBlankItem, public IBlankGrouped
{
public:
    using TBlankItem::TBlankItem;
    QString GetGroup() const override { return QStringLiteral("Paticka"); }
};

// The language's own cast is the reference, for both the address found and a null result.
template <typename Contract>
void ExpectSameContract(QObject* item, const char* name)
{
    EXPECT_EQ(AsContract<Contract>(item), dynamic_cast<Contract*>(item)) << name << " as " << typeid(Contract).name();
}

} // namespace

// Contracts are found by dynamic type, again and again, for items whose
// contracts lie at other places in the object and for items without them.
TEST(AsContract, FindsEachItemsOwnContractEveryTime)
{
    TBlankPage page;
    // The second round asks again for classes already seen, so an answer remembered by class would
    // be put to the test on new objects.
    for (int round = 0; round < 2; ++round) {
        auto* edit = new TBlankCustomEdit(&page);
        // The group differs between rounds, so the check below fails if the contract of the
        // earlier edit is returned.
        edit->SetGroup(QStringLiteral("Zapati %1").arg(round));
        // The plain item comes right before the grouped one. They share a meta-object, so a lookup
        // keyed on that would give the grouped item the plain item's answer.
        const struct
        {
            QObject* Item;
            const char* Name;
        } items[] = {
            {edit, "edit"},
            {new TBlankMark(&page), "mark"},
            {new TBlankFrame(&page), "frame"},
            {new TBlankSection(&page), "section"},
            {new TBlankItem(&page), "item"},
            {new TGroupedTestItem(&page), "grouped item"},
            {&page, "page"},
        };
        for (const auto& item : items) {
            ExpectSameContract<IBlankGrouped>(item.Item, item.Name);
            ExpectSameContract<IBlankSelectable>(item.Item, item.Name);
            ExpectSameContract<IBlankShapeBound>(item.Item, item.Name);
            ExpectSameContract<IBlankCluster>(item.Item, item.Name);
        }
        EXPECT_EQ(AsContract<IBlankGrouped>(edit)->GetGroup(), edit->GetGroup());
    }
    EXPECT_EQ(AsContract<IBlankGrouped>(static_cast<QObject*>(nullptr)), nullptr);
}
