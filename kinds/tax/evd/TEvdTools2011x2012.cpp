/*
 * Carries out the append, insert and delete commands for the extract's lines and hands other
 * command numbers to the attachment tools. A line command stores the shown page, has the document
 * change its lines, and then moves the editor to the location the document returned. The tool bar
 * and menu actions of the derived set enter by the same path, so appending works alike from either
 * place.
 */
#include "kinds/tax/evd/TEvdTools2011x2012.h"

#include "kinds/tax/evd/TEvdDocument2011x2012.h"

TEvdDocument2011x2012& TEvdTools2015::Extract() const
{
    auto* document = Document() ? dynamic_cast<TEvdDocument2011x2012*>(Document()) : nullptr;
    if (!document)
        throw EPureError(QStringLiteral("The extract's tools work on a VAT records extract only."));
    return *document;
}

void TEvdTools2015::ExecuteCommand(int command, YLocation* location, TBlank* page)
{
    // The range test relies on the three line commands having consecutive numbers, 10 to 12.
    if (command < EvdAppendLineCommand || command > EvdDeleteLineCommand) {
        TMfdsAttachmentTools::ExecuteCommand(command, location, page);
        return;
    }
    TEvdDocument2011x2012& document = Extract();
    if (!Editable())
        return;
    // Insert and delete work on a line; posted from the page itself (no
    // line focused) they do nothing.
    if (command != EvdAppendLineCommand && (!location || document.LineIndexOf(location) < 0))
        return;
    // Storing comes before the change, while the shown values still belong to the lines they were
    // typed in.
    DoSavePage();
    PureRef<YLocation> next;
    if (command == EvdAppendLineCommand)
        next = document.AppendLine();
    else if (command == EvdInsertLineCommand)
        next = document.InsertLine(location);
    else
        next = document.DeleteLine(location);
    SetLocation(next.get());
    DoLocationChange();
    // The location names the control to focus: the new line's first field or
    // a line's menu button.
    DoGoToPage(false);
}

TEvdTools2011x2012::TEvdTools2011x2012()
{
    const QString caption = QStringLiteral("Přidat řádek");
    TToolAction* toolBar = Tools().AddToolAction(caption, QStringLiteral("EditorToolBar"), QStringLiteral("edtNewLine"));
    toolBar->setToolTip(QStringLiteral("Přidá nový řádek výpisu"));
    TToolAction* menu = Tools().AddToolAction(caption, QStringLiteral("EditorMenuEdit"), QStringLiteral("emeNewLine"));
    for (TToolAction* action : {toolBar, menu}) {
        action->Run = [this] { actNewLineExecute(); };
        FNewLineActions << action;
    }
}

void TEvdTools2011x2012::UpdateActions()
{
    TEvdTools2015::UpdateActions();
    for (TToolAction* action : std::as_const(FNewLineActions))
        action->setEnabled(Editable());
}

void TEvdTools2011x2012::actNewLineExecute()
{
    // Appending needs no current line, so a null location passes the check that stops insert and
    // delete.
    ExecuteCommand(EvdAppendLineCommand, nullptr, nullptr);
}
