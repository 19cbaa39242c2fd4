#pragma once

#include "filing/mfds/TMfdsDocument.h"

// The application for the missing monthly tax bonus ("Pisemnost/DPZMB1"):
// the header and subject records, the refund (VetaV), up to three transfer
// requests (VetaS), the transfer for another taxpayer (VetaJ) and the text
// attachment, all shown on one page of three paper pages.
class TBomesDocument2014 : public TMfdsDocument
{
    PURE_CLASS(TBomesDocument2014, TMfdsDocument)
public:
    explicit TBomesDocument2014(TKindFactory* kind) : TMfdsDocument(kind) {}

    // The whole application: the kind's title, expanded.
    PureRef<YLocation> GetDocumentLocation();
    // The page class that shows the application.
    virtual const TPureObjectClass* PageClass() const;

    // TDocument
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    // The period and, for an additional application, " - dodatečná".
    QString GetSubtitle() override;
    void PrepareForSave() override;
    void InitNew() override;
    // TMfdsDocument
    // The month and the year of the bonus as plain integers ("3/2014").
    QString GetFormSubtitle() override;
    PureRef<YLocation> GetTextAttachmentLocation() override;

protected:
    PureRef<YLocation> PartLocation(const QString& pagePath, const QString& caption);
    // "Root/<page class>:*/<page>", the mask of one of the application's pages.
    QString PageMask(const QString& page) const;
};
