#pragma once

#include "foundation/collections/TPureList.h"
#include "foundation/object/TPureObject.h"
#include "ui/listing/SummaryItem.h"

#include <QColor>
#include <QModelIndex>
#include <QPointer>
#include <QTimer>
#include <cstdint>

class TArtVirtualStringTree;

// The model role under which the navigation tree's nodes give their item, a
// PureRef<YSummaryItem>.
inline constexpr int SummaryItemRole = Qt::UserRole + 1;

class YSummaryAnimator : public virtual YPureObject
{
    PURE_INTERFACE("{451584B0-DCAC-4A83-A9A7-3648A96ADC28}")
public:
    // Lights up the node of a company (a YImmutableSubject).
    virtual void HighlightItem(YPureObject* subject) = 0;
    virtual bool IsItemHighlighted(const QModelIndex& node) = 0;
    // Lights up the nodes that list the storage of each of the companies.
    virtual void HighlightSubmissions(TSubmissionStorage storage, YPureImmutableList* subjects) = 0;
    virtual bool IsSubmissionHighlighted(const QModelIndex& node, bool expanded) = 0;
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

    void HighlightItem(YPureObject* subject) override;
    bool IsItemHighlighted(const QModelIndex& node) override;
    void HighlightSubmissions(TSubmissionStorage storage, YPureImmutableList* subjects) override;
    bool IsSubmissionHighlighted(const QModelIndex& node, bool expanded) override;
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
    PureRef<YPureObject> FSubject;
    TSubmissionStorage FStorage{};
    PureRef<YPureImmutableList> FSubjects;
};
