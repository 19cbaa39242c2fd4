/*
 * Reads the companies in a transaction committed before the dialog opens, so none stays open while
 * the user decides; an empty list also leads to the dialog, since only a count of one skips it.
 */
#include "shell/subjects/SelectSubject.h"

#include "database/TDbase.h"
#include "shell/subjects/TSubjectSelectDlg.h"
#include "shell/subjects/TSubjectsManager.h"

#include <QApplication>

PureRef<YImmutableSubject> SelectSubject()
{
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    const PureRef<YImmutableSubjectList> subjects = SubjectsManager().GetSubjects(transaction.get());
    transaction->Commit();
    if (subjects->GetCount() == 1)
        return subjects->GetItem(0);
    TSubjectSelectDlg dialog(subjects, QApplication::activeWindow());
    return dialog.ShowModal() == mrOk ? dialog.CheckedSubject() : nullptr;
}
