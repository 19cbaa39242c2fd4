#pragma once

#include "filing/mfds/TMfdsDocument.h"
#include "formengine/tables/TTableManager.h"
#include "kinds/tax/kohla/KohlaSections.h"

#include <array>

// The VAT control statement ("Pisemnost/DPHKH1") of both kinds, 2016 and
// 2024: the header and subject records, six line tables spread over pages by
// their table managers, the one-line sections A5 and B3 and the control
// totals of VetaC, computed from column sums that VetaC caches in its
// "meta_sum_" attributes so that a change of one table re-reads only that
// table.
class TKohlaDocument2016 : public TMfdsDocument
{
    PURE_CLASS(TKohlaDocument2016, TMfdsDocument)
public:
    explicit TKohlaDocument2016(TKindFactory* kind);

    // Made on first request and kept while the form element stays the same:
    // a new DOM (loading, a new document) makes new managers.
    YTableManager& Table(TKohlaSection section);
    YTableManager& TableA1() { return Table(TKohlaSection::A1); }
    YTableManager& TableA2() { return Table(TKohlaSection::A2); }
    YTableManager& TableA3() { return Table(TKohlaSection::A3); }
    YTableManager& TableA4() { return Table(TKohlaSection::A4); }
    YTableManager& TableB1() { return Table(TKohlaSection::B1); }
    YTableManager& TableB2() { return Table(TKohlaSection::B2); }

    // The whole statement: the kind's title, the first page, expanded.
    PureRef<YLocation> GetDocumentLocation();
    // 2 for the 2024 kind; otherwise 0 for a statement prepared before
    // 1.10.2019, 1 for a later one or one without a valid date.
    int GetFormVersion();
    bool HasRapidAnswer();
    // cause: the table manager whose lines changed (its sums are computed
    // again), the document location (all are), or nil (only the missing
    // ones). The control totals are always computed again.
    void Recompute(YPureObject* cause);
    void RenumberLines();
    // Takes the lines of another statement and adds its A5 and B3 amounts to
    // this one's; raises EDisplaingException, changing nothing, when an
    // amount of either is no number.
    void Merge(TKohlaDocument2016& other);

    // TDocument
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    void VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports) override;
    // The period and, unless the statement is a regular one, its kind.
    QString GetSubtitle() override;
    void Changed(std::uint8_t flags) override;
    void ValidateLocation(YLocation* location) override;
    void PageDataSaved(YLocation* location) override;
    void PrepareForSave() override;
    void InitNew() override;
    // TMfdsDocument
    void LoadXml(const TXmlDocument& document) override;
    QString GetNumberFormat() override { return QStringLiteral("0.00"); }

private:
    // Managers bound to a replaced form element are dropped.
    void DropStaleTables();
    PureRef<YLocation> HeaderLocation(YLocation* parent);
    PureRef<YLocation> SummaryLocation(YLocation* parent);
    int SectionOfTableLocation(YLocation* location) const;

    std::array<PureRef<TTableManager>, KohlaSectionCount> FTables;
    TXmlNode FTablesForm;
};
