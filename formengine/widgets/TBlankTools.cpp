/*
 * Builds tool actions from three sources: single edit actions with a handler, whole popup menus,
 * and a fixed set of generic entries. They all end in AddToolAction, which files an action under a
 * category, and differ in what the action runs. Image numbers are positions in the list that the
 * constructor fills.
 */
#include "formengine/widgets/TBlankTools.h"

#include "foundation/events/NotifyEvent.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/widgets/BlankGlyphs.h"

#include <span>

TBlankTools::TBlankTools(QObject* parent) : TTools(parent, QStringLiteral("BlankTools"), 2000001)
{
    // The order is the numbering: "Cut" is image 0 and "Undo" is 6, as the table in
    // AddGenericActions expects. A new glyph belongs at the end.
    for (const char* name : {"Cut", "Copy", "Paste", "Delete", "Lock", "Unlock", "Undo"})
        Images().Images.append(SharedBlankGlyph(QString::fromLatin1(name)));
}

void TBlankTools::AddAction(const QString& caption, const QString& category,
                            const std::optional<TBlankActionHandler>& handler, const QString& shortCutText,
                            int imageIndex)
{
    // The tab parts the caption from the shortcut text, which Qt menus show in a column of its
    // own.
    TToolAction* action =
        AddToolAction(shortCutText.isEmpty() ? caption : caption + u'\t' + shortCutText, category);
    action->SetImageIndex(imageIndex);
    action->Handler = handler;
    // The handler is copied into the action, so the caller's object need not last. Without a
    // handler the action gets no Run from here.
    if (handler)
        action->Run = [call = *handler] { call(); };
}

void TBlankTools::AddMenuItems(const TBlankPopupMenu& menu, const QString& category, bool enabled)
{
    // A std::function because the lambda calls itself for submenus. It captures by reference and
    // is used only during this call.
    const std::function<void(const QList<TBlankMenuItem*>&, const QString&)> add =
        [&](const QList<TBlankMenuItem*>& items, const QString& itemCategory) {
            for (TBlankMenuItem* item : items) {
                const QList<TBlankMenuItem*> children = item->Items();
                if (!children.isEmpty()) {
                    // The end of the third text must equal the category given to the children
                    // below. With category "PopupMenu" and an item named "Edit", it is
                    // "PopupMenuSubmenu_PopupMenuEdit" and the children go under "PopupMenuEdit".
                    // Items on one level need different object names, or their children would
                    // share a category.
                    TToolAction* action =
                        AddToolAction(item->Caption, itemCategory,
                                      itemCategory + u"Submenu_" + itemCategory + item->objectName());
                    action->SetImageIndex(item->ImageIndex);
                    action->setEnabled(enabled);
                    add(children, itemCategory + item->objectName());
                    continue;
                }
                TToolAction* action = AddToolAction(
                    item->ShortCut.isEmpty() || item->IsSeparator() ? item->Caption
                                                                    : item->Caption + u'\t' + item->ShortCut,
                    itemCategory);
                action->SetImageIndex(item->ImageIndex);
                // The action keeps a bare pointer to the item, so the item must live as long as
                // the action can run. OnClick is read at that moment, not now.
                if (!item->IsSeparator())
                    action->Run = [item] { FireNotifyEvent(item, item->OnClick); };
                action->setEnabled(enabled && item->Enabled);
            }
        };
    add(menu.Items(), category);
}

void TBlankTools::AddGenericActions()
{
    const struct
    {
        const char* Caption;
        const char* ShortCut;
        int Image;
    } popup[] = {{"Zpět", "Ctrl+Z", 6},    {"-", "", -1},           {"Vyjmout", "Ctrl+X", 0},
                 {"Kopírovat", "Ctrl+C", 1}, {"Vložit", "Ctrl+V", 2}, {"Odstranit", "Del", 3},
                 {"Vybrat vše", "Ctrl+A", -1}, {"-", "", -1},       {"Odemknout položku", "F4", 5}};
    // No handler is passed, so these entries carry only caption, shortcut text and image. An image
    // of -1 names none of the glyphs.
    for (const auto& entry : popup)
        AddAction(QString::fromUtf8(entry.Caption), QStringLiteral("PopupMenu"), std::nullopt,
                  QString::fromUtf8(entry.ShortCut), entry.Image);
    // The editor menu leaves out the first two entries, undo and the separator after it, and so
    // starts with "Vyjmout". The order of the table matters for this.
    for (const auto& entry : std::span(popup).subspan(2))
        AddAction(QString::fromUtf8(entry.Caption), QStringLiteral("EditorMenu"), std::nullopt,
                  QString::fromUtf8(entry.ShortCut), entry.Image);
}
