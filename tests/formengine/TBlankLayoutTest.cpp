/*
 * Builds component trees from JSON layouts held in memory and checks the resulting objects, or the
 * exact text of the error raised. A layout passes from the source through the class registry,
 * which turns class and property names into objects and setters, and the handler table, which
 * turns event names into functions. One large layout covers the kinds of entries, and small ones
 * cover derivation, errors, references and cycles. The last test leaves the in-memory source and
 * builds the program's own page classes and resource layouts.
 */
#include "formengine/BlankPageClasses.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankFlashButton.h"
#include "formengine/TBlankLockingIndicator.h"
#include "formengine/TBlankMemo.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/TBlankSection.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/layout/BlankClasses.h"
#include "formengine/layout/TBlankLayoutBuilder.h"
#include "tests/formengine/FieldDoubles.h"
#include "tests/support/formengine/TestBlank.h"

#include <QHash>
#include <QSet>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A drawn table's row as a collection item.
struct TTestRow
{
    int Height = 0;
    TBlankFontSetup Font = TBlankFontSetup::FieldDefault();
};

// Q_OBJECT lets findChild tell this class from other items; its meta-object code comes from the
// .moc included at the end.
class TTestTable : public TBlankItem
{
    Q_OBJECT
public:
    using TBlankItem::TBlankItem;
    // Rows are held by pointer so that a reference returned by AddRow stays valid when the vector
    // grows.
    std::vector<std::unique_ptr<TTestRow>> Rows;
    TTestRow& AddRow() { return *Rows.emplace_back(std::make_unique<TTestRow>()); }
};

// The engine's classes and a table with a collection.
const TBlankClassRegistry& Classes()
{
    // Built on first use and then shared by the tests, which get it as const. The engine's classes
    // go in first, because the table names TBlankItem as its base.
    static const TBlankClassRegistry registry = [] {
        TBlankClassRegistry made;
        RegisterBlankClasses(made);
        // The font accessor returns a reference, so a nested object in the JSON is written
        // straight into the row's own font and keys it leaves out keep their defaults.
        made.AddObjectClass<TTestRow>("TTestRow")
            .Int("Height", [](TTestRow& row, int value) { row.Height = value; })
            .Object("Font", "TBlankFontSetup", [](TTestRow& row) -> TBlankFontSetup& { return row.Font; });
        // AddRow is called by the builder for an entry of "Rows"; the entry's properties are then
        // set on the row it returns.
        made.AddClass<TTestTable>("TTestTable", "TBlankItem").Collection("Rows", "TTestRow", &TTestTable::AddRow);
        return made;
    }();
    return registry;
}

// Layouts in memory.
struct TLayouts
{
    QHash<QString, QByteArray> Texts;

    // The returned function keeps a pointer to this object, so the layouts must outlive it.
    TBlankLayoutSource Source() const
    {
        return [this](const QString& name) {
            // An unknown name raises a layout error rather than passing on an empty text.
            if (!Texts.contains(name))
                RaiseLayoutError(name, {}, {}, u"no such layout"_qs);
            return Texts.value(name);
        };
    }
};

// The root names BoxMenu before that menu appears among its children, so a reference cannot be
// resolved at the moment its property is read. The event names must match those added in Handlers,
// including their signatures: OnTextToData needs "Parse", while OnCompute and OnClick share
// "Recompute".
const char* const EveryEntry = R"({"root": {"class": "TBlankBox", "name": "Box", "Width": 800, "Height": 600,
  "CustomControlsMenu": "BoxMenu", "OnDataChange": "BoxChanged",
  "children": [
    {"class": "TBlankPopupMenu", "name": "BoxMenu", "children": [
      {"class": "TBlankMenuItem", "name": "Item1", "Caption": "Přepočítat", "ShortCut": "Ctrl+R",
       "OnClick": "Recompute"},
      {"class": "TBlankMenuItem", "name": "Item2", "Caption": "-"}]},
    {"class": "TBlankPage", "name": "Page1", "Width": 794, "Height": 1123, "Format": "pfA4",
     "Brush": {"Color": "#FFFFF0", "PrinterColor": "#FFFFFF"},
     "ShadowEdge": {"ShadowWidth": 3, "ShadowColor": "#808080"},
     "DesignGrid": {"Density": 10, "Visible": "vmNever"},
     "XPath": "VetaD", "OnBeforeSaveData": "BeforeSave",
     "children": [
      {"class": "TBlankSection", "name": "SectionA", "EmptyError": "Oddíl A je prázdný.",
       "EmptyErrorKind": "rkError", "Left": 10, "Top": 10, "Width": 400, "Height": 100},
      {"class": "TBlankLockingIndicator", "name": "Padlock1", "Left": 122, "Top": 21},
      {"class": "TBlankFlashButton", "name": "MenuButton1", "ColorAdjusting": true},
      {"class": "TBlankMemo", "name": "Reason", "XPath": "zduvodneni", "Section": "SectionA", "CustomLevel": "R",
       "Colors": {"Normal": "#F0F0F0"}, "AutoOperations": ["doLoad"], "FillingMode": "fmEmpty", "TabOrder": 4},
      {"class": "TBlankRectangleBorder", "name": "AddBorder", "Visible": false},
      {"class": "TBlankButton", "name": "Add", "Caption": "Přidat", "Kind": "bkComboArrow", "Border": "AddBorder",
       "EditModeOnly": false, "ArrowClick": true, "Visible": false, "OnClick": "Recompute", "TabOrder": 5},
      {"class": "TBlankCustomEdit", "name": "Amount_1", "Left": 20, "Top": 20, "Width": 100, "Height": 21,
       "XPath": "@castka", "FriendlyName": "Částka", "FillingMode": "fmMandatory", "Locking": true,
       "Locked": false, "LockedXPath": "@castka_rucne", "Group": "G1", "Section": "SectionA", "TabOrder": 3,
       "AutoOperations": ["doSave", "doLoad"], "Alignment": "taRightJustify", "FillingErrorKind": "rkError",
       "Font": {"Height": -13, "Style": ["fsBold", "fsItalic"], "Color": "#000080"},
       "Colors": {"Unlocked": "#FFFF00"}, "Menu": "BoxMenu", "MenuButton": "MenuButton1",
       "LockingIndicator": "Padlock1", "OnCompute": "Recompute", "OnTextToData": "Parse", "Text": "12"},
      {"class": "TTestTable", "name": "Table1", "Rows": [{"Height": 20}, {"Height": 30, "Font": {"Height": -9}}]}
    ]}
  ]}})";

// The handlers keep the log's address, so the log must outlive the components built with them.
// Recompute records its sender's name, which lets a test see who was passed as sender; BeforeSave
// and Parse record nothing and only need to match their events' signatures.
TBlankHandlers Handlers(QStringList* log)
{
    TBlankHandlers handlers;
    handlers.Add("Recompute", TNotifyEvent([log](QObject* sender) { log->append(u"Recompute "_qs + sender->objectName()); }));
    handlers.Add("BoxChanged", TDataChangeEvent([log](QObject*, bool) { log->append(u"BoxChanged"_qs); }));
    handlers.Add("BeforeSave", TBeforeStoreDataEvent([](QObject*, const TXmlNode&, bool&, TXmlNode&) {}));
    handlers.Add("Parse", TTextToDataEvent([](QObject*, const QString&, const QString&, QString&, QString&) {}));
    return handlers;
}

// Searches the whole tree below the root by type and object name. A miss is reported with the name
// but does not stop the test, and null is returned.
template <typename T>
T* Child(QObject* root, const char* name)
{
    T* found = root->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The message of the error building the layout "Page" raises.
QString BuildError(const TLayouts& layouts)
{
    // Declared before the box, so it is still there while the box and its handlers live. A layout
    // that builds without error gives an empty message.
    QStringList log;
    try {
        std::unique_ptr<TBlankBox> box(
            BuildBlankLayout<TBlankBox>(u"Page"_qs, Classes(), Handlers(&log), nullptr, layouts.Source()));
    } catch (const EBlankLayoutError& e) {
        return e.Message();
    }
    return {};
}

} // namespace

TEST(TBlankLayout, ALayoutUsingEveryKindOfEntryLoads)
{
    TLayouts layouts;
    layouts.Texts.insert(u"Page"_qs, EveryEntry);
    QStringList log;
    const TBlankHandlers handlers = Handlers(&log);
    // The root is built without a parent, so the unique_ptr owns it and with it the whole tree.
    std::unique_ptr<TBlankBox> box(
        BuildBlankLayout<TBlankBox>(u"Page"_qs, Classes(), handlers, nullptr, layouts.Source()));
    auto* page = Child<TBlankPage>(box.get(), "Page1");
    auto* field = Child<TBlankCustomEdit>(box.get(), "Amount_1");
    auto* section = Child<TBlankSection>(box.get(), "SectionA");
    auto* padlock = Child<TBlankLockingIndicator>(box.get(), "Padlock1");
    auto* menuButton = Child<TBlankFlashButton>(box.get(), "MenuButton1");
    auto* memo = Child<TBlankMemo>(box.get(), "Reason");
    auto* button = Child<TBlankButton>(box.get(), "Add");
    auto* table = Child<TTestTable>(box.get(), "Table1");

    EXPECT_EQ(box->CustomControlsMenu(), Child<TBlankPopupMenu>(box.get(), "BoxMenu"));
    EXPECT_EQ(page->Brush().Color(), RgbColor(255, 255, 240));
    // Screen and printer colours are separate: #FFFFF0 is the brush colour, while the printer gets
    // PrinterColor #FFFFFF.
    EXPECT_EQ(page->Brush().EffectiveColor(TBlankDevice::Printer), clWhite);
    EXPECT_EQ(page->ShadowEdge().ShadowWidth(), 3);
    EXPECT_EQ(page->DesignGrid().Density(), 10);
    EXPECT_TRUE(static_cast<bool>(page->OnBeforeSaveData));
    EXPECT_EQ(field->Bounds(), QRect(20, 20, 100, 21));
    EXPECT_EQ(field->Section(), section);
    EXPECT_TRUE(section->GetMembers().Contains(field));
    EXPECT_EQ(field->LockingIndicator(), padlock);
    EXPECT_EQ(field->MenuButton(), menuButton);
    EXPECT_FALSE(field->Locked());
    EXPECT_TRUE(padlock->IsVisible()) << "the state is derived once the layout is read";
    // The layout gives only Left 122 and Top 21; the size of 22 by 19 is the class's own.
    EXPECT_EQ(padlock->Bounds(), QRect(122, 21, 22, 19));
    EXPECT_TRUE(menuButton->ColorAdjusting());
    EXPECT_FALSE(menuButton->IsVisible()) << "only a selected field shows its menu button";
    EXPECT_EQ(memo->Section(), section);
    // CustomLevel "R" decides the location name here, not the object name "Reason".
    EXPECT_EQ(memo->GetLocationName(), u"R");
    EXPECT_EQ(memo->Colors().Normal(), RgbColor(240, 240, 240));
    // The listed operations replace the default set instead of adding to it, so "doLoad" alone
    // leaves just that one.
    EXPECT_EQ(memo->AutoOperations(), TDataOperations{TDataOperation::doLoad});
    EXPECT_EQ(memo->FillingMode(), TFillingMode::fmEmpty);
    // The layout sets neither glyph nor glyph count; both follow from the kind bkComboArrow.
    EXPECT_EQ(button->Glyph(), u"ComboArrow");
    EXPECT_EQ(button->NumGlyphs(), 2);
    EXPECT_FALSE(button->Wanted());
    EXPECT_FALSE(button->IsVisible());
    EXPECT_EQ(button->Border(), Child<TBlankBorder>(box.get(), "AddBorder"));
    EXPECT_TRUE(button->ArrowClick());
    EXPECT_EQ(field->Font().Style(), StyleBit(TFontStyle::fsBold) | StyleBit(TFontStyle::fsItalic));
    EXPECT_EQ(field->Font().Name(), u"Tahoma") << "the default where the layout says nothing";
    EXPECT_EQ(field->Colors().Unlocked(), RgbColor(255, 255, 0));
    // With Locking on and Locked false the field shows its Unlocked colour, so the #FFFF00 from
    // the layout is also the current one.
    EXPECT_EQ(field->CurrentColor(), RgbColor(255, 255, 0));
    EXPECT_FALSE(field->AutoOperations().Contains(TDataOperation::doPlace));
    EXPECT_EQ(field->FillingErrorKind(), TErrorKind::rkError);
    EXPECT_EQ(field->Text(), u"12");
    // The layout set Text to "12" and BoxChanged is bound, yet nothing was logged: values set
    // during the build must not count as edits.
    EXPECT_TRUE(log.isEmpty()) << "building fires no events";
    ASSERT_EQ(table->Rows.size(), 2u);
    EXPECT_EQ(table->Rows[1]->Height, 30);
    EXPECT_EQ(table->Rows[1]->Font.Height(), -9);

    // The same setter does report once the build is over, and the change in the field reaches the
    // box's own OnDataChange.
    field->SetText(u"13"_qs);
    EXPECT_EQ(log, QStringList{u"BoxChanged"_qs});
    field->OnCompute(field);
    // The menu item's handler is given the field as sender, so it logs Amount_1 and not Item1. The
    // button passes itself and logs Add.
    Child<TBlankMenuItem>(box.get(), "Item1")->OnClick(field);
    button->Clicked();
    // The first entry is the BoxChanged from the text change above, so it is skipped.
    EXPECT_EQ(log.mid(1), (QStringList{u"Recompute Amount_1"_qs, u"Recompute Amount_1"_qs, u"Recompute Add"_qs}));
}

TEST(TBlankLayout, ADerivedLayoutRemovesChangesAndAddsOverItsChainOfBases)
{
    // Page derives from Middle, which derives from Base, so the changes apply from Base upwards.
    TLayouts layouts;
    layouts.Texts.insert(u"Base"_qs, R"({"root": {"class": "TBlankBox", "name": "Box", "children": [
        {"class": "TBlankPage", "name": "Page1", "Width": 794, "children": [
          {"class": "TBlankCustomEdit", "name": "A", "XPath": "@a", "Font": {"Height": -13, "Color": "#000080"}},
          {"class": "TBlankCustomEdit", "name": "B", "XPath": "@b"}]}]}})");
    // A's nested font has only its height changed: -13 becomes -15 and the colour #000080 from
    // Base stays. C is added under Page1 by that page's name.
    layouts.Texts.insert(u"Middle"_qs, R"({"base": "Base", "remove": ["B"],
        "change": {"A": {"XPath": "@a2", "Font": {"Height": -15}}},
        "add": {"Page1": [{"class": "TBlankCustomEdit", "name": "C", "XPath": "@c"}]}})");
    // C exists only because Middle added it, so Middle must be fully applied before this change
    // is. The root can be named as a parent too, which puts Page2 directly below Box.
    layouts.Texts.insert(u"Page"_qs, R"({"base": "Middle", "change": {"C": {"ReadOnly": true}},
        "add": {"Box": [{"class": "TBlankPage", "name": "Page2"}]}})");
    QStringList log;
    std::unique_ptr<TBlankBox> box(
        BuildBlankLayout<TBlankBox>(u"Page"_qs, Classes(), Handlers(&log), nullptr, layouts.Source()));
    auto* a = Child<TBlankCustomEdit>(box.get(), "A");
    EXPECT_EQ(a->XPath(), u"@a2");
    EXPECT_EQ(a->Font().Height(), -15);
    EXPECT_EQ(a->Font().Color(), RgbColor(0, 0, 0x80)) << "a nested object changes key by key";
    EXPECT_EQ(box->findChild<TBlankCustomEdit*>(u"B"_qs), nullptr);
    EXPECT_TRUE(Child<TBlankCustomEdit>(box.get(), "C")->ReadOnly());
    EXPECT_EQ(Child<TBlankPage>(box.get(), "Page2")->ParentItem(), box.get());
}

TEST(TBlankLayout, EachErrorNamesTheLayoutTheComponentAndTheProperty)
{
    // The parent layout for the cases that derive; the other cases ignore it.
    const QByteArray base = R"({"root": {"class": "TBlankBox", "name": "Box", "children": [
        {"class": "TBlankCustomEdit", "name": "A", "XPath": "@a"}]}})";
    // Name only labels a failure. Message is compared whole, so any change to an error's wording
    // shows up here.
    struct TCase
    {
        const char* Name;
        QByteArray Page;
        QString Message;
    };
    // Wraps the given text as the children of a root box. A case that needs two components passes
    // both, separated by a comma, as the duplicate name does.
    const auto root = [](const char* edit) -> QByteArray {
        return QByteArray(R"({"root": {"class": "TBlankBox", "name": "Box", "children": [)") + edit + "]}}";
    };
    // A message names as much as is known: the layout, then the component, then the property, with
    // nested ones joined by a dot as in Font.Heigth. The syntax case has only the layout and an
    // offset: its text is nine characters long with the trailing space, so the parser runs out at
    // offset 9. The derived case names A, which Base declares, together with Page, where the wrong
    // value is written.
    const TCase cases[] = {
        {"class", root(R"({"class": "TBlankEditt", "name": "E"})"),
         u"Layout \"Page\", component \"E\": unknown class \"TBlankEditt\"."_qs},
        {"property", root(R"({"class": "TBlankCustomEdit", "name": "E", "XPAth": "@a"})"),
         u"Layout \"Page\", component \"E\", property \"XPAth\": class \"TBlankCustomEdit\" has no such property."_qs},
        {"nested property", root(R"({"class": "TBlankCustomEdit", "name": "E", "Font": {"Heigth": 3}})"),
         u"Layout \"Page\", component \"E\", property \"Font.Heigth\": TBlankFontSetup has no such property."_qs},
        {"enumeration", root(R"({"class": "TBlankCustomEdit", "name": "E", "FillingMode": "fmSometimes"})"),
         u"Layout \"Page\", component \"E\", property \"FillingMode\": unknown value \"fmSometimes\"."_qs},
        {"error kind outside its range", root(R"({"class": "TBlankCustomEdit", "name": "E", "DataErrorKind": "rkInfo"})"),
         u"Layout \"Page\", component \"E\", property \"DataErrorKind\": unknown value \"rkInfo\"."_qs},
        {"reference", root(R"({"class": "TBlankCustomEdit", "name": "E", "Section": "Nowhere"})"),
         u"Layout \"Page\", component \"E\", property \"Section\": no component \"Nowhere\" to refer to."_qs},
        {"reference of another class",
         root(R"({"class": "TBlankCustomEdit", "name": "E", "Section": "F"}, {"class": "TBlankPage", "name": "F"})"),
         u"Layout \"Page\", component \"E\", property \"Section\": component \"F\" is no section."_qs},
        {"handler", root(R"({"class": "TBlankCustomEdit", "name": "E", "OnCompute": "Nothing"})"),
         u"Layout \"Page\", component \"E\", property \"OnCompute\": no handler \"Nothing\"."_qs},
        {"handler of another signature", root(R"({"class": "TBlankCustomEdit", "name": "E", "OnCompute": "Parse"})"),
         u"Layout \"Page\", component \"E\", property \"OnCompute\": handler \"Parse\" has another signature."_qs},
        {"value type", root(R"({"class": "TBlankCustomEdit", "name": "E", "Width": "100"})"),
         u"Layout \"Page\", component \"E\", property \"Width\": an integer is written as a JSON number without fraction."_qs},
        {"colour", root(R"({"class": "TBlankCustomEdit", "name": "E", "Colors": {"Normal": "white"}})"),
         u"Layout \"Page\", component \"E\", property \"Colors.Normal\": a colour is written as \"#RRGGBB\", \"clNone\" or \"clDefault\"."_qs},
        {"duplicate name", root(R"({"class": "TBlankCustomEdit", "name": "E"}, {"class": "TBlankPage", "name": "E"})"),
         u"Layout \"Page\", component \"E\": a second component of this name."_qs},
        {"changed in a derived layout", R"({"base": "Base", "change": {"A": {"XPath": 5}}})",
         u"Layout \"Page\", component \"A\", property \"XPath\": a text is written as a JSON string."_qs},
        {"removing what is not there", R"({"base": "Base", "remove": ["Z"]})",
         u"Layout \"Page\", component \"Z\", property \"remove\": no component of this name below the root."_qs},
        {"syntax", R"({"root": )", u"Layout \"Page\": unterminated object at offset 9."_qs},
    };
    // Each case gets fresh layouts, so nothing carries over from the one before.
    for (const TCase& c : cases) {
        TLayouts layouts;
        layouts.Texts.insert(u"Base"_qs, base);
        layouts.Texts.insert(u"Page"_qs, c.Page);
        EXPECT_EQ(BuildError(layouts), c.Message) << c.Name;
    }
}

TEST(TBlankLayout, AComboOpensItsListWithAFlashButtonButNotWithAPushButton)
{
    // The combo stands before the button it names, so DropButton is a forward reference. The
    // button's class is the only thing that varies between the two halves of the test.
    const auto page = [](const char* button) -> QByteArray {
        return QByteArray(R"({"root": {"class": "TBlankBox", "name": "Box", "children": [
            {"class": "TBlankDictionaryCombo", "name": "Office", "XPath": "@ufo", "DropButton": "OfficeButton"},
            )") + button + "]}}";
    };
    TLayouts layouts;
    layouts.Texts.insert(u"Page"_qs, page(R"({"class": "TBlankFlashButton", "name": "OfficeButton"})"));
    QStringList log;
    std::unique_ptr<TBlankBox> box(
        BuildBlankLayout<TBlankBox>(u"Page"_qs, Classes(), Handlers(&log), nullptr, layouts.Source()));
    auto* combo = Child<TBlankDictionaryCombo>(box.get(), "Office");
    auto* button = Child<TBlankFlashButton>(box.get(), "OfficeButton");
    EXPECT_EQ(combo->DropButton(), button);
    // Naming the button in the combo's DropButton is enough to give it a click target; the layout
    // binds no OnClick. It stays hidden until the combo is selected.
    EXPECT_TRUE(button->HasClickTarget());
    EXPECT_FALSE(button->IsVisible());
    combo->SelectionChanged(true);
    EXPECT_TRUE(button->IsVisible()) << "the selected combo shows its drop button";
    // Destroys the first tree, so combo and button must not be used from here on.
    box.reset();

    // Inserting under the same name replaces the first layout. The button now exists but has a
    // class the combo does not accept, so the build fails on the reference.
    layouts.Texts.insert(u"Page"_qs, page(R"({"class": "TBlankButton", "name": "OfficeButton"})"));
    EXPECT_EQ(BuildError(layouts),
              u"Layout \"Page\", component \"Office\", property \"DropButton\": component \"OfficeButton\" is no drop button."_qs);
}

TEST(TBlankLayout, ACycleOfBasesIsRefused)
{
    // Neither layout has a root of its own, so following the bases would go on without end. The
    // message begins with the layout asked for and lists the chain up to the repeated name.
    TLayouts layouts;
    layouts.Texts.insert(u"Page"_qs, R"({"base": "Other"})");
    layouts.Texts.insert(u"Other"_qs, R"({"base": "Page"})");
    EXPECT_EQ(BuildError(layouts),
              u"Layout \"Page\": the chain of base layouts Page -> Other -> Page is a cycle."_qs);
}

TEST(TBlankLayout, EveryLayoutOfTheProgramBuilds)
{
    // A page class builds its layout with its own handlers; a layout that no
    // page class names (a row frame) builds with none.
    RegisterBlankClass<TTestBlank>();
    QSet<QString> ofPageClasses;
    for (const TPureObjectClass* pageClass : BlankPageClasses()) {
        SCOPED_TRACE(qPrintable(pageClass->Name()));
        PureRef<TBlank> page;
        EXPECT_NO_THROW(page = CreateBlank(pageClass));
        // A failed creation does not stop the loop and leaves page null. That layout's name is
        // then not collected, so if it is among the resources the second loop builds it as well.
        if (page)
            ofPageClasses.insert(page->LayoutName());
    }
    EXPECT_TRUE(ofPageClasses.contains(QStringLiteral("TestPage")));
    for (const QString& name : ResourceLayoutNames()) {
        // Already built above with its page's handlers; without them, an event it binds would
        // raise the error for a missing handler.
        if (ofPageClasses.contains(name))
            continue;
        SCOPED_TRACE(qPrintable(name));
        // Reading is outside the check below, so an error here ends the test, while an error in
        // building is recorded and the next layout still gets its turn.
        const TBlankLayoutComponent root = ReadBlankLayout(name);
        TBlankHandlers none;
        TBlankLayoutBuilder builder(BlankClasses(), none);
        // Built without a parent, so the tree is deleted here at once.
        EXPECT_NO_THROW(delete builder.Build(root, nullptr));
    }
}

#include "TBlankLayoutTest.moc"
