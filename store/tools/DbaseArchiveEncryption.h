#pragma once

#include "foundation/object/Exception.h"

#include <QString>
#include <functional>

// The encrypted backup container: "DKA10", a random 16-byte IV, the SHA-256 of
// the plain content, then the content enciphered with AES-256 in 128-bit CFB
// (no padding) under the SHA-256 of the password in UTF-8.

PURE_EXCEPTION(EArchiveDecryptionError, Exception)
PURE_EXCEPTION(EIncorrectPassword, EArchiveDecryptionError)

// Called every 65,536 bytes to keep the user interface alive.
using TArchiveProgress = std::function<void()>;

// Target is created or overwritten.
void EncryptArchive(const QString& source, const QString& target, const QString& password,
                    const TArchiveProgress& progress = {});
// Writes the plain content into target and verifies it; a target that fails
// is deleted.
void DecryptArchive(const QString& source, const QString& target, const QString& password,
                    const TArchiveProgress& progress = {});
// The file exists and starts with the container's magic.
bool IsEncryptedArchive(const QString& fileName);
