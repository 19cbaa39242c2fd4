#pragma once

#include "filing/document/TLocation.h"
#include "filing/kinds/FormPages.h"
#include "formengine/TBlankBox.h"
#include "formengine/layout/TBlankHandlers.h"
#include "formengine/layout/TBlankLayout.h"

#include <QEvent>
#include <QPointer>
#include <functional>
#include <memory>

class TBlank;
class TBlankClassRegistry;
class YBlankActionSink;

// The parameter of message 1122: the page that posted the command and where.
class TToolsCommandParams : public TPureObject
{
    PURE_CLASS(TToolsCommandParams, TPureObject)
public:
    TToolsCommandParams(PureRef<TBlank> blank, PureRef<YLocation> location)
        : Blank(std::move(blank)), Location(std::move(location))
    {
    }

    const PureRef<TBlank> Blank;
    // A copy of the location given.
    const PureRef<YLocation> Location;
};

// Message 1122, posted by a page to its host: a command of the kind tools.
// The parameter object goes with the event, once the host has handled it.
class TToolsCommandEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = static_cast<QEvent::Type>(QEvent::User + 1122);
    TToolsCommandEvent(int command, PureRef<TToolsCommandParams> params)
        : QEvent(EventType), Command(command), Params(std::move(params))
    {
    }

    const int Command;
    const PureRef<TToolsCommandParams> Params;
};

// Message 1123, posted to the page that holds a control, so that the
// control's event handler has returned before the page reacts.
class TBlankControlEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = static_cast<QEvent::Type>(QEvent::User + 1123);
    TBlankControlEvent(int code, QObject* control) : QEvent(EventType), Code(code), Control(control) {}

    const int Code;
    // Nil when the control went before the page got the message.
    const QPointer<QObject> Control;
};

using TBlankSelectedChangeEvent = std::function<void(TBlank* page, TChangeOrigin origin)>;

// The base of every form page: one box built from the page class's layout,
// bound to the document by the XPaths of its controls. The page loads its
// data from the node of a location, saves it back, checks its controls into
// the document's reports and follows the selected item as a location. It has
// no widget of its own: checking builds pages without showing them, and the
// editor shows a page through TBlankWidget.
//
// A page class derives from TBlank, answers its layout's name and the
// handlers the layout names, and registers with RegisterBlankClass<T>().
class TBlank : public TPureObject, public virtual YFormPage
{
    PURE_CLASS(TBlank, TPureObject, YFormPage)
public:
    TBlank();
    ~TBlank() override;

    // Built from the layout on first request; raises EBlankLayoutError when
    // the layout does not build.
    TBlankBox& Box();
    YLocation* CurrentLocation() const { return FCurrentLocation.get(); }
    YLocation* SelectedLocation() const { return FSelectedLocation.get(); }
    bool Modified() const { return FModified; }
    // The machine-wide setting "BlankSmoothTracking" as read at creation:
    // whether the box's scroll bars scroll smoothly and follow the thumb.
    bool SmoothTracking() const { return FSmoothTracking; }
    // The window that receives the page's commands (message 1122).
    void SetCommandTarget(QObject* target) { FCommandTarget = target; }

    TBlankSelectedChangeEvent OnSelectedChange;

    virtual void SetEditMode(bool editMode);
    // Message 1123; nothing in the base.
    virtual void HandleControlMessage(int code, QObject* control);

    // YFormPage
    void ShowLocation(YLocation* location) override;
    void VerifyPage(TDocumentReportList& reports, const QString& place) override;

    // Commits the selected edit, stores the page into the node of
    // CurrentLocation and tells the document.
    void SaveData();
    void SaveIfModified();
    void LocateControl(YLocation* location, TBlankItem* control);
    void SelectLocation(YLocation* location);
    // On the page of CurrentLocation, and its item exists and shows (with
    // every parent up to the box).
    bool IsLocationShown(YLocation* location);
    // CurrentLocation with the paper page that shows most of itself; cleared
    // when none shows.
    void GetVisibleLocation(YLocation* location);
    QString GetItemCaption(const QString& path);
    void FillTools(YBlankActionSink& tools);
    void PostToolsCommand(int command, YLocation* location);
    // An HTML skeleton of the page's items with the anchors the instructions
    // for filling use.
    void ExportManualTemplate(const QString& fileName);
    // This page's class as registered; nil for an unregistered class.
    const TPureObjectClass* PageClass() const;
    // The layout resource; the class name by default.
    virtual QString LayoutName() const;

protected:
    // Where the layout is read; the program's layouts by default.
    virtual TBlankLayoutSource LayoutSource() const;
    // The component classes the layout uses; the form engine's by default.
    virtual const TBlankClassRegistry& LayoutClasses() const;
    // The handlers the layout binds by name; none by default.
    virtual void AddHandlers(TBlankHandlers& handlers);

private:
    class TReceiver;
    friend TBlank* FindParentBlank(QObject* control);
    friend void PostToBlank(int code, QObject* control);

    void BuildBox();
    // The control at a location path; the box for an empty path.
    TBlankItem* ControlAt(const QString& path);
    void BoxSelectedChange(TChangeOrigin origin);
    void BoxDataChange(bool save);
    void AddTemplateMembers(IBlankCluster& cluster, QStringList& lines);
    QString TemplateAnchor(TBlankItem* item);

    std::unique_ptr<TReceiver> FReceiver;
    TBlankBox* FBox = nullptr;
    PureRef<YLocation> FCurrentLocation;
    PureRef<YLocation> FSelectedLocation;
    bool FModified = false;
    bool FSmoothTracking = true;
    QPointer<QObject> FCommandTarget;
};

// The page that holds the control; nil when it lies on none.
TBlank* FindParentBlank(QObject* control);
// Message 1123 to the page that holds the control.
void PostToBlank(int code, QObject* control);
