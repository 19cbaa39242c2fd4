/*
 * Runs one timed highlight at a time over the tree. The Highlight methods store what to light up
 * and call Start, which resets the step and starts the timer; Tick then advances the step and asks
 * for a repaint until the last step stops the timer. While painting, nodes are tested with the Is
 * methods and coloured by the present step. The subject must be stored before Start, because Start
 * repaints at once.
 */
#include "ui/listing/TSummaryAnimator.h"

#include "foundation/object/GuardedCall.h"
#include "foundation/object/Pure.h"
#include "ui/listing/TArtVirtualStringTree.h"

#include <QGuiApplication>
#include <QVariant>
#include <cmath>
#include <numbers>

namespace {

PureRef<YSummaryItem> ItemOf(const QModelIndex& node)
{
    return node.data(SummaryItemRole).value<PureRef<YSummaryItem>>();
}

// Halves go to the even neighbour, as everywhere in the program's arithmetic.
int RoundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

TSummaryAnimator::TSummaryAnimator(TArtVirtualStringTree* tree) : FTree(tree)
{
    QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this] {
        GuardedCall(ClassName(), [&] {
            Tick();
        });
    });
}

void TSummaryAnimator::HighlightItem(YPureObject* subject)
{
    FSubject = PureRef<YPureObject>(subject);
    Start(amItem);
}

bool TSummaryAnimator::IsItemHighlighted(const QModelIndex& node)
{
    // The subject is kept after the highlight ends, so the running timer and the mode decide
    // whether it still counts.
    if (!FTimer.isActive() || FMode != amItem || !FSubject)
        return false;
    const PureRef<YSummaryItem> nodeItem = ItemOf(node);
    return nodeItem && nodeItem->BelongsToSubject(FSubject.get());
}

void TSummaryAnimator::HighlightSubmissions(TSubmissionStorage storage, YPureImmutableList* subjects)
{
    FStorage = storage;
    FSubjects = PureRef<YPureImmutableList>(subjects);
    Start(amSubmissions);
}

bool TSummaryAnimator::IsSubmissionHighlighted(const QModelIndex& node, bool expanded)
{
    if (!FTimer.isActive() || FMode != amSubmissions || !FSubjects)
        return false;
    const PureRef<YSummaryItem> nodeItem = ItemOf(node);
    if (!nodeItem)
        return false;
    const PureRef<YPureEnumerator> subjects = FSubjects->GetEnumerator();
    PureRef<YPureObject> subject;
    while (subjects->Next(subject))
        if (nodeItem->ShowsStorage(FStorage, subject.get(), expanded))
            return true;
    return false;
}

void TSummaryAnimator::Stop()
{
    // Stopped before the repaint, so that the nodes are painted without the highlight.
    FTimer.stop();
    RepaintTree();
}

QColor TSummaryAnimator::BlendColor(const QColor& c1, const QColor& c2)
{
    // The weight of c1 in percent follows a quarter cosine: 99 at step 0, 70 at step 35 and 2 at
    // step 69, so the fade starts slowly. Adding 50 rounds the division: 255 and 0 at weight 70
    // give 179.
    const int weight = RoundHalfEven(99 * std::cos(double(FStep) / StepCount * 100 * std::numbers::pi / 200));
    const auto blend = [weight](int a, int b) { return (a * weight + b * (100 - weight) + 50) / 100; };
    const QColor a = c1.toRgb();
    const QColor b = c2.toRgb();
    return QColor(blend(a.red(), b.red()), blend(a.green(), b.green()), blend(a.blue(), b.blue()));
}

int TSummaryAnimator::Interpolate(int a, int b)
{
    // From 10 to 24, step 35 gives 10 + 0.2 * 35 = 17.
    return a + RoundHalfEven(double(b - a) / StepCount * FStep);
}

QString TSummaryAnimator::GetDescription()
{
    return PureFormat(QStringLiteral("Mode=%d Step=%d Running=%s"), int(FMode), FStep,
                      FTimer.isActive() ? QStringLiteral("true") : QStringLiteral("false"));
}

void TSummaryAnimator::Tick()
{
    ++FStep;
    // At 17 ms a step, the 70 steps last about 1.2 seconds, or 6 with Ctrl.
    if (FStep >= StepCount)
        Stop();
    else if (FTree)
        FTree->viewport()->update();
}

void TSummaryAnimator::Start(TMode mode)
{
    FMode = mode;
    FStep = 0;
    const bool slow = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    // Starting a running timer restarts it, so a new highlight replaces the old one.
    FTimer.start(slow ? TickInterval * SlowFactor : TickInterval);
    RepaintTree();
}

void TSummaryAnimator::RepaintTree()
{
    if (FTree)
        FTree->viewport()->repaint();
}
