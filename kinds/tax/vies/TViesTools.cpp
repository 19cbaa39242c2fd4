/*
 * Carries out the line commands of the recapitulative statements: append, insert before and
 * delete. The tool actions and the commands posted by the page meet in ExecuteCommand, which
 * stores the shown page, lets the document change its lines and sends the editor to the location
 * the document hands back.
 */
#include "kinds/tax/vies/TViesTools.h"

#include "kinds/tax/vies/TViesDocument.h"

TViesTools::TViesTools() : TViesTools(true, true) {}

TViesTools::TViesTools(bool newLineActions, bool focusFirst) : FFocusFirst(focusFirst)
{
    // Without the actions FNewLineActions stays empty, and UpdateActions then has nothing to
    // switch.
    if (!newLineActions)
        return;
    const QString caption = QStringLiteral("Přidat řádek");
    TToolAction* toolBar = Tools().AddToolAction(caption, QStringLiteral("EditorToolBar"), QStringLiteral("edtNewLine"));
    toolBar->setToolTip(QStringLiteral("Přidá nový řádek hlášení"));
    TToolAction* menu = Tools().AddToolAction(caption, QStringLiteral("EditorMenuEdit"), QStringLiteral("emeNewLine"));
    for (TToolAction* action : {toolBar, menu}) {
        action->Run = [this] { actNewLineExecute(); };
        FNewLineActions << action;
    }
}

TViesDocument* TViesTools::Statement() const
{
    return Document() ? dynamic_cast<TViesDocument*>(Document()) : nullptr;
}

void TViesTools::UpdateActions()
{
    TKindTools::UpdateActions();
    for (TToolAction* action : std::as_const(FNewLineActions))
        action->setEnabled(Editable() && Statement());
}

void TViesTools::actNewLineExecute()
{
    ExecuteCommand(ViesAppendLineCommand, Location(), nullptr);
}

void TViesTools::ExecuteCommand(int command, YLocation* location, TBlank* page)
{
    TViesDocument* document = Statement();
    // Anything but the commands 0 to 2 on a recapitulative statement is left to the base class.
    if (!document || command < ViesAppendLineCommand || command > ViesDeleteLineCommand) {
        TKindTools::ExecuteCommand(command, location, page);
        return;
    }
    if (!Editable())
        return;
    // Insert and delete work on a line; posted from the page itself (no
    // line focused) they do nothing.
    if (command != ViesAppendLineCommand && (!location || document->FindLineIndex(location) < 0))
        return;
    // The page is stored while the document's lines still stand as the page shows them; after the
    // change its rows could belong to other lines.
    DoSavePage();
    PureRef<YLocation> next;
    if (command == ViesAppendLineCommand)
        next = document->AppendLine();
    else if (command == ViesInsertLineCommand)
        next = document->InsertLineBefore(location);
    else
        next = document->DeleteLine(location);
    // The location is set before the page is opened, so that the move goes to the line the change
    // chose.
    SetLocation(next.get());
    DoLocationChange();
    DoGoToPage(FFocusFirst);
}
