/*
 * Reads the electronic mark of an answer and gives its time stamp, its signed value and, on
 * request, the signer's certificate. ReadFromXml only takes the texts and parses the time stamp;
 * the signature is checked when GetSignedData is first called, and the result is kept until the
 * next read. GetCertificate takes the signer from GetSignedData, so a message that does not verify
 * yields an exception and no certificate.
 */
#include "channels/cssz/TCsszSign.h"

#include "channels/certificates/CertificateTypes.h"
#include "channels/govtalk/TGovTalkError.h"
#include "foundation/text/PureFormat.h"

#include <QRegularExpression>

namespace {

[[noreturn]] void RaiseTimeStampError(const QString& reason)
{
    throw ECryptoError::CreateFmt(QStringLiteral("Read sign timestamp error: %s"), {reason});
}

// Blanks around the number are accepted. The error quotes the whole date or time, not just the
// part that failed.
int TimeStampNumber(const QString& text, const QString& whole)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        RaiseTimeStampError(PureFormat(QStringLiteral("\"%s\" is not a valid time stamp part."), whole));
    return value;
}

QDate ReadDate(const QString& text)
{
    const QStringList parts = text.split(u'-');
    int year = 0;
    int month = 0;
    int day = 0;
    if (parts.size() == 3) {
        year = TimeStampNumber(parts[0], text);
        month = TimeStampNumber(parts[1], text);
        day = TimeStampNumber(parts[2], text);
    } else {
        // Blanks go first, so that "2025 03 04" reads like "20250304".
        QString digits = text;
        digits.remove(u' ');
        // Without dashes the fields are told apart by position alone, so "2025 3 4", which leaves
        // six digits, is refused.
        if (digits.size() != 8)
            RaiseTimeStampError(PureFormat(QStringLiteral("\"%s\" is not a valid date."), text));
        year = TimeStampNumber(digits.mid(0, 4), text);
        month = TimeStampNumber(digits.mid(4, 2), text);
        day = TimeStampNumber(digits.mid(6, 2), text);
    }
    // So far the fields are only known to be numbers; this refuses a month 13 or a 30 February.
    const QDate date(year, month, day);
    if (!date.isValid())
        RaiseTimeStampError(PureFormat(QStringLiteral("\"%s\" is not a valid date."), text));
    return date;
}

QTime ReadTime(const QString& text)
{
    QString rest = text;
    const bool pm = rest.contains(QStringLiteral("PM"), Qt::CaseInsensitive);
    const bool twelveHours = pm || rest.contains(QStringLiteral("AM"), Qt::CaseInsensitive);
    if (twelveHours) {
        // The blank left before the removed mark stays with the seconds, where TimeStampNumber
        // trims it.
        rest.remove(QStringLiteral("AM"), Qt::CaseInsensitive);
        rest.remove(QStringLiteral("PM"), Qt::CaseInsensitive);
    }
    const QStringList parts = rest.split(u':');
    if (parts.size() != 3)
        RaiseTimeStampError(PureFormat(QStringLiteral("\"%s\" is not a valid time."), text));
    int hour = TimeStampNumber(parts[0], text);
    // "12:05:00 AM" gives hour 0, "1:05:00 PM" gives 13 and "12:05:00 PM" stays at 12.
    if (twelveHours) {
        if (pm && hour < 12)
            hour += 12;
        else if (!pm && hour == 12)
            hour = 0;
    }
    const QTime time(hour, TimeStampNumber(parts[1], text), TimeStampNumber(parts[2], text));
    if (!time.isValid())
        RaiseTimeStampError(PureFormat(QStringLiteral("\"%s\" is not a valid time."), text));
    return time;
}

} // namespace

TDateTime ReadCsszTimeStamp(const QString& date, const QString& time)
{
    return EncodeDateTime(ReadDate(date.trimmed()), ReadTime(time.trimmed()));
}

TCsszSign::TCsszSign() : FCertificate(PureNew<TDeliveredCertificate>(TCertificatePurpose::Signature))
{
}

void TCsszSign::ReadFromXml(const TXmlNode& header)
{
    // What was verified for the previous mark goes first, before anything below can throw. The
    // certificate object itself stays for the life of the mark; only its content is cleared.
    FSignedData.reset();
    FCertificate->Clear();
    const TXmlNode signature = GovTalkChild(header, QStringLiteral("Signature"));
    const TXmlNode value = GovTalkChild(signature, QStringLiteral("SignatureValue"));
    const TXmlNode timeStamp = GovTalkChild(signature, QStringLiteral("TimeStamp"));
    FSigned = value && timeStamp;
    FTimeStamp = 0;
    FSignatureValue.clear();
    if (!FSigned)
        return;
    // A time stamp without its date or time is a malformed one, not a
    // missing one: it fails as a time stamp.
    const auto part = [&timeStamp](const QString& name) {
        const TXmlNode node = GovTalkChild(timeStamp, name);
        return node ? node.Text() : QString();
    };
    // A missing date arrives as an empty text, which ReadDate refuses because it does not have
    // eight digits.
    FTimeStamp = ReadCsszTimeStamp(part(QStringLiteral("date")), part(QStringLiteral("time")));
    FSignatureValue = value.Text();
}

const TCryptoApiUnsigner& TCsszSign::GetSignedData()
{
    if (!FSignedData) {
        // The message is stored only after Verify has succeeded, so a failed check leaves nothing
        // behind and the next call tries again.
        TCryptoApiUnsigner unsigner;
        try {
            // Qt's decoder skips characters outside the Base64 alphabet, so line breaks in the XML
            // text do no harm.
            unsigner.Verify(QByteArray::fromBase64(FSignatureValue.toLatin1()));
        } catch (const std::exception& e) {
            throw ECryptoError::CreateFmt(QStringLiteral("Verify sign signature error: %s"), {ExceptionMessage(e)});
        }
        FSignedData = std::move(unsigner);
    }
    return *FSignedData;
}

// The mark keeps ownership of the returned certificate, and the next ReadFromXml clears it.
TDeliveredCertificate* TCsszSign::GetCertificate()
{
    if (!FCertificate->IsAvailable())
        FCertificate->AssignCertificate(GetSignedData().SignerCertificate());
    return FCertificate.get();
}
