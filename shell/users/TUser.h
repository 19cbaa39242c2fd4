#pragma once

#include "channels/certificates/TStoredCertificate.h"
#include "foundation/xml/TXmlDocument.h"

#include <QString>
#include <QStringList>

// A program user account. Its settings live in an element "User" of its own
// document: what the account knows is written into it on saving, and every
// other child (the message dialog's remembered answers ...) travels with it.
class TUser
{
public:
    // An empty account with a new identity.
    TUser();

    const QString& Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }
    // The braced GUID; look-ups compare it exactly.
    const QString& Guid() const { return FGuid; }
    bool AutoLogin() const { return FAutoLogin; }
    void SetAutoLogin(bool autoLogin) { FAutoLogin = autoLogin; }
    // Line breaks CR LF.
    const QString& Description() const { return FDescription; }
    void SetDescription(const QString& description) { FDescription = description; }
    const QString& LastConfirmMessage() const { return FLastConfirmMessage; }
    void SetLastConfirmMessage(const QString& text) { FLastConfirmMessage = text; }

    bool HasPassword() const { return !FPasswordHash.isEmpty(); }
    // An empty password removes it.
    void SetPassword(const QString& password);
    // Letter case is ignored; an empty text matches an empty password.
    bool CheckPassword(const QString& text) const;

    TStoredCertificate* SigningCertificate() const { return FSigningCertificate.get(); }
    void SetSigningCertificate(TStoredCertificate* certificate);
    // With bit 0 of options set, an invalid certificate adds a line to
    // errors; true when errors is empty afterwards.
    bool CheckSigningCertificate(int options, QStringList& errors) const;

    // Appends a copy of the account's element to parent.
    void SaveToXml(const TXmlNode& parent);
    // Raises EConvertError for an "AutoLogin" other than yes or no and
    // ESimpleCryptoError for a password that does not decipher.
    void LoadFromXml(const TXmlNode& userElement);
    // As a save and a load would copy it, the identity included.
    void Assign(TUser& other);
    TXmlNode GetElement() const { return FDocument.DocumentElement(); }

private:
    QString FName;
    QString FGuid;
    bool FAutoLogin = false;
    QString FPasswordHash;
    QString FDescription;
    QString FLastConfirmMessage;
    PureRef<TStoredCertificate> FSigningCertificate;
    TXmlDocument FDocument;
};
