#pragma once

#include <QString>
#include <utility>
#include <vector>

// What a command found under a name. Callers read a column or set a
// parameter by the same literal for every row, so the literal's storage is
// compared before its text; a statement has few enough names that a list
// beats hashing the name on every call.
template <typename Value>
class TDbaseNameCache
{
public:
    // Nil when the name (exact letter case) is not cached.
    Value* Find(const QString& name)
    {
        for (auto& [key, value] : FEntries)
            if (key.constData() == name.constData() && key.size() == name.size())
                return &value;
        for (auto& [key, value] : FEntries)
            if (key == name)
                return &value;
        return nullptr;
    }
    void Insert(const QString& name, Value value) { FEntries.emplace_back(name, std::move(value)); }
    void Clear() { FEntries.clear(); }

private:
    std::vector<std::pair<QString, Value>> FEntries;
};
