#pragma once

#include "foundation/collections/TPureStringList.h"
#include "store/SubmissionTypes.h"
#include "store/TSubjectList.h"

// Where an older, form-based submission is in its exchange with the
// authority; kept by name in BaseData.
enum class TSubmissionPhase : std::uint8_t {
    ReadyToSend = 0,
    Processing = 1,
    Processed = 2,
    Erasing = 3,
    Finished = 4,
};

QString SubmissionPhaseName(TSubmissionPhase value);
// Letter case ignored; an unknown name raises EConvertError.
TSubmissionPhase StrToSubmissionPhase(const QString& name);

// The Submissions row of an older submission: the columns of the first table
// layout, its own values positional in BaseData. Every save writes every
// column.
class YOldSubmissionHeader : public virtual YPureObject
{
    PURE_INTERFACE("{44D1178E-3BAB-45B4-9CDF-1DC19C945A60}")
public:
    virtual PureRef<YImmutableSubject> GetSubject() = 0;
    virtual void SetSubject(YImmutableSubject* value) = 0;
    virtual TSubmissionStorage GetStorage() = 0;
    virtual void SetStorage(TSubmissionStorage value) = 0;
    virtual TSubmissionFlow GetFlow() = 0;
    virtual void SetFlow(TSubmissionFlow value) = 0;
    virtual TSubmissionTag GetTag() = 0;
    virtual void SetTag(TSubmissionTag value) = 0;
    virtual TDateTime GetMasterTime() = 0;
    virtual void SetMasterTime(TDateTime value) = 0;
    virtual QString GetDescription() = 0;
    virtual void SetDescription(const QString& value) = 0;
    virtual int GetId() = 0;
    // False once any Submissions row changed since the header was read, and
    // for a header that was never read.
    virtual bool IsCurrent(YDbaseTransaction* transaction) = 0;
    // Inserts an unsaved header, updates a stored one; a subject is required.
    virtual void Save(YDbaseTransaction* transaction) = 0;
};

class TOldSubmissionHeader : public TPureObject, public virtual YOldSubmissionHeader
{
    PURE_CLASS(TOldSubmissionHeader, TPureObject, YOldSubmissionHeader)
public:
    // An unsaved header with no items.
    TOldSubmissionHeader();

    // The constructors of the stored forms, made as class H (this class or a
    // subclass with a plain constructor).
    // row: a command positioned on a record of GetFieldList.
    template <class H = TOldSubmissionHeader>
    static PureRef<H> CreateFromRow(YDbaseCommand* row, YImmutableSubjectList* subjects,
                                    YDbaseTransaction* transaction)
    {
        PureRef<H> header = PureNew<H>();
        static_cast<TOldSubmissionHeader*>(header.get())->ReadRow(row, subjects, transaction);
        return header;
    }
    // The other header's values; its items are copied unless frozen.
    template <class H = TOldSubmissionHeader>
    static PureRef<H> CreateCopy(YOldSubmissionHeader* other)
    {
        PureRef<H> header = PureNew<H>();
        static_cast<TOldSubmissionHeader*>(header.get())->CopyFrom(other);
        return header;
    }
    // Raises EDbaseError when no row has the Id.
    template <class H = TOldSubmissionHeader>
    static PureRef<H> Load(int id, YDbaseTransaction* transaction)
    {
        PureRef<H> header = PureNew<H>();
        static_cast<TOldSubmissionHeader*>(header.get())->ReadById(id, transaction);
        return header;
    }

    static QString GetFieldList();

    PureRef<YImmutableSubject> GetSubject() override { return FSubject; }
    void SetSubject(YImmutableSubject* value) override;
    TSubmissionStorage GetStorage() override { return FStorage; }
    void SetStorage(TSubmissionStorage value) override { FStorage = value; }
    TSubmissionFlow GetFlow() override { return FFlow; }
    void SetFlow(TSubmissionFlow value) override { FFlow = value; }
    TSubmissionTag GetTag() override { return FTag; }
    void SetTag(TSubmissionTag value) override { FTag = value; }
    TDateTime GetMasterTime() override { return FMasterTime; }
    void SetMasterTime(TDateTime value) override { FMasterTime = value; }
    QString GetDescription() override { return FDescription; }
    void SetDescription(const QString& value) override { FDescription = value; }
    int GetId() override { return FId; }
    bool IsCurrent(YDbaseTransaction* transaction) override;
    void Save(YDbaseTransaction* transaction) override;

    // The positional items, whose meaning is the subclass's. An index at or
    // beyond the end reads as the empty text.
    QString GetBaseItem(int index);
    // Adds empty items up to index first.
    void SetBaseItem(int index, const QString& text);

    // The BaseData column of items. A "|" inside an item (a subtitle or an
    // office name taken from a document) is escaped so that it reads back as
    // written instead of shifting the items after it.
    static QString JoinBaseData(YPureImmutableStringList* items);
    static PureRef<YPureStringList> SplitBaseData(const QString& text);

private:
    void ReadRow(YDbaseCommand* row, YImmutableSubjectList* subjects, YDbaseTransaction* transaction);
    void CopyFrom(YOldSubmissionHeader* other);
    void ReadById(int id, YDbaseTransaction* transaction);

    int FId;
    PureRef<YImmutableSubject> FSubject;
    TSubmissionStorage FStorage{};
    TSubmissionFlow FFlow{};
    TSubmissionTag FTag{};
    TDateTime FMasterTime = 0;
    QString FDescription;
    PureRef<YPureStringList> FBaseData;
    PureRef<YDbaseState> FReadState;
};
