#pragma once

#include <QHash>
#include <QString>
#include <any>

// The event handlers a page class offers its layout, by name. A layout binds
// an event (OnCompute, OnLock, OnBeforeSaveData ...) to a handler by its
// name; the handler's signature must be the event's.
class TBlankHandlers
{
public:
    // handler is the event's own type, e.g. TNotifyEvent.
    template <typename Event>
    void Add(const QString& name, Event handler)
    {
        FHandlers.insert(name, std::any(std::move(handler)));
    }

    // Nil when there is none of that name; wrongType tells whether one of
    // another signature exists.
    template <typename Event>
    const Event* Find(const QString& name, bool& wrongType) const
    {
        const auto it = FHandlers.constFind(name);
        wrongType = false;
        if (it == FHandlers.constEnd())
            return nullptr;
        const Event* handler = std::any_cast<Event>(&it.value());
        wrongType = handler == nullptr;
        return handler;
    }

private:
    QHash<QString, std::any> FHandlers;
};
