/*
 * Adapts the report classes to the function types of the shell's services, and Register places
 * them in both slots.
 */
#include "jmhz/JehlaEntry.h"

bool TJehlaEntry::IsJehlaFile(const QString& fileName, PureRef<YPureObject>& error)
{
    PureRef<YJehlaOperationError> refusal;
    const bool recognised = TJehlaDocument::Recognize(fileName, refusal);
    // Assigned on either outcome, so an error left from an earlier file does not survive.
    error = refusal;
    return recognised;
}

PureRef<YJehlaManager> TJehlaEntry::CreateManager(const QString& fileName, TJehlaManagerMode mode)
{
    return TJehlaManager::CreateForFile(fileName, mode);
}

bool TJehlaEntry::IsManagerClassName(const QString& className)
{
    // An exact, case-sensitive match: after renaming the class, rows stored under the old name
    // would no longer be recognised.
    return className == TJehlaManager::StaticClassName();
}

PureRef<YPureObject> TJehlaEntry::RestoreManager(YDbaseCommand* row, YImmutableSubjectList* subjects,
                                                 YDbaseTransaction* transaction)
{
    return TJehlaManager::CreateForRow(row, subjects, transaction)->CreateDumpItem();
}

void TJehlaEntry::Register(std::function<void(YPureObject* error)> showOperationError)
{
    TJehlaCreator creator;
    creator.IsJehlaFile = IsJehlaFile;
    creator.CreateManager = CreateManager;
    // An empty function here makes the whole creator test false, and then no file counts as a
    // report.
    creator.ShowOperationError = std::move(showOperationError);
    JehlaCreatorService.Set(std::move(creator));
    JehlaListingService.Set({IsManagerClassName, RestoreManager});
}
