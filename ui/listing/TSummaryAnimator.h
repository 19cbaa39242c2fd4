#pragma once

#include "foundation/collections/TPureList.h"
#include "foundation/object/TPureObject.h"

#include <QColor>
#include <QModelIndex>
#include <QPointer>
#include <QTimer>
#include <cstdint>

class TArtVirtualStringTree;

// What the animator asks of the item behind a node of the navigation tree.
class YSummaryItem : public virtual YPureObject
{
    PURE_INTERFACE("{ACC93DC8-F3D1-405D-9B90-B620CE501567}")
public:
    // Whether this node's item stands for the given item.
    virtual bool Matches(YSummaryItem* item) = 0;
    // Whether this node lights up for a submission moved with that kind.
    virtual bool ShowsSubmission(std::uint8_t kind, YPureObject* submission, bool flag) = 0;
};

// The model role under which the navigation tree's nodes give their item, a
// PureRef<YSummaryItem>.
inline constexpr int SummaryItemRole = Qt::UserRole + 1;

class YSummaryAnimator : public virtual YPureObject
{
    PURE_INTERFACE("{451584B0-DCAC-4A83-A9A7-3648A96ADC28}")
public:
    virtual void HighlightItem(YSummaryItem* item) = 0;
    virtual bool IsItemHighlighted(const QModelIndex& node) = 0;
    virtual void HighlightSubmissions(std::uint8_t kind, YPureImmutableList* submissions) = 0;
    virtual bool IsSubmissionHighlighted(const QModelIndex& node, bool flag) = 0;
    virtual void Stop() = 0;
    // The colour and the value of the present step, for painting the
    // highlighted nodes.
    virtual QColor BlendColor(const QColor& c1, const QColor& c2) = 0;
    virtual int Interpolate(int a, int b) = 0;
};

// Lights a node of the navigation tree up for about a second and lets it fade
// out, to show where an item or the submissions just moved went. Holding Ctrl
// when a highlight starts makes it five times slower.
class TSummaryAnimator : public TPureObject, public virtual YSummaryAnimator
{
    PURE_CLASS(TSummaryAnimator, TPureObject, YSummaryAnimator)
public:
    static constexpr int StepCount = 70;
    static constexpr int TickInterval = 17;
    static constexpr int SlowFactor = 5;

    explicit TSummaryAnimator(TArtVirtualStringTree* tree);

    void HighlightItem(YSummaryItem* item) override;
    bool IsItemHighlighted(const QModelIndex& node) override;
    void HighlightSubmissions(std::uint8_t kind, YPureImmutableList* submissions) override;
    bool IsSubmissionHighlighted(const QModelIndex& node, bool flag) override;
    void Stop() override;
    QColor BlendColor(const QColor& c1, const QColor& c2) override;
    int Interpolate(int a, int b) override;
    QString GetDescription() override;

    // The timer's step: the next step, or the end of the highlight.
    void Tick();
    bool IsRunning() const { return FTimer.isActive(); }
    int GetInterval() const { return FTimer.interval(); }

private:
    enum TMode : std::uint8_t { amItem = 0, amSubmissions = 1 };

    void Start(TMode mode);
    void RepaintTree();

    QPointer<TArtVirtualStringTree> FTree;
    QTimer FTimer;
    TMode FMode = amItem;
    int FStep = 0;
    PureRef<YSummaryItem> FItem;
    std::uint8_t FKind = 0;
    PureRef<YPureImmutableList> FSubmissions;
};
