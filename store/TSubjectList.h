#pragma once

#include "foundation/collections/TPureList.h"
#include "store/TSubject.h"

#include <QHash>
#include <optional>

class YSubjectList;

class YImmutableSubjectList : public virtual YPureImmutableList
{
    PURE_INTERFACE("{9F913349-6DDF-4DC0-9340-E6FD2ECB28A6}")
public:
    virtual PureRef<YImmutableSubject> GetItem(int index) = 0;
    // Nil when no subject has the Id; of several, the last one.
    virtual PureRef<YImmutableSubject> FindById(int id) = 0;
    // A new, writable list of the subjects whose data-box user name is
    // userName, letter case ignored, in list order.
    virtual PureRef<YSubjectList> FilterByIsdsUserName(const QString& userName) = 0;
};

class YSubjectList : public virtual YPureList, public virtual YImmutableSubjectList
{
    PURE_INTERFACE("{9961AB3B-6F67-4520-92B6-86341ADA45F7}")
public:
    // Freezes the list.
    virtual PureRef<YImmutableSubjectList> ToImmutable() = 0;
};

// Subjects, with an index by Id built on the first search and dropped by every
// change of the list.
class TSubjectList : public TPureList, public virtual YSubjectList
{
    PURE_CLASS(TSubjectList, TPureList, YSubjectList, YImmutableSubjectList)
public:
    using TPureList::TPureList;

    PureRef<YImmutableSubject> GetItem(int index) override;
    PureRef<YImmutableSubject> FindById(int id) override;
    PureRef<YSubjectList> FilterByIsdsUserName(const QString& userName) override;
    PureRef<YImmutableSubjectList> ToImmutable() override;

    PureRef<TPureList> CreateSized(int capacity) override;

protected:
    void Notify(TPureListAction action, YPureObject* item, int index) override;

private:
    // The list holds the subjects while the index lives; a listing looks up
    // the subject of every row it reads.
    std::optional<QHash<int, YImmutableSubject*>> FIdIndex;
};
