#pragma once

#include "filing/document/TLocation.h"
#include "formengine/TBlank.h"
#include "formengine/widgets/TBlankWidget.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class TDocument;
class YBlankActionSink;

// The editor's page host: shows one form page at a time, the page of the
// location it stands on. A location of another page class replaces the
// page, another node of the same class reloads it in place, another place on
// the same page only moves the selection; a change of the document reloads
// the page once, unless the page made the change itself.
class TBlankBar : public QWidget
{
    Q_OBJECT
public:
    using TToolsCommand = std::function<void(int command, YLocation* location, TBlank* page)>;

    explicit TBlankBar(QWidget* parent = nullptr);
    ~TBlankBar() override;

    // The page's background; the old page stays until the new one is placed.
    static QColor BackgroundColor();

    // The host listens to the document's changes while attached.
    void Attach(TDocument* document);
    void Detach();
    void ShowLocation(YLocation* location);
    void SetEditable(bool editable);
    bool Editable() const { return FEditable; }
    // Saves the page when modified; its own save reloads nothing.
    void StorePage();
    bool IsSelectionInView() const;
    void ScrollSelectionIntoView();
    void FocusPage(bool firstFocusable);
    // The page's location with the paper page that shows most of itself;
    // cleared without page.
    void GetCurrentItemLocation(YLocation* location) const;
    void FillEditTools(YBlankActionSink& tools);
    void ExportManualTemplate(const QString& fileName);

    YLocation* Location() const { return FLocation.get(); }
    TBlank* Page() const { return FPage.get(); }
    TBlankWidget* PageFrame() const { return FPageFrame; }

    // The commands the page posts (message 1122) go to the kind tools.
    TToolsCommand OnToolsCommand;
    std::function<void(TBlankBar* sender)> OnLocationChange;

protected:
    bool event(QEvent* event) override;

private:
    void DocumentChanged(TDocument* document);
    void ClosePage();
    void CreatePage(YLocation* location);
    void ReloadPage(YLocation* location);
    void SelectInPage(YLocation* location);
    void PageSelectionChanged(TBlank* page, TChangeOrigin origin);

    TDocument* FDocument = nullptr;
    PureRef<TBlank> FPage;
    QPointer<TBlankWidget> FPageFrame;
    PureRef<YLocation> FLocation;
    bool FEditable = true;
    bool FForceReload = false;
};
