#pragma once

#include "kinds/tax/bomes/TBomesDocument2014.h"

// A page or a section of the application's contents, with its caption.
struct TBomesPart
{
    const char* Page;
    const char* Section;
    const char* Caption;
};

// The application of 2016 on: the records and the saving of 2014, shown on
// its own page with the file attachments. Its pages are listed for the check
// as for printing, so a report leads to the page that holds the field.
class TBomesDocument2016 : public TBomesDocument2014
{
    PURE_CLASS(TBomesDocument2016, TBomesDocument2014)
public:
    explicit TBomesDocument2016(TKindFactory* kind) : TBomesDocument2014(kind) {}

    const TPureObjectClass* PageClass() const override;
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    QString GetFileAttachmentsPageMask() override;

protected:
    virtual std::span<const TBomesPart> Sections() const;
    virtual QString AttachmentCaption() const;
    virtual bool HasFileAttachments() const { return true; }
};

// The application for 2015: the 2016 document without file attachments and
// with the captions of its paper form.
class TBomesDocument2015 : public TBomesDocument2016
{
    PURE_CLASS(TBomesDocument2015, TBomesDocument2016)
public:
    explicit TBomesDocument2015(TKindFactory* kind) : TBomesDocument2016(kind) {}

    const TPureObjectClass* PageClass() const override;
    QString GetFileAttachmentsPageMask() override { return QString(); }

protected:
    std::span<const TBomesPart> Sections() const override;
    QString AttachmentCaption() const override;
    bool HasFileAttachments() const override { return false; }
};
