#pragma once

#include "store/TSubmissionFile.h"

// One document of a general data-box submission: a named file whose content
// is read from the database only when first needed.
class YGeneralDocument : public virtual YSubmissionFile
{
    PURE_INTERFACE("{49E17508-3057-4EA7-B1C2-0446EA7A348E}")
public:
    // The file name without its folder.
    virtual QString GetName() = 0;
    virtual PureRef<YPureData> GetDocumentData() = 0;
    virtual void SaveToFile(const QString& fileName) = 0;
};

// The base of the document classes (a PDF document is one); the Metadata
// column holds just the name.
class TGeneralDocument : public TSubmissionFile, public virtual YGeneralDocument
{
    PURE_CLASS(TGeneralDocument, TSubmissionFile, YGeneralDocument)
public:
    QString GetName() override { return FName; }
    PureRef<YPureData> GetDocumentData() override;
    void SaveToFile(const QString& fileName) override;

    void SetMetadata(YStringTreeNodeList* tree) override;
    PureRef<YStringTreeNodeList> GetMetadata() override;
    void SetData(YPureData* data) override;
    PureRef<YPureData> GetData() override;

    // "<TClass: Name="...">"
    QString ToString() override;

    // The constructors of the document classes, which inherit them.
    // Empty, as the class registry makes it before reading a row.
    TGeneralDocument() = default;
    // The whole file, named as the file without its folder.
    explicit TGeneralDocument(const QString& fileName);
    TGeneralDocument(QString name, PureRef<YPureData> data);

private:
    QString FName;
    PureRef<YPureData> FData;
};
