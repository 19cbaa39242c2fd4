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

private:
    TToolAction* AddAction(const QString& caption, const QString& category, const QString& name, const QString& hint,
                           void (TCsszMultiTools::*handler)());
    // The editor stores the page and prepares the document, the form is
    // made, and the editor goes to it.
    void GoToNewForm(YLocation* location);

    QList<TToolAction*> FNewFormActions;
    QList<TToolAction*> FFormActions;
};
