/*
 * Answers filing posts as a test has scripted them and keeps the last filing that verified. The
 * HTTPS peer's thread calls Answer for each request; it checks method and path, plays the
 * redirects, answers the empty connection test and passes the rest to AnswerFiling, which unwraps
 * signature, zip and form before it looks at the script's answer. The test thread may set the
 * script and read results meanwhile, so FLock guards FScript, FLastForm and FLastDigest.
 */
#include "tests/support/TestEpoPeer.h"

#include "tests/support/TestOpenSsl.h"
#include "tests/support/TestPki.h"

#include <openssl/err.h>
#include <openssl/objects.h>
#include <zip.h>

namespace {

QByteArray ErrorList(const QString& text)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Chyby><Chyba><Kod>1</Kod><Text>" + text.toHtmlEscaped().toUtf8()
           + "</Text></Chyba></Chyby>";
}

QByteArray ReceiptXml()
{
    // One arg call fills all five places in a single pass, so a percent sign in one value cannot
    // be taken for a later place.
    const QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Pisemnost><Podani Cislo=\"%1\" Heslo=\"%2\" "
                       "Datum=\"%3\" KC=\"%4\"/><Kontrola><Soubor Nazev=\"%5\"/></Kontrola></Pisemnost>")
            .arg(TTestEpoReceipt::Number(), TTestEpoReceipt::Password(), TTestEpoReceipt::Date(),
                 TTestEpoReceipt::ControlNumber(), TTestEpoReceipt::FileName());
    return xml.toUtf8();
}

TTestHttpReply Reply(int status, const QByteArray& reason, const QByteArray& type, const QByteArray& body)
{
    TTestHttpReply reply;
    reply.Status = status;
    reply.Reason = reason;
    reply.Body = body;
    // An empty type leaves the header out altogether, as in the redirects and the Empty answer.
    if (!type.isEmpty())
        reply.Headers.emplaceBack("Content-Type", type);
    return reply;
}

} // namespace

// Takes the signer's certificate from the message itself and accepts it only if it chains to the
// test CA. The outputs are written after the signature has verified, so a false return leaves both
// as they were.
bool VerifyTestSignedData(const QByteArray& message, QByteArray& content, QString& digest)
{
    const TOwned<BIO> in = MemoryOf(message);
    const TOwned<CMS_ContentInfo> cms(d2i_CMS_bio(in.get(), nullptr));
    if (!cms)
        return false;
    const TOwned<X509_STORE> store(X509_STORE_new());
    const TOwned<X509> ca = ReadCertificate(TTestPki::Instance().Ca().CertificateFile);
    X509_STORE_add_cert(store.get(), ca.get());
    // The user's certificate is one for signing documents, not for mail.
    X509_STORE_set_purpose(store.get(), X509_PURPOSE_ANY);
    const TOwned<BIO> out(BIO_new(BIO_s_mem()));
    if (CMS_verify(cms.get(), nullptr, store.get(), nullptr, out.get(), CMS_BINARY) != 1) {
        // Empties this thread's OpenSSL error queue, so that a later call does not come upon this
        // failure.
        ERR_clear_error();
        return false;
    }
    content = BytesOf(out.get());
    X509_ALGOR* digestAlgorithm = nullptr;
    CMS_SignerInfo_get0_algs(sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms.get()), 0), nullptr, nullptr,
                             &digestAlgorithm, nullptr);
    const ASN1_OBJECT* object = nullptr;
    X509_ALGOR_get0(&object, nullptr, nullptr, digestAlgorithm);
    digest = QString::fromLatin1(OBJ_nid2sn(OBJ_obj2nid(object)));
    return true;
}

// The form counts only when true is returned: it is resized before the read, so a short read
// leaves it changed.
bool ReadFormularFromZip(const QByteArray& zip, QByteArray& form)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 keeps the bytes in the caller's ownership: libzip reads them in place, so they must
    // outlive the archive.
    zip_source_t* source = zip_source_buffer_create(zip.constData(), static_cast<zip_uint64_t>(zip.size()), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        // A successful open hands the source to the archive; after a failed one it still has to be
        // freed here.
        zip_source_free(source);
        return false;
    }
    bool found = false;
    zip_stat_t stat;
    // Exactly one entry is accepted, of this name and deflated. A second file beside the form, or
    // an entry stored without compression, makes the whole filing fail.
    if (zip_get_num_entries(archive, 0) == 1 && zip_stat(archive, "Formular.xml", 0, &stat) == 0
        && stat.comp_method == ZIP_CM_DEFLATE) {
        if (zip_file_t* file = zip_fopen_index(archive, stat.index, 0)) {
            form.resize(static_cast<qsizetype>(stat.size));
            found = zip_fread(file, form.data(), stat.size) == static_cast<zip_int64_t>(stat.size);
            zip_fclose(file);
        }
    }
    zip_discard(archive);
    return found;
}

QByteArray SignAttached(const QByteArray& content, const TTestIdentity& signer)
{
    const TOwned<X509> certificate = ReadCertificate(signer.CertificateFile);
    const TOwned<EVP_PKEY> key = ReadPrivateKey(signer.KeyFile);
    const TOwned<BIO> in = MemoryOf(content);
    // Without CMS_DETACHED the content travels inside the message. CMS_BINARY keeps its bytes,
    // where the default would turn line ends into CR LF and so damage a zip. CMS_NOATTR makes the
    // signature cover the content directly, with no signed attributes.
    const TOwned<CMS_ContentInfo> cms(
        CMS_sign(certificate.get(), key.get(), nullptr, in.get(), CMS_BINARY | CMS_NOATTR | CMS_NOSMIMECAP));
    return CmsDer(cms.get());
}

QByteArray SignAsTestAuthority(const QByteArray& content)
{
    return SignAttached(content, TTestPki::Instance().AuthoritySigning());
}

TTestEpoPeer::TTestEpoPeer(const TTestIdentity& server, TTestTlsVersions versions)
    : FPeer(std::make_unique<TTestHttpsPeer>(
          server.CertificateFile, server.KeyFile, [this](const TTestHttpRequest& request) { return Answer(request); },
          versions))
{
}

// FPeer is declared last, so it is destroyed first and waits for its thread; no Answer can still
// be running when the lock and the script go.
TTestEpoPeer::~TTestEpoPeer() = default;

void TTestEpoPeer::SetScript(const TTestEpoScript& script)
{
    QMutexLocker locker(&FLock);
    FScript = script;
}

QString TTestEpoPeer::Host() const
{
    return QStringLiteral("127.0.0.1:") + QString::number(Port());
}

QByteArray TTestEpoPeer::LastForm() const
{
    QMutexLocker locker(&FLock);
    return FLastForm;
}

QString TTestEpoPeer::LastDigest() const
{
    QMutexLocker locker(&FLock);
    return FLastDigest;
}

TTestHttpReply TTestEpoPeer::Answer(const TTestHttpRequest& request)
{
    TTestEpoScript script;
    {
        // Works on a copy, so the lock is not held through the cryptography and a request sees one
        // script throughout, even if SetScript comes in between.
        QMutexLocker locker(&FLock);
        script = FScript;
    }
    const QByteArray redirectPath = "/redirect/";
    // The filing address counts as hop 0. A redirect path without a valid number also gives 0,
    // which the next check turns into a 404.
    const int hop = request.Target.startsWith(redirectPath) ? request.Target.mid(redirectPath.size()).toInt() : 0;
    if (request.Method != "POST" || (request.Target != "/dpr/epo_podani" && hop == 0))
        return Reply(404, "Not Found", "text/plain", "unknown");
    // With Redirects = 2 the filing address leads to "/redirect/1" and that to "/redirect/2",
    // where 2 < 2 fails and the post is answered. The body has not been looked at yet, so
    // connection tests are redirected too.
    if (hop < script.Redirects) {
        const QString base = script.LocationBase.isEmpty() ? QStringLiteral("https://") + Host() : script.LocationBase;
        TTestHttpReply reply = Reply(script.RedirectStatus, script.RedirectStatus == 301 ? "Moved Permanently" : "Found",
                                     "", "");
        reply.Headers.emplaceBack("Location", (base + QString::fromLatin1(redirectPath) + QString::number(hop + 1)).toUtf8());
        return reply;
    }
    if (request.Body.isEmpty())
        return Reply(200, "OK", "text/xml", ErrorList(QStringLiteral("Podání neobsahuje žádná data.")));
    if (request.Header("Content-Type") != "application/octet-stream")
        return Reply(415, "Unsupported Media Type", "text/plain", "octet-stream only");
    return AnswerFiling(request, script);
}

TTestHttpReply TTestEpoPeer::AnswerFiling(const TTestHttpRequest& request, const TTestEpoScript& script)
{
    QByteArray zip;
    QString digest;
    QByteArray form;
    // Both steps write to locals, so a signed message without a proper zip does not disturb the
    // last good filing. The refusal is an error list with status 200.
    if (!VerifyTestSignedData(request.Body, zip, digest) || !ReadFormularFromZip(zip, form))
        return Reply(200, "OK", "text/xml", ErrorList(QStringLiteral("Podpis podání není platný.")));
    {
        QMutexLocker locker(&FLock);
        FLastForm = form;
        FLastDigest = digest;
    }
    switch (script.Answer) {
    case TTestEpoAnswer::Receipt:
        return Reply(200, "OK", "application/octet-stream", SignAsTestAuthority(ReceiptXml()));
    case TTestEpoAnswer::BadSignature: {
        QByteArray receipt = SignAsTestAuthority(ReceiptXml());
        // Attached content lies in the DER unchanged, so the password can be found there.
        // Overwriting one letter keeps all lengths: the message still parses and only its
        // signature check fails.
        const qsizetype at = receipt.indexOf(TTestEpoReceipt::Password().toUtf8());
        receipt[at] = 'X';
        return Reply(200, "OK", "application/octet-stream", receipt);
    }
    case TTestEpoAnswer::Errors:
        return Reply(200, "OK", "text/xml", ErrorList(script.ErrorText));
    case TTestEpoAnswer::ErrorAttributes:
        return Reply(200, "OK", "text/xml",
                     QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Chyby><Chyba Typ=\"E\" Kod=\"12\" "
                                    "Text=\"%1\"/></Chyby>")
                         .arg(script.ErrorText.toHtmlEscaped())
                         .toUtf8());
    case TTestEpoAnswer::HandOver:
        // The hand-over password holds an ampersand, which unescaped would make the XML malformed.
        return Reply(200, "OK", "text/xml",
                     QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Odpoved><Potvrzeni ID_predani=\"%1\" "
                                    "Heslo=\"%2\"/></Odpoved>")
                         .arg(TTestEpoReceipt::HandOverId().toHtmlEscaped(),
                              TTestEpoReceipt::HandOverPassword().toHtmlEscaped())
                         .toUtf8());
    case TTestEpoAnswer::Status:
        return Reply(script.Status, script.Reason, "text/xml", ErrorList(script.ErrorText));
    case TTestEpoAnswer::Empty:
        return Reply(200, "OK", "", "");
    case TTestEpoAnswer::Xml:
        return Reply(200, "OK", "text/xml", script.Body);
    case TTestEpoAnswer::Stall: {
        TTestHttpReply reply;
        reply.Stall = true;
        return reply;
    }
    case TTestEpoAnswer::Drop: {
        TTestHttpReply reply;
        reply.Drop = true;
        return reply;
    }
    }
    return Reply(500, "Internal Server Error", "", "");
}
