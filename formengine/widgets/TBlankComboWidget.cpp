/*
 * Gives a field's line edit its drop-down behaviour. Clicks released over the widget are reported
 * to the combo, while the view methods open the drop and hand typed characters to its list. The
 * drop arrives after construction through SetDrop, so the methods that use it also work without
 * one.
 */
#include "formengine/widgets/TBlankComboWidget.h"

#include "formengine/edits/TBlankKeyValueCombo.h"
#include "formengine/widgets/TBlankKeyValueDrop.h"
#include "formengine/widgets/TBlankWidgets.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

TBlankComboWidget::TBlankComboWidget(TBlankCustomCombo& combo, QWidget* parent)
    : TBlankEditWidget(combo, parent), FCombo(&combo)
{
    // The base constructor's own ItemChanged call cannot reach this class's override, so cursor
    // and hint are set here.
    ItemChanged();
}

void TBlankComboWidget::SetDrop(std::unique_ptr<TBlankCustomDrop> drop)
{
    FDrop = std::move(drop);
}

// Defined here because the header only forward-declares the drop type that the unique_ptr has to
// delete.
TBlankComboWidget::~TBlankComboWidget() = default;

void TBlankComboWidget::ItemChanged()
{
    TBlankEditWidget::ItemChanged();
    if (!FCombo)
        return;
    setCursor(FCombo->TextEditable() ? Qt::IBeamCursor : Qt::ArrowCursor);
    // The hint is left out while the list is open.
    if (const auto* keyValues = qobject_cast<const TBlankKeyValueCombo*>(FCombo.data()))
        setToolTip(keyValues->ShowHint() && !IsDropped() ? keyValues->SelectorHint() : QString());
}

void TBlankComboWidget::DropDown()
{
    if (FDrop)
        FDrop->Show();
}

bool TBlankComboWidget::IsDropped() const
{
    return FDrop && FDrop->IsDropped();
}

void TBlankComboWidget::TypeIntoDrop(QChar typed)
{
    auto* drop = dynamic_cast<TBlankKeyValueDrop*>(FDrop.get());
    if (!drop || !drop->List())
        return;
    // Key code 0 leaves the character to travel as the event's text. Posted events belong to Qt's
    // queue and arrive after the current handler returns.
    QCoreApplication::postEvent(drop->List(), new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(typed)));
    QCoreApplication::postEvent(drop->List(), new QKeyEvent(QEvent::KeyRelease, 0, Qt::NoModifier, QString(typed)));
}

void TBlankComboWidget::mouseReleaseEvent(QMouseEvent* event)
{
    TBlankEditWidget::mouseReleaseEvent(event);
    // The base has finished with the release by now, so the selection state passed on is final.
    if (FCombo && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        FCombo->FieldClicked(hasSelectedText());
}

void TBlankComboWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (FCombo && !FCombo->TextEditable()) {
        // The base double click would select text, and the release that follows would then report
        // a selection.
        mousePressEvent(event);
        return;
    }
    TBlankEditWidget::mouseDoubleClickEvent(event);
}

void RegisterComboWidgets(TBlankWidgetFactories& factories)
{
    factories.Register(TBlankCustomCombo::staticMetaObject, [](TBlankItem& item, QWidget* parent) -> QWidget* {
        auto& combo = static_cast<TBlankCustomCombo&>(item);
        return new TBlankComboWidget(combo, parent);
    });
    factories.Register(TBlankKeyValueCombo::staticMetaObject, [](TBlankItem& item, QWidget* parent) -> QWidget* {
        auto& combo = static_cast<TBlankKeyValueCombo&>(item);
        auto* widget = new TBlankComboWidget(combo, parent);
        // The drop needs the finished widget as its field, hence the separate step.
        widget->SetDrop(std::make_unique<TBlankKeyValueDrop>(combo, *widget));
        return widget;
    });
}
