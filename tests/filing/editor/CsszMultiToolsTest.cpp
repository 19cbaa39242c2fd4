/*
 * These tests check the actions that add, duplicate and delete forms in a document holding several
 * of them. The fixture loads two employees, connects the tools' callbacks to a list of events, and
 * leaves it to each test to set the document and the location. An action is then triggered, and
 * the test compares the document's XML, the tools' new location and the recorded events.
 */
#include "filing/editor/TCsszMultiTools.h"
#include "tests/filing/CsszTestDocuments.h"
#include "tests/support/gui/WhenDialogShown.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Sending and printing do nothing here, so these tests deal only with the form actions.
class TFormsTools : public TCsszMultiTools
{
    PURE_CLASS(TFormsTools, TCsszMultiTools)
public:
    void SendDocument(bool) override {}
    void PrintDocument() override {}
};

// The editor as the tools see it: its events recorded.
class CsszMultiTools : public ::testing::Test
{
protected:
    CsszMultiTools()
    {
        // The two forms are told apart by surname, and only the first has an income, which later
        // shows whether a duplicate carries the whole form.
        TXmlDocument xml = TXmlDocument::Create();
        EXPECT_TRUE(xml.LoadXml(QStringLiteral("<pvpoj><zamestnanec><prijmeni>Adam</prijmeni><prijem>100</prijem>"
                                               "</zamestnanec><zamestnanec><prijmeni>Bílá</prijmeni></zamestnanec>"
                                               "</pvpoj>")));
        Document->LoadXml(xml);
        // The handlers only record that they were called. Nothing is stored and no page is shown,
        // so the list gives the pure order of the calls.
        Tools->OnSaveDocument = [this](TKindTools*) { Events << QStringLiteral("save"); };
        Tools->OnLocationChange = [this](TKindTools*) { Events << QStringLiteral("location"); };
        Tools->OnGoToPage = [this](TKindTools*, bool focusFirst) {
            Events << QStringLiteral("page %1").arg(focusFirst);
        };
    }

    // Searches by object name. A missing action is reported with ADD_FAILURE because gtest's fatal
    // FAIL can't be used in a function that returns a value.
    TToolAction* Action(const QString& name) const
    {
        for (TToolAction* action : Tools->Tools().Actions())
            if (action->objectName() == name)
                return action;
        ADD_FAILURE() << name.toStdString();
        return nullptr;
    }

    // Reads the surnames in document order, so the position of an added or removed form is checked
    // too.
    QStringList Surnames() const
    {
        QStringList names;
        for (const TXmlNode& form : Document->Xml().DocumentElement().SelectNodes(QStringLiteral("zamestnanec/prijmeni")))
            names << form.Text();
        return names;
    }

    // Takes a zero-based index, so Form(0) is Adam. The returned reference keeps the copied
    // location alive until the end of the statement that uses it.
    PureRef<YLocation> Form(int index) const
    {
        return Document->GetLocationList(lmContents, nullptr)->GetItem(index)->CopyLocation();
    }

    // Declared before the tools, so the tools are released first and the document after them.
    PureRef<TCsszFormsDocument> Document = PureNew<TCsszFormsDocument>(CsszFormsKind().get());
    PureRef<TFormsTools> Tools = PureNew<TFormsTools>();
    QStringList Events;
};

// The actions are split by what they need: these do without a current form, those in the next list
// work on one.
const QStringList NewFormActions{QStringLiteral("cpmNewForm"), QStringLiteral("etdNewForm"), QStringLiteral("emeNewForm")};
const QStringList FormActions{QStringLiteral("cpmDuplicateForm"), QStringLiteral("cpmDeleteForm"),
                              QStringLiteral("etdDuplicateForm"), QStringLiteral("emeDuplicateForm"),
                              QStringLiteral("emeDeleteForm"), QStringLiteral("etdDeleteForm")};

} // namespace

TEST_F(CsszMultiTools, ActionsAreOfferedWhereTheEditorMergesThem)
{
    struct TCase
    {
        const char* Name;
        const char* Category;
        const char* Caption;
        const char* Hint;
    };
    // The prefix of each name goes with one category: cpm with the content popup menu, etd with
    // the tool bar, eme with the edit menu. The tool bar's delete action has no dots in its
    // caption, unlike the other two.
    const QList<TCase> cases{
        {"cpmNewForm", "ContentPopupMenu", "Přidat formulář", "Přidat formulář"},
        {"cpmDuplicateForm", "ContentPopupMenu", "Duplikovat formulář", "Duplikovat formulář"},
        {"cpmDeleteForm", "ContentPopupMenu", "Odstranit formulář...", "Odstranit formulář..."},
        {"etdNewForm", "EditorToolBar", "Přidat formulář", "Přidat nový formulář"},
        {"emeNewForm", "EditorMenuEdit", "Přidat formulář", "Přidat formulář"},
        {"etdDuplicateForm", "EditorToolBar", "Duplikovat formulář", "Duplikovat zobrazený formulář"},
        {"emeDuplicateForm", "EditorMenuEdit", "Duplikovat formulář", "Duplikovat formulář"},
        {"emeDeleteForm", "EditorMenuEdit", "Odstranit formulář...", "Odstranit formulář..."},
        {"etdDeleteForm", "EditorToolBar", "Odstranit formulář", "Odstranit zobrazený formulář"},
    };
    for (const TCase& c : cases) {
        const TToolAction& action = Tools->Action(QString::fromUtf8(c.Name));
        EXPECT_EQ(action.Category(), QString::fromUtf8(c.Category)) << c.Name;
        EXPECT_EQ(action.text(), QString::fromUtf8(c.Caption)) << c.Name;
        EXPECT_EQ(action.toolTip(), QString::fromUtf8(c.Hint)) << c.Name;
    }
    EXPECT_EQ(Action(QStringLiteral("cpmDeleteForm"))->shortcut(), QKeySequence(Qt::Key_Delete));
}

TEST_F(CsszMultiTools, AddingNeedsAnEditableDocumentAndTheOthersAForm)
{
    struct TCase
    {
        const char* Name;
        bool Document;
        bool Editable;
        bool AtForm;
        bool NewEnabled;
        bool FormEnabled;
    };
    // The first two rows each take away one condition while a form is still shown, so the result
    // can be traced to that condition alone. In the third only the form is missing, and adding
    // stays enabled.
    for (const TCase& c : {TCase{"no document", false, true, true, false, false},
                           TCase{"read only", true, false, true, false, false},
                           TCase{"no form shown", true, true, false, true, false},
                           TCase{"a form shown", true, true, true, true, true}}) {
        // The same tools serve all the rows, so each row sets all three values and inherits
        // nothing.
        Tools->SetDocument(c.Document ? Document.get() : nullptr);
        Tools->SetEditable(c.Editable);
        // An empty location stands for no form shown. Either temporary lives until the end of this
        // statement.
        Tools->SetLocation(c.AtForm ? Form(0).get() : PureNew<TLocation>().get());
        for (const QString& name : NewFormActions)
            EXPECT_EQ(Action(name)->isEnabled(), c.NewEnabled) << c.Name << " " << name.toStdString();
        for (const QString& name : FormActions)
            EXPECT_EQ(Action(name)->isEnabled(), c.FormEnabled) << c.Name << " " << name.toStdString();
    }
}

TEST_F(CsszMultiTools, NewAndDuplicatedFormsAreShownAtOnce)
{
    Tools->SetDocument(Document.get());
    Tools->SetLocation(Form(0).get());
    Action(QStringLiteral("etdDuplicateForm"))->trigger();
    // The copy goes to the end of the document, not next to its source: Adam, Bílá becomes Adam,
    // Bílá, Adam.
    EXPECT_EQ(Surnames(), (QStringList{QStringLiteral("Adam"), QStringLiteral("Bílá"), QStringLiteral("Adam")}));
    EXPECT_EQ(Tools->Location()->GetNode(), Document->Xml().DocumentElement().LastChild());
    EXPECT_EQ(Tools->Location()->GetNode().SelectSingleNode(QStringLiteral("prijem")).Text(), QStringLiteral("100"));
    // The tools ask for a save first, then report the new location, then ask for the page with the
    // focus flag set, which is formatted as 1.
    EXPECT_EQ(Events, (QStringList{QStringLiteral("save"), QStringLiteral("location"), QStringLiteral("page 1")}));

    Events.clear();
    Action(QStringLiteral("emeNewForm"))->trigger();
    // Two forms at the start, one duplicate and one new form make four.
    EXPECT_EQ(Document->Xml().DocumentElement().SelectNodes(QStringLiteral("zamestnanec")).size(), 4);
    EXPECT_EQ(Tools->Location()->GetNode(), Document->Xml().DocumentElement().LastChild());
    EXPECT_EQ(Events, (QStringList{QStringLiteral("save"), QStringLiteral("location"), QStringLiteral("page 1")}));
}

TEST_F(CsszMultiTools, DeletingAsksAndGoesToTheNextForm)
{
    Tools->SetDocument(Document.get());
    // No comes first because Yes removes the form. The second question naming Adam again shows
    // that refusing left him in place.
    for (const char* answer : {"ButtonNo", "ButtonYes"}) {
        Tools->SetLocation(Form(0).get());
        // Cleared after the location is set and in both rounds, so the final check sees only what
        // the confirmed deletion reported.
        Events.clear();
        WhenShown([answer](TMessageDialog& shown) {
            EXPECT_TRUE(shown.Texts(TMessageDialogText::Message).contains(QStringLiteral("Adam")));
            EXPECT_TRUE(shown.Texts(TMessageDialogText::Message).startsWith(QStringLiteral("Opravdu chcete odstranit formulář ")));
            shown.findChild<QPushButton*>(QString::fromLatin1(answer))->click();
        });
        Action(QStringLiteral("cpmDeleteForm"))->trigger();
    }
    EXPECT_EQ(Surnames(), QStringList{QStringLiteral("Bílá")});
    EXPECT_EQ(Tools->Location()->GetCaption(), QStringLiteral("Bílá"));
    // Unlike adding a form, deleting one doesn't ask for a page.
    EXPECT_EQ(Events, (QStringList{QStringLiteral("save"), QStringLiteral("location")}));
}
