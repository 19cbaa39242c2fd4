/*
 * Drives the print setup dialog over small test documents and checks what it hands to
 * TPrintManager. Open builds the document, the place that starts checked and the sheet the editor
 * shows; a test then works the dialog's controls, calls Accept and reads the manager's locations,
 * mode, copies and printer. The fixture keeps one manager, so settings made before Open reach the
 * dialog and values taken by Accept stay for the next one.
 */
#include "filing/document/PageLocation.h"
#include "filing/editor/TContentFrame.h"
#include "filing/editor/TContentModel.h"
#include "filing/editor/printing/TPrintManager.h"
#include "filing/editor/printing/TPrintSetupDlg.h"
#include "formengine/BlankPageClasses.h"
#include "tests/filing/PrintTestDocument.h"
#include "tests/filing/editor/PrintTestSupport.h"
#include "tests/support/formengine/TestPrintBlank.h"
#include "tests/support/gui/WhenDialogShown.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Forms of three and two sheets, so two-sided printing has backs to fill. In the next constant no
// form has a second sheet, and the dialog refuses it.
const QString TwoForms = QStringLiteral("<F><A sheets=\"Sheet1 Sheet2 Sheet3\"/><B sheets=\"Sheet4 Sheet5\"/></F>");
const QString SingleSheetForms = QStringLiteral("<F><A sheets=\"Sheet1\"/><B sheets=\"Sheet2\"/></F>");

class PrintSetupDlgTest : public ::testing::Test
{
protected:
    PrintSetupDlgTest()
    {
        // Open and SheetOf look the class up by name, which needs this registration first.
        RegisterBlankClass<TPrintTestBlank>();
    }

    // The dialog over a document of the forms; the sheets of checked (a form's
    // element name) start checked, and the editor shows shown (a sheet of A).
    TPrintSetupDlg& Open(const QString& xml, const QString& checked = QStringLiteral("A"),
                         const QString& shown = QStringLiteral("Sheet2"))
    {
        Document = TPrintTestDocument::Create(FindBlankClass(QStringLiteral("TPrintTestBlank")), xml);
        // With no sheet named, the location stands for the whole form, so all of its sheets start
        // checked.
        const PureRef<YLocation> checkLocation = SheetOf(checked, QString());
        const PureRef<YLocation> shownSheet = SheetOf(QStringLiteral("A"), shown);
        // The new dialog replaces the previous one, so a reference returned by an earlier Open is
        // no longer valid.
        Dialog = std::make_unique<TPrintSetupDlg>(Document.get(), checkLocation.get(), Manager, shownSheet.get(),
                                                  Printer);
        return *Dialog;
    }

    // Finds the form by its element name under the root of the current Document, which Open must
    // have set before.
    PureRef<YLocation> SheetOf(const QString& form, const QString& sheet)
    {
        return PageLocation(Document.get(), nullptr,
                            {.Node = Document->Xml().DocumentElement().SelectSingleNode(form),
                             .PageClass = FindBlankClass(QStringLiteral("TPrintTestBlank")),
                             .PagePath = sheet,
                             .DocumentPath = QStringLiteral("Root/") + form});
    }

    // "form/sheet" of each sheet the manager took; "-" for a separator.
    QStringList TakenSheets() const
    {
        // Read this after Accept, which fills Manager.Locations. A separator is an empty location,
        // so it is told apart before node and path are read. Sheet2 of A, then a separator, then
        // Sheet4 of B gives A/Sheet2, -, B/Sheet4.
        QStringList taken;
        for (int i = 0; i < Manager.Locations->GetCount(); ++i) {
            const PureRef<YLocation> location = Manager.Locations->GetItem(i);
            taken.append(location->IsEmpty() ? QStringLiteral("-")
                                             : location->GetNode().NodeName() + u'/' +
                                                   location->GetPagePath().GetText());
        }
        return taken;
    }

    TTestPrinters Printers{QString()};
    TPrintManager Manager{Printers};
    QPrinter Printer;
    PureRef<TPrintTestDocument> Document;
    // Declared last and so destroyed first, while the document, manager and printer it was built
    // with still exist.
    std::unique_ptr<TPrintSetupDlg> Dialog;
};

} // namespace

TEST_F(PrintSetupDlgTest, DuplexButtonFollowsTheFormAndThePrinter)
{
    struct TCase
    {
        const char* Name;
        QString Xml;
        QString Printer;
        QString Caption;
        bool Enabled;
        TPrintMode Taken;
    };
    // Kancelář prints on both sides and Sklad does not. Where either the printer or the forms rule
    // it out, the mode taken is ForcedSimplex and not Simplex, which tells a forced choice from
    // the user's own.
    const QList<TCase> cases = {
        {"forms of several sheets on a two-sided printer", TwoForms, QStringLiteral("Kancelář"),
         QStringLiteral("Oboustranný tisk"), true, TPrintMode::Duplex},
        {"forms of several sheets on a one-sided printer", TwoForms, QStringLiteral("Sklad"),
         QStringLiteral("Oboustranný tisk (tiskárna neumožňuje)"), false, TPrintMode::ForcedSimplex},
        {"forms of one sheet each", SingleSheetForms, QStringLiteral("Kancelář"),
         QStringLiteral("Oboustranný tisk (formulář neumožňuje)"), false, TPrintMode::ForcedSimplex},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Manager.PrinterName = c.Printer;
        // Accept in the previous case may have left ForcedSimplex here, so the wish for two sides
        // is set again every time.
        Manager.PrintMode = TPrintMode::Duplex;
        TPrintSetupDlg& dialog = Open(c.Xml);
        EXPECT_EQ(dialog.DuplexButton().text(), c.Caption);
        EXPECT_EQ(dialog.DuplexButton().isEnabled(), c.Enabled);
        // Duplex is asked for in every case, so its button is checked exactly when it is enabled.
        // Otherwise the one-sided button takes over the check.
        EXPECT_EQ(dialog.DuplexButton().isChecked(), c.Enabled);
        EXPECT_EQ(dialog.SimplexButton().isChecked(), !c.Enabled);
        dialog.Accept();
        EXPECT_EQ(dialog.ModalResult(), mrOk);
        EXPECT_EQ(Manager.PrintMode, c.Taken);
    }
}

TEST_F(PrintSetupDlgTest, ChangingThePrinterUpdatesTheDuplexButton)
{
    Manager.PrinterName = QStringLiteral("Kancelář");
    TPrintSetupDlg& dialog = Open(TwoForms);
    ASSERT_TRUE(dialog.DuplexButton().isEnabled());
    dialog.PrinterBox().setCurrentIndex(dialog.PrinterBox().findText(QStringLiteral("Sklad")));
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test sends it
    // itself.
    Q_EMIT dialog.PrinterBox().activated(dialog.PrinterBox().currentIndex());
    EXPECT_FALSE(dialog.DuplexButton().isEnabled());
    EXPECT_EQ(dialog.DuplexButton().text(), "Oboustranný tisk (tiskárna neumožňuje)");
    EXPECT_EQ(Printers.Selected.last(), "Sklad");
}

TEST_F(PrintSetupDlgTest, AStoredPrinterThatIsGoneShowsTheDefault)
{
    Manager.PrinterName = QStringLiteral("Zrušená tiskárna");
    TPrintSetupDlg& dialog = Open(TwoForms);
    EXPECT_EQ(dialog.PrinterBox().currentText(), "Kancelář");
    dialog.Accept();
    // Accept stores the printer shown, so the name of the missing one is replaced in the manager.
    EXPECT_EQ(Manager.PrinterName, "Kancelář");
}

TEST_F(PrintSetupDlgTest, TheFormOfTheUsersPlaceStartsChecked)
{
    TPrintSetupDlg& dialog = Open(TwoForms, QStringLiteral("B"));
    // The entries start at one copy, so index 2 means 3 copies.
    dialog.CopiesBox().setCurrentIndex(2);
    dialog.Accept();
    EXPECT_EQ(TakenSheets(), (QStringList{"B/Sheet4", "B/Sheet5"}));
    EXPECT_EQ(Manager.Copies, 3);

    // This Open destroys the dialog that the reference above names, so the test goes on through
    // Dialog.
    Open(TwoForms, QStringLiteral("B")).Content().CheckAll(true);
    Dialog->Accept();
    EXPECT_EQ(TakenSheets(), (QStringList{"A/Sheet1", "A/Sheet2", "A/Sheet3", "-", "B/Sheet4", "B/Sheet5"}));
}

TEST_F(PrintSetupDlgTest, CurrentSheetChecksOnlyTheSheetShown)
{
    TPrintSetupDlg& dialog = Open(TwoForms, QStringLiteral("B"), QStringLiteral("Sheet2"));
    // Clicking a disabled button does nothing, and the later check would then fail for a less
    // obvious reason.
    ASSERT_TRUE(dialog.CurrentSheetButton().isEnabled());
    // The sheet shown belongs to A while B starts checked, so the click must both check Sheet2 and
    // clear the sheets of B.
    dialog.CurrentSheetButton().click();
    dialog.Accept();
    // A separator stands before every further form, checked or not.
    EXPECT_EQ(TakenSheets(), (QStringList{"A/Sheet2", "-"}));
}

TEST_F(PrintSetupDlgTest, NothingCheckedKeepsTheDialogOpen)
{
    TPrintSetupDlg& dialog = Open(TwoForms);
    dialog.Content().CheckAll(false);
    bool warned = false;
    // Set before Accept, because the warning comes up during that call and this handler is what
    // closes it.
    WhenShown([&](TMessageDialog& message) {
        warned = true;
        EXPECT_EQ(message.Kind(), TMessageDialogKind::Warning);
        EXPECT_EQ(message.Texts(TMessageDialogText::Message), "Není označena žádná stránka pro tisk.");
        message.done(mrOk);
    });
    dialog.Accept();
    EXPECT_TRUE(warned);
    // mrNone means that the dialog has not been closed with a result, so the user can still check
    // a sheet.
    EXPECT_EQ(dialog.ModalResult(), mrNone);
    EXPECT_EQ(Manager.Locations->GetCount(), 0);
}

TEST_F(PrintSetupDlgTest, ManyEntriesOfferTheCheckButtonsAndCountTheChecks)
{
    // The dialog is never shown here, so isVisible would be false in both cases. isHidden tells
    // whether the panel itself was hidden. Two forms with five sheets hide it, six forms with
    // seven sheets do not.
    EXPECT_TRUE(Open(TwoForms).MultiCheckPanel().isHidden());
    TPrintSetupDlg& dialog =
        Open(QStringLiteral("<F><A sheets=\"Sheet1\"/><B sheets=\"Sheet2\"/><C sheets=\"Sheet3\"/>"
                            "<D sheets=\"Sheet4\"/><E sheets=\"Sheet5\"/><G sheets=\"Sheet6 Sheet7\"/></F>"));
    EXPECT_FALSE(dialog.MultiCheckPanel().isHidden());
    dialog.Content().CheckAll(true);
    // The label counts sheets and not forms: G has two, which makes 7 from six forms.
    EXPECT_EQ(dialog.CheckedCountLabel().text(), "označeno 7/7");
    dialog.Content().CheckAll(false);
    EXPECT_EQ(dialog.CheckedCountLabel().text(), "označeno 0/7");
}

TEST_F(PrintSetupDlgTest, ExpandingAPartlyCheckedFormKeepsItsChecks)
{
    TPrintSetupDlg& dialog = Open(TwoForms, QStringLiteral("B"));
    TContentModel& model = dialog.Content().Model();
    const QModelIndex formA = model.index(0, 0);
    // Row 1 under form A is Sheet2. Checking it alone leaves A partly checked, the state that
    // expanding and collapsing must not turn into all or nothing.
    model.setData(model.index(1, 0, formA), Qt::Checked, Qt::CheckStateRole);
    dialog.Content().Tree().expand(formA);
    dialog.Content().Tree().collapse(formA);
    dialog.Content().Tree().expand(formA);
    dialog.Accept();
    // Sheet1 and Sheet3 are still left out after the tree was opened, closed and opened again, and
    // B keeps the checks it started with.
    EXPECT_EQ(TakenSheets(), (QStringList{"A/Sheet2", "-", "B/Sheet4", "B/Sheet5"}));
}
