#pragma once

#include "channels/certificates/TEnvelopedCertificate.h"
#include "foundation/xml/TXmlDocument.h"

// A certificate chosen by the user and kept in the settings: in one of the
// user's certificate stores (known by store, serial number and subject) or
// in a certificate file (with its password). The certificate itself is found
// or loaded on first use and then held.
class TStoredCertificate : public TEnvelopedCertificate
{
    PURE_CLASS(TStoredCertificate, TEnvelopedCertificate)
public:
    explicit TStoredCertificate(TCertificatePurpose purpose) : TEnvelopedCertificate(purpose) { }

    TStoreType StoreType() const { return FStoreType; }
    // The store's name ("MY" ...) or the file's full path.
    const QString& Location() const { return FLocation; }
    const QString& FilePassword() const { return FFilePassword; }

    bool IsEmpty() override { return FSerialNumber.isEmpty(); }
    bool IsAvailable() override;
    // For an available file certificate, refreshed from the certificate.
    const TCertificateName& GetSubjectName() override;
    const TCertificateName& GetIssuerName() override;
    QString GetSerialNumber() override;
    PureRef<TCertificate> GetCertificate() override;
    QString GetDescription() override;

    void AssignFromStore(const QString& storeName, const PureRef<TCertificate>& certificate);
    // A wrong password raises EPasswordError; any failure leaves it empty.
    void LoadFromFile(const QString& fileName, const QString& password);
    // Keeps purpose and store type.
    void Clear();
    // Copies everything, purpose included; the certificate is shared.
    void Assign(TStoredCertificate* other);
    // The same certificate, store type and location (ignoring case).
    bool SameAs(TStoredCertificate* other);
    // Never raises.
    TCertStatus GetStatus();
    // The file's path, or the store's Czech name.
    QString GetLocation();

    // The element "Certificate" of the purpose under node, replaced as a
    // whole; a file password enciphered with the "Simple" scheme under the
    // setting ScramblingKeys/CertificatePassword.
    void SaveToXml(const TXmlNode& node);
    // As SaveToXml without the file's password: where the certificate lives,
    // for a document that names it. Whoever uses it is asked for the password
    // (PrivateKeyPasswordQueryService).
    void SaveReferenceToXml(const TXmlNode& node);
    // A nil node, a missing element or one without children leave it empty.
    void LoadFromXml(const TXmlNode& node);
    // The file's password is dropped, and with it a certificate opened with
    // it: whoever uses the file next is asked.
    void ForgetFilePassword();

private:
    // Nil, or ECryptoError when raise is set, when the certificate cannot be had.
    PureRef<TCertificate> Obtain(bool raise);
    PureRef<TCertificate> FindInStore(bool raise);
    PureRef<TCertificate> LoadFile(bool raise);
    // The file asks for a password nobody gave: the user is asked until the
    // file opens or the user cancels; the password is then held, never saved
    // by SaveReferenceToXml.
    PureRef<TCertificate> LoadFileAskingPassword();
    void WriteToXml(const TXmlNode& node, bool withPassword);
    void RefreshFromFile();
    [[noreturn]] void RaiseError(const QString& message, const std::exception* cause);

    TStoreType FStoreType = TStoreType::System;
    QString FLocation;
    QString FFilePassword;
    TCertificateName FSubjectName;
    TCertificateName FIssuerName;
    QString FSerialNumber;
    PureRef<TCertificate> FCertificate;
};
