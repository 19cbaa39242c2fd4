/*
 * Checks the values that describe an HTTP call, without making one: headers, content type,
 * configuration, request, status and proxy routing. A configuration goes into TWapiRequest::New,
 * and the tests change it afterwards to see what the request keeps for itself. Text forms are
 * checked for masked passwords. For proxies, SystemAnswer asks the routing for a server and
 * Described turns the answer into text, so that a table of cases can be compared as strings.
 */
#include "channels/wapi/TProxyConfig.h"
#include "channels/wapi/TWapiConfig.h"
#include "channels/wapi/TWapiRequest.h"
#include "channels/wapi/TWapiResponse.h"
#include "foundation/text/PureFormat.h"

#include <gtest/gtest.h>

namespace {

// The lists come from a callback that holds copies of the arguments, so the answer does not depend
// on the proxy settings of the machine running the test.
PureRef<YProxyServer> SystemAnswer(const QString& proxies, const QString& bypass, const QString& protocol,
                                   const QString& host)
{
    const PureRef<TProxySystemRouting> routing =
        PureNew<TProxySystemRouting>([=] { return TSystemProxyLists{proxies, bypass}; });
    return routing->ServerForConnectTo(protocol, host);
}

// A null server means a direct connection; it becomes the word nil so that the table can expect it
// like any other answer.
QString Described(const PureRef<YProxyServer>& server)
{
    return server ? PureFormat(QStringLiteral("%s:%d"), server->GetHost(), server->GetPort()) : QStringLiteral("nil");
}

} // namespace

TEST(WapiHeaders, NamesIgnoreLetterCaseAndEmptyValuesRemove)
{
    const PureRef<TWapiHeaders> headers = PureNew<TWapiHeaders>();
    headers->SetHeader(QStringLiteral("Accept"), QStringLiteral("text/xml"));
    EXPECT_EQ(headers->GetHeader(QStringLiteral("accept")), QStringLiteral("text/xml"));
    // The other spelling replaces the value and adds no second header, so the count stays 1.
    headers->SetHeader(QStringLiteral("ACCEPT"), QStringLiteral("application/json"));
    EXPECT_EQ(headers->GetCount(), 1);
    EXPECT_EQ(headers->GetHeader(QStringLiteral("Accept")), QStringLiteral("application/json"));

    // Setting an empty value removes the header, whichever of the two strings is used. Each pass
    // goes from two headers back to one.
    for (const QString& removing : {QString(), NullString}) {
        headers->SetHeader(QStringLiteral("X-Call"), QStringLiteral("1"));
        ASSERT_EQ(headers->GetCount(), 2);
        headers->SetHeader(QStringLiteral("x-call"), removing);
        EXPECT_EQ(headers->GetCount(), 1) << removing.toStdString();
        EXPECT_EQ(headers->GetHeader(QStringLiteral("X-Call")), QString());
    }

    const PureRef<TWapiHeaders> other = PureNew<TWapiHeaders>();
    other->SetHeader(QStringLiteral("accept"), QStringLiteral("*/*"));
    other->SetHeader(QStringLiteral("SOAPAction"), QStringLiteral("urn:x"));
    // Merging follows the same rule for names: accept overwrites the existing Accept and
    // SOAPAction is new, which makes two headers and not three.
    headers->AddHeaders(other.get());
    EXPECT_EQ(headers->GetCount(), 2);
    EXPECT_EQ(headers->GetHeader(QStringLiteral("Accept")), QStringLiteral("*/*"));
}

TEST(WapiHeaders, ContentTypeParsing)
{
    // Media type and charset come out trimmed and in lower case. A charset parameter without a
    // value is passed over and the search goes on, so "charset; charset=windows-1250" still gives
    // windows-1250. The quoted semicolon in the boundary does not hide the charset after it.
    const struct
    {
        QString Value;
        QString MediaType;
        QString Charset;
    } cases[] = {
        {QStringLiteral(" Text/XML; charset=UTF-8 "), QStringLiteral("text/xml"), QStringLiteral("utf-8")},
        {QStringLiteral("application/octet-stream"), QStringLiteral("application/octet-stream"), QString()},
        {QString(), QString(), QString()},
        {QStringLiteral("text/plain; charset"), QStringLiteral("text/plain"), QString()},
        {QStringLiteral("text/plain; Charset=UTF-8"), QStringLiteral("text/plain"), QString()},
        {QStringLiteral("text/plain; charset; charset=windows-1250"), QStringLiteral("text/plain"),
         QStringLiteral("windows-1250")},
        {QStringLiteral("multipart/related; boundary=\"a;b\"; charset=utf-8"), QStringLiteral("multipart/related"),
         QStringLiteral("utf-8")},
    };
    for (const auto& c : cases) {
        const TWapiContentType parsed = ParseContentType(c.Value);
        EXPECT_EQ(parsed.MediaType, c.MediaType) << c.Value.toStdString();
        EXPECT_EQ(parsed.Charset, c.Charset) << c.Value.toStdString();
    }
    // A response built with null as its third argument still answers, with an empty media type.
    const PureRef<TWapiResponse> response = PureNew<TWapiResponse>(200, QStringLiteral("OK"), nullptr, QString());
    EXPECT_EQ(response->GetContentType().MediaType, QString());
}

TEST(WapiConfig, NewConfigurationAndRequestsOwnTheirCopies)
{
    const PureRef<TWapiConfig> config = PureNew<TWapiConfig>();
    EXPECT_EQ(config->GetHeaders()->GetCount(), 2);
    EXPECT_EQ(config->GetHeaders()->GetHeader(QStringLiteral("User-Agent")),
              QStringLiteral("Mozilla/5.0 (compatible; Wapi/1.0)"));
    EXPECT_TRUE(config->GetHeaders()->GetHeader(QStringLiteral("Accept")).startsWith(QStringLiteral("application/json")));
    EXPECT_FALSE(config->GetAuthorization());
    // Copying has to cope with an absent authorization and leave it absent.
    EXPECT_FALSE(CopyOfValue<YWapiConfig>(config.get())->GetAuthorization());

    config->SetAuthorization(PureNew<TWapiAuthorization>(QStringLiteral("user"), QStringLiteral("secret")).get());
    const PureRef<YPureData> content = PureNew<TPureData>(QByteArray("<a/>"));
    const PureRef<YWapiRequest> request =
        TWapiRequest::New(TWapiMethod::Post, QStringLiteral("https://example.test/x"), content.get(), config.get());

    // From here on everything the request was made from is changed. None of it may show in the
    // request: no Content-Type header, the user still present, the proxy still routed by the
    // system.
    config->GetHeaders()->SetHeader(QStringLiteral("Content-Type"), QStringLiteral("text/xml"));
    config->SetAuthorization(nullptr);
    config->GetProxy()->SetRouting(PureNew<TProxyDirectRouting>().get());
    content->AppendBuffer("x", 1);

    EXPECT_EQ(request->GetHeaders()->GetHeader(QStringLiteral("Content-Type")), QString());
    // Stops the test if the authorization is gone, since the next line reads from it.
    ASSERT_TRUE(request->GetAuthorization());
    EXPECT_EQ(request->GetAuthorization()->GetUserName(), QStringLiteral("user"));
    EXPECT_TRUE(request->GetProxy()->GetRouting()->IsInstanceOf<TProxySystemRouting>());
    // The content had 4 bytes when the request was made. The byte appended to the original makes
    // that one 5 long and leaves the request's at 4.
    EXPECT_EQ(request->GetContent()->GetSize(), 4);
}

TEST(WapiConfig, PrintableFormsHidePasswords)
{
    const PureRef<TWapiConfig> config = PureNew<TWapiConfig>();
    config->SetAuthorization(PureNew<TWapiAuthorization>(QStringLiteral("jan"), QStringLiteral("tajne")).get());
    config->GetProxy()->SetAuthorization(
        PureNew<TProxyAuthorization>(QStringLiteral("proxy"), QStringLiteral("pheslo7")).get());
    // The mask has one star for each character: five for the user's password and seven for the
    // proxy's. The different lengths let the checks tell the two apart in one text.
    const QString configText = config->ToString();
    EXPECT_TRUE(configText.contains(QStringLiteral("UserName=\"jan\", Password=\"*****\""))) << configText.toStdString();
    EXPECT_TRUE(configText.contains(QStringLiteral("Password=\"*******\""))) << configText.toStdString();
    EXPECT_FALSE(configText.contains(QStringLiteral("tajne")));
    EXPECT_FALSE(configText.contains(QStringLiteral("pheslo7")));
    // An empty password gives empty quotes, so it can be told from a masked one.
    EXPECT_TRUE(PureNew<TWapiAuthorization>(QStringLiteral("a"), QString())->ToString().contains(
        QStringLiteral("Password=\"\"")));

    const PureRef<YWapiRequest> request =
        TWapiRequest::New(TWapiMethod::Get, QStringLiteral("https://h/"), nullptr, config.get());
    const QString requestText = request->ToString();
    EXPECT_TRUE(requestText.startsWith(QStringLiteral("<TWapiRequest: Method=GET, Url=https://h/")))
        << requestText.toStdString();
    EXPECT_FALSE(requestText.contains(QStringLiteral("tajne")));
    // The optional last argument is the request's id. It is printed before the method, while the
    // text of a request without one starts with the method.
    const PureRef<YWapiRequest> named =
        TWapiRequest::New(TWapiMethod::Get, QStringLiteral("https://h/"), nullptr, config.get(), QStringLiteral("v1"));
    EXPECT_TRUE(named->ToString().contains(QStringLiteral("Id=\"v1\", Method=GET"))) << named->ToString().toStdString();
    EXPECT_EQ(PureNew<TWapiResponseStatus>(200, QStringLiteral("OK"))->ToString(), QStringLiteral("200: OK"));
}

TEST(ProxyModel, SystemRoutingReadsTheDesktopLists)
{
    const struct
    {
        QString Proxies;
        // Patterns separated by spaces and compared without regard to letter case: "*.local"
        // matches server.LOCAL and "h?st.cz" matches host.cz, so both connect directly. The entry
        // <local> does not exempt the plain name intranet, which still gets the proxy.
        QString Bypass;
        // Letter case does not matter here either: HTTPS finds the entry for https.
        QString Protocol;
        QString Host;
        QString Expected;
    } cases[] = {
        {QStringLiteral("proxy:8080"), QString(), QStringLiteral("https"), QStringLiteral("a.cz"),
         QStringLiteral("proxy:8080")},
        {QStringLiteral("proxy:8080"), QString(), QStringLiteral("ftp"), QStringLiteral("b.cz"),
         QStringLiteral("proxy:8080")},
        {QStringLiteral("http=a:80 https=b:443"), QString(), QStringLiteral("HTTPS"), QStringLiteral("x"),
         QStringLiteral("b:443")},
        {QStringLiteral("http=a:80 https=b:443"), QString(), QStringLiteral("http"), QStringLiteral("x"),
         QStringLiteral("a:80")},
        {QStringLiteral("http=a:80 https=b:443"), QString(), QStringLiteral("ftp"), QStringLiteral("x"),
         QStringLiteral("nil")},
        {QStringLiteral("proxy https=b:x http=http://c:81 d=e=f:1"), QString(), QStringLiteral("https"),
         QStringLiteral("x"), QStringLiteral("nil")},
        {QStringLiteral("proxy https=b:x http=http://c:81"), QString(), QStringLiteral("http"), QStringLiteral("x"),
         QStringLiteral("c:81")},
        {QStringLiteral("proxy:3128"), QStringLiteral("*.local <local>"), QStringLiteral("https"),
         QStringLiteral("server.LOCAL"), QStringLiteral("nil")},
        {QStringLiteral("proxy:3128"), QStringLiteral("*.local <local>"), QStringLiteral("https"),
         QStringLiteral("intranet"), QStringLiteral("proxy:3128")},
        {QStringLiteral("proxy:3128"), QStringLiteral("proxy:3128 h?st.cz"), QStringLiteral("https"),
         QStringLiteral("host.cz"), QStringLiteral("nil")},
        {QString(), QString(), QStringLiteral("https"), QStringLiteral("a.cz"), QStringLiteral("nil")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Described(SystemAnswer(c.Proxies, c.Bypass, c.Protocol, c.Host)), c.Expected)
            << c.Proxies.toStdString() << " | " << c.Bypass.toStdString() << " | " << c.Host.toStdString();
}

TEST(ProxyModel, RoutingsConfigurationsAndTheirForms)
{
    // Direct routing answers with null, the same sign that system routing gives for a bypassed
    // host.
    EXPECT_FALSE(PureNew<TProxyDirectRouting>()->ServerForConnectTo(QStringLiteral("https"), QStringLiteral("a")));
    const PureRef<TProxyCustomRouting> custom = PureNew<TProxyCustomRouting>(QStringLiteral("cache"), 3128);
    // The fixed server is given for ftp as well; custom routing keeps no list by protocol.
    EXPECT_EQ(Described(custom->ServerForConnectTo(QStringLiteral("ftp"), QStringLiteral("x"))),
              QStringLiteral("cache:3128"));
    EXPECT_EQ(custom->ToString(), QStringLiteral("<TProxyCustomRouting: Host=\"cache\", Port=3128>"));
    EXPECT_EQ(PureNew<TProxyDirectRouting>()->ToString(), QStringLiteral("<TProxyDirectRouting>"));

    const PureRef<TProxyConfig> config = PureNew<TProxyConfig>();
    EXPECT_TRUE(config->GetRouting()->IsInstanceOf<TProxySystemRouting>());
    EXPECT_FALSE(config->GetAuthorization());
    config->SetAuthorization(PureNew<TProxyAuthorization>(QStringLiteral("u"), QStringLiteral("abc")).get());
    const PureRef<YProxyConfig> copy = CopyOfValue<YProxyConfig>(config.get());
    // The copy is a separate configuration, but both hold the same authorization object. Replacing
    // the authorization in one is therefore different from changing the shared object.
    EXPECT_NE(copy.get(), static_cast<YProxyConfig*>(config.get()));
    EXPECT_EQ(copy->GetAuthorization().get(), config->GetAuthorization().get());
    EXPECT_TRUE(copy->ToString().contains(QStringLiteral("Password=\"***\""))) << copy->ToString().toStdString();
}
