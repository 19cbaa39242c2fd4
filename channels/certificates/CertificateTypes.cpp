/*
 * Translates certificate purposes and store types between their enum values and the texts used for
 * them.
 */
#include "channels/certificates/CertificateTypes.h"

#include "foundation/system/VexCommon.h"

#include <array>

namespace {

// Both tables follow the order of their enums, whose values serve as indexes; reordering either
// side would change the meaning of stored texts.
constexpr std::array<const char*, 3> PurposeNames{"Signature", "Authorization", "Encryption"};
constexpr std::array<const char*, 2> StoreTypeNames{"System", "File"};

} // namespace

QString CertificatePurposeName(TCertificatePurpose purpose)
{
    return QString::fromLatin1(PurposeNames.at(static_cast<std::size_t>(purpose)));
}

QString StoreTypeName(TStoreType type)
{
    return QString::fromLatin1(StoreTypeNames.at(static_cast<std::size_t>(type)));
}

TStoreType ParseStoreType(const QString& text)
{
    for (std::size_t i = 0; i < StoreTypeNames.size(); ++i)
        if (text.compare(QLatin1StringView(StoreTypeNames[i]), Qt::CaseInsensitive) == 0)
            return static_cast<TStoreType>(i);
    throw EConvertError(PureFormat(QStringLiteral("Can not convert text \"%s\" into TStoreType."), text));
}

QString PurposeText(TCertificatePurpose purpose, const QString& texts)
{
    // Words count from one and the enum from zero, so Encryption, value 2, takes word 3: "c" of
    // "a|b|c".
    return ExtractWord(texts, QStringLiteral("|"), static_cast<int>(purpose) + 1);
}
