#pragma once

#include "jmhz/JehlaManager.h"

// The channel's side of the shell's door (JehlaCreator.h): telling a report
// among the files handed to the program, and the manager of a file or of a
// stored Submissions row.
class TJehlaEntry
{
public:
    // False for a file that is no report; true with error set for a report
    // that is refused (the caller shows the error), without for one that may
    // be opened.
    static bool IsJehlaFile(const QString& fileName, PureRef<YPureObject>& error);
    static PureRef<YJehlaManager> CreateManager(const QString& fileName, TJehlaManagerMode mode);
    // Exactly the manager's class name, case included, once listing items
    // can be made.
    static bool IsManagerClassName(const QString& className);
    // The listing item of the manager of a stored report.
    static PureRef<YPureObject> RestoreManager(YDbaseCommand* row, YImmutableSubjectList* subjects,
                                               YDbaseTransaction* transaction);

    // The three functions of the creator beside the given error display, and
    // the listing's two.
    static void Register(std::function<void(YPureObject* error)> showOperationError);
};
