/*
 * Switches the close-button hint of a top-level window, through its native handle when one exists.
 */
#include "ui/windows/CloseButton.h"

#include <QWidget>
#include <QWindow>

void SetCloseButtonEnabled(QWidget* window, bool enabled, Qt::WindowFlags customHints)
{
    Qt::WindowFlags flags = window->windowFlags();
    if (!flags.testFlag(Qt::CustomizeWindowHint))
        flags |= Qt::CustomizeWindowHint | customHints;
    flags.setFlag(Qt::WindowCloseButtonHint, enabled);
    if (QWindow* handle = window->windowHandle()) {
        // This records the flags in the widget; the handle applies them on screen.
        window->overrideWindowFlags(flags);
        handle->setFlags(flags);
    } else {
        window->setWindowFlags(flags);
    }
}
