#pragma once

#include "ui/dialogs/TMessageDialog.h"

#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Runs the action once the message dialog is up; a dialog the action leaves
// open is a failure and is closed, so that no test can hang.
inline void WhenShown(std::function<void(TMessageDialog&)> action, int attempts = 100)
{
    QTimer::singleShot(0, [action, attempts] {
        TMessageDialog& dialog = MessageDialog();
        if (!dialog.isVisible()) {
            if (attempts > 0)
                WhenShown(action, attempts - 1);
            else
                ADD_FAILURE() << "the dialog was not shown";
            return;
        }
        action(dialog);
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            dialog.done(-1);
        }
    });
}
