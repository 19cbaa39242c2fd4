#pragma once

#include "filing/editor/TKindTools.h"

#include <QList>

class TCsszMultiDocument;

// The actions of a multi-form social-security kind in the editor: adding,
// duplicating and deleting forms, in the contents' pop-up menu, the editor's
// tool bar and its edit menu.
class TCsszMultiTools : public TKindTools
{
    PURE_CLASS(TCsszMultiTools, TKindTools)
public:
    TCsszMultiTools();

    // Adding needs an editable document; duplicating and deleting also a form.
    void UpdateActions() override;
    // Kinds that fill a new form from the current one may do more.
    virtual void actNewFormExecute();
    void actDuplicateFormExecute();
    // Asks first.
    void actDeleteFormExecute();

protected:
    TCsszMultiDocument* MultiDocument() const;
    // The editor goes to the new form's front page.
    void GoToNewForm(YLocation* location);

private:
    TToolAction* AddAction(const QString& caption, const QString& category, const QString& name, const QString& hint,
                           void (TCsszMultiTools::*handler)());

    QList<TToolAction*> FNewFormActions;
    QList<TToolAction*> FFormActions;
};
