#pragma once

#include "foundation/object/Exception.h"
#include "foundation/text/PureFormat.h"

#include <QPointer>
#include <QWidget>

// A check of a dialog that failed when the user confirmed it: the message for
// the user and the control holding the wrong value.
class EValidityError : public Exception
{
public:
    EValidityError(QString message, QWidget* control);
    QString ClassName() const override { return QStringLiteral("EValidityError"); }

    QWidget* Control() const { return FControl; }
    // Only a control that can take the focus gets it: one that still exists,
    // is visible, enabled and accepts focus.
    void FocusControl() const;

private:
    QPointer<QWidget> FControl;
};

// The checks a dialog runs when the user confirms it; each failing one raises
// EValidityError.
class TValidityTest
{
public:
    TValidityTest() = delete;

    [[noreturn]] static void Fail(const QString& message, QWidget* control);
    [[noreturn]] static void FailFmt(const QString& format, std::initializer_list<TPureFormatArg> args,
                                     QWidget* control);
    static void FailIf(bool condition, const QString& message, QWidget* control);
    static void Check(bool condition, const QString& message, QWidget* control);
    static void CheckFmt(bool condition, const QString& format, QWidget* control,
                         std::initializer_list<TPureFormatArg> args);
    // For validating functions that return an error text, empty when valid.
    static void FailIfText(const QString& message, QWidget* control);
};
