#pragma once

#include "filing/document/PageLocation.h"
#include "filing/document/TDocument.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/xml/MsXml.h"

#include <QStringList>
#include <map>
#include <span>

// The support family: small kinds of the real kind list under identifiers of
// the kind table, as rows, and their document, for the suites, the
// benchmarks and the gallery.
//
// The tax-like kinds look for "Pisemnost/DPHDP3" and its year; the social-like
// kinds for the root "pvpoj" and its attribute "verze". The documents show a
// page for every element with a "page" attribute (the page class name) and
// the caption of its "caption".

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
                list->Add(ElementLocation(element, RootLocation().get()).get());
            return;
        }
        const TXmlNode from = parent->GetNode() ? parent->GetNode() : root;
        for (const TXmlNode& element : from.SelectNodes(QStringLiteral("*[@page]")))
            list->Add(ElementLocation(element, parent).get());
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
    PureRef<YLocation> ElementLocation(const TXmlNode& element, YLocation* parent)
    {
        return PageLocation(this, parent,
                            {.Node = element,
                             .PageClass = TestPageClass(element.GetAttribute(QStringLiteral("page"))),
                             .Caption = element.GetAttribute(QStringLiteral("caption")),
                             .Flags = element.SelectSingleNode(QStringLiteral("*[@page]")) ? LocationHasChildren
                                                                                            : std::uint8_t(0)});
    }

    QString RootText(const QString& name) const
    {
        const TXmlNode root = Xml().DocumentElement();
        return root ? root.GetAttribute(name) : QString();
    }
};

inline const QString PvpojNamespace = QStringLiteral("http://schemas.cssz.cz/POJ/PVPOJ");

// MFDS_DPH_2026, MFDS_DPH_2025, MFDS_DPH_2024, MFDS_DPH_2021 (found only by
// its name), CSSZ_PVPOJ_2025, CSSZ_PVPOJ_2023 and CSSZ_OSVC (no document, no
// period text, found only by its name), in the kind table's order.
std::span<const TKindRow> SupportKindRows();
// EPureError for an identifier that is no support row.
const TKindRow& SupportKindRow(const QString& identifier);
// The one kind of a support row in the process, which the kind list holds
// once RegisterSupportKinds ran.
PureRef<TKindFactory> SupportKind(const QString& identifier);
// A new kind, in no list, of a copy of a support row that the change adapts
// (another document, instructions of its own).
PureRef<TKindFactory> AdaptedSupportKind(const QString& identifier, const std::function<void(TKindRow&)>& change);
// Gives a row another title and short title, and no period text.
inline void RetitleRow(TKindRow& row, const QString& title, const QString& shortTitle)
{
    row.Title = title;
    row.Period.clear();
    row.ShortTitle = shortTitle;
}

// Registers the support family with the kind list, its page classes (its
// own page and the form engine's test page) and its resources, once per
// process. leftOut: the identifiers that a real family registers in the same
// process (the first call's list counts).
void RegisterSupportKinds(const QStringList& leftOut = {});

// A tax-like document of a year, with the root attributes given ("name=X").
inline TXmlDocument TaxXml(const QString& year, const QString& rootAttributes = QString())
{
    TXmlDocument document = GlobalMsXml().CreateDocument();
    const bool loaded = document.LoadXml(QStringLiteral("<Pisemnost ") + rootAttributes +
                                         QStringLiteral("><DPHDP3><VetaD rok=\"") + year +
                                         QStringLiteral("\"/></DPHDP3></Pisemnost>"));
    if (!loaded)
        throw EXmlParseError(QStringLiteral("The root attributes %1 make no document.").arg(rootAttributes));
    return document;
}
