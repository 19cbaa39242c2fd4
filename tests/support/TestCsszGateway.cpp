/*
 * Plays the server side of a GovTalk exchange over a local HTTPS peer. Answer parses each request,
 * opens the encrypted and signed envelope of a submission, and replies from the test's script or,
 * once that is used up, from defaults. Requests, script and the last opened submission are shared
 * state under one mutex. The free functions build what such exchanges carry: the sender's
 * envelope, result and error bodies, and compressed status answers. TestCsszEnvelope and Open are
 * the two halves of one format and must change together.
 */
#include "tests/support/TestCsszGateway.h"

#include "tests/support/TestEpoPeer.h"
#include "tests/support/TestOpenSsl.h"
#include "tests/support/TestPki.h"

#include <QHash>
#include <QUrl>
#include <QXmlStreamReader>
#include <openssl/err.h>
#include <openssl/objects.h>
#include <zlib.h>

namespace {

const QString Envelope = QStringLiteral("http://www.govtalk.gov.uk/CM/envelope");

// Signature and Body hold the base64 text as it stood in the XML, line breaks included; Open
// decodes them. Valid is about the outer message alone and says nothing of the envelope.
struct TReadMessage
{
    TTestGatewayRequest Request;
    QByteArray Signature;
    QByteArray Body;
    bool Valid = false;
};

// The fields of a GovTalk message and the texts of its envelope's
// "Signature" and "Body", found by local name.
TReadMessage ReadMessage(const QByteArray& bytes)
{
    TReadMessage message;
    QXmlStreamReader reader(bytes);
    // The names of the open elements from the root down to the current one; texts are assigned by
    // the end of this path.
    QStringList path;
    QString keyType;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            path.append(reader.name().toString());
            // The type is kept until the element's text arrives, as the attributes are gone by
            // then. A Key of type "A" with text "1" is stored as "A=1".
            if (path.last() == u"Key")
                keyType = reader.attributes().value(QStringLiteral("Type")).toString();
            if (path.size() > 2 && path[path.size() - 2] == u"Body" && path.last() == u"Message")
                message.Request.RecordKind = reader.attributes().value(QStringLiteral("eType")).toString();
        } else if (reader.isEndElement()) {
            path.removeLast();
        } else if (reader.isCharacters() && !path.isEmpty()) {
            const QString& name = path.last();
            const QString text = reader.text().toString();
            // Parent and depth tell the envelope's parts from the outer ones: GovTalkMessage/Body
            // has depth 2 and is passed over, GovTalkMessage/Body/Message/Body has depth 4 and
            // matches. Texts are appended because the reader may deliver one text in several
            // pieces.
            if (path.size() > 3 && path[path.size() - 2] == u"Header" && name == u"Signature")
                message.Signature += text.toLatin1();
            else if (path.size() > 3 && path[path.size() - 2] == u"Message" && name == u"Body")
                message.Body += text.toLatin1();
            else if (name == u"Function")
                message.Request.Function += text;
            else if (name == u"Qualifier")
                message.Request.Qualifier += text;
            else if (name == u"Class")
                message.Request.Class += text;
            else if (name == u"CorrelationID")
                message.Request.CorrelationId += text;
            else if (name == u"Key")
                message.Request.Keys.append(keyType + u'=' + text);
        }
    }
    // A syntax error ends the loop early and leaves the fields read so far, so callers that care
    // must look at Valid.
    message.Valid = !reader.hasError() && !message.Request.Function.isEmpty();
    return message;
}

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// Builds a whole reply around the given body. The body is joined as bytes after the rest has
// become UTF-8, so it arrives exactly as the test supplied it, markup included.
QByteArray Message(const TTestGatewayReply& reply, const QString& correlationId, const QString& endPoint)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    if (!reply.Comment.isEmpty())
        xml += QStringLiteral("<!--%1-->").arg(reply.Comment);
    // All values go in through one arg call, which replaces the places in a single pass; a "%1"
    // inside a value is therefore left alone. A negative PollInterval leaves the attribute out,
    // while 0 is written.
    xml += QStringLiteral("<GovTalkMessage xmlns=\"%1\">"
                                 "<EnvelopeVersion>2.0</EnvelopeVersion><Header><MessageDetails>"
                                 "<Class>VREP</Class><Qualifier>%2</Qualifier><Function>%3</Function>"
                                 "<CorrelationID>%4</CorrelationID><ResponseEndPoint%5>%6</ResponseEndPoint>"
                                 "<Transformation>XML</Transformation></MessageDetails><SenderDetails/></Header>"
                                 "<GovTalkDetails><Keys/>")
                      .arg(Envelope, reply.Qualifier, reply.Function, Escaped(correlationId),
                           reply.PollInterval < 0 ? QString()
                                                  : QStringLiteral(" PollInterval=\"%1\"").arg(reply.PollInterval),
                           Escaped(endPoint));
    // A number or a type is enough for the error block; a text alone does not bring it about.
    if (reply.ErrorNumber != 0 || !reply.ErrorType.isEmpty())
        xml += QStringLiteral("<GovTalkErrors><Error><RaisedBy>Gateway</RaisedBy><Number>%1</Number>"
                              "<Type>%2</Type><Text>%3</Text><Location/></Error></GovTalkErrors>")
                   .arg(reply.ErrorNumber)
                   .arg(Escaped(reply.ErrorType), Escaped(reply.ErrorText));
    xml += QStringLiteral("</GovTalkDetails><Body>");
    return xml.toUtf8() + reply.Body + "</Body></GovTalkMessage>";
}

// Breaks base64 into lines of 64 characters with no break after the last: 130 characters give
// lines of 64, 64 and 2, and empty input stays empty.
QByteArray Wrapped(const QByteArray& base64)
{
    QByteArray lines;
    for (qsizetype at = 0; at < base64.size(); at += 64) {
        if (at > 0)
            lines += "\r\n";
        lines += base64.mid(at, 64);
    }
    return lines;
}

// Each attribute brings its own leading space, so callers can put the result right behind the
// element name. Empty fields are left out: Col1 "1" and Result "OK" alone give ' col1="1"
// result="OK"'.
QString ItemAttributes(const TTestResultItem& item)
{
    QString attributes;
    const std::pair<const char*, QString> values[] = {
        {"col1", item.Col1}, {"sqnr", item.Sqnr}, {"result", item.Result}, {"errNum", item.ErrNum}, {"errMsg", item.ErrMsg}};
    for (const auto& [name, value] : values)
        if (!value.isEmpty())
            attributes += QStringLiteral(" %1=\"%2\"").arg(QLatin1StringView(name), Escaped(value));
    return attributes;
}

// Gives nothing when the number is 0 and the text is empty, so callers can add the result
// unconditionally. Unlike in Message, a text alone is enough here.
QString ErrorElement(int number, const QString& text)
{
    if (number == 0 && text.isEmpty())
        return QString();
    return QStringLiteral("<Error><RaisedBy>AAS</RaisedBy><Number>%1</Number><Type>business</Type><Text>%2</Text>"
                          "</Error>")
        .arg(number)
        .arg(Escaped(text));
}

// The record kind each employer-report class must carry.
const QHash<QString, QString> JehlaRecordKinds{{QStringLiteral("CSSZ_JMHZ"), QStringLiteral("JMHZ25")},
                                                {QStringLiteral("CSSZ_DZMH"), QStringLiteral("DZMH25")}};

TTestGatewayReply Refusal(int number, const QString& text)
{
    TTestGatewayReply refused;
    refused.Qualifier = QStringLiteral("error");
    refused.ErrorNumber = number;
    refused.ErrorType = QStringLiteral("fatal");
    refused.ErrorText = text;
    return refused;
}

} // namespace

QString TestJehlaProtocolComment(const QString& state, const QString& submissionId)
{
    return QStringLiteral("\nStav podání: %1\nIdentifikátor podání (ČSSZ): %2\n").arg(state, submissionId);
}

// The envelope is encrypted to this certificate and opened with its key, so both sides must take
// the identity from here.
const TTestIdentity& TestCsszEncryption()
{
    TTestCertificateSpec spec;
    spec.Subject = {{QStringLiteral("C"), QStringLiteral("CZ")},
                    {QStringLiteral("O"), QStringLiteral("ČR - Česká správa sociálního zabezpečení")},
                    {QStringLiteral("CN"), QStringLiteral("Testovací šifrování ČSSZ")}};
    spec.Encryption = true;
    return TTestPki::Instance().Issue(QStringLiteral("CsszEncryptTest"), spec);
}

// Signature and encryption are both made from the plain content and stand side by side: the
// signature is not encrypted and does not cover the encrypted body. Open therefore has to decrypt
// before it can verify.
QByteArray TestCsszEnvelope(const QByteArray& content, const TTestIdentity& signer)
{
    const TOwned<X509> signerCertificate = ReadCertificate(signer.CertificateFile);
    const TOwned<EVP_PKEY> key = ReadPrivateKey(signer.KeyFile);
    const TOwned<BIO> signedIn = MemoryOf(content);
    // CMS_BINARY keeps OpenSSL from rewriting line ends, which would change the signed bytes.
    // CMS_DETACHED leaves the content out of the signature, and CMS_NOATTR makes the signature
    // cover the content's digest directly. The signer's certificate is included, which is where
    // Open's verification finds it.
    const TOwned<CMS_ContentInfo> signature(CMS_sign(signerCertificate.get(), key.get(), nullptr, signedIn.get(),
                                                     CMS_BINARY | CMS_DETACHED | CMS_NOATTR | CMS_NOSMIMECAP));
    const TOwned<STACK_OF(X509)> recipients(sk_X509_new_null());
    // The stack stores a bare pointer, so release() is needed: a temporary still owning the
    // certificate would free it at the end of this statement.
    sk_X509_push(recipients.get(), ReadCertificate(TestCsszEncryption().CertificateFile).release());
    // Signing has read the first BIO to its end, so encryption needs a fresh one.
    const TOwned<BIO> encryptedIn = MemoryOf(content);
    const TOwned<CMS_ContentInfo> enveloped(
        CMS_encrypt(recipients.get(), encryptedIn.get(), EVP_des_ede3_cbc(), CMS_BINARY));
    const QString dataType = QStringLiteral("xmlns:dt=\"urn:schemas-microsoft-com:datatypes\" dt:dt=\"bin.base64\"");
    return QStringLiteral("<Message version=\"1.2\" eType=\"TEST\" xmlns=\"urn:test:cssz:envelope\"><Header>"
                          "<Signature %1>")
               .arg(dataType)
               .toUtf8()
           + Wrapped(CmsDer(signature.get()).toBase64())
           + QStringLiteral("</Signature><Vendor productName=\"Dokalis\" version=\"7.03\"/></Header>"
                            "<Body encrypted=\"yes\" contentEncoding=\"raw\" %1>")
                 .arg(dataType)
                 .toUtf8()
           + CmsDer(enveloped.get()).toBase64() + "</Body></Message>";
}

namespace {

// Decrypts the body, verifies the signature over the result, then reads out digest name and
// signer. The output arguments are set after both checks have passed, so on false they keep their
// old values.
bool Open(const QByteArray& signatureBase64, const QByteArray& bodyBase64, QByteArray& content, QString& digest,
          QByteArray* signerDer = nullptr)
{
    const TTestIdentity& cssz = TestCsszEncryption();
    const QByteArray encrypted = QByteArray::fromBase64(bodyBase64);
    const TOwned<BIO> encryptedIn = MemoryOf(encrypted);
    const TOwned<CMS_ContentInfo> enveloped(d2i_CMS_bio(encryptedIn.get(), nullptr));
    const TOwned<X509> certificate = ReadCertificate(cssz.CertificateFile);
    const TOwned<EVP_PKEY> key = ReadPrivateKey(cssz.KeyFile);
    const TOwned<BIO> decrypted(BIO_new(BIO_s_mem()));
    // Bytes that are no CMS structure give a null pointer, which must be caught before decrypting.
    // The error queue is cleared because OpenSSL keeps it per thread, and leftovers could be
    // mistaken for the failure of a later call, such as one of a TLS connection.
    if (!enveloped || CMS_decrypt(enveloped.get(), key.get(), certificate.get(), nullptr, decrypted.get(), CMS_BINARY) != 1) {
        ERR_clear_error();
        return false;
    }
    const QByteArray plain = BytesOf(decrypted.get());
    const QByteArray signature = QByteArray::fromBase64(signatureBase64);
    const TOwned<BIO> signatureIn = MemoryOf(signature);
    const TOwned<CMS_ContentInfo> cms(d2i_CMS_bio(signatureIn.get(), nullptr));
    const TOwned<X509_STORE> store(X509_STORE_new());
    const TOwned<X509> ca = ReadCertificate(TTestPki::Instance().Ca().CertificateFile);
    // The test CA is the one trusted root, so a signer from another issuer fails. The store takes
    // its own reference to the certificate.
    X509_STORE_add_cert(store.get(), ca.get());
    // CMS_verify otherwise demands a certificate fit for S/MIME signing; this accepts signers
    // issued for other uses.
    X509_STORE_set_purpose(store.get(), X509_PURPOSE_ANY);
    const TOwned<BIO> plainIn = MemoryOf(plain);
    // The signature is detached, so the decrypted bytes are supplied as the content it must match.
    if (!cms || CMS_verify(cms.get(), nullptr, store.get(), plainIn.get(), nullptr, CMS_BINARY | CMS_DETACHED) != 1) {
        ERR_clear_error();
        return false;
    }
    X509_ALGOR* digestAlgorithm = nullptr;
    // Reads the first signer's digest algorithm. The pointers obtained here belong to the CMS
    // structure: they must not be freed and are valid while it lives. The name is OpenSSL's short
    // one, such as SHA256.
    CMS_SignerInfo_get0_algs(sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms.get()), 0), nullptr, nullptr,
                             &digestAlgorithm, nullptr);
    const ASN1_OBJECT* object = nullptr;
    X509_ALGOR_get0(&object, nullptr, nullptr, digestAlgorithm);
    digest = QString::fromLatin1(OBJ_nid2sn(OBJ_obj2nid(object)));
    content = plain;
    if (signerDer) {
        // The stack holds the envelope's own certificates: freed alone.
        STACK_OF(X509)* signers = CMS_get0_signers(cms.get());
        // With a null pointer passed in, i2d_X509 allocates the buffer itself, hence the
        // OPENSSL_free below, which accepts null too. The signers are known after a successful
        // verification, so this cannot move further up.
        unsigned char* der = nullptr;
        const int length = signers && sk_X509_num(signers) > 0 ? i2d_X509(sk_X509_value(signers, 0), &der) : 0;
        *signerDer = length > 0 ? QByteArray(reinterpret_cast<const char*>(der), length) : QByteArray();
        OPENSSL_free(der);
        sk_X509_free(signers);
    }
    return true;
}

} // namespace

bool OpenTestCsszEnvelope(const QByteArray& envelope, QByteArray& content, QString& digest)
{
    // ReadMessage looks for the envelope's parts at a depth of at least 4. Alone, the envelope's
    // Body would be at depth 2 and be missed, so a minimal outer message is put around it.
    const QByteArray message = "<GovTalkMessage><Header><MessageDetails><Function>submit</Function></MessageDetails>"
                               "</Header><Body>"
                               + envelope + "</Body></GovTalkMessage>";
    const TReadMessage read = ReadMessage(message);
    return Open(read.Signature, read.Body, content, digest);
}

QByteArray TestCsszResultBody(const QList<TTestResultItem>& items, const TTestIdentity* signer, const QString& date,
                              const QString& time, int errorNumber, const QString& errorText)
{
    QString xml = QStringLiteral("<Message xmlns=\"urn:test:cssz:answer\"><Header>");
    if (signer) {
        // The signature covers the date, one space and the time, not the result items. It is made
        // from the raw texts, while the XML below gets them escaped; a reader gets the signed form
        // back after parsing. Without a signer, date and time are left out as well.
        const QByteArray value = SignAttached((date + u' ' + time).toUtf8(), *signer).toBase64();
        xml += QStringLiteral("<Signature><SignatureValue>%1</SignatureValue><TimeStamp><date>%2</date>"
                              "<time>%3</time></TimeStamp></Signature>")
                   .arg(QString::fromLatin1(value), Escaped(date), Escaped(time));
    }
    xml += QStringLiteral("</Header><Body><ProcessingResult>") + ErrorElement(errorNumber, errorText)
           + QStringLiteral("<Details>");
    for (const TTestResultItem& item : items)
        xml += QStringLiteral("<Item%1/>").arg(ItemAttributes(item));
    xml += QStringLiteral("</Details></ProcessingResult></Body></Message>");
    return xml.toUtf8();
}

// Carries the same record fields as a result body, but as "rec" elements of a protocol, with the
// overall error in front of it.
QByteArray TestCsszErrorResponseBody(const QList<TTestResultItem>& records, int errorNumber, const QString& errorText)
{
    QString xml = QStringLiteral("<ErrorResponse><Application>") + ErrorElement(errorNumber, errorText)
                  + QStringLiteral("<Protocol><error>");
    for (const TTestResultItem& record : records)
        xml += QStringLiteral("<rec%1/>").arg(ItemAttributes(record));
    xml += QStringLiteral("</error></Protocol></Application></ErrorResponse>");
    return xml.toUtf8();
}

// The handler keeps this pointer, so the gateway must stay at its address while the peer lives.
TTestCsszGateway::TTestCsszGateway(const TTestIdentity& server)
    : FPeer(std::make_unique<TTestHttpsPeer>(server.CertificateFile, server.KeyFile,
                                             [this](const TTestHttpRequest& request) { return Answer(request); }))
{
}

TTestCsszGateway::~TTestCsszGateway() = default;

// Replaces what is left of an earlier script. Replies are used up one per request, and an empty
// list brings the defaults back.
void TTestCsszGateway::Script(const QList<TTestGatewayReply>& replies)
{
    QMutexLocker locker(&FLock);
    FScript = replies;
}

// Kept apart from the script and not used up: later connection tests get the same reply until
// another is set.
void TTestCsszGateway::ScriptConnectionTest(const TTestGatewayReply& reply)
{
    QMutexLocker locker(&FLock);
    FSignReply = reply;
}

QString TTestCsszGateway::Host() const
{
    return QStringLiteral("127.0.0.1:") + QString::number(FPeer->Port());
}

// Returns a copy taken under the lock. Submissions that were refused are in it; connection tests
// are not.
QList<TTestGatewayRequest> TTestCsszGateway::Requests() const
{
    QMutexLocker locker(&FLock);
    return FRequests;
}

// Stems from the latest submission that was accepted; a refused one leaves the earlier content,
// digest and signer in place.
QByteArray TTestCsszGateway::LastContent() const
{
    QMutexLocker locker(&FLock);
    return FLastContent;
}

QByteArray TTestCsszGateway::LastSigner() const
{
    QMutexLocker locker(&FLock);
    return FLastSigner;
}

QString TTestCsszGateway::LastDigest() const
{
    QMutexLocker locker(&FLock);
    return FLastDigest;
}

// A poll is answered with one item that is OK and a delete with its confirmation. Other requests,
// a new submission among them, get the reply with its initial values.
TTestGatewayReply TTestCsszGateway::Default(const TTestGatewayRequest& request)
{
    TTestGatewayReply reply;
    if (request.Function == u"submit" && request.Qualifier == u"poll") {
        reply.Qualifier = QStringLiteral("response");
        reply.Body = TestCsszResultBody({{QStringLiteral("1"), QStringLiteral("OK"), QString(), QString(), QString()}});
    } else if (request.Function == u"delete") {
        reply.Function = QStringLiteral("delete");
        reply.Qualifier = QStringLiteral("response");
    }
    return reply;
}

TTestHttpReply TTestCsszGateway::Answer(const TTestHttpRequest& http)
{
    TTestHttpReply reply;
    reply.Headers.emplaceBack("Content-Type", "text/xml; charset=utf-8");
    // Requests that do not fit the service, and unreadable messages further down, are answered at
    // HTTP level and not recorded. Later refusals are GovTalk messages.
    if (http.Method != "POST" || !http.Target.startsWith("/VREP/")
        || !http.Header("Content-Type").startsWith("text/xml")) {
        reply.Status = 404;
        reply.Reason = "Not Found";
        return reply;
    }
    TReadMessage message = ReadMessage(http.Body);
    message.Request.Target = http.Target;
    const QString ownAddress = FPeer->Url(QString::fromLatin1(http.Target));
    if (!message.Valid) {
        reply.Status = 400;
        reply.Reason = "Bad Request";
        return reply;
    }
    const TTestGatewayRequest& request = message.Request;
    // Held until the reply is built, so that number, recorded request and script entry of one
    // request belong together.
    QMutexLocker locker(&FLock);
    // A connection test is answered before the recording below: it takes no number and no script
    // entry, and its correlation ID stays empty.
    if (request.Function == u"submit" && request.Qualifier == u"request_sign") {
        TTestGatewayReply sign;
        sign.Qualifier = QStringLiteral("acknowledgement_sign");
        reply.Body = Message(FSignReply.value_or(sign), QString(), ownAddress);
        return reply;
    }
    FRequests.append(request);
    QString correlationId = request.CorrelationId;
    if (request.Function == u"submit" && request.Qualifier == u"request") {
        // A submission gets a new identifier, VREP-1, then VREP-2, and a refused one uses up its
        // number too. Other requests have their own identifier returned.
        correlationId = QStringLiteral("VREP-%1").arg(++FTransactions);
        QByteArray content;
        QString digest;
        QByteArray signer;
        if (!Open(message.Signature, message.Body, content, digest, &signer)) {
            reply.Body = Message(Refusal(1001, QStringLiteral("The envelope does not decrypt or verify.")),
                                 correlationId, ownAddress);
            return reply;
        }
        const auto recordKind = JehlaRecordKinds.find(request.Class);
        // Classes without an entry pass unchecked. CSSZ_JMHZ with the kind JMHZ25 goes through,
        // while with DZMH25 it is refused.
        if (recordKind != JehlaRecordKinds.end() && *recordKind != request.RecordKind) {
            reply.Body = Message(Refusal(1046, QStringLiteral("The record kind does not belong to the class.")),
                                 correlationId, ownAddress);
            return reply;
        }
        FLastContent = content;
        FLastDigest = digest;
        FLastSigner = signer;
    }
    // Taken after the checks, so a refused submission leaves the script untouched for the next
    // request.
    const TTestGatewayReply scripted = FScript.isEmpty() ? Default(request) : FScript.takeFirst();
    QString next = ownAddress;
    // A leading slash means a path on this peer and gets its address; other texts are used as they
    // are, and an empty one keeps the address the request came to.
    if (scripted.EndPoint.startsWith(u'/'))
        next = FPeer->Url(scripted.EndPoint);
    else if (!scripted.EndPoint.isEmpty())
        next = scripted.EndPoint;
    reply.Body = Message(scripted, correlationId, next);
    reply.Drop = scripted.Drop;
    return reply;
}

QByteArray JehlaTestGzip(const QByteArray& bytes)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest size the output can reach, so one deflate call with Z_FINISH
    // is enough; the array is cut to the real length afterwards. It needs the initialised stream
    // to compute this.
    QByteArray packed(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(bytes.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return packed;
}

QByteArray JehlaTestStatusAnswer(const QList<TJehlaTestStatusProtocol>& protocols, const QString& code)
{
    QString xml = QStringLiteral("<DZMHOdpoved xmlns=\"%1\"><stavMH><kod>%2</kod><nazev>Stav</nazev></stavMH>"
                                 "<protokoly>")
                      .arg(JehlaTestStatusNamespace, code);
    // Errors goes in as ready markup, so a test can supply whole error elements; an empty text
    // gives an empty list.
    for (const TJehlaTestStatusProtocol& protocol : protocols)
        xml += QStringLiteral("<protokol><idKonkretnihoPodani>%1</idKonkretnihoPodani><kod>%2</kod><nazev>%3"
                              "</nazev><chybySeznam>%4</chybySeznam></protokol>")
                   .arg(protocol.SubmissionId, protocol.Code, protocol.Name, protocol.Errors);
    return (xml + QStringLiteral("</protokoly></DZMHOdpoved>")).toUtf8();
}

// Compresses the answer first and then codes it in base64, as raw gzip bytes cannot stand in XML;
// a reader undoes this in reverse. The message and number attributes stay the same whatever the
// result.
QByteArray JehlaTestDzmhBody(const QByteArray& answer, const QString& result)
{
    return "<Message xmlns=\"urn:test:cssz:answer\"><Body><ProcessingResult result=\"" + result.toUtf8()
           + "\" errMsg=\"chyba\" errNumber=\"12\"><ProcessingResponse>" + JehlaTestGzip(answer).toBase64()
           + "</ProcessingResponse></ProcessingResult></Body></Message>";
}

// Both arguments are inserted as markup. The error element is written even without errors, so its
// mere presence does not mean a failure.
QByteArray JehlaTestDzmhResponse(const QByteArray& body, const QString& govTalkErrors)
{
    return "<GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\"><EnvelopeVersion>2.0</EnvelopeVersion>"
           "<Header><MessageDetails><Class>CSSZ_DZMH</Class><Qualifier>response</Qualifier><Function>submit"
           "</Function></MessageDetails></Header><GovTalkDetails><GovTalkErrors>"
           + govTalkErrors.toUtf8() + "</GovTalkErrors></GovTalkDetails><Body>" + body + "</Body></GovTalkMessage>";
}
