#pragma once

#include "foundation/text/DateTime.h"
#include "foundation/xml/TXmlDocument.h"
#include "store/SubmissionTypes.h"
#include "store/TOldSubmissionHeader.h"

#include <vector>

class YArchiveSubject;
class YDbaseTransaction;
class YKind;

// A part of a content file copied into a document of its own, stored as one
// Attachments row under its name ("Document", "Request" or "Response").
struct TArchivePart
{
    QString Name;
    TXmlDocument Document;
};
using TArchiveParts = std::vector<TArchivePart>;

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
    // longer parses or a part of it cannot be copied.
    virtual void StoreToDbase(YArchiveSubject* subject, TSubmissionStorage storage, YDbaseTransaction* transaction) = 0;
};

class TArchiveSubmission : public TPureObject, public virtual YArchiveSubmission
{
    PURE_CLASS(TArchiveSubmission, TPureObject, YArchiveSubmission)
public:
    // Nil, with a warning in the "Dbase" log, for a filing that cannot be
    // converted: its content file lies outside folder or does not parse, its
    // kind is unknown, it has no document, a part cannot be copied, or its
    // Status or times cannot be read.
    static PureRef<YArchiveSubmission> CreateFromElement(const TXmlNode& element, const QString& folder);

    // The warning that a filing is left out of the conversion.
    static void LogInvalid(const QString& reason);
    // Raises EXmlParseError when the content file does not parse.
    static TXmlDocument LoadContent(const QString& fileName);
    // The document part, and each of the request and the response that holds
    // anything. Raises EXmlParseError, naming the part and fileName, when a
    // part cannot stand as a document of its own: an entity reference needs
    // the declaration that only the content file's DTD holds.
    static TArchiveParts ReadParts(const TXmlDocument& content, const QString& fileName);
    // One Attachments row per part.
    static void StoreAttachments(int submissionId, const TArchiveParts& parts, YDbaseTransaction* transaction);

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
    void ReadDocument(YKind* kind, const TXmlDocument& form);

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
