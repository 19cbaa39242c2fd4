/*
 * Turns one filing of the old file archive, an entry in its index plus the content file it names,
 * into rows of the Submissions and Attachments tables. CreateFromElement checks the entry and the
 * file, keeps the index element and copies the display texts out of the form, giving nil with a
 * log warning when a check fails. StoreToDbase later reads the content file again from the kept
 * path, so the XML of the parts is not held in memory between the two calls. ReadParts serves both
 * stages, and so applies the same rules to the check and to the storing.
 */
#include "store/archive/TArchiveSubmission.h"

#include "database/DbaseInterfaces.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/DateTimeText.h"
#include "foundation/xml/MsXml.h"
#include "store/archive/TArchiveSubject.h"
#include "store/FilingServices.h"

#include <QDir>
#include <algorithm>

namespace {

// Keys passed to NewCachedCommand, one for each INSERT statement in this file.
const QString SubmissionInsertKey = QStringLiteral("{18253F01-8205-42FB-A870-5AF1B82C5C8B}");
const QString AttachmentInsertKey = QStringLiteral("{82249265-2D23-4FB9-BD65-3A7408D5DC79}");
// These part names serve twice: as the element names looked up in the content file and as the Name
// stored in Attachments. Changing one changes both.
const QString DocumentPart = QStringLiteral("Document");
const QStringList ReplyParts = {QStringLiteral("Request"), QStringLiteral("Response")};

// The index names content files relative to the archive; one that leads out
// of it (absolute, or climbing with "..") is refused.
QString ContentFileInside(const QString& folder, const QString& relativeName)
{
    if (relativeName.isEmpty() || QDir::isAbsolutePath(relativeName))
        return QString();
    // Both paths are cleaned before they are compared, so ".." is resolved first: with the folder
    // "/arch", the name "../x.xml" becomes "/x.xml" and gives an empty result.
    const QString base = QDir::cleanPath(folder);
    const QString fileName = QDir::cleanPath(base + u'/' + relativeName);
    // The slash at the end keeps a sibling out: "/arch2/x.xml" starts with "/arch" but not with
    // "/arch/". A root folder already ends with one and must not get a second. A name such as "."
    // yields the folder itself, which fails the test too.
    const QString prefix = base.endsWith(u'/') ? base : base + u'/';
    return fileName.startsWith(prefix) ? fileName : QString();
}

// A new document whose root element is a copy of element.
TXmlDocument ElementAsDocument(const TXmlNode& element, const QString& part, const QString& fileName)
{
    // The element is copied by way of its text, so the new document shares no nodes with the
    // content file. The part and fileName go only into the error message.
    TXmlDocument document = GlobalMsXml().CreateDocument();
    if (!document.LoadXml(element.Xml()))
        throw EXmlParseError(QStringLiteral("Cannot copy ") + part + QStringLiteral(" of content file ") + fileName +
                             QStringLiteral(" error: ") + document.ParseError().Reason);
    return document;
}

TDateTime ReadTime(const TXmlNode& element, const QString& name)
{
    return TextToDateTimeOrZero(element.GetAttribute(name), false);
}

} // namespace

// These names are compared with the Name attributes of the index, so they are data of the old
// archive and not texts to translate.
const QString TArchiveSubmission::WorkFolderName = QStringLiteral("Dokumenty k odeslání");
const QString TArchiveSubmission::ArchiveFolderName = QStringLiteral("Archiv dokumentů");
const QString TArchiveSubmission::DeletedFolderName = QStringLiteral("Odstraněné dokumenty");

// Every refusal logs its reason and returns nil, so that the caller can go on with the next
// filing. An object is created only after the file, the kind and the parts have passed.
PureRef<YArchiveSubmission> TArchiveSubmission::CreateFromElement(const TXmlNode& element, const QString& folder)
{
    const QString relativeName = element.GetAttribute(QStringLiteral("DetailsFileName"));
    const QString fileName = ContentFileInside(folder, relativeName);
    if (fileName.isEmpty()) {
        LogInvalid(PureFormat(QStringLiteral("Content file \"%s\" lies outside the archive folder."), relativeName));
        return nullptr;
    }
    TXmlDocument content = GlobalMsXml().CreateDocument();
    if (!content.Load(fileName)) {
        LogInvalid(PureFormat(QStringLiteral("Load content file %s error: %s"), fileName, content.ParseError().Reason));
        return nullptr;
    }
    const QString kindId = element.GetAttribute(QStringLiteral("Kind"));
    const PureRef<YKind> kind = FindKind(GetKindList().get(), kindId);
    if (!kind) {
        LogInvalid(PureFormat(QStringLiteral("Kind %s is not supported."), kindId));
        return nullptr;
    }
    // Asks for an element inside Document, not just for Document itself. Because this holds, the
    // first entry that ReadParts returns is the form, which the use of parts.front() below relies
    // on.
    if (!content.DocumentElement().SelectSingleNode(DocumentPart + QStringLiteral("/*"))) {
        LogInvalid(QStringLiteral("Document not exists."));
        return nullptr;
    }
    TArchiveParts parts;
    try {
        // All parts are copied here although only the form is used now: a reply that cannot be
        // copied rules the filing out at this point instead of during the storing.
        parts = ReadParts(content, fileName);
    } catch (const EXmlParseError& e) {
        LogInvalid(e.Message());
        return nullptr;
    }

    const PureRef<TArchiveSubmission> submission = PureNew<TArchiveSubmission>();
    // Must be set before ReadStatusAndTime, which reads its attributes from it. GetFolderName,
    // IsAccepted and StoreToDbase use it later as well.
    submission->FElement = element;
    submission->FFileName = fileName;
    try {
        submission->ReadStatusAndTime();
    } catch (const EConvertError& e) {
        LogInvalid(PureFormat(QStringLiteral("%s (content file %s)"), e.Message(), fileName));
        return nullptr;
    }
    submission->ReadDocument(kind.get(), parts.front().Document);
    return submission;
}

void TArchiveSubmission::ReadStatusAndTime()
{
    FPhase = StrToSubmissionPhase(FElement.GetAttribute(QStringLiteral("Status")));
    TDateTime time = ReadTime(FElement, QStringLiteral("SubmitTimeStamp"));
    // The second attribute is tried only when the first gives 0. A sending time in 2003 is
    // therefore not replaced by InsertTime but raised to 1 January 2005 below.
    if (time == 0)
        time = ReadTime(FElement, QStringLiteral("InsertTime"));
    // A missing or implausibly early time gives the start of 2005, so that
    // every row has a master time the listings can place.
    FMasterTime = std::max(time, EncodeDateTime(2005, 1, 1));
}

// The document object lives only for this call; what stays is the texts copied from it. The kind's
// identifier comes from the document and not from the index attribute.
void TArchiveSubmission::ReadDocument(YKind* kind, const TXmlDocument& form)
{
    const PureRef<YDocument> document = kind->CreateDocument();
    document->SetStoredXml(form);
    FKindId = document->GetKind()->GetIdentifier();
    FSubjectName = document->GetSubjectName();
    FSubjectId = document->GetSubjectId();
    FSubtitle = document->GetSubtitle();
    FOfficeName = document->GetOfficeName();
}

void TArchiveSubmission::LogInvalid(const QString& reason)
{
    DbaseLog()->WriteFrom(TPureLogLevel::Warning, StaticClassName(), QStringLiteral("Invalid submission: ") + reason);
}

// Raises where CreateFromElement logs, because its caller is already storing and has no nil result
// to give.
TXmlDocument TArchiveSubmission::LoadContent(const QString& fileName)
{
    TXmlDocument content = GlobalMsXml().CreateDocument();
    if (!content.Load(fileName))
        throw EXmlParseError(QStringLiteral("Cannot load content file ") + fileName + QStringLiteral(" error: ") +
                             content.ParseError().Reason);
    return content;
}

TArchiveParts TArchiveSubmission::ReadParts(const TXmlDocument& content, const QString& fileName)
{
    TArchiveParts parts;
    const TXmlNode root = content.DocumentElement();
    // The form is taken out of its wrapper, while a reply keeps its own: Document holding Form
    // gives a document with the root Form, but Request holding A gives one with the root Request.
    // The order is Document, Request, Response, and a part without a child element is left out.
    if (const TXmlNode form = root.SelectSingleNode(DocumentPart + QStringLiteral("/*")))
        parts.push_back({DocumentPart, ElementAsDocument(form, DocumentPart, fileName)});
    for (const QString& name : ReplyParts)
        if (root.SelectSingleNode(name + QStringLiteral("/*")))
            parts.push_back({name, ElementAsDocument(root.SelectSingleNode(name), name, fileName)});
    return parts;
}

void TArchiveSubmission::StoreAttachments(int submissionId, const TArchiveParts& parts, YDbaseTransaction* transaction)
{
    // Every part runs the same cached statement with other parameter values. Attachments and
    // Submissions draw their ids from the one generator, Relations, so an id is not used in both
    // tables.
    for (const TArchivePart& part : parts) {
        const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(AttachmentInsertKey);
        command->SetSql(TDbaseCommandKind::Change,
                        QStringLiteral("INSERT INTO Attachments (Id, SubmissionId, Name, Content)\n"
                                       "VALUES (Gen_Id(Relations, 1), :SubmissionId, :Name, :Content)"));
        command->ParamByName(QStringLiteral("SubmissionId"))->SetAsInteger(submissionId);
        command->ParamByName(QStringLiteral("Name"))->SetAsString(part.Name);
        command->ParamByName(QStringLiteral("Content"))->SetAsXml(part.Document);
        command->Execute();
    }
}

QString TArchiveSubmission::GetSubjectName()
{
    return FSubjectName;
}

QString TArchiveSubmission::GetSubjectId()
{
    return FSubjectId;
}

TDateTime TArchiveSubmission::GetMasterTime()
{
    return FMasterTime;
}

QString TArchiveSubmission::GetFolderName()
{
    // Climbs from the filing towards the root, so the nearest of the three folders wins and
    // subfolders with other names are passed over. The climb ends at the document node, which is
    // not an element.
    for (TXmlNode node = FElement.ParentNode(); node && node.NodeType() == TXmlNodeType::Element;
         node = node.ParentNode()) {
        const QString name = node.GetAttribute(QStringLiteral("Name"));
        if (name == WorkFolderName || name == ArchiveFolderName || name == DeletedFolderName)
            return name;
    }
    return QString();
}

TSubmissionPhase TArchiveSubmission::GetPhase()
{
    return FPhase;
}

bool TArchiveSubmission::IsAccepted()
{
    // Letter case is ignored, so "ok" counts as accepted; any other text, an empty one included,
    // does not.
    return FElement.GetAttribute(QStringLiteral("ResultCode")).compare(u"OK", Qt::CaseInsensitive) == 0;
}

void TArchiveSubmission::StoreToDbase(YArchiveSubject* subject, TSubmissionStorage storage,
                                      YDbaseTransaction* transaction)
{
    // Read before the row goes in, so that a filing whose content went bad
    // leaves no row without its document.
    const TArchiveParts parts = ReadParts(LoadContent(FFileName), FFileName);
    const PureRef<TPureStringList> baseData = TPureStringList::CreateFromArray(
        {FKindId, FSubtitle, FOfficeName, SubmissionPhaseName(FPhase), BoolToYesNo(IsAccepted()),
         FElement.GetAttribute(QStringLiteral("CorrelationId"))});
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(SubmissionInsertKey);
    command->SetSql(TDbaseCommandKind::Change,
                    QStringLiteral("INSERT INTO Submissions (Id, SubjectId, Storage, Flow, Tag, MasterTime, "
                                   "Description, BaseData)\n"
                                   "VALUES (Gen_Id(Relations, 1), :SubjectId, :Storage, :Flow, :Tag, :MasterTime, "
                                   ":Description, :BaseData)\n"
                                   "RETURNING Id"));
    // The subject must have its database id before this call, since the row refers to it by that
    // id.
    command->ParamByName(QStringLiteral("SubjectId"))->SetAsInteger(subject->GetId());
    // Storage, Flow and Tag are stored as the numbers of their enumerators, so renumbering those
    // enums would change the meaning of rows already written.
    command->ParamByName(QStringLiteral("Storage"))->SetAsInteger(static_cast<int>(storage));
    command->ParamByName(QStringLiteral("Flow"))->SetAsInteger(static_cast<int>(TSubmissionFlow::Outgoing));
    command->ParamByName(QStringLiteral("Tag"))->SetAsInteger(static_cast<int>(TSubmissionTag::Forms));
    command->ParamByName(QStringLiteral("MasterTime"))->SetAsDateTime(FMasterTime);
    command->ParamByName(QStringLiteral("Description"))->SetAsString(QString());
    command->ParamByName(QStringLiteral("BaseData"))->SetAsString(TOldSubmissionHeader::JoinBaseData(baseData.get()));
    command->Execute();
    // The id comes from the RETURNING clause and exists only once the command has run. Nothing is
    // committed here: the row and its attachments belong to the caller's transaction.
    StoreAttachments(command->FieldByName(QStringLiteral("Id"))->GetAsInteger(), parts, transaction);
}
