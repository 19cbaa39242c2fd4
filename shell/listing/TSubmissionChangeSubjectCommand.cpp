/*
 * Files submissions under another company by rewriting SubjectId in their rows. A command starts
 * with one item through CreateWithItem or with a whole list, and Merge hands the joining with
 * another command to MergeSame. Execute asks for the company once and applies that choice to the
 * items through ChangeRows.
 */
#include "shell/listing/TSubmissionChangeSubjectCommand.h"

#include "database/TDbase.h"
#include "shell/subjects/SelectSubject.h"

TSubmissionChangeSubjectCommand::TSubmissionChangeSubjectCommand(PureRef<YImmutableSubmissionItemList> items,
                                                                 QString group)
    : TSubmissionItemsCommand(std::move(items), QStringLiteral("Změnit firmu"),
                              QStringLiteral("Změnit firmu pod kterou je formulář archivován"), std::move(group),
                              true)
{
}

PureRef<YUserCommand> TSubmissionChangeSubjectCommand::CreateWithItem(YSubmissionItem* item, const QString& group)
{
    return PureNew<TSubmissionChangeSubjectCommand>(TSubmissionItemList::CreateWithItem(item)->ToImmutable(), group);
}

void TSubmissionChangeSubjectCommand::Execute()
{
    const PureRef<YImmutableSubject> subject = SelectSubject();
    if (!subject)
        return;
    // The callback binds only SubjectId and leaves the Id parameter to ChangeRows. It captures
    // subject by reference, so it must not be kept or called after Execute returns.
    ChangeRows(QStringLiteral("{A24D5134-951E-4EBE-A66B-7324D748338C}"),
               QStringLiteral("UPDATE Submissions SET SubjectId=:SubjectId WHERE Id=:Id"),
               [&subject](YDbaseCommand* command) {
                   command->ParamByName(QStringLiteral("SubjectId"))->SetAsInteger(subject->GetId());
               });
}

PureRef<YUserCommand> TSubmissionChangeSubjectCommand::Merge(YUserCommand* other)
{
    return MergeSame<TSubmissionChangeSubjectCommand>(other);
}
