/*
 * Tests four dialog helpers: validity checks that throw an error tied to a control, the message
 * box with its flags, the text query, and the object that carries a file dialog's place from one
 * opening to the next. The message box and the query block until they are closed, so their tests
 * queue a zero-delay timer first. Its callback runs inside the dialog's own event loop, finds the
 * active modal widget and presses a button, after which the return value and the captured locals
 * are checked.
 */
#include "ui/dialogs/VexDialogs.h"
#include "ui/windows/TDialogPosition.h"
#include "ui/windows/TValidityTest.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A dialog with two edits, shown, the second one focused.
class TwoFieldDialog
{
public:
    TwoFieldDialog()
    {
        auto* layout = new QVBoxLayout(&Dialog);
        layout->addWidget(Name);
        layout->addWidget(Code);
        Dialog.show();
        // A widget has focus only in the active window, so without this the focus checks could
        // fail although setFocus was called.
        QApplication::setActiveWindow(&Dialog);
        Code->setFocus();
    }

    // Declared before the edits because members are initialised in order of declaration and both
    // edits take it as parent. As parent it also deletes them.
    QDialog Dialog;
    QLineEdit* Name = new QLineEdit(&Dialog);
    QLineEdit* Code = new QLineEdit(&Dialog);
};

TEST(ValidityTest, FailedCheckRaisesTheMessageAndFocusesItsControl)
{
    TwoFieldDialog dialog;
    ASSERT_TRUE(dialog.Code->hasFocus());
    try {
        // The edit starts empty, so the condition is false and the check throws, with "%s" filled
        // from the list.
        TValidityTest::CheckFmt(!dialog.Name->text().isEmpty(), QStringLiteral("Vyplňte %s."), dialog.Name,
                                {QStringLiteral("název firmy")});
        FAIL() << "no EValidityError";
    } catch (const EValidityError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Vyplňte název firmy."));
        EXPECT_EQ(error.Control(), dialog.Name);
        error.FocusControl();
    }
    EXPECT_TRUE(dialog.Name->hasFocus());
}

TEST(ValidityTest, EachCheckFailsOnlyOnItsCondition)
{
    QLineEdit control;
    // Run makes one call and Fails says whether it must throw. Throwing rows share one message and
    // control, so a single loop can check them.
    struct TCase
    {
        const char* Name;
        std::function<void()> Run;
        bool Fails;
    };
    const QString message = QStringLiteral("Chyba");
    // FailIf throws on true, Check on false, and FailIfText on a text that is not empty. The
    // CheckFmt row has "%d" without an argument, so it also shows that a condition that holds
    // raises no error over its format.
    const std::vector<TCase> cases = {
        {"Fail", [&] { TValidityTest::Fail(message, &control); }, true},
        {"FailFmt", [&] { TValidityTest::FailFmt(QStringLiteral("%s"), {message}, &control); }, true},
        {"FailIf true", [&] { TValidityTest::FailIf(true, message, &control); }, true},
        {"FailIf false", [&] { TValidityTest::FailIf(false, message, &control); }, false},
        {"Check false", [&] { TValidityTest::Check(false, message, &control); }, true},
        {"Check true", [&] { TValidityTest::Check(true, message, &control); }, false},
        {"CheckFmt true", [&] { TValidityTest::CheckFmt(true, QStringLiteral("%d"), &control, {}); }, false},
        {"FailIfText text", [&] { TValidityTest::FailIfText(message, &control); }, true},
        {"FailIfText empty", [&] { TValidityTest::FailIfText(QString(), &control); }, false},
    };
    for (const TCase& check : cases) {
        try {
            check.Run();
            // Reached only when Run returned normally; a row that should have thrown fails here,
            // and one that threw wrongly fails in the catch branch.
            EXPECT_FALSE(check.Fails) << check.Name;
        } catch (const EValidityError& error) {
            EXPECT_TRUE(check.Fails) << check.Name;
            EXPECT_EQ(error.Message(), message) << check.Name;
            EXPECT_EQ(error.Control(), &control) << check.Name;
        }
    }
}

TEST(ValidityTest, FocusGoesOnlyToAControlThatCanTakeIt)
{
    TwoFieldDialog dialog;
    // Three errors in turn name no control, a disabled one and a hidden one. None may take the
    // focus from Code, where the fixture put it.
    EValidityError(QStringLiteral("x"), nullptr).FocusControl();
    dialog.Name->setEnabled(false);
    EValidityError(QStringLiteral("x"), dialog.Name).FocusControl();
    // Enabled again so that being hidden is the only obstacle in the next step.
    dialog.Name->setEnabled(true);
    dialog.Name->hide();
    EValidityError(QStringLiteral("x"), dialog.Name).FocusControl();
    EXPECT_TRUE(dialog.Code->hasFocus());

    // A control gone before the error is handled is simply left out.
    const EValidityError error(QStringLiteral("x"), dialog.Name);
    // Deleting the edit also takes it out of the dialog's children, so it is not deleted twice.
    // dialog.Name dangles from here on and must not be used.
    delete dialog.Name;
    error.FocusControl();
    EXPECT_EQ(error.Control(), nullptr);
}

TEST(MessageBox, CaptionsIconsAndFlagsFollowTheKind)
{
    // Kind 4 is expected to use this application-wide name as its caption, so it is set before the
    // captions are read.
    QApplication::setApplicationDisplayName(QStringLiteral("Dokalis"));
    const std::vector<std::tuple<int, QString, std::uint32_t>> kinds = {
        {0, QStringLiteral("Důležité upozornění"), 0x30}, {1, QStringLiteral("Chybové hlášení"), 0x10},
        {2, QStringLiteral("Informace"), 0x40},           {3, QStringLiteral("Dotaz"), 0x20},
        {4, QStringLiteral("Dokalis"), 0x0},
    };
    for (const auto& [kind, caption, icon] : kinds) {
        EXPECT_EQ(MessageBoxCaption(kind), caption) << kind;
        EXPECT_EQ(MessageBoxIcon(kind), icon) << kind;
    }
    EXPECT_EQ(DefaultButtonFlag(1), 0x0u);
    // Button 1 adds nothing and button 4 adds 3 * 0x100. Number 5 is out of range and gives 0, the
    // same as the first button.
    EXPECT_EQ(DefaultButtonFlag(4), 0x300u);
    EXPECT_EQ(DefaultButtonFlag(5), 0x0u);
    EXPECT_EQ(MessageBoxOptionFlags({TMessageBoxOption::DefaultDesktopOnly, TMessageBoxOption::TopMost}), 0x60000u);
    EXPECT_EQ(MessageBoxOptionFlags({}), 0x0u);
}

TEST(MessageBox, ShowsTheKindAndReturnsThePressedButton)
{
    QApplication::setApplicationDisplayName(QStringLiteral("Dokalis"));
    QString shownCaption;
    // Starts as an icon the test does not expect, so NoIcon at the end proves that the callback
    // ran.
    QMessageBox::Icon shownIcon = QMessageBox::Warning;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownCaption = box->windowTitle();
        shownIcon = box->icon();
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        box->button(QMessageBox::No)->click();
    });
    // The last argument, 2, makes the second of Yes and No the default button, which the callback
    // checks before pressing it.
    EXPECT_EQ(ShowMessageBox(QStringLiteral("Pokračovat?"), 4, MB_YESNO, 2), mrNo);
    EXPECT_EQ(shownCaption, QStringLiteral("Dokalis"));
    EXPECT_EQ(shownIcon, QMessageBox::NoIcon);
}

// Types text into the query's edit, then presses the button with caption.
void AnswerQuery(const QString& text, const QString& caption, QLineEdit::EchoMode* echo)
{
    // Captured by copy because this function has returned by the time the timer fires. The
    // variable echo points to belongs to the caller and must still exist then.
    QTimer::singleShot(0, [=] {
        QWidget* form = QApplication::activeModalWidget();
        ASSERT_NE(form, nullptr);
        auto* edit = form->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        *echo = edit->echoMode();
        edit->setText(text);
        // Captions are compared with their '&' included, so callers pass "&Storno", not "Storno".
        for (QPushButton* button : form->findChildren<QPushButton*>())
            if (button->text() == caption)
                button->click();
    });
}

TEST(InputQuery, ConfirmedTextReturnsAndCancelKeepsTheValue)
{
    QString value = QStringLiteral("staré");
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    // Types a text other than the current value, so an unchanged value shows that cancelling
    // copies nothing back.
    AnswerQuery(QStringLiteral("tajné"), QStringLiteral("&Storno"), &echo);
    EXPECT_FALSE(InputQueryWithPasswordChar(QStringLiteral("Heslo"), QStringLiteral("Zadejte heslo:"), value, u'*'));
    EXPECT_EQ(value, QStringLiteral("staré"));
    EXPECT_EQ(echo, QLineEdit::Password);

    AnswerQuery(QStringLiteral("nové"), QStringLiteral("&OK"), &echo);
    // A null character asks for readable input, so echo must go from the Password left by the
    // first query to Normal.
    EXPECT_TRUE(InputQueryWithPasswordChar(QStringLiteral("Jméno"), QStringLiteral("Zadejte jméno:"), value, QChar()));
    EXPECT_EQ(value, QStringLiteral("nové"));
    EXPECT_EQ(echo, QLineEdit::Normal);
}

TEST(DialogPosition, DialogOpensWhereItWasLeftAndReportsWhereItIsLeft)
{
    QFileDialog first;
    QFileDialog second;
    // The test reads and sets widget geometry, which does not describe a native dialog, so both
    // use Qt's own.
    first.setOption(QFileDialog::DontUseNativeDialog);
    second.setOption(QFileDialog::DontUseNativeDialog);
    TDialogPosition position(&first);
    position.Left = 40;
    position.Top = 30;
    position.Width = 564;
    position.Height = 441;

    first.show();
    EXPECT_EQ(first.geometry(), QRect(40, 30, 564, 441));
    first.setGeometry(100, 80, 600, 450);
    first.hide();
    // Hiding the dialog is what writes its last geometry back to the four fields.
    EXPECT_EQ((std::array{position.Left, position.Top, position.Width, position.Height}),
              (std::array{100, 80, 600, 450}));

    // Serving the second dialog leaves the first alone.
    position.Attach(&second);
    first.show();
    first.setGeometry(1, 2, 500, 400);
    first.hide();
    // Still the 100 from the first round, not the 1 just set, and the second dialog then opens at
    // the kept values.
    EXPECT_EQ(position.Left, 100);
    second.show();
    EXPECT_EQ(second.geometry(), QRect(100, 80, 600, 450));
    second.hide();
}

} // namespace
