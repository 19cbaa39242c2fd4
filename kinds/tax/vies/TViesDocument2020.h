#pragma once

#include "filing/mfds/TMfdsDocument.h"
#include "formengine/tables/TTableManager.h"

// The EU recapitulative statement from 2020 ("Pisemnost/DPHSHV"): the header
// (VetaD), the subject (VetaP), the statement rows of section B (VetaR) and
// the call-off stock rows of section C (VetaS). The program shows forty rows
// to a page; the authority counts section B in pages of twenty rows
// (por_c_stran, c_rad), which the document writes after loading and before
// saving.
class TViesDocument2020 : public TMfdsDocument
{
    PURE_CLASS(TViesDocument2020, TMfdsDocument)
public:
    static constexpr int LinesPerPage = 40;
    static constexpr int RowsPerAuthorityPage = 20;

    explicit TViesDocument2020(TKindFactory* kind);

    // Made on first request and kept while the form element stays the same.
    YTableManager& GetSectionBTable();
    YTableManager& GetSectionCTable();

    PureRef<YLocation> GetMainLocation();
    PureRef<YLocation> GetSubjectLocation();

    // Some section B row has a supply code that, trimmed, is neither empty
    // nor code.
    bool HasOtherSupplyCode(const QString& code);

    void SetFixedAttributes();
    // VetaD, VetaP, VetaR, VetaS, Prilohy, each group in its own order.
    void OrderRecords();
    void NumberRows();

    void CheckNotEmpty(TDocumentReportList& reports);
    void CheckStornoRows(TDocumentReportList& reports);
    // One pass over hashed keys; a row repeating a key is reported against
    // the latest earlier row of that key.
    void CheckDuplicateRows(TDocumentReportList& reports);

    // TDocument
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    void VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports) override;
    // The period, and " - následné" for a follow-up statement.
    QString GetSubtitle() override;
    void Changed(std::uint8_t flags) override;
    void ValidateLocation(YLocation* location) override;
    void PrepareForSave() override;
    void InitNew() override;
    // TMfdsDocument
    void LoadXml(const TXmlDocument& document) override;

private:
    void DropStaleTables();
    TTableManager& Table(PureRef<TTableManager>& table, const QString& record, const QString& caption,
                         const TPureObjectClass* pageClass);

    PureRef<TTableManager> FSectionB;
    PureRef<TTableManager> FSectionC;
    TXmlNode FTablesForm;
};
