#pragma once

#include <QString>

class QSettings;

// The certificate authorities the channels trust for HTTPS: the system's,
// or only those of the PEM file that the machine setting
// "Channels/TrustedRootsFile" names.
QString TrustedRootsSetting();
void LoadTrustedRoots(const QSettings& settings);
// Empty for the system's authorities.
QString TrustedRootsFile();
void SetTrustedRootsFile(const QString& fileName);
