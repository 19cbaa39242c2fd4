// The start benchmarks' watch inside a started child. The child's
// QGuiApplication loads it when QT_QPA_GENERIC_PLUGINS names
// "dokalispaintwatch:<goal>", so that the start measured is the program's
// own, with everything it registers. It knows the program's widgets only by
// their class names. The goals:
//   "mainwindow"  the main window painted with its navigation tree filled;
//   "listing"     the listing painted with the first page of its rows;
//   "window"      any main window painted (the bare baselines).
// Once the goal's widget has been painted, the watch prints "REACHED " and
// the moment on the steady clock, which every process of the machine shares,
// and closes the window the way its user would. What a first start shows
// over the window (a message, the release notes) is closed as soon as it
// shows.
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QtGui/qgenericplugin.h>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

qint64 SteadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The filled view of the given class in the program's main window.
bool HasFilledView(QWidget* window, const char* className, QWidget* painted = nullptr)
{
    if (!window->inherits("TMainForm"))
        return false;
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>())
        if (view->inherits(className) && view->model() && view->model()->rowCount() > 0 &&
            (!painted || painted == view->viewport()))
            return true;
    return false;
}

std::function<bool(QWidget*)> GoalOf(const QString& goal)
{
    if (goal == QLatin1String("mainwindow"))
        return [](QWidget* painted) { return HasFilledView(painted->window(), "TSummaryTree"); };
    if (goal == QLatin1String("listing"))
        return [](QWidget* painted) { return HasFilledView(painted->window(), "TDumpListView", painted); };
    if (goal == QLatin1String("window"))
        return [](QWidget* painted) { return painted->isWindow() && painted->inherits("QMainWindow"); };
    qFatal("The paint watch has no goal \"%s\".", qPrintable(goal));
}

class TPaintWatch : public QObject
{
public:
    explicit TPaintWatch(std::function<bool(QWidget*)> goal) : FGoal(std::move(goal))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget->isWindow() && widget->windowModality() != Qt::NonModal) {
            // A message box without an escape button ignores a close.
            if (auto* box = qobject_cast<QMessageBox*>(widget))
                QTimer::singleShot(0, box, &QMessageBox::accept);
            else
                QTimer::singleShot(0, widget, &QWidget::close);
        }
        if (!FDone && event->type() == QEvent::Paint && FGoal(widget)) {
            FDone = true;
            // Queued, so that the paint itself is over.
            QWidget* window = widget->window();
            QTimer::singleShot(0, window, [window] {
                std::printf("REACHED %lld\n", static_cast<long long>(SteadyNow()));
                std::fflush(stdout);
                window->close();
            });
        }
        return false;
    }

private:
    const std::function<bool(QWidget*)> FGoal;
    bool FDone = false;
};

} // namespace

class TPaintWatchPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "paintwatch.json")

public:
    // The application deletes what this makes when it ends.
    QObject* create(const QString& key, const QString& specification) override
    {
        return key == QLatin1String("dokalispaintwatch") ? new TPaintWatch(GoalOf(specification)) : nullptr;
    }
};

#include "PaintWatchPlugin.moc"
