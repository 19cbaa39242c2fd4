#pragma once

#include "filing/document/TDocument.h"

#include <QWidget>
#include <functional>

class QTreeView;
class TContentModel;

// The contents of a document as a tree the user moves through: each node a
// page, section or row of the document, read from the document when its
// parent is expanded. A change of the document rebuilds the tree once,
// keeping what was expanded, scrolled to and focused as far as it still
// exists.
class TContentFrame : public QWidget
{
    Q_OBJECT
public:
    enum TOption : std::uint8_t { CheckBoxes = 0, RootLines = 1, HintColumn = 2 };

    explicit TContentFrame(QWidget* parent = nullptr);
    ~TContentFrame() override;

    // The frame listens to the document's changes while it shows it.
    void SetDocument(TDocument* document);
    void SetMode(TLocationListMode mode);
    bool GetOption(TOption option) const;
    void SetOption(TOption option, bool on);
    // Focuses the node of the location without expanding anything: a place
    // inside a collapsed branch focuses the collapsed node.
    void ShowLocation(YLocation* location);
    // The location of the focused node; empty when none is focused.
    YLocation* Location() const { return FLocation.get(); }
    void CheckAll(bool on);
    QTreeView& Tree() const { return *FTree; }
    TContentModel& Model() const { return *FModel; }

    std::function<void(TContentFrame* sender)> OnLocationChange;
    std::function<void(TContentFrame* sender, bool focusFirst)> OnGoToPage;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DocumentChanged(TDocument* document);
    void Rebuild();
    void FocusChanged(const QModelIndex& current);
    void Expanded(const QModelIndex& index);
    // Expands the read children of the node whose locations ask for it.
    void ExpandMarked(const QModelIndex& parent);
    void CollectToggled(const QModelIndex& parent, QList<PureRef<YLocation>>& toggled) const;
    void ToggleInOrder(const QModelIndex& parent, const QList<PureRef<YLocation>>& toggled, qsizetype& next);

    TContentModel* FModel;
    QTreeView* FTree;
    TDocument* FDocument = nullptr;
    TLocationListMode FMode = lmContents;
    PureRef<YLocation> FLocation;
    // While above 0 the frame reports nothing.
    int FUpdateCount = 0;
    bool FRereading = false;
};
