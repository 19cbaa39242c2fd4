#pragma once

#include "foundation/collections/TPureList.h"
#include "store/archive/TArchiveSubject.h"

class YArchiveSubjectList : public virtual YPureList
{
    PURE_INTERFACE("{AC559633-CF3B-40D9-806B-221F8E068504}")
public:
    virtual PureRef<YArchiveSubject> GetSubject(int index) = 0;
    // The first subject holding the number; nil when none does.
    virtual PureRef<YArchiveSubject> FindById(const QString& idNumber) = 0;
    // Removes the subjects whose name is empty.
    virtual void RemoveNameless() = 0;
    // Joins the subjects that share a name key into the first of them.
    virtual void Merge() = 0;
    // Inserts a Subjects row for every subject, in list order.
    virtual void StoreAll(YDbaseTransaction* transaction) = 0;
};

class TArchiveSubjectList : public TPureList, public virtual YArchiveSubjectList
{
    PURE_CLASS(TArchiveSubjectList, TPureList, YArchiveSubjectList)
public:
    using TPureList::TPureList;

    // By name, letter case ignored, in the user's locale.
    static int CompareByName(YPureObject* a, YPureObject* b);

    PureRef<YArchiveSubject> GetSubject(int index) override;
    PureRef<YArchiveSubject> FindById(const QString& idNumber) override;
    void RemoveNameless() override;
    void Merge() override;
    void StoreAll(YDbaseTransaction* transaction) override;

    // One subject per line.
    QString ToString() override;
    PureRef<TPureList> CreateSized(int capacity) override;
};
