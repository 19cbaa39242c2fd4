#pragma once

#include "database/DbaseInterfaces.h"
#include "foundation/collections/TPureObjectList.h"
#include "foundation/data/TPureData.h"
#include "foundation/object/PureStorage.h"
#include "foundation/text/StringTree.h"

#include <QString>

// The employer report's objects kept in the Files table: one row each, which
// names the object's class and holds its Metadata and Data. The storer knows
// nothing of their content: each class builds its own and reads it back.

class YJehlaDocumentList;

// The common parent of the stored objects' interfaces.
class YJehlaDbaseStorable : public virtual YPureObject
{
    PURE_INTERFACE("{5D8A2F46-1C93-4B7E-A0E5-73F26B19C8D4}")
};

// A Files row as a stored object is made from it.
struct TJehlaDbaseRow
{
    int Id = 0;
    int SubmissionId = 0;
    QString Category;
    PureRef<YStringTreeNodeList> Metadata;
    PureRef<YPureData> Data;
    YDbaseTransaction* Transaction = nullptr;
};

class TJehlaDbaseStorable : public TPureObject, public virtual YJehlaDbaseStorable
{
    PURE_CLASS(TJehlaDbaseStorable, TPureObject, YJehlaDbaseStorable)
public:
    // The virtual constructor: a new object of the class, made with its plain
    // constructor and filled from the row. EDbaseError when the class is no
    // stored employer-report class; the object's own failure to read the row
    // goes through.
    static PureRef<YPureObject> CreateFromDbase(const TPureObjectClass& storableClass, const TJehlaDbaseRow& row);

protected:
    virtual void ReadFromDbase(const TJehlaDbaseRow& row) = 0;
    // Keeps in field, the object's own Id, what the storer answered for the
    // row written in the transaction. Until that commits the row may still be
    // lost: a rollback gives field back its earlier value, so that a retry
    // inserts the row again instead of updating one that is not there.
    void KeepStoredId(int& field, int id, YDbaseTransaction* transaction);
};

// The Files table has room for this many characters of Metadata.
inline constexpr int JehlaMaxMetadataLength = 1000;

class YJehlaDbaseStorer : public virtual YPureObject
{
    PURE_INTERFACE("{B2E47C19-6A05-4D83-9F1E-28C5D7A364E0}")
public:
    // Inserts the row for the NULL Id and answers the new Id; otherwise
    // updates the row Id and answers Id. EDbaseError, before any statement,
    // when the compact Metadata is too long for its column.
    virtual int Store(int id, int submissionId, const QString& category, int sortOrder, const QString& className,
                      YStringTreeNodeList* metadata, YPureImmutableData* data, YDbaseTransaction* transaction) = 0;
    // Nil when the submission has no row of the category.
    virtual PureRef<YPureObject> LoadFirst(int submissionId, const QString& category,
                                           YDbaseTransaction* transaction) = 0;
    // In SortOrder. A row whose class is unknown fails the whole load.
    virtual PureRef<YPureObjectList> LoadAll(int submissionId, const QString& category,
                                             YDbaseTransaction* transaction) = 0;
    // The documents stored before the document Id under exactly the same key,
    // newest submission first.
    virtual PureRef<YJehlaDocumentList> LoadEarlierDocuments(int id, YStringTreeNodeList* metadata,
                                                             YDbaseTransaction* transaction) = 0;
};

// Finds a row's class by its name among KnownClasses(), which each module
// fills from its start routine; so GUI thread only, as the stored model.
class TJehlaDbaseStorer : public TPureObject, public virtual YJehlaDbaseStorer
{
    PURE_CLASS(TJehlaDbaseStorer, TPureObject, YJehlaDbaseStorer)
public:
    int Store(int id, int submissionId, const QString& category, int sortOrder, const QString& className,
              YStringTreeNodeList* metadata, YPureImmutableData* data, YDbaseTransaction* transaction) override;
    PureRef<YPureObject> LoadFirst(int submissionId, const QString& category, YDbaseTransaction* transaction) override;
    PureRef<YPureObjectList> LoadAll(int submissionId, const QString& category,
                                     YDbaseTransaction* transaction) override;
    PureRef<YJehlaDocumentList> LoadEarlierDocuments(int id, YStringTreeNodeList* metadata,
                                                     YDbaseTransaction* transaction) override;

private:
    // The object of the row the command stands on.
    static PureRef<YPureObject> ObjectOfRow(YDbaseCommand* row, int submissionId, YDbaseTransaction* transaction);
};

// The process's one storer, made on first use.
const PureRef<YJehlaDbaseStorer>& JehlaStorer();

// The employer report's start routine for its stored classes: registers them
// in KnownClasses(), so that the storer can make them from rows.
void RegisterJehlaStoredClasses();
