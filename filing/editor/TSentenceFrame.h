#pragma once

#include "filing/document/TActivePage.h"
#include "filing/editor/TPageFrame.h"

class TDocument;

// The filing window's data-sentence tab: the document's data sentence as the
// authority gets it, written when the tab is shown and again only after the
// document changed.
class TSentenceFrame : public TPageFrame
{
    Q_OBJECT
public:
    explicit TSentenceFrame(QWidget* parent = nullptr);
    ~TSentenceFrame() override;

    void Attach(TDocument* document);
    void Detach();
    void Load();

    TSentencePage* Page() const { return FPage.get(); }

private:
    void DocumentChanged(TDocument* document);

    std::unique_ptr<TSentencePage> FPage;
    TDocument* FDocument = nullptr;
};
