#pragma once

#include "ui/windows/TBaseFrame.h"

#include <QList>

class TActiveImage;
class TArtButton;
class TMenuMapper;
class YImmutableMessageTabList;
class YImmutableUserCommandList;
class YMessageTab;

// The strip of link-like command buttons across the top of a document's tab,
// with an image at its right end that removes the document.
class TMessageDocumentMenuFrame : public TBaseFrame
{
    Q_OBJECT
    PURE_CLASS(TMessageDocumentMenuFrame, TBaseFrame)
public:
    static constexpr int StripHeight = 30;

    explicit TMessageDocumentMenuFrame(QObject* owner);

    // Rebuilds the buttons; hidden commands appear only while Ctrl is held.
    void SetCommands(PureRef<YImmutableUserCommandList> commands);
    // Nil hides the remove image.
    void SetRemoveCommand(PureRef<YUserCommand> command);

    const QList<TArtButton*>& GetButtons() const { return FButtons; }
    TActiveImage* GetRemoveImage() const { return fRemoveImage; }

    // The remove image's three glyphs (normal, under the mouse, pressed), each
    // 28 pixels square, side by side.
    static QPixmap RemoveGlyphs();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Rebuild();
    void Layout();
    void ButtonClick(TArtButton* button, int index);
    void RemoveImageClick();

    TActiveImage* fRemoveImage;
    PureRef<YImmutableUserCommandList> FCommands;
    QList<TArtButton*> FButtons;
    TMenuMapper* FMenuMapper;
    PureRef<YUserCommand> FRemoveCommand;
};

// One page of a message frame: the command strip at the top and the content
// below it. The page is created when its tab is first shown; its content is
// loaded by Activate once it is on the screen.
class TMessageDocumentFrame : public TBaseFrame
{
    Q_OBJECT
    PURE_CLASS(TMessageDocumentFrame, TBaseFrame)
public:
    explicit TMessageDocumentFrame(QObject* owner);

    // Runs after every showing of the page, once it has been painted; slow
    // loading belongs here.
    virtual void Activate() {}
    virtual bool ShowsTab(YMessageTab* tab) = 0;
    bool ShowsAnyTab(YImmutableMessageTabList* tabs);

    void SetMenuVisible(bool visible);
    void SetRemoveCommand(PureRef<YUserCommand> command);

    TMessageDocumentMenuFrame* GetMenuFrame() const { return FMenuFrame; }
    TBaseFrame* GetContentFrame() const { return FContentFrame; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();

    TMessageDocumentMenuFrame* FMenuFrame;
    TBaseFrame* FContentFrame;
};
