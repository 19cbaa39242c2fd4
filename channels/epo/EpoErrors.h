#pragma once

#include "channels/http/TransferFailure.h"
#include "foundation/object/EDisplaingException.h"

// Every failure of an exchange with the EPO: a Czech message for the user
// and an English one for experts.
PURE_DISPLAYABLE_EXCEPTION(EEpoCommunicationError, EDisplaingException)

[[noreturn]] void RaiseEpoFailure(const TTransferFailure& failure);
// A signed answer whose signature does not hold.
[[noreturn]] void RaiseEpoSignatureError(const QString& cause);
