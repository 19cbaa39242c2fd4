#pragma once

#include "filing/mfds/TMfdsDocument.h"
#include "formengine/tables/TTableManager.h"
#include "kinds/tax/common/TTaxAmount.h"

// What a period of the road-tax return names its own way: its version and
// document code, its pages, its vehicle table and the texts of both.
struct TSildaPeriod
{
    QString Form;
    QString DocumentCode;
    const TPureObjectClass* HeaderPage = nullptr;
    const TPureObjectClass* VehiclesPage = nullptr;
    const TPureObjectClass* SummaryPage = nullptr;
    const TPureObjectClass* FileAttachmentsPage = nullptr;
    int LinesPerPage = 0;
    QString VehiclesCaption;
    QString TaxCaption;
    QString NoVehicleMessage;
    // The records in the order the saved file keeps them.
    QStringList RecordOrder;
};

// The road-tax return from 2022 ("Pisemnost/DSLDP3"): the header and subject
// records, one VetaO per vehicle spread over pages of 40 lines by the
// vehicle table, the text attachments of sections "O" (general) and "D"
// (reasons of a supplementary return) and the general file attachments. The
// document adds the vehicles' partial taxes into the total of the return
// after every page save and every change.
class TSildaDocument2022 : public TMfdsDocument
{
    PURE_CLASS(TSildaDocument2022, TMfdsDocument)
public:
    static constexpr int LinesPerPage = 40;

    explicit TSildaDocument2022(TKindFactory* kind);

    const TSildaPeriod& Period() const { return FPeriod; }
    // Made on first request and kept while the form element stays the same:
    // a new DOM (loading, a new document) makes a new one.
    YTableManager& GetVehicleTable();
    // VetaD/@dapdsl_forma, trimmed.
    QString GetReturnForm() const;
    // "D" or "E".
    bool IsSupplementary() const;
    // "O" or "E".
    bool IsCorrective() const;
    void NumberVehicleLines();
    // The exact sum of the vehicles' partial taxes: the default when no
    // vehicle has one, null when one is no number.
    TTaxAmount SumPartialTaxes() const;
    // The total rounded up to whole crowns into vysldan_po and, for a
    // supplementary return, the difference against the last known tax into
    // kc_rozdil; a value the user unlocked stays.
    virtual void ComputeTotals();

    PureRef<YLocation> GetHeaderLocation();
    PureRef<YLocation> GetSubjectLocation();
    PureRef<YLocation> GetTaxLocation();
    PureRef<YLocation> GetFileAttachmentsLocation();

    // TDocument
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    void VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports) override;
    // The period and, unless the return is a regular one, its form.
    QString GetSubtitle() override;
    void Changed(std::uint8_t flags) override;
    void ValidateLocation(YLocation* location) override;
    void PageDataSaved(YLocation* location) override;
    void PrepareForSave() override;
    void InitNew() override;
    // TMfdsDocument
    void LoadXml(const TXmlDocument& document) override;
    QString GetNumberFormat() override { return QStringLiteral("0.00"); }
    QString GetTextAttachmentSection() override { return QStringLiteral("O"); }
    QString GetFileAttachmentsPageMask() override;
    PureRef<YLocation> GetTextAttachmentLocation() override;

protected:
    TSildaDocument2022(TKindFactory* kind, TSildaPeriod period);

    // The page class of the vehicle table's pages.
    virtual const TPureObjectClass* VehiclesPageClass() const { return FPeriod.VehiclesPage; }
    // What a computed amount's attribute holds once written: a computed
    // amount that is no number was removed, and stays no number rather than
    // reading as 0; a value the user unlocked is read as it stands.
    TTaxAmount WrittenAmount(const QString& path, const TTaxAmount& computed) const;

private:
    // A page of the form element placed below parent (nil: at the root).
    PureRef<YLocation> FormPage(YLocation* parent, const TPureObjectClass* pageClass, const QString& caption,
                                const QString& pagePath);
    void AddPages(YLocationList* list, bool withRanges, bool withFileAttachments);
    void DropStaleTable();

    TSildaPeriod FPeriod;
    PureRef<TTableManager> FVehicleTable;
    TXmlNode FVehicleTableForm;
};
