/*
 * Keeps one payroll report as an XML tree and answers questions about it through XPath. A report
 * comes from a file, where Recognize scans it and CreateFromFile loads and normalises it, from a
 * ready tree through Create, or from a database row through ReadFromDbase. The last keeps only the
 * bytes, which Xml() parses at first need, so the getters go through Xml() and not through FXml.
 * FId tells a stored document from a new one and steers Store and GetEarlierDocuments.
 * TJehlaDocumentList searches several documents in list order for one component.
 */
#include "jmhz/JehlaDocument.h"

#include "database/TDbase.h"
#include "foundation/object/NullValues.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"
#include "foundation/xml/MsXml.h"
#include "jmhz/JehlaReportScanner.h"
#include "jmhz/JehlaShipment.h"
#include "jmhz/JehlaTexts.h"
#include "store/SubjectNames.h"

namespace {

const QString FormsPath = QStringLiteral("po:jmhz/po:formulareOsob/po:formularOsoby");
// Relative to one form found by FormsPath; the other three paths are taken from the document node
// and so start with the root element.
const QString FormIdPath = QStringLiteral("po:hlavicka/po:idFormulare");
const QString SummaryPath = QStringLiteral("po:jmhz/so:souhrn");
const QString EnsurancePath = QStringLiteral("po:jmhz/pv:PVPOJ");

// The prefixes po, so, pv and fo in the paths must be known before anything is selected, so a new
// document gets its namespaces at once.
TXmlDocument NewReportXml()
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    SetJehlaNamespaces(xml);
    return xml;
}

// Identifiers are GUIDs: only ASCII letters change.
QString AsciiUpper(const QString& text)
{
    QString upper = text;
    for (QChar& c : upper)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return upper;
}

// Changes the element in place: the text " ab12-cd " becomes "AB12-CD". An absent element is
// skipped, so a report without the identifier passes through unchanged.
void NormaliseIdentifier(const TXmlNode& node)
{
    if (TXmlNode element = node)
        element.SetText(AsciiUpper(element.Text().trimmed()));
}

QString IdentificationText(const TXmlNode& form, const QString& name)
{
    // The star accepts whichever child element of the form holds the identification, whatever that
    // child is called.
    return XmlGetText(form, QStringLiteral("*/fo:identifikace/fo:") + name);
}

QString ReadIdentificationName(const TXmlNode& form)
{
    return JoinJehlaName(IdentificationText(form, QStringLiteral("prijmeni")).trimmed(),
                         IdentificationText(form, QStringLiteral("jmeno")).trimmed());
}

} // namespace

TJehlaDocument::TJehlaDocument() : FId(NullInteger), FXml(NewReportXml()) {}

TJehlaDocument::TJehlaDocument(TXmlDocument xml) : FId(NullInteger), FXml(std::move(xml))
{
    SetJehlaNamespaces(FXml);
}

PureRef<YJehlaDocument> TJehlaDocument::CreateFromFile(const QString& fileName)
{
    TXmlDocument xml = NewReportXml();
    xml.Load(fileName);
    const TXmlNode root = xml.AsNode();
    // The tree is changed before it is wrapped, so the storage key, a saved copy and the stored
    // row all reflect it. Two files whose idPodani differs only in ASCII letter case or outer
    // spaces therefore give the same GUID part of the key.
    RemoveNode(root, QStringLiteral("po:jmhz/po:SENDER"));
    NormaliseIdentifier(root.SelectSingleNode(QStringLiteral("po:jmhz/po:hlavicka/po:idPodani")));
    for (const TXmlNode& form : root.SelectNodes(FormsPath))
        NormaliseIdentifier(form.SelectSingleNode(FormIdPath));
    return Create(xml);
}

PureRef<YJehlaDocument> TJehlaDocument::Create(const TXmlDocument& xml)
{
    return PureNew<TJehlaDocument>(xml);
}

bool TJehlaDocument::Recognize(const QString& fileName, PureRef<YJehlaOperationError>& error)
{
    error = nullptr;
    TJehlaReportFacts facts;
    if (!ScanJehlaReport(fileName, facts))
        return false;
    // A refused report is still a report: the result stays true while error carries the refusal,
    // so a caller has to look at both.
    error = CheckJehlaReport(facts);
    return true;
}

QString TJehlaDocument::HeaderText(const QString& name)
{
    return XmlGetText(Xml().AsNode(), QStringLiteral("po:jmhz/po:hlavicka/po:") + name);
}

QString TJehlaDocument::GetEmployerName()
{
    // Only the first comment directly under the header counts. Without one the name is empty, and
    // GetTitle falls back to the variable symbol.
    const TXmlNode comment = Xml().AsNode().SelectSingleNode(QStringLiteral("po:jmhz/po:hlavicka/comment()"));
    return comment ? JehlaEmployerNameOf(comment.Text()) : QString();
}

QString TJehlaDocument::GetVariableSymbol()
{
    return JehlaVariableSymbolOf(HeaderText(QStringLiteral("variabilniSymbol")));
}

PureRef<YJehlaSeason> TJehlaDocument::GetSeason()
{
    return JehlaSeasonOf(HeaderText(QStringLiteral("mesic")), HeaderText(QStringLiteral("rok")));
}

TJehlaFormType TJehlaDocument::GetSubmissionType()
{
    return JehlaSubmissionTypeOf(HeaderText(QStringLiteral("typPodani")));
}

QString TJehlaDocument::GetSubmissionGuid()
{
    return JehlaSubmissionGuidOf(HeaderText(QStringLiteral("idPodani")));
}

PureRef<YJehlaComponent> TJehlaDocument::GetSummary()
{
    if (!Xml().AsNode().SelectSingleNode(SummaryPath))
        return nullptr;
    return PureNew<TJehlaUniqueComponent>(TJehlaComponentKind::Summary);
}

PureRef<YJehlaComponent> TJehlaDocument::GetEnsurance()
{
    if (!Xml().AsNode().SelectSingleNode(EnsurancePath))
        return nullptr;
    return PureNew<TJehlaUniqueComponent>(TJehlaComponentKind::Ensurance);
}

// Builds new objects on every call, one for each form, including forms that repeat an identifier.
// GetEmploymentCount counts the same nodes without building anything.
PureRef<YJehlaEmploymentList> TJehlaDocument::GetEmployments()
{
    const QList<TXmlNode> forms = Xml().AsNode().SelectNodes(FormsPath);
    const PureRef<TJehlaEmploymentList> employments = PureNew<TJehlaEmploymentList>(static_cast<int>(forms.size()));
    for (const TXmlNode& form : forms)
        employments->Add(CreateEmployment(form).get());
    return employments;
}

int TJehlaDocument::GetEmploymentCount()
{
    return static_cast<int>(Xml().AsNode().SelectNodes(FormsPath).size());
}

int TJehlaDocument::GetUniqueComponentCount()
{
    const TXmlNode root = Xml().AsNode();
    // Between 0 and 2: a report with so:souhrn but no pv:PVPOJ gives 1.
    return (root.SelectSingleNode(SummaryPath) ? 1 : 0) + (root.SelectSingleNode(EnsurancePath) ? 1 : 0);
}

bool TJehlaDocument::HasComponent(YJehlaLocator* locator)
{
    if (!locator)
        return false;
    switch (locator->GetKind()) {
    case TJehlaComponentKind::Summary:
        return static_cast<bool>(Xml().AsNode().SelectSingleNode(SummaryPath));
    case TJehlaComponentKind::Ensurance:
        return static_cast<bool>(Xml().AsNode().SelectSingleNode(EnsurancePath));
    case TJehlaComponentKind::Employment:
        // Answered from the index alone, without building the employment as GetComponent does.
        return FormsById().contains(locator->GetId());
    }
    return false;
}

PureRef<YJehlaComponent> TJehlaDocument::GetComponent(YJehlaLocator* locator)
{
    if (!locator)
        return nullptr;
    switch (locator->GetKind()) {
    case TJehlaComponentKind::Summary:
        return GetSummary();
    case TJehlaComponentKind::Ensurance:
        return GetEnsurance();
    case TJehlaComponentKind::Employment: {
        // An unknown identifier yields an empty node, which becomes a nil component. Among forms
        // with the same identifier the first one is returned.
        const TXmlNode form = FormsById().value(locator->GetId());
        return form ? PureRef<YJehlaComponent>(CreateEmployment(form)) : PureRef<YJehlaComponent>();
    }
    }
    return nullptr;
}

const QHash<QString, TXmlNode>& TJehlaDocument::FormsById()
{
    // Xml() runs inside this call, which works because parsing has a once flag of its own. The
    // index keeps nodes of the tree, so the tree must not be replaced after this point.
    std::call_once(FFormsIndexed, [this] {
        for (const TXmlNode& form : Xml().AsNode().SelectNodes(FormsPath)) {
            const QString id = NormalizeXmlSpace(XmlGetText(form, FormIdPath));
            // Without this test insert would replace the earlier entry, and the last form of a
            // repeated identifier would win.
            if (!FFormsById.contains(id))
                FFormsById.insert(id, form);
        }
    });
    return FFormsById;
}

PureRef<YJehlaEmployment> TJehlaDocument::CreateEmployment(const TXmlNode& form)
{
    TJehlaEmploymentFields fields;
    fields.FormId = XmlGetText(form, FormIdPath);
    fields.FormType = FormTypeFromLetter(XmlGetText(form, QStringLiteral("po:hlavicka/po:typFormulare")));
    // The comment in the form's header may carry the name and the personal number. If it gives no
    // name, the name is taken from the identification data; the personal number has no such
    // fallback.
    if (const TXmlNode comment = form.SelectSingleNode(QStringLiteral("po:hlavicka/comment()")))
        ReadPersonification(comment.Text(), fields.Name, fields.PersonalNumber);
    if (fields.Name.isEmpty())
        fields.Name = ReadIdentificationName(form);
    fields.BirthDate = ParseJehlaDate(IdentificationText(form, QStringLiteral("datumNarozeni")));
    fields.StartDate = ParseJehlaDate(IdentificationText(form, QStringLiteral("datumNastupu")));
    fields.ActivityKind = IdentificationText(form, QStringLiteral("druhCinnosti")).trimmed();
    fields.IkMpsv = IdentificationText(form, QStringLiteral("ikMpsv")).trimmed();
    fields.IdPpv = IdentificationText(form, QStringLiteral("idPpv")).trimmed();
    return PureNew<TJehlaEmployment>(std::move(fields));
}

QString TJehlaDocument::GetTitle(const QString& suffix)
{
    QString employer = NormalizeSubjectName(GetEmployerName());
    if (employer.isEmpty())
        employer = GetVariableSymbol();
    return PureFormat(JehlaText(TJehlaText::ReportTitle), GetSeason()->GetText(), employer, suffix);
}

QString TJehlaDocument::GetXmlText()
{
    return Xml().Xml();
}

TXmlDocument TJehlaDocument::CloneXml()
{
    TXmlDocument copy = Xml().Clone();
    SetJehlaNamespaces(copy);
    return copy;
}

PureRef<YStringTreeNodeList> TJehlaDocument::GetStorageKey()
{
    const PureRef<YStringTreeNodeList> key = PureNew<TStringTreeNodeList>();
    key->GetNode(0)->SetText(GetVariableSymbol());
    key->GetNode(1)->SetText(GetSeason()->GetText());
    // Hyphens are dropped from the key only: "AB12-CD" is stored as "AB12CD", while
    // GetSubmissionGuid keeps them for display.
    key->GetNode(2)->SetText(GetSubmissionGuid().remove(u'-'));
    return key;
}

PureRef<YJehlaDocumentList> TJehlaDocument::GetEarlierDocuments(YDbaseTransaction* transaction)
{
    // The result is an empty list and not nil, so callers can search it without a test.
    if (FId == NullInteger)
        return PureNew<TJehlaDocumentList>();
    // Stays nil when the caller brings a transaction. Only a transaction opened here is committed
    // here; the caller's is left for the caller to finish.
    PureRef<YDbaseTransactionControl> own;
    if (!transaction) {
        const PureRef<YDbaseConnection> connection = Dbase()->GetConnection();
        if (!connection)
            throw EDbaseError(PureFormat(QStringLiteral("The earlier versions of report %d cannot be read: no database "
                                                        "is open."),
                                         FId));
        own = connection->NewTransaction();
        transaction = own.get();
    }
    const PureRef<YJehlaDocumentList> documents =
        JehlaStorer()->LoadEarlierDocuments(FId, GetStorageKey().get(), transaction);
    if (own)
        own->Commit();
    return documents;
}

void TJehlaDocument::SaveToFile(const QString& fileName)
{
    Xml().Save(fileName);
}

PureRef<YJehlaShipmentList> TJehlaDocument::CreateShipments(YJehlaChannel* channel, int capacity)
{
    const PureRef<YJehlaShipmentList> shipments = PureNew<TJehlaShipmentList>();
    shipments->Add(TJehlaShipment::Create(0, channel, this, capacity).get());
    return shipments;
}

void TJehlaDocument::Store(int submissionId, const QString& category, int sortOrder, YDbaseTransaction* transaction)
{
    // ReadFromDbase sets the id as well, so a document loaded from its row is not written a second
    // time.
    if (FId != NullInteger)
        return;
    // The bytes come straight from the tree: a report of 15 MB is not held
    // as text on the way.
    KeepStoredId(FId,
                 JehlaStorer()->Store(NullInteger, submissionId, category, sortOrder, ClassName(),
                                      GetStorageKey().get(), DataOfByteArray(Xml().AsNode().Utf8Xml()).get(), transaction),
                 transaction);
}

QString TJehlaDocument::ToString()
{
    // The key is read from the XML, so this call parses a stored report that is still unparsed,
    // and raises like the header getters on an invalid value.
    return PureFormat(QStringLiteral("<%s, %s>"), NullIntegerToText(FId, QStringLiteral("NULL")),
                      GetStorageKey()->ToText(true));
}

// Must run before the first call of Xml(): the once flag would otherwise be spent on the empty
// document, and these bytes would never be parsed.
void TJehlaDocument::ReadFromDbase(const TJehlaDbaseRow& row)
{
    FId = row.Id;
    FStoredData = BytesOfData(row.Data.get());
}

TXmlDocument& TJehlaDocument::Xml()
{
    // The earlier versions of a report are read to find a component in them,
    // mostly in the newest one alone: a stored report is parsed when first
    // used. Data that no longer parses leaves the document empty, and its
    // getters then raise.
    std::call_once(FParsed, [this] {
        // Null means the tree was given to the constructor, so there is nothing to parse.
        if (FStoredData.isNull())
            return;
        FXml.LoadUtf8(FStoredData);
        // The bytes are released once the tree exists, so the report is not held twice.
        FStoredData = QByteArray();
    });
    return FXml;
}

PureRef<YJehlaDocument> TJehlaDocumentList::GetDocument(int index)
{
    return JehlaItemAs<YJehlaDocument>(GetItem(index));
}

PureRef<YJehlaComponent> TJehlaDocumentList::FindComponent(YJehlaLocator* locator)
{
    // Stops at the first match, so the documents behind it are not parsed for this search. With
    // three stored reports and a hit in the first, the other two remain plain bytes. Nil items are
    // passed over.
    for (int index = 0; index < GetCount(); ++index)
        if (const PureRef<YJehlaDocument> document = GetDocument(index))
            if (PureRef<YJehlaComponent> component = document->GetComponent(locator))
                return component;
    return nullptr;
}

PureRef<TPureList> TJehlaDocumentList::CreateSized(int capacity)
{
    return PureNew<TJehlaDocumentList>(capacity);
}
