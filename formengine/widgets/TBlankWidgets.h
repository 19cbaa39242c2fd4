#pragma once

#include <QHash>
#include <QWidget>
#include <functional>

class QMenu;
class TBlankBox;
class TBlankPopupMenu;
class TBlankItem;
class TBlankBoxWidget;

// Makes the widget that shows a windowed item, as a child of parent.
using TBlankWidgetFactory = std::function<QWidget*(TBlankItem& item, QWidget* parent)>;

// The widgets of the windowed item classes, by the item's class; a class
// without its own takes its nearest base class's. Drawn items get none:
// their container paints them.
class TBlankWidgetFactories
{
public:
    void Register(const QMetaObject& itemClass, TBlankWidgetFactory factory);
    // Nil when no class of the item's ancestry has a widget.
    const TBlankWidgetFactory* Find(const QMetaObject& itemClass) const;

private:
    QHash<const QMetaObject*, TBlankWidgetFactory> FFactories;
};

// The form engine's widgets: box, page, field, memo, buttons, border and section.
TBlankWidgetFactories& BlankWidgetFactories();

// Adds the entries of a form's own menu; each runs its OnClick.
void FillMenuFromModel(QMenu& menu, const TBlankPopupMenu& model);

// Shows a page built without widgets: creates the widgets of the box and of
// every windowed item below it. The widgets follow the items from then on.
TBlankBoxWidget* CreateBlankWidgets(TBlankBox& box, QWidget* parent);
// The widgets of item's windowed children, and theirs, inside parentWidget.
void CreateChildWidgets(TBlankItem& item, QWidget* parentWidget);
// The widgets of the windowed children that have none yet.
void CreateMissingChildWidgets(TBlankItem& item, QWidget* parentWidget);
