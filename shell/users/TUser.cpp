/*
 * Keeps a user account as members plus an XML document whose root is the account's "User" element.
 * Saving writes the members into that element and appends a deep copy to the caller's parent;
 * loading copies the caller's element into a new document and reads the members from there.
 * Children this code does not read therefore stay in the document from a load to the next save.
 * Copying one account to another is a save followed by a load.
 */
#include "shell/users/TUser.h"

#include "foundation/data/ScramblingKeys.h"
#include "foundation/data/VexCryptoUtils.h"
#include "foundation/object/Pure.h"
#include "foundation/system/VexCommon.h"
#include "foundation/xml/MsXml.h"
#include "shell/users/PasswordHash.h"

namespace {

const QString UserElement = QStringLiteral("User");
const QString PasswordElement = QStringLiteral("Password");
const QString MethodAttribute = QStringLiteral("EncryptionMethod");
const QString HashMethod = QStringLiteral("PBKDF2");

void SetChildText(const TXmlNode& element, const QString& name, const QString& text)
{
    XmlSelectNode(element, name, TXmlSelectMode::Recreate).SetText(text);
}

TXmlDocument NewUserDocument()
{
    TXmlDocument document = GlobalMsXml().CreateDocument();
    document.AsNode().AppendChild(document.CreateElement(UserElement));
    return document;
}

} // namespace

TUser::TUser()
    : FGuid(NewGuidText()),
      FSigningCertificate(PureNew<TStoredCertificate>(TCertificatePurpose::Signature)),
      FDocument(NewUserDocument())
{
}

void TUser::SetPassword(const QString& password)
{
    FPasswordHash = password.isEmpty() ? QString() : HashPassword(password);
}

bool TUser::CheckPassword(const QString& text) const
{
    if (!HasPassword())
        return text.isEmpty();
    return VerifyPassword(text, FPasswordHash);
}

void TUser::SetSigningCertificate(TStoredCertificate* certificate)
{
    FSigningCertificate->Assign(certificate);
}

bool TUser::CheckSigningCertificate(int options, QStringList& errors) const
{
    if ((options & 1) != 0) {
        const TCertStatus status = FSigningCertificate->GetStatus();
        if (!status.Ok)
            errors.append(QStringLiteral("Podpisový certifikát: %1").arg(status.Text));
    }
    // Lines the caller had collected before count too, so the result can be false although the
    // certificate is valid.
    return errors.isEmpty();
}

void TUser::SaveToXml(const TXmlNode& parent)
{
    TXmlNode element = GetElement();
    element.SetAttribute(QStringLiteral("Name"), FName);
    element.SetAttribute(QStringLiteral("Guid"), FGuid);
    element.SetAttribute(QStringLiteral("AutoLogin"), BoolToYesNo(FAutoLogin));
    // Written even without a password: the empty text is what loading takes as no password.
    TXmlNode password = XmlSelectNode(element, PasswordElement, TXmlSelectMode::Recreate);
    password.SetAttribute(MethodAttribute, HashMethod);
    password.SetText(FPasswordHash);
    SetChildText(element, QStringLiteral("Description"), FDescription);
    SetChildText(element, QStringLiteral("LastConfirmMessage"), FLastConfirmMessage);
    FSigningCertificate->SaveToXml(element);
    // Removed from the account's own element, so the copy made below does not carry it.
    RemoveNode(element, QStringLiteral("Sending"));
    TXmlDocument target = XmlOwnerDocument(parent);
    // A node belongs to one document, so the element is imported into the target's document before
    // it is appended there.
    TXmlNode copy = target.ImportNode(element, true);
    TXmlNode(parent).AppendChild(copy);
}

void TUser::LoadFromXml(const TXmlNode& userElement)
{
    TXmlDocument document = GlobalMsXml().CreateDocument();
    document.AsNode().AppendChild(document.ImportNode(userElement, true));
    const TXmlNode element = document.DocumentElement();

    const QString name = element.GetAttribute(QStringLiteral("Name"));
    const QString guid = element.GetAttribute(QStringLiteral("Guid"));
    const bool autoLogin = YesNoToBool(element.GetAttribute(QStringLiteral("AutoLogin")).trimmed());

    QString passwordHash;
    const TXmlNode password = element.SelectSingleNode(PasswordElement);
    const QString stored = password ? password.Text().trimmed() : QString();
    if (!stored.isEmpty()) {
        if (password.GetAttribute(MethodAttribute) == HashMethod) {
            // Makes a malformed hash fail the load instead of the user's first log-in.
            CheckPasswordHash(stored);
            passwordHash = stored;
        } else {
            // Settings of earlier versions kept the password reversibly; it
            // is hashed now and written as a hash at the next save.
            const QByteArray plain =
                SimpleDecrypt(ScramblingKey(TScramblingKey::UserPassword), stored.toLatin1(), stfHex);
            // An empty plain text means no password; hashing it would make HasPassword true.
            passwordHash = plain.isEmpty() ? QString() : HashPassword(AnsiDecode(plain));
        }
    }
    QString description = XmlGetText(element, QStringLiteral("Description"));
    // Everything is brought to LF first, since replacing LF alone would turn an existing CR LF
    // into CR CR LF. A text with one CR LF and one bare LF ends up with two CR LF.
    description.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    const QString lastConfirmMessage = XmlGetText(element, QStringLiteral("LastConfirmMessage"));
    FSigningCertificate->LoadFromXml(element);

    // The steps that can raise come before these assignments, so a failed load leaves the name,
    // identity, password hash and document as they were.
    FName = name;
    FGuid = guid;
    FAutoLogin = autoLogin;
    FPasswordHash = passwordHash;
    FDescription = description;
    FLastConfirmMessage = lastConfirmMessage;
    FDocument = document;
}

// The other account is not const because saving first writes its members into its own document.
void TUser::Assign(TUser& other)
{
    TXmlDocument temp = GlobalMsXml().CreateDocument();
    const TXmlNode root = temp.AsNode().AppendChild(temp.CreateElement(QStringLiteral("Temp")));
    other.SaveToXml(root);
    LoadFromXml(root.SelectSingleNode(UserElement));
}
