/*
 * Recolours an edit to match its enabled state, keeping the other colours of its palette.
 */
#include "shell/dialogs/DialogControls.h"

#include <QApplication>
#include <QWidget>

void EnableEdit(QWidget* edit, bool enabled)
{
    edit->setEnabled(enabled);
    QPalette colours = edit->palette();
    // Taken from the application, because an earlier call may have replaced the edit's own base
    // colour.
    const QPalette standard = QApplication::palette(edit);
    const QColor background = enabled ? standard.color(QPalette::Active, QPalette::Base)
                                      : standard.color(QPalette::Active, QPalette::Button);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setColor(group, QPalette::Base, background);
    edit->setPalette(colours);
}
