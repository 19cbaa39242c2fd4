#pragma once

#include "filing/FilingFramework.h"
#include "filing/TActivePage.h"
#include "filing/TKindList.h"
#include "filing/TMfdsDocument.h"
#include "filing/TMfdsKind.h"

// A tax kind of the EPO channel's suites on the tax documents' base: the tax
// office's answer reader is the real one.
class TEpoTestDocument : public TMfdsDocument
{
    PURE_CLASS(TEpoTestDocument, TMfdsDocument)
public:
    using TMfdsDocument::TMfdsDocument;

    void CollectLocations(TLocationListMode, YLocation*, YLocationList*) override {}
};

class TEpoTestKind : public TMfdsKind
{
    PURE_CLASS(TEpoTestKind, TMfdsKind)
public:
    TEpoTestKind()
    {
        FId = QStringLiteral("MFDS_DPH_2025");
        FFamily = TKindFamily::Dph;
        FTitle = QStringLiteral("Přiznání k DPH");
        FLongTitle = FTitle;
        FShortTitle = QStringLiteral("DPH");
    }

    TKindRecognition Recognise(const TXmlDocument&) override { return TKindRecognition::ThisKind; }
    PureRef<YDocument> CreateDocument() override { return PureNew<TEpoTestDocument>(this); }
    // The filing window's instructions bar is written only when opened.
    std::unique_ptr<TManualPage> CreateManualPage() override
    {
        auto page = std::make_unique<TManualPage>();
        page->ManualFile = QStringLiteral("Dph2025.htm");
        return page;
    }
};

// Registers the kind once per process and the kind list as the filing
// services (again for each caller, since tests may replace them).
inline void RegisterEpoTestKind()
{
    static const bool registered = [] {
        RegisterKind(QStringLiteral("MFDS_DPH_2025"), [] { return PureRef<TKind>(GetOrCreateKind<TEpoTestKind>()); });
        return true;
    }();
    (void)registered;
    RegisterFilingFramework();
}
