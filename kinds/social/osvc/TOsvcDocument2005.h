#pragma once

#include "filing/cssz/TCsszDocument.h"
#include "kinds/social/osvc/IAttachments.h"

class TLocation;

// The self-employed person's yearly overview (root "OSVC", one form
// "prehledosvc") with its attached files stored inside the form as Base64.
// The three periods keep the same XML; they differ in the year they write,
// the page that shows them and the years of their section captions.
class TOsvcDocumentBase2005 : public TCsszDocument, public virtual IAttachments
{
    PURE_CLASS(TOsvcDocumentBase2005, TCsszDocument, IAttachments)
public:
    // The largest total of the attachments' bytes the authority takes.
    static constexpr std::int64_t MaxAttachmentsTotal = 3 * 1024 * 1024;

    // The form's one location, below the root.
    PureRef<TLocation> FormLocation();
    const QString& Year() const { return FYear; }

    // TDocument
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    void VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports) override;
    QString GetOfficeName() override;
    QString GetSubtitle() override;
    QString GetSubjectName() override;
    QString GetSubjectId() override;
    void GetSubjectKey(QString& name, QString& value) override;
    void InitNew() override;
    void PrepareForSave() override;

    // IAttachments; the attachment's name stands beside the document's own
    // file name.
    using TCsszDocument::GetFileName;
    int GetCount(YLocation* location) override;
    void SetFileName(YLocation* location, int index, const QString& fileName) override;
    QString GetFileName(YLocation* location, int index) override;
    void SetData(YLocation* location, int index, const QByteArray& data) override;
    QByteArray GetData(YLocation* location, int index) override;
    bool HasReadableData(YLocation* location, int index) override;
    int Add(YLocation* location) override;
    void Delete(YLocation* location, int index) override;

    // The bytes all attachments of the form decode to, read from the Base64
    // lengths; text that is no Base64 counts nothing.
    std::int64_t AttachmentsTotal(YLocation* location);

protected:
    TOsvcDocumentBase2005(TKindFactory* kind, QString year, const TPureObjectClass* pageClass);

private:
    const QString FYear;
    const TPureObjectClass* FPageClass;

    TXmlNode Form() const;
    TXmlNode Image(YLocation* location, int index);
    void UpdateCount(TXmlNode form);
};

class TOsvcDocument2005 : public TOsvcDocumentBase2005
{
    PURE_CLASS(TOsvcDocument2005, TOsvcDocumentBase2005)
public:
    explicit TOsvcDocument2005(TKindFactory* kind);
};

class TOsvcDocument2006 : public TOsvcDocumentBase2005
{
    PURE_CLASS(TOsvcDocument2006, TOsvcDocumentBase2005)
public:
    explicit TOsvcDocument2006(TKindFactory* kind);
};

class TOsvcDocument2007 : public TOsvcDocumentBase2005
{
    PURE_CLASS(TOsvcDocument2007, TOsvcDocumentBase2005)
public:
    explicit TOsvcDocument2007(TKindFactory* kind);
};
