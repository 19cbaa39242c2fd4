/*
 * Gives the certificate code a fixed availability answer, the byte form of wide strings and the
 * Czech names of stores.
 */
#include "channels/certificates/MsCapiCom.h"

#include "foundation/text/PureFormat.h"

#include <QtEndian>
#include <array>

bool IsCapicomInstalled()
{
    return true;
}

QByteArray BinaryBstrToString(const QString& text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    // Writes the low byte first whatever the machine's byte order: "Č", U+010C, becomes 0C 01. A
    // character outside the basic plane is two units and so takes four bytes.
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<char16_t>(text[i].unicode(), bytes.data() + 2 * i);
    return bytes;
}

QString SystemStoreDisplayName(const QString& storeName)
{
    static const std::array<std::pair<const char*, const char*>, 4> names{{
        {"MY", "Osobní certifikáty"},
        {"ADDRESSBOOK", "Certifikáty ostatních uživatelů"},
        {"CA", "Certifikáty zprostředkujících certifikačních úřadů"},
        {"ROOT", "Certifikáty kořenových certifikačních úřadů"},
    }};
    for (const auto& [name, displayName] : names)
        if (storeName.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(displayName);
    return PureFormat(QStringLiteral("Systémové uložište %s"), storeName);
}
