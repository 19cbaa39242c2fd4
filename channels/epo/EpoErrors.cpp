/*
 * Turns failures of an EPO exchange into EEpoCommunicationError, with the text for the user kept
 * apart from the technical details; the cause of a signature error appears only in the details.
 */
#include "channels/epo/EpoErrors.h"

void RaiseEpoFailure(const TTransferFailure& failure)
{
    throw EEpoCommunicationError::CreateWithDetails(failure.FriendlyText, failure.Details);
}

void RaiseEpoSignatureError(const QString& cause)
{
    throw EEpoCommunicationError::CreateFmtWithDetails(
        QStringLiteral("<b>Server vrátil chybnou odpověď</b><br>Server má pravděpodobně technické potíže. Zkuste se "
                       "připojit později."),
        QStringLiteral("Response signature error: %s"), {cause});
}
