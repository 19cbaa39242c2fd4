#pragma once

#include "database/DbaseInterfaces.h"
#include "foundation/text/DateTime.h"

#include <QString>

// That a filing is on its way to an authority: written in a transaction of
// its own before the filing leaves the machine, and removed by the save that
// stores the authority's answer (the data-box message, the transaction
// number, the receipt). A filing still found so was sent, or not, with its
// answer lost: it is not sent again before the channel or the user has
// decided whether the authority holds it.
struct TSubmissionSending
{
    TDateTime Since = 0;
    // The channel's name, as the filings' Channel column has it.
    QString Channel;

    bool IsOpen() const { return Since != 0; }
};

// The channels' names.
inline const QString EpoSendingChannel = QStringLiteral("EPO");
inline const QString GatewaySendingChannel = QStringLiteral("VREP");
inline const QString IsdsSendingChannel = QStringLiteral("ISDS");

// None when the filing has no open sending.
TSubmissionSending ReadSubmissionSending(int submissionId, YDbaseTransaction* transaction);
// Since now; a sending of the filing that was open is replaced.
void WriteSubmissionSending(int submissionId, const QString& channel, YDbaseTransaction* transaction);
void DeleteSubmissionSending(int submissionId, YDbaseTransaction* transaction);
