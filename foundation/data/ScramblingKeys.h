#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

class QSettings;

// The keys with which the program scrambles the secrets it keeps: each one a
// setting with a default of its own. The keys are secrets themselves and
// never go into a log.
enum class TScramblingKey : std::uint8_t {
    // A program user's password in the users file.
    UserPassword,
    // The password of a certificate file kept with the certificate.
    CertificatePassword,
    // The whole settings file in its enciphered form.
    SetupFile,
    // The proxy password of the internet settings.
    ProxyPassword,
    // A subject's data-box login in the database.
    IsdsLogin,
};

// The setting that holds the key ("ScramblingKeys/UserPassword" ...), its
// value the key's bytes as hexadecimal text.
QString ScramblingKeySetting(TScramblingKey key);
// The key configured by LoadScramblingKeys, else its default.
QByteArray ScramblingKey(TScramblingKey key);
// Takes every key the settings hold; a missing or empty value keeps the
// default. Raises EConvertError, naming the setting only, for a value that is
// not hexadecimal text.
void LoadScramblingKeys(const QSettings& settings);
