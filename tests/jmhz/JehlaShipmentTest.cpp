/*
 * Checks how a processing protocol is read, how a shipment works with its handling, how a list
 * sums up its shipments and how shipments are stored and loaded. The protocol tests compose the
 * XML of an answer, parse it and compare its lists as short one-line texts. The shipment and list
 * tests use a scripted channel, so a pass takes the next step from a script the test owns, and the
 * test can look there afterwards for what was asked. The storage tests go through the database,
 * with separate committed transactions for storing and loading, so what they read back comes from
 * the rows and not from the objects stored.
 */
#include "channels/govtalk/GovTalkTypes.h"
#include "foundation/object/NullValues.h"
#include "jmhz/JehlaChannels.h"
#include "jmhz/JehlaDocument.h"
#include "jmhz/JehlaShipment.h"
#include "jmhz/JehlaTexts.h"
#include "tests/jmhz/JehlaScriptedHandling.h"
#include "tests/jmhz/JehlaSubmissionFixture.h"
#include "tests/support/JehlaReportGenerator.h"
#include "tests/support/TestCsszGateway.h"

#include <gtest/gtest.h>

namespace {

// The variable pieces of an answer. They are put into the XML unescaped, so a test has to write
// them as well-formed XML, and Comment must not contain a double hyphen.
struct TAnswerParts
{
    // The constructor is not explicit and has defaults, so a case can be written as a short braced
    // list; left out, Details describes an ordinary response to a submit.
    TAnswerParts(QString comment, QString items = QString(), QString govTalkErrors = QString(),
                 QString details = QStringLiteral("<Function>submit</Function><Qualifier>response</Qualifier>"))
        : Comment(std::move(comment)), Items(std::move(items)), GovTalkErrors(std::move(govTalkErrors)),
          Details(std::move(details))
    {
    }

    QString Comment;
    QString Items;
    QString GovTalkErrors;
    QString Details;
};

// A processing protocol as the gateway writes it: the protocol text as the
// first comment, the envelope in its namespace, the answer in its own.
QString Answer(const TAnswerParts& parts)
{
    // A null Details leaves out the whole MessageDetails element, while an empty but not null one
    // would write it with nothing inside.
    const QString details =
        parts.Details.isNull() ? QString() : QStringLiteral("<MessageDetails>%1</MessageDetails>").arg(parts.Details);
    // The four texts go in by a single call of arg, which replaces the places in one pass; chained
    // calls could take a percent sign and digit inside an inserted text for a place of their own.
    return QStringLiteral("<!--%1--><GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\"><Header>%2"
                          "</Header><GovTalkDetails><GovTalkErrors>%3</GovTalkErrors></GovTalkDetails><Body>"
                          "<Message xmlns=\"urn:test:cssz:answer\"><Body><ProcessingResult><Details>%4</Details>"
                          "</ProcessingResult></Body></Message></Body></GovTalkMessage>")
        .arg(parts.Comment, details, parts.GovTalkErrors, parts.Items);
}

// A malformed answer is reported together with its XML, since the mistake is then most likely in
// the pieces of the test case.
PureRef<YJehlaShipmentProtocol> Protocol(const QString& xml)
{
    TXmlDocument document = TXmlDocument::Create();
    EXPECT_TRUE(document.LoadXml(xml)) << xml.toStdString();
    return TJehlaShipmentProtocol::Create(document);
}

// Writes the errors as number and text joined by a bar, for example "31 Popis bez čísla|32 ...".
// An error without a number shows NULL, so it cannot be mistaken for one with a real number.
QString Errors(YJehlaProcessingErrorList* errors)
{
    QStringList lines;
    for (int i = 0; i < errors->GetCount(); ++i) {
        const PureRef<YJehlaProcessingError> error = errors->GetError(i);
        lines.append(QStringLiteral("%1 %2")
                         .arg(error->GetCode() == NullInteger ? QStringLiteral("NULL") : QString::number(error->GetCode()),
                              error->GetText()));
    }
    return lines.join(u'|');
}

// Writes one entry for each report, as its key and errors, joined by slashes. Nothing is merged,
// so two reports with the same key stay visible as two entries.
QString Reports(YJehlaComponentReportList* reports)
{
    QStringList lines;
    for (int i = 0; i < reports->GetCount(); ++i) {
        const PureRef<YJehlaComponentReport> report = reports->GetReport(i);
        lines.append(report->GetLocator()->GetKey() + QStringLiteral(": ") + Errors(report->GetErrors().get()));
    }
    return lines.join(u'/');
}

// Writes key=first;second for each identification. The semicolon comes from this function, so
// "Employment+12=333;" means that the second part is empty.
QString Identifications(YJehlaEmploymentIdentificationList* list)
{
    QStringList lines;
    for (int i = 0; i < list->GetCount(); ++i) {
        const PureRef<YJehlaEmploymentIdentification> item = list->GetIdentification(i);
        lines.append(QStringLiteral("%1=%2;%3").arg(item->GetLocator()->GetKey(), item->GetIkMpsv(), item->GetIdPpv()));
    }
    return lines.join(u'/');
}

// Written in lower case on purpose of the reading: an upper-case digit would end the identifier
// early, as one of the cases below shows.
const QString Guid = QStringLiteral("0a1b2c3d-4e5f-6789-abcd-ef0123456789");

// One answer and all that is expected of it. The cases fill it by position, so a field added or
// moved here shifts the values of the whole table.
struct TProtocolCase
{
    const char* Name;
    TAnswerParts Parts;
    QString Errors;
    QString Reports;
    QString Identifications;
    bool HasOutcome;
    bool Rejected;
    QString SubmissionId;
};

TEST(JehlaShipmentProtocol, ReadsEachAnswerIntoErrorsReportsIdentificationsStateAndIdentifier)
{
    const QString accepted = TestJehlaProtocolComment(QStringLiteral("Podání bylo přijato"), Guid);
    // In the first case the prefix "JMHZ25:" is dropped and the text is split at semicolons, then
    // at the dash into number and description. 20017 keeps its first description, 40003 has none
    // and gets the substitute sentence, and the second 20017 is left out as a repeated number. A
    // part without a number is kept whole, dash included, and only the first such part is taken.
    // errNum gives the number when the text has none, and "x" counts as no number.
    const QList<TProtocolCase> cases = {
        {"prefixed items, a number without description, a repeated number",
         {accepted,
          QStringLiteral("<Item errMsg=\" JMHZ25: 20017 - Chybné datum; 40003 - ; 20017 - Znovu\"/>")},
         QStringLiteral("20017 Chybné datum|40003 Chyba 40003 - systém úřadu nevrátil popis"),
         QString(),
         QString(),
         true,
         false,
         Guid},
        {"a dash without a number keeps the text; only the first without a number",
         {accepted, QStringLiteral("<Item errMsg=\"Rodné číslo - chybí; Jiný text\" errNum=\"x\"/>")},
         QStringLiteral("NULL Rodné číslo - chybí"),
         QString(),
         QString(),
         true,
         false,
         Guid},
        {"the number beside a description without one",
         {accepted, QStringLiteral("<Item errMsg=\"JMHZ: Popis bez čísla\" errNum=\"31\"/><Item errNum=\"32\"/>")},
         QStringLiteral("31 Popis bez čísla|32 Chyba 32 - systém úřadu nevrátil popis"),
         QString(),
         QString(),
         true,
         false,
         Guid},
        {"summary in lower case, premium overview with its sqnr, an employment, an item without errors",
         {accepted,
          QStringLiteral("<Item subtype=\"souhrn\" errMsg=\"1 - a\"/>"
                         "<Item subtype=\"PVPOJ\" sqnr=\"7\" identifier=\"111;222\" errMsg=\"2 - b\"/>"
                         "<Item sqnr=\"9\" errNum=\"3\"/><Item sqnr=\"9\" errMsg=\"4 - d\"/>"
                         "<Item sqnr=\"12\" identifier=\" 333 ; \"/>")},
         QString(),
         QStringLiteral("Summary: 1 a/Ensurance: 2 b/Employment+9: 3 Chyba 3 - systém úřadu nevrátil popis/"
                        "Employment+9: 4 d"),
         QStringLiteral("Employment+7=111;222/Employment+12=333;"),
         true,
         false,
         Guid},
        {"a GovTalk error with an empty text and one with a prefixed text",
         {accepted, QString(),
          QStringLiteral("<Error><RaisedBy>Gateway</RaisedBy><Number>3001</Number><Type>fatal</Type><Text/></Error>"
                         "<Error><Number>5</Number><Text>JMHZ25_LT: Popis</Text></Error>"
                         "<Error><Number>3001</Number><Text>Zopakovaná</Text></Error>")},
         QStringLiteral("3001 Chyba GovTalk Gateway 3001 fatal - systém úřadu nevrátil další popis|5 Popis"),
         QString(),
         QString(),
         true,
         false,
         Guid},
        {"the label in capitals, the rejection",
         {QStringLiteral("STAV PODÁNÍ:\t Podání bylo zamítnuto\nIDENTIFIKÁTOR PODÁNÍ (ČSSZ): %1").arg(Guid)},
         QString(),
         QString(),
         QString(),
         true,
         true,
         Guid},
        {"the state sentence in another case states nothing",
         {TestJehlaProtocolComment(QStringLiteral("podání bylo přijato"), Guid)},
         QString(),
         QString(),
         QString(),
         false,
         false,
         Guid},
        {"an identifier with upper-case digits is cut",
         {TestJehlaProtocolComment(QStringLiteral("Podání bylo přijato"), QStringLiteral("0a1b2C3d-0000"))},
         QString(),
         QString(),
         QString(),
         true,
         false,
         QStringLiteral("0a1b2")},
        {"another message kind is a rejection",
         {accepted, QString(), QString(),
          QStringLiteral("<Function>submit</Function><Qualifier>error</Qualifier>")},
         QString(),
         QString(),
         QString(),
         true,
         true,
         Guid},
        {"no protocol text",
         {QStringLiteral("  ")},
         QString(),
         QString(),
         QString(),
         false,
         false,
         QString()},
    };
    for (const TProtocolCase& c : cases) {
        // The cases share the checks below, so without the name a failure would not tell which
        // answer it belongs to.
        SCOPED_TRACE(c.Name);
        const PureRef<YJehlaShipmentProtocol> protocol = Protocol(Answer(c.Parts));
        // Errors of the whole submission come from items without subtype and sqnr and from GovTalk
        // errors. For the latter, too, a repeated number keeps the first: 3001 comes twice and the
        // later text is lost. An empty text is replaced by a sentence made of the source, number
        // and type.
        EXPECT_EQ(Errors(protocol->GetErrors().get()), c.Errors);
        // Items that name a part of the report go here. Two items with sqnr 9 give two reports,
        // the item with sqnr 12 has no error and gives none, and the premium overview is keyed
        // without its sqnr 7.
        EXPECT_EQ(Reports(protocol->GetComponentReports().get()), c.Reports);
        // An identification is read independently of the item's errors and subtype: the overview
        // item still gives Employment+7, and " 333 ; " is trimmed to 333 and an empty second part.
        EXPECT_EQ(Identifications(protocol->GetEmploymentIdentifications().get()), c.Identifications);
        // The label before the state may be in capitals, but the state sentence itself must match
        // in case: "podání bylo přijato" with a small first letter gives no outcome.
        EXPECT_EQ(protocol->HasOutcome(), c.HasOutcome);
        // Two things lead to a rejection: the sentence that says so, or a message kind such as
        // submit with error, which outweighs a comment that speaks of acceptance.
        EXPECT_EQ(protocol->IsRejected(), c.Rejected);
        // The identifier ends before the first upper-case digit, so "0a1b2C3d-0000" gives "0a1b2".
        EXPECT_EQ(protocol->GetSubmissionId(), c.SubmissionId);
    }
}

TEST(JehlaShipmentProtocol, AnswerWithoutMessageDetailsRaisesTheUnknownKind)
{
    TAnswerParts parts{TestJehlaProtocolComment(QStringLiteral("Podání bylo přijato"), Guid)};
    // Null, not merely empty, so that Answer leaves out the element.
    parts.Details = QString();
    // Created outside the try block: the protocol itself can be built from such an answer, and the
    // error comes only when its message kind is asked for.
    const PureRef<YJehlaShipmentProtocol> protocol = Protocol(Answer(parts));
    try {
        protocol->IsRejected();
        FAIL() << "no error";
    } catch (const EGovTalkParseError& error) {
        // The text is compared to the letter; both places are empty because the answer names
        // neither a function nor a qualifier.
        EXPECT_EQ(error.Message(), QStringLiteral("Unknow message kind (Function: , Qualifier: )."));
    }
}

TEST(JehlaShipmentProtocol, StoredBytesComeBackAsTheSameDocument)
{
    // The accented letters take more than one byte in UTF-8, so a wrong encoding on the way out or
    // back would change the text.
    const PureRef<YJehlaShipmentProtocol> protocol =
        Protocol(Answer({TestJehlaProtocolComment(QStringLiteral("Podání bylo přijato"), Guid),
                         QStringLiteral("<Item sqnr=\"9\" errMsg=\"4 - Žluťoučký\"/>")}));
    const QByteArray bytes = BytesOfData(protocol->GetXmlData().get());
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(QString::fromUtf8(bytes), protocol->GetXmlText());
    // The protocol is written without a byte order mark, but bytes that begin with one must read
    // the same, and the mark must not become part of the text.
    const PureRef<YJehlaShipmentProtocol> withMark =
        TJehlaShipmentProtocol::CreateFromData(DataOfByteArray("\xEF\xBB\xBF" + bytes).get());
    EXPECT_EQ(withMark->GetXmlText(), protocol->GetXmlText());
    EXPECT_EQ(Reports(withMark->GetComponentReports().get()), QStringLiteral("Employment+9: 4 Žluťoučký"));

    // The element is never closed, so this is not well-formed XML. Creating the protocol still
    // succeeds, with no errors and no outcome; only the question about rejection throws, so code
    // that handles stored bytes has to expect that.
    const PureRef<YJehlaShipmentProtocol> broken =
        TJehlaShipmentProtocol::CreateFromData(DataOfByteArray("<GovTalkMessage>").get());
    EXPECT_EQ(broken->GetErrors()->GetCount(), 0);
    EXPECT_FALSE(broken->HasOutcome());
    EXPECT_THROW(broken->IsRejected(), EGovTalkParseError);
}

PureRef<YJehlaDocument> Report()
{
    TXmlDocument xml = TXmlDocument::Create();
    EXPECT_TRUE(xml.LoadUtf8(GenerateJehlaReport(TJehlaTestReport())));
    return TJehlaDocument::Create(xml);
}

// An accepted answer without items, for tests that need only a state and an identifier.
QString AcceptedAnswer(const QString& id = Guid)
{
    return Answer({TestJehlaProtocolComment(QStringLiteral("Podání bylo přijato"), id)});
}

TEST(JehlaShipment, EachPayloadIsANewCopyThatDiffersOnlyInItsLastComment)
{
    TJehlaHandlingScript script;
    // The first step stays in ReadyToSend, so the second Execute asks for the payload again. A
    // first step into any other state would leave the test with one payload and nothing to
    // compare.
    script.Steps = {{TJehlaHandlingState::ReadyToSend}, {TJehlaHandlingState::SentUnconfirmed}};
    const PureRef<YJehlaDocument> report = Report();
    const QString before = report->GetXmlText();
    // The channel and its handlings keep a plain pointer to the script, so the script is declared
    // before them and has to outlive them.
    const PureRef<YJehlaShipmentList> shipments =
        report->CreateShipments(PureNew<TJehlaScriptedChannel>(&script, false).get(), JehlaShipmentCapacity);
    ASSERT_EQ(shipments->GetCount(), 1);
    const PureRef<YJehlaShipment> shipment = shipments->GetShipment(0);
    EXPECT_EQ(shipment->CreateReport(1)->GetNumber(), 0);
    shipment->Execute(nullptr, nullptr);
    shipment->Execute(nullptr, nullptr);

    // Fatal, because the code below takes payloads by index.
    ASSERT_EQ(script.Payloads.size(), 2);
    EXPECT_EQ(script.Subjects, QStringList({QStringLiteral("podání"), QStringLiteral("podání")}));
    const TJehlaHandlingPayload& first = script.Payloads[0];
    EXPECT_EQ(first.FormCode, QStringLiteral("JMHZ25"));
    EXPECT_EQ(first.VariableSymbol, report->GetVariableSymbol());
    EXPECT_EQ(first.Title, report->GetTitle(QStringLiteral("řádné")));
    EXPECT_EQ(first.FileStem, QStringLiteral("Podani"));
    QStringList guids;
    QStringList rests;
    for (const TJehlaHandlingPayload& payload : script.Payloads) {
        // The comment that makes a payload unique is the last child of the root element.
        TXmlNode last = payload.Document.DocumentElement().LastChild();
        ASSERT_EQ(last.NodeType(), TXmlNodeType::Comment);
        guids.append(last.Text());
        // The removal is done on a clone, so the recorded payload keeps its comment.
        TXmlDocument copy = payload.Document.Clone();
        copy.DocumentElement().RemoveChild(copy.DocumentElement().LastChild());
        rests.append(copy.Xml());
    }
    // The same shipment was asked twice, so the identifier must be made anew for each payload and
    // not once for the shipment.
    EXPECT_NE(guids[0], guids[1]);
    // The expected form is 8-4-4-4-12 hexadecimal digits in capitals, unlike the lower-case
    // identifier read from a protocol.
    for (const QString& guid : guids)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$")).match(guid).hasMatch())
            << guid.toStdString();
    EXPECT_EQ(rests[0], rests[1]);
    // Adding the comment must not touch the report the shipment was made from, or it would grow by
    // one comment with every attempt to send.
    EXPECT_EQ(report->GetXmlText(), before);
}

TEST(JehlaShipment, AnErrorWithAProtocolKeepsTheProtocolAndRaises)
{
    TJehlaHandlingScript script;
    // One step brings both a protocol and an error, before the exchange is done.
    script.Steps = {{TJehlaHandlingState::Processing, 0, AcceptedAnswer(),
                     TJehlaOperationError::Create(QStringLiteral("Chyba"), QStringLiteral("text"), QString())}};
    const PureRef<YJehlaShipment> shipment =
        TJehlaShipment::Create(0, PureNew<TJehlaScriptedChannel>(&script, true).get(), Report().get(), 1500);
    // The error must be raised only after the protocol has been taken over; raised earlier, it
    // would lose the protocol checked below.
    EXPECT_THROW(shipment->Execute(nullptr, nullptr), EJehlaOperationError);
    ASSERT_TRUE(shipment->GetProtocol());
    EXPECT_EQ(shipment->GetSubmissionIdentifier(), Guid);
}

TEST(JehlaShipment, ADataBoxProtocolWithoutOutcomeRaisesOnEveryPassButAGatewayOneIsTaken)
{
    // This sentence names neither acceptance nor rejection, so the protocol has an identifier but
    // no outcome.
    const QString noOutcome = Answer({TestJehlaProtocolComment(QStringLiteral("Zpracovává se"), Guid)});
    TJehlaHandlingScript script;
    script.Steps = {{TJehlaHandlingState::Done, 0, noOutcome}, {TJehlaHandlingState::Done}};
    const PureRef<YJehlaShipment> boxed =
        TJehlaShipment::Create(0, PureNew<TJehlaScriptedChannel>(&script, true).get(), Report().get(), 1500);
    // The scripted handling does nothing once it is Done, and the script holds no other protocol,
    // so the second pass can raise only over the protocol kept from the first.
    for (int pass = 0; pass < 2; ++pass) {
        try {
            boxed->Execute(nullptr, nullptr);
            FAIL() << "no error";
        } catch (const EJehlaOperationError& error) {
            EXPECT_EQ(error.GetError()->GetTitle(), QStringLiteral("Protokol o zpracování podání má neočekávanou strukturu"));
            // Only this part of the text is fixed, so the rest may change without breaking the
            // test.
            EXPECT_TRUE(error.GetError()->GetText().contains(QStringLiteral("Zkuste aktualizovat program Dokalis.")));
        }
        EXPECT_TRUE(boxed->GetProtocol());
    }

    // A script of its own, so that this shipment cannot take a step meant for the one above.
    TJehlaHandlingScript gatewayScript;
    gatewayScript.Steps = {{TJehlaHandlingState::Done, 0, noOutcome}};
    const PureRef<YJehlaShipment> gateway =
        TJehlaShipment::Create(0, PureNew<TJehlaScriptedChannel>(&gatewayScript, false).get(), Report().get(), 1500);
    // The same protocol over the gateway must pass without an exception, which would end the test
    // here.
    gateway->Execute(nullptr, nullptr);
    EXPECT_TRUE(gateway->GetProtocol());
}

TEST(JehlaShipment, SubmissionIdentifierByChannel)
{
    TJehlaHandlingScript script;
    const PureRef<YJehlaShipment> gateway =
        TJehlaShipment::Create(0, PureNew<TJehlaScriptedChannel>(&script, false).get(), Report().get(), 1500);
    // Nothing has been executed yet: over the gateway the identifier is the handling's correlation
    // id and does not wait for a protocol.
    EXPECT_EQ(gateway->GetSubmissionIdentifier(), QStringLiteral("c0ffee00-1234-4abc-9def-0123456789ab"));

    // Added after the gateway shipment was made, which is enough because handlings read the script
    // only when they execute.
    script.Steps = {{TJehlaHandlingState::Done, 0, AcceptedAnswer(QStringLiteral("feed-0001"))}};
    const PureRef<YJehlaShipment> boxed =
        TJehlaShipment::Create(0, PureNew<TJehlaScriptedChannel>(&script, true).get(), Report().get(), 1500);
    // Through a data box the identifier comes from the protocol, so it is empty until one arrives.
    EXPECT_EQ(boxed->GetSubmissionIdentifier(), QString());
    boxed->Execute(nullptr, nullptr);
    EXPECT_EQ(boxed->GetSubmissionIdentifier(), QStringLiteral("feed-0001"));
}

TEST(JehlaShipmentList, AnEmptyListReachesNothingAndCollectsNothing)
{
    const PureRef<YJehlaShipmentList> list = PureNew<TJehlaShipmentList>();
    EXPECT_FALSE(list->AnyReached(TJehlaHandlingState::ReadyToSend));
    // An empty list answers false here, not true as "all of none" would in logic, so a caller
    // cannot take a list without shipments for a finished one.
    EXPECT_FALSE(list->AllReached(TJehlaHandlingState::ReadyToSend));
    EXPECT_FALSE(list->AllHaveProtocol());
    EXPECT_FALSE(list->AnyProtocolRejected(false));
    // The collected lists exist even when there is nothing to collect, so they can be used without
    // a check for null.
    EXPECT_EQ(list->GetProcessingErrors()->GetCount(), 0);
    EXPECT_EQ(list->GetComponentReports()->GetCount(), 0);
    EXPECT_EQ(list->GetEmploymentIdentifications()->GetCount(), 0);
}

TEST(JehlaShipmentList, AggregatesAppendTheProtocolsOfItsShipments)
{
    TJehlaHandlingScript script;
    // The first item concerns the whole submission and becomes a processing error; the second has
    // a sqnr and becomes a component report.
    const QString answer = Answer({TestJehlaProtocolComment(QStringLiteral("Podání bylo zamítnuto"), Guid),
                                   QStringLiteral("<Item errMsg=\"7 - x\"/><Item sqnr=\"1\" errMsg=\"8 - y\"/>")});
    // One step for each shipment, since both handlings draw from the same script.
    script.Steps = {{TJehlaHandlingState::Done, 0, answer}, {TJehlaHandlingState::Done, 0, answer}};
    const PureRef<YJehlaShipmentList> list = PureNew<TJehlaShipmentList>();
    const PureRef<YJehlaChannel> channel = PureNew<TJehlaScriptedChannel>(&script, true);
    for (int i = 0; i < 2; ++i)
        list->Add(TJehlaShipment::Create(i, channel.get(), Report().get(), 1500).get());
    EXPECT_FALSE(list->AllHaveProtocol());
    // A single call has to execute both shipments; the null callbacks and proxy do no harm because
    // the scripted handling ignores them.
    list->SendAll(nullptr, nullptr);
    EXPECT_TRUE(list->AllReached(TJehlaHandlingState::Done));
    EXPECT_TRUE(list->AllHaveProtocol());
    EXPECT_TRUE(list->AnyProtocolRejected(true));
    // Both protocols are rejected, and the answer differs with the argument, so a caller has to
    // pass the value it is looking for.
    EXPECT_FALSE(list->AnyProtocolRejected(false));
    // A repeated number is dropped only within one protocol; across shipments both stay, hence 7
    // twice.
    EXPECT_EQ(Errors(list->GetProcessingErrors().get()), QStringLiteral("7 x|7 x"));
    EXPECT_EQ(list->GetComponentReports()->GetCount(), 2);
}

class JehlaShipmentStorageTest : public JehlaSubmissionTest
{
protected:
    // Builds a new list from the rows. When a row cannot be read, the exception leaves before the
    // commit.
    PureRef<YJehlaShipmentList> Load()
    {
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        const PureRef<YJehlaShipmentList> list =
            TJehlaShipmentList::Create(FSubmissionId, JehlaShipmentCategory, transaction.get());
        transaction->Commit();
        return list;
    }

    void StoreAll(YJehlaShipmentList* list)
    {
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        list->StoreAll(FSubmissionId, JehlaShipmentCategory, transaction.get());
        transaction->Commit();
    }

    // The stored rows: Metadata and the length of Data.
    QList<QStringList> StoredRows()
    {
        // The length is counted in bytes, not characters, so it can be compared with the size of
        // the UTF-8 text.
        return Rows(QStringLiteral("SELECT Metadata, OCTET_LENGTH(Data) FROM Files WHERE Category = 'Shipment' "
                                   "ORDER BY SortOrder"));
    }
};

TEST_F(JehlaShipmentStorageTest, NewShipmentStoresItsIndexCapacityChannelAndHandlingWithEmptyData)
{
    const PureRef<YJehlaShipmentList> list = PureNew<TJehlaShipmentList>();
    list->Add(TJehlaShipment::Create(0, JehlaApepChannel().get(), Report().get(), JehlaShipmentCapacity).get());
    StoreAll(list.get());
    const QList<QStringList> rows = StoredRows();
    ASSERT_EQ(rows.size(), 1);
    const PureRef<YStringTreeNodeList> tree = PureNew<TStringTreeNodeList>();
    // Metadata is a tree written as text: node 0 is the index, node 1 the capacity, node 2 the
    // channel's code, and node 3 holds the handling's state as its children. Rows already stored
    // depend on this order.
    tree->Parse(rows[0][0]);
    EXPECT_EQ(JehlaStoredItem(tree.get(), 0), QStringLiteral("0"));
    EXPECT_EQ(JehlaStoredItem(tree.get(), 1), QStringLiteral("1500"));
    EXPECT_EQ(JehlaStoredItem(tree.get(), 2), QStringLiteral("APEP"));
    EXPECT_EQ(tree->GetNode(3)->GetChildren()->ToText(true),
              list->GetShipment(0)->AsObject<TJehlaShipment>()->GetHandling()->GetStoredState()->ToText(true));
    // There is no protocol yet, so Data is empty, and the load below must turn that into no
    // protocol rather than a broken one.
    EXPECT_EQ(rows[0][1], QStringLiteral("0"));

    const PureRef<YJehlaShipmentList> loaded = Load();
    ASSERT_EQ(loaded->GetCount(), 1);
    EXPECT_FALSE(loaded->GetShipment(0)->GetProtocol());
    EXPECT_EQ(loaded->GetShipment(0)->GetHandlingState(), TJehlaHandlingState::ReadyToSend);
}

TEST_F(JehlaShipmentStorageTest, AProtocolIsStoredAsItsUtf8AndReadBackAsTheSameXml)
{
    // The metadata is put together by hand in the order a shipment stores it, which gives a row
    // with a protocol without running an exchange.
    const PureRef<YStringTreeNodeList> metadata = PureNew<TStringTreeNodeList>();
    metadata->GetNode(0)->SetText(QStringLiteral("0"));
    metadata->GetNode(1)->SetText(QStringLiteral("1500"));
    metadata->GetNode(2)->SetText(QStringLiteral("ISDS"));
    metadata->GetNode(3)->SetChildren(
        JehlaIsdsChannel()->CreateHandling(JehlaShipmentExchange)->GetStoredState().get());
    const PureRef<YJehlaShipmentProtocol> protocol =
        Protocol(Answer({TestJehlaProtocolComment(QStringLiteral("Podání bylo přijato"), Guid),
                         QStringLiteral("<Item sqnr=\"1\" errMsg=\"8 - Řádek č. 5\"/>")}));
    {
        // The inner block ends this transaction before Load opens its own.
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        JehlaStorer()->Store(NullInteger, FSubmissionId, JehlaShipmentCategory, 0,
                             TJehlaShipment::StaticClassName(), metadata.get(), protocol->GetXmlData().get(),
                             transaction.get());
        transaction->Commit();
    }
    const PureRef<YJehlaShipmentList> loaded = Load();
    ASSERT_EQ(loaded->GetCount(), 1);
    ASSERT_TRUE(loaded->GetShipment(0)->GetProtocol());
    EXPECT_EQ(loaded->GetShipment(0)->GetProtocol()->GetXmlText(), protocol->GetXmlText());
    EXPECT_EQ(loaded->GetShipment(0)->GetSubmissionIdentifier(), Guid);

    // Storing a loaded list must update its row: a second row would fail the size check below.
    StoreAll(loaded.get());
    const QList<QStringList> rows = StoredRows();
    ASSERT_EQ(rows.size(), 1);
    // The accented text has more bytes than characters, so this holds only if Data is exactly the
    // UTF-8 text, with no byte order mark added.
    EXPECT_EQ(rows[0][1], QString::number(protocol->GetXmlText().toUtf8().size()));
    EXPECT_EQ(Load()->GetShipment(0)->GetProtocol()->GetXmlText(), protocol->GetXmlText());
}

TEST_F(JehlaShipmentStorageTest, ARowWithoutIntegersOrChannelFailsToLoad)
{
    // The bar separates the nodes. The first text has "x" where the index belongs, the second
    // names a channel that does not exist.
    for (const QString& text : {QStringLiteral("x|1500|APEP"), QStringLiteral("0|1500|FAX")}) {
        SCOPED_TRACE(text.toStdString());
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        // The id of the new row is kept so that just this row can be deleted afterwards.
        const int id = JehlaStorer()->Store(NullInteger, FSubmissionId, JehlaShipmentCategory, 0,
                                            TJehlaShipment::StaticClassName(),
                                            PureNew<TStringTreeNodeList>(text).get(),
                                            DataOfByteArray(QByteArray()).get(), transaction.get());
        transaction->Commit();
        EXPECT_ANY_THROW(Load());
        // Without the deletion the first bad row would still be there in the second turn, and Load
        // would throw because of it whatever the second row holds.
        Execute({QStringLiteral("DELETE FROM Files WHERE Id = %1").arg(id)});
    }
}

} // namespace
