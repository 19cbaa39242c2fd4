/*
 * Creates the company dialogs with sample data in place. The select and join dialogs each get
 * their own fresh list from SampleSubjects, while the name and sending dialogs are filled for a
 * single company.
 */
#include "tools/gallery/CompanySamples.h"

#include "shell/subjects/TSendSetupForm.h"
#include "shell/subjects/TSubjectNameDlg.h"
#include "shell/subjects/TSubjectSelectDlg.h"
#include "shell/subjects/TSubjectsJoinDlg.h"

#include <QLineEdit>

namespace {

PureRef<YImmutableSubjectList> SampleSubjects()
{
    const PureRef<TSubjectList> subjects = PureNew<TSubjectList>();
    for (const QString& name : {QStringLiteral("Novák a syn"), QStringLiteral("Pekárna Křupka"),
                                QStringLiteral("Účetnictví Dvořáková")}) {
        const PureRef<TSubject> subject = PureNew<TSubject>();
        subject->SetName(name);
        subjects->Add(subject.get());
    }
    // The list is filled first and handed out in its immutable form, which is what both dialogs
    // take.
    return subjects->ToImmutable();
}

} // namespace

QWidget* CreateSubjectSelectSample()
{
    return new TSubjectSelectDlg(SampleSubjects());
}

QWidget* CreateSubjectNameSample()
{
    auto* dialog = new TSubjectNameDlg;
    dialog->setWindowTitle(QStringLiteral("Nová firma"));
    // The edit is found by its object name and used without a check, so it must still be called
    // "edtName" in the dialog.
    dialog->findChild<QLineEdit*>(QStringLiteral("edtName"))->setText(QStringLiteral("Pekárna Křupka"));
    return dialog;
}

QWidget* CreateSubjectsJoinSample()
{
    return new TSubjectsJoinDlg(SampleSubjects());
}

QWidget* CreateSendSetupSample()
{
    const PureRef<TSubject> subject = PureNew<TSubject>();
    subject->SetName(QStringLiteral("Pekárna Křupka"));
    // The two channels get different values, so the form shows them as distinct choices.
    subject->SetSendChannel2(TSendChannel::Isds);
    subject->SetSendChannel1(TSendChannel::Direct);
    return new TSendSetupForm(subject);
}
