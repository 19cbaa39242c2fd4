#include "shell/dialogs/TAboutDlg.h"
#include "shell/dialogs/TLoginDlg.h"
#include "shell/dialogs/TProxyLoginDlg.h"
#include "shell/subjects/TSubjectNameDlg.h"
#include "shell/submission/TSubmissionDescriptionDlg.h"
#include "shell/users/TUsersManager.h"
#include "tests/shell/ShellTestSupport.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct TDialogCase
{
    const char* Name;
    std::function<std::unique_ptr<TPerfectForm>()> Make;
    // The result of Enter pressed where the dialog puts the focus; mrAbort
    // for a dialog without a default button, which stays open.
    TModalResult EnterResult;
};

// Shows the dialog modally, presses the key in its focused control and
// answers the result that ended the showing: mrAbort when it stayed open.
TModalResult ResultOfKey(TPerfectForm& dialog, Qt::Key key)
{
    QTimer::singleShot(0, &dialog, [&dialog, key] {
        QWidget* focused = dialog.focusWidget();
        QTest::keyClick(focused ? focused : &dialog, key);
        if (dialog.isVisible())
            dialog.SetModalResult(mrAbort);
    });
    return dialog.ShowModal();
}

} // namespace

TEST(DialogKeys, EscapeCancelsAndEnterTakesTheDefaultButtonInEveryDialog)
{
    const PureRef<TUsersManager> users = PureNew<TUsersManager>();
    users->Users().Add().SetName(QStringLiteral("Jan"));
    const TDialogCase cases[] = {
        {"company name",
         [] {
             auto dialog = std::make_unique<TSubjectNameDlg>();
             dialog->findChild<QLineEdit*>(QStringLiteral("edtName"))->setText(QStringLiteral("Novák"));
             return dialog;
         },
         mrOk},
        {"note", [] { return std::make_unique<TSubmissionDescriptionDlg>(); }, mrOk},
        {"proxy login", [] { return std::make_unique<TProxyLoginDlg>(); }, mrOk},
        {"login", [&users] { return std::make_unique<TLoginDlg>(*users); }, mrOk},
        {"about box", [] { return std::make_unique<TAboutDlg>(); }, mrAbort},
    };
    for (const TDialogCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ResultOfKey(*c.Make(), Qt::Key_Escape), mrCancel);
        EXPECT_EQ(ResultOfKey(*c.Make(), Qt::Key_Return), c.EnterResult);
    }
}
