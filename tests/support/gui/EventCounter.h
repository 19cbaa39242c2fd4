#pragma once

#include <QEvent>
#include <QObject>

// Counts the events of one type that reach the watched object while it lives.
class TEventCounter : public QObject
{
public:
    TEventCounter(QObject* watched, QEvent::Type type) : FType(type) { watched->installEventFilter(this); }

    int Count() const { return FCount; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == FType)
            ++FCount;
        return false;
    }

private:
    const QEvent::Type FType;
    int FCount = 0;
};
