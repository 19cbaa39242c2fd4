#pragma once

#include "filing/mfds/TMfdsDocument.h"

// The VAT return ("Pisemnost/DPHDP3") of the kinds 2025, 2026 and 2026B: its
// records, the pages and sections of TDphBlank2025 as locations, the fixed
// codes and record order written before saving and the check of row 62 of a
// return that comes from elsewhere. Every check of the return lies in its
// page.
class TDphDocument2025 : public TMfdsDocument
{
    PURE_CLASS(TDphDocument2025, TMfdsDocument)
public:
    explicit TDphDocument2025(TKindFactory* kind);

    // "D" (dodatečné) and "E" (dodatečné / opravné), compared exactly.
    static bool IsSupplementary(const QString& formType);
    // The form type's text without blanks ("řádné/opravné"); empty for a key
    // the dictionary does not hold.
    static QString GetFormTypeText(const QString& formType);

    // TDocument
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    // The period and, unless the return is a regular one, its form type.
    QString GetSubtitle() override;
    void PrepareForSave() override;
    void InitNew() override;
    // TMfdsDocument
    // Row 62 stays computed only while its stored value is the sum of its
    // rows; otherwise it opens unlocked, as the sender wrote it.
    void LoadXml(const TXmlDocument& document) override;
    QString GetTextAttachmentSection() override { return QStringLiteral("O"); }
    QString GetFileAttachmentsPageMask() override;
    PureRef<YLocation> GetTextAttachmentLocation() override;

private:
    void AddPages(TLocationListMode mode, YLocation* parent, YLocationList* list);
    void UnlockDifferingTaxTotal();
};
