/*
 * Supplies the filing tests with a small concrete employee document, the kind that creates it, and
 * recorded cryptography. The document tells its base class how to find, caption and create forms,
 * while sorting, numbering and sending stay with TCsszMultiDocument. CsszFormsKind gives the
 * shared kind to construct documents with, and a TTestCsszCrypto object must be alive while a
 * document is sent, so that signing and encryption are answered.
 */
#pragma once

#include "filing/cssz/CsszCrypto.h"
#include "filing/cssz/TCsszKind.h"
#include "filing/cssz/TCsszMultiDocument.h"
#include "filing/document/TLocation.h"
#include "tests/store/TestChannels.h"
#include "tests/support/kinds/SupportKinds.h"

#include <QByteArray>
#include <QList>

// A social-security form of employees for the document suites: the root
// "pvpoj" holds one "zamestnanec" per employee, captioned by its "prijmeni"
// and "jmeno"; the forms are numbered in "sqnr".
class TCsszFormsDocument : public TCsszMultiDocument
{
    PURE_CLASS(TCsszFormsDocument, TCsszMultiDocument)
public:
    explicit TCsszFormsDocument(TKindFactory* kind) : TCsszMultiDocument(kind)
    {
        FFormType = QStringLiteral("PVPOJ25");
        FMessageClass = QStringLiteral("CSSZ_PVPOJ");
        FOrderAttribute = QStringLiteral("sqnr");
    }

    void SetSenderMode(TCsszSenderMode mode) { FSenderMode = mode; }

    void CollectLocations(TLocationListMode, YLocation* parent, YLocationList* list) override
    {
        // The forms make up a single level: a parent without a node or at the root lists them, and
        // a form has nothing below it.
        if (parent->GetNode() && parent->GetNode() != Xml().DocumentElement())
            return;
        AddFormLocations(QStringLiteral("*[local-name()='zamestnanec']"), 0, list);
    }
    void CreateFormLocation(const TXmlNode& form, YLocation* location) override
    {
        location->SetNode(form);
        location->GetDocumentPath().SetText(QStringLiteral("Root/zamestnanec"));
        // Without a first name the joining blank is trimmed, so "Adam " becomes "Adam". The forms
        // are sorted by this caption.
        location->SetCaption(QString(Text(form, QStringLiteral("prijmeni")) + u' ' + Text(form, QStringLiteral("jmeno"))).trimmed());
    }
    PureRef<YLocation> NewForm(YLocation*) override
    {
        TXmlDocument xml = Xml();
        // Takes the root's namespace; without it the element would be saved with xmlns="" and fall
        // outside the document's format.
        const TXmlNode form = xml.CreateElement(QStringLiteral("zamestnanec"), xml.DocumentElement().NamespaceUri());
        AddForm(form);
        Changed(0);
        const PureRef<TLocation> location = PureNew<TLocation>(this);
        CreateFormLocation(form, location.get());
        return location;
    }

    QString GetSubjectName() override { return QStringLiteral("Firma"); }
    QString GetSubjectId() override { return QStringLiteral("1234567890"); }
    QString GetOfficeName() override { return QStringLiteral("ČSSZ"); }
    void GetSubjectKey(QString& name, QString& value) override
    {
        name = QStringLiteral("vs");
        value = GetSubjectId();
    }

private:
    static QString Text(const TXmlNode& form, const QString& name)
    {
        const TXmlNode node = form.SelectSingleNode(QStringLiteral("*[local-name()='%1']").arg(name));
        return node ? node.Text() : QString();
    }
};

inline const PureRef<TKindFactory>& CsszFormsKind()
{
    // Built on first use and then shared. The replaced maker lets the kind itself create
    // TCsszFormsDocument objects too.
    static const PureRef<TKindFactory> kind = AdaptedSupportKind(QStringLiteral("CSSZ_PVPOJ_2025"), [](TKindRow& row) {
        row.DocumentMaker = [](TKindFactory* kind) { return PureRef<YDocument>(PureNew<TCsszFormsDocument>(kind)); };
    });
    return kind;
}

// The envelope's cryptography for the life of a test: the signature is
// "SIGNATURE:" and the content, the encryption "ENCRYPTED:" and the content;
// the contents are recorded.
class TTestCsszCrypto
{
public:
    TTestCsszCrypto()
    {
        // The content is recorded before the prefix is added, so a test sees exactly what was
        // handed over for signing.
        CsszCryptoService.Set({[this](YEnvelopedCertificate*, const QString&, const QByteArray& content) -> QByteArray {
                                   Signed.append(content);
                                   return QByteArray("SIGNATURE:") + content;
                               },
                               [this](YEnvelopedCertificate*, const QByteArray& content) -> QByteArray {
                                   Encrypted.append(content);
                                   return QByteArray("ENCRYPTED:") + content;
                               }});
        CsszEncryptionCertificateService.Set(
            [] { return PureRef<YEnvelopedCertificate>(PureNew<TTestCertificate>(QStringLiteral("ČSSZ"))); });
    }
    ~TTestCsszCrypto()
    {
        // The lambdas hold this object's address, so the services must be cleared before it goes
        // away.
        CsszCryptoService.Set({});
        CsszEncryptionCertificateService.Set({});
    }
    // A copy's destructor would clear the services while the original still needs them.
    TTestCsszCrypto(const TTestCsszCrypto&) = delete;
    TTestCsszCrypto& operator=(const TTestCsszCrypto&) = delete;

    QList<QByteArray> Signed;
    QList<QByteArray> Encrypted;
};
