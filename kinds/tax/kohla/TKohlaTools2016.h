#pragma once

#include "filing/editor/TKindTools.h"

class TKohlaDocument2016;

// The action set of both control statement kinds: the merge of another
// statement from a file ("actAppend", in the editor's document menu) and the
// line commands the section pages post (add, insert, delete).
class TKohlaTools2016 : public TKindTools
{
    PURE_CLASS(TKohlaTools2016, TKindTools)
public:
    TKohlaTools2016();

    // The merge needs an editable document.
    void UpdateActions() override;
    // Commands 1 to 3 of a section page store the page, change the section
    // and go to the place the change leaves; others go to the base.
    void ExecuteCommand(int command, YLocation* location, TBlank* page) override;

    void actAppendExecute();

private:
    TKohlaDocument2016* Statement() const;
    // Asks before lines of another taxpayer or period are taken; true to go on.
    bool ConfirmOtherStatement(TKohlaDocument2016& statement, TKohlaDocument2016& other, const QString& fileName);

    TToolAction* FAppend = nullptr;
};
