#pragma once

#include "ui/windows/TBaseFrame.h"

class YGeneralDocument;
class YImmutableUserCommandList;
class QHBoxLayout;

// The strip of command buttons across the top of a document's tab.
class TMessageDocumentMenuFrame : public TBaseFrame
{
    Q_OBJECT
    PURE_CLASS(TMessageDocumentMenuFrame, TBaseFrame)
public:
    static constexpr int StripHeight = 30;

    explicit TMessageDocumentMenuFrame(QObject* owner);

    // Rebuilds the buttons; hidden commands appear only while Ctrl is held.
    void SetCommands(PureRef<YImmutableUserCommandList> commands);

private:
    void CommandClicked(int index);

    PureRef<YImmutableUserCommandList> FCommands;
    QHBoxLayout* FLayout;
};

// One document of a message shown in a tab: the command strip at the top and
// the content below it.
class TMessageDocumentFrame : public TBaseFrame
{
    Q_OBJECT
    PURE_CLASS(TMessageDocumentFrame, TBaseFrame)
public:
    explicit TMessageDocumentFrame(QObject* owner);

    // Called once the tab has been shown and repainted, so that slow loading
    // starts after the user sees the tab.
    virtual void LoadContent() {}
    virtual bool ShowsDocument(YGeneralDocument* document) = 0;

    TMessageDocumentMenuFrame* GetMenuFrame() const { return FMenuFrame; }
    TBaseFrame* GetContentFrame() const { return FContentFrame; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TMessageDocumentMenuFrame* FMenuFrame;
    TBaseFrame* FContentFrame;
};
