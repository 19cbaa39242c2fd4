/*
 * Runs the life of a field's drop-down window: Show builds, places and opens it, and closing it by
 * any route passes through closeEvent, which makes the drop forget it. FForm is the one record of
 * whether the drop is open. The window deletes itself after closing, so the next Show builds a new
 * one.
 */
#include "formengine/widgets/TBlankCustomDrop.h"

#include "formengine/YBlankFieldHelpers.h"
#include "formengine/edits/TBlankCustomCombo.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

TBlankDropWindow::TBlankDropWindow(TBlankCustomDrop& drop, QWidget* field)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), FDrop(drop), FField(field)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void TBlankDropWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TBlankDropWindow::IsOverFieldOrButton(const QPoint& globalPosition) const
{
    if (FField && FField->rect().contains(FField->mapFromGlobal(globalPosition)))
        return true;
    // The button's bounds are in the coordinates of the field's parent, so the point is mapped
    // there and not to the field.
    const auto* button = dynamic_cast<const IBlankMenuButton*>(FDrop.Combo().DropButton());
    QWidget* host = FField ? FField->parentWidget() : nullptr;
    return button && host && button->ButtonBounds().contains(host->mapFromGlobal(globalPosition));
}

void TBlankDropWindow::mousePressEvent(QMouseEvent* event)
{
    // The press that closes the window would otherwise go on to the field
    // or its button and open the window again.
    if (!rect().contains(event->position().toPoint()) && IsOverFieldOrButton(event->globalPosition().toPoint()))
        setAttribute(Qt::WA_NoMouseReplay);
    // The base closes a pop-up when the press lies outside it, so the replay attribute must be set
    // before this call.
    QWidget::mousePressEvent(event);
}

void TBlankDropWindow::closeEvent(QCloseEvent* event)
{
    FDrop.WindowClosed();
    QWidget::closeEvent(event);
}

TBlankCustomDrop::TBlankCustomDrop(TBlankCustomCombo& combo, QWidget& field) : FCombo(combo), FField(field) {}

TBlankCustomDrop::~TBlankCustomDrop()
{
    // The window has no parent to delete it and holds a reference to this drop. When closed the
    // pointer is null and nothing happens.
    delete FForm;
}

void TBlankCustomDrop::Show()
{
    if (FForm)
        return;
    auto* form = new TBlankDropWindow(*this, &FField);
    form->resize(FCombo.DropWidth(), FCombo.DropHeight());
    // Content comes before placing because it may change the height used below.
    BuildContent(*form);
    const QRect fieldOnScreen(FField.mapToGlobal(QPoint(0, 0)), FField.size());
    const QScreen* screen = QGuiApplication::screenAt(fieldOnScreen.topLeft());
    // No screen is found when the field's top left corner lies off every screen.
    if (!screen)
        screen = FField.screen();
    // QRect::bottom() is the last row inside: a work area from 0 with height 1000 gives 999, so 1
    // is added to get the edge.
    const int workAreaBottom = screen->availableGeometry().bottom() + 1;
    form->move(DropWindowPosition(fieldOnScreen, FCombo.DropLeft(), FCombo.DropTop(), form->height(), workAreaBottom));
    FForm = form;
    form->show();
}

void TBlankCustomDrop::Close()
{
    if (FForm)
        FForm->close();
}

void TBlankCustomDrop::WindowClosed()
{
    // Deletion on close is deferred, so waiting for the QPointer to clear would leave IsDropped()
    // true for a while.
    FForm = nullptr;
}
