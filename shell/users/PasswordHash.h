#pragma once

#include <QString>

// How program users' passwords are kept: a salted PBKDF2 hash (HMAC-SHA-256)
// of the case-folded password, so that checking stays case-insensitive and
// nothing reversible reaches the settings file. The text is
// "SHA256$<iterations>$<salt>$<hash>", salt and hash in Base64.
QString HashPassword(const QString& password);
// Raises EConvertError when the hash text is malformed.
bool VerifyPassword(const QString& password, const QString& hash);
// Raises EConvertError when the hash text is malformed.
void CheckPasswordHash(const QString& hash);
