#pragma once

#include "foundation/collections/TPureIntegerList.h"
#include "store/TSubmissionFileList.h"

// The files of one submission: loaded together, saved together, in the order
// of the list.
class YSubmissionFiles : public virtual YPureObject
{
    PURE_INTERFACE("{5CDA58D0-CFA3-4AB8-AF4B-613D345CD837}")
public:
    // A new frozen list of the current files.
    virtual PureRef<YImmutableSubmissionFileList> GetFiles() = 0;
    // The same for the files of the category (letter case counts), in order.
    virtual PureRef<YImmutableSubmissionFileList> GetFilesOfCategory(const QString& category) = 0;
    // Before the file before, which must be in the list; nil appends.
    virtual void Insert(YSubmissionFile* file, YSubmissionFile* before) = 0;
    // Its row is deleted by the next save.
    virtual void Remove(YSubmissionFile* file) = 0;
    // Writes every file with its place in the list and deletes the rows of the
    // files removed since the last load or save.
    virtual void Save(int submissionId, YDbaseTransaction* transaction) = 0;
    // The submission's files in their stored order. A row that cannot be
    // recreated is left out and left alone: no save deletes it.
    virtual void Load(int submissionId, YDbaseTransaction* transaction) = 0;
};

class TSubmissionFiles : public TPureObject, public virtual YSubmissionFiles
{
    PURE_CLASS(TSubmissionFiles, TPureObject, YSubmissionFiles)
public:
    TSubmissionFiles();

    PureRef<YImmutableSubmissionFileList> GetFiles() override;
    PureRef<YImmutableSubmissionFileList> GetFilesOfCategory(const QString& category) override;
    void Insert(YSubmissionFile* file, YSubmissionFile* before) override;
    void Remove(YSubmissionFile* file) override;
    void Save(int submissionId, YDbaseTransaction* transaction) override;
    void Load(int submissionId, YDbaseTransaction* transaction) override;

    // "<TSubmissionFiles: CurrentFiles=..., StoredFiles=...>"
    QString ToString() override;

private:
    void NumberInListOrder();
    void DeleteRemoved(YDbaseTransaction* transaction);

    // The Ids of the rows last loaded or saved that no save has handled yet.
    const PureRef<YPureIntegerList> FStoredIds;
    const PureRef<TSubmissionFileList> FFiles;
};
