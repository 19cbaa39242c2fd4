#pragma once

#include "foundation/collections/TPureStringList.h"
#include "foundation/text/DateTime.h"

class YDbaseTransaction;

// A company or person rebuilt from the filings of the old file archive: the
// identification numbers and names written in their documents.
class YArchiveSubject : public virtual YPureObject
{
    PURE_INTERFACE("{2BBA3505-9584-4648-917C-5C2E89F68F64}")
public:
    // The name for the Subjects row: at most 50 characters, "?" for each one
    // the database's character set lacks.
    virtual QString GetName() = 0;
    // Remembers the name's keys; the name of the newest filing becomes the
    // subject's name.
    virtual void AddName(const QString& name, TDateTime time) = 0;
    virtual bool SharesNameWith(YArchiveSubject* other) = 0;
    virtual bool HasIdNumber(const QString& idNumber) = 0;
    virtual void MergeFrom(YArchiveSubject* other) = 0;
    // NullInteger until stored.
    virtual int GetId() = 0;
    // Inserts the Subjects row and keeps its Id.
    virtual void StoreToDbase(YDbaseTransaction* transaction) = 0;
};

class TArchiveSubject : public TPureObject, public virtual YArchiveSubject
{
    PURE_CLASS(TArchiveSubject, TPureObject, YArchiveSubject)
public:
    // idNumber without spaces; the empty number is kept as well.
    explicit TArchiveSubject(const QString& idNumber);

    // The name as filings of one subject are compared: plain lower-case
    // letters, no legal form or academic title, no punctuation, single spaces.
    static QString NameKey(const QString& name);

    QString GetName() override;
    void AddName(const QString& name, TDateTime time) override;
    bool SharesNameWith(YArchiveSubject* other) override;
    bool HasIdNumber(const QString& idNumber) override;
    void MergeFrom(YArchiveSubject* other) override;
    int GetId() override;
    void StoreToDbase(YDbaseTransaction* transaction) override;

    // The name and its time, then the name keys and the numbers on lines of
    // their own.
    QString ToString() override;

private:
    void AddKey(const QString& key);
    void AddIdNumber(const QString& idNumber);

    int FId;
    QString FBestName;
    TDateTime FBestTime = 0;
    const PureRef<TPureStringList> FNameKeys = PureNew<TPureStringList>();
    const PureRef<TPureStringList> FIdNumbers = PureNew<TPureStringList>();
};
