/*
 * Checks the building and reading of GovTalk XML messages, the texts shown for gateway errors and
 * the address of the submission service. The builders below nest into each other: Details gives
 * the inside of MessageDetails, Answer puts it into an envelope, ErrorXml gives one Error element
 * and Read turns the finished text into a response, so a case spells out just the part it varies.
 * Expected values are literal, so a change of element order, white space or wording in the tested
 * classes shows up here. The endpoint test changes hosts that outlive it and therefore reloads
 * them from an empty settings file at its end.
 */
#include "channels/Endpoints.h"
#include "channels/govtalk/GovTalkTypes.h"
#include "channels/govtalk/TGovTalkRequest.h"
#include "channels/govtalk/TGovTalkResponse.h"
#include "tests/support/TestFolder.h"

#include <QBuffer>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// Just the attribute, without a tag, so that both Answer and the expected request text can splice
// it into their GovTalkMessage start tag.
const QString Envelope = QStringLiteral("xmlns=\"http://www.govtalk.gov.uk/CM/envelope\"");

// An answer of the gateway around the given header details and rest.
QString Answer(const QString& details, const QString& rest = QString())
{
    // The pieces are joined unescaped, so callers can pass markup. What comes in rest lands after
    // Header and must bring its own GovTalkDetails and Body elements; left out, the message ends
    // with the header.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><GovTalkMessage ") + Envelope +
           QStringLiteral("><EnvelopeVersion>2.0</EnvelopeVersion><Header><MessageDetails>") + details +
           QStringLiteral("</MessageDetails><SenderDetails/></Header>") + rest + QStringLiteral("</GovTalkMessage>");
}

// The function comes first in the parameters but second in the XML. Both are strings, so a swapped
// call compiles and gives a different message. What comes in more stays inside MessageDetails, for
// example a CorrelationID or a ResponseEndPoint.
QString Details(const QString& function, const QString& qualifier, const QString& more = QString())
{
    return QStringLiteral("<Class>CSSZ_PVPOJ</Class><Qualifier>") + qualifier +
           QStringLiteral("</Qualifier><Function>") + function + QStringLiteral("</Function>") + more;
}

// Number and type are strings so that cases can pass " 3001 " or "abc". The text is pasted in raw,
// so a caller has to escape & and < beforehand.
QString ErrorXml(const QString& number, const QString& type, const QString& text = QStringLiteral("Popis"))
{
    return QStringLiteral("<Error><RaisedBy>Gateway</RaisedBy><Number>") + number + QStringLiteral("</Number><Type>") +
           type + QStringLiteral("</Type><Text>") + text + QStringLiteral("</Text><Location/></Error>");
}

// Does not catch what loading raises; the test of malformed messages relies on the exception
// coming through here.
PureRef<TGovTalkResponse> Read(const QString& text)
{
    PureRef<TGovTalkResponse> response = PureNew<TGovTalkResponse>();
    response->LoadFromText(text);
    return response;
}

TEST(GovTalkRequestTest, TheEnvelopeAsTheGatewayExpectsIt)
{
    const PureRef<TGovTalkRequest> request = PureNew<TGovTalkRequest>();
    request->SetClass(QStringLiteral("CSSZ_PVPOJ"));
    // Ends up as FormCount inside Statistics; a request without a count has no Statistics element
    // at all, as the poll below shows.
    request->SetFormCount(3);
    // The first argument becomes the Type attribute of Key, the second its text.
    request->AddKey(QStringLiteral("vars"), QStringLiteral("1234567890"));
    TXmlDocument body = TXmlDocument::Create();
    // The blanks around x are there on purpose: the expected message holds them unchanged, so any
    // trimming or indenting of the body fails the comparison.
    ASSERT_TRUE(
        body.LoadXml(QStringLiteral("<pvpoj xmlns=\"http://schemas.cssz.cz/POJ/PVPOJ2025\"><a> x </a></pvpoj>")));
    request->SetBody(body.DocumentElement());
    // The line end after the declaration and the one after the root belong to the expected text.
    // No correlation ID has been set yet, which gives an empty CorrelationID element rather than
    // none.
    EXPECT_EQ(QString::fromUtf8(request->BuildMessage()),
              QStringLiteral("<?xml version=\"1.0\"?>\n<GovTalkMessage ") + Envelope +
                  QStringLiteral("><EnvelopeVersion>2.0</EnvelopeVersion><Header><MessageDetails>"
                                 "<Class>CSSZ_PVPOJ</Class><Qualifier>request</Qualifier><Function>submit</Function>"
                                 "<CorrelationID/><Transformation>XML</Transformation></MessageDetails><SenderDetails/>"
                                 "</Header><GovTalkDetails><Keys><Key Type=\"vars\">1234567890</Key></Keys>"
                                 "<GatewayAdditions><Statistics><FormCount>3</FormCount></Statistics><Flags>"
                                 "<TimestampVersion>xmldsig</TimestampVersion></Flags></GatewayAdditions>"
                                 "</GovTalkDetails><Body><pvpoj xmlns=\"http://schemas.cssz.cz/POJ/PVPOJ2025\">"
                                 "<a> x </a></pvpoj></Body></GovTalkMessage>\n"));
    // A body written beforehand gives the very same bytes, line ends, prefixed
    // attributes and characters beyond Latin-1 included.
    EXPECT_EQ(request->BuildMessageAround(body.DocumentElement().Utf8Xml()), request->BuildMessage());
    // The prefix dt is declared on the root but used one level lower, so both ways of building
    // have to carry the declaration along. The document also has a Body element of its own, in
    // urn:test, inside the Body of the envelope.
    ASSERT_TRUE(body.LoadXml(QStringLiteral("<Message xmlns=\"urn:test\" xmlns:dt=\"urn:dt\"><Signature dt:dt=\"b\">"
                                            "QUJD\r\nREVG</Signature><Body>Жluť &amp; &lt;</Body></Message>")));
    // Handed over again after the reload, because the earlier call passed the root of the previous
    // content.
    request->SetBody(body.DocumentElement());
    EXPECT_EQ(request->BuildMessageAround(body.DocumentElement().Utf8Xml()), request->BuildMessage());

    // Without keys, count and body; the poll of a transaction.
    request->Clear();
    // Clear sets the kind back to SubmissionRequest, so the kind of the next message has to be
    // chosen after it, as the following line does.
    EXPECT_EQ(request->Kind(), TGovTalkMessageKind::SubmissionRequest);
    request->SetMessageKind(TGovTalkMessageKind::SubmissionPoll);
    request->SetCorrelationId(QStringLiteral("A1B2"));
    QBuffer stream;
    // The buffer goes in unopened and with old content. Saving has to replace that content,
    // otherwise the message would be mixed with remains of the earlier one.
    stream.setData("left over");
    request->SaveToStream(stream);
    const QString poll = QString::fromUtf8(stream.data());
    EXPECT_FALSE(poll.contains(QStringLiteral("left over")));
    // Searched without the closing bracket, so that an empty element written as <Keys/> is found
    // too.
    EXPECT_FALSE(poll.contains(QStringLiteral("<Keys")));
    EXPECT_FALSE(poll.contains(QStringLiteral("<Statistics")));
    EXPECT_TRUE(poll.contains(QStringLiteral("<Qualifier>poll</Qualifier><Function>submit</Function>"
                                             "<CorrelationID>A1B2</CorrelationID>")));
    // GovTalkDetails stays even without keys and count, since the flags are written regardless,
    // and a request without a body still gets an empty Body element.
    EXPECT_TRUE(poll.contains(QStringLiteral("<GatewayAdditions><Flags><TimestampVersion>xmldsig</TimestampVersion>"
                                             "</Flags></GatewayAdditions></GovTalkDetails><Body/>")));

    // None is in no row of the table of functions and qualifiers further down. Building with it
    // has to raise rather than give an envelope without a meaning.
    request->SetMessageKind(TGovTalkMessageKind::None);
    EXPECT_THROW(request->BuildMessage(), EPureError);
}

TEST(GovTalkResponseTest, TheHeaderAndTheFirstErrorAreRead)
{
    // The first error has a number with blanks around it and a capitalised type, the second has
    // neither, so the checks below show both the clean-up and which of the two was taken.
    const PureRef<TGovTalkResponse> response =
        Read(Answer(Details(QStringLiteral("submit"), QStringLiteral("error"),
                            QStringLiteral("<CorrelationID>C-77</CorrelationID>"
                                           "<ResponseEndPoint PollInterval=\"10\">https://gw/poll</ResponseEndPoint>")),
                    QStringLiteral("<GovTalkDetails><GovTalkErrors>") +
                        ErrorXml(QStringLiteral(" 3001 "), QStringLiteral("Business")) +
                        ErrorXml(QStringLiteral("1000"), QStringLiteral("fatal")) +
                        QStringLiteral("</GovTalkErrors></GovTalkDetails><Body><Odpoved/></Body>")));
    EXPECT_EQ(response->GetMessageKind(), TGovTalkMessageKind::SubmissionError);
    EXPECT_EQ(response->GetCorrelationId(), QStringLiteral("C-77"));
    EXPECT_EQ(response->ResponseEndPoint(), QStringLiteral("https://gw/poll"));
    EXPECT_EQ(response->PollInterval(), 10);
    // Sent as "Business" and returned in lower case, so callers can compare the type without
    // regard to the sender's spelling.
    EXPECT_EQ(response->GetErrorType(), QStringLiteral("business"));
    // Read from " 3001 "; the blanks around the number must not make it unreadable.
    EXPECT_EQ(response->Error().Number, 3001);
    EXPECT_EQ(response->Error().RaisedBy, QStringLiteral("Gateway"));
    EXPECT_EQ(response->Body().FirstChild().LocalName(), QStringLiteral("Odpoved"));
    // The response itself shows the first error. The others are reached by reading the
    // GovTalkErrors node into a list, which keeps the order of the document, so 1000 is at index
    // 1.
    TGovTalkErrorList errors;
    errors.ReadFromXml(response->GovTalkErrors());
    ASSERT_EQ(errors.GetCount(), 2);
    EXPECT_EQ(errors.GetItem(1).Number, 1000);
    // Indexes start at zero, so with two errors 2 is the first one outside; it raises instead of
    // returning an empty error.
    EXPECT_THROW(errors.GetItem(2), EPureError);

    // The copy of the document is independent of the one held.
    TXmlDocument copy = response->GetDocument(false);
    copy.DocumentElement().RemoveChild(copy.DocumentElement().LastChild());
    // Had the removal reached the response, its last child would now be GovTalkDetails.
    EXPECT_TRUE(response->GetDocument(true).DocumentElement().LastChild().LocalName() == u"Body");

    // A missing element, a missing attribute and a value that is no number all give 0, so a caller
    // cannot tell them apart. The last row shows that the interval is read even when the element
    // holds no address.
    const struct
    {
        QString More;
        int PollInterval;
    } intervals[] = {{QString(), 0},
                     {QStringLiteral("<ResponseEndPoint>https://gw</ResponseEndPoint>"), 0},
                     {QStringLiteral("<ResponseEndPoint PollInterval=\"abc\">https://gw</ResponseEndPoint>"), 0},
                     {QStringLiteral("<ResponseEndPoint PollInterval=\"5\"/>"), 5}};
    for (const auto& item : intervals) {
        const PureRef<TGovTalkResponse> acknowledgement =
            Read(Answer(Details(QStringLiteral("submit"), QStringLiteral("acknowledgement"), item.More)));
        EXPECT_EQ(acknowledgement->GetMessageKind(), TGovTalkMessageKind::SubmissionAcknowledgement);
        EXPECT_EQ(acknowledgement->PollInterval(), item.PollInterval) << item.More.toStdString();
        // A message without a Body gives a node that tests as false, and one without errors an
        // unassigned error with an empty type; none of this raises.
        EXPECT_FALSE(acknowledgement->Body());
        EXPECT_FALSE(acknowledgement->Error().IsAssigned());
        EXPECT_EQ(acknowledgement->GetErrorType(), QString());
    }
}

TEST(GovTalkResponseTest, EveryKindOfMessageIsKnownByItsFunctionAndQualifier)
{
    // Each row is checked in both directions, from the pair to the kind and back. Neither part is
    // enough by itself: "response" means SubmissionResponse with "submit" but DeleteResponse with
    // "delete". A new kind needs a row here with a pair no other kind uses.
    const struct
    {
        const char* Function;
        const char* Qualifier;
        TGovTalkMessageKind Kind;
        const char* Name;
    } kinds[] = {
        {"submit", "request_sign", TGovTalkMessageKind::SubmissionSignRequest, "SUBMISSION_SIGN_REQUEST"},
        {"submit", "request", TGovTalkMessageKind::SubmissionRequest, "SUBMISSION_REQUEST"},
        {"submit", "poll", TGovTalkMessageKind::SubmissionPoll, "SUBMISSION_POLL"},
        {"delete", "request", TGovTalkMessageKind::DeleteRequest, "DELETE_REQUEST"},
        {"submit", "acknowledgement_sign", TGovTalkMessageKind::SubmissionSignAcknowledgement,
         "SUBMISSION_SIGN_ACKNOWLEDGEMENT"},
        {"submit", "acknowledgement", TGovTalkMessageKind::SubmissionAcknowledgement, "SUBMISSION_ACKNOWLEDGEMENT"},
        {"submit", "error", TGovTalkMessageKind::SubmissionError, "SUBMISSION_ERROR"},
        {"submit", "response", TGovTalkMessageKind::SubmissionResponse, "SUBMISSION_RESPONSE"},
        {"delete", "acknowledgement", TGovTalkMessageKind::DeleteAcknowledgement, "DELETE_ACKNOWLEDGEMENT"},
        {"delete", "response", TGovTalkMessageKind::DeleteResponse, "DELETE_RESPONSE"},
    };
    for (const auto& item : kinds) {
        EXPECT_EQ(ParseGovTalkMessageKind(QString::fromLatin1(item.Function), QString::fromLatin1(item.Qualifier)),
                  item.Kind);
        const TMessageSpecifiers specifiers = GovTalkMessageSpecifiers(item.Kind);
        EXPECT_EQ(specifiers.Function, QString::fromLatin1(item.Function));
        EXPECT_EQ(specifiers.Qualifier, QString::fromLatin1(item.Qualifier));
        EXPECT_EQ(GovTalkMessageKindName(item.Kind), QString::fromLatin1(item.Name));
    }
    // The comparison is case sensitive. "submit" with "request" is a known pair, while the capital
    // S alone makes it an unknown one.
    EXPECT_THROW(ParseGovTalkMessageKind(QStringLiteral("Submit"), QStringLiteral("request")), EGovTalkParseError);

    // More lenient than the message kind above: blanks around the name and a different case of
    // letters are accepted.
    EXPECT_EQ(ParseGovTalkAuthMethod(QStringLiteral(" certificate ")), TGovTalkAuthMethod::Certificate);
    EXPECT_EQ(GovTalkAuthMethodName(TGovTalkAuthMethod::SenderId), QStringLiteral("SenderId"));
    // Caught by hand because the wording is checked too; the failure after the call covers the
    // case that nothing is raised.
    try {
        ParseGovTalkAuthMethod(QStringLiteral("Heslo"));
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot convert \"Heslo\" to value of TGovTalkAuthMethod."));
    }
}

TEST(GovTalkResponseTest, WhatIsNoGovTalkMessageGivesTheUsersMessageAndTheReason)
{
    // The rows go from the outside inwards, each giving the node whose absence the earlier one
    // reported. The last is complete but has "Poll" with a capital, so it fails on the pair and
    // not on a missing node.
    const struct
    {
        QString Text;
        // Only a part of the reason. For the unfinished XML the text stops before the position,
        // which is left to the parser.
        QString Details;
    } cases[] = {
        {QStringLiteral("<GovTalkMessage><Header>"), QStringLiteral("(line 1, position")},
        {QStringLiteral("<Jiny/>"), QStringLiteral("Mandatory node \"GovTalkMessage\" missing.")},
        {QStringLiteral("<GovTalkMessage/>"), QStringLiteral("Mandatory node \"Header\" missing.")},
        {QStringLiteral("<GovTalkMessage><Header/></GovTalkMessage>"),
         QStringLiteral("Mandatory node \"MessageDetails\" missing.")},
        {Answer(QStringLiteral("<Function>submit</Function>")),
         QStringLiteral("Mandatory node \"Qualifier\" missing.")},
        {Answer(QStringLiteral("<Qualifier>poll</Qualifier>")), QStringLiteral("Mandatory node \"Function\" missing.")},
        {Answer(Details(QStringLiteral("submit"), QStringLiteral("Poll"))),
         QStringLiteral("Unknow message kind (Function: submit, Qualifier: Poll).")},
    };
    for (const auto& item : cases) {
        try {
            Read(item.Text);
            ADD_FAILURE() << item.Text.toStdString();
        } catch (const EGovTalkParseError& e) {
            // The user gets the same text for all the causes; what was actually wrong is found
            // just in the details.
            EXPECT_EQ(e.FriendlyText(),
                      QStringLiteral("<b>Chyba ve struktuře odpovědi ze serveru.</b><br>Server má "
                                     "pravděpodobně technické problémy. Zkuste se připojit později."));
            EXPECT_TRUE(e.Details().contains(item.Details)) << e.Details().toStdString();
        }
    }
}

TEST(GovTalkResponseTest, AnswersKeepEveryCharacter)
{
    // Cyrillic, Greek and Czech together fit into no single ISO 8859 character set, so a detour
    // through an eight-bit encoding would lose some of the letters.
    const QString text = QStringLiteral("Chyba: Данные неверны, Λάθος δεδομένα, žluťoučký kůň");
    const QByteArray bytes = Answer(Details(QStringLiteral("submit"), QStringLiteral("error")),
                                    QStringLiteral("<GovTalkDetails><GovTalkErrors>") +
                                        ErrorXml(QStringLiteral("3001"), QStringLiteral("business"), text) +
                                        QStringLiteral("</GovTalkErrors></GovTalkDetails>"))
                                 .toUtf8();
    QBuffer stream;
    stream.setData(bytes);
    stream.open(QIODevice::ReadOnly);
    // Leaves the position at the end, where a plain read gives nothing. Loading therefore has to
    // start from the beginning of the stream by itself.
    stream.seek(bytes.size());
    const PureRef<TGovTalkResponse> response = PureNew<TGovTalkResponse>();
    response->LoadFromStream(stream);
    EXPECT_EQ(response->Error().Text, text);

    // An answer declaring another encoding is read in it.
    QByteArray latin2 = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><GovTalkMessage><Header>"
                                          "<MessageDetails><Qualifier>error</Qualifier><Function>submit</Function>"
                                          "</MessageDetails></Header><GovTalkDetails><GovTalkErrors><Error><Text>"
                                          "\xB9patn\xFD</Text></Error></GovTalkErrors></GovTalkDetails>"
                                          "</GovTalkMessage>");
    // The buffer works directly on latin2 without a copy, so the array has to live as long as the
    // buffer. The message has no namespace, version or Class, and reading does not need them.
    QBuffer second(&latin2);
    second.open(QIODevice::ReadOnly);
    // Loaded into the same response as before; the error of the first answer must be replaced. In
    // ISO-8859-2 the byte B9 is š and FD is ý, whereas neither would be valid here as UTF-8.
    response->LoadFromStream(second);
    EXPECT_EQ(response->Error().Text, QStringLiteral("špatný"));
}

TEST(GovTalkErrorTest, TextsForTheUserByNumberAndType)
{
    const QString support = QStringLiteral("<font color=\"#007000\">Nápověda » Telefonická podpora</font>");
    // Headline is part 0 of the message and Advice part 1, empty where there is nothing to
    // recommend. Number 1500 is named in its headline together with a hint to call support, while
    // 999, 3002 and the unreadable "abc" share the general headline. A number such as 1701 has a
    // text of its own.
    const struct
    {
        QString Number;
        QString Type;
        QString Headline;
        QString Advice;
    } cases[] = {
        {QStringLiteral("1500"), QStringLiteral("fatal"), QStringLiteral("Chyba při GovTalk komunikaci číslo 1500."),
         QStringLiteral("Kontaktujte technickou podporu programu (menu ") + support + QStringLiteral(").")},
        {QStringLiteral("999"), QStringLiteral("fatal"), QStringLiteral("Chyba při zpracování podání"), QString()},
        {QStringLiteral("3002"), QStringLiteral("business"), QStringLiteral("Chyba při zpracování podání"), QString()},
        {QStringLiteral("1701"), QStringLiteral("fatal"),
         QStringLiteral("Server úřadu neodpověděl správně, zřejmě je přetížený (chyba 1701)."),
         QStringLiteral("Zkuste podání odeslat za několik minut znova.")},
        {QStringLiteral("3000"), QStringLiteral("business"),
         QStringLiteral("Zpracování podání se nezdařilo (odešlete dokument znova)"), QString()},
        {QStringLiteral("1001"), QStringLiteral("Recoverable"), QStringLiteral("Server je momentálně nedostupný."),
         QStringLiteral("Zkuste se připojit později.")},
        {QStringLiteral("abc"), QStringLiteral("fatal"), QStringLiteral("Chyba při zpracování podání"), QString()},
    };
    // One document serves all the cases. The Error element is its root here, since reading an
    // error needs no envelope around it.
    TXmlDocument document = TXmlDocument::Create();
    for (const auto& item : cases) {
        ASSERT_TRUE(document.LoadXml(ErrorXml(item.Number, item.Type)));
        // Created anew for each case, so that nothing of the previous error can show through.
        TGovTalkError error;
        error.ReadFromXml(document.DocumentElement());
        EXPECT_EQ(error.GetMessagePart(0), item.Headline) << item.Number.toStdString();
        EXPECT_EQ(error.GetMessagePart(1), item.Advice) << item.Number.toStdString();
    }

    // Has neither RaisedBy nor Location, and the table expected below has no rows for them.
    ASSERT_TRUE(document.LoadXml(QStringLiteral("<Error><Number>2003</Number><Type>fatal</Type>"
                                                "<Text>a &lt;b&gt; &amp; \"c\"\nd</Text></Error>")));
    TGovTalkError error;
    error.ReadFromXml(document.DocumentElement());
    EXPECT_TRUE(error.IsAssigned());
    EXPECT_TRUE(error.IsNumberIn({1000, 2003}));
    EXPECT_FALSE(error.IsNumberIn({2005}));
    const QString details = error.GetDetailsHtml();
    // Parsing turns the text into a <b> & "c", a line end and d. The table escapes the markup
    // characters again and shows the line end as <br>, so text from the server cannot act as HTML.
    EXPECT_EQ(details, QStringLiteral("<table>\n"
                                      "<tr><td nowrap valign=\"top\"><b>Number:&nbsp;</b></td><td>2003</td></tr>\n"
                                      "<tr><td nowrap valign=\"top\"><b>Error type:&nbsp;</b></td><td>fatal</td></tr>\n"
                                      "<tr><td nowrap valign=\"top\"><b>Description:&nbsp;</b></td>"
                                      "<td>a &lt;b&gt; &amp; &quot;c&quot;<br>d</td></tr>\n"
                                      "</table>"));
    try {
        error.RaiseException();
    } catch (const EGovTalkError& e) {
        // The headline stands in bold and the advice follows it after a line break, all in one
        // string.
        EXPECT_EQ(e.FriendlyText(), QStringLiteral("<b>Služba pro zpracování tohoto druhu podání je momentálně "
                                                   "nedostupná.</b><br>Odešlete dokument později."));
        EXPECT_EQ(e.Details(), details);
        // The details are the HTML table from above, so whoever shows them must not escape them a
        // second time.
        EXPECT_TRUE(e.DetailsAreMarkup());
    }

    // Reading from a null node clears an object that was filled before: the number goes from 2003
    // back to 0.
    error.ReadFromXml(TXmlNode());
    EXPECT_FALSE(error.IsAssigned());
    EXPECT_EQ(error.Number, 0);
}

TEST(GovTalkEndpointTest, TheGatewayHostsAreSettings)
{
    TestFolder folder;
    QSettings settings(folder.File(QStringLiteral("endpoints.ini")), QSettings::IniFormat);
    // The two swap with the mode, so the test holds in both and shows that the address follows the
    // host of the current mode.
    const TEndpointHost used = IsTestMode() ? TEndpointHost::CsszGatewayTest : TEndpointHost::CsszGateway;
    const TEndpointHost other = IsTestMode() ? TEndpointHost::CsszGateway : TEndpointHost::CsszGatewayTest;
    EXPECT_EQ(EndpointHostSetting(TEndpointHost::CsszGatewayTest), QStringLiteral("Endpoints/CsszGatewayTestHost"));

    // The key is present but its value is empty. Loading accepts this, and the error comes only
    // when an address is asked for.
    settings.setValue(EndpointHostSetting(used), QString());
    LoadEndpointHosts(settings);
    try {
        GetVrepSubmissionUrl();
        ADD_FAILURE() << "an empty setting gave an address";
    } catch (const EDisplaingException& e) {
        // Names the key, so that the message tells which of the two hosts has to be filled in.
        EXPECT_EQ(e.Details(), QStringLiteral("Setting \"%1\" is empty.").arg(EndpointHostSetting(used)));
    }

    // Stays valid through all the cases below, so an address taken from the wrong key would give
    // this host and fail them.
    settings.setValue(EndpointHostSetting(other), QStringLiteral("jinam.example"));
    // An empty Url means that the host must be refused. Blanks around it are dropped and a port is
    // kept, so the padded entry gives an address with 8443. A path, a login, a query or a blank
    // inside is refused, because the setting may hold nothing but the host and its port.
    const struct
    {
        QString Host;
        QString Url;
    } cases[] = {
        {QStringLiteral("brana.example.cz"), QStringLiteral("https://brana.example.cz/VREP/submission")},
        {QStringLiteral(" 127.0.0.1:8443 "), QStringLiteral("https://127.0.0.1:8443/VREP/submission")},
        {QStringLiteral("brana.example.cz/jinam"), QString()},
        {QStringLiteral("user:heslo@brana.example.cz"), QString()},
        {QStringLiteral("brana.example.cz?x=1"), QString()},
        {QStringLiteral("brana example"), QString()},
    };
    for (const auto& item : cases) {
        settings.setValue(EndpointHostSetting(used), item.Host);
        // The function giving the address takes no settings, so each changed value has to be
        // loaded before it counts.
        LoadEndpointHosts(settings);
        if (item.Url.isEmpty())
            EXPECT_THROW(GetVrepSubmissionUrl(), EDisplaingException) << item.Host.toStdString();
        else
            EXPECT_EQ(GetVrepSubmissionUrl(), item.Url);
    }
    // The loaded hosts outlive this test. Loading a file without entries drops the values set
    // here, so that later tests do not meet them.
    LoadEndpointHosts(QSettings(folder.File(QStringLiteral("empty.ini")), QSettings::IniFormat));
}

} // namespace
