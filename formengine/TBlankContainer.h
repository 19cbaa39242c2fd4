#pragma once

#include "foundation/xml/TXmlDocument.h"
#include "formengine/BlankInterfaces.h"
#include "formengine/TBlankControlList.h"
#include "formengine/TBlankItem.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/TBlankSection.h"
#include "formengine/drawing/TBlankDecorations.h"
#include "formengine/drawing/TBlankToolSetups.h"

#include <QPointer>
#include <cstdint>
#include <functional>

// (sender, parent node, process the children, the node handed to them)
using TBeforeStoreDataEvent = std::function<void(QObject*, const TXmlNode&, bool&, TXmlNode&)>;
// (sender, parent node, the node handed to the children)
using TAfterStoreDataEvent = std::function<void(QObject*, const TXmlNode&, const TXmlNode&)>;
using TBeforeVerifyDataEvent = std::function<void(QObject*, bool&, TBlankReportList&)>;
using TAfterVerifyDataEvent = std::function<void(QObject*, TBlankReportList&)>;

enum class TBorderStyle : std::uint8_t { bsNone = 0, bsSingle = 1 };

// The common base of box and page: walks its children to place, save, load,
// clear, test and check their data, and keeps them sorted for that.
class TBlankContainer : public TBlankItem,
                        public IBlankVerifiable,
                        public IBlankCluster,
                        public IBlankDataControl,
                        public IBlankCanvasPaintable,
                        public IBlankGrouped
{
    Q_OBJECT
public:
    explicit TBlankContainer(QObject* parent = nullptr);
    ~TBlankContainer() override;

    bool IsWindowed() const override { return true; }

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value) { FBorderStyle = value; }
    TBlankDesignGrid& DesignGrid() { return FDesignGrid; }
    QString GetGroup() const override { return FGroup; }
    void SetGroup(const QString& value) { FGroup = value; }
    TBlankSection* Section() const { return FSection; }
    void SetSection(TBlankSection* value);
    QString FriendlyName() const { return FFriendlyName; }
    void SetFriendlyName(const QString& value) { FFriendlyName = value; }
    // Empty: the node handed in.
    QString XPath() const { return FXPath; }
    void SetXPath(const QString& value) { FXPath = value; }

    TBeforeStoreDataEvent OnBeforePlaceData;
    TBeforeStoreDataEvent OnBeforeSaveData;
    TBeforeStoreDataEvent OnBeforeLoadData;
    TAfterStoreDataEvent OnAfterPlaceData;
    TAfterStoreDataEvent OnAfterSaveData;
    TAfterStoreDataEvent OnAfterLoadData;
    TBeforeVerifyDataEvent OnBeforeVerifyData;
    TAfterVerifyDataEvent OnAfterVerifyData;

    // The children by position, cached until a child is added, removed or moved.
    TBlankControlList& GetControls();

    void PlaceData(const TXmlNode& node, bool force) override;
    void SaveData(const TXmlNode& node, bool force) override;
    void LoadData(const TXmlNode& node, bool force) override;
    void ClearData() override;
    bool IsEmpty() const override;
    void VerifyData(TBlankReportList& reports) override;
    void PaintOn(TBlankDrawer&) override {}

    QString GetLocationName() const override;
    TBlankItem* GetCluster() const override;
    QString GetFriendlyName() const override { return FFriendlyName; }
    TBlankPopupMenu* GetPopupMenu() const override { return FPopupMenu; }
    void SetPopupMenu(TBlankPopupMenu* value) { FPopupMenu = value; }
    void FillMenu(YBlankActionSink& tools) override;
    bool CanSelect() const override { return CanFocus(); }
    // The selectable children that belong to no section, in tab order.
    TBlankControlList& GetMembers() override;

protected:
    void ChildrenChanged() override;

private:
    enum class TTraversal : std::uint8_t { Place, Save, Load };
    void Traverse(TTraversal traversal, const TXmlNode& node, bool force);

    TBorderStyle FBorderStyle = TBorderStyle::bsNone;
    TBlankDesignGrid FDesignGrid;
    QString FGroup;
    TBlankSectionLink FSection{this};
    QString FFriendlyName;
    QString FXPath;
    QPointer<TBlankPopupMenu> FPopupMenu;
    TBlankControlList FControls;
    TBlankControlList FMembers;
};

enum class TPageFormat : std::uint8_t { pfA5 = 0, pfA4 = 1, pfA3 = 2 };

// A paper page of a form, one of those stacked in the box.
class TBlankPage : public TBlankContainer, public IBlankPrintable
{
    Q_OBJECT
public:
    explicit TBlankPage(QObject* parent = nullptr);

    // Layer background, white; clNone takes the parent's colour.
    TBlankBrushSetup& Brush() { return FBrush; }
    TBlankShadowEdge& ShadowEdge() { return FShadowEdge; }
    bool ShadowVisible() const { return FShadowEdge.Visible(); }
    void SetShadowVisible(bool value) { FShadowEdge.SetVisible(value); }
    TPageFormat Format() const { return FFormat; }
    void SetFormat(TPageFormat value) { FFormat = value; }

    // Fills the page with its brush, then prints each printable child at its place.
    void PrintTo(TBlankDrawer& drawer) override;
    // The shadow edge on the parent's surface.
    void PaintOn(TBlankDrawer& drawer) override;

private:
    TBlankBrushSetup FBrush;
    TBlankShadowEdge FShadowEdge;
    TPageFormat FFormat = TPageFormat::pfA4;
};
