/*
 * TTestFilingServices builds two offices, two kinds and their list, and registers them with
 * FilingServices until it is destroyed. A kind judges XML through RecogniseDocument and creates
 * empty documents that refer back to it. Such a document takes its XML through LoadXml, which
 * marks it modified, or SetStoredXml, which does not, and answers for its subject from the root's
 * attributes. The office name does not come from the XML: the kind passes it on when it creates
 * the document.
 */
#pragma once

#include "foundation/xml/TXmlDocument.h"
#include "store/FilingServices.h"

#include <QString>
#include <vector>

// A small stand-in for the filing framework: kinds whose documents keep their
// XML and read the subject, subtitle and office from the root's attributes
// "name", "id" and "subtitle". A kind recognises a document by its root
// element's name and the attribute "period".

class TTestOffice : public TPureObject, public virtual YOffice
{
    PURE_CLASS(TTestOffice, TPureObject, YOffice)
};

class TTestFormDocument : public TPureObject, public virtual YDocument
{
    PURE_CLASS(TTestFormDocument, TPureObject, YDocument)
public:
    TTestFormDocument(PureRef<YKind> kind, QString officeName)
        : FKind(std::move(kind)), FOfficeName(std::move(officeName))
    {
    }

    PureRef<YKind> GetKind() override { return FKind; }
    QString GetSubjectName() override { return Attribute(QStringLiteral("name")); }
    QString GetSubjectId() override { return Attribute(QStringLiteral("id")); }
    QString GetSubtitle() override { return Attribute(QStringLiteral("subtitle")); }
    QString GetOfficeName() override { return FOfficeName; }
    QString GetMessageClass() override { return QStringLiteral("TEST_CLASS"); }
    void PrepareOfficeMessage(YGovTalkRequest*, YRequest*) override {}
    void GetSubjectKey(QString& name, QString& value) override
    {
        // The id doubles as the key's value and decides the name: id "123" gives "dic" and "123",
        // while without an id both come back empty.
        value = GetSubjectId();
        name = value.isEmpty() ? QString() : QStringLiteral("dic");
    }
    void LoadXml(const TXmlDocument& document) override
    {
        // A test picks the failure through the root's attribute "broken": "structure" or "limits"
        // raises the matching exception. Both checks come before the assignment, so a refused
        // document leaves the earlier XML and the modified flag as they were.
        if (document.DocumentElement().GetAttribute(QStringLiteral("broken")) == QLatin1String("structure"))
            throw EDocumentStructureError::Create(QStringLiteral("Element <x> does not belong here."));
        if (document.DocumentElement().GetAttribute(QStringLiteral("broken")) == QLatin1String("limits"))
            throw EDocumentLimitsExceeded::Create(QStringLiteral("Too many rows."));
        FXml = document;
        FModified = true;
    }
    void SetStoredXml(const TXmlDocument& document) override
    {
        // Does not look at "broken", so XML that LoadXml would refuse can still be put in place as
        // stored.
        FXml = document;
        FModified = false;
    }
    TXmlDocument TakeXmlForStorage() override
    {
        // The flag drops when the XML is handed out, before the caller has stored it;
        // SetModified(true) raises it again.
        FModified = false;
        return FXml;
    }

    bool IsModified() const override { return FModified; }
    void SetModified(bool modified) override { FModified = modified; }
    const TXmlDocument& Xml() const { return FXml; }

private:
    QString Attribute(const QString& name) const
    {
        // Until XML has been set, FXml tests false and attributes read as empty strings.
        return FXml ? FXml.DocumentElement().GetAttribute(name) : QString();
    }

    PureRef<YKind> FKind;
    QString FOfficeName;
    TXmlDocument FXml;
    bool FModified = false;
};

class TTestKind : public TPureObject, public virtual YKind
{
    PURE_CLASS(TTestKind, TPureObject, YKind)
public:
    TTestKind(QString identifier, QString rootName, QString period, PureRef<YOffice> office, QString officeName)
        : FIdentifier(std::move(identifier)), FRootName(std::move(rootName)), FPeriod(std::move(period)),
          FOffice(std::move(office)), FOfficeName(std::move(officeName))
    {
    }

    QString GetIdentifier() override { return FIdentifier; }
    PureRef<YOffice> GetOffice() override { return FOffice; }
    QString GetShortTitle() override { return QStringLiteral("Title of ") + FIdentifier; }
    TKindRecognition RecogniseDocument(const TXmlDocument& document) override
    {
        const TXmlNode root = document.DocumentElement();
        // The name is checked first, since the period counts only on the kind's own form. For the
        // kind "DPH", root "DPHDP3" with period "2025" is ThisKind, with "2024"
        // ThisFormOtherPeriod, and root "PVPOJ" is NotThisForm whatever its period.
        if (!root || root.NodeName() != FRootName)
            return TKindRecognition::NotThisForm;
        return root.GetAttribute(QStringLiteral("period")) == FPeriod ? TKindRecognition::ThisKind
                                                                       : TKindRecognition::ThisFormOtherPeriod;
    }
    PureRef<YDocument> CreateDocument() override { return PureNew<TTestFormDocument>(PureRef<YKind>(this), FOfficeName); }
    // The test suites that need replies and tools set these.
    PureRef<YReceivedData> CreateResponse() override { return CreateResponseHook ? CreateResponseHook() : nullptr; }
    PureRef<YKindTools> CreateTools() override { return CreateToolsHook ? CreateToolsHook() : nullptr; }
    int GetKindFamilyCode() override { return FamilyCode; }

    // While the hooks are unset, CreateResponse and CreateTools return null; once set, a hook runs
    // anew on each call and its result is passed on unchanged.
    std::function<PureRef<YReceivedData>()> CreateResponseHook;
    std::function<PureRef<YKindTools>()> CreateToolsHook;
    int FamilyCode = 0;

private:
    QString FIdentifier;
    QString FRootName;
    QString FPeriod;
    PureRef<YOffice> FOffice;
    QString FOfficeName;
};

class TTestKindList : public TPureObject, public virtual YKindList
{
    PURE_CLASS(TTestKindList, TPureObject, YKindList)
public:
    int GetCount() override { return static_cast<int>(Kinds.size()); }
    // A negative index becomes a huge unsigned number in the cast, so it throws std::out_of_range
    // just like one past the end.
    PureRef<YKind> GetKind(int index) override { return Kinds.at(static_cast<std::size_t>(index)); }

    std::vector<PureRef<YKind>> Kinds;
};

// Registers a kind list for the life of a test and unregisters it at the end:
// "DPH" (root "DPHDP3", period "2025", tax office "Finanční úřad") and "CSSZ"
// (root "PVPOJ", period "2025", social-security office "ČSSZ").
class TTestFilingServices
{
public:
    TTestFilingServices()
    {
        // The kinds get these same office objects, which are also registered below. TTestOffice
        // has no data of its own, so the two are told apart only by reference.
        Mfds = PureNew<TTestOffice>();
        Cssz = PureNew<TTestOffice>();
        List = PureNew<TTestKindList>();
        TaxKind = PureNew<TTestKind>(QStringLiteral("DPH"), QStringLiteral("DPHDP3"), QStringLiteral("2025"), Mfds,
                                     QStringLiteral("Finanční úřad"));
        SocialKind = PureNew<TTestKind>(QStringLiteral("CSSZ"), QStringLiteral("PVPOJ"), QStringLiteral("2025"), Cssz,
                                        QStringLiteral("ČSSZ"));
        List->Kinds = {TaxKind, SocialKind};
        FilingServices.Set({List, Mfds, Cssz});
    }
    ~TTestFilingServices() { FilingServices.Set({}); }
    TTestFilingServices(const TTestFilingServices&) = delete;
    TTestFilingServices& operator=(const TTestFilingServices&) = delete;

    PureRef<TTestOffice> Mfds;
    PureRef<TTestOffice> Cssz;
    PureRef<TTestKindList> List;
    PureRef<TTestKind> TaxKind;
    PureRef<TTestKind> SocialKind;
};
