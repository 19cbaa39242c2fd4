#pragma once

#include "formengine/YBlankActionSink.h"

#include <QAction>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <functional>
#include <optional>

class QMenu;
class QToolBar;

// A list of same-sized images, as menus and tool bars index them.
struct TImageList
{
    QSize ImageSize{16, 16};
    QList<QPixmap> Images;
};

// An action offered by a set of tools: merged at the placeholders of its
// category. A caption "-" makes a separator; a name with "_" a submenu whose
// entries are the actions of the category named after the "_".
class TToolAction : public QAction
{
    Q_OBJECT
public:
    TToolAction(const QString& caption, const QString& category, QObject* parent);

    QString Category() const { return FCategory; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value) { FImageIndex = value; }
    // What the action does; actions without one stay disabled unless they are submenus.
    std::function<void()> Run;
    // The handler compared by EnableHandlerActions (its code only).
    std::optional<TBlankActionHandler> Handler;

    bool IsSeparator() const { return text() == u"-"; }
    bool IsSubmenu() const { return objectName().contains(u'_'); }
    // The category of a submenu's entries.
    QString SubCategory() const;

private:
    QString FCategory;
    int FImageIndex = -1;
};

// A set of actions with their images that whoever currently offers actions
// merges into the menus and tool bars built once with placeholders: entries
// captioned (separators: hinted) ToolsName, a colon and a category. Inserted
// entries carry MergeTag, so unmerging removes exactly them.
class TTools : public QObject
{
    Q_OBJECT
public:
    explicit TTools(QObject* parent = nullptr, QString toolsName = QStringLiteral("Specific"), int mergeTag = 12345678);

    QString ToolsName() const { return FToolsName; }
    int MergeTag() const { return FMergeTag; }
    const QList<TToolAction*>& Actions() const { return FActions; }
    TImageList& Images() { return FImages; }
    bool ImagesAppended() const { return FImagesAppended; }

    TToolAction* AddToolAction(const QString& caption, const QString& category, const QString& name = QString());
    // Frees every action, the last first.
    void ClearActions();
    void ShiftImageIndexes(int delta);
    void EnableHandlerActions(bool enabled, const TBlankActionHandler& handler);
    void ShowHandlerActions(bool visible, const TBlankActionHandler& handler);
    bool HasCategory(const QString& category) const;

    // Appends the tools' images (centred when the sizes differ) and shifts the
    // actions' indexes past the list's own images; removing undoes both.
    void AddImagesTo(TImageList* list);
    void RemoveImagesFrom(TImageList* list);

    // Whether any inserted action is visible.
    bool MergeIntoMenu(QMenu* menu);
    void UnmergeFromMenu(QMenu* menu);
    bool MergeIntoToolBar(QToolBar* toolBar);
    void UnmergeFromToolBar(QToolBar* toolBar);

    // The category of text when it is a placeholder of these tools, else empty.
    QString PlaceholderCategory(const QString& text) const;

private:
    QList<TToolAction*> CategoryActions(const QString& category) const;
    QAction* MakeEntry(TToolAction* action, QObject* owner);
    bool InsertCategory(QMenu* menu, QAction* before, const QString& category);
    bool IsTagged(const QAction* action) const;
    void Unmerge(QWidget* holder);

    QString FToolsName;
    int FMergeTag;
    QList<TToolAction*> FActions;
    TImageList FImages;
    bool FImagesAppended = false;
    // Where the images are shown while appended elsewhere.
    const TImageList* FShownImages = nullptr;
};
