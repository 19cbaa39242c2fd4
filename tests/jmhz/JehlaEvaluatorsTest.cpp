/*
 * Checks how the three evaluators turn the outcome of a web call into a result for the user.
 * Outcomes are built in memory, without any network traffic, and passed to the evaluator of the
 * chosen wording, which answers through the visitor interface. Failures must become an operation
 * error with a title, a text and details, and a table runs each failing kind through all three
 * wordings. Successful responses are tested separately, because there the evaluators read the
 * body: the Apep one looks for a GovTalk error, the data-box one parses XML.
 */
#include "channels/wapi/TWapiResponse.h"
#include "jmhz/JehlaDocument.h"
#include "jmhz/JehlaEvaluators.h"
#include "jmhz/JehlaValidationProtocol.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Nothing connects to it; it matters only because it must come back in the "URL: " line of the
// details.
const QString Url = QStringLiteral("https://127.0.0.1:4443/svc");

PureRef<YWapiRequest> Request()
{
    return TWapiRequest::New(TWapiMethod::Post, Url, PureNew<TPureData>(QByteArray("x")).get(),
                             PureNew<TWapiConfig>().get());
}

// These two lines must stay equal to Logs below, which the expected details are built from.
PureRef<YPureStringList> LogLines()
{
    return TPureStringList::CreateFromArray({QStringLiteral("log 1"), QStringLiteral("log 2")});
}

// The body defaults to empty, as the failure cases look only at the code and reason.
PureRef<YWapiResponse> Response(int code, const QString& reason, const QByteArray& body = QByteArray())
{
    return PureNew<TWapiResponse>(code, reason, PureNew<TPureData>(body).get(), QString());
}

// Each call makes a new evaluator, so no state carries over from one case to the next.
PureRef<YPureObject> Evaluate(TJehlaWording wording, const PureRef<YWapiOutcome>& outcome)
{
    PureRef<YWapiOutcomeVisitor> evaluator;
    switch (wording) {
    case TJehlaWording::Validation:
        evaluator = PureNew<TJehlaValidationEvaluator>(nullptr);
        break;
    case TJehlaWording::Apep:
        evaluator = PureNew<TJehlaApepEvaluator>();
        break;
    case TJehlaWording::DataBox:
        evaluator = PureNew<TJehlaIsdsEvaluator>();
        break;
    }
    PureRef<YPureObject> result;
    // Double dispatch: the outcome calls the evaluator's method for its own kind, and the answer
    // comes back through the result argument.
    outcome->Accept(evaluator.get(), result);
    return result;
}

// Joining and splitting again breaks up an entry that itself holds line breaks, so tests compare
// by line however the details were grouped: the entries "a\nb" and "c" become three lines.
QStringList DetailsOf(YJehlaOperationError* error)
{
    return error->GetDetails()->Join(QStringLiteral("\n")).split(u'\n');
}

// The text's pieces must appear in this order.
void ExpectPiecesInOrder(const QString& text, const QStringList& pieces)
{
    // The search goes on from the end of the last piece found, so pieces can neither overlap nor
    // match out of order. Text between two pieces is not checked.
    qsizetype at = 0;
    for (const QString& piece : pieces) {
        const qsizetype found = text.indexOf(piece, at);
        // ASSERT_GE returns from this helper only; the calling test goes on and still compares the
        // details.
        ASSERT_GE(found, 0) << piece.toStdString() << "\n in: " << text.toStdString();
        at = found + piece.size();
    }
}

const QString Communication = QStringLiteral("Chyba při komunikaci");
const QString Unexpected = QStringLiteral("Neočekávaná chyba");
const QString Http = QStringLiteral("Při komunikaci došlo k chybě na úrovni protokolu HTTP.");
const QString Browser =
    QStringLiteral("Proveďte základní kontrolu vašeho internetového připojení pomocí internetového prohlížeče.");
const QString Settings =
    QStringLiteral("Pro případnou změnu nastavení internetového připojení přejděte do hlavního okna programu Dokalis a "
                   "zvolte menu Údržba » Technické nastavení » Připojení k internetu.");
const QString Connection = QStringLiteral("Pravděpodobně je problém ve vašem připojení k internetu.");

// Only the data-box wording names the data-box system; the other two share the sentence about the
// authority's system.
QString Technical(TJehlaWording wording)
{
    return wording == TJehlaWording::DataBox
               ? QStringLiteral("Systém datových schránek má pravděpodobně technické potíže.")
               : QStringLiteral("Systém úřadu má pravděpodobně technické potíže.");
}

// The waiting time differs too: Apep asks for an hour, the other two for a few minutes.
QString Retry(TJehlaWording wording)
{
    switch (wording) {
    case TJehlaWording::Validation:
        return QStringLiteral("Zkuste provést kontrolu podani znova za několik minut.");
    case TJehlaWording::Apep:
        return QStringLiteral("Zkuste se připojit znova za hodinu.");
    case TJehlaWording::DataBox:
        break;
    }
    return QStringLiteral("Zkuste se připojit znova za několik minut.");
}

// Ends the advice about pausing the antivirus, which the socket and timeout texts share; only
// validation speaks of checking the report instead of connecting.
QString AntivirusEnd(TJehlaWording wording)
{
    return wording == TJehlaWording::Validation ? QStringLiteral("zkuste znovu provést kontrolu Jednotného hlášení.")
                                                : QStringLiteral("zkuste znovu provést připojení.");
}

struct TKindCase
{
    const char* Name;
    // A factory rather than a finished outcome, so every wording is evaluated on a fresh one.
    std::function<PureRef<YWapiOutcome>()> Outcome;
    // Per wording: title, pieces of the text in order, the whole details.
    std::function<void(TJehlaWording, QString&, QStringList&, QStringList&)> Expect;
};

const QStringList Logs = {QStringLiteral("log 1"), QStringLiteral("log 2")};

// Where the log belongs in the details, it comes before the lines about the error itself.
QStringList WithLogs(const QStringList& lines)
{
    return Logs + lines;
}

} // namespace

// Twelve failing outcomes times three wordings give 36 combinations. The text is compared by
// pieces, title and details in full.
TEST(JehlaEvaluatorsTest, EveryOutcomeKindInEveryWording)
{
    // Kept outside the table and copied into the lambda of the 500 case, which needs it as a
    // capture.
    const QStringList httpDetails500 = {QStringLiteral("HTTP 500: Internal Server Error"), QStringLiteral("URL: ") + Url};
    const std::vector<TKindCase> cases = {
        {"CallCanceled", [] { return TWapiOutcome::CallCanceled(LogLines().get(), Request().get()); },
         [](TJehlaWording, QString& title, QStringList& pieces, QStringList& details) {
             title = Unexpected;
             pieces = {QStringLiteral("V programu Dokalis došlo k neočekávané chybě.")};
             // A cancelled call shows neither the log nor the URL, although the outcome was given
             // both.
             details = {QStringLiteral("Communication canceled")};
         }},
        {"HttpAuthorizationError",
         [] { return TWapiOutcome::HttpAuthorizationError(Response(401, "Unauthorized").get(), LogLines().get(),
                                                          Request().get()); },
         [](TJehlaWording wording, QString& title, QStringList& pieces, QStringList& details) {
             // The details are the same for all wordings; only title and text branch below.
             details = WithLogs({QStringLiteral("HTTP 401: Unauthorized"), QStringLiteral("URL: ") + Url});
             // For a data box a 401 means a wrong user name or password, so the text tells the
             // user where to check and set them. The other wordings treat it like an ordinary HTTP
             // failure and advise trying again.
             if (wording == TJehlaWording::DataBox) {
                 title = QStringLiteral("Přihlášení k datové schránce se nezdařilo.");
                 pieces = {QStringLiteral("Uživatelské jméno nebo heslo je nesprávné"),
                           QStringLiteral("přihlášením na webu <a href=\"https://www.datovka.gov.cz\">datových "
                                          "schránek</a>. Uživatelské jméno"),
                           QStringLiteral("Firmy -> Název firmy -> Nastavit odesílání.")};
             } else {
                 title = Communication;
                 pieces = {Http + u' ' + Technical(wording) + u' ' + Retry(wording)};
             }
         }},
        {"ProxyAuthorizationError",
         [] { return TWapiOutcome::ProxyAuthorizationError(Response(407, "Proxy Authentication Required").get(),
                                                           LogLines().get(), Request().get()); },
         [](TJehlaWording, QString& title, QStringList& pieces, QStringList& details) {
             title = QStringLiteral("Přihlášení k proxy serveru se nezdařilo");
             // One joined piece rather than several, so the spacing between the sentences is
             // checked as well.
             pieces = {QStringLiteral("Proxy server odmítnul přihlašovací údaje nebo metodu přihlášení <b>Basic</b> "
                                      "použitou pro autorizaci. Pro vyřešení problému kontaktujte správce vaší "
                                      "firemní sítě. ")
                       + Settings};
             details = WithLogs(
                 {QStringLiteral("HTTP 407: Proxy Authentication Required"), QStringLiteral("URL: ") + Url});
         }},
        {"HttpError 502",
         [] { return TWapiOutcome::HttpError(Response(502, "Bad Gateway").get(), LogLines().get(), Request().get()); },
         [](TJehlaWording, QString& title, QStringList& pieces, QStringList& details) {
             // 502 has a text of its own: it points to the user's connection and a possible
             // firewall and does not blame the remote system, so it is the same in every wording.
             title = Communication;
             pieces = {Http + u' ' + Browser + u' '
                       + QStringLiteral("Pokud jste ve firemní síti, kontaktujte vašeho správce sítě. Protože tato "
                                        "chyba může také znamenat, že firewall ve vaší síti zablokoval připojení. ")
                       + Settings};
             details = WithLogs({QStringLiteral("HTTP 502: Bad Gateway"), QStringLiteral("URL: ") + Url});
         }},
        {"HttpError 500",
         [] {
             return TWapiOutcome::HttpError(Response(500, "Internal Server Error").get(), LogLines().get(),
                                            Request().get());
         },
         [httpDetails500](TJehlaWording wording, QString& title, QStringList& pieces, QStringList& details) {
             title = Communication;
             // 500 stands for the general HTTP failure: the remote system is said to have trouble
             // and the user is asked to retry.
             pieces = {Http + u' ' + Technical(wording) + u' ' + Retry(wording)};
             details = WithLogs(httpDetails500);
         }},
        {"ContentLengthMismatch",
         [] { return TWapiOutcome::ContentLengthMismatch(Response(200, "OK").get(), LogLines().get(), Request().get()); },
         [](TJehlaWording wording, QString& title, QStringList& pieces, QStringList& details) {
             title = Communication;
             pieces = {QStringLiteral("Odpověď systému byla nekompletní. ") + Technical(wording) + u' ' + Retry(wording)};
             // Only the log is expected, without an HTTP line, even though a response with code
             // 200 came with the outcome.
             details = Logs;
         }},
        {"RedirectLimitExceededError",
         [] { return TWapiOutcome::RedirectLimitExceededError(LogLines().get(), Request().get()); },
         [](TJehlaWording wording, QString& title, QStringList& pieces, QStringList& details) {
             title = Communication;
             pieces = {QStringLiteral("Při komunikaci došlo k překročení počtu HTTP přesměrování. ") + Technical(wording)
                       + u' ' + Retry(wording)};
             details = Logs;
         }},
        {"SslError",
         [] {
             return TWapiOutcome::SslError(QStringLiteral("EWapiSslError"), QStringLiteral("certificate verify failed"),
                                           LogLines().get(), Request().get());
         },
         [](TJehlaWording, QString& title, QStringList& pieces, QStringList& details) {
             title = Communication;
             pieces = {QStringLiteral("Při komunikaci došlo k chybě na úrovni protokolu SSL/TLS. ") + Connection + u' '
                       + Browser};
             // The error's class name and message share one line, followed by the URL.
             details = WithLogs({QStringLiteral("EWapiSslError: certificate verify failed"), QStringLiteral("URL: ") + Url});
         }},
        {"SocketError",
         [] {
             return TWapiOutcome::SocketError(111, QStringLiteral("Connection refused"), LogLines().get(),
                                              Request().get());
         },
         [](TJehlaWording wording, QString& title, QStringList& pieces, QStringList& details) {
             title = Communication;
             // The pieces leave gaps in this long text: they fix the start, the antivirus advice,
             // the ending that depends on the wording, and the last words.
             pieces = {QStringLiteral("Při komunikaci došlo k chybě na úrovni síťového připojení (socketu). ") + Connection
                           + QStringLiteral("<br><br>") + Browser + QStringLiteral(" Pokud se připojení přes prohlížeč"),
                       QStringLiteral("(např. Avast nebo ESET) zablokoval programu Dokalis připojení"),
                       AntivirusEnd(wording) + QStringLiteral("<br><br>Pokud je připojení s pozastaveným antivirem "
                                                              "funkční, je třeba přidat program Dokalis mezi výjimky"),
                       QStringLiteral("dodavatele antivirového systému.")};
             // The message appears without the socket's error number 111.
             details = WithLogs({QStringLiteral("Connection refused"), QStringLiteral("URL: ") + Url});
         }},
        {"TimeoutError", [] { return TWapiOutcome::TimeoutError(LogLines().get(), Request().get()); },
         [](TJehlaWording wording, QString& title, QStringList& pieces, QStringList& details) {
             title = Communication;
             // The opening sentence speaks of the authority's system in all wordings, the data box
             // included.
             pieces = {QStringLiteral("Spojení se systémem úřadu se nepodařilo v časovém limitu navázat. ") + Connection
                           + QStringLiteral("<br><br>") + Browser,
                       AntivirusEnd(wording) + QStringLiteral("<br><br>Pokud je")};
             // A timeout has no message of its own, so the URL is the only line after the log.
             details = WithLogs({QStringLiteral("URL: ") + Url});
         }},
        {"LoadLibraryError", [] { return TWapiOutcome::LoadLibraryError(LogLines().get(), Request().get()); },
         [](TJehlaWording, QString& title, QStringList& pieces, QStringList& details) {
             title = Unexpected;
             pieces = {QStringLiteral("Nepodařilo se načíst komunikační knihovny. Zkuste restartovat počítač. Pokud "
                                      "restart nepomůže přeinstalujte program Dokalis.")};
             details = Logs;
         }},
        {"GeneralError",
         [] {
             return TWapiOutcome::GeneralError(QStringLiteral("std::bad_alloc"), QStringLiteral("out of memory"),
                                               LogLines().get(), Request().get());
         },
         [](TJehlaWording, QString& title, QStringList& pieces, QStringList& details) {
             title = Unexpected;
             pieces = {QStringLiteral("V programu Dokalis došlo k neočekávané chybě. Ukončete všechny programy, "
                                      "restartujte počítač a zkuste opakovat akci.")};
             // Class and message only: unlike most failures, neither the log nor the URL is
             // expected here.
             details = {QStringLiteral("std::bad_alloc: out of memory")};
         }},
    };
    for (const TJehlaWording wording : {TJehlaWording::Validation, TJehlaWording::Apep, TJehlaWording::DataBox})
        for (const TKindCase& c : cases) {
            // The wording is traced by its number, so a failure shows which of the 36 combinations
            // it came from.
            SCOPED_TRACE(std::string(c.Name) + " wording " + std::to_string(static_cast<int>(wording)));
            const PureRef<YPureObject> result = Evaluate(wording, c.Outcome());
            ASSERT_TRUE(result);
            const PureRef<YJehlaOperationError> error = result->TryAs<YJehlaOperationError>();
            // Stops the test before the error is read, since a result of another type would leave
            // nothing to call.
            ASSERT_TRUE(error);
            QString title;
            QStringList pieces;
            QStringList details;
            c.Expect(wording, title, pieces, details);
            EXPECT_EQ(error->GetTitle(), title);
            ExpectPiecesInOrder(error->GetText(), pieces);
            EXPECT_EQ(DetailsOf(error.get()), details);
        }
}

// The table compares pieces and would miss stray spaces in the gaps between them. The timeout text
// has two double breaks, one before the browser advice and one after the antivirus advice, and
// neither may have a space beside it.
TEST(JehlaEvaluatorsTest, NoSpaceAroundTheBreakOfTheConnectionTexts)
{
    const PureRef<YPureObject> result =
        Evaluate(TJehlaWording::Apep, TWapiOutcome::TimeoutError(LogLines().get(), Request().get()));
    const QString text = result->As<YJehlaOperationError>()->GetText();
    EXPECT_FALSE(text.contains(QStringLiteral(" <br>")));
    EXPECT_FALSE(text.contains(QStringLiteral("<br> ")));
    EXPECT_EQ(text.count(QStringLiteral("<br><br>")), 2);
}

namespace {

// Builds a GovTalk answer in UTF-8. An empty errorType leaves the GovTalkErrors element out
// altogether, and the number is then ignored. GovTalk("fatal", 1000) gives one error raised by
// Gateway with Number 1000 and Type fatal.
QByteArray GovTalk(const QString& errorType, int number)
{
    const QString errors =
        errorType.isEmpty()
            ? QString()
            : QStringLiteral("<GovTalkErrors><Error><RaisedBy>Gateway</RaisedBy><Number>%1</Number><Type>%2</Type>"
                             "<Text>Zkuste později</Text></Error></GovTalkErrors>")
                  .arg(number)
                  .arg(errorType);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><GovTalkMessage "
                          "xmlns=\"http://www.govtalk.gov.uk/CM/envelope\"><EnvelopeVersion>2.0</EnvelopeVersion>"
                          "<Header><MessageDetails><Class>JMHZ</Class><Qualifier>error</Qualifier>"
                          "<Function>submit</Function><CorrelationID>ABC</CorrelationID>"
                          "<GatewayTimestamp>2025-04-01T10:00:00</GatewayTimestamp></MessageDetails></Header>"
                          "<GovTalkDetails><Keys/>%1</GovTalkDetails><Body/></GovTalkMessage>")
        .arg(errors)
        .toUtf8();
}

// The answer arrives as HTTP 200, so any error found comes from the body and not from the status.
PureRef<YPureObject> ApepAnswer(const QByteArray& body)
{
    return Evaluate(TJehlaWording::Apep,
                    TWapiOutcome::SuccessHttpResponse(Response(200, "OK", body).get(), LogLines().get(), Request().get()));
}

} // namespace

// A GovTalk error becomes an operation error only for some pairs of type and number: here
// recoverable 5, fatal 1000, fatal 2003 and business 1701. Fatal 3001 is not one of them, and its
// answer is handed on like one without errors, for the caller to read.
TEST(JehlaEvaluatorsTest, ApepGivesTheGovTalkErrorOnlyForTheRetryNumbersAndTypes)
{
    struct TCase
    {
        QString Type;
        int Number;
        bool Error;
    };
    for (const TCase& c : {TCase{QStringLiteral("recoverable"), 5, true}, TCase{QStringLiteral("fatal"), 1000, true},
                           TCase{QStringLiteral("fatal"), 2003, true}, TCase{QStringLiteral("business"), 1701, true},
                           TCase{QStringLiteral("fatal"), 3001, false}, TCase{QString(), 0, false}}) {
        SCOPED_TRACE(c.Type.toStdString() + " " + std::to_string(c.Number));
        const QByteArray body = GovTalk(c.Type, c.Number);
        const PureRef<YPureObject> result = ApepAnswer(body);
        if (c.Error) {
            const PureRef<YJehlaOperationError> error = result->TryAs<YJehlaOperationError>();
            ASSERT_TRUE(error);
            EXPECT_EQ(error->GetTitle(), Communication);
            ExpectPiecesInOrder(error->GetText(),
                                {QStringLiteral("Server úřadu vrátil neočekávanou chybu na úrovni protokolu GovTalk. "
                                                "Systém úřadu má pravděpodobně technické potíže. Zkuste se připojit "
                                                "znova za hodinu.")});
            // Four lines taken from the error element; the log lines given with the outcome must
            // not appear.
            EXPECT_EQ(DetailsOf(error.get()),
                      QStringList({QStringLiteral("Type: ") + c.Type, QStringLiteral("Raised by: Gateway"),
                                   QStringLiteral("Number: ") + QString::number(c.Number),
                                   QStringLiteral("Text: Zkuste později")}));
        } else {
            const PureRef<YPureData> data = result->TryAs<YPureData>();
            ASSERT_TRUE(data);
            // The body must come back byte for byte, including an error element the evaluator did
            // not act on.
            EXPECT_EQ(BytesOfData(data.get()), body);
        }
    }
}

TEST(JehlaEvaluatorsTest, AnUnreadableGovTalkAnswerIsTheMisspeltServerFailure)
{
    const PureRef<YJehlaOperationError> error = ApepAnswer("<nothing").get()->TryAs<YJehlaOperationError>();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetTitle(), Communication);
    // The whole text is compared, so its spelling is fixed letter by letter.
    EXPECT_EQ(error->GetText(), QStringLiteral("Server úřadu nedpověděl správně. Systém úřadu má pravděpodobně "
                                               "technické potíže. Zkuste se připojit znova za hodinu."));
    const QStringList details = DetailsOf(error.get());
    // A single line, so the log is left out here too, unlike in the data-box case below.
    ASSERT_EQ(details.size(), 1);
    // Only the prefix is fixed; what follows is the parser's own message.
    EXPECT_TRUE(details[0].startsWith(QStringLiteral("EGovTalkParseError: "))) << details[0].toStdString();
}

TEST(JehlaEvaluatorsTest, DataBoxAnswersAreParsedOrGiveTheParseError)
{
    const PureRef<YPureObject> parsed = Evaluate(
        TJehlaWording::DataBox,
        TWapiOutcome::SuccessHttpResponse(Response(200, "OK", "<a><b>č</b></a>").get(), LogLines().get(), Request().get()));
    const PureRef<YJehlaXml> xml = parsed->TryAs<YJehlaXml>();
    ASSERT_TRUE(xml);
    // The two UTF-8 bytes of the letter must be read as one character, which shows that the body
    // is decoded properly on its way into the document.
    EXPECT_EQ(xml->GetDocument().DocumentElement().Text(), QStringLiteral("č"));

    const PureRef<YPureObject> broken = Evaluate(
        TJehlaWording::DataBox,
        TWapiOutcome::SuccessHttpResponse(Response(200, "OK", "<a>").get(), LogLines().get(), Request().get()));
    const PureRef<YJehlaOperationError> error = broken->TryAs<YJehlaOperationError>();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetText(), QStringLiteral("Systém úřadu neodpověděl správně. Systém datových schránek má "
                                               "pravděpodobně technické potíže. Zkuste se připojit znova za několik "
                                               "minut."));
    const QStringList details = DetailsOf(error.get());
    // The two log lines come first, so the parse error is the third, at index 2.
    ASSERT_EQ(details.size(), 3);
    EXPECT_TRUE(details[2].startsWith(QStringLiteral("Parsing response XML error: "))) << details[2].toStdString();
    EXPECT_TRUE(details[2].endsWith(QStringLiteral(" at line 1:4."))) << details[2].toStdString();
}
