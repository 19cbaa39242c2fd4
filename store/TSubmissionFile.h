#pragma once

#include "database/DbaseInterfaces.h"
#include "foundation/text/StringTree.h"

// One file of a new-style submission: a Files row. The row names the class
// of the object, which is recreated from it through the class registry.
class YSubmissionFile : public virtual YPureObject
{
    PURE_INTERFACE("{22A68DA3-FAD5-4032-8490-C025C0A09E7A}")
public:
    virtual QString GetCategory() = 0;
    virtual void SetCategory(const QString& value) = 0;
    virtual int GetSortOrder() = 0;
    virtual void SetSortOrder(int value) = 0;
    // NullInteger until inserted.
    virtual int GetId() = 0;
    virtual bool IsStored() = 0;
    // Inserts an unsaved file with its content; updates the row of a stored
    // one that changed or moved to another submission, its content untouched.
    virtual void Save(int submissionId, YDbaseTransaction* transaction) = 0;
};

// The base of the file classes: the row's own columns. A subclass keeps its
// values in the Metadata tree and its bytes in Data.
class TSubmissionFile : public TPureObject, public virtual YSubmissionFile
{
    PURE_CLASS(TSubmissionFile, TPureObject, YSubmissionFile)
public:
    // Unsaved and empty.
    TSubmissionFile();

    static QString GetFieldList();
    // A file of the class the row names, filled from the row; its content is
    // read later, when asked for. Nil, with a warning in the log, when the
    // class is unknown or the row cannot be read into it.
    static PureRef<YSubmissionFile> CreateFromRow(YDbaseCommand* row);

    QString GetCategory() override { return FCategory; }
    void SetCategory(const QString& value) override;
    int GetSortOrder() override { return FSortOrder; }
    void SetSortOrder(int value) override;
    int GetId() override { return FId; }
    bool IsStored() override { return FId != NullInteger; }
    void Save(int submissionId, YDbaseTransaction* transaction) override;

    // The class's values, taken from and given to the Metadata column.
    virtual void SetMetadata(YStringTreeNodeList* tree);
    virtual PureRef<YStringTreeNodeList> GetMetadata();
    // The content; nil stands for none.
    virtual void SetData(YPureData* data);
    virtual PureRef<YPureData> GetData();

    // Hands the stored content to SetData unless the file holds it already.
    // Without a transaction it reads in one of its own.
    void LoadData(YDbaseTransaction* transaction);
    // The next save writes the row even when nothing else changed.
    void MarkChanged() { FChanged = true; }

    // "<TClass:address Category=...>"
    QString ToString() override;

private:
    void ReadRow(YDbaseCommand* row);
    void ReadData(YDbaseTransaction* transaction);

    int FId;
    int FSubmissionId;
    QString FCategory;
    int FSortOrder = 0;
    bool FChanged = false;
    // Whether the object holds the content; a file recreated from its row
    // does not until it is saved.
    bool FDataPresent = false;
};

// Orders files by SortOrder, ascending.
int CompareFileSortOrder(YPureObject* a, YPureObject* b);
