#include "formengine/widgets/TBlankWidgets.h"

#include "formengine/TBlankBox.h"
#include "formengine/TBlankContainer.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/drawing/TBlankBorder.h"
#include "formengine/widgets/TBlankBorderWidget.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankComboWidget.h"
#include "formengine/widgets/TBlankEditWidget.h"
#include "formengine/widgets/TBlankPageWidget.h"

#include <QMenu>

void TBlankWidgetFactories::Register(const QMetaObject& itemClass, TBlankWidgetFactory factory)
{
    FFactories.insert(&itemClass, std::move(factory));
}

const TBlankWidgetFactory* TBlankWidgetFactories::Find(const QMetaObject& itemClass) const
{
    for (const QMetaObject* meta = &itemClass; meta; meta = meta->superClass()) {
        const auto it = FFactories.constFind(meta);
        if (it != FFactories.constEnd())
            return &it.value();
    }
    return nullptr;
}

TBlankWidgetFactories& BlankWidgetFactories()
{
    static TBlankWidgetFactories factories = [] {
        TBlankWidgetFactories made;
        made.Register(TBlankBox::staticMetaObject, [](TBlankItem& item, QWidget* parent) -> QWidget* {
            return new TBlankBoxWidget(static_cast<TBlankBox&>(item), parent);
        });
        made.Register(TBlankPage::staticMetaObject, [](TBlankItem& item, QWidget* parent) -> QWidget* {
            auto* widget = new TBlankPageWidget(static_cast<TBlankPage&>(item), parent);
            CreateChildWidgets(item, widget);
            return widget;
        });
        made.Register(TBlankCustomEdit::staticMetaObject, [](TBlankItem& item, QWidget* parent) -> QWidget* {
            return new TBlankEditWidget(static_cast<TBlankCustomEdit&>(item), parent);
        });
        RegisterComboWidgets(made);
        made.Register(TBlankBorder::staticMetaObject, [](TBlankItem& item, QWidget* parent) -> QWidget* {
            return new TBlankBorderWidget(static_cast<TBlankBorder&>(item), parent);
        });
        return made;
    }();
    return factories;
}

void CreateChildWidgets(TBlankItem& item, QWidget* parentWidget)
{
    for (TBlankItem* child : item.ChildItems()) {
        if (!child->IsWindowed())
            continue;
        const TBlankWidgetFactory* factory = BlankWidgetFactories().Find(*child->metaObject());
        if (!factory)
            throw EBlankException(
                QStringLiteral("No widget shows %1 \"%2\".").arg(child->metaObject()->className(), child->Name()));
        (*factory)(*child, parentWidget);
    }
}

TBlankBoxWidget* CreateBlankWidgets(TBlankBox& box, QWidget* parent)
{
    return new TBlankBoxWidget(box, parent);
}

void FillMenuFromModel(QMenu& menu, const TBlankPopupMenu& model)
{
    const std::function<void(QMenu&, const QList<TBlankMenuItem*>&)> add = [&](QMenu& target,
                                                                                const QList<TBlankMenuItem*>& items) {
        for (TBlankMenuItem* item : items) {
            if (item->IsSeparator()) {
                target.addSeparator();
            } else if (!item->Items().isEmpty()) {
                add(*target.addMenu(item->Caption), item->Items());
            } else {
                QAction* action = target.addAction(item->ShortCut.isEmpty() ? item->Caption
                                                                            : item->Caption + u'\t' + item->ShortCut);
                QObject::connect(action, &QAction::triggered, item, [item] { FireNotifyEvent(item, item->OnClick); });
            }
        }
    };
    add(menu, model.Items());
}
