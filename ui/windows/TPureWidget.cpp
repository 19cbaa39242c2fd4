#include "ui/windows/TPureWidget.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

// Storage whose release the destructors refused; destruction runs on one
// thread from start to end.
thread_local std::vector<void*> tKeptStorage;

} // namespace

QObject* ReferenceCountedOwner()
{
    static QObject owner;
    return &owner;
}

void* AllocatePureWidget(std::size_t size)
{
    return ::operator new(size);
}

void FreePureWidget(void* storage) noexcept
{
    // Children deleted by the kept window's Qt base come here too, so each
    // window is looked up by its own address.
    const auto kept = std::find(tKeptStorage.begin(), tKeptStorage.end(), storage);
    if (kept != tKeptStorage.end()) {
        tKeptStorage.erase(kept);
        return;
    }
    ::operator delete(storage);
}

void KeepPureWidgetStorage(void* storage)
{
    tKeptStorage.push_back(storage);
}

QWidget* PureWidgetParent(QObject* owner)
{
    if (!owner || owner == ReferenceCountedOwner())
        return nullptr;
    auto* parent = qobject_cast<QWidget*>(owner);
    if (!parent)
        throw EPureError(PureFormat(QStringLiteral("A window cannot be owned by %o, which is not a widget."), owner));
    return parent;
}
