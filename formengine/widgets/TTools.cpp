/*
 * Merges a set of actions into menus and tool bars built beforehand with placeholder entries, and
 * takes them out again. Merging walks a snapshot of the entries and inserts tagged proxies after
 * each placeholder; a proxy mirrors its action and passes clicks back to it. Unmerging deletes the
 * proxies by their tag and leaves the placeholders hidden for the next merge. AddImagesTo belongs
 * before merging, since a proxy reads its icon when made and again only when its action reports a
 * change.
 */
#include "formengine/widgets/TTools.h"

#include "foundation/object/GuardedCall.h"
#include "foundation/object/Pure.h"

#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <exception>

TToolAction::TToolAction(const QString& caption, const QString& category, QObject* parent)
    : QAction(caption, parent), FCategory(category)
{
    if (caption == u"-")
        setSeparator(true);
    // The name is read when the action fires, because AddToolAction sets it after construction. An
    // empty Run is skipped, as calling an empty std::function throws.
    connect(this, &QAction::triggered, this, [this] {
        if (!Run)
            return;
        GuardedCall(objectName(), [&] {
            Run();
        });
    });
}

QString TToolAction::SubCategory() const
{
    // Section 1 is the part between the first and second underscore: "Edit_Format" gives "Format",
    // and "A_B_C" gives "B".
    return objectName().section(u'_', 1, 1);
}

TTools::TTools(QObject* parent, QString toolsName, int mergeTag)
    : QObject(parent), FToolsName(std::move(toolsName)), FMergeTag(mergeTag)
{
}

TToolAction* TTools::AddToolAction(const QString& caption, const QString& category, const QString& name)
{
    auto* action = new TToolAction(caption, category, this);
    action->setObjectName(name);
    FActions.append(action);
    return action;
}

void TTools::ClearActions()
{
    while (!FActions.isEmpty())
        delete FActions.takeLast();
}

void TTools::ShiftImageIndexes(int delta)
{
    // An index of -1 means no image and is left alone; shifting it by 20 would give 19, an image
    // of another set.
    for (TToolAction* action : std::as_const(FActions))
        if (action->ImageIndex() >= 0)
            action->SetImageIndex(action->ImageIndex() + delta);
}

void TTools::EnableHandlerActions(bool enabled, const TBlankActionHandler& handler)
{
    for (TToolAction* action : std::as_const(FActions))
        if (action->Handler && action->Handler->CodeAddress() == handler.CodeAddress())
            action->setEnabled(enabled);
}

void TTools::ShowHandlerActions(bool visible, const TBlankActionHandler& handler)
{
    for (TToolAction* action : std::as_const(FActions))
        if (action->Handler && action->Handler->CodeAddress() == handler.CodeAddress())
            action->setVisible(visible);
}

bool TTools::HasCategory(const QString& category) const
{
    return std::any_of(FActions.begin(), FActions.end(), [&](const TToolAction* action) {
        return action->Category().compare(category, Qt::CaseInsensitive) == 0;
    });
}

QList<TToolAction*> TTools::CategoryActions(const QString& category) const
{
    QList<TToolAction*> result;
    for (TToolAction* action : FActions)
        if (action->Category().compare(category, Qt::CaseInsensitive) == 0)
            result.append(action);
    return result;
}

void TTools::AddImagesTo(TImageList* list)
{
    if (!list)
        return;
    // The shift must precede the loop, while the list still holds only the earlier images: with 20
    // there, index 3 becomes 23, where this set's fourth image lands. The list is not owned and
    // must live until RemoveImagesFrom.
    ShiftImageIndexes(list->Images.size());
    FImagesAppended = true;
    FShownImages = list;
    for (const QPixmap& image : std::as_const(FImages.Images)) {
        const QSize size = image.deviceIndependentSize().toSize();
        if (size == list->ImageSize) {
            list->Images.append(image);
            continue;
        }
        // The pixmap is sized in device pixels but painted in logical ones: for a 16x16 list and
        // ratio 2 it is 32x32, and an 8x8 image is drawn at (4, 4). A larger image gets a negative
        // offset and is cropped around its centre.
        QPixmap centred(list->ImageSize * image.devicePixelRatio());
        centred.setDevicePixelRatio(image.devicePixelRatio());
        centred.fill(Qt::transparent);
        QPainter painter(&centred);
        painter.drawPixmap((list->ImageSize.width() - size.width()) / 2,
                           (list->ImageSize.height() - size.height()) / 2, image);
        painter.end();
        list->Images.append(centred);
    }
}

void TTools::RemoveImagesFrom(TImageList* list)
{
    if (!list || !FImagesAppended)
        return;
    // This set's images are taken to be the tail of the list, so sets sharing a list must be
    // removed in reverse order of adding. With 25 images, 5 of them from this set, 20 remain, and
    // shifting by -20 brings index 23 back to 3.
    const qsizetype remaining = std::max<qsizetype>(0, list->Images.size() - FImages.Images.size());
    list->Images.resize(remaining);
    ShiftImageIndexes(-static_cast<int>(remaining));
    FImagesAppended = false;
    FShownImages = nullptr;
}

QString TTools::PlaceholderCategory(const QString& text) const
{
    // With the tools name "Specific", the text "specific:Edit:x" gives "Edit". Callers read an
    // empty result as "not a placeholder".
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0 || text.left(colon).compare(FToolsName, Qt::CaseInsensitive) != 0)
        return {};
    return text.mid(colon + 1).section(u':', 0, 0);
}

bool TTools::IsTagged(const QAction* action) const
{
    // A missing property reads as 0, so the merge tag must not be 0, or unmerging would delete the
    // untagged entries too.
    return action->property("MergeTag").toInt() == FMergeTag;
}

QAction* TTools::MakeEntry(TToolAction* action, QObject* owner)
{
    auto* entry = new QAction(owner);
    entry->setProperty("MergeTag", FMergeTag);
    if (action->IsSeparator()) {
        entry->setSeparator(true);
        return entry;
    }
    // Run is a plain member and emits no signal, so it must be set before merging, or the entry
    // stays disabled until the action next changes.
    const auto follow = [this, entry, action] {
        entry->setText(action->text());
        entry->setEnabled(action->isEnabled() && (action->Run || action->IsSubmenu()));
        entry->setVisible(action->isVisible());
        const TImageList* images = FShownImages ? FShownImages : &FImages;
        const int index = action->ImageIndex();
        entry->setIcon(index >= 0 && index < images->Images.size() ? QIcon(images->Images[index]) : QIcon());
    };
    follow();
    connect(action, &QAction::changed, entry, follow);
    connect(entry, &QAction::triggered, action, &QAction::trigger);
    return entry;
}

bool TTools::InsertCategory(QMenu* menu, QAction* before, const QString& category)
{
    bool anyVisible = false;
    for (TToolAction* action : CategoryActions(category)) {
        QAction* entry = MakeEntry(action, menu);
        if (action->IsSubmenu()) {
            auto* submenu = new QMenu(menu);
            // Submenu categories must not lead back to themselves, or this recursion would not
            // end. The result is dropped because a submenu counts through its own entry.
            InsertCategory(submenu, nullptr, action->SubCategory());
            entry->setMenu(submenu);
        }
        menu->insertAction(before, entry);
        anyVisible = anyVisible || entry->isVisible();
    }
    return anyVisible;
}

bool TTools::MergeIntoMenu(QMenu* menu)
{
    bool anyVisible = false;
    const QList<QAction*> entries = menu->actions();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QAction* entry = entries[i];
        if (entry->isSeparator()) {
            const QString category = PlaceholderCategory(entry->toolTip());
            if (!category.isEmpty())
                entry->setVisible(HasCategory(category));
            continue;
        }
        const QString category = PlaceholderCategory(entry->text());
        if (!category.isEmpty()) {
            // Inserting before the placeholder's successor keeps the actions in their order; a
            // null successor appends them. InsertCategory stands left of the || so that an earlier
            // true cannot skip the merge.
            QAction* next = i + 1 < entries.size() ? entries[i + 1] : nullptr;
            anyVisible = InsertCategory(menu, next, category) || anyVisible;
            entry->setVisible(false);
        } else if (entry->menu()) {
            anyVisible = MergeIntoMenu(entry->menu()) || anyVisible;
        }
    }
    return anyVisible;
}

void TTools::UnmergeFromMenu(QMenu* menu)
{
    Unmerge(menu);
}

bool TTools::MergeIntoToolBar(QToolBar* toolBar)
{
    bool anyVisible = false;
    const QList<QAction*> entries = toolBar->actions();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QAction* entry = entries[i];
        if (entry->isSeparator()) {
            const QString category = PlaceholderCategory(entry->toolTip());
            if (!category.isEmpty())
                entry->setVisible(HasCategory(category));
            continue;
        }
        const QString category = PlaceholderCategory(entry->text());
        if (category.isEmpty())
            continue;
        QAction* next = i + 1 < entries.size() ? entries[i + 1] : nullptr;
        for (TToolAction* action : CategoryActions(category)) {
            QAction* inserted = MakeEntry(action, toolBar);
            if (action->IsSubmenu()) {
                auto* submenu = new QMenu(toolBar);
                // The new submenu is filled through a placeholder of its own, by the same path as
                // a prebuilt menu. The placeholder needs no tag, since unmerging deletes the whole
                // submenu.
                auto* placeholder = submenu->addAction(FToolsName + u':' + action->SubCategory());
                MergeIntoMenu(submenu);
                placeholder->setVisible(false);
                inserted->setMenu(submenu);
            }
            toolBar->insertAction(next, inserted);
            anyVisible = anyVisible || inserted->isVisible();
        }
        entry->setVisible(false);
    }
    return anyVisible;
}

void TTools::UnmergeFromToolBar(QToolBar* toolBar)
{
    Unmerge(toolBar);
}

// A menu and a tool bar hold their entries alike; only a menu's submenus
// hold merged entries of their own, since a tool bar's submenus are made
// whole at merging and go with their entry.
void TTools::Unmerge(QWidget* holder)
{
    const QList<QAction*> entries = holder->actions();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        QAction* entry = *it;
        if (IsTagged(entry)) {
            holder->removeAction(entry);
            // A QAction does not own its menu, so the menu is deleted separately; submenus nested
            // in it are its children and go with it.
            if (entry->menu())
                delete entry->menu();
            delete entry;
        } else if (!PlaceholderCategory(entry->isSeparator() ? entry->toolTip() : entry->text()).isEmpty()) {
            entry->setVisible(false);
        } else if (entry->menu() && qobject_cast<QMenu*>(holder)) {
            Unmerge(entry->menu());
        }
    }
}
