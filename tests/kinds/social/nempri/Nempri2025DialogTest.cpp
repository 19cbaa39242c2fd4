/*
 * Closes the benefit dialog in six ways, from Cancel, Esc and closing the window to Enter, a
 * double-click and OK, and checks what it answers. Whichever way is taken, the dialog must be
 * hidden afterwards and its result must be Accepted just for the confirming ones. A table of cases
 * pairs an action with the expected answer, and one loop runs them on a fresh dialog, so no
 * selection carries over.
 */
#include "kinds/social/nempri/TNempriDruhDlg2025.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>


TEST(TNempriDruhDlg2025, ListsTheSixBenefitsAndAnswersOnlyAConfirmedChoice)
{
    struct TCase
    {
        const char* Name;
        std::function<void(TNempriDruhDlg2025&)> Action;
        bool Chosen;
        // Compared only when Chosen is true; in the cancelled cases Nem is a mere filler.
        TNempriDruh2025 Druh;
    };
    const auto list = [](TNempriDruhDlg2025& dialog) { return dialog.findChild<QListWidget*>("lbDruhy"); };
    // The Enter case selects nothing itself, so it also expects Nem to be preselected.
    const QList<TCase> cases = {
        {"Storno",
         [](TNempriDruhDlg2025& dialog) { dialog.findChild<QPushButton*>("btnCancel")->click(); }, false,
         TNempriDruh2025::Nem},
        {"Esc", [](TNempriDruhDlg2025& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }, false,
         TNempriDruh2025::Nem},
        {"closed", [](TNempriDruhDlg2025& dialog) { dialog.close(); }, false, TNempriDruh2025::Nem},
        {"Enter", [](TNempriDruhDlg2025& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); }, true,
         TNempriDruh2025::Nem},
        {"double-click",
         [list](TNempriDruhDlg2025& dialog) {
             QListWidget* items = list(dialog);
             QListWidgetItem* item = items->item(4);
             items->setCurrentItem(item);
             // The signal is emitted directly, so no mouse position over the row is needed.
             Q_EMIT items->itemDoubleClicked(item);
         },
         true, TNempriDruh2025::Ose},
        {"OK after moving",
         [list](TNempriDruhDlg2025& dialog) {
             EXPECT_EQ(list(dialog)->count(), 6);
             EXPECT_EQ(list(dialog)->item(0)->text(), "Nemocenské");
             EXPECT_EQ(list(dialog)->item(5)->text(), "Dlouhodobé ošetřovné");
             list(dialog)->setCurrentRow(5);
             dialog.findChild<QPushButton*>("btnOK")->click();
         },
         true, TNempriDruh2025::Dlo},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TNempriDruhDlg2025 dialog;
        dialog.show();
        // A window that is not exposed in time ends the whole test, later cases included.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        test.Action(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result() == QDialog::Accepted, test.Chosen);
        if (test.Chosen) {
            EXPECT_EQ(dialog.SelectedDruh(), test.Druh);
        }
    }
}
