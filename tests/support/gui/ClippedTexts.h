#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QWidget>

// The object names of the shown one-line texts inside the widget that their
// widgets cut: buttons, check boxes and radio buttons narrower than their
// size hint, labels that do not wrap narrower than their text, group boxes
// narrower than their title. Show the widget and let its layouts run first.
inline QStringList ClippedTexts(const QWidget* shown)
{
    QStringList clipped;
    for (const QWidget* widget : shown->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(shown))
            continue;
        int needed = 0;
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            needed = button->text().isEmpty() ? 0 : button->sizeHint().width();
        else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            needed = group->title().isEmpty() ? 0 : group->minimumSizeHint().width();
        else if (const auto* label = qobject_cast<const QLabel*>(widget))
            needed = label->wordWrap() || label->text().isEmpty() ? 0 : label->sizeHint().width();
        if (needed > widget->width())
            clipped << QStringLiteral("%1 (%2 < %3)").arg(widget->objectName()).arg(widget->width()).arg(needed);
    }
    return clipped;
}
