#pragma once

#include "foundation/collections/TPureList.h"
#include "jmhz/JehlaComponents.h"
#include "store/TSubmissionHeader.h"

// The Submissions row of a report: the general header, which also keeps the
// report's period, form type and overall state as the texts of the first
// three nodes of its SpecificData.
class YJehlaHeader : public virtual YPureObject
{
    PURE_INTERFACE("{8AB17BEB-93AC-4E95-B567-533F9C10F2EC}")
public:
    virtual PureRef<YImmutableSubject> GetSubject() = 0;
    virtual void SetSubject(YImmutableSubject* value) = 0;
    virtual TSubmissionStorage GetStorage() = 0;
    virtual void SetStorage(TSubmissionStorage value) = 0;
    // EConvertError for a stored period that is no "month/year".
    virtual PureRef<YJehlaSeason> GetSeason() = 0;
    virtual void SetSeason(YJehlaSeason* value) = 0;
    // A stored name that names no member reads as the value past the last.
    virtual TJehlaFormType GetFormType() = 0;
    virtual void SetFormType(TJehlaFormType value) = 0;
    virtual TJehlaSubmissionState GetSubmissionState() = 0;
    virtual void SetSubmissionState(TJehlaSubmissionState value) = 0;
    virtual TDateTime GetMasterTime() = 0;
    virtual void SetMasterTime(TDateTime value) = 0;
    virtual QString GetDescription() = 0;
    virtual void SetDescription(const QString& value) = 0;
    virtual int GetId() = 0;
    virtual bool IsStored() = 0;
    virtual void Save(YDbaseTransaction* transaction) = 0;
};

class TJehlaHeader : public TPureObject, public virtual YJehlaHeader
{
    PURE_CLASS(TJehlaHeader, TPureObject, YJehlaHeader)
public:
    // The header of a stored submission, read by the general header.
    explicit TJehlaHeader(PureRef<YSubmissionHeader> header);

    // A new submission of a report, ready to submit, in the work in progress
    // and of the current time; className names the submission's class.
    static PureRef<YJehlaHeader> CreateNew(const QString& className, YJehlaSeason* season, TJehlaFormType formType);

    PureRef<YImmutableSubject> GetSubject() override { return FHeader->GetSubject(); }
    void SetSubject(YImmutableSubject* value) override { FHeader->SetSubject(value); }
    TSubmissionStorage GetStorage() override { return FHeader->GetStorage(); }
    void SetStorage(TSubmissionStorage value) override { FHeader->SetStorage(value); }
    PureRef<YJehlaSeason> GetSeason() override;
    void SetSeason(YJehlaSeason* value) override;
    TJehlaFormType GetFormType() override;
    void SetFormType(TJehlaFormType value) override;
    TJehlaSubmissionState GetSubmissionState() override;
    void SetSubmissionState(TJehlaSubmissionState value) override;
    TDateTime GetMasterTime() override { return FHeader->GetMasterTime(); }
    void SetMasterTime(TDateTime value) override { FHeader->SetMasterTime(value); }
    QString GetDescription() override { return FHeader->GetDescription(); }
    void SetDescription(const QString& value) override { FHeader->SetDescription(value); }
    int GetId() override { return FHeader->GetId(); }
    bool IsStored() override { return FHeader->IsStored(); }
    void Save(YDbaseTransaction* transaction) override { FHeader->Save(transaction); }

    const PureRef<YSubmissionHeader>& GetHeader() const { return FHeader; }

private:
    QString NodeText(int index);
    void SetNodeText(int index, const QString& text);

    const PureRef<YSubmissionHeader> FHeader;
};

class YJehlaHeaderList : public virtual YPureList
{
    PURE_INTERFACE("{E37AA582-9EFB-4658-8B70-4A865445DE8E}")
public:
    virtual PureRef<YJehlaHeader> GetHeader(int index) = 0;
    // Whether every header's note equals the first one's; true for none and
    // for one.
    virtual bool HasCommonDescription() = 0;
};

class TJehlaHeaderList : public TPureList, public virtual YJehlaHeaderList
{
    PURE_CLASS(TJehlaHeaderList, TPureList, YJehlaHeaderList)
public:
    using TPureList::TPureList;

    PureRef<YJehlaHeader> GetHeader(int index) override;
    bool HasCommonDescription() override;
    PureRef<TPureList> CreateSized(int capacity) override;
};
