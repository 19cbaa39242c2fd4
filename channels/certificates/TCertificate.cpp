/*
 * Wraps an OpenSSL certificate and gives its names, serial number, validity, purposes and
 * encodings as Qt values. A certificate comes from PEM or DER bytes, from Base64 text or from a
 * file, which may be a PKCS#12 file with a private key. Its key is either the one opened while
 * loading or is read again from the key file by OpenPrivateKey, with a stored password or one
 * asked of the user. ReadPkcs12 serves both ways, and failures are raised as ECryptoApiError.
 */
#include "channels/certificates/TCertificate.h"

#include "channels/certificates/TCertificateName.h"
#include "foundation/text/PureFormat.h"

#include <QFile>
#include <array>
#include <algorithm>
#include <openssl/asn1.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace {

struct TAttributeName
{
    int Nid;
    const char* Name;
};

// The attribute names the certificate stores write; others are "OID." and
// the dotted identifier.
constexpr std::array<TAttributeName, 19> AttributeNames{{
    {NID_commonName, "CN"},
    {NID_localityName, "L"},
    {NID_organizationName, "O"},
    {NID_organizationalUnitName, "OU"},
    {NID_pkcs9_emailAddress, "E"},
    {NID_countryName, "C"},
    {NID_stateOrProvinceName, "S"},
    {NID_streetAddress, "STREET"},
    {NID_title, "T"},
    {NID_givenName, "G"},
    {NID_initials, "I"},
    {NID_surname, "SN"},
    {NID_domainComponent, "DC"},
    {NID_serialNumber, "SERIALNUMBER"},
    {NID_description, "Description"},
    {NID_postalCode, "PostalCode"},
    {NID_postOfficeBox, "POBox"},
    {NID_telephoneNumber, "Phone"},
    {NID_dnQualifier, "dnQualifier"},
}};

QString AttributeName(const ASN1_OBJECT* object)
{
    // An object unknown to OpenSSL gets NID_undef, which matches no row, and so falls through to
    // the dotted form.
    const int nid = OBJ_obj2nid(object);
    for (const TAttributeName& entry : AttributeNames)
        if (entry.Nid == nid)
            return QString::fromLatin1(entry.Name);
    char dotted[128];
    // The last argument 1 asks for the numeric identifier even where OpenSSL knows a name for the
    // object.
    OBJ_obj2txt(dotted, sizeof(dotted), object, 1);
    return QStringLiteral("OID.") + QString::fromLatin1(dotted);
}

// The string types AttributeValue tries to write as readable text; a value of another type is
// written as hexadecimal DER.
bool IsTextType(int type)
{
    switch (type) {
    case V_ASN1_UTF8STRING:
    case V_ASN1_PRINTABLESTRING:
    case V_ASN1_IA5STRING:
    case V_ASN1_T61STRING:
    case V_ASN1_BMPSTRING:
    case V_ASN1_UNIVERSALSTRING:
    case V_ASN1_VISIBLESTRING:
    case V_ASN1_NUMERICSTRING:
        return true;
    default:
        return false;
    }
}

// In double quotes when the value holds a separator or starts or ends with a
// blank; a double quote inside is doubled.
QString Quoted(const QString& value)
{
    static const QString special = QStringLiteral(",+=\"\n<>#;");
    // For example, the value A, B becomes "A, B" in quotes, so its comma cannot be taken for the
    // one between two attributes. An empty value stays unquoted, and the test for it must come
    // before front() and back().
    const bool needsQuotes = std::any_of(value.begin(), value.end(), [](QChar c) { return special.contains(c); }) ||
                             (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!needsQuotes)
        return value;
    // Inner quotes are doubled before the outer ones are added, which would otherwise be doubled
    // too.
    QString inner = value;
    inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QString AttributeValue(const ASN1_STRING* data)
{
    const int type = ASN1_STRING_type(data);
    if (IsTextType(type)) {
        unsigned char* utf8 = nullptr;
        const int length = ASN1_STRING_to_UTF8(&utf8, data);
        // A negative length means that the string could not be converted; the value is then
        // written in the hexadecimal form below, like one that is no text.
        if (length >= 0) {
            const QString text = QString::fromUtf8(reinterpret_cast<const char*>(utf8), length);
            // OpenSSL allocated this buffer, so it is released with OPENSSL_free, after QString
            // has copied the text.
            OPENSSL_free(utf8);
            return Quoted(text);
        }
    }
    // Values that are no text are written as "#" and their DER encoding.
    std::unique_ptr<ASN1_TYPE, decltype(&ASN1_TYPE_free)> value(ASN1_TYPE_new(), &ASN1_TYPE_free);
    // The set1 call stores a copy, so freeing the holder does not touch the string inside the
    // certificate.
    if (!value || !ASN1_TYPE_set1(value.get(), type, data))
        throw std::bad_alloc();
    unsigned char* der = nullptr;
    // With a null output pointer OpenSSL allocates the buffer itself, and it has to be freed here.
    const int length = i2d_ASN1_TYPE(value.get(), &der);
    if (length < 0)
        throw ECryptoApiError::FromOpenSsl(QStringLiteral("A name attribute cannot be encoded."));
    const QByteArray bytes(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    return u'#' + QString::fromLatin1(bytes.toHex().toUpper());
}

QString NameText(const X509_NAME* name)
{
    QStringList parts;
    // Runs from the last entry to the first, since the encoding usually starts with the country:
    // C=CZ, O=Org, CN=Name is written as "CN=Name, O=Org, C=CZ".
    for (int i = X509_NAME_entry_count(name) - 1; i >= 0; --i) {
        const X509_NAME_ENTRY* entry = X509_NAME_get_entry(name, i);
        parts.append(AttributeName(X509_NAME_ENTRY_get_object(entry)) + u'=' +
                     AttributeValue(X509_NAME_ENTRY_get_data(entry)));
    }
    return parts.join(QStringLiteral(", "));
}

TDateTime TimeValue(const ASN1_TIME* time)
{
    std::tm value{};
    // The null test is needed because ASN1_TIME_to_tm would fill in the current time for a null
    // pointer instead of failing.
    if (!time || !ASN1_TIME_to_tm(time, &value))
        throw ECryptoApiError::FromOpenSsl(QStringLiteral("The certificate's validity cannot be read."));
    // The structure counts years from 1900 and months from zero: 124 and 0 mean January 2024. The
    // value is read as UTC, and the result is given in the local time of the machine.
    const QDateTime utc(QDate(value.tm_year + 1900, value.tm_mon + 1, value.tm_mday),
                        QTime(value.tm_hour, value.tm_min, value.tm_sec), Qt::UTC);
    return QDateTimeToDateTime(utc.toLocalTime());
}

TX509Ptr ReadCertificate(const QByteArray& bytes)
{
    // Tries PEM first, then DER. Each attempt gets a memory BIO of its own, because reading uses
    // up the first one.
    TX509Ptr certificate(PEM_read_bio_X509(MemoryBio(bytes).get(), nullptr, nullptr, nullptr));
    if (!certificate) {
        // Drops the errors of the PEM attempt, so that a failure of both reports the one from the
        // DER attempt.
        ERR_clear_error();
        certificate.reset(d2i_X509_bio(MemoryBio(bytes).get(), nullptr));
    }
    if (!certificate)
        throw ECryptoApiError::FromOpenSsl(QStringLiteral("The data hold no certificate."));
    return certificate;
}

QByteArray ReadFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ECryptoApiError(
            PureFormat(QStringLiteral("File \"%s\" cannot be read: %s"), fileName, file.errorString()));
    return file.readAll();
}

// Only tests whether the outer structure parses, which needs no password. The errors are cleared,
// as a file of another format is an expected answer here and must not leave them in OpenSSL's
// queue.
bool IsPkcs12(const QByteArray& bytes)
{
    const TPkcs12Ptr p12(d2i_PKCS12_bio(MemoryBio(bytes).get(), nullptr));
    ERR_clear_error();
    return p12 != nullptr;
}

} // namespace

TCertificate::TCertificate(X509* certificate, std::optional<TPrivateKeyFile> keyFile)
    : FCertificate(certificate), FKeyFile(std::move(keyFile))
{
    // Takes a reference for this object, since the callers in this code pass the pointer of a
    // TX509Ptr that releases its own on return.
    X509_up_ref(certificate);
}

PureRef<TCertificate> TCertificate::FromBytes(const QByteArray& bytes)
{
    const TX509Ptr certificate = ReadCertificate(bytes);
    return PureNew<TCertificate>(certificate.get(), std::nullopt);
}

PureRef<TCertificate> TCertificate::ImportBase64(const QString& text)
{
    QByteArray base64 = text.toLatin1();
    // White space has to go first, because the strict decoding below refuses it and Base64
    // certificates are often broken into lines.
    base64.removeIf([](char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; });
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw ECryptoApiError(QStringLiteral("The certificate is not Base64 text."));
    const QByteArray& der = *decoded;
    // The d2i call moves the pointer it is given, so it gets a separate cursor and not the array's
    // own pointer.
    const auto* cursor = reinterpret_cast<const unsigned char*>(der.constData());
    TX509Ptr certificate(d2i_X509(nullptr, &cursor, static_cast<long>(der.size())));
    if (!certificate)
        throw ECryptoApiError::FromOpenSsl(QStringLiteral("The Base64 text holds no certificate."));
    return PureNew<TCertificate>(certificate.get(), std::nullopt);
}

PureRef<TCertificate> TCertificate::LoadFromFile(const QString& fileName, const QString& password)
{
    UseOpenSslProviders();
    const QByteArray bytes = ReadFile(fileName);
    // Anything that is not PKCS#12 is read as a plain certificate; the password is then ignored
    // and the result has no key.
    if (!IsPkcs12(bytes))
        return FromBytes(bytes);
    TX509Ptr certificate;
    TPrivateKeyPtr key;
    ReadPkcs12(bytes, password, certificate, key);
    std::optional<TPrivateKeyFile> keyFile;
    // The file is remembered only when it really held a key, because the presence of FKeyFile is
    // what OpenPrivateKey tests first.
    if (key)
        keyFile = TPrivateKeyFile{fileName, password};
    PureRef<TCertificate> result = PureNew<TCertificate>(certificate.get(), std::move(keyFile));
    // Keeps the opened key, so OpenPrivateKey on this object needs neither the file nor the
    // password again.
    result->FOpenedKey = std::move(key);
    return result;
}

QString TCertificate::SubjectName() const
{
    return NameText(X509_get_subject_name(Handle()));
}

QString TCertificate::IssuerName() const
{
    return NameText(X509_get_issuer_name(Handle()));
}

// The digits are the content bytes of the DER integer and not its plain value, so a leading zero
// byte stays: the serial number 128 is encoded as 02 02 00 80 and gives "0080".
QString TCertificate::SerialNumber() const
{
    unsigned char* der = nullptr;
    const int length = i2d_ASN1_INTEGER(X509_get0_serialNumber(Handle()), &der);
    if (length < 0)
        throw ECryptoApiError::FromOpenSsl(QStringLiteral("The serial number cannot be encoded."));
    const unsigned char* content = der;
    long contentLength = 0;
    int tag = 0;
    int objectClass = 0;
    // Moves content past the tag and the length, while der keeps the start of the buffer for
    // freeing it.
    ASN1_get_object(&content, &contentLength, &tag, &objectClass, length);
    const QByteArray bytes(reinterpret_cast<const char*>(content), static_cast<qsizetype>(contentLength));
    OPENSSL_free(der);
    return QString::fromLatin1(bytes.toHex().toUpper());
}

TDateTime TCertificate::ValidFrom() const
{
    return TimeValue(X509_get0_notBefore(Handle()));
}

TDateTime TCertificate::ValidTo() const
{
    return TimeValue(X509_get0_notAfter(Handle()));
}

QByteArray TCertificate::Der() const
{
    unsigned char* der = nullptr;
    const int length = i2d_X509(Handle(), &der);
    if (length < 0)
        throw ECryptoApiError::FromOpenSsl(QStringLiteral("The certificate cannot be encoded."));
    const QByteArray bytes(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    return bytes;
}

QString TCertificate::ExportBase64() const
{
    return QString::fromLatin1(Der().toBase64());
}

QString TCertificate::Sha256Fingerprint() const
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!X509_digest(Handle(), EVP_sha256(), digest, &length))
        throw ECryptoApiError::FromOpenSsl(QStringLiteral("The fingerprint cannot be computed."));
    // Pairs of digits separated by blanks: the 32 bytes of SHA-256 give 95 characters.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), length).toHex(' ').toUpper());
}

QStringList TCertificate::PurposeTexts() const
{
    static const std::array<std::pair<std::uint32_t, const char*>, 9> keyUsages{{
        {KU_DIGITAL_SIGNATURE, "Digitální podpis"},
        {KU_NON_REPUDIATION, "Nepopiratelnost"},
        {KU_KEY_ENCIPHERMENT, "Šifrování klíče"},
        {KU_DATA_ENCIPHERMENT, "Šifrování dat"},
        {KU_KEY_AGREEMENT, "Dohoda o klíči"},
        {KU_KEY_CERT_SIGN, "Podepisování certifikátů"},
        {KU_CRL_SIGN, "Podepisování seznamů odvolaných certifikátů"},
        {KU_ENCIPHER_ONLY, "Pouze šifrování"},
        {KU_DECIPHER_ONLY, "Pouze dešifrování"},
    }};
    static const std::array<std::pair<std::uint32_t, const char*>, 6> extendedUsages{{
        {XKU_SSL_SERVER, "Ověření serveru"},
        {XKU_SSL_CLIENT, "Ověření klienta"},
        {XKU_SMIME, "Zabezpečení e-mailu"},
        {XKU_CODE_SIGN, "Podepisování kódu"},
        {XKU_TIMESTAMP, "Časová razítka"},
        {XKU_OCSP_SIGN, "Podepisování odpovědí OCSP"},
    }};
    QStringList texts;
    const std::uint32_t usage = X509_get_key_usage(Handle());
    // OpenSSL returns UINT32_MAX when the certificate has no such extension. Without this test
    // each bit would seem set, and the certificate would list every usage in the table.
    if (usage != UINT32_MAX)
        for (const auto& [bit, text] : keyUsages)
            if (usage & bit)
                texts.append(QString::fromUtf8(text));
    const std::uint32_t extended = X509_get_extended_key_usage(Handle());
    if (extended != UINT32_MAX)
        for (const auto& [bit, text] : extendedUsages)
            if (extended & bit)
                texts.append(QString::fromUtf8(text));
    // A certificate with neither extension is not restricted, so it gets the text for all
    // purposes.
    if (texts.isEmpty())
        texts.append(QStringLiteral("Všechny účely"));
    return texts;
}

// Returns a key the caller owns. A key read from the file here is not kept, so each such call
// reads the file again and, without a stored password, asks for it again.
TPrivateKeyPtr TCertificate::OpenPrivateKey() const
{
    if (!FKeyFile)
        throw ECryptoApiError(PureFormat(QStringLiteral("The certificate \"%s\" has no private key."), SubjectName()));
    if (FOpenedKey) {
        // The returned pointer and FOpenedKey each release the key once, so the key needs a second
        // reference.
        EVP_PKEY_up_ref(FOpenedKey.get());
        return TPrivateKeyPtr(FOpenedKey.get());
    }
    const QByteArray bytes = ReadFile(FKeyFile->FileName);
    TX509Ptr certificate;
    TPrivateKeyPtr key;
    // A stored password is tried once, and a wrong one raises its error to the caller; only the
    // branch without one asks the user.
    if (FKeyFile->Password) {
        ReadPkcs12(bytes, *FKeyFile->Password, certificate, key);
    } else {
        const QString name = TCertificateName(SubjectName()).GetDisplayName();
        // The first question comes with again false and later ones with true, so the query can
        // tell a repeated attempt. Refusing to answer ends the loop with an exception.
        for (bool again = false; !key; again = true) {
            QString password;
            if (!PrivateKeyPasswordQueryService.Get()(name, again, password))
                throw ECryptoApiError(QStringLiteral("The password of the private key was not given."));
            try {
                ReadPkcs12(bytes, password, certificate, key);
            } catch (const ECryptoApiError& e) {
                // Only a wrong password leads to another question; asking again would not help
                // with a damaged file.
                if (!e.IsWrongPassword())
                    throw;
            }
        }
    }
    if (!key)
        throw ECryptoApiError(PureFormat(QStringLiteral("The file \"%s\" holds no private key."), FKeyFile->FileName));
    // The file may have been replaced since this certificate was taken from it, and signing with
    // the new key would not match this certificate.
    if (X509_cmp(certificate.get(), Handle()) != 0)
        throw ECryptoApiError(
            PureFormat(QStringLiteral("The file \"%s\" holds the key of another certificate."), FKeyFile->FileName));
    return key;
}

QString TCertificate::GetDescription()
{
    return PureFormat(QStringLiteral("%s, serial number %s"), SubjectName(), SerialNumber());
}

// Opens a PKCS#12 file into the two output parameters. After success the certificate is set, but
// the key may be null, so callers must test it.
void ReadPkcs12(const QByteArray& bytes, const QString& password, TX509Ptr& certificate, TPrivateKeyPtr& key)
{
    UseOpenSslProviders();
    const TPkcs12Ptr p12(d2i_PKCS12_bio(MemoryBio(bytes).get(), nullptr));
    if (!p12)
        throw ECryptoApiError::FromOpenSsl(QStringLiteral("The data are no PKCS#12 file."));
    // Held in a named variable so that the bytes live until PKCS12_parse has used the pointer.
    const QByteArray passwordBytes = PasswordBytes(password);
    EVP_PKEY* parsedKey = nullptr;
    X509* parsedCertificate = nullptr;
    STACK_OF(X509)* others = nullptr;
    if (!PKCS12_parse(p12.get(), passwordBytes.constData(), &parsedKey, &parsedCertificate, &others))
        throw ECryptoApiError::FromOpenSsl(QStringLiteral("The PKCS#12 file cannot be opened."));
    // The further certificates in the file, such as those of the issuers, are not used, but the
    // parse call hands over their ownership too.
    sk_X509_pop_free(others, X509_free);
    // The outputs are replaced only after the parse has succeeded, so a wrong password leaves the
    // caller's pointers as they were for the next attempt.
    key.reset(parsedKey);
    certificate.reset(parsedCertificate);
    if (!certificate)
        throw ECryptoApiError(QStringLiteral("The PKCS#12 file holds no certificate."));
}
