/*
 * Gives windows their common life cycle. The constructor sets a design size and font,
 * AfterConstruction runs DoCreate, and a showing places the window, applies the application's
 * fonts and posts a message that leads to AfterShow. The steps that derived classes override run
 * inside GuardedCall. The visage is shared by all forms and should be set before they are created,
 * since DoCreate takes the form's font from it.
 */
#include "ui/windows/TBaseForm.h"

#include "foundation/object/GuardedCall.h"
#include "ui/commands/TUserCommandExecutor.h"
#include "ui/html/THtmlLabel.h"
#include "ui/theme/TAppVisage.h"
#include "ui/windows/CloseButton.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShowEvent>
#include <array>

namespace {

PureRef<YAppVisage>& Visage()
{
    // Built at first use, so it does not depend on the order in which static objects are
    // initialised. Until a visage is set it is null and fonts stay unchanged.
    static PureRef<YAppVisage> visage;
    return visage;
}

// The order must match the values of TWindowState, because the conversions use the index as the
// state.
const std::array<QString, 3> WindowStateNames = {QStringLiteral("Normal"), QStringLiteral("Minimized"),
                                                 QStringLiteral("Maximized")};

bool TakesVisageFont(QWidget* control)
{
    return qobject_cast<QLabel*>(control) || qobject_cast<THtmlLabel*>(control) ||
           qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control);
}

} // namespace

void SetApplicationVisage(const PureRef<YAppVisage>& visage)
{
    Visage() = visage;
}

const PureRef<YAppVisage>& ApplicationVisage()
{
    return Visage();
}

void ApplyVisageFont(QFont& font)
{
    if (const PureRef<YAppVisage>& visage = ApplicationVisage())
        visage->ApplyFont(font);
}

QString WindowStateToText(TWindowState state)
{
    return WindowStateNames.at(state);
}

TWindowState TextToWindowState(const QString& text)
{
    for (std::size_t i = 0; i < WindowStateNames.size(); ++i)
        if (WindowStateNames[i].compare(text, Qt::CaseInsensitive) == 0)
            return static_cast<TWindowState>(i);
    throw EConvertError(PureFormat(QStringLiteral("Cannot convert text \"%s\" to TWindowState."), text));
}

TBaseForm::TBaseForm(QObject* owner) : TPureWidget(owner, lmOwnedChecked)
{
    setWindowFlags(Qt::Window);
    resize(640, 480);
    QFont designFont(QStringLiteral("Segoe UI"));
    TAppVisage::SetFontHeight(designFont, -12);
    setFont(designFont);
}

void TBaseForm::AfterConstruction()
{
    // A failing creation step is reported like any other event's error; the
    // window itself exists and keeps its life cycle.
    GuardedCall(ToString(), [&] {
        // Called here because a virtual call in the constructor would not reach a derived class's
        // override.
        DoCreate();
    });
    TPureWidget::AfterConstruction();
}

void TBaseForm::DoCreate()
{
    QFont formFont = font();
    ApplyVisageFont(formFont);
    setFont(formFont);
}

void TBaseForm::SetBorderCloseEnabled(bool enabled)
{
    FBorderCloseEnabled = enabled;
    SetCloseButtonEnabled(this, enabled, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);
}

void TBaseForm::ExecuteCommand(QObject*, YUserCommand* command)
{
    UserCommandExecutor()->Execute(command);
}

void TBaseForm::AfterShow()
{
}

void TBaseForm::ApplyVisageFonts()
{
    for (QObject* child : children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isWindow() || !TakesVisageFont(control))
            continue;
        QFont controlFont = control->font();
        ApplyVisageFont(controlFont);
        // Setting a font, even an equal one, marks it as the control's own and cuts it off from
        // later changes of the parent's font.
        if (controlFont != control->font())
            control->setFont(controlFont);
    }
}

void TBaseForm::PlaceOnFirstShow()
{
    QRect area;
    if (QWidget* parent = parentWidget())
        area = parent->window()->frameGeometry();
    else if (const QScreen* screen = this->screen())
        area = screen->availableGeometry();
    // A form of 640 by 480 has its centre at (319, 239); in an area centred on (500, 400) it moves
    // to (181, 161).
    if (area.isValid())
        move(area.center() - rect().center());
}

void TBaseForm::showEvent(QShowEvent* event)
{
    TPureWidget::showEvent(event);
    // Restoring a minimised window is no new showing.
    if (event->spontaneous())
        return;
    GuardedCall(ToString(), [&] {
        // Qt sets this attribute on any move, so a position chosen before the showing, or left
        // from an earlier one, is kept.
        if (!testAttribute(Qt::WA_Moved))
            PlaceOnFirstShow();
        ApplyVisageFonts();
    });
    // Posted, not called, because the window is not yet on the screen during its show event.
    QCoreApplication::postEvent(this, new QEvent(AfterShowMessage));
}

void TBaseForm::closeEvent(QCloseEvent* event)
{
    // Spontaneous events come from the window system, for example by a keyboard shortcut. The
    // program's own close() still works while the button is disabled.
    if (!FBorderCloseEnabled && event->spontaneous()) {
        event->ignore();
        return;
    }
    TPureWidget::closeEvent(event);
}

bool TBaseForm::event(QEvent* event)
{
    if (event->type() != AfterShowMessage)
        return TPureWidget::event(event);
    GuardedCall(ToString(), [&] {
        // Paints the contents first, so that long work in AfterShow does not leave the window
        // blank.
        repaint();
        AfterShow();
    });
    return true;
}
