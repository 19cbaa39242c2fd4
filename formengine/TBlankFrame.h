#pragma once

#include "foundation/xml/TXmlDocument.h"
#include "formengine/BlankInterfaces.h"
#include "formengine/TBlankControlList.h"
#include "formengine/TBlankItem.h"
#include "formengine/TBlankSection.h"
#include "formengine/layout/TBlankLayout.h"

#include <QPointer>

class TBlankClassRegistry;
class TBlankHandlers;

// A group of fields designed once with its own page layout and embedded in
// pages, as the rows of a record list. Towards its page it behaves like a
// container: it is selected and named in location paths ("Row:%d" for a
// row), and hands data, checks and printing on to its controls.
class TBlankFrame : public TBlankItem,
                    public IBlankPrintable,
                    public IBlankCluster,
                    public IBlankGrouped,
                    public IBlankDataControl,
                    public IBlankVerifiable
{
    Q_OBJECT
public:
    explicit TBlankFrame(QObject* parent = nullptr);
    ~TBlankFrame() override;

    bool IsWindowed() const override { return true; }

    // Builds the frame's controls from its layout, whose root is a TBlankFrame;
    // the root's bounds become the frame's.
    void BuildLayout(const QString& name, const TBlankClassRegistry& registry, const TBlankHandlers& handlers,
                     const TBlankLayoutSource& source = ResourceLayoutSource);

    TBlankSection* Section() const { return FSection; }
    void SetSection(TBlankSection* value);
    // Below the node handed in; empty: that node itself.
    QString DataPath() const { return FDataPath; }
    void SetDataPath(const QString& value) { FDataPath = value; }
    void SetGroup(const QString& value) { FGroup = value; }
    void SetFriendlyName(const QString& value) { FFriendlyName = value; }
    void SetLocationName(const QString& value) { FLocationName = value; }

    // The child controls by top, then left; cached until a child changes.
    TBlankControlList& GetControls();
    // The first windowed descendant in tab order that can take the focus
    // and is a tab stop; nil when none.
    TBlankItem* FirstTabControl() const;

    QString GetLocationName() const override;
    TBlankItem* GetCluster() const override;
    QString GetFriendlyName() const override { return FFriendlyName; }
    TBlankPopupMenu* GetPopupMenu() const override { return nullptr; }
    void FillMenu(YBlankActionSink& tools) override;
    bool CanSelect() const override { return CanFocus(); }
    // The child controls whose cluster is the frame, in tab order.
    TBlankControlList& GetMembers() override;
    QString GetGroup() const override { return FGroup; }
    // Each printable child at its place; nothing when the frame is hidden.
    void PrintTo(TBlankDrawer& drawer) override;

    // The frame's node is created when missing.
    void PlaceData(const TXmlNode& node, bool force) override;
    void SaveData(const TXmlNode& node, bool force) override;
    // A missing node is handed on as none; nothing is created.
    void LoadData(const TXmlNode& node, bool force) override;
    void ClearData() override;
    bool IsEmpty() const override;
    void VerifyData(TBlankReportList& reports) override;

protected:
    void ChildrenChanged() override;

private:
    TXmlNode DataNode(const TXmlNode& node, bool create) const;

    QString FGroup;
    QString FFriendlyName;
    TBlankSectionLink FSection{this};
    QString FDataPath;
    QString FLocationName;
    TBlankControlList FControls;
    TBlankControlList FMembers;
};

// The windowed descendants of item in tab order, each child followed by its own.
QList<TBlankItem*> TabOrderDescendants(const TBlankItem& item);
// The last of them that can take the focus and is a tab stop; nil when none.
TBlankItem* LastTabControl(const TBlankItem& item);
