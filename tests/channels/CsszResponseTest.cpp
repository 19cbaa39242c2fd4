/*
 * Checks the reading of 2009-format answers, from single error texts up to the signature, and the
 * setup of the encryption certificate. Answer wraps a result body in a GovTalk envelope and
 * returns the loaded response, whose general errors, messages, form errors, error code and
 * signature the tests examine. Message parsing and time stamps are also tried directly with tables
 * of cases. The setup tests place certificate files in a test folder, apply the defaults and look
 * at the reported errors or the log. One of them registers shared services and empties them at its
 * end.
 */
#include "channels/RegisterChannels.h"
#include "channels/certificates/CertificateTypes.h"
#include "channels/certificates/TCertificateFolderStore.h"
#include "channels/cssz/TCsszOfficeSetup.h"
#include "channels/cssz/TCsszResponse.h"
#include "channels/govtalk/TGovTalkResponse.h"
#include "filing/cssz/TCsszOffice.h"
#include "foundation/text/DateTime.h"
#include "tests/store/TestAppPaths.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestCsszGateway.h"
#include "tests/support/TestPki.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>
#include <limits>

namespace {

// One string holds the list of prefixes, separated by bars. The response takes it whole, while the
// parser test splits it into a list first.
const QString PvpojPrefixes = QStringLiteral("PVPOJ:|PVPOJ25:|PVPOJ25_LT:|PVPOJ25_LT_G:");

// The stored answer of a GovTalk message with the body given.
PureRef<TCsszResponse2009> Answer(const QByteArray& body, bool reportsErrorCode = true,
                                  const QString& prefixes = PvpojPrefixes)
{
    TTestGatewayReply reply;
    reply.Qualifier = QStringLiteral("response");
    reply.Body = body;
    // The envelope says "response" and has no GovTalk errors, so every error a test finds comes
    // from the body.
    const QByteArray message =
        "<GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\"><Header><MessageDetails>"
        "<Qualifier>response</Qualifier><Function>submit</Function><CorrelationID>X</CorrelationID>"
        "</MessageDetails></Header><GovTalkDetails/><Body>"
        + body + "</Body></GovTalkMessage>";
    const PureRef<TGovTalkResponse> govTalk = PureNew<TGovTalkResponse>();
    govTalk->LoadFromText(QString::fromUtf8(message));
    const PureRef<TCsszResponse2009> response = PureNew<TCsszResponse2009>(prefixes);
    response->ReportsErrorCode = reportsErrorCode;
    response->LoadFromGovTalk(govTalk.get());
    return response;
}

// The sequence number goes first and the last column stays empty, the reverse of the 2005 records.
// Items count as errors unless a test gives another result.
TTestResultItem Item(const QString& sqnr, const QString& errNum, const QString& errMsg,
                     const QString& result = QStringLiteral("ERROR"))
{
    return {sqnr, result, errNum, errMsg, QString()};
}

} // namespace

TEST(CsszErrorMessage, ReadsPrefixCodeFieldsAndText)
{
    struct TCase
    {
        QString Message;
        QString Text;
        int Code;
        QString FieldName;
    };
    // In the first case the prefix is dropped, 123 before the dash becomes the code, and the
    // bracketed path moves from the text to the field name. Prefixes match in any letter case, and
    // several paths are joined with a comma. Brackets without a leading slash stay in the text. A
    // number alone gives a code and an empty text. An unclosed path runs to the end, and the space
    // before it remains.
    const TCase cases[] = {
        {QStringLiteral("PVPOJ25: 123 - Chybný údaj (/PVPOJ/x/y) v souboru"), QStringLiteral("Chybný údaj v souboru"),
         123, QStringLiteral("/PVPOJ/x/y")},
        {QStringLiteral("pvpoj: 7-Údaj ('/a/b') a (/c) chybí"), QStringLiteral("Údaj a chybí"), 7,
         QStringLiteral("/a/b, /c")},
        {QStringLiteral("Chybí (viz pokyny) datum"), QStringLiteral("Chybí (viz pokyny) datum"), NullInteger, QString()},
        {QStringLiteral("  NEMPRI: 12  "), QString(), 12, QString()},
        {QStringLiteral("Neuzavřená (/a/b"), QStringLiteral("Neuzavřená "), NullInteger, QStringLiteral("/a/b")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message.toStdString());
        const TCsszErrorMessage message =
            ParseCsszErrorMessage(c.Message, QString(PvpojPrefixes + QStringLiteral("|NEMPRI:")).split(u'|'));
        EXPECT_EQ(message.Text, c.Text);
        EXPECT_EQ(message.Code, c.Code);
        EXPECT_EQ(message.FieldName, c.FieldName);
    }
}

TEST(CsszErrorMessage, HtmlEscapesTheTextAndMarksQuotedParts)
{
    struct TCase
    {
        QString Text;
        int Code;
        QString FieldName;
        QString Html;
    };
    // Text is escaped inside and outside the marked parts, as "A & B" and the script tag show. In
    // the second case the apostrophe opens a part that the double quote ends, and the later
    // apostrophe stays as text. The details at the end name the code and the field, leave out the
    // code when it is NullInteger, and disappear when both are missing.
    const TCase cases[] = {
        {QStringLiteral("Znak 'x' a hodnota \"abc\""), NullInteger, QString(),
         QStringLiteral("Znak 'x' a hodnota <span class=\"Name\">abc</span>")},
        {QStringLiteral("Pole 'a \"bc\" d' <script>"), 5, QStringLiteral("/a/b"),
         QStringLiteral("Pole <span class=\"Name\">a </span><span class=\"Name\">bc</span> d' &lt;script&gt; "
                        "<span class=\"ExpertsDetails\">(kód: 5, údaj: /a/b)</span>")},
        {QStringLiteral("Firma \"A & B\""), NullInteger, QStringLiteral("/x"),
         QStringLiteral("Firma <span class=\"Name\">A &amp; B</span> <span class=\"ExpertsDetails\">(údaj: /x)</span>")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        TCsszErrorMessage message;
        message.Text = c.Text;
        message.Code = c.Code;
        message.FieldName = c.FieldName;
        EXPECT_EQ(message.ToHtml(QStringLiteral("Name"), QStringLiteral("ExpertsDetails")), c.Html);
    }
}

TEST(CsszResponse2009, ReadsGeneralErrorMessagesAndFormErrors)
{
    // An empty sequence number and "0" both mean the whole message, while other numbers name a
    // form. The last two arguments give the general error, with the code 300 and its text.
    const PureRef<TCsszResponse2009> response = Answer(TestCsszResultBody(
        {Item(QString(), QStringLiteral("45"), QString()),
         Item(QStringLiteral("0"), QStringLiteral("9"), QStringLiteral("PVPOJ: 1 - První; 2 - Druhá \"a;b\"")),
         Item(QStringLiteral("2"), QStringLiteral("17"), QStringLiteral("Chybné datum (/PVPOJ/datum)")),
         Item(QStringLiteral("2"), QStringLiteral("18"), QStringLiteral("33 - Jiná chyba")),
         Item(QStringLiteral("3"), QStringLiteral("19"), QStringLiteral("Jen varování"), QStringLiteral("WARNING")),
         Item(QStringLiteral("4"), QStringLiteral("20"), QStringLiteral("V pořádku"), QStringLiteral("OK")),
         Item(QStringLiteral("5"), QString(), QString())},
        nullptr, QString(), QString(), 300, QStringLiteral("PVPOJ25: Duplicitní podání")));

    ASSERT_EQ(response->GeneralErrors().size(), 1u);
    EXPECT_EQ(response->GeneralErrors()[0].Text, QStringLiteral("Duplicitní podání"));
    EXPECT_EQ(response->GeneralErrors()[0].Code, 300);

    const TCsszErrorMessageList& messages = response->MessageErrors();
    // Two items give three messages. The first has no text, so its number 45 serves both as the
    // code and in the made-up sentence. The second is split at the semicolon, but not at the one
    // between double quotes.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].Text, QStringLiteral("Chyba číslo 45 (server úřadu nevrátil podrobnější popis)."));
    EXPECT_EQ(messages[0].Code, 45);
    EXPECT_EQ(messages[1].Text, QStringLiteral("První"));
    EXPECT_EQ(messages[1].Code, 1);
    // Two messages: the item's number belongs to neither.
    EXPECT_EQ(messages[2].Text, QStringLiteral("Druhá \"a;b\""));
    EXPECT_EQ(messages[2].Code, 2);

    const TCsszFormErrorList& forms = response->FormErrors();
    // Form 2 appears twice because each item keeps its own entry and entries of one form aren't
    // merged. The warning for form 3 counts, the OK item for form 4 doesn't, and form 5 is left
    // out because its error has neither number nor text.
    ASSERT_EQ(forms.size(), 3u);
    EXPECT_EQ(forms[0].SequenceNumber, QStringLiteral("2"));
    ASSERT_EQ(forms[0].Messages.size(), 1u);
    // This text has no code of its own, so the item's number 17 is used.
    EXPECT_EQ(forms[0].Messages[0].Code, 17);
    EXPECT_EQ(forms[0].Messages[0].FieldName, QStringLiteral("/PVPOJ/datum"));
    EXPECT_EQ(forms[1].SequenceNumber, QStringLiteral("2"));
    // A code in the text comes before the item's number: 33 from the text wins over 18.
    EXPECT_EQ(forms[1].Messages[0].Code, 33);
    EXPECT_EQ(forms[2].SequenceNumber, QStringLiteral("3"));
    EXPECT_EQ(forms[2].Messages[0].Text, QStringLiteral("Jen varování"));

    // Read again from storage: still one general error.
    response->LoadFromElement(response->GetDocument().DocumentElement());
    // Reading again must replace the lists: if it added to them, there would be two general errors
    // and six messages.
    EXPECT_EQ(response->GeneralErrors().size(), 1u);
    EXPECT_EQ(response->MessageErrors().size(), 3u);
}

TEST(CsszResponse2009, TheErrorCodeFollowsTheKindsChoice)
{
    struct TCase
    {
        const char* Name;
        QByteArray Body;
        bool Reports;
        int Code;
    };
    const int maxInt = std::numeric_limits<int>::max();
    // Zero means either no error or a kind that doesn't report the code, so the same 1046 gives
    // 1046 or 0 depending on the flag. An error without a usable code must not look like success:
    // a message for the whole filing gives NullInteger, a form's message the largest int. The "x"
    // in that case is an item number that can't be read as a number. Both forms of the error
    // protocol go through the same reading.
    const TCase cases[] = {
        {"accepted", TestCsszResultBody({Item(QStringLiteral("1"), QString(), QString(), QStringLiteral("OK"))}), true, 0},
        {"general error", TestCsszResultBody({}, nullptr, QString(), QString(), 1046, QStringLiteral("x")), true, 1046},
        {"general error, kind without the code", TestCsszResultBody({}, nullptr, QString(), QString(), 1046, QString()),
         false, 0},
        {"message without a code", TestCsszResultBody({Item(QString(), QString(), QStringLiteral("Bez kódu"))}), true,
         NullInteger},
        {"form message", TestCsszResultBody({Item(QStringLiteral("1"), QString(), QStringLiteral("12 - Chyba"))}), true, 12},
        {"form message without a code",
         TestCsszResultBody({Item(QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("Chyba"))}), true, maxInt},
        {"errors, kind without the code",
         TestCsszResultBody({Item(QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("Chyba"))}), false, 0},
        {"error protocol", TestCsszErrorResponseBody({Item(QStringLiteral("2"), QStringLiteral("8"), QString())}), true, 8},
        {"error protocol's application error", TestCsszErrorResponseBody({}, 17810, QStringLiteral("Šifrování")), true,
         17810},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Answer(c.Body, c.Reports)->GetErrorCode(), c.Code);
    }
}

TEST(CsszSign, ReadsTheTimeStampsTheGatewayWrites)
{
    struct TCase
    {
        QString Date;
        QString Time;
        TDateTime Expected;
    };
    // The date may have dashes, spaces or no separators, and with separators the month and day may
    // have one digit. With AM or PM, 12 is the special hour: 12:00:00 AM is hour 0, and 12:30:00
    // pm stays 12:30. Without either the time is read on the 24-hour clock. Spaces around the
    // parts are ignored.
    const TCase cases[] = {
        {QStringLiteral("2025-03-04"), QStringLiteral("1:05:09 PM"), EncodeDateTime(2025, 3, 4, 13, 5, 9)},
        {QStringLiteral("2025 03 04"), QStringLiteral("12:00:00 AM"), EncodeDateTime(2025, 3, 4, 0, 0, 0)},
        {QStringLiteral("20250304"), QStringLiteral("12:30:00 pm"), EncodeDateTime(2025, 3, 4, 12, 30, 0)},
        {QStringLiteral(" 2025-3-4 "), QStringLiteral(" 23 : 59 : 58 "), EncodeDateTime(2025, 3, 4, 23, 59, 58)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(QString(c.Date + u' ' + c.Time).toStdString());
        EXPECT_EQ(ReadCsszTimeStamp(c.Date, c.Time), c.Expected);
    }
    // Each pair breaks one rule: a month of 13, seven digits instead of eight, missing seconds,
    // and an hour of 25.
    const std::pair<QString, QString> bad[] = {
        {QStringLiteral("2025-13-01"), QStringLiteral("10:00:00")},
        {QStringLiteral("2025031"), QStringLiteral("10:00:00")},
        {QStringLiteral("2025-03-04"), QStringLiteral("10:00")},
        {QStringLiteral("2025-03-04"), QStringLiteral("25:00:00")},
    };
    for (const auto& [date, time] : bad) {
        SCOPED_TRACE(QString(date + u' ' + time).toStdString());
        // A try block is used because the start of the error's details is checked as well as its
        // type. ADD_FAILURE doesn't end the test, so the remaining pairs still run.
        try {
            ReadCsszTimeStamp(date, time);
            ADD_FAILURE() << "read";
        } catch (const ECryptoError& e) {
            EXPECT_TRUE(e.Details().startsWith(QStringLiteral("Read sign timestamp error: "))) << e.Details().toStdString();
        }
    }
}

TEST(CsszSign, TheSignatureIsVerifiedWithTheCertificateItCarries)
{
    TTestCertificateSpec outsider;
    outsider.Subject = {{QStringLiteral("C"), QStringLiteral("CZ")}, {QStringLiteral("CN"), QStringLiteral("Mimo CA")}};
    // A self-signed certificate has no issuer in the test CA, which is what the second case needs.
    outsider.SelfSigned = true;
    struct TCase
    {
        const char* Name;
        const TTestIdentity* Signer;
        QString CommonName;
    };
    // Both signers must be read alike: the signature is checked with the certificate inside it,
    // and the test CA doesn't have to have issued that certificate.
    const TCase cases[] = {
        {"the test authority", &TTestPki::Instance().AuthoritySigning(), QStringLiteral("Potvrzení podání")},
        {"a certificate outside the test CA", &TTestPki::Instance().Issue(QStringLiteral("outsider"), outsider),
         QStringLiteral("Mimo CA")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const PureRef<TCsszResponse2009> response =
            Answer(TestCsszResultBody({}, c.Signer, QStringLiteral("2025-03-04"), QStringLiteral("1:05:09 PM")));
        TCsszSign& sign = response->Sign();
        ASSERT_TRUE(sign.Signed());
        EXPECT_EQ(sign.TimeStamp(), EncodeDateTime(2025, 3, 4, 13, 5, 9));
        EXPECT_EQ(sign.GetCertificate()->GetSubjectName().GetCommonName(), c.CommonName);
    }

    const PureRef<TCsszResponse2009> unsigned_ = Answer(TestCsszResultBody({}));
    // An answer without a signature still has a sign object, which can be asked without an error
    // and gives a time of 0 and an empty value.
    EXPECT_FALSE(unsigned_->Sign().Signed());
    EXPECT_EQ(unsigned_->Sign().TimeStamp(), 0);
    EXPECT_TRUE(unsigned_->Sign().SignatureValue().isEmpty());

    // One byte of the signed content changed on the way.
    QByteArray body = TestCsszResultBody({}, &TTestPki::Instance().AuthoritySigning(), QStringLiteral("2025-03-04"),
                                         QStringLiteral("10:00:00"));
    // The 16 is the length of the opening tag, so start points to the first Base64 character.
    const qsizetype start = body.indexOf("<SignatureValue>") + 16;
    QByteArray signature = QByteArray::fromBase64(body.mid(start, body.indexOf("</SignatureValue>") - start));
    // The signed content is readable inside the decoded signature, so the date can be found there.
    // Changing its first digit turns 2025 into 3025 and keeps the length, so the structure around
    // it still parses and the verification is what has to fail.
    signature[signature.indexOf("2025-03-04")] = '3';
    body.replace(start, body.indexOf("</SignatureValue>") - start, signature.toBase64());
    // Loading stands outside the try block, so the changed answer must still load. The error is
    // expected when the certificate is asked for.
    const PureRef<TCsszResponse2009> changed = Answer(body);
    try {
        changed->Sign().GetCertificate();
        FAIL() << "a changed signature verified";
    } catch (const ECryptoError& e) {
        EXPECT_TRUE(e.Details().startsWith(QStringLiteral("Verify sign signature error: "))) << e.Details().toStdString();
    }
}

TEST(CsszOfficeSetup, TheShippedCertificateReplacesTheStoredOne)
{
    TestFolder data;
    TestAppPaths paths;
    RegisterChannels(data.Path());
    const std::unique_ptr<TOfficeSetup> setup = TCsszOffice::Instance()->CreateSetup();
    EXPECT_EQ(setup->OfficeId(), QStringLiteral("CSSZ"));
    // This is the same object as setup under its own type, so a certificate set through it is seen
    // by the checks made through setup. A cast to a reference throws if the office creates another
    // type.
    TCsszOfficeSetup& cssz = dynamic_cast<TCsszOfficeSetup&>(*setup);

    TSetupErrors errors;
    // No certificate file is in the folder yet, so the defaults leave the certificate unset, and
    // the check reports that as its single error, without a remedy.
    setup->ApplyDefaults();
    setup->CheckSetup(errors);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].Text, QStringLiteral("Šifrovací certifikát ČSSZ: Certifikát není nastaven.<br>menu <font "
                                             "color=\"#007000\">Údržba » Technické nastavení » Podání pro ČSSZ</font>"));
    EXPECT_EQ(errors[0].Remedy, nullptr);

    // QFile::copy doesn't overwrite, so it succeeds just when no file of this name is there. The
    // defaults must then be applied again, since the first call ran before the file existed.
    ASSERT_TRUE(QFile::copy(TestCsszEncryption().DerFile, paths.GetCertificatesFolder() + QStringLiteral("CsszEncrypt.cer")));
    setup->ApplyDefaults();
    // The list is emptied before each new check, so that the counts cover that check alone.
    errors.clear();
    setup->CheckSetup(errors);
    EXPECT_TRUE(errors.isEmpty());
    TXmlDocument settings = TXmlDocument::Create();
    ASSERT_TRUE(settings.LoadXml(QStringLiteral("<Setup/>")));
    setup->Save(settings.DocumentElement());
    // The second setup gets no defaults, so the comparison depends on what Load takes from the
    // saved settings.
    const std::unique_ptr<TOfficeSetup> loaded = TCsszOffice::Instance()->CreateSetup();
    loaded->Load(settings.DocumentElement());
    EXPECT_TRUE(dynamic_cast<TCsszOfficeSetup&>(*loaded).EncryptionCertificate()->SameAs(cssz.EncryptionCertificate().get()));

    // An expired certificate in place: only a program update mends it.
    const PureRef<TStoredCertificate> expired = PureNew<TStoredCertificate>(TCertificatePurpose::Encryption);
    expired->LoadFromFile(TTestPki::Instance().Expired().DerFile, QString());
    cssz.SetEncryptionCertificate(expired.get());
    errors.clear();
    setup->CheckSetup(errors);
    ASSERT_EQ(errors.size(), 1);
    // Just the beginning of the text is compared, while the remedy must be the program update
    // itself.
    EXPECT_TRUE(errors[0].Text.startsWith(QStringLiteral("Šifrovací certifikát ČSSZ: Doba platnosti certifikátu vypršela.")));
    EXPECT_EQ(errors[0].Remedy, ProgramUpdateRemedy());

    // A plain TEST has no TearDown, so the services that RegisterChannels set are emptied here,
    // before later tests of the process run.
    CsszOfficeSetupService.Set({});
    GovTalkCommunicatorService.Set({});
    ChannelServices.Set({});
    CertificateStoresFolderService.Set({});
}

// The ČSSZ's published encryption certificate the program carries.
TEST(CsszOfficeSetup, TheCarriedCertificateIsTheCsszsAndWarnsNearItsEnd)
{
    // The build must define the source root as a string literal, because it is joined with the
    // rest of the path at compile time. The file is read from the source tree, not from an
    // installed copy.
    const QString carried = QStringLiteral(DOKALIS_SOURCE_ROOT "/resources/CsszEncrypt.cer");
    QFile file(carried);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The digest covers the whole file, so a new certificate in the resources needs a new value
    // here too.
    EXPECT_EQ(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex(),
              QByteArray("e409bab6924458e5983ebe002f8d1f90b848f17f6f2cb9a3eaf01a92b2146b70"));
    const PureRef<TStoredCertificate> certificate = PureNew<TStoredCertificate>(TCertificatePurpose::Encryption);
    certificate->LoadFromFile(carried, QString());
    // This depends on the clock: the test fails once the carried certificate has run out, which
    // shows that it must be replaced.
    EXPECT_TRUE(certificate->IsValidAt(Now()));

    TTestCertificateSpec endingSoon;
    endingSoon.Subject = {{QStringLiteral("C"), QStringLiteral("CZ")}, {QStringLiteral("CN"), QStringLiteral("DIS.CSSZ.TEST")}};
    // One day less than the limit puts the end just inside the warning period. Because it is
    // derived from the constant, it stays right when the limit changes.
    endingSoon.ValidToDays = TCsszOfficeSetup::CarriedCertificateWarningDays - 1;
    endingSoon.Encryption = true;
    endingSoon.WithKey = false;
    // For the carried certificate the expectation is computed from today's date, so the test holds
    // both before and during its warning period. The issued certificate is always inside that
    // period and makes sure the warning is tried on any day.
    const struct
    {
        QString File;
        bool Warns;
    } cases[] = {
        {carried, certificate->GetValidTo() - Now() < TCsszOfficeSetup::CarriedCertificateWarningDays},
        {TTestPki::Instance().Issue(QStringLiteral("cssz-ending"), endingSoon).DerFile, true},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that each pass has its own paths. The copy would fail if the
        // file of the pass before were still in place.
        TestAppPaths paths;
        ASSERT_TRUE(QFile::copy(c.File, paths.GetCertificatesFolder() + QStringLiteral("CsszEncrypt.cer")));
        // The capture has to exist before ApplyDefaults, which writes the warning.
        const TLogCapture log(AppLog(), TPureLogLevel::Warning);
        TCsszOfficeSetup setup;
        setup.ApplyDefaults();
        // A certificate near its end is still taken over: the warning doesn't stop it from being
        // used.
        EXPECT_FALSE(setup.EncryptionCertificate()->IsEmpty());
        EXPECT_EQ(log.Lines().join(u'\n').contains(QStringLiteral("carried with the program is valid until")), c.Warns)
            << c.File.toStdString();
    }
}
