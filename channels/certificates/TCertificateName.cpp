/*
 * Splits a distinguished name into pairs of name and value and answers questions about them.
 * SetText fills two parallel lists, where the same index in FNames and FValues makes one pair.
 * GetValue searches them and decodes "#" values on the way out, and the display names are built on
 * it; SameAs compares the values as they are stored, undecoded.
 */
#include "channels/certificates/TCertificateName.h"

#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"

namespace {

const QString Quote = QStringLiteral("\"");

QString Unquoted(const QString& text)
{
    // Trimmed before the quotes go, so blanks inside the quotes survive.
    QString result = text.trimmed();
    result.remove(Quote);
    return result;
}

// "#" and the hexadecimal DER encoding of a string: tag, length (short or
// long form) and the UTF-8 bytes. Anything else is taken as written.
QString DecodeHexValue(const QString& value)
{
    const QString digits = value.mid(1);
    const QByteArray der = QByteArray::fromHex(digits.toLatin1());
    // fromHex skips characters that are no hexadecimal digits, so the bytes are turned back into
    // text and compared to find such input. An odd digit count is refused as well, and two bytes
    // are the least that hold a tag and a length.
    if (digits.size() % 2 != 0 || der.toHex().compare(digits.toLatin1(), Qt::CaseInsensitive) != 0 || der.size() < 2)
        return value;
    const auto lengthByte = static_cast<unsigned char>(der[1]);
    // Below 0x80 the byte is the length itself and the header is two bytes: "#0C03414243" gives
    // "ABC". Otherwise its low seven bits count the length bytes that follow, so 0x81 makes a
    // header of three.
    const qsizetype header = lengthByte < 0x80 ? 2 : 2 + (lengthByte & 0x7F);
    if (header > der.size())
        return value;
    return QString::fromUtf8(der.mid(header));
}

} // namespace

void TCertificateName::SetText(const QString& text)
{
    FText = text;
    FNames.clear();
    FValues.clear();
    const int count = WordCount(text, QStringLiteral(","), Quote);
    for (int i = 1; i <= count; ++i) {
        const QString part = ExtractWord(text, QStringLiteral(","), i, true, Quote).trimmed();
        // Skipped before either list is touched, so a stray comma adds no pair and the lists stay
        // in step.
        if (part.isEmpty())
            continue;
        FNames.append(Unquoted(ExtractWord(part, QStringLiteral("="), 1, true, Quote)));
        // For O="Firma, s.r.o." the comma inside the quotes has not split the part, and the value
        // kept is Firma, s.r.o. without quotes.
        FValues.append(Unquoted(ExtractWord(part, QStringLiteral("="), 2, true, Quote)));
    }
}

QString TCertificateName::GetValue(const QString& name) const
{
    for (qsizetype i = 0; i < FNames.size(); ++i) {
        if (FNames[i].compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const QString& value = FValues[i];
        return value.startsWith(u'#') ? DecodeHexValue(value) : value;
    }
    return QString();
}

QString TCertificateName::GetDisplayName() const
{
    const QString commonName = GetCommonName();
    const QString organization = GetOrganization();
    // With neither name present this returns the empty organization, so the result is empty rather
    // than " ()".
    if (commonName.isEmpty())
        return organization;
    if (organization.isEmpty())
        return commonName;
    return commonName + PureFormat(QStringLiteral(" (%s)"), organization);
}

QString TCertificateName::GetOrganizationOrCommonName() const
{
    const QString organization = GetOrganization();
    return organization.isEmpty() ? GetCommonName() : organization;
}

bool TCertificateName::SameAs(const TCertificateName& other) const
{
    // With equal counts, it is enough to look for each pair of this name in the other, wherever it
    // stands there.
    if (FNames.size() != other.FNames.size())
        return false;
    for (qsizetype i = 0; i < FNames.size(); ++i) {
        bool found = false;
        for (qsizetype j = 0; j < other.FNames.size() && !found; ++j)
            found = FNames[i].compare(other.FNames[j], Qt::CaseInsensitive) == 0 && FValues[i] == other.FValues[j];
        if (!found)
            return false;
    }
    return true;
}
