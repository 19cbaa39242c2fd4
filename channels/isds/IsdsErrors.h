#pragma once

#include "foundation/object/EDisplaingException.h"

class YIsdsOperationStatus;

// Every failure of an exchange with the data-box service: a Czech message
// for the user and, for transport failures, English details for experts.
PURE_DISPLAYABLE_EXCEPTION(EIsdsError, EDisplaingException)
// The service refused the user name or password (HTTP 401); callers catch
// exactly this to offer the login dialog.
PURE_DISPLAYABLE_EXCEPTION(EIsdsLoginError, EIsdsError)

// The failures of a request, judged in this order.
[[noreturn]] void RaiseIsdsSslError(int code, const QString& text);
[[noreturn]] void RaiseIsdsProxyError(int status, const QString& reason);
[[noreturn]] void RaiseIsdsLoginError(int status, const QString& reason);
[[noreturn]] void RaiseIsdsHttpError(int status, const QString& reason);
[[noreturn]] void RaiseIsdsSocketError(int code, const QString& text);
[[noreturn]] void RaiseIsdsParseError(const QString& reason, int code, int line, int position);
// GetDeliveryInfo of the message answered success without its delivery record.
[[noreturn]] void RaiseIsdsMissingDelivery(const QString& messageId);

// A displayable "<message> Číslo chyby: <code>" for an operation's status
// with a non-zero code.
void CheckIsdsStatus(YIsdsOperationStatus* status);

// ' <a href="portal">datových schránek</a>.' for the ends of the login and
// rights messages; without a portal address the words without the link.
QString IsdsPortalLink();
