#pragma once

#include <functional>
#include <memory>
#include <vector>

// An owned collection of a drawn table (its rows, a row's cells) that tells
// its owner after every change of its items or of their number.
template <typename Item>
class TBlankNotifyCollection
{
public:
    TBlankNotifyCollection() = default;
    TBlankNotifyCollection(const TBlankNotifyCollection&) = delete;
    TBlankNotifyCollection& operator=(const TBlankNotifyCollection&) = delete;

    int GetCount() const { return static_cast<int>(FItems.size()); }
    Item& GetItem(int index) const { return *FItems.at(static_cast<std::size_t>(index)); }

    // Appends a new item with its values at creation.
    Item& Add()
    {
        auto item = std::make_unique<Item>();
        item->OnChanged = [this] { Update(); };
        FItems.push_back(std::move(item));
        Update();
        return *FItems.back();
    }
    // Appends or deletes items at the end until there are count.
    void SetCount(int count)
    {
        if (count == GetCount())
            return;
        while (GetCount() < count) {
            auto item = std::make_unique<Item>();
            item->OnChanged = [this] { Update(); };
            FItems.push_back(std::move(item));
        }
        if (GetCount() > count)
            FItems.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
        Update();
    }

    std::function<void()> OnUpdate;

private:
    void Update() const
    {
        if (OnUpdate)
            OnUpdate();
    }

    std::vector<std::unique_ptr<Item>> FItems;
};
