#include "channels/isds/IsdsMessages.h"
#include "channels/isds/IsdsOwners.h"
#include "channels/isds/IsdsRecord.h"
#include "foundation/object/Exception.h"
#include "foundation/system/VexCommon.h"
#include "foundation/xml/MsXml.h"
#include "store/TIsdsLogin.h"

#include <gtest/gtest.h>

namespace {

const QString V20 = QStringLiteral("http://isds.example/v20");

// An answer fragment in the service's namespace, with "isds" usable in paths.
TXmlDocument Answer(const QString& body)
{
    TXmlDocument document = TXmlDocument::Create();
    EXPECT_TRUE(document.LoadXml(QStringLiteral("<r xmlns=\"%1\">%2</r>").arg(V20, body))) << body.toStdString();
    document.AddSelectionNamespace(QStringLiteral("isds"), V20);
    return document;
}

TXmlNode Node(const TXmlDocument& document, const QString& path)
{
    return document.DocumentElement().SelectSingleNode(path);
}

// A request parent: the operation element with the prefix "v20".
TXmlNode RequestParent(TXmlDocument& document)
{
    document = TXmlDocument::Create();
    TXmlNode operation = document.CreateElement(QStringLiteral("v20:Op"), V20);
    document.AsNode().AppendChild(operation);
    return operation;
}

QStringList ChildNames(const TXmlNode& node)
{
    QStringList names;
    for (const TXmlNode& child : node.ChildNodes())
        if (child.NodeType() == TXmlNodeType::Element)
            names.append(child.NodeName() + u'=' + child.Text());
    return names;
}

} // namespace

TEST(IsdsRecords, MessageStatusTextsAreExact)
{
    EXPECT_EQ(StrToIsdsMessageStatus(QStringLiteral("Readed")), 7);
    EXPECT_EQ(StrToIsdsMessageStatus(QString()), 0);
    EXPECT_EQ(StrToIsdsMessageStatus(QStringLiteral("Unacceptable")), 8);
    EXPECT_EQ(IsdsMessageStatusName(4), QStringLiteral("Delivered"));
    try {
        StrToIsdsMessageStatus(QStringLiteral("readed"));
        FAIL() << "lower case accepted";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Can not convert \"readed\" to TIsdsNullableMessageStatus."));
    }
}

TEST(IsdsRecords, FilterWritesStatesAsBitMask)
{
    struct TCase
    {
        TIsdsMessageStates States;
        QString Mask;
    };
    for (const TCase& c : {TCase{IsdsAllMessageStates, QStringLiteral("2046")},
                           TCase{(1 << IsdsStatusDelivered) | (1 << IsdsStatusAccepted), QStringLiteral("80")},
                           // The NULL member never counts.
                           TCase{1 | (1 << IsdsStatusSubmitted), QStringLiteral("2")}}) {
        TXmlDocument document;
        const TXmlNode parent = RequestParent(document);
        const PureRef<YIsdsMessagesFilter> filter = TIsdsMessagesFilter::Create();
        filter->SetStates(c.States);
        filter->WriteToXml(parent, QStringLiteral("dmRecipientOrgUnitNum"));
        EXPECT_EQ(ChildNames(parent),
                  (QStringList{"v20:dmFromTime=", "v20:dmToTime=", "v20:dmRecipientOrgUnitNum=",
                               "v20:dmStatusFilter=" + c.Mask, "v20:dmOffset=", "v20:dmLimit="}));
        // What is left open is nil, never an empty number or time.
        for (const QString& name : {QStringLiteral("v20:dmFromTime"), QStringLiteral("v20:dmToTime"),
                                    QStringLiteral("v20:dmRecipientOrgUnitNum"), QStringLiteral("v20:dmOffset"),
                                    QStringLiteral("v20:dmLimit")})
            EXPECT_EQ(parent.SelectSingleNode(name).GetAttribute(QStringLiteral("xsi:nil")), QStringLiteral("true"))
                << name.toStdString();
    }
    TXmlDocument document;
    const TXmlNode parent = RequestParent(document);
    const PureRef<YIsdsMessagesFilter> filter = TIsdsMessagesFilter::Create();
    filter->SetFromTime(EncodeDateTime(2025, 3, 7, 9, 5, 0, 250));
    filter->SetLimit(20);
    filter->WriteToXml(parent, QStringLiteral("dmSenderOrgUnitNum"));
    // A local time goes with its zone's offset, so that the service reads the
    // moment meant.
    const QDateTime from = QDateTime::fromString(ChildNames(parent).first().section(u'=', 1), Qt::ISODateWithMs);
    EXPECT_NE(from.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(from.toMSecsSinceEpoch(), QDateTime(QDate(2025, 3, 7), QTime(9, 5, 0, 250)).toMSecsSinceEpoch());
    EXPECT_EQ(ChildNames(parent).at(2), QStringLiteral("v20:dmSenderOrgUnitNum="));
    EXPECT_EQ(ChildNames(parent).last(), QStringLiteral("v20:dmLimit=20"));
    EXPECT_EQ(parent.FirstChild().NamespaceUri(), V20);
}

TEST(IsdsRecords, MessageWritesEnvelopeAndFilesWithMetaTypes)
{
    const PureRef<YIsdsMessage> message = TIsdsMessage::Create();
    message->GetEnvelope()->SetAnnotation(QStringLiteral("Přiznání & <DPH>"));
    message->GetEnvelope()->SetRecipientId(QStringLiteral("abc1234"));
    const QByteArray large(3000, 'x');
    for (const auto& [name, bytes] : {std::pair{QStringLiteral("Formular.xml"), QByteArray()},
                                      std::pair{QStringLiteral("a.pdf"), large},
                                      std::pair{QStringLiteral("b.pdf"), QByteArray("b")}}) {
        const PureRef<YIsdsFile> file = TIsdsFile::Create();
        file->SetName(name);
        file->SetContent(DataOfByteArray(bytes).get());
        message->GetFiles()->Add(file.get());
    }
    TXmlDocument document;
    const TXmlNode parent = RequestParent(document);
    message->WriteToXml(parent);

    EXPECT_EQ(ChildNames(parent.FirstChild()),
              (QStringList{"v20:dmSenderOrgUnit=", "v20:dmSenderOrgUnitNum=", "v20:dbIDRecipient=abc1234",
                           "v20:dmRecipientOrgUnit=", "v20:dmRecipientOrgUnitNum=", "v20:dmToHands=",
                           "v20:dmAnnotation=Přiznání & <DPH>", "v20:dmRecipientRefNumber=", "v20:dmSenderRefNumber=",
                           "v20:dmRecipientIdent=", "v20:dmSenderIdent=", "v20:dmLegalTitleLaw=",
                           "v20:dmLegalTitleYear=", "v20:dmLegalTitleSect=", "v20:dmLegalTitlePar=",
                           "v20:dmLegalTitlePoint=", "v20:dmPersonalDelivery=", "v20:dmAllowSubstDelivery="}));
    const TXmlNode files = parent.LastChild();
    EXPECT_EQ(files.NodeName(), QStringLiteral("v20:dmFiles"));
    const QList<TXmlNode> items = files.ChildNodes();
    ASSERT_EQ(items.size(), 3);
    QStringList metaTypes;
    for (const TXmlNode& item : items)
        metaTypes.append(item.GetAttribute(QStringLiteral("dmFileMetaType")));
    EXPECT_EQ(metaTypes, (QStringList{"main", "enclosure", "enclosure"}));
    QStringList mimeTypes;
    for (const TXmlNode& item : items)
        mimeTypes.append(item.GetAttribute(QStringLiteral("dmMimeType")));
    EXPECT_EQ(mimeTypes, (QStringList{"application/xml", "application/pdf", "application/pdf"}));
    EXPECT_EQ(items[0].Xml(), QStringLiteral("<v20:dmFile xmlns:v20=\"http://isds.example/v20\" dmMimeType=\"application/xml\" dmFileMetaType=\"main\" dmFileGuid=\"\" "
                                             "dmUpFileGuid=\"\" dmFileDescr=\"Formular.xml\" dmFormat=\"\">"
                                             "<v20:dmEncodedContent/></v20:dmFile>"));
    const QString base64 = items[1].FirstChild().Text();
    EXPECT_FALSE(base64.contains(u'\n'));
    EXPECT_EQ(QByteArray::fromBase64(base64.toLatin1()), large);
    EXPECT_TRUE(document.Xml().contains(QStringLiteral("Přiznání &amp; &lt;DPH&gt;")));

    const PureRef<YIsdsFile> empty = TIsdsFile::Create();
    EXPECT_THROW(empty->WriteToXml(parent, QStringLiteral("main")), EPureError);
}

TEST(IsdsRecords, LargeAttachmentIsOneBase64TextOnTheWire)
{
    // Bytes of every value over more than two slices of the writer, ending
    // in a group that Base64 pads.
    QByteArray content(2 * 3 * 256 * 1024 + 5, Qt::Uninitialized);
    for (qsizetype i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>((i * 131) ^ (i >> 9));
    const PureRef<YIsdsFile> file = TIsdsFile::Create();
    file->SetName(QStringLiteral("priloha.bin"));
    file->SetContent(DataOfByteArray(content).get());
    TXmlDocument document;
    const TXmlNode parent = RequestParent(document);
    file->WriteToXml(parent, QStringLiteral("enclosure"));

    const QByteArray markup = document.SaveMarkupAfter(QByteArrayLiteral("<?xml version='1.0'?>"));
    const QByteArray open = QByteArrayLiteral("<v20:dmEncodedContent>");
    const qsizetype start = markup.indexOf(open) + open.size();
    const qsizetype end = markup.indexOf(QByteArrayLiteral("</v20:dmEncodedContent>"));
    ASSERT_GT(start, open.size());
    const QByteArray text = markup.mid(start, end - start);
    EXPECT_EQ(text, content.toBase64());
    EXPECT_TRUE(markup.startsWith(QByteArrayLiteral("<?xml version='1.0'?><v20:Op ")));
}

TEST(IsdsRecords, DescriptorListReadsRecordsInOrder)
{
    for (const QString& body : {QString(), QStringLiteral("<dmRecords/>")})
        EXPECT_EQ(TIsdsMessageDescriptorList::CreateFromXml(Node(Answer(body), QStringLiteral("isds:dmRecords")))
                      ->GetCount(),
                  0);
    const TXmlDocument answer = Answer(QStringLiteral(
        "<dmRecords><dmRecord><dmID>11</dmID><dmAnnotation>A</dmAnnotation><dmMessageStatus>4</dmMessageStatus>"
        "<dmDeliveryTime>2025-03-07T09:05:00.250+01:00</dmDeliveryTime></dmRecord>"
        "<dmRecord><dmID>12</dmID><dbIDSender>cssz001</dbIDSender><dmMessageStatus>6</dmMessageStatus>"
        "<dmAcceptanceTime>2025-03-08T10:00:00</dmAcceptanceTime></dmRecord></dmRecords>"));
    const PureRef<YIsdsMessageDescriptorList> list =
        TIsdsMessageDescriptorList::CreateFromXml(Node(answer, QStringLiteral("isds:dmRecords")));
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetItem(0)->GetEnvelope()->GetMessageId(), QStringLiteral("11"));
    EXPECT_EQ(list->GetItem(0)->GetStatusInfo()->GetStatus(), IsdsStatusDelivered);
    EXPECT_EQ(list->GetItem(0)->GetStatusInfo()->GetDeliveryTime(),
              QDateTimeToDateTime(QDateTime(QDate(2025, 3, 7), QTime(8, 5, 0, 250), Qt::UTC).toLocalTime()));
    EXPECT_EQ(list->GetItem(0)->GetStatusInfo()->GetAcceptanceTime(), 0);
    EXPECT_EQ(list->GetItem(1)->GetEnvelope()->GetSenderId(), QStringLiteral("cssz001"));
    EXPECT_EQ(list->GetItem(1)->GetStatusInfo()->GetAcceptanceTime(), EncodeDateTime(2025, 3, 8, 10, 0, 0));
    EXPECT_EQ(list->GetItem(1)->GetStatusInfo()->ToString(),
              QStringLiteral("<Status=Accepted(6), AcceptanceTime=%1>").arg(IsdsTimeToText(EncodeDateTime(2025, 3, 8, 10, 0, 0))));
}

TEST(IsdsRecords, EnvelopeReadsNullsAndPrintsOnlyValues)
{
    const TXmlDocument answer = Answer(QStringLiteral(
        "<dmDm><dmID>42</dmID><dmAnnotation>Podání</dmAnnotation><dmPersonalDelivery>false</dmPersonalDelivery>"
        "<dmLegalTitleYear>x</dmLegalTitleYear></dmDm>"));
    const PureRef<YIsdsMessageEnvelope> envelope =
        TIsdsMessageEnvelope::CreateFromXml(Node(answer, QStringLiteral("isds:dmDm")));
    EXPECT_EQ(envelope->GetLegalTitleLaw(), NullInteger);
    EXPECT_EQ(envelope->GetLegalTitleYear(), NullInteger);
    EXPECT_EQ(envelope->GetPersonalDelivery(), nbFalse);
    EXPECT_EQ(envelope->ToString(), QStringLiteral("<Annotation=Podání, MessageId=42, PersonalDelivery=false>"));
    EXPECT_EQ(TIsdsMessageEnvelope::CreateFromXml(TXmlNode())->ToString(), QStringLiteral("<>"));
    EXPECT_EQ(TextToNullBoolean(QStringLiteral("TRUE")), nbTrue);
}

TEST(IsdsRecords, StatusInfoNeedsItsState)
{
    const TXmlDocument answer =
        Answer(QStringLiteral("<a><dmMessageStatus>1</dmMessageStatus></a><b><dmDeliveryTime>2025-01-01T00:00:00"
                              "</dmDeliveryTime></b><c><dmMessageStatus>x</dmMessageStatus></c>"));
    const PureRef<YIsdsMessageStatusInfo> info = TIsdsMessageStatusInfo::CreateFromXml(Node(answer, "isds:a"));
    EXPECT_EQ(info->GetStatus(), IsdsStatusSubmitted);
    EXPECT_EQ(info->GetDeliveryTime(), 0);
    EXPECT_EQ(info->ToString(), QStringLiteral("<Status=Submitted(1)>"));
    for (const QString& path : {QStringLiteral("isds:b"), QStringLiteral("isds:c")})
        EXPECT_THROW(TIsdsMessageStatusInfo::CreateFromXml(Node(answer, path)), EConvertError) << path.toStdString();
}

TEST(IsdsRecords, MessageAndDeliveryReadTheirParts)
{
    const TXmlDocument answer = Answer(QStringLiteral(
        "<dmReturnedMessage><dmDm><dmID>77</dmID><dmFiles>"
        "<dmFile dmFileDescr=\"Formular.XML\" dmFileMetaType=\"main\"><dmEncodedContent>PGEvPg==</dmEncodedContent>"
        "</dmFile><dmFile dmFileDescr=\"priloha.pdf\"><dmEncodedContent></dmEncodedContent></dmFile></dmFiles>"
        "</dmDm><dmMessageStatus>7</dmMessageStatus></dmReturnedMessage>"
        "<dmDelivery><dmDm><dmID>78</dmID></dmDm><dmMessageStatus>4</dmMessageStatus><dmEvents>"
        "<dmEvent><dmEventTime>2025-02-01T08:00:00</dmEventTime><dmEventDescr>EV0</dmEventDescr></dmEvent>"
        "<dmEvent><dmEventTime>2025-02-01T09:00:00</dmEventTime><dmEventDescr>EV5</dmEventDescr></dmEvent>"
        "</dmEvents></dmDelivery>"));
    const PureRef<YIsdsMessage> message =
        TIsdsMessage::CreateFromXml(Node(answer, QStringLiteral("isds:dmReturnedMessage")));
    EXPECT_EQ(message->GetEnvelope()->GetMessageId(), QStringLiteral("77"));
    EXPECT_EQ(message->GetStatusInfo()->GetStatus(), IsdsStatusReaded);
    ASSERT_EQ(message->GetFiles()->GetCount(), 2);
    EXPECT_EQ(BytesOfData(message->GetFiles()->GetItem(0)->GetContent().get()), QByteArray("<a/>"));
    EXPECT_EQ(message->GetFiles()->GetItem(1)->GetContent()->GetSize(), 0);
    EXPECT_EQ(message->GetFiles()->GetItem(1)->ToString(), QStringLiteral("<Name=priloha.pdf, Size=0>"));

    const PureRef<YIsdsFileList> xml = message->GetFiles()->Filter(QStringLiteral("*.xml"));
    ASSERT_EQ(xml->GetCount(), 1);
    EXPECT_EQ(xml->GetItem(0)->GetName(), QStringLiteral("Formular.XML"));
    EXPECT_EQ(message->GetFiles()->Filter(QStringLiteral("[fp]*"))->GetCount(), 2);
    EXPECT_EQ(message->GetFiles()->Filter(QStringLiteral("?.xml"))->GetCount(), 0);

    const PureRef<YIsdsDelivery> delivery = TIsdsDelivery::CreateFromXml(Node(answer, QStringLiteral("isds:dmDelivery")));
    EXPECT_EQ(delivery->GetEnvelope()->GetMessageId(), QStringLiteral("78"));
    EXPECT_EQ(delivery->GetStatusInfo()->GetStatus(), IsdsStatusDelivered);
    ASSERT_EQ(delivery->GetEvents()->GetCount(), 2);
    EXPECT_EQ(delivery->GetEvents()->GetItem(1)->GetEventDescription(), QStringLiteral("EV5"));
    EXPECT_EQ(delivery->GetEvents()->GetItem(1)->GetEventTime(), EncodeDateTime(2025, 2, 1, 9, 0, 0));
    EXPECT_TRUE(delivery->ToString().startsWith(QStringLiteral("<Envelope=<MessageId=78>, StatusInfo=<Status=Delivered(4)>")))
        << delivery->ToString().toStdString();
    EXPECT_EQ(TIsdsMessage::Create()->ToString(), QStringLiteral("<Envelope=<>, Files=") +
                                                      TIsdsMessage::Create()->GetFiles()->ToString() +
                                                      QStringLiteral(", StatusInfo=nil>"));
}

TEST(IsdsRecords, PrivilegesFromTheMask)
{
    struct TCase
    {
        QString Text;
        TIsdsPrivileges Privileges;
        QString Printed;
    };
    for (const TCase& c :
         {TCase{QStringLiteral("31"), 0x1F, QStringLiteral("<ReadNonPersonal, ReadAll, CreateDM, ViewInfo, SearchDB>")},
          TCase{QStringLiteral("20"), 0x14, QStringLiteral("<CreateDM, SearchDB>")},
          TCase{QString(), 0, QStringLiteral("<>")}, TCase{QStringLiteral("64"), 0, QStringLiteral("<>")}}) {
        EXPECT_EQ(IsdsPrivilegesFromText(c.Text), c.Privileges) << c.Text.toStdString();
        EXPECT_EQ(IsdsPrivilegesToText(IsdsPrivilegesFromText(c.Text)), c.Printed);
    }
    EXPECT_THROW(IsdsPrivilegesFromText(QStringLiteral("all")), EConvertError);
}

TEST(IsdsRecords, OwnerAndUserNamesAndPrintouts)
{
    const TXmlDocument answer = Answer(QStringLiteral(
        "<dbOwnerInfo><dbID>ab12cd3</dbID><dbType>PO</dbType><ic>12345678</ic><pnFirstName>Jana</pnFirstName>"
        "<pnLastName>Nová</pnLastName><firmName>Nová s.r.o.</firmName><adCity>Brno</adCity><dbState>1</dbState>"
        "</dbOwnerInfo><dbUserInfo><pnFirstName>Jana</pnFirstName><pnMiddleName>Marie</pnMiddleName>"
        "<pnLastName>Nová</pnLastName><firmName>Nová s.r.o.</firmName><userPrivils>28</userPrivils></dbUserInfo>"
        "<other><firmName></firmName><pnLastName>Malý</pnLastName></other>"));
    const PureRef<YIsdsOwnerInfo> owner = TIsdsOwnerInfo::CreateFromXml(Node(answer, QStringLiteral("isds:dbOwnerInfo")));
    EXPECT_EQ(owner->GetDisplayName(), QStringLiteral("Nová s.r.o."));
    EXPECT_EQ(owner->GetDataBoxState(), 1);
    EXPECT_EQ(owner->ToString(), QStringLiteral("<DataBoxId=ab12cd3, DataBoxType=PO, DataBoxState=1, IC=12345678, "
                                                "FirmName=Nová s.r.o., PersonName=<FirstName=Jana, LastName=Nová>, "
                                                "Address=<City=Brno>>"));
    EXPECT_EQ(TIsdsOwnerInfo::CreateFromXml(Node(answer, QStringLiteral("isds:other")))->GetDisplayName(),
              QStringLiteral("Malý"));
    const PureRef<YIsdsUserInfo> user = TIsdsUserInfo::CreateFromXml(Node(answer, QStringLiteral("isds:dbUserInfo")));
    EXPECT_EQ(user->GetDisplayName(), QStringLiteral("Jana Marie Nová"));
    EXPECT_EQ(user->GetPrivileges(), IsdsPrivilegeBit(TIsdsPrivilege::CreateDM) |
                                         IsdsPrivilegeBit(TIsdsPrivilege::ViewInfo) |
                                         IsdsPrivilegeBit(TIsdsPrivilege::SearchDB));
    EXPECT_EQ(user->ToString(), QStringLiteral("<PersonName=<FirstName=Jana, MiddleName=Marie, LastName=Nová>, "
                                               "Privileges=<CreateDM, ViewInfo, SearchDB>, FirmName=Nová s.r.o.>"));

    const PureRef<YIsdsOwnerInfoList> none = TIsdsOwnerInfoList::CreateFromXml(TXmlNode());
    EXPECT_EQ(none->GetCount(), 0);
    // An empty address prints nothing, so the owner prints no Address pair.
    EXPECT_EQ(TIsdsOwnerInfo::Create()->ToString(), QStringLiteral("<>"));
}

TEST(IsdsRecords, EmptyOwnerWritesEveryElementOfTheSchemaWithTypedOnesNil)
{
    TXmlDocument document;
    const TXmlNode parent = RequestParent(document);
    TIsdsOwnerInfo::Create()->WriteToXml(parent);
    const TXmlNode owner = parent.FirstChild();
    EXPECT_EQ(owner.NodeName(), QStringLiteral("v20:dbOwnerInfo"));
    EXPECT_EQ(ChildNames(owner),
              (QStringList{"v20:dbID=", "v20:dbType=", "v20:ic=", "v20:pnFirstName=", "v20:pnMiddleName=",
                           "v20:pnLastName=", "v20:pnLastNameAtBirth=", "v20:firmName=", "v20:biDate=",
                           "v20:biCity=", "v20:biCounty=", "v20:biState=", "v20:adCity=", "v20:adStreet=",
                           "v20:adNumberInStreet=", "v20:adNumberInMunicipality=", "v20:adZipCode=", "v20:adState=",
                           "v20:nationality=", "v20:identifier=", "v20:registryCode=", "v20:dbState=",
                           "v20:dbEffectiveOVM=", "v20:dbOpenAddressing="}));
    QStringList nil;
    for (const TXmlNode& child : owner.ChildNodes())
        if (child.GetAttribute(QStringLiteral("xsi:nil")) == QLatin1String("true"))
            nil.append(child.LocalName());
    EXPECT_EQ(nil, (QStringList{"dbID", "dbType", "biDate", "dbState", "dbEffectiveOVM", "dbOpenAddressing"}));

    // A pattern's own values are written as they are.
    const PureRef<YIsdsOwnerInfo> pattern = TIsdsOwnerInfo::Create();
    pattern->SetDataBoxId(QStringLiteral("abc1234"));
    pattern->WriteToXml(parent);
    const TXmlNode id = parent.LastChild().FirstChild();
    EXPECT_EQ(id.Text(), QStringLiteral("abc1234"));
    EXPECT_TRUE(id.GetAttribute(QStringLiteral("xsi:nil")).isEmpty());
}

TEST(IsdsRecords, TimesReadKeepTheirZone)
{
    const TDateTime moment =
        QDateTimeToDateTime(QDateTime(QDate(2025, 3, 7), QTime(8, 5, 0, 250), Qt::UTC).toLocalTime());
    for (const QString& text : {QStringLiteral("2025-03-07T09:05:00.250+01:00"),
                                QStringLiteral("2025-03-07T08:05:00.250Z"),
                                QStringLiteral("2025-03-07T03:05:00.250-05:00")})
        EXPECT_EQ(IsdsTextToTime(text), moment) << text.toStdString();
    // Without a zone the time is the local one, as it stands.
    EXPECT_EQ(IsdsTextToTime(QStringLiteral("2025-03-07T09:05:00")), EncodeDateTime(2025, 3, 7, 9, 5, 0));
    EXPECT_EQ(IsdsTextToTime(QString()), 0);
    // And a time written comes back as the same moment.
    EXPECT_EQ(IsdsTextToTime(IsdsTimeToXml(moment)), moment);
}

TEST(IsdsRecords, OperationStatusReadsTheCode)
{
    const TXmlDocument answer = Answer(QStringLiteral(
        "<ok><dmStatus><dmStatusCode>0000</dmStatusCode><dmStatusMessage>Provedeno úspěšně.</dmStatusMessage>"
        "</dmStatus></ok><bad><dbStatus><dbStatusCode>1214</dbStatusCode><dbStatusMessage>Chyba</dbStatusMessage>"
        "</dbStatus></bad><none><dmStatus/></none>"));
    const PureRef<YIsdsOperationStatus> ok =
        TIsdsOperationStatus::CreateFromXml(Node(answer, QStringLiteral("isds:ok")), QStringLiteral("dm"));
    EXPECT_EQ(ok->GetCode(), 0);
    EXPECT_EQ(ok->ToString(), QStringLiteral("Provedeno úspěšně. (0)"));
    EXPECT_EQ(TIsdsOperationStatus::CreateFromXml(Node(answer, QStringLiteral("isds:bad")), QStringLiteral("db"))
                  ->GetCode(),
              1214);
    // The prefix chooses the element: a "db" status is not read as "dm".
    EXPECT_THROW(TIsdsOperationStatus::CreateFromXml(Node(answer, QStringLiteral("isds:bad")), QStringLiteral("dm")),
                 EConvertError);
    EXPECT_THROW(TIsdsOperationStatus::CreateFromXml(Node(answer, QStringLiteral("isds:none")), QStringLiteral("dm")),
                 EConvertError);
}

TEST(IsdsRecords, LoginsCompareExactly)
{
    const PureRef<YIsdsLogin> login = TIsdsLogin::Create(QStringLiteral("user"), QStringLiteral("Heslo"));
    EXPECT_TRUE(login->Equals(TIsdsLogin::Create(QStringLiteral("user"), QStringLiteral("Heslo")).get()));
    EXPECT_FALSE(login->Equals(TIsdsLogin::Create(QStringLiteral("user"), QStringLiteral("heslo")).get()));
    EXPECT_FALSE(login->Equals(nullptr));
    EXPECT_FALSE(login->ToString().contains(QStringLiteral("Heslo")));
}

TEST(IsdsRecords, FileSentAsXmlKeepsTheNamespacesItUses)
{
    // The prefix the file's markup uses is declared on the answer around it;
    // the file read on its own still declares it.
    const TXmlDocument answer = Answer(QStringLiteral(
        "<dmFile xmlns:g=\"urn:test:g\" dmFileDescr=\"odpoved.xml\"><dmXMLContent> <g:Odpoved a=\"1\"><g:Stav>přijato"
        "</g:Stav></g:Odpoved></dmXMLContent></dmFile>"));
    const PureRef<YIsdsFile> file = TIsdsFile::CreateFromXml(Node(answer, QStringLiteral("isds:dmFile")));
    EXPECT_EQ(file->GetName(), QStringLiteral("odpoved.xml"));
    TXmlDocument content = TXmlDocument::Create();
    ASSERT_TRUE(content.LoadBytes(BytesOfData(file->GetContent().get())));
    EXPECT_EQ(content.DocumentElement().NamespaceUri(), QStringLiteral("urn:test:g"));
    EXPECT_EQ(content.DocumentElement().Text(), QStringLiteral("přijato"));

    const TXmlDocument empty = Answer(QStringLiteral("<dmFile dmFileDescr=\"a.xml\"><dmXMLContent/></dmFile>"));
    EXPECT_EQ(TIsdsFile::CreateFromXml(Node(empty, QStringLiteral("isds:dmFile")))->GetContent()->GetSize(), 0);
}
