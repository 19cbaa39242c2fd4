/*
 * Holds a reference to one certificate, in a folder store or in a file, with the names and serial
 * number that identify it, and loads the certificate only when it is wanted. Obtain returns the
 * cached certificate or goes to LoadFile or FindInStore and caches the result; GetCertificate lets
 * it raise, IsAvailable turns failure into false. AssignFromStore, LoadFromFile, Assign and
 * LoadFromXml fill the fields, each starting with Clear, which also drops the cache. WriteToXml
 * saves what LoadFromXml reads back.
 */
#include "channels/certificates/TStoredCertificate.h"

#include "channels/certificates/MsCapiCom.h"
#include "channels/certificates/TCertificateFolderStore.h"
#include "foundation/data/ScramblingKeys.h"
#include "foundation/data/VexCryptoUtils.h"
#include "foundation/log/TPureLog.h"
#include "foundation/object/Pure.h"
#include "foundation/xml/MsXml.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString CertificateElement = QStringLiteral("Certificate");
const QString PurposeAttribute = QStringLiteral("Purpose");

// Only elements count, not text such as line breaks. It tells a saved certificate from the bare
// element that WriteToXml leaves for an empty one.
bool HasChildElement(const TXmlNode& node)
{
    for (TXmlNode child = node.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element)
            return true;
    return false;
}

bool IsWrongPassword(const std::exception* cause)
{
    // A null cause is allowed: dynamic_cast then gives null, and the answer is false.
    const auto* error = dynamic_cast<const ECryptoApiError*>(cause);
    return error && error->IsWrongPassword();
}

QString EncipheredPassword(const QString& password)
{
    const QByteArray bytes = AnsiEncode(password);
    // Settings keep the password in code page 1250; one it cannot hold would
    // come back as another password.
    if (AnsiDecode(bytes) != password)
        throw ECryptoError::Create(
            QStringLiteral("The password of the certificate file holds characters that the settings cannot keep."));
    // DecipheredPassword undoes these steps in reverse with the same key, so the two must change
    // together, and a change makes saved passwords unreadable.
    return QString::fromLatin1(SimpleEncrypt(ScramblingKey(TScramblingKey::CertificatePassword), bytes, stfHex));
}

QString DecipheredPassword(const QString& text)
{
    return AnsiDecode(SimpleDecrypt(ScramblingKey(TScramblingKey::CertificatePassword), text.toLatin1(), stfHex));
}

} // namespace

bool TStoredCertificate::IsAvailable()
{
    try {
        // Obtain(false) returns null for an empty holder or a certificate that is not there, but
        // still raises when a file or store fails to open; the handler below covers that.
        return Obtain(false) != nullptr;
    } catch (const ECryptoError& e) {
        // Uses the field, not GetSerialNumber, which would call RefreshFromFile and so come back
        // here.
        AppLog()->DebugFmt(QStringLiteral("Certificate %s is not available: %s"), FSerialNumber, e.Details());
        return false;
    }
}

const TCertificateName& TStoredCertificate::GetSubjectName()
{
    RefreshFromFile();
    return FSubjectName;
}

const TCertificateName& TStoredCertificate::GetIssuerName()
{
    RefreshFromFile();
    return FIssuerName;
}

QString TStoredCertificate::GetSerialNumber()
{
    RefreshFromFile();
    return FSerialNumber;
}

PureRef<TCertificate> TStoredCertificate::GetCertificate()
{
    return Obtain(true);
}

QString TStoredCertificate::GetDescription()
{
    return TEnvelopedCertificate::GetDescription() + PureFormat(QStringLiteral(", Status: %s"), GetStatus().Text);
}

void TStoredCertificate::RefreshFromFile()
{
    // For a file, its content decides the names, not what the settings say. When it cannot be
    // loaded, the last known names stay. After IsAvailable has returned true, FCertificate is set.
    if (FStoreType != TStoreType::File || !IsAvailable())
        return;
    FSubjectName.SetText(FCertificate->SubjectName());
    FIssuerName.SetText(FCertificate->IssuerName());
    FSerialNumber = FCertificate->SerialNumber();
}

PureRef<TCertificate> TStoredCertificate::Obtain(bool raise)
{
    // Only success is cached: after a failure FCertificate is still null and the next call tries
    // again.
    if (FCertificate)
        return FCertificate;
    if (IsEmpty()) {
        if (raise)
            RaiseError(QStringLiteral("Certificate not assigned."), nullptr);
        return nullptr;
    }
    FCertificate = FStoreType == TStoreType::File ? LoadFile(raise) : FindInStore(raise);
    return FCertificate;
}

PureRef<TCertificate> TStoredCertificate::LoadFile(bool raise)
{
    const QFileInfo file(FLocation);
    // A relative path is refused, as its meaning would depend on the current folder of the
    // process.
    if (FLocation.isEmpty() || !file.isAbsolute() || !file.isFile()) {
        if (raise)
            RaiseError(QStringLiteral("Certificate file not found."), nullptr);
        return nullptr;
    }
    try {
        return TCertificate::LoadFromFile(FLocation, FFilePassword);
    } catch (const ECryptoApiError& e) {
        // Asked only where the certificate is wanted, never by a mere look
        // whether it is there.
        if (raise && FFilePassword.isEmpty() && e.IsWrongPassword() && PrivateKeyPasswordQueryService.Find())
            return LoadFileAskingPassword();
        // Raises even when raise is false, unlike the missing file above; IsAvailable relies on
        // catching it.
        RaiseError(QStringLiteral("Loading certificate from file error."), &e);
    }
}

PureRef<TCertificate> TStoredCertificate::LoadFileAskingPassword()
{
    // The file may have been named by a document rather than the user: the
    // prompt says which file is to be opened.
    const QString name =
        QStringLiteral("%1, soubor %2").arg(FSubjectName.GetDisplayName(), QDir::toNativeSeparators(FLocation));
    // again is false for the first question and true after each wrong password. The loop ends with
    // the right password, a cancelled query or an error of another kind.
    for (bool again = false;; again = true) {
        QString password;
        if (!PrivateKeyPasswordQueryService.Get()(name, again, password))
            RaiseError(QStringLiteral("The password of the certificate file was not given."), nullptr);
        try {
            PureRef<TCertificate> certificate = TCertificate::LoadFromFile(FLocation, password);
            // Kept only once it has opened the file. Later loads then need no question, and
            // SaveToXml writes it with the settings.
            FFilePassword = password;
            return certificate;
        } catch (const ECryptoApiError& e) {
            if (!e.IsWrongPassword())
                RaiseError(QStringLiteral("Loading certificate from file error."), &e);
        }
    }
}

PureRef<TCertificate> TStoredCertificate::FindInStore(bool raise)
{
    try {
        // The serial number must match exactly, while SameAs accepts the subject's pairs in any
        // order. The first match in file name order wins, and the returned reference keeps it
        // alive after the list is gone.
        for (const PureRef<TCertificate>& certificate : TCertificateFolderStore(FLocation).Certificates())
            if (certificate->SerialNumber() == FSerialNumber &&
                TCertificateName(certificate->SubjectName()).SameAs(FSubjectName))
                return certificate;
    } catch (const ECryptoApiError& e) {
        RaiseError(QStringLiteral("Loading certificate from system store error."), &e);
    }
    if (raise)
        RaiseError(QStringLiteral("Certificate not found in system store."), nullptr);
    return nullptr;
}

// Throws on every path; LoadFile and its password loop count on that, having no return after the
// call.
void TStoredCertificate::RaiseError(const QString& message, const std::exception* cause)
{
    QStringList lines{message};
    if (cause)
        lines.append(PureFormat(QStringLiteral("Original exception: %s: %s"), ExceptionClassName(*cause),
                                ExceptionMessage(*cause)));
    lines.append(QString());
    lines.append(QStringLiteral("Certificate details"));
    lines.append(PureFormat(QStringLiteral("Purpose: %s"), CertificatePurposeName(Purpose())));
    if (IsEmpty()) {
        lines.append(QStringLiteral("Empty"));
    } else {
        // The details are read from the fields. The getters would call RefreshFromFile, which
        // tries the load again, and a file that fails to open would lead back here without end.
        lines.append(PureFormat(QStringLiteral("Store type: %s"), StoreTypeName(FStoreType)));
        lines.append(PureFormat(QStringLiteral("Store name: %s"), FLocation));
        lines.append(PureFormat(QStringLiteral("Serial number: %s"), FSerialNumber));
        lines.append(PureFormat(QStringLiteral("Subject name: %s"), FSubjectName.Text()));
        lines.append(PureFormat(QStringLiteral("Issuer name: %s"), FIssuerName.Text()));
    }
    const QString text = lines.join(QStringLiteral("\r\n"));
    // Only a cause that reports a wrong password becomes EPasswordError, so that callers can tell
    // it apart. A cancelled password query passes no cause and becomes ECryptoError.
    if (IsWrongPassword(cause))
        throw EPasswordError::Create(text);
    throw ECryptoError::Create(text);
}

void TStoredCertificate::AssignFromStore(const QString& storeName, const PureRef<TCertificate>& certificate)
{
    Clear();
    FStoreType = TStoreType::System;
    FLocation = storeName;
    FSubjectName.SetText(certificate->SubjectName());
    FIssuerName.SetText(certificate->IssuerName());
    FSerialNumber = certificate->SerialNumber();
    // Caching it here spares the first use a search through the store.
    FCertificate = certificate;
}

void TStoredCertificate::LoadFromFile(const QString& fileName, const QString& password)
{
    Clear();
    // Loaded into a local first: the fields are set only after success, so a failure leaves the
    // holder cleared.
    PureRef<TCertificate> certificate;
    try {
        certificate = TCertificate::LoadFromFile(fileName, password);
    } catch (const ECryptoApiError& e) {
        RaiseError(PureFormat(QStringLiteral("Assigning certificate from file \"%s\" error."), fileName), &e);
    }
    FStoreType = TStoreType::File;
    FLocation = fileName;
    FFilePassword = password;
    FSubjectName.SetText(certificate->SubjectName());
    FIssuerName.SetText(certificate->IssuerName());
    FSerialNumber = certificate->SerialNumber();
    FCertificate = certificate;
}

void TStoredCertificate::Clear()
{
    // The store type and the purpose stay as they were; the methods that fill the holder set the
    // type themselves.
    FLocation.clear();
    FFilePassword.clear();
    FSubjectName.SetText(QString());
    FIssuerName.SetText(QString());
    FSerialNumber.clear();
    FCertificate = nullptr;
}

void TStoredCertificate::Assign(TStoredCertificate* other)
{
    // other must be a different object, since its fields are read after this Clear.
    Clear();
    SetPurpose(other->Purpose());
    FStoreType = other->FStoreType;
    FLocation = other->FLocation;
    FFilePassword = other->FFilePassword;
    FSubjectName = other->FSubjectName;
    FIssuerName = other->FIssuerName;
    FSerialNumber = other->FSerialNumber;
    // The loaded certificate is shared, not copied, so the new holder need not open the file or
    // store again.
    FCertificate = other->FCertificate;
}

bool TStoredCertificate::SameAs(TStoredCertificate* other)
{
    // The same certificate kept in two places is not the same here: store type and location must
    // agree too.
    return IsSameCertificate(other) && FStoreType == other->FStoreType &&
           CompareLocaleStrings(FLocation, other->FLocation, true) == 0;
}

TCertStatus TStoredCertificate::GetStatus()
{
    if (IsEmpty())
        return {false, QStringLiteral("Certifikát není nastaven.")};
    // Must come before the dates are read: only a true result guarantees that FCertificate is set.
    if (!IsAvailable())
        return {false, FStoreType == TStoreType::System ? QStringLiteral("Certifikát nebyl v uložišti nalezen.")
                                                        : QStringLiteral("Soubor s certifikátem nebyl nalezen.")};
    const TDateTime now = Now();
    // Both limits belong to the validity period, as in IsValidAt.
    if (now < FCertificate->ValidFrom())
        return {false, QStringLiteral("Doba platnosti certifikátu ještě nezačala.")};
    if (now > FCertificate->ValidTo())
        return {false, QStringLiteral("Doba platnosti certifikátu vypršela.")};
    return {true, QStringLiteral("Certifikát je v pořádku.")};
}

QString TStoredCertificate::GetLocation()
{
    return FStoreType == TStoreType::File ? FLocation : SystemStoreDisplayName(FLocation);
}

void TStoredCertificate::SaveToXml(const TXmlNode& node)
{
    WriteToXml(node, true);
}

void TStoredCertificate::SaveReferenceToXml(const TXmlNode& node)
{
    WriteToXml(node, false);
}

void TStoredCertificate::WriteToXml(const TXmlNode& node, bool withPassword)
{
    TXmlNode element = XmlElementWithAttribute(node, CertificateElement, TXmlSelectMode::Recreate, PurposeAttribute,
                                               CertificatePurposeName(Purpose()));
    // The element then carries only its purpose, which LoadFromXml takes for no certificate.
    if (IsEmpty())
        return;
    const auto setText = [&element](const QString& path, const QString& text) {
        XmlSelectNode(element, path, TXmlSelectMode::Create).SetText(text);
    };
    // Through the getters, so that for a readable file the names saved are those of the
    // certificate in it.
    setText(QStringLiteral("SubjectName"), GetSubjectName().Text());
    setText(QStringLiteral("IssuerName"), GetIssuerName().Text());
    setText(QStringLiteral("SerialNumber"), GetSerialNumber());
    setText(QStringLiteral("Store/Type"), StoreTypeName(FStoreType));
    setText(QStringLiteral("Store/Name"), FLocation);
    // SaveReferenceToXml leaves the password out, and a holder read from such XML asks for it if
    // the file needs one.
    if (withPassword && !FFilePassword.isEmpty()) {
        TXmlNode password = XmlSelectNode(element, QStringLiteral("Store/Password"), TXmlSelectMode::Create);
        password.SetAttribute(QStringLiteral("EncryptionMethod"), QStringLiteral("Simple"));
        password.SetText(EncipheredPassword(FFilePassword));
    }
}

void TStoredCertificate::ForgetFilePassword()
{
    if (FFilePassword.isEmpty())
        return;
    FFilePassword.clear();
    // The certificate was loaded with that password and may hold the opened key. Dropping it makes
    // the next use open the file again. With no password kept, the loaded certificate stays.
    FCertificate = nullptr;
}

void TStoredCertificate::LoadFromXml(const TXmlNode& node)
{
    Clear();
    // The purpose, which Clear leaves alone, selects the element. A null node counts as nothing
    // saved.
    const TXmlNode element = node ? XmlElementWithAttribute(node, CertificateElement, TXmlSelectMode::Find,
                                                            PurposeAttribute, CertificatePurposeName(Purpose()))
                                  : TXmlNode();
    if (!element || !HasChildElement(element))
        return;
    const TStoreType storeType = ParseStoreType(XmlGetText(element, QStringLiteral("Store/Type")));
    const TXmlNode password = element.SelectSingleNode(QStringLiteral("Store/Password"));
    // The type is parsed and the password deciphered before any field is set, so if either throws,
    // the holder stays cleared.
    FFilePassword = password ? DecipheredPassword(password.Text()) : QString();
    FStoreType = storeType;
    FLocation = XmlGetText(element, QStringLiteral("Store/Name"));
    // Only the reference is restored; FCertificate stays null until Obtain is first called, so
    // reading settings touches no certificate file.
    FSubjectName.SetText(XmlGetText(element, QStringLiteral("SubjectName")));
    FIssuerName.SetText(XmlGetText(element, QStringLiteral("IssuerName")));
    FSerialNumber = XmlGetText(element, QStringLiteral("SerialNumber"));
}
