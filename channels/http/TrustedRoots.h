#pragma once

#include <QString>

class QSettings;
struct ssl_ctx_st;

// The certificate authorities the channels trust for HTTPS: the system's,
// plus those of the PEM file that the machine setting
// "Channels/TrustedRootsFile" names. The file adds to the system's
// authorities and replaces none: the authorities' hosts chain to public
// roots.
QString TrustedRootsSetting();
void LoadTrustedRoots(const QSettings& settings);
// Empty when no file is set.
QString TrustedRootsFile();
// Reads the file's certificates at once; a file that gives none leaves the
// system's authorities alone in force, and TrustedRootsInForce says why.
void SetTrustedRootsFile(const QString& fileName);
// For the log: the roots in force, the file's by their common names.
QString TrustedRootsInForce();
// Adds the file's certificates to a connection's TLS context, beside the
// system's authorities that the transport has loaded into it.
void AddTrustedRoots(ssl_ctx_st* context);
