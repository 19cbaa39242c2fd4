#pragma once

#include "formengine/BlankMisc.h"

#include <QList>
#include <QString>
#include <initializer_list>

class TBlankItem;
class TBlankReportList;
class TXmlNode;

// A list of form items, not owning them, with bulk operations over their
// contracts; members lacking a contract are skipped. Containers and sections
// keep one as a sorted cache (Sorted) until their children change.
class TBlankControlList
{
public:
    bool Sorted = false;

    int Count() const { return static_cast<int>(FItems.size()); }
    TBlankItem* GetItem(int index) const { return FItems.at(index); }
    const QList<TBlankItem*>& Items() const { return FItems; }
    void Add(TBlankItem* item) { FItems.append(item); }
    void Remove(TBlankItem* item) { FItems.removeAll(item); }
    void Clear() { FItems.clear(); }
    bool Contains(const TBlankItem* item) const;

    void PlaceData(const TXmlNode& node, bool force) const;
    void SaveData(const TXmlNode& node, bool force) const;
    void LoadData(const TXmlNode& node, bool force) const;
    // Group names compare exactly; an empty group matches the items without one.
    void SaveGroupData(const TXmlNode& node, const QString& group, bool force) const;
    void LoadGroupData(const TXmlNode& node, const QString& group, bool force) const;
    // Copies values from source by their XPath bindings through a scratch
    // document; a value whose path only one list knows is lost.
    void CopyData(const TBlankControlList& source, bool force) const;
    void ClearData() const;
    // True when every data member is empty, and for a list without any.
    bool IsEmpty() const;
    void VerifyData(TBlankReportList& reports) const;

    int IndexOfLocationName(const QString& mask) const;
    TBlankItem* FindByLocationName(const QString& mask) const;
    int IndexOfName(const QString& mask) const;
    TBlankItem* FindByName(const QString& mask) const;

    void AssignControls(const TBlankControlList& source, bool visibleOnly);
    void AddControls(const TBlankControlList& source);
    // Moves every member whose top is at or below fromTop down by distance.
    void ShiftDown(int distance, int fromTop) const;
    void ShiftDownExcept(int distance, int fromTop, std::initializer_list<TBlankItem*> except) const;
    void SetVisible(bool value) const;
    void SetGroupVisible(bool value, const QString& group) const;
    void SetFilling(TFillingMode mode, const QString& message) const;
    void SetGroupFilling(const QString& group, TFillingMode mode, const QString& message) const;

    // The list must not be empty.
    TBlankItem* First() const;
    TBlankItem* LastWinControl() const;
    // The first member of class T or of a class derived from it.
    template <typename T>
    T* FindByClass() const
    {
        for (TBlankItem* item : FItems)
            if (auto* found = dynamic_cast<T*>(item))
                return found;
        return nullptr;
    }

    // By top edge, equal tops by left edge.
    void SortByPosition();
    // By tab order; drawn items count as -1 and come first.
    void SortByTabOrder();

private:
    QList<TBlankItem*> FItems;
};
