#pragma once

#include "foundation/object/TPureObject.h"
#include "jmhz/JehlaComponents.h"
#include "jmhz/JehlaHtmlBuilder.h"
#include "jmhz/JehlaProcessingErrors.h"

#include <QString>
#include <functional>

// The component of the shown document a locator names, or nil.
using TJehlaComponentLookup = std::function<PureRef<YJehlaComponent>(YJehlaLocator*)>;

// The ministry's public catalogue of checks of the monthly employer report;
// empty while the machine setting of the ministry's developer site
// ("Software\Orbo\Dokalis\Jehla", "DeveloperSiteUrl") is.
QString JehlaCheckCatalogueUrl();
// The catalogue's address scrolled to the check.
QString JehlaCheckUrl(const QString& catalogue, int checkNumber);

// Writes the errors of a report and the table of its components' verdicts
// into a page.
class YJehlaErrorListingBuilder : public virtual YPureObject
{
    PURE_INTERFACE("{909117B2-B60F-4547-A8A5-D050E2B78834}")
public:
    virtual void AddErrors(YJehlaProcessingErrorList* errors, YJehlaHtmlBuilder* builder) = 0;
    virtual void AddComponentReports(YJehlaComponentReportList* reports, bool showPersonalNumber,
                                     YJehlaHtmlBuilder* builder) = 0;
};

class TJehlaErrorListingBuilder : public TPureObject, public virtual YJehlaErrorListingBuilder
{
    PURE_CLASS(TJehlaErrorListingBuilder, TPureObject, YJehlaErrorListingBuilder)
public:
    // The catalogue's address is read once, for a whole page.
    explicit TJehlaErrorListingBuilder(TJehlaComponentLookup lookup)
        : FLookup(std::move(lookup)), FCatalogue(JehlaCheckCatalogueUrl())
    {
    }

    void AddErrors(YJehlaProcessingErrorList* errors, YJehlaHtmlBuilder* builder) override;
    void AddComponentReports(YJehlaComponentReportList* reports, bool showPersonalNumber,
                             YJehlaHtmlBuilder* builder) override;

private:
    void AddError(YJehlaProcessingError* error, YJehlaHtmlBuilder* builder);
    void AddComponentReport(YJehlaComponentReport* report, const QString& style, bool showPersonalNumber,
                            YJehlaHtmlBuilder* builder);
    static void AddFormCell(YJehlaComponent* component, YJehlaLocator* locator, const QString& style,
                            YJehlaHtmlBuilder* builder);

    const TJehlaComponentLookup FLookup;
    const QString FCatalogue;
};
