#pragma once

#include "foundation/object/TServiceSlot.h"
#include "store/TIsdsLogin.h"

#include <QString>
#include <functional>

// The data-box login dialog, shown when the service refused the company's
// login: it starts with current's user name and answers the login the user
// confirmed (already checked against the service), or nil when cancelled.
// The channels' windows register it.
using TIsdsLoginDialog = std::function<PureRef<YIsdsLogin>(YIsdsLogin* current)>;
inline TServiceSlot<TIsdsLoginDialog> IsdsLoginDialogService("No data-box login dialog is registered.");

// A tax document that knows the data box of its receiving office; the tax
// kinds' documents implement it.
class YMfdsRecipientDataBox : public virtual YPureObject
{
    PURE_INTERFACE("{FEC41398-DE1E-4FB6-8F2E-3E590D0B2D2A}")
public:
    // Empty when the document names no office with a data box.
    virtual QString GetRecipientDataBox() = 0;
};
