#pragma once

#include "foundation/text/DateTime.h"
#include "foundation/xml/TXmlDocument.h"
#include "store/SubmissionTypes.h"
#include "store/TOldSubmissionHeader.h"

class YArchiveSubject;
class YDbaseTransaction;
class YKind;

// One filing of the old file archive: its entry in the index file and the
// texts read from its form document.
class YArchiveSubmission : public virtual YPureObject
{
    PURE_INTERFACE("{EFB43A4C-A81C-43E2-AD08-508C54034007}")
public:
    virtual QString GetSubjectName() = 0;
    // As the document wrote it, spaces included.
    virtual QString GetSubjectId() = 0;
    // The time of sending, else of creation; never before 2005.
    virtual TDateTime GetMasterTime() = 0;
    // "Dokumenty k odeslání", "Archiv dokumentů", "Odstraněné dokumenty", or
    // empty when the filing lies in none of them.
    virtual QString GetFolderName() = 0;
    virtual TSubmissionPhase GetPhase() = 0;
    // The authority accepted the filing.
    virtual bool IsAccepted() = 0;
    // Inserts the Submissions row and the rows of the filing's parts. Raises
    // EXmlParseError, before inserting anything, when the content file no
    // longer parses.
    virtual void StoreToDbase(YArchiveSubject* subject, TSubmissionStorage storage, YDbaseTransaction* transaction) = 0;
};

class TArchiveSubmission : public TPureObject, public virtual YArchiveSubmission
{
    PURE_CLASS(TArchiveSubmission, TPureObject, YArchiveSubmission)
public:
    // Nil, with a warning in the "Dbase" log, for a filing that cannot be
    // converted: its content file lies outside folder or does not parse, its
    // kind is unknown, it has no document, or its Status or times cannot be
    // read.
    static PureRef<YArchiveSubmission> CreateFromElement(const TXmlNode& element, const QString& folder);

    // The warning that a filing is left out of the conversion.
    static void LogInvalid(const QString& reason);
    // Raises EXmlParseError when the content file does not parse.
    static TXmlDocument LoadContent(const QString& fileName);
    // One Attachments row for the document, one for each of the request and
    // the response that holds anything.
    static void StoreAttachments(int submissionId, const TXmlDocument& content, YDbaseTransaction* transaction);

    static const QString WorkFolderName;
    static const QString ArchiveFolderName;
    static const QString DeletedFolderName;

    QString GetSubjectName() override;
    QString GetSubjectId() override;
    TDateTime GetMasterTime() override;
    QString GetFolderName() override;
    TSubmissionPhase GetPhase() override;
    bool IsAccepted() override;
    void StoreToDbase(YArchiveSubject* subject, TSubmissionStorage storage, YDbaseTransaction* transaction) override;

private:
    // Raises EConvertError for a Status that names no phase and for a time
    // not in the fixed text form.
    void ReadStatusAndTime();
    void ReadDocument(YKind* kind, const TXmlNode& formRoot);

    TXmlNode FElement;
    QString FFileName;
    QString FKindId;
    QString FSubjectName;
    QString FSubjectId;
    QString FSubtitle;
    QString FOfficeName;
    TSubmissionPhase FPhase = TSubmissionPhase::ReadyToSend;
    TDateTime FMasterTime = 0;
};
