/*
 * Turns failed checks into EValidityError exceptions: the conditional checks return quietly on a
 * pass and otherwise go through Fail or FailFmt, which throw, so the first failure skips the
 * checks after it.
 */
#include "ui/windows/TValidityTest.h"

EValidityError::EValidityError(QString message, QWidget* control) : Exception(std::move(message)), FControl(control) {}

void EValidityError::FocusControl() const
{
    // FControl is a QPointer and turns null once the widget is destroyed, so the error may outlive
    // its control.
    if (FControl && FControl->isVisible() && FControl->isEnabled() && FControl->focusPolicy() != Qt::NoFocus)
        FControl->setFocus(Qt::OtherFocusReason);
}

void TValidityTest::Fail(const QString& message, QWidget* control)
{
    throw EValidityError(message, control);
}

void TValidityTest::FailFmt(const QString& format, std::initializer_list<TPureFormatArg> args, QWidget* control)
{
    throw EValidityError(PureFormat(format, args), control);
}

void TValidityTest::FailIf(bool condition, const QString& message, QWidget* control)
{
    if (condition)
        Fail(message, control);
}

void TValidityTest::Check(bool condition, const QString& message, QWidget* control)
{
    if (!condition)
        Fail(message, control);
}

void TValidityTest::CheckFmt(bool condition, const QString& format, QWidget* control,
                             std::initializer_list<TPureFormatArg> args)
{
    // Formatting runs only on failure; note that control comes before args here, unlike in
    // FailFmt.
    if (!condition)
        FailFmt(format, args, control);
}

void TValidityTest::FailIfText(const QString& message, QWidget* control)
{
    if (!message.isEmpty())
        Fail(message, control);
}
