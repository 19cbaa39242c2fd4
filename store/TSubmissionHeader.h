#pragma once

#include "foundation/text/StringTree.h"
#include "store/SubmissionTypes.h"
#include "store/TSubjectList.h"
#include "store/TSubmissionChannel.h"

// The coarse processing state of a new-style submission, stored by name.
enum class TSubmissionGeneralState : std::uint8_t {
    Unsubmitted = 0,
    Uncompleted = 1,
    Success = 2,
    Error = 3,
};

QString GeneralStateName(TSubmissionGeneralState value);
// Exact names only; anything else raises EConvertError.
TSubmissionGeneralState StrToGeneralState(const QString& text);

// The Submissions row of a new-style submission. Setters mark the columns
// whose values changed, and a save of a stored header writes only those.
class YSubmissionHeader : public virtual YPureObject
{
    PURE_INTERFACE("{3170795F-2236-4D49-ABF2-6C9134E8FA31}")
public:
    virtual PureRef<YImmutableSubject> GetSubject() = 0;
    virtual void SetSubject(YImmutableSubject* value) = 0;
    virtual TSubmissionStorage GetStorage() = 0;
    virtual void SetStorage(TSubmissionStorage value) = 0;
    virtual TSubmissionFlow GetFlow() = 0;
    virtual void SetFlow(TSubmissionFlow value) = 0;
    virtual TSubmissionTag GetTag() = 0;
    virtual void SetTag(TSubmissionTag value) = 0;
    // The title, the "Věc" line of the submission window.
    virtual QString GetAnnotation() = 0;
    virtual void SetAnnotation(const QString& value) = 0;
    // The user's note.
    virtual QString GetDescription() = 0;
    virtual void SetDescription(const QString& value) = 0;
    virtual PureRef<YSubmissionChannel> GetChannel() = 0;
    virtual void SetChannel(YSubmissionChannel* value) = 0;
    virtual TDateTime GetMasterTime() = 0;
    virtual void SetMasterTime(TDateTime value) = 0;
    virtual TSubmissionGeneralState GetGeneralState() = 0;
    virtual void SetGeneralState(TSubmissionGeneralState value) = 0;
    // The name of the concrete submission class.
    virtual QString GetClassName() = 0;
    virtual void SetClassName(const QString& value) = 0;
    virtual int GetId() = 0;
    // The tree itself: changes made in place are found and written by Save.
    virtual PureRef<YStringTreeNodeList> GetSpecificData() = 0;
    virtual bool IsStored() = 0;
    // row: a command positioned on a record of GetFieldList. Leaves the
    // change marks as they are.
    virtual void ReadFields(YDbaseCommand* row, YDbaseTransaction* transaction) = 0;
    // Reads the row of the header's Id again; EDbaseError when it is gone.
    virtual void Load(YDbaseTransaction* transaction) = 0;
    // Inserts an unsaved header; writes the changed columns of a stored one.
    // A subject is required.
    virtual void Save(YDbaseTransaction* transaction) = 0;
};

class TSubmissionHeader : public TPureObject, public virtual YSubmissionHeader
{
    PURE_CLASS(TSubmissionHeader, TPureObject, YSubmissionHeader)
public:
    // The columns changed since the last save.
    enum TChange : std::uint16_t {
        chSubjectId = 1 << 1,
        chStorage = 1 << 2,
        chFlow = 1 << 3,
        chTag = 1 << 4,
        chAnnotation = 1 << 5,
        chDescription = 1 << 6,
        chGeneralState = 1 << 7,
        chChannel = 1 << 8,
        chMasterTime = 1 << 9,
        chClassName = 1 << 10,
        chSpecificData = 1 << 11,
    };

    // Unsaved, tag Forms, storage and flow 0, nothing marked.
    TSubmissionHeader();

    static QString GetFieldList();
    static QString GetClassNameField();

    PureRef<YImmutableSubject> GetSubject() override { return FSubject; }
    void SetSubject(YImmutableSubject* value) override;
    TSubmissionStorage GetStorage() override { return FStorage; }
    void SetStorage(TSubmissionStorage value) override;
    TSubmissionFlow GetFlow() override { return FFlow; }
    void SetFlow(TSubmissionFlow value) override;
    TSubmissionTag GetTag() override { return FTag; }
    void SetTag(TSubmissionTag value) override;
    QString GetAnnotation() override { return FAnnotation; }
    void SetAnnotation(const QString& value) override;
    QString GetDescription() override { return FDescription; }
    void SetDescription(const QString& value) override;
    PureRef<YSubmissionChannel> GetChannel() override { return FChannel; }
    void SetChannel(YSubmissionChannel* value) override;
    TDateTime GetMasterTime() override { return FMasterTime; }
    void SetMasterTime(TDateTime value) override;
    TSubmissionGeneralState GetGeneralState() override { return FGeneralState; }
    void SetGeneralState(TSubmissionGeneralState value) override;
    QString GetClassName() override { return FClassName; }
    void SetClassName(const QString& value) override;
    int GetId() override { return FId; }
    PureRef<YStringTreeNodeList> GetSpecificData() override { return FSpecificData; }
    bool IsStored() override { return FId != NullInteger; }
    void ReadFields(YDbaseCommand* row, YDbaseTransaction* transaction) override;
    void Load(YDbaseTransaction* transaction) override;
    void Save(YDbaseTransaction* transaction) override;

private:
    void Mark(TChange column) { FChanged |= column; }
    TSubmissionGeneralState ReadGeneralState(const QString& text);

    int FId;
    PureRef<YImmutableSubject> FSubject;
    TSubmissionStorage FStorage{};
    TSubmissionFlow FFlow{};
    TSubmissionTag FTag = TSubmissionTag::Forms;
    QString FAnnotation;
    QString FDescription;
    TSubmissionGeneralState FGeneralState = TSubmissionGeneralState::Unsubmitted;
    PureRef<YSubmissionChannel> FChannel;
    TDateTime FMasterTime = 0;
    QString FClassName;
    PureRef<YStringTreeNodeList> FSpecificData;
    // The SpecificData column as last read or written.
    QString FSpecificDataText;
    std::uint16_t FChanged = 0;
};
