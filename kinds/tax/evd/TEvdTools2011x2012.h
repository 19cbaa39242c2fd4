#pragma once

#include "filing/editor/attachments/TMfdsAttachmentTools.h"

#include <QList>

class TEvdDocument2011x2012;

inline constexpr int EvdAppendLineCommand = 10;
inline constexpr int EvdInsertLineCommand = 11;
inline constexpr int EvdDeleteLineCommand = 12;

// The action set of the extract: the table pages' commands (10 append a
// line, 11 insert one before the current line, 12 delete it); every other
// command is the attachments'. Each line command stores the shown page,
// changes the lines and goes where the change leaves the focus.
class TEvdTools2015 : public TMfdsAttachmentTools
{
    PURE_CLASS(TEvdTools2015, TMfdsAttachmentTools)
public:
    void ExecuteCommand(int command, YLocation* location, TBlank* page) override;

protected:
    // EPureError for a document of another kind.
    TEvdDocument2011x2012& Extract() const;
};

// The extract of 2011 to 2014 also adds a line from the editor's tool bar
// and edit menu ("Přidat řádek"), enabled while the document may change.
class TEvdTools2011x2012 : public TEvdTools2015
{
    PURE_CLASS(TEvdTools2011x2012, TEvdTools2015)
public:
    TEvdTools2011x2012();

    void UpdateActions() override;
    void actNewLineExecute();

private:
    QList<TToolAction*> FNewLineActions;
};
