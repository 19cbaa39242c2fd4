/*
 * Turns an archive folder into database rows in three steps that depend on their order. The
 * filings are first read from the index, then grouped by identification number into subjects that
 * are merged where they share a name, and at last the subjects are inserted and the filings stored
 * under them. A filing that cannot be read, or whose texts the database refuses, is counted and
 * passed over, while other database errors end the run. The work goes through the caller's
 * transaction, which is not committed here.
 */
#include "store/archive/ArchiveToDbase.h"

#include "database/DbaseInterfaces.h"
#include "foundation/text/DateTimeText.h"
#include "foundation/text/NameKeys.h"
#include "foundation/xml/MsXml.h"
#include "platform/IBError.h"
#include "store/archive/TArchiveSubjectList.h"
#include "store/archive/TArchiveSubmissionList.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Unsent filings younger than this many days stay in work in progress.
constexpr double WorkInProgressDays = 29;
// The engine's code for a value its column cannot take: a character the
// database's character set lacks, or a text longer than the column.
constexpr long ValueRefusedCode = 335544321;

// One run of the conversion: the filings read from the index, the subjects
// rebuilt from them, and how many filings had to be left out.
class TArchiveConversion
{
public:
    TArchiveConversion(const QString& folder, YDbaseTransaction* transaction)
        : FFolder(folder), FTransaction(transaction)
    {
    }

    void LoadArchive(const QString& indexFile);
    void BuildSubjects();
    void StoreArchive();
    int SkippedCount() const { return FSkippedCount; }

private:
    static TSubmissionStorage ChooseStorage(YArchiveSubmission* submission, TDateTime now);
    void LogSubjects(TPureLogLevel level);

    const QString FFolder;
    // Borrowed from the caller, so the conversion must not outlive the transaction.
    YDbaseTransaction* const FTransaction;
    const PureRef<TArchiveSubmissionList> FSubmissions = PureNew<TArchiveSubmissionList>();
    const PureRef<TArchiveSubjectList> FSubjects = PureNew<TArchiveSubjectList>();
    // Grows both while loading and while storing, so it is final only after StoreArchive.
    int FSkippedCount = 0;
};

void TArchiveConversion::LoadArchive(const QString& indexFile)
{
    TXmlDocument index = GlobalMsXml().CreateDocument();
    // An unreadable index ends the whole conversion, unlike an unreadable filing, which costs just
    // itself.
    if (!index.Load(indexFile))
        throw EXmlParseError(QStringLiteral("Cannot open main archive file \"") + indexFile +
                             QStringLiteral("\" error: ") + index.ParseError().Reason);
    const PureRef<YPureNotifyEmitter> changes = FTransaction->GetChangeEmitter();
    for (const TXmlNode& element : index.AsNode().SelectNodes(QStringLiteral("//Submission"))) {
        const PureRef<YArchiveSubmission> submission = TArchiveSubmission::CreateFromElement(element, FFolder);
        if (submission)
            FSubmissions->Add(submission.get());
        else
            ++FSkippedCount;
        // Emitted once per index element, skipped ones included, so listeners hear from a long
        // load.
        changes->Emit(nullptr);
    }
}

// Collects names per identification number. A filing that is passed over here stays in
// FSubmissions and is still stored later, but it contributes neither a number nor a name.
void TArchiveConversion::BuildSubjects()
{
    for (int i = 0; i < FSubmissions->GetCount(); ++i) {
        const PureRef<YArchiveSubmission> submission = FSubmissions->GetSubmission(i);
        // Numbers are compared without spaces, so "123 45 678" and "12345678" lead to one subject.
        // StoreArchive has to look them up in the same form.
        const QString id = RemoveSpaces(submission->GetSubjectId());
        if (id.isEmpty())
            continue;
        // Only names the authority saw, or that the user still meant to send,
        // may name a company.
        const bool counts = submission->GetPhase() == TSubmissionPhase::ReadyToSend
                                ? submission->GetFolderName() != TArchiveSubmission::DeletedFolderName
                                : submission->IsAccepted();
        if (!counts)
            continue;
        PureRef<YArchiveSubject> subject = FSubjects->FindById(id);
        if (!subject) {
            subject = PureNew<TArchiveSubject>(id);
            FSubjects->Add(subject.get());
        }
        subject->AddName(submission->GetSubjectName(), submission->GetMasterTime());
    }
    LogSubjects(TPureLogLevel::Info);
    // Nameless subjects go before the merge. Filings that carry their numbers then find no subject
    // in StoreArchive and end in the bin.
    FSubjects->RemoveNameless();
    FSubjects->Merge();
    // StoreArchive falls back on the subject at index 0, so the list must not stay empty.
    if (FSubjects->IsEmpty()) {
        const PureRef<YArchiveSubject> subject = PureNew<TArchiveSubject>(QString());
        subject->AddName(QStringLiteral("Firma 1"), Now());
        FSubjects->Add(subject.get());
    }
    LogSubjects(TPureLogLevel::Notice);
}

void TArchiveConversion::StoreArchive()
{
    // Subjects are inserted first so that each has its Id before a filing is stored under it. The
    // sort comes after that, so Ids follow the merge order, while the subject at index 0 is the
    // first by name.
    FSubjects->StoreAll(FTransaction);
    FSubjects->SortByFunction(&TArchiveSubjectList::CompareByName);
    FSubmissions->SortByFunction(&TArchiveSubmissionList::CompareByMasterTime);
    // Taken once, so that the age limit is the same for all filings of the run.
    const TDateTime now = Now();
    for (int i = 0; i < FSubmissions->GetCount(); ++i) {
        const PureRef<YArchiveSubmission> submission = FSubmissions->GetSubmission(i);
        TSubmissionStorage storage = ChooseStorage(submission.get(), now);
        PureRef<YArchiveSubject> subject = FSubjects->FindById(RemoveSpaces(submission->GetSubjectId()));
        // A filing that belongs to no known subject is kept under the first one, and the bin
        // overrides whatever ChooseStorage picked.
        if (!subject) {
            subject = FSubjects->GetSubject(0);
            storage = TSubmissionStorage::Bin;
        }
        // Caught per filing, so that one bad content file does not stop the rest. Errors other
        // than these two kinds leave the loop.
        try {
            submission->StoreToDbase(subject.get(), storage, FTransaction);
        } catch (const EXmlParseError& e) {
            TArchiveSubmission::LogInvalid(e.Message());
            ++FSkippedCount;
        } catch (const EIBError& e) {
            // The filing's row goes in before its parts, so a refused one
            // leaves nothing behind.
            if (e.IBErrorCode() != ValueRefusedCode)
                throw;
            TArchiveSubmission::LogInvalid(PureFormat(QStringLiteral("The filing of %s of %s cannot be stored: %s"),
                                                      submission->GetSubjectName(),
                                                      DateTimeToText(submission->GetMasterTime()), e.Message()));
            ++FSkippedCount;
        }
    }
}

// The checks run from strongest to weakest: a finished but unaccepted filing goes to the bin
// whatever its folder, then the work and archive folders decide, and acceptance settles the rest.
TSubmissionStorage TArchiveConversion::ChooseStorage(YArchiveSubmission* submission, TDateTime now)
{
    const bool accepted = submission->IsAccepted();
    if (submission->GetPhase() == TSubmissionPhase::Finished && !accepted)
        return TSubmissionStorage::Bin;
    const QString folder = submission->GetFolderName();
    // The limit counts fractions of a day: a filing 28.5 days old stays in work in progress, one
    // 29.5 days old goes to the archive, and one of exactly 29 days still stays.
    if (folder == TArchiveSubmission::WorkFolderName)
        return submission->GetMasterTime() >= now - WorkInProgressDays ? TSubmissionStorage::WorkInProgress
                                                                       : TSubmissionStorage::Archive;
    if (folder == TArchiveSubmission::ArchiveFolderName)
        return TSubmissionStorage::Archive;
    // This covers the deleted folder too, so an accepted filing found there returns to the
    // archive.
    return accepted ? TSubmissionStorage::Archive : TSubmissionStorage::Bin;
}

void TArchiveConversion::LogSubjects(TPureLogLevel level)
{
    const PureRef<YPureLog>& log = DbaseLog();
    // Checked first, so that the text of the whole list is not built for a level nobody logs.
    if (!log->Accepts(level))
        return;
    log->WriteSeparator(level);
    log->WriteText(level, QStringLiteral("\r\n") + FSubjects->ToString() + QStringLiteral("\r\n\r\n"));
}

} // namespace

// Without an index the three steps are left out, yet the start and end are still logged and the
// answer is 0.
int ArchiveToDbase(const QString& folder, YDbaseTransaction* transaction)
{
    const PureRef<YPureLog>& log = DbaseLog();
    log->WriteSeparator(TPureLogLevel::Notice);
    log->Notice(QStringLiteral("ArchiveToDbase start"));
    TArchiveConversion conversion(folder, transaction);
    const QString indexFile = QDir(folder).filePath(QStringLiteral("Archive.xml"));
    if (QFileInfo::exists(indexFile)) {
        conversion.LoadArchive(indexFile);
        conversion.BuildSubjects();
        conversion.StoreArchive();
    }
    log->NoticeFmt(QStringLiteral("ArchiveToDbase skipped %d invalid submissions"), conversion.SkippedCount());
    log->Notice(QStringLiteral("ArchiveToDbase end"));
    log->WriteSeparator(TPureLogLevel::Notice);
    return conversion.SkippedCount();
}

void StoreArchiveAttachments(int submissionId, const QString& contentFile, YDbaseTransaction* transaction)
{
    // The file is loaded and split into parts before StoreAttachments starts, so a failure in
    // reading reaches the caller with no attachment written.
    TArchiveSubmission::StoreAttachments(
        submissionId, TArchiveSubmission::ReadParts(TArchiveSubmission::LoadContent(contentFile), contentFile),
        transaction);
}
