#pragma once

#include <QList>
#include <QString>

// A name and its value.
class TNamedValue
{
public:
    TNamedValue() = default;
    TNamedValue(QString name, QString value) : FName(std::move(name)), FValue(std::move(value)) {}

    const QString& Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }
    const QString& Value() const { return FValue; }
    void SetValue(const QString& value) { FValue = value; }

private:
    QString FName;
    QString FValue;
};

// Name/value pairs in the order they were added; a name may occur more than
// once, and lookups find its first pair.
class TNamedValueList
{
public:
    int Add(TNamedValue item);
    void Delete(int index);
    void Clear() { FItems.clear(); }
    int GetCount() const { return int(FItems.size()); }

    // Raises EPureError for an index outside 0..GetCount - 1.
    TNamedValue& GetItem(int index);
    const TNamedValue& GetItem(int index) const;
    TNamedValue& First() { return GetItem(0); }
    TNamedValue& Last() { return GetItem(GetCount() - 1); }

    bool CaseSensitive() const { return FCaseSensitive; }
    // Cleared, names are compared ignoring case in the users' locale.
    void SetCaseSensitive(bool value) { FCaseSensitive = value; }

    int IndexOfName(const QString& name) const;
    bool HasName(const QString& name) const { return IndexOfName(name) != -1; }
    // Empty for a missing name as for an empty value; HasName tells them apart.
    QString GetValue(const QString& name) const;

private:
    void CheckIndex(int index) const;

    QList<TNamedValue> FItems;
    bool FCaseSensitive = true;
};
