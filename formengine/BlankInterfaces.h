#pragma once

#include "formengine/BlankMisc.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <typeinfo>

class TBlankControlList;
class TBlankDrawer;
class TBlankItem;
class TBlankPopupMenu;
class TBlankReportList;
class TXmlNode;
class YBlankActionSink;

// The contracts through which containers, sections, boxes and page code work
// on the items of a page without knowing their classes. An item is asked for
// one with AsContract; taking one does not keep the item alive.

class IBlankFillable
{
public:
    // The filling rule and the text of filling reports (empty: the standard text).
    virtual void SetFilling(TFillingMode mode, const QString& message) = 0;

protected:
    ~IBlankFillable() = default;
};

class IBlankSelectable
{
public:
    // The item's step in a location path.
    virtual QString GetLocationName() const = 0;
    // The item that groups this one: its section, else its parent.
    virtual TBlankItem* GetCluster() const = 0;
    virtual QString GetFriendlyName() const = 0;
    // The item's own context menu; nil when none.
    virtual TBlankPopupMenu* GetPopupMenu() const = 0;
    // Adds the item's actions to the tools behind the context and editor menus.
    virtual void FillMenu(YBlankActionSink& tools) = 0;
    virtual bool CanSelect() const = 0;

protected:
    ~IBlankSelectable() = default;
};

class IBlankCluster : public IBlankSelectable
{
public:
    // The items grouped by the cluster, in tab order.
    virtual TBlankControlList& GetMembers() = 0;

protected:
    ~IBlankCluster() = default;
};

class IBlankDataControl
{
public:
    // Creates the XML structure below node; force ignores AutoOperations.
    virtual void PlaceData(const TXmlNode& node, bool force) = 0;
    virtual void SaveData(const TXmlNode& node, bool force) = 0;
    virtual void LoadData(const TXmlNode& node, bool force) = 0;
    virtual void ClearData() = 0;
    virtual bool IsEmpty() const = 0;

protected:
    ~IBlankDataControl() = default;
};

class IBlankVerifiable
{
public:
    // Appends the item's check reports; never throws for a failed check.
    virtual void VerifyData(TBlankReportList& reports) = 0;

protected:
    ~IBlankVerifiable() = default;
};

class IBlankPrintable
{
public:
    // Draws the item at the drawer's current origin.
    virtual void PrintTo(TBlankDrawer& drawer) = 0;

protected:
    ~IBlankPrintable() = default;
};

class IBlankShapeBound
{
public:
    // A click passed on from the shape.
    virtual void Click() = 0;
    virtual void UpdateShape(bool refresh, QObject* cell) = 0;
    virtual void CommitEdit() = 0;

protected:
    ~IBlankShapeBound() = default;
};

class IBlankGrouped
{
public:
    virtual QString GetGroup() const = 0;

protected:
    ~IBlankGrouped() = default;
};

// Lets a parent container paint decorations of a child (the page shadow) on
// its own surface; the drawer draws one to one in the parent's coordinates.
class IBlankCanvasPaintable
{
public:
    virtual void PaintOn(TBlankDrawer& drawer) = 0;

protected:
    ~IBlankCanvasPaintable() = default;
};

// A cross-cast walks the class graph on every call, yet for one dynamic type
// the contract always lies at the same distance from the QObject (items have
// no virtual bases): each thread keeps the distance found for each type.
template <typename Contract>
Contract* AsContract(QObject* item)
{
    if (!item)
        return nullptr;
    thread_local QHash<const std::type_info*, std::optional<std::ptrdiff_t>> offsets;
    const std::type_info* type = &typeid(*item);
    auto known = offsets.constFind(type);
    if (known == offsets.constEnd()) {
        Contract* contract = dynamic_cast<Contract*>(item);
        std::optional<std::ptrdiff_t> offset;
        if (contract)
            offset = reinterpret_cast<char*>(contract) - reinterpret_cast<char*>(item);
        known = offsets.insert(type, offset);
    }
    return *known ? reinterpret_cast<Contract*>(reinterpret_cast<char*>(item) + **known) : nullptr;
}

// The friendly name through IBlankSelectable; empty for nil or an item without it.
QString GetFriendlyNameOf(QObject* item);
bool ControlInArray(const TBlankItem* item, std::initializer_list<TBlankItem*> items);
// The pages of a form grow when a dynamic table grows.
void GrowControls(int distance, std::initializer_list<TBlankItem*> items);
void SetFillingOf(std::initializer_list<IBlankFillable*> items, TFillingMode mode, const QString& message);
