/*
 * Runs the command that adds a form to a NEMPRI 2025 document and follows it through to the page
 * shown. The command opens a modal dialog, so the answer is scheduled on a timer before the action
 * is triggered. A recorder takes the editor's place and notes the events the tools raise, which
 * makes their order testable. The test first cancels the dialog and then accepts a benefit, on the
 * same document.
 */
#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "kinds/social/nempri/NempriKinds.h"
#include "kinds/social/nempri/TNempriDocument2025.h"
#include "kinds/social/nempri/TNempriDruhDlg2025.h"
#include "kinds/social/nempri/TNempriTools2025.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

PureRef<TNempriKind2017> Kind2025()
{
    // The lambda runs once, at the first call: it registers the kinds before the row is looked up
    // by name. Later calls share the same kind, so nothing is registered twice.
    static const PureRef<TNempriKind2017> kind = [] {
        RegisterNempriKinds();
        return CreateNempriKind(NempriKindRow(QStringLiteral("CSSZ_NEMPRI_2025")));
    }();
    return kind;
}

// Answers the benefit dialog once it is up; a test whose dialog never comes
// fails instead of hanging.
void WhenDruhDialogShown(std::function<void(TNempriDruhDlg2025&)> answer, int attempts = 200)
{
    // Looks every 10 ms and tries again up to 200 times, about two seconds in all. The answer is
    // captured by value because this function has returned before the timer fires.
    QTimer::singleShot(10, [answer, attempts] {
        auto* dialog = qobject_cast<TNempriDruhDlg2025*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (attempts > 0)
                WhenDruhDialogShown(answer, attempts - 1);
            else
                ADD_FAILURE() << "the benefit dialog was not shown";
            return;
        }
        answer(*dialog);
        // An answer that leaves the dialog open would block the triggered action, so the dialog is
        // rejected after the failure is noted.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the benefit dialog is still open";
            dialog->reject();
        }
    });
}

// The editor as the tools see it: its events recorded.
struct TEditorEvents
{
    // The handlers keep a pointer to this object, so it must stay in place while the tools can
    // raise events. The flag focusFirst is recorded as a number: true gives "page 1".
    explicit TEditorEvents(TNempriTools2025& tools)
    {
        tools.OnSaveDocument = [this](TKindTools*) { Events << QStringLiteral("save"); };
        tools.OnLocationChange = [this](TKindTools*) { Events << QStringLiteral("location"); };
        tools.OnGoToPage = [this](TKindTools*, bool focusFirst) { Events << QStringLiteral("page %1").arg(focusFirst); };
    }
    QStringList Events;
};

TToolAction* NewFormAction(TNempriTools2025& tools)
{
    for (TToolAction* action : tools.Tools().Actions())
        if (action->objectName() == u"etdNewForm")
            return action;
    // A null result means the tools offer no such action; the test asserts on it before
    // triggering.
    return nullptr;
}

} // namespace

TEST(TNempriTools2025, AddingAFormAsksItsBenefitFirstAndShowsTheNewFormsFrontPage)
{
    const PureRef<TNempriDocument2025> document = PureNew<TNempriDocument2025>(Kind2025().get());
    document->InitNew();
    const PureRef<TNempriTools2025> tools = PureNew<TNempriTools2025>();
    TEditorEvents editor(*tools);
    tools->SetDocument(document.get());
    tools->SetLocation(EmptyLocation().get());
    TToolAction* add = NewFormAction(*tools);
    ASSERT_TRUE(add);

    // Scheduled before the trigger, which does not return until the dialog is closed.
    WhenDruhDialogShown([](TNempriDruhDlg2025& dialog) { dialog.findChild<QPushButton*>("btnCancel")->click(); });
    add->trigger();
    EXPECT_TRUE(document->Xml().DocumentElement().SelectNodes(QStringLiteral("datovaVeta")).isEmpty());
    // The save is recorded although the dialog was cancelled, so the editor's changes are stored
    // before the question is asked. Neither a location nor a page event may follow.
    EXPECT_EQ(editor.Events, QStringList{QStringLiteral("save")});

    editor.Events.clear();
    WhenDruhDialogShown([](TNempriDruhDlg2025& dialog) {
        // Row 4, the fifth in the list, must yield the code OSE below, so the test also fixes the
        // order of the list.
        dialog.findChild<QListWidget*>("lbDruhy")->setCurrentRow(4);
        dialog.findChild<QPushButton*>("btnOK")->click();
    });
    add->trigger();
    const QList<TXmlNode> forms = document->Xml().DocumentElement().SelectNodes(QStringLiteral("datovaVeta"));
    ASSERT_EQ(forms.size(), 1);
    EXPECT_EQ(forms.front().SelectSingleNode(QStringLiteral("dokument/druhDavky")).Text(), "OSE");
    // The tools must already stand on the new form, because the list of pages below is taken from
    // their location.
    EXPECT_EQ(tools->Location()->GetNode(), forms.front());
    // The order matters: save the old page, move to the new form, then open its page with the
    // focus on the first field.
    EXPECT_EQ(editor.Events, (QStringList{QStringLiteral("save"), QStringLiteral("location"), QStringLiteral("page 1")}));
    // The page the editor goes to is the form's first: its front page.
    const PureRef<YLocationList> pages = document->GetLocationList(lmContents, tools->Location());
    ASSERT_GT(pages->GetCount(), 0);
    EXPECT_EQ(pages->GetItem(0)->GetPageClass()->Name(), "TNempriFrontBlank2025");
}
