#pragma once

#include "foundation/object/EDisplaingException.h"

// Every failure of an exchange with the EPO: a Czech message for the user
// and an English one for experts.
PURE_DISPLAYABLE_EXCEPTION(EEpoCommunicationError, EDisplaingException)

// The failures by their cause, judged in this order after a request.
[[noreturn]] void RaiseEpoSslError(int code, const QString& text);
[[noreturn]] void RaiseEpoProxyError(int status, const QString& reason);
[[noreturn]] void RaiseEpoHttpError(int status, const QString& reason);
[[noreturn]] void RaiseEpoSocketError(int code, const QString& text);
[[noreturn]] void RaiseEpoEmptyAnswer();
// A signed answer whose signature does not hold.
[[noreturn]] void RaiseEpoSignatureError(const QString& cause);
