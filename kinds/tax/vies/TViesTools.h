#pragma once

#include "filing/editor/TKindTools.h"

#include <QList>

class TViesDocument;

inline constexpr int ViesAppendLineCommand = 0;
inline constexpr int ViesInsertLineCommand = 1;
inline constexpr int ViesDeleteLineCommand = 2;

// The action set of the recapitulative statements: "Přidat řádek" in the
// editor's tool bar and edit menu, and the lines page's commands (0 append a
// line, 1 insert one before the current line, 2 delete it). Each stores the
// shown page, changes the lines and goes where the change leaves the focus.
class TViesTools : public TKindTools
{
    PURE_CLASS(TViesTools, TKindTools)
public:
    TViesTools();

    // "Přidat řádek" is enabled exactly while the document may be changed.
    void UpdateActions() override;
    void ExecuteCommand(int command, YLocation* location, TBlank* page) override;
    void actNewLineExecute();

protected:
    // Without newLineActions the editor offers no "Přidat řádek" of its own;
    // focusFirst is how a command goes to the page it leaves.
    TViesTools(bool newLineActions, bool focusFirst);

private:
    TViesDocument* Statement() const;

    bool FFocusFirst = true;

    QList<TToolAction*> FNewLineActions;
};
