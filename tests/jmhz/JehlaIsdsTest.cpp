/*
 * Runs the exchange over data boxes against a scripted peer, from the login through sending and
 * delivery to the downloaded answer. One handling object is executed repeatedly, and each run
 * carries it on from its current state: the first run sends, a later one asks about delivery and,
 * once the message is accepted, looks for the answer at once. The fixture supplies the login and
 * the report and records the steps shown to the user. Scripts set on the peer decide which
 * delivery states and replies come back. The closing tests cover the stored form, what is logged
 * and the lookup of channels.
 */
#include "foundation/text/DateTimeText.h"
#include "jmhz/JehlaChannels.h"
#include "jmhz/JehlaTexts.h"
#include "tests/jmhz/JehlaExchangeTestSupport.h"
#include "tests/support/JehlaReportGenerator.h"

#include <gtest/gtest.h>

namespace {

// What the report holds that no log may show.
const QString Surname = QStringLiteral("Жуковová-Tajná");
const QString AnswerXml = QStringLiteral("<Protokol xmlns=\"urn:test:jmhz:protokol\"><Stav>Podání bylo přijato</Stav></Protokol>");

// The text is turned into UTF-8 bytes here, since attachments are held as raw content.
TTestIsdsFile XmlFile(const QString& name, const QString& xml = AnswerXml)
{
    return {name, xml.toUtf8()};
}

// The authority's answer to a sent message, or a look-alike.
TTestIsdsMessage AnswerTo(const QString& sentId, const QList<TTestIsdsFile>& files = {XmlFile(QStringLiteral("protokol.xml"))},
                          const QString& senderId = JehlaAuthorityBox().Id)
{
    TTestIsdsMessage answer;
    answer.SenderId = senderId;
    answer.RecipientId = JehlaCompanyBox().Id;
    // The id of the sent message at the end of the annotation ties an answer to its question.
    // Tests that need a near miss alter the id passed in, not this wording.
    answer.Annotation = QStringLiteral("Odpověď na e-Podání z DZ ") + sentId;
    answer.Files = files;
    answer.DeliveryTime = QDateTime::currentDateTime();
    answer.AcceptanceTime = answer.DeliveryTime;
    answer.Status = 4;
    return answer;
}

// An unrelated message in the company's box.
TTestIsdsMessage Filler(int index)
{
    // Both marks of a real answer are missing here: the sender is a stranger's box, and the
    // annotation set next names no sent message.
    TTestIsdsMessage message = AnswerTo(QStringLiteral("x"), {XmlFile(QStringLiteral("dopis.xml"))}, JehlaStrangerBox().Id);
    message.Annotation = QStringLiteral("Oznámení %1").arg(index);
    return message;
}

// Each test gets a new fixture, so sent messages, logged text, recorded steps and the payload
// count do not carry over from one test to the next.
class JehlaIsds : public ::testing::Test
{
protected:
    // A working login is the default; tests about bad or foreign logins replace it before the next
    // Execute.
    void SetUp() override { FCallbacks->Login = TJehlaExchangeBench::CompanyLogin(); }

    // The peer answers every sent message with what reply makes of it.
    void Answering(std::function<QList<TTestIsdsMessage>(const TTestIsdsMessage& sent)> reply,
                   QList<int> deliveryStates = {6}, int pageSize = 1000)
    {
        // The script is built new for each call, so fields not set here have their default values
        // and nothing remains from the script before. An empty reply function means that no answer
        // ever arrives.
        TTestIsdsScript script;
        script.Reply = std::move(reply);
        script.DeliveryStates = std::move(deliveryStates);
        script.ListPageSize = pageSize;
        FBench.Isds().SetScript(script);
    }

    TJehlaHandlingOutcome Execute(YJehlaHandling* handling)
    {
        TJehlaHandlingOutcome outcome;
        // The handling calls this function only when it needs the document for sending. The
        // counter therefore tells how many times the report was asked for, not how many times
        // Execute ran.
        handling->Execute(QStringLiteral("podání"), FCallbacks.get(), nullptr, outcome, [this](TJehlaHandlingPayload& payload) {
            ++Payloads;
            payload.FormCode = QStringLiteral("JMHZ25");
            payload.VariableSymbol = QStringLiteral("1234567890");
            payload.FileStem = QStringLiteral("Podani");
            payload.Document = TXmlDocument::Create();
            TJehlaTestReport report;
            // The recognisable surname goes into each generated form, so the tests can look for it
            // in the sent file and in the log.
            report.EditForm = [](int, TJehlaTestForm& form) { form.Surname = Surname; };
            EXPECT_TRUE(payload.Document.LoadUtf8(GenerateJehlaReport(report)));
        });
        return outcome;
    }

    // A handling that has sent its message, and the outcome of the Execute
    // after it.
    PureRef<YJehlaIsdsHandling> Sent()
    {
        // The first run ends with the message sent and the state Delivering. Delivery is not asked
        // about until the next Execute, which is why tests call Execute again on what this
        // returns.
        const PureRef<YJehlaIsdsHandling> handling = TJehlaIsdsHandling::Create(JehlaShipmentExchange, TJehlaExchangeBench::Seams());
        const TJehlaHandlingOutcome outcome = Execute(handling.get());
        // The message after << is built only when the check fails, so the error is not read while
        // it is null.
        EXPECT_FALSE(outcome.Error) << outcome.Error->ToString().toStdString();
        EXPECT_EQ(handling->GetState(), TJehlaHandlingState::Delivering);
        return handling;
    }

    static PureRef<YJehlaIsdsHandlingReport> ReportOf(YJehlaHandling* handling)
    {
        return handling->GetReport()->As<YJehlaIsdsHandlingReport>();
    }

    // Joins title, text and details into one string to search in. Without an error it is empty, so
    // it can be called without checking first.
    static QString ErrorText(const TJehlaHandlingOutcome& outcome)
    {
        return outcome.Error ? outcome.Error->GetTitle() + u'\n' + outcome.Error->GetText() + u'\n'
                                   + outcome.Error->GetDetails()->Join(QStringLiteral("\n"))
                             : QString();
    }

    TJehlaExchangeBench FBench;
    const PureRef<TTestJehlaCallbacks> FCallbacks = PureNew<TTestJehlaCallbacks>();
    int Payloads = 0;
};

TEST_F(JehlaIsds, ConnectionTestNeedsTheRights)
{
    // A successful test reports one step and returns quietly; a failed one throws, as the second
    // half shows.
    TJehlaIsdsHandling::TestConnection(FCallbacks.get(), nullptr, TJehlaExchangeBench::Seams());
    EXPECT_EQ(FCallbacks->Steps,
              (QStringList{QStringLiteral("begin 0 Připojení k systému datových schránek"), QStringLiteral("end OK")}));

    TTestIsdsBox limited = JehlaCompanyBox();
    limited.Id = QStringLiteral("omez28x");
    limited.UserName = QStringLiteral("nova02");
    limited.Privileges = 28;
    // The box has to be known to the peer before its user logs in, otherwise the login itself
    // would fail and the rights would never be looked at.
    FBench.Isds().AddBox(limited);
    FCallbacks->Login = TIsdsLogin::Create(limited.UserName, limited.Password);
    // The exception is caught by hand because its error object is examined: the text must name the
    // box, its id, the person and the user name, and list the rights needed.
    try {
        TJehlaIsdsHandling::TestConnection(FCallbacks.get(), nullptr, TJehlaExchangeBench::Seams());
        FAIL() << "rights 28 passed";
    } catch (const EJehlaOperationError& e) {
        const PureRef<YJehlaOperationError> error = e.GetError();
        EXPECT_EQ(error->GetTitle(), QStringLiteral("Nemáte dostatečná oprávnění k datové schránce"));
        EXPECT_EQ(error->GetText(),
                  QStringLiteral("<br>Aby mohl program provádět všechny potřebné operace pro podání a zjišťování "
                                 "výsledků zpracování, musíte mít ke schránce Nová a syn s.r.o. (omez28x) do které se "
                                 "připojujete jako Jana Nová (nova02) tato oprávnění:<br><ul><li>posílat "
                                 "zprávy</li><li>číst zprávy</li><li>zobrazovat seznamy a dodejky</li><li>vyhledávat "
                                 "schránky</li></ul><br>Vaše práva můžete ověřit a případně také změnit přímo na webu "
                                 "<a href=\"https://portal.test/\">datových schránek</a>."));
    }
}

TEST_F(JehlaIsds, LoginFailures)
{
    // The login is held as a plain object because it may be one of two things: real login data, or
    // an error object explaining why there is none. JehlaDataBoxLoginOf gives the error both for a
    // missing login and for a missing password, and the handling reports that error as its own. A
    // wrong password is found out only by asking the peer.
    const struct
    {
        const char* Name;
        PureRef<YPureObject> Login;
        QString Title;
    } cases[] = {
        {"no login", JehlaDataBoxLoginOf(nullptr), QStringLiteral("Nejsou nastaveny přihlašovací údaje k datové schránce")},
        {"login without password", JehlaDataBoxLoginOf(TIsdsLogin::Create(QStringLiteral("nova01"), QString()).get()),
         QStringLiteral("Nejsou nastaveny přihlašovací údaje k datové schránce")},
        {"refused password", TIsdsLogin::Create(QStringLiteral("nova01"), QStringLiteral("spatne")),
         QStringLiteral("Přihlášení k datové schránce se nezdařilo.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FCallbacks->Login = c.Login;
        const PureRef<YJehlaIsdsHandling> handling = TJehlaIsdsHandling::Create(JehlaShipmentExchange, TJehlaExchangeBench::Seams());
        const TJehlaHandlingOutcome outcome = Execute(handling.get());
        ASSERT_TRUE(outcome.Error);
        EXPECT_EQ(outcome.Error->GetTitle(), c.Title);
        // States are compared by their order: the handling must not have got beyond
        // SentUnconfirmed, and nothing may have reached the peer.
        EXPECT_LE(handling->GetState(), TJehlaHandlingState::SentUnconfirmed);
        EXPECT_TRUE(FBench.Isds().Sent().isEmpty());
    }
    EXPECT_EQ(JehlaDataBoxLoginOf(nullptr)->As<YJehlaOperationError>()->GetText(),
              QStringLiteral("Nastavte přihlašovací údaje v menu Firmy -> Název -> Nastavit odesílání -> Datová schránka."));
}

TEST_F(JehlaIsds, SendsTheReportToTheAuthoritysBox)
{
    const PureRef<YJehlaIsdsHandling> handling = Sent();
    // Both boxes are verified before anything is sent, the sender's first. A problem with either
    // one therefore shows while there is still nothing to take back.
    EXPECT_EQ(FCallbacks->Steps, (QStringList{QStringLiteral("begin 1 Ověřování schránky odesilatele podání"),
                                              QStringLiteral("end hotovo"),
                                              QStringLiteral("begin 1 Ověřování schránky příjemce podání"),
                                              QStringLiteral("end hotovo"), QStringLiteral("begin 5 Odesílání podání"),
                                              QStringLiteral("end hotovo")}));
    ASSERT_EQ(FBench.Isds().Sent().size(), 1);
    const TTestIsdsMessage sent = FBench.Isds().Sent().first();
    EXPECT_EQ(sent.RecipientId, JehlaAuthorityBox().Id);
    EXPECT_EQ(sent.SenderId, JehlaCompanyBox().Id);
    // The file stem given in the payload serves twice, in the annotation and as the name of the
    // attachment.
    EXPECT_EQ(sent.Annotation, QStringLiteral("JMHZ - Podani"));
    ASSERT_EQ(sent.Files.size(), 1);
    EXPECT_EQ(sent.Files.first().Name, QStringLiteral("Podani.xml"));
    // The report's own characters as UTF-8, none turned into "?".
    const QByteArray content = sent.Files.first().Content;
    EXPECT_TRUE(content.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?><po:jmhz ")) << content.left(80).toStdString();
    EXPECT_TRUE(content.contains(Surname.toUtf8()));
    // The headers are checked on each request, including those that verify the boxes and not just
    // the one that sends.
    for (const TTestHttpRequest& request : FBench.Isds().Requests()) {
        EXPECT_EQ(request.Header("Content-Type"), QByteArray("text/xml;charset=utf-8"));
        EXPECT_TRUE(request.Header("SOAPAction").isEmpty());
    }
    EXPECT_TRUE(FBench.Isds().SchemaFaults().isEmpty()) << FBench.Isds().SchemaFaults().join(u'\n').toStdString();

    const PureRef<YJehlaIsdsHandlingReport> report = ReportOf(handling.get());
    // The id kept in the report is the one the peer gave the message; the answer is later searched
    // for by it.
    EXPECT_EQ(report->GetSentMessageId(), sent.Id);
    EXPECT_EQ(report->GetSenderDataBox()->ToString(), QStringLiteral("Id=f7kx9ab, Name=Nová a syn s.r.o."));
    EXPECT_EQ(report->GetRecipientDataBox()->ToString(),
              QStringLiteral("Id=jmhz9ts, Name=ČSSZ - Jednotné měsíční hlášení zaměstnavatele"));
    EXPECT_EQ(DateTimeToText(report->GetSentTime()), QStringLiteral("01.04.2025-10:15:30.000"));
    // Zero stands for a time not yet known: the message is sent, but its acceptance has not been
    // asked about.
    EXPECT_EQ(report->GetAcceptanceTime(), 0);
    EXPECT_EQ(report->GetChannel().get(), JehlaIsdsChannel().get());
}

TEST_F(JehlaIsds, DeliveryStates)
{
    // States 3 and 8 mean undeliverable and put the handling back to SentUnconfirmed, from where
    // it can send again. States 1, 2 and 4 leave it waiting in Delivering. The others, 5, 6, 7, 9
    // and 10, count as accepted and move it to Processing.
    for (int state = 1; state <= 10; ++state) {
        SCOPED_TRACE(state);
        Answering({}, {state});
        const PureRef<YJehlaIsdsHandling> handling = Sent();
        // Sending also ends with the step "end hotovo". Without clearing, that old step could pass
        // for the one expected from the delivery query.
        FCallbacks->Steps.clear();
        const TJehlaHandlingOutcome outcome = Execute(handling.get());
        if (state == 3 || state == 8) {
            EXPECT_EQ(outcome.Error ? outcome.Error->GetTitle() : QString(),
                      QStringLiteral("Datová zpráva byla systémem datových schránek označena jako nedoručitelná"));
            EXPECT_TRUE(ErrorText(outcome).contains(QStringLiteral("MessageStatusInfo: ")));
            EXPECT_EQ(handling->GetState(), TJehlaHandlingState::SentUnconfirmed);
        } else if (state == 1 || state == 2 || state == 4) {
            EXPECT_FALSE(outcome.Error) << ErrorText(outcome).toStdString();
            EXPECT_EQ(handling->GetState(), TJehlaHandlingState::Delivering);
            EXPECT_EQ(FCallbacks->Steps.last(), QStringLiteral("end hotovo"));
        } else {
            EXPECT_FALSE(outcome.Error) << ErrorText(outcome).toStdString();
            EXPECT_EQ(handling->GetState(), TJehlaHandlingState::Processing);
            // The acceptance time is filled in together with the move to Processing.
            EXPECT_NE(ReportOf(handling.get())->GetAcceptanceTime(), 0);
            // Accepted, then the answer looked for at once.
            EXPECT_EQ(FCallbacks->Steps.last(), QStringLiteral("end zatím neodpověděl"));
        }
    }
}

TEST_F(JehlaIsds, UndeliverableMessageIsSentAgain)
{
    // Three runs take place. The first sends, the second learns that the message is undeliverable
    // and reports an error, the third sends a new message. That makes two messages and two
    // payloads, since the middle run needs no document.
    Answering({}, {8});
    const PureRef<YJehlaIsdsHandling> handling = Sent();
    EXPECT_TRUE(Execute(handling.get()).Error);
    Answering({}, {4});
    EXPECT_FALSE(Execute(handling.get()).Error);
    EXPECT_EQ(handling->GetState(), TJehlaHandlingState::Delivering);
    EXPECT_EQ(FBench.Isds().Sent().size(), 2);
    EXPECT_EQ(Payloads, 2);
    // The id of the second message replaces the first, so later queries follow the message that is
    // really on its way.
    EXPECT_EQ(ReportOf(handling.get())->GetSentMessageId(), FBench.Isds().Sent().last().Id);
}

// One reply of the peer and what should come of it. Found is read only when no error detail is
// given: a message from a wrong box is not an error, there is just no answer yet.
struct TAnswerCase
{
    const char* Name;
    std::function<QList<TTestIsdsMessage>(const TTestIsdsMessage& sent)> Reply;
    // Large enough by default to keep the replies on one page. The paging case sets 2, so three
    // fillers push the answer to fourth place, on the second page.
    int PageSize = 1000;
    // Empty: the answer is found and downloaded.
    QString ErrorDetail{};
    bool Found = true;
};

TEST_F(JehlaIsds, FindsAndDownloadsTheAnswer)
{
    const TAnswerCase cases[] = {
        {"the authority's answer", [](const TTestIsdsMessage& sent) { return QList{AnswerTo(sent.Id)}; }},
        {"another message's answer first",
         [](const TTestIsdsMessage& sent) {
             // Near misses on the id: one with a digit appended, one with a letter in front. A
             // search for the id anywhere in the annotation would accept both.
             return QList{AnswerTo(sent.Id + QStringLiteral("0")), AnswerTo(QStringLiteral("X") + sent.Id), AnswerTo(sent.Id)};
         }},
        {"a look-alike from another box first",
         [](const TTestIsdsMessage& sent) {
             // The look-alike has the right annotation but different content, so downloading it by
             // mistake would show as a wrong root element.
             return QList{AnswerTo(sent.Id, {XmlFile(QStringLiteral("protokol.xml"), QStringLiteral("<Podvrh/>"))},
                                   JehlaStrangerBox().Id),
                          AnswerTo(sent.Id)};
         }},
        {"on the second page",
         [](const TTestIsdsMessage& sent) { return QList{Filler(1), Filler(2), Filler(3), AnswerTo(sent.Id)}; }, 2},
        {"only a look-alike from another box",
         [](const TTestIsdsMessage& sent) {
             return QList{AnswerTo(sent.Id, {XmlFile(QStringLiteral("protokol.xml"))}, JehlaStrangerBox().Id)};
         },
         1000, QString(), false},
        {"two XML files",
         [](const TTestIsdsMessage& sent) {
             // The upper-case extension is there on purpose: the expected count of 2 holds only if
             // the ending is matched without regard to case.
             return QList{AnswerTo(sent.Id, {XmlFile(QStringLiteral("a.xml")), XmlFile(QStringLiteral("b.XML"))})};
         },
         1000, QStringLiteral("Unexpected count of XML files in response message: 2")},
        {"no XML file",
         [](const TTestIsdsMessage& sent) { return QList{AnswerTo(sent.Id, {{QStringLiteral("a.pdf"), "%PDF"}})}; }, 1000,
         QStringLiteral("Unexpected count of XML files in response message: 0")},
        {"malformed XML",
         [](const TTestIsdsMessage& sent) {
             return QList{AnswerTo(sent.Id, {XmlFile(QStringLiteral("a.xml"), QStringLiteral("<Protokol><Stav></Protokol>"))})};
         },
         1000, QStringLiteral("Parsing XML file error: ")},
    };
    for (const TAnswerCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Answering(c.Reply, {6}, c.PageSize);
        const PureRef<YJehlaIsdsHandling> handling = Sent();
        const TJehlaHandlingOutcome outcome = Execute(handling.get());
        // An answer that is found but cannot be used is reported as an error, and the handling
        // stays in Processing, so a later run can look again.
        if (!c.ErrorDetail.isEmpty()) {
            ASSERT_TRUE(outcome.Error);
            EXPECT_EQ(outcome.Error->GetTitle(),
                      QStringLiteral("Zpráva kterou systém úřadu odpověděl do datové schránky má neočekávaný formát"));
            EXPECT_EQ(outcome.Error->GetText(),
                      QStringLiteral("Zkuste aktualizovat program Dokalis. Pokud k chybě dochází i po aktualizaci, "
                                     "kontaktujte dodatavatele programu Dokalis."));
            EXPECT_TRUE(ErrorText(outcome).contains(c.ErrorDetail)) << ErrorText(outcome).toStdString();
            EXPECT_EQ(handling->GetState(), TJehlaHandlingState::Processing);
            continue;
        }
        EXPECT_FALSE(outcome.Error) << ErrorText(outcome).toStdString();
        if (!c.Found) {
            EXPECT_FALSE(outcome.Protocol);
            EXPECT_EQ(handling->GetState(), TJehlaHandlingState::Processing);
            // Ignoring the foreign message gives the user no error, so the log is the only place
            // where it can be noticed.
            EXPECT_TRUE(FBench.LogText().contains(QStringLiteral("not from the authority's box; it is ignored.")));
            continue;
        }
        ASSERT_TRUE(outcome.Protocol);
        EXPECT_EQ(outcome.Protocol.DocumentElement().LocalName(), QStringLiteral("Protokol"));
        EXPECT_EQ(handling->GetState(), TJehlaHandlingState::Done);
        // Only the last four steps are compared, because the delivery query of the same run comes
        // before them.
        EXPECT_EQ(FCallbacks->Steps.mid(FCallbacks->Steps.size() - 4),
                  (QStringList{QStringLiteral("begin 1 Zjišťování zda úřad odpověděl"),
                               QStringLiteral("end odpověď nalezena"),
                               QStringLiteral("begin 1 Stahování odpovědi na podání"), QStringLiteral("end hotovo")}));
        // Done: nothing more is asked.
        const qsizetype operations = FBench.Isds().Operations().size();
        // A handling that is Done makes no further requests: the peer's list of operations has to
        // stay the same length.
        EXPECT_FALSE(Execute(handling.get()).Error);
        EXPECT_EQ(FBench.Isds().Operations().size(), operations);
    }
}

TEST_F(JehlaIsds, LoginOfAnotherBoxCannotFollowTheMessage)
{
    Answering([](const TTestIsdsMessage& sent) { return QList{AnswerTo(sent.Id)}; });
    const PureRef<YJehlaIsdsHandling> handling = Sent();
    // Taken after sending, so the comparison at the end sees only what the two runs with the
    // foreign login asked for.
    const qsizetype before = FBench.Isds().Operations().size();
    FCallbacks->Login = TIsdsLogin::Create(JehlaStrangerBox().UserName, JehlaStrangerBox().Password);
    // The second run shows that the refusal changes nothing: the state is still Delivering, and
    // setting the right login again would let the handling go on.
    for (int run = 0; run < 2; ++run) {
        const TJehlaHandlingOutcome outcome = Execute(handling.get());
        ASSERT_TRUE(outcome.Error);
        EXPECT_EQ(outcome.Error->GetTitle(),
                  QStringLiteral("Datová schránka kterou máte nyní nastavenu není datová schránka ze které jste odeslali "
                                 "podání"));
        EXPECT_TRUE(outcome.Error->GetText().startsWith(
            QStringLiteral("Podání jste odeslali ze schránky Nová a syn s.r.o. (f7kx9ab) nyní však máte pro odesílání "
                           "za tuto firmu nastavenu jinou schránku Podvodník s.r.o. (zlo4444).")))
            << outcome.Error->GetText().toStdString();
        EXPECT_TRUE(outcome.Error->GetText().contains(
            QStringLiteral("musíte této firmě nastavit datovou schránku Nová a syn s.r.o. (f7kx9ab).")));
        EXPECT_EQ(handling->GetState(), TJehlaHandlingState::Delivering);
    }
    // Each run asks only who owns the login. The mismatch stops it there, before delivery or
    // answers are queried in a box that does not hold the message.
    EXPECT_EQ(FBench.Isds().Operations().mid(before),
              (QStringList{QStringLiteral("GetOwnerInfoFromLogin"), QStringLiteral("GetOwnerInfoFromLogin")}));
}

TEST_F(JehlaIsds, EmptyAuthorityBoxSettingIsNamed)
{
    // The addresses and the namespace still lead to the test peer, so the empty box ids are the
    // only thing left to fail.
    MachineSettingsOverride settings({{QStringLiteral("Software/Orbo/Dokalis/Isds/ProductionUrl"), FBench.Isds().BaseUrl()},
                                      {QStringLiteral("Software/Orbo/Dokalis/Isds/TestUrl"), FBench.Isds().BaseUrl()},
                                      {QStringLiteral("Software/Orbo/Dokalis/Isds/Namespace"), TTestIsdsPeer::Namespace()},
                                      {QStringLiteral("Software/Orbo/Dokalis/Isds/JmhzDataBoxId"), QString()},
                                      {QStringLiteral("Software/Orbo/Dokalis/Isds/CsszTestDataBoxId"), QString()}});
    const PureRef<YJehlaIsdsHandling> handling = TJehlaIsdsHandling::Create(JehlaShipmentExchange, TJehlaExchangeBench::Seams());
    const TJehlaHandlingOutcome outcome = Execute(handling.get());
    // The mode of the program decides which of the two settings applies, and the error has to name
    // that one.
    const QString setting = IsTestMode() ? QStringLiteral("Isds/CsszTestDataBoxId") : QStringLiteral("Isds/JmhzDataBoxId");
    EXPECT_TRUE(ErrorText(outcome).contains(setting)) << ErrorText(outcome).toStdString();
    EXPECT_TRUE(FBench.Isds().Sent().isEmpty());
}

TEST_F(JehlaIsds, StoredFormRoundTrip)
{
    Answering({}, {6});
    const PureRef<YJehlaIsdsHandling> accepted = Sent();
    // This run brings acceptance, so the stored form has a sent time, a message id and both boxes
    // to carry.
    Execute(accepted.get());
    const PureRef<YJehlaIsdsHandling> fresh = TJehlaIsdsHandling::Create(JehlaStatusQueryExchange);
    // One handling with its fields filled and one without go the same way: written to text, read
    // back and compared by their printed forms. Both are restored as shipments, although the
    // second was created as a status query.
    for (const PureRef<YJehlaIsdsHandling>& handling : {accepted, fresh}) {
        const QString text = handling->GetStoredState()->ToText(true);
        SCOPED_TRACE(text.toStdString());
        const PureRef<YJehlaIsdsHandling> restored =
            TJehlaIsdsHandling::Restore(JehlaShipmentExchange, PureNew<TStringTreeNodeList>(text).get());
        EXPECT_EQ(restored->GetReport()->ToString(), handling->GetReport()->ToString());
        EXPECT_EQ(restored->ToString(), handling->ToString());
    }
    // Empty fields at the end are not written, so a new handling is stored as the name of its
    // state alone.
    EXPECT_EQ(fresh->GetStoredState()->ToText(true), QStringLiteral("ReadyToSend"));
    // The fields stand in a fixed order: state, sent time, message id, sender's box, recipient's
    // box, with each box as a nested list of id and name. The restoring code depends on that
    // order.
    EXPECT_TRUE(accepted->GetStoredState()->ToText(true).startsWith(
        QStringLiteral("Processing|01.04.2025-10:15:30.000|%1|<f7kx9ab|Nová a syn s.r.o.>|<jmhz9ts|")
            .arg(FBench.Isds().Sent().first().Id)));
    // Box lists without an id or name read as no box, whatever follows.
    const PureRef<YJehlaIsdsHandling> boxless = TJehlaIsdsHandling::Restore(
        JehlaShipmentExchange, PureNew<TStringTreeNodeList>(QStringLiteral("Delivering|none|1001|<>|<||x>|")).get());
    EXPECT_FALSE(ReportOf(boxless.get())->GetSenderDataBox());
    EXPECT_FALSE(ReportOf(boxless.get())->GetRecipientDataBox());
    // The word "none" is not a time, and it reads back as 0, the same as a time that was never
    // set.
    EXPECT_EQ(boxless->GetSentTime(), 0);
}

TEST_F(JehlaIsds, BoxNamesAreDisplayTextsOfLimitedLength)
{
    // This letter is one QChar but two bytes in UTF-8, so the test tells a limit counted in
    // characters from one counted in bytes.
    const QString longName = QString(300, u'Ž');
    const PureRef<TJehlaIsdsDataBox> box = PureNew<TJehlaIsdsDataBox>(QStringLiteral("abc1234"), longName);
    EXPECT_EQ(box->GetName(), longName.left(TJehlaIsdsDataBox::NameMaxLength));
    const PureRef<YJehlaIsdsDataBox> restored = TJehlaIsdsDataBox::Restore(
        PureNew<TStringTreeNodeList>(QStringLiteral("abc1234|") + longName).get());
    // Restoring applies the limit as well, so a stored text with a longer name cannot bring in
    // more than the constructor would keep.
    EXPECT_EQ(restored->GetName().size(), TJehlaIsdsDataBox::NameMaxLength);
}

TEST_F(JehlaIsds, LogShowsNoPasswordAndNoReportContent)
{
    Answering([](const TTestIsdsMessage& sent) { return QList{AnswerTo(sent.Id)}; });
    const PureRef<YJehlaIsdsHandling> handling = Sent();
    EXPECT_FALSE(Execute(handling.get()).Error);
    EXPECT_EQ(handling->GetState(), TJehlaHandlingState::Done);
    const QString log = FBench.LogText();
    // Checked first, since the absences tested below would also hold for an empty log.
    EXPECT_TRUE(log.contains(QStringLiteral("nova01"))) << "nothing was logged";
    EXPECT_FALSE(log.contains(JehlaCompanyBox().Password));
    EXPECT_FALSE(log.contains(QString::fromLatin1(JehlaCompanyBox().Password.toUtf8().toBase64())));
    EXPECT_FALSE(log.contains(Surname));
    // The Cyrillic part alone, in case the surname was logged shortened or with its other letters
    // changed.
    EXPECT_FALSE(log.contains(QStringLiteral("Жуков")));
}

TEST(JehlaChannels, NamesAndCaptions)
{
    EXPECT_EQ(JehlaApepChannel()->GetCaption(), QStringLiteral("Systém ČSSZ (VREP/APEP)"));
    EXPECT_EQ(JehlaIsdsChannel()->GetCaption(), QStringLiteral("Datové schránky"));
    EXPECT_EQ(GetChannelName(JehlaApepChannel().get()), QStringLiteral("APEP"));
    EXPECT_EQ(GetChannelName(JehlaIsdsChannel().get()), QStringLiteral("ISDS"));
    // A null channel has an empty name, and looking up the empty name below gives no channel, so
    // the two directions agree.
    EXPECT_EQ(GetChannelName(nullptr), QString());
    EXPECT_EQ(GetChannelByName(QStringLiteral("APEP")).get(), JehlaApepChannel().get());
    EXPECT_EQ(GetChannelByName(QStringLiteral("ISDS")).get(), JehlaIsdsChannel().get());
    // Names have to match exactly: lower case, a leading space or an empty string finds nothing.
    for (const QString& name : {QStringLiteral("apep"), QStringLiteral("isds"), QStringLiteral(" APEP"), QString()})
        EXPECT_FALSE(GetChannelByName(name)) << name.toStdString();
    // Each channel makes and restores its own exchanges.
    const PureRef<YJehlaHandling> apep = JehlaApepChannel()->CreateHandling(JehlaShipmentExchange);
    EXPECT_TRUE(apep->TryAs<YJehlaApepHandling>());
    EXPECT_EQ(apep->GetReport()->GetChannel().get(), JehlaApepChannel().get());
    // The stored text is short on purpose: time and id are empty and the recipient's box is left
    // out. Restoring still takes the state from the first field.
    const PureRef<YJehlaHandling> isds = JehlaIsdsChannel()->RestoreHandling(
        JehlaStatusQueryExchange, PureNew<TStringTreeNodeList>(QStringLiteral("Delivering|||<a|b>")).get());
    EXPECT_EQ(isds->GetState(), TJehlaHandlingState::Delivering);
    EXPECT_EQ(isds->GetReport()->GetChannel().get(), JehlaIsdsChannel().get());
}

} // namespace
