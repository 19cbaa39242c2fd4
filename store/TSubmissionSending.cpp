/*
 * Records that a filing is being sent as a Sendings row found by SubmissionId, holding the start
 * time and the channel. Writing opens or replaces the sending, reading hands it back as a
 * TSubmissionSending, and deleting closes it. The functions work in the caller's transaction and
 * commit nothing themselves, so the caller decides when a mark becomes lasting.
 */
#include "store/TSubmissionSending.h"

namespace {

const QString ReadKey = QStringLiteral("{5C0E8E61-2B7D-4C35-9B9A-3C1A4F0D7E21}");
const QString WriteKey = QStringLiteral("{A7D3F1B2-6E48-4A0C-8F15-2D9B7C64E803}");
const QString DeleteKey = QStringLiteral("{E2B94C07-1F6A-4D83-B5C2-8A0F3E7D6914}");

} // namespace

TSubmissionSending ReadSubmissionSending(int submissionId, YDbaseTransaction* transaction)
{
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(ReadKey);
    command->SetSql(TDbaseCommandKind::Query,
                    QStringLiteral("SELECT Since, Channel FROM Sendings WHERE SubmissionId=:SubmissionId"));
    command->ParamByName(QStringLiteral("SubmissionId"))->SetAsInteger(submissionId);
    command->Execute();
    // Without a row the default value goes back, and its Since of 0 makes IsOpen false.
    if (command->Eof())
        return {};
    return {command->FieldByName(QStringLiteral("Since"))->GetAsDateTime(),
            command->FieldByName(QStringLiteral("Channel"))->GetAsString()};
}

void WriteSubmissionSending(int submissionId, const QString& channel, YDbaseTransaction* transaction)
{
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(WriteKey);
    // MATCHING makes a second write for the same filing update its row, so a new attempt
    // overwrites the earlier time and channel.
    command->SetSql(TDbaseCommandKind::Change,
                    QStringLiteral("UPDATE OR INSERT INTO Sendings (SubmissionId, Since, Channel)\n"
                                   "VALUES (:SubmissionId, :Since, :Channel) MATCHING (SubmissionId)"));
    command->ParamByName(QStringLiteral("SubmissionId"))->SetAsInteger(submissionId);
    command->ParamByName(QStringLiteral("Since"))->SetAsDateTime(Now());
    command->ParamByName(QStringLiteral("Channel"))->SetAsString(channel);
    command->Execute();
}

// A filing without a row is no error, as the DELETE then matches nothing.
void DeleteSubmissionSending(int submissionId, YDbaseTransaction* transaction)
{
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(DeleteKey);
    command->SetSql(TDbaseCommandKind::Change, QStringLiteral("DELETE FROM Sendings WHERE SubmissionId=:SubmissionId"));
    command->ParamByName(QStringLiteral("SubmissionId"))->SetAsInteger(submissionId);
    command->Execute();
}
