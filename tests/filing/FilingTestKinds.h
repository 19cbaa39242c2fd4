#pragma once

#include "filing/FilingFramework.h"
#include "filing/TCsszKind.h"
#include "filing/TDocument.h"
#include "filing/TKindList.h"
#include "filing/TMfdsKind.h"
#include "foundation/xml/MsXml.h"
#include "tests/store/TestChannels.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <map>

// Small kinds of the real kind list, registered under identifiers of the
// kind table, and their document.
//
// The tax-like kinds look for "Pisemnost/<form>" and compare the year in its
// "VetaD/@rok" with their own; the social-like kinds compare the root's
// "xmlns" and its attribute "verze". A kind of another year answers what its
// row below says. The documents show a page for every element with a "page"
// attribute (the page class name) and the caption of its "caption".

// The descriptor of a test page class by name, made once.
inline const TPureObjectClass* TestPageClass(const QString& name)
{
    static std::map<QString, std::unique_ptr<TPureObjectClass>> classes;
    std::unique_ptr<TPureObjectClass>& pageClass = classes[name];
    if (!pageClass)
        pageClass = std::make_unique<TPureObjectClass>(name, nullptr);
    return pageClass.get();
}

class TTestFilingDocument : public TDocument
{
    PURE_CLASS(TTestFilingDocument, TDocument)
public:
    using TDocument::TDocument;

    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override
    {
        ++CollectCalls;
        const TXmlNode root = Xml().DocumentElement();
        if (!root)
            return;
        if (mode == lmVerification) {
            for (const TXmlNode& element : root.SelectNodes(QStringLiteral("descendant-or-self::*[@page]")))
                list->Add(PageLocation(element, RootLocation().get()).get());
            return;
        }
        const TXmlNode from = parent->GetNode() ? parent->GetNode() : root;
        for (const TXmlNode& element : from.SelectNodes(QStringLiteral("*[@page]")))
            list->Add(PageLocation(element, parent).get());
    }

    QString GetSubjectName() override { return RootText(QStringLiteral("name")); }
    QString GetSubjectId() override { return RootText(QStringLiteral("id")); }
    QString GetSubjectIdLabel() override { return QStringLiteral("DIČ"); }
    QString GetSubtitle() override { return RootText(QStringLiteral("subtitle")); }
    QString GetOfficeName() override { return QStringLiteral("Testovací úřad"); }
    void PrepareOfficeMessage(YGovTalkRequest*, YRequest*) override {}
    void GetSubjectKey(QString& name, QString& value) override
    {
        name = QStringLiteral("dic");
        value = GetSubjectId();
    }
    TXmlDocument GetDataBoxContent() override { return GetSentence(); }

    void SetMarksVerifySuccess(bool marks) { FMarksVerifySuccess = marks; }

    int CollectCalls = 0;

private:
    PureRef<YLocation> PageLocation(const TXmlNode& element, YLocation* parent)
    {
        PureRef<TLocation> location = PureNew<TLocation>(this);
        location->GetDocumentPath().Assign(parent->GetDocumentPath());
        location->GetDocumentPath().AppendName(element.NodeName());
        location->SetNode(element);
        location->SetPageClass(TestPageClass(element.GetAttribute(QStringLiteral("page"))));
        location->SetCaption(element.GetAttribute(QStringLiteral("caption")));
        if (element.SelectSingleNode(QStringLiteral("*[@page]")))
            location->SetFlags(LocationHasChildren);
        return location;
    }

    QString RootText(const QString& name) const
    {
        const TXmlNode root = Xml().DocumentElement();
        return root ? root.GetAttribute(name) : QString();
    }
};

class TTestTaxKind : public TMfdsKind
{
    PURE_CLASS(TTestTaxKind, TMfdsKind)
public:
    PureRef<YDocument> CreateDocument() override { return PureNew<TTestFilingDocument>(this); }

protected:
    TTestTaxKind(const QString& id, QString form, QString year, TKindRecognition otherYears)
        : FForm(std::move(form)), FYear(std::move(year)), FOtherYears(otherYears)
    {
        FId = id;
        FFamily = TKindFamily::Dph;
        FTitle = QStringLiteral("Přiznání k DPH");
        FLongTitle = FTitle + QStringLiteral(" (vzor ") + FYear + u')';
        FShortTitle = QStringLiteral("DPH");
    }

    TKindRecognition Recognise(const TXmlDocument& document) override
    {
        const TXmlNode form = XmlSelectNode(document.AsNode(), QStringLiteral("Pisemnost/") + FForm,
                                            TXmlSelectMode::Find);
        if (!form)
            return TKindRecognition::NotThisForm;
        return XmlGetText(form, QStringLiteral("VetaD/@rok")) == FYear ? TKindRecognition::ThisKind : FOtherYears;
    }

private:
    QString FForm;
    QString FYear;
    TKindRecognition FOtherYears;
};

class TDph2026TestKind : public TTestTaxKind
{
    PURE_CLASS(TDph2026TestKind, TTestTaxKind)
public:
    TDph2026TestKind()
        : TTestTaxKind(QStringLiteral("MFDS_DPH_2026"), QStringLiteral("DPHDP3"), QStringLiteral("2026"),
                       TKindRecognition::ThisFormOtherPeriod)
    {
    }
};

class TDph2025TestKind : public TTestTaxKind
{
    PURE_CLASS(TDph2025TestKind, TTestTaxKind)
public:
    TDph2025TestKind()
        : TTestTaxKind(QStringLiteral("MFDS_DPH_2025"), QStringLiteral("DPHDP3"), QStringLiteral("2025"),
                       TKindRecognition::NotThisForm)
    {
    }
};

class TDph2024TestKind : public TTestTaxKind
{
    PURE_CLASS(TDph2024TestKind, TTestTaxKind)
public:
    TDph2024TestKind()
        : TTestTaxKind(QStringLiteral("MFDS_DPH_2024"), QStringLiteral("DPHDP3"), QStringLiteral("2024"),
                       TKindRecognition::ThisFormOtherPeriod)
    {
    }
};

// Shares its schema with its neighbours: reached only through "meta_KindId".
class TDph2021TestKind : public TTestTaxKind
{
    PURE_CLASS(TDph2021TestKind, TTestTaxKind)
public:
    TDph2021TestKind()
        : TTestTaxKind(QStringLiteral("MFDS_DPH_2021"), QStringLiteral("DPHDP3"), QStringLiteral("2021"),
                       TKindRecognition::NotThisForm)
    {
    }

protected:
    TKindRecognition Recognise(const TXmlDocument&) override { return TKindRecognition::NotThisForm; }
};

inline const QString PvpojNamespace = QStringLiteral("http://schemas.cssz.cz/POJ/PVPOJ");

class TTestSocialKind : public TCsszKind
{
    PURE_CLASS(TTestSocialKind, TCsszKind)
public:
    PureRef<YDocument> CreateDocument() override { return PureNew<TTestFilingDocument>(this); }
    PureRef<YReceivedData> CreateResponse() override { return PureNew<TTestResponse>(); }

protected:
    TTestSocialKind(const QString& id, QString version) : FVersion(std::move(version))
    {
        FId = id;
        FFamily = TKindFamily::Pvpoj;
        FTitle = QStringLiteral("Přehled o výši pojistného");
        FLongTitle = FTitle + QStringLiteral(" (verze ") + FVersion + u')';
        FShortTitle = QStringLiteral("Přehled pojistného");
    }

    TKindRecognition Recognise(const TXmlDocument& document) override
    {
        const TXmlNode root = document.DocumentElement();
        if (!root || root.GetAttribute(QStringLiteral("xmlns")) != PvpojNamespace)
            return TKindRecognition::NotThisForm;
        return root.GetAttribute(QStringLiteral("verze")) == FVersion ? TKindRecognition::ThisKind
                                                                       : TKindRecognition::ThisFormOtherPeriod;
    }

private:
    QString FVersion;
};

class TPvpoj2025TestKind : public TTestSocialKind
{
    PURE_CLASS(TPvpoj2025TestKind, TTestSocialKind)
public:
    TPvpoj2025TestKind() : TTestSocialKind(QStringLiteral("CSSZ_PVPOJ_2025"), QStringLiteral("2025.0")) {}
};

class TPvpoj2023TestKind : public TTestSocialKind
{
    PURE_CLASS(TPvpoj2023TestKind, TTestSocialKind)
public:
    TPvpoj2023TestKind() : TTestSocialKind(QStringLiteral("CSSZ_PVPOJ_2023"), QStringLiteral("2023.0")) {}
};

// Provides nothing but its recognition, which never accepts a document by its
// structure, and no period text.
class TOsvcTestKind : public TCsszKind
{
    PURE_CLASS(TOsvcTestKind, TCsszKind)
public:
    TOsvcTestKind()
    {
        FId = QStringLiteral("CSSZ_OSVC");
        FFamily = TKindFamily::Osvc;
        FTitle = QStringLiteral("Přehled OSVČ");
    }

protected:
    TKindRecognition Recognise(const TXmlDocument&) override { return TKindRecognition::NotThisForm; }
};

template <class K>
void RegisterTestKind()
{
    const PureRef<K> kind = GetOrCreateKind<K>();
    RegisterKind(kind->Id(), [] { return PureRef<TKind>(GetOrCreateKind<K>()); });
}

// Registers the test kinds once per process and the kind list as the filing
// services (again for each caller, since tests may replace them).
inline void RegisterFilingTestKinds()
{
    static const bool registered = [] {
        RegisterTestKind<TPvpoj2025TestKind>();
        RegisterTestKind<TPvpoj2023TestKind>();
        RegisterTestKind<TOsvcTestKind>();
        RegisterTestKind<TDph2026TestKind>();
        RegisterTestKind<TDph2025TestKind>();
        RegisterTestKind<TDph2024TestKind>();
        RegisterTestKind<TDph2021TestKind>();
        return true;
    }();
    (void)registered;
    RegisterFilingFramework();
}

// A tax-like document of a year, with the root attributes given ("name=X").
inline TXmlDocument TaxXml(const QString& year, const QString& rootAttributes = QString())
{
    TXmlDocument document = GlobalMsXml().CreateDocument();
    const bool loaded = document.LoadXml(QStringLiteral("<Pisemnost ") + rootAttributes +
                                         QStringLiteral("><DPHDP3><VetaD rok=\"") + year +
                                         QStringLiteral("\"/></DPHDP3></Pisemnost>"));
    EXPECT_TRUE(loaded);
    return document;
}
