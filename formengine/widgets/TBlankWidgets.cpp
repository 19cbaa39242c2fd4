/*
 * Chooses and creates the widget for each form item and turns a popup menu model into a Qt menu. A
 * table maps item classes to factories; CreateItemWidget looks the item's class up, runs the
 * factory and hands the widget to the item. The page factory creates the widgets of the page's
 * children in turn, so one call for a page builds what lies below it.
 */
#include "formengine/widgets/TBlankWidgets.h"

#include "formengine/TBlankBox.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankContainer.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankFrame.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankFlashButton.h"
#include "formengine/TBlankMemo.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/drawing/TBlankBorder.h"
#include "formengine/widgets/TBlankBorderWidget.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankButtonWidget.h"
#include "formengine/widgets/TBlankComboWidget.h"
#include "formengine/widgets/TBlankEditWidget.h"
#include "formengine/widgets/TBlankFrameWidget.h"
#include "formengine/widgets/TBlankMarkWidget.h"
#include "formengine/widgets/TBlankFlashButtonWidget.h"
#include "formengine/widgets/TBlankMemoWidget.h"
#include "formengine/widgets/TBlankPageWidget.h"

#include <QMenu>

void TBlankWidgetFactories::Register(const QMetaObject& itemClass, TBlankWidgetFactory factory)
{
    // Classes are told apart by the address of their meta-object. Registering a class again
    // replaces its factory.
    FFactories.insert(&itemClass, std::move(factory));
}

const TBlankWidgetFactory* TBlankWidgetFactories::Find(const QMetaObject& itemClass) const
{
    // Goes from the item's class up through its base classes, so a class without a factory of its
    // own is shown by that of its nearest registered ancestor, and a factory for the class itself
    // wins. The result points into the table and should not be kept across a later Register.
    for (const QMetaObject* meta = &itemClass; meta; meta = meta->superClass()) {
        const auto it = FFactories.constFind(meta);
        if (it != FFactories.constEnd())
            return &it.value();
    }
    return nullptr;
}

TBlankWidgetFactories& BlankWidgetFactories()
{
    // Built once, at the first call. The casts in the factories hold because Find reaches a
    // factory only from its registered class or one derived from it.
    static TBlankWidgetFactories factories = [] {
        TBlankWidgetFactories made;
        made.Register(TBlankBox::staticMetaObject, [](TBlankItem& item, QWidget* parent) -> QWidget* {
            return new TBlankBoxWidget(static_cast<TBlankBox&>(item), parent);
        });
        made.Register(TBlankPage::staticMetaObject, [](TBlankItem& item, QWidget* parent) -> QWidget* {
            auto* widget = new TBlankPageWidget(static_cast<TBlankPage&>(item), parent);
            // The page widget must exist first, since it is the parent of the children's widgets.
            CreateChildWidgets(item, widget);
            return widget;
        });
        made.Register(TBlankCustomEdit::staticMetaObject, [](TBlankItem& item, QWidget* parent) -> QWidget* {
            return new TBlankEditWidget(static_cast<TBlankCustomEdit&>(item), parent);
        });
        made.Register(TBlankMark::staticMetaObject, [](TBlankItem& item, QWidget* parent) -> QWidget* {
            return new TBlankMarkWidget(static_cast<TBlankMark&>(item), parent);
        });
        made.Register(TBlankFrame::staticMetaObject, [](TBlankItem& item, QWidget* parent) -> QWidget* {
            return new TBlankFrameWidget(static_cast<TBlankFrame&>(item), parent);
        });
        // Gets the table under construction. Calling BlankWidgetFactories from there would enter
        // the initialization of the static a second time.
        RegisterComboWidgets(made);
        made.Register(TBlankBorder::staticMetaObject, [](TBlankItem& item, QWidget* parent) -> QWidget* {
            return new TBlankBorderWidget(static_cast<TBlankBorder&>(item), parent);
        });
        made.Register(TBlankMemo::staticMetaObject, [](TBlankItem& item, QWidget* parent) -> QWidget* {
            return new TBlankMemoWidget(static_cast<TBlankMemo&>(item), parent);
        });
        made.Register(TBlankButton::staticMetaObject, [](TBlankItem& item, QWidget* parent) -> QWidget* {
            return new TBlankButtonWidget(static_cast<TBlankButton&>(item), parent);
        });
        made.Register(TBlankFlashButton::staticMetaObject, [](TBlankItem& item, QWidget* parent) -> QWidget* {
            return new TBlankFlashButtonWidget(static_cast<TBlankFlashButton&>(item), parent);
        });
        return made;
    }();
    return factories;
}

namespace {

// The widget goes with its item: items of a page may be freed while it is
// shown (the lines of a dynamic table, a selection border).
void CreateItemWidget(TBlankItem& item, QWidget* parentWidget)
{
    const TBlankWidgetFactory* factory = BlankWidgetFactories().Find(*item.metaObject());
    // An item that needs a widget but has no factory up its class chain is an error, reported with
    // its class and name, rather than a gap on the page.
    if (!factory)
        throw EBlankException(
            QStringLiteral("No widget shows %1 \"%2\".").arg(item.metaObject()->className(), item.Name()));
    item.OwnView((*factory)(item, parentWidget));
}

bool NeedsWidget(const TBlankItem& item)
{
    // A hidden item gets a widget only if it asks for one by ViewWhileHidden; one that is not
    // windowed gets none even when visible.
    return item.IsWindowed() && (item.IsVisible() || item.ViewWhileHidden());
}

} // namespace

void CreateChildWidgets(TBlankItem& item, QWidget* parentWidget)
{
    // Does not look for existing views, so it is meant for an item whose children have no widgets
    // yet.
    for (TBlankItem* child : item.ChildItems())
        if (NeedsWidget(*child))
            CreateItemWidget(*child, parentWidget);
}

void CreateMissingChildWidgets(TBlankItem& item, QWidget* parentWidget)
{
    // Can be called repeatedly: children that already have a view are passed over, and those that
    // were added or have since come to need a widget get one.
    for (TBlankItem* child : item.ChildItems())
        if (NeedsWidget(*child) && !child->View())
            CreateItemWidget(*child, parentWidget);
}

TBlankBoxWidget* CreateBlankWidgets(TBlankBox& box, QWidget* parent)
{
    return new TBlankBoxWidget(box, parent);
}

void FillMenuFromModel(QMenu& menu, const TBlankPopupMenu& model)
{
    // Calls itself for each submenu, with the new QMenu as the target; addMenu makes that menu a
    // child of the target, which frees it.
    const std::function<void(QMenu&, const QList<TBlankMenuItem*>&)> add = [&](QMenu& target,
                                                                                const QList<TBlankMenuItem*>& items) {
        for (TBlankMenuItem* item : items) {
            // Tested first, so a separator is never taken for an item to click.
            if (item->IsSeparator()) {
                target.addSeparator();
            } else if (!item->Items().isEmpty()) {
                add(*target.addMenu(item->Caption), item->Items());
            } else {
                // The text after the tab is only shown; it does not make the key combination work.
                QAction* action = target.addAction(item->ShortCut.isEmpty() ? item->Caption
                                                                            : item->Caption + u'\t' + item->ShortCut);
                action->setEnabled(item->Enabled);
                // The item is the context of the connection, so Qt drops the connection when the
                // item is destroyed, and a menu that outlives its model does not call into a freed
                // item.
                QObject::connect(action, &QAction::triggered, item, [item] { FireNotifyEvent(item, item->OnClick); });
            }
        }
    };
    add(menu, model.Items());
}
