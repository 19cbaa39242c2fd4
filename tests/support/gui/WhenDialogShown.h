#pragma once

#include "ui/dialogs/TMessageDialog.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Runs the action once the message dialog is up, looking for it at every
// turn of the event loop for at most a minute: what runs before the dialog
// may turn the loop many times. A dialog the action leaves open is a failure
// and is closed, so that no test can hang.
inline void WhenShown(std::function<void(TMessageDialog&)> action, QDeadlineTimer deadline = QDeadlineTimer(60000))
{
    QTimer::singleShot(0, [action, deadline] {
        TMessageDialog& dialog = MessageDialog();
        if (!dialog.isVisible()) {
            if (!deadline.hasExpired())
                WhenShown(action, deadline);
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
