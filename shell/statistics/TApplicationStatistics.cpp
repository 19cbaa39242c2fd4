/*
 * Counts events by their number and keeps the details of the first error and the first sending
 * error until they are reported. The counters are read from the settings XML at construction and
 * written back by WriteToXml. For a report, Clone takes a snapshot, BuildStatisticalRecord turns
 * counters and the present state of the database, users and proxy into a record, and Subtract
 * takes the reported snapshot off the live counters. What was counted in between thus stays for
 * the next report.
 */
#include "shell/statistics/TApplicationStatistics.h"

#include "channels/certificates/TStoredCertificate.h"
#include "channels/inet/TInetConnection.h"
#include "database/DbaseInterfaces.h"
#include "foundation/collections/PureBoxes.h"
#include "foundation/object/NullValues.h"
#include "foundation/xml/MsXml.h"
#include "shell/users/TUsersManager.h"
#include "shell/subjects/TSubjectsManager.h"
#include "store/TSubjectList.h"

#include <algorithm>
#include <limits>

namespace {

const QString StatisticsElement = QStringLiteral("Statistics");
const QString StorageCountKey = QStringLiteral("{5B0E4C2A-7D13-4F6B-9A58-2C8E1F3D6A47}");

// The ids of the record's values that are no events.
enum TRecordId : std::uint16_t {
    // These ids share one number range with the counted events in the record, so a new event must
    // not take one of them.
    CompaniesId = 2,
    WorkInProgressId = 3,
    ArchiveId = 4,
    BinId = 5,
    UsersId = 6,
    CertificateStateId = 7,
    ErrorClassId = 17,
    ErrorMessageId = 18,
    ErrorProcedureId = 19,
    ErrorLineId = 20,
    AcrobatVersionId = 26,
    SubmissionErrorKindId = 29,
    SubmissionErrorMessageId = 30,
    ProxyAuthenticationId = 31,
};

// A missing or malformed number gives 0, which as an error's line means that none is known.
int IntegerAttribute(const TXmlNode& element, const QString& name)
{
    bool ok = false;
    const int value = element.GetAttribute(name).toInt(&ok);
    return ok ? value : 0;
}

// A count within the integers the settings can hold; the lowest stands for
// no count at all.
int ClampedCount(qint64 count)
{
    // The sum is made in 64 bits and clamped before the cast. One more than 2147483647 therefore
    // stays 2147483647 instead of wrapping to a negative count.
    return static_cast<int>(std::clamp<qint64>(count, NullInteger + 1LL, std::numeric_limits<int>::max()));
}

void SetTextIfAny(TStatisticalRecord& record, std::uint16_t id, const QString& text, int limit)
{
    // An empty text sets no value at all, so the record does not carry blank entries.
    if (!text.isEmpty())
        record.GetValue(id).SetString(CutStatisticalText(text, limit));
}

} // namespace

QString CutStatisticalText(const QString& text, int limit)
{
    const QString ellipsis = QStringLiteral("...");
    if (text.size() <= limit - ellipsis.size())
        return text;
    // The ellipsis counts towards the limit: with a limit of 50, a text of 60 characters keeps its
    // first 47 and comes out exactly 50 long. The limit has to leave room for the three dots.
    return text.left(limit - ellipsis.size()) + ellipsis;
}

TApplicationStatistics::TApplicationStatistics(const TXmlNode& root, TUsersManager* users, TInetConnection* connection)
    : FUsers(users), FConnection(connection)
{
    // Neither the users nor the connection is touched here. They are first used when a record is
    // built, so both have to outlive this object.
    ReadFromXml(root);
}

void TApplicationStatistics::ReadFromXml(const TXmlNode& root)
{
    const TXmlNode statistics = XmlSelectNode(root, StatisticsElement, TXmlSelectMode::Find);
    if (!statistics)
        return;
    for (const TXmlNode& counter : statistics.SelectNodes(QStringLiteral("Counters/Counter"))) {
        bool idOk = false;
        bool valueOk = false;
        const int id = counter.GetAttribute(QStringLiteral("Id")).toInt(&idOk);
        const int value = counter.GetAttribute(QStringLiteral("Value")).toInt(&valueOk);
        // A counter with an unreadable id or value is skipped on its own; the others are still
        // taken.
        if (idOk && valueOk)
            FCounters->SetValue(id, value);
    }
    if (const TXmlNode error = statistics.SelectSingleNode(QStringLiteral("Error")))
        FLastError = {error.GetAttribute(QStringLiteral("Exception")), error.GetAttribute(QStringLiteral("Message")),
                      error.GetAttribute(QStringLiteral("Procedure")), IntegerAttribute(error, QStringLiteral("Line"))};
    if (const TXmlNode error = statistics.SelectSingleNode(QStringLiteral("SubmissionError")))
        FLastSubmissionError = {error.GetAttribute(QStringLiteral("KindId")),
                                error.GetAttribute(QStringLiteral("Message"))};
    if (const TXmlNode acrobat = statistics.SelectSingleNode(QStringLiteral("Acrobat")))
        FAcrobatVersion = TPureVersion::TryFromText(acrobat.GetAttribute(QStringLiteral("Version")), QStringLiteral("."));
}

void TApplicationStatistics::WriteToXml(const TXmlNode& root)
{
    TXmlNode statistics = XmlSelectNode(root, StatisticsElement, TXmlSelectMode::Recreate);
    TXmlNode counters = XmlCreateElement(statistics, QStringLiteral("Counters"), true);
    // The counters are written as they stand, zeros included.
    for (const int event : CountedEvents()) {
        TXmlNode counter = XmlCreateElement(counters, QStringLiteral("Counter"), true);
        counter.SetAttribute(QStringLiteral("Id"), QString::number(event));
        counter.SetAttribute(QStringLiteral("Value"), QString::number(FCounters->GetValue(event)));
    }
    // The details go out only with a positive count. After Subtract has set it to 0, the element
    // is left out.
    if (GetCount(StatisticsEvent::ErrorRecorded) > 0) {
        TXmlNode error = XmlCreateElement(statistics, QStringLiteral("Error"), true);
        error.SetAttribute(QStringLiteral("Exception"), FLastError.ExceptionClass);
        error.SetAttribute(QStringLiteral("Message"), FLastError.Message);
        error.SetAttribute(QStringLiteral("Procedure"), FLastError.Procedure);
        error.SetAttribute(QStringLiteral("Line"), QString::number(FLastError.Line));
    }
    if (GetCount(StatisticsEvent::SendingError) > 0) {
        TXmlNode error = XmlCreateElement(statistics, QStringLiteral("SubmissionError"), true);
        error.SetAttribute(QStringLiteral("KindId"), FLastSubmissionError.KindId);
        error.SetAttribute(QStringLiteral("Message"), FLastSubmissionError.Message);
    }
    // The dots of this format are the separator that ReadFromXml parses by, so the two have to
    // change together.
    if (FAcrobatVersion)
        XmlCreateElement(statistics, QStringLiteral("Acrobat"), true)
            .SetAttribute(QStringLiteral("Version"), FAcrobatVersion->FormatVersion(QStringLiteral("%d.%.2d.%.3d.%.4d")));
}

int TApplicationStatistics::GetCount(int event)
{
    // The dictionary answers NullInteger for an event it does not hold. Turning that into 0 lets
    // callers add, subtract and compare without a special case.
    const int count = FCounters->GetValue(event);
    return count == NullInteger ? 0 : count;
}

QList<int> TApplicationStatistics::CountedEvents()
{
    // The keys are copied out first, so a caller can set counters in its loop with no enumerator
    // open on the dictionary.
    QList<int> events;
    const PureRef<YPureEnumerator> keys = FCounters->GetKeyEnumerator();
    PureRef<YPureInteger> key;
    while (keys->Next(key))
        events.append(key->GetValue());
    return events;
}

void TApplicationStatistics::Count(int event)
{
    // Widened to 64 bits before adding, so a full counter stops at the top instead of overflowing.
    FCounters->SetValue(event, ClampedCount(qint64(GetCount(event)) + 1));
}

void TApplicationStatistics::SetAcrobatVersion(YPureVersion* version)
{
    // Replaces the version known so far. Subtract leaves it alone, so it is reported again with
    // each record.
    FAcrobatVersion = PureRef<YPureVersion>(version);
}

void TApplicationStatistics::RecordError(const QString& exceptionClass, const QString& message)
{
    RecordErrorAt(exceptionClass, message, QString(), 0);
}

void TApplicationStatistics::RecordErrorAt(const QString& exceptionClass, const QString& message,
                                           const QString& procedure, int line)
{
    Count(StatisticsEvent::ErrorRecorded);
    // Counted first, then compared with 1, so only the first error stores its details. After
    // errors A, B and C the count is 3 and the details are still those of A. A count loaded from
    // the settings goes on in the same way: from 3 to 4, with the loaded details kept.
    if (GetCount(StatisticsEvent::ErrorRecorded) == 1)
        FLastError = {exceptionClass, message, procedure, line};
}

void TApplicationStatistics::RecordSubmissionError(const QString& kindId, const QString& message)
{
    Count(StatisticsEvent::SendingError);
    if (GetCount(StatisticsEvent::SendingError) == 1)
        FLastSubmissionError = {kindId, message};
}

PureRef<YApplicationStatistics> TApplicationStatistics::Clone()
{
    // The empty node makes the constructor read nothing, so the clone starts without counters and
    // gets them one by one. It has its own dictionary, and later counting here does not change it.
    const PureRef<TApplicationStatistics> clone = PureNew<TApplicationStatistics>(TXmlNode(), FUsers, FConnection);
    for (const int event : CountedEvents())
        clone->FCounters->SetValue(event, FCounters->GetValue(event));
    clone->FAcrobatVersion = FAcrobatVersion;
    clone->FLastError = FLastError;
    clone->FLastSubmissionError = FLastSubmissionError;
    return clone;
}

std::unique_ptr<TStatisticalRecord> TApplicationStatistics::BuildStatisticalRecord(YDbaseTransaction* transaction)
{
    auto record = std::make_unique<TStatisticalRecord>(QStringLiteral("DOKALIS"));
    // The id is narrowed to 16 bits, so events have to be numbered within 0 to 65535.
    for (const int event : CountedEvents())
        record->GetValue(static_cast<std::uint16_t>(event)).SetInteger(FCounters->GetValue(event));

    const PureRef<YDbaseCommand> count = transaction->NewCachedCommand(StorageCountKey);
    count->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT Count(*) FROM Submissions WHERE Storage=:Storage"));
    // One command runs three times with another parameter: storage 1 fills id 3, storage 2 id 4
    // and storage 3 id 5.
    for (const auto& [storage, id] : {std::pair{1, WorkInProgressId}, std::pair{2, ArchiveId}, std::pair{3, BinId}}) {
        count->ParamByName(QStringLiteral("Storage"))->SetAsInteger(storage);
        count->Execute();
        record->GetValue(id).SetInteger(count->FieldByIndex(0)->GetAsInteger());
    }
    record->GetValue(CompaniesId).SetInteger(SubjectsManager().GetSubjects(transaction)->GetCount());

    record->GetValue(UsersId).SetInteger(FUsers->Users().Count());
    // Without a logged-in user the value is left out, which differs from 1, a user without a
    // certificate. The check also guards LoggedUserCertificateState, which uses the logged user
    // without testing it.
    if (FUsers->IsLoggedIn())
        record->GetValue(CertificateStateId).SetInteger(LoggedUserCertificateState());

    if (GetCount(StatisticsEvent::ErrorRecorded) > 0) {
        SetTextIfAny(*record, ErrorClassId, FLastError.ExceptionClass, 50);
        SetTextIfAny(*record, ErrorMessageId, FLastError.Message, 200);
        SetTextIfAny(*record, ErrorProcedureId, FLastError.Procedure, 100);
        if (FLastError.Line != 0)
            record->GetValue(ErrorLineId).SetInteger(FLastError.Line);
    }
    if (GetCount(StatisticsEvent::SendingError) > 0) {
        SetTextIfAny(*record, SubmissionErrorKindId, FLastSubmissionError.KindId, 50);
        SetTextIfAny(*record, SubmissionErrorMessageId, FLastSubmissionError.Message, 200);
    }
    // The version is packed into one integer: 11.2.3 gives 11 * 1000000 + 2 * 10000 + 3 =
    // 11020003. The parts stay apart while the minor number is below 100 and the release below
    // 10000.
    if (FAcrobatVersion)
        record->GetValue(AcrobatVersionId)
            .SetInteger(FAcrobatVersion->GetMajor() * 1000000 + FAcrobatVersion->GetMinor() * 10000 +
                        FAcrobatVersion->GetRelease());
    record->GetValue(ProxyAuthenticationId)
        .SetBoolean(FConnection->Setup().Proxy.GetProtocol(TProxyProtocolKind::Http).Authentication);
    return record;
}

int TApplicationStatistics::LoggedUserCertificateState() const
{
    TStoredCertificate* certificate = FUsers->GetLoggedUser()->SigningCertificate();
    // A missing certificate object and an empty one both count as no certificate; only a filled
    // one is asked for its status.
    if (!certificate || certificate->IsEmpty())
        return 1;
    return certificate->GetStatus().Ok ? 0 : 2;
}

void TApplicationStatistics::Subtract(YApplicationStatistics* snapshot)
{
    // The snapshot has to be of this class, as the one made by Clone is.
    TApplicationStatistics* reported = snapshot->AsObject<TApplicationStatistics>();
    // With 7 in the snapshot and 9 now, 2 remain: the events counted while the report was under
    // way.
    for (const int event : reported->CountedEvents())
        FCounters->SetValue(event, ClampedCount(qint64(GetCount(event)) - reported->GetCount(event)));
    // Set to 0 whatever the loop left, together with the details. If 1 remained, the next error
    // would make it 2 and its details would not be stored, because RecordErrorAt keeps them only
    // at 1.
    FCounters->SetValue(StatisticsEvent::ErrorRecorded, 0);
    FLastError = {};
    FCounters->SetValue(StatisticsEvent::SendingError, 0);
    FLastSubmissionError = {};
}
