#pragma once

#include "foundation/object/EDisplaingException.h"

#include <QString>
#include <cstdint>

// What a certificate serves for; the texts are the "Purpose" attribute of the
// certificates kept in settings and filings.
enum class TCertificatePurpose : std::uint8_t { Signature, Authorization, Encryption };

// Where a certificate kept in settings lives: a certificate store of the user
// or a certificate file.
enum class TStoreType : std::uint8_t { System, File };

// The state of a certificate as the user is told it.
struct TCertStatus
{
    bool Ok = false;
    QString Text;
};

// A certificate or signing error shown to the user, and a wrong password of
// a certificate file.
PURE_DISPLAYABLE_EXCEPTION(ECryptoError, EDisplaingException)
PURE_DISPLAYABLE_EXCEPTION(EPasswordError, ECryptoError)

// "Signature", "Authorization", "Encryption".
QString CertificatePurposeName(TCertificatePurpose purpose);
// "System", "File".
QString StoreTypeName(TStoreType type);
// Compared ignoring case; EConvertError for any other text.
TStoreType ParseStoreType(const QString& text);
// The part of a "|"-separated text for the purpose: the first for
// Signature, the second for Authorization, the third for Encryption.
QString PurposeText(TCertificatePurpose purpose, const QString& texts);
