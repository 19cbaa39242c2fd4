#pragma once

#include "filing/FilingFramework.h"
#include "filing/document/TActivePage.h"
#include "filing/kinds/TKindList.h"
#include "filing/mfds/TMfdsDocument.h"
#include "filing/mfds/TMfdsKind.h"
#include "tests/support/kinds/SupportKinds.h"

// A tax kind of the EPO channel's suites on the tax documents' base: the tax
// office's answer reader is the real one.
class TEpoTestDocument : public TMfdsDocument
{
    PURE_CLASS(TEpoTestDocument, TMfdsDocument)
public:
    using TMfdsDocument::TMfdsDocument;

    void CollectLocations(TLocationListMode, YLocation*, YLocationList*) override {}
};

// The filing window's instructions bar is written only when opened.
inline const PureRef<TKindFactory>& EpoTestKind()
{
    static const PureRef<TKindFactory> kind = AdaptedSupportKind(QStringLiteral("MFDS_DPH_2025"), [](TKindRow& row) {
        row.DocumentMaker = [](TKindFactory* kind) { return PureRef<YDocument>(PureNew<TEpoTestDocument>(kind)); };
        row.Manual = QStringLiteral("Dph2025.htm");
    });
    return kind;
}

// Registers the kind once per process and the kind list as the filing
// services (again for each caller, since tests may replace them).
inline void RegisterEpoTestKind()
{
    static const bool registered = [] {
        RegisterKind(QStringLiteral("MFDS_DPH_2025"), [] { return PureRef<TKind>(EpoTestKind()); });
        return true;
    }();
    (void)registered;
    RegisterFilingFramework();
}
