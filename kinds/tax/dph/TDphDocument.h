#pragma once

#include "filing/mfds/TMfdsDocument.h"

#include <QString>

// What tells the VAT return documents of the form versions apart: the page
// class whose pages they list and the captions of their contents tree.
struct TDphDocumentShape
{
    // "TDphBlank2013": the page class the tree's masks name.
    const TPureObjectClass* PageClass = nullptr;
    QString SignerCaption;
    QString TaxSectionCaption;
    QString GeneralAttachmentCaption;
    // The file attachments have a page of their own, listed last.
    bool FileAttachmentsPage = false;
    // Row 62 of a loaded return is checked against its rows (the versions
    // that compute it).
    bool ChecksTaxTotal = true;
};

// The VAT return ("Pisemnost/DPHDP3"): its records, the pages and sections
// of its page class as locations, the fixed codes and record order written
// before saving and the check of row 62 of a return that comes from
// elsewhere. Every check of the return lies in its page. The form versions
// are classes of their own over a shape.
class TDphDocument : public TMfdsDocument
{
    PURE_CLASS(TDphDocument, TMfdsDocument)
public:
    // "D" (dodatečné) and "E" (dodatečné / opravné), compared exactly.
    static bool IsSupplementaryForm(const QString& formType);
    // The form type's text without blanks ("řádné/opravné"); empty for a
    // regular return and for a key the dictionary does not hold.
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
    PureRef<YLocation> GetTextAttachmentLocation() override;
    // Empty for a shape without a page of file attachments: the return has
    // no manager of them.
    QString GetFileAttachmentsPageMask() override;

protected:
    TDphDocument(TKindFactory* kind, const TDphDocumentShape& shape);

    // "Root/<page class>:*/<page>"
    QString PageMask(const QString& page) const;

private:
    void AddPages(TLocationListMode mode, YLocation* parent, YLocationList* list);
    void AddSections(YLocation* parent, YLocationList* list);
    void UnlockDifferingTaxTotal();

    const TDphDocumentShape& FShape;
};
