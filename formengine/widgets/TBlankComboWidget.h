#pragma once

#include "formengine/edits/TBlankCustomCombo.h"
#include "formengine/widgets/TBlankEditWidget.h"

#include <memory>

class TBlankCustomDrop;
class TBlankWidgetFactories;

// The line edit of a field that can drop a list down: it owns the field's
// drop part and reports clicks. A selector (text not editable) shows the
// arrow cursor and counts a double click as two clicks.
class TBlankComboWidget : public TBlankEditWidget, public YBlankComboView
{
    Q_OBJECT
public:
    TBlankComboWidget(TBlankCustomCombo& combo, QWidget* parent);
    ~TBlankComboWidget() override;

    void ItemChanged() override;
    void DropDown() override;
    bool IsDropped() const override;
    void TypeIntoDrop(QChar typed) override;
    // Nil for a field without a drop-down.
    TBlankCustomDrop* Drop() const { return FDrop.get(); }
    void SetDrop(std::unique_ptr<TBlankCustomDrop> drop);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPointer<TBlankCustomCombo> FCombo;
    std::unique_ptr<TBlankCustomDrop> FDrop;
};

// The widgets of the combo fields: key-value combos get their list.
void RegisterComboWidgets(TBlankWidgetFactories& factories);
