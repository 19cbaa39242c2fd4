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

bool HasRows(const QAbstractItemView* view)
{
    return view->model() && view->model()->rowCount() > 0;
}

// Asked at every paint until the goal is reached, so each goal looks at the
// painted widget and its parent, and at the whole window only once it is
// the program's main window.
std::function<bool(QWidget*)> GoalOf(const QString& goal)
{
    if (goal == QLatin1String("mainwindow"))
        return [](QWidget* painted) {
            QWidget* window = painted->window();
            if (!window->inherits("TMainForm"))
                return false;
            for (const QAbstractItemView* view : window->findChildren<QAbstractItemView*>())
                if (view->inherits("TSummaryTree"))
                    return HasRows(view);
            return false;
        };
    if (goal == QLatin1String("listing"))
        return [](QWidget* painted) {
            const auto* view = qobject_cast<QAbstractItemView*>(painted->parentWidget());
            return view && painted == view->viewport() && view->inherits("TDumpListView") && HasRows(view);
        };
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
