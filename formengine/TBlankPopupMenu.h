#pragma once

#include "foundation/events/NotifyEvent.h"

#include <QList>
#include <QObject>
#include <QString>

// An entry of a form's own menu: a command, a separator (caption "-") or,
// with entries of its own, a submenu. The menu's widget is made from it when
// the menu opens.
class TBlankMenuItem : public QObject
{
    Q_OBJECT
public:
    explicit TBlankMenuItem(QObject* parent = nullptr) : QObject(parent) {}

    QString Caption;
    // The shortcut as shown ("Ctrl+D"); the key itself is the field's.
    QString ShortCut;
    int ImageIndex = -1;
    // A disabled entry is shown greyed; its key still reaches the handler,
    // which decides for itself.
    bool Enabled = true;
    TNotifyEvent OnClick;

    bool IsSeparator() const { return Caption == u"-"; }
    QList<TBlankMenuItem*> Items() const { return findChildren<TBlankMenuItem*>(Qt::FindDirectChildrenOnly); }
};

// A form's own popup menu (a field's Menu, an item's PopupMenu).
class TBlankPopupMenu : public QObject
{
    Q_OBJECT
public:
    explicit TBlankPopupMenu(QObject* parent = nullptr) : QObject(parent) {}

    QList<TBlankMenuItem*> Items() const { return findChildren<TBlankMenuItem*>(Qt::FindDirectChildrenOnly); }
};
