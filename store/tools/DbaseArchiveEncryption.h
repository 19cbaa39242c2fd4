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

// Both write a new file that takes the target's name only once it is whole;
// it has no name while it is written (where the file system has unnamed
// files, as Linux's usual ones do), so a killed run leaves nothing of it.

// Target is created or replaced; after a failure it keeps what it held.
void EncryptArchive(const QString& source, const QString& target, const QString& password,
                    const TArchiveProgress& progress = {});
// Writes the plain content and verifies it before it becomes target; a target
// that fails is deleted.
void DecryptArchive(const QString& source, const QString& target, const QString& password,
                    const TArchiveProgress& progress = {});
// The file exists and starts with the container's magic.
bool IsEncryptedArchive(const QString& fileName);
