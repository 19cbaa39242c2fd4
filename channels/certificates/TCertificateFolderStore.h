#pragma once

#include "channels/certificates/TCertificate.h"
#include "foundation/object/TServiceSlot.h"

#include <functional>
#include <vector>

// The folder under which the user's certificate stores live, one subfolder
// per store; the program registers it at start (in the user's data folder).
using TCertificateStoresFolder = std::function<QString()>;
inline TServiceSlot<TCertificateStoresFolder>
    CertificateStoresFolderService("No folder of certificate stores is registered.");

// A certificate store of the user kept in a folder, in place of the system's
// stores "MY" (the user's own certificates, with their private keys),
// "ADDRESSBOOK", "CA" and "ROOT". Each certificate is a PEM or DER file
// (".pem", ".crt", ".cer", ".der"); in "MY" a PKCS#12 file of the same name
// (".p12") beside it holds the key, so that the store lists without a
// password and the key is opened only to sign.
class TCertificateFolderStore
{
public:
    // Store names are compared ignoring case. ECryptoApiError for a name that
    // is no plain name (letters, digits, "_").
    explicit TCertificateFolderStore(const QString& storeName);

    const QString& Folder() const { return FFolder; }

    // In the order of the file names; a missing folder is an empty store, a
    // file that holds no certificate is passed over with a warning.
    std::vector<PureRef<TCertificate>> Certificates() const;

    // "MY" only: the PKCS#12 file as it is, readable by the user alone, and
    // the certificate beside it, named by the certificate's SHA-1
    // fingerprint. The password is checked first; it is not kept.
    PureRef<TCertificate> AddWithPrivateKey(const QString& pkcs12File, const QString& password);
    // The certificate alone, named by its SHA-1 fingerprint, readable by the
    // user alone; a certificate the store holds already is written again.
    PureRef<TCertificate> Add(const PureRef<TCertificate>& certificate);

private:
    QString FStoreName;
    QString FFolder;
};
