#pragma once

#include "channels/certificates/TStoredCertificate.h"

// Installing a certificate loaded from a file into one of the user's stores.

inline const QString PersonalStoreName = QStringLiteral("MY");
inline const QString AddressBookStoreName = QStringLiteral("ADDRESSBOOK");

// The store a purpose's certificates are picked from: "ADDRESSBOOK" for
// encryption certificates (the authorities'), "MY" for the user's own.
QString PickerStoreName(TCertificatePurpose purpose);

// "MY" for a certificate with its private key, "ADDRESSBOOK" otherwise.
QString InstallStoreName(TStoredCertificate* fileCertificate);

// Whether the file lies in the program's own "Certificates" folder (folders
// compared ignoring case): a certificate the program carries needs no
// installing.
bool IsCarriedCertificateFile(const QString& fileName);

// Whether the file lies on media that may be gone at the next use: a network
// share, an optical disc, or a drive the desktop mounted for the user
// (below "/media" or "/run/media"). QStorageInfo tells no more of a drive's
// kind than its mount point and file system.
bool IsOnRemovableMedia(const QString& fileName);

// The store could not be opened, or the certificate not added to it.
PURE_DISPLAYABLE_EXCEPTION(ECertificateStoreOpenError, ECryptoError)
PURE_DISPLAYABLE_EXCEPTION(ECertificateStoreAddError, ECryptoError)

// Copies the file certificate into its store (InstallStoreName): in "MY" the
// PKCS#12 file as it is, still enciphered with its password, beside the
// certificate; elsewhere the certificate alone. Returns the store's name and
// the certificate as the store now holds it.
PureRef<TCertificate> InstallCertificate(TStoredCertificate* fileCertificate, QString& storeName);
