/*
 * Reads a signed XML receipt out of a Base64 node and serves single values from it. Loading
 * verifies the signature first and parses the signed content second, then keeps the document and
 * the signer's certificate. The getters look their values up by XPath in the kept document at each
 * call, so they answer empty or 0 until a load has succeeded.
 */
#include "channels/epo/TMfdsReceipt.h"

#include "channels/certificates/CertificateTypes.h"
#include "channels/crypto/TCryptoApiUnsigner.h"
#include "foundation/text/PureFormat.h"

#include <QRegularExpression>

TMfdsReceipt::TMfdsReceipt() : FCertificate(PureNew<TDeliveredCertificate>(TCertificatePurpose::Signature)) { }

void TMfdsReceipt::LoadFromXml(const TXmlNode& node)
{
    if (!node) {
        FCertificate->Clear();
        FDocument = TXmlDocument();
        return;
    }
    TCryptoApiUnsigner unsigner;
    try {
        unsigner.Verify(QByteArray::fromBase64(node.Text().toLatin1()));
    } catch (const std::exception& e) {
        throw ECryptoError::CreateFmt(QStringLiteral("Verify receipt signature error: %s"), {ExceptionMessage(e)});
    }
    TXmlDocument document = TXmlDocument::Create();
    // In the encoding the receipt declares, UTF-8 when it declares none.
    if (!document.LoadBytes(unsigner.Content()))
        throw EXmlParseError(PureFormat(QStringLiteral("Read receipt XML error: %s"), document.ParseError().Reason));
    // Set only once the signature and the XML have both held, so an exception above leaves the
    // previous receipt and certificate as they were.
    FDocument = document;
    FCertificate->AssignCertificate(unsigner.SignerCertificate());
}

QString TMfdsReceipt::Value(const QString& path) const
{
    if (!FDocument)
        return QString();
    const TXmlNode node = FDocument.AsNode().SelectSingleNode(path);
    return node ? node.Text() : QString();
}

QString TMfdsReceipt::GetNumber() const
{
    return Value(QStringLiteral("Pisemnost/Podani/@Cislo"));
}

QString TMfdsReceipt::GetPassword() const
{
    return Value(QStringLiteral("Pisemnost/Podani/@Heslo"));
}

TDateTime TMfdsReceipt::GetDate() const
{
    return ReadReceiptDate(Value(QStringLiteral("Pisemnost/Podani/@Datum")));
}

QString TMfdsReceipt::GetFileName() const
{
    return Value(QStringLiteral("Pisemnost/Kontrola/Soubor/@Nazev"));
}

QString TMfdsReceipt::GetKC() const
{
    return Value(QStringLiteral("Pisemnost/Podani/@KC"));
}

TDateTime ReadReceiptDate(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[-T:.+]"));
    // "2024-03-05T10:20:30.125+01:00" splits into nine fields, of which the first six make 5 March
    // 2024, 10:20:30. Ranges are left to QDate and QTime, so a month of 13 gives 0.
    const QStringList fields = text.trimmed().split(separators);
    if (fields.size() < 6)
        return 0;
    int numbers[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        numbers[i] = fields[i].toInt(&ok);
        if (!ok)
            return 0;
    }
    const QDate date(numbers[0], numbers[1], numbers[2]);
    const QTime time(numbers[3], numbers[4], numbers[5]);
    if (!date.isValid() || !time.isValid())
        return 0;
    return EncodeDateTime(date, time);
}
