#pragma once

#include "foundation/object/TServiceSlot.h"
#include "foundation/object/TPureObject.h"
#include "store/TSubject.h"

#include <QString>

class YDbaseCommand;
class YDbaseTransaction;
class YImmutableSubjectList;
#include <cstdint>
#include <functional>

// What the shell uses of the unified employer report (JMHZ) channel: telling
// a report among the files handed to the program, storing or previewing it,
// and showing why one could not be opened. The channel registers its
// creator at start; until then no file is a JMHZ report.

enum class TJehlaManagerMode : std::uint8_t { FilePreview = 0, StoredSubmission = 1 };

// The manager of one report file.
class YJehlaManager : public virtual YPureObject
{
    PURE_INTERFACE("{B1E0C5B2-6F0A-4D8E-A1D3-2B7C9E4F5A60}")
public:
    // Stores the report as a filing, asking for its company.
    virtual void Store() = 0;
    // The preview window, modal.
    virtual void ShowPreview() = 0;
};

struct TJehlaCreator
{
    // Whether the file holds the element "po:jmhz"; error then holds why the
    // report cannot be opened, or nil.
    std::function<bool(const QString& fileName, PureRef<YPureObject>& error)> IsJehlaFile;
    std::function<PureRef<YJehlaManager>(const QString& fileName, TJehlaManagerMode mode)> CreateManager;
    // A warning with a bold title and the details for experts; error is a
    // YJehlaOperationError.
    std::function<void(YPureObject* error)> ShowOperationError;

    explicit operator bool() const { return IsJehlaFile && CreateManager && ShowOperationError; }
};

inline TServiceSlot<TJehlaCreator> JehlaCreatorService("No JMHZ report channel is registered.");

// What the listings need of the channel: whether a stored class name is the
// report manager's, and the manager restored from such a Submissions row,
// which answers the shell's listing item interface. Until the channel
// registers it, no stored class is a report's.
struct TJehlaListing
{
    std::function<bool(const QString& className)> IsManagerClassName;
    std::function<PureRef<YPureObject>(YDbaseCommand* row, YImmutableSubjectList* subjects,
                                       YDbaseTransaction* transaction)>
        RestoreManager;

    explicit operator bool() const { return IsManagerClassName && RestoreManager; }
};

inline TServiceSlot<TJehlaListing> JehlaListingService("No listing of JMHZ reports is registered.");

// The shell's company selection "Výběr firmy", under which a report is
// stored: the only company without asking; nil when the user cancels.
inline TServiceSlot<std::function<PureRef<YImmutableSubject>()>>
    JehlaSelectSubjectService("No company selection is registered.");

// False without a registered creator.
inline bool IsJehlaFile(const QString& fileName, PureRef<YPureObject>& error)
{
    error = nullptr;
    const TJehlaCreator& creator = JehlaCreatorService.Find();
    return creator && creator.IsJehlaFile(fileName, error);
}

inline PureRef<YJehlaManager> CreateJehlaManager(const QString& fileName, TJehlaManagerMode mode)
{
    return JehlaCreatorService.Get().CreateManager(fileName, mode);
}

// The error display is registered on its own before the rest of the creator
// exists, so it is looked up by itself.
inline void ShowJehlaOperationError(YPureObject* error)
{
    const TJehlaCreator& creator = JehlaCreatorService.Find();
    if (!creator.ShowOperationError)
        throw EPureError(QStringLiteral("No display of JMHZ operation errors is registered."));
    creator.ShowOperationError(error);
}
