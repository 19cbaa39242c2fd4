/*
 * Shows a document's data sentence and keeps it in step with edits. Attach registers a listener
 * and inserts the kind's tools, a change only drops the page, and Load writes a page when none is
 * held. The document is a bare pointer, so Detach must run while the document still exists.
 */
#include "filing/editor/TSentenceFrame.h"

#include "filing/document/TDocument.h"
#include "filing/editor/TKindTools.h"
#include "filing/editor/TWebPageBrowser.h"
#include "filing/kinds/TKindFactory.h"
#include "ui/controls/WaitCursor.h"
#include "ui/html/TPerfectWebBrowser.h"

#include <QToolBar>

TSentenceFrame::TSentenceFrame(QWidget* parent)
    : TPageFrame(QStringLiteral("KindTools:SentenceToolBar"), 157,
                 QStringLiteral("Příprava datové věty pro zobrazení..."), parent)
{
    QAction* find = ToolBar().addAction(QStringLiteral("Hledat"));
    find->setObjectName(QStringLiteral("tbFind"));
    find->setToolTip(QStringLiteral("Vyhledat text v datové větě"));
    connect(find, &QAction::triggered, &Browser(), &TPerfectWebBrowser::ShowFindDialog);
}

TSentenceFrame::~TSentenceFrame()
{
    Detach();
}

void TSentenceFrame::Attach(TDocument* document)
{
    Detach();
    FDocument = document;
    FDocument->AddChangeListener(TDocumentChangeListener(this, &TSentenceFrame::DocumentChanged));
    const PureRef<YKindTools> tools = FDocument->Kind()->CreateTools();
    PureRef<TKindTools> kindTools(tools->AsObject<TKindTools>());
    kindTools->SetDocument(FDocument);
    InsertTools(std::move(kindTools));
    SetWaiting(true);
}

void TSentenceFrame::Detach()
{
    RemoveTools();
    FPage.reset();
    // The listener is built anew for removal, so it must name the same object and method as in
    // Attach.
    if (FDocument)
        FDocument->RemoveChangeListener(TDocumentChangeListener(this, &TSentenceFrame::DocumentChanged));
    FDocument = nullptr;
}

void TSentenceFrame::Load()
{
    if (FPage || !FDocument)
        return;
    // Paints the tab at once, because the work below holds up the event loop.
    repaint();
    TWaitCursor wait;
    std::unique_ptr<TSentencePage> page = FDocument->Kind()->CreateSentencePage();
    page->Document = FDocument;
    page->WriteContent();
    page->AttachBrowser(&PageBrowser());
    page->Show();
    // Kept only after every step succeeded; if one raises, FPage stays empty and the next Load
    // tries again.
    FPage = std::move(page);
    SetWaiting(false);
}

// The next showing writes the changed sentence.
void TSentenceFrame::DocumentChanged(TDocument*)
{
    FPage.reset();
}
