#pragma once

#include "database/DbaseInterfaces.h"
#include "store/TIsdsLogin.h"

#include <cstdint>

// How a subject's forms of one office are sent; kept by name in the Setup
// column ("" / "ISDS" / "Direct").
enum class TSendChannel : std::uint8_t {
    // Not decided yet: the sending step asks and stores the answer.
    Undecided = 0,
    // Through the data boxes.
    Isds = 1,
    // Through the authority's own system.
    Direct = 2,
};

QString SendChannelName(TSendChannel value);
// Exact names only; anything else raises EConvertError.
TSendChannel StrToSendChannel(const QString& text);

class YSubject;

// A company or person on whose behalf submissions are filed.
class YImmutableSubject : public virtual YPureObject
{
    PURE_INTERFACE("{B4D92790-6359-49E4-ABE6-5A3E2ADB970D}")
public:
    virtual QString GetName() = 0;
    // Never nil; empty texts when the subject has no login.
    virtual PureRef<YIsdsLogin> GetIsdsLogin() = 0;
    // Social-security forms.
    virtual TSendChannel GetSendChannel1() = 0;
    // Tax forms.
    virtual TSendChannel GetSendChannel2() = 0;
    // NullInteger until inserted.
    virtual int GetId() = 0;
    virtual PureRef<YSubject> CopyMutable() = 0;
    // With idSuffices, two stored subjects are the same by Id alone.
    virtual bool SameAs(YImmutableSubject* other, bool idSuffices) = 0;
};

class YSubject : public virtual YImmutableSubject
{
    PURE_INTERFACE("{187093C5-E5EE-496A-8999-4B8C9AD5428E}")
public:
    virtual void SetName(const QString& value) = 0;
    virtual void SetIsdsLogin(YIsdsLogin* value) = 0;
    virtual void SetSendChannel1(TSendChannel value) = 0;
    virtual void SetSendChannel2(TSendChannel value) = 0;
    // The row of a command positioned on a record of GetFieldList.
    virtual void ReadFields(YDbaseCommand* row) = 0;
    // Inserts an unsaved subject; writes the changed columns of a stored one.
    virtual void Save(YDbaseTransaction* transaction) = 0;
};

// A row of the Subjects table.
class TSubject : public TPureObject, public virtual YSubject
{
    PURE_CLASS(TSubject, TPureObject, YSubject, YImmutableSubject)
public:
    // The columns whose values changed since the last read or save.
    enum TChange : std::uint8_t { chName = 2, chIsdsLogin = 4, chSetup = 8 };

    // An unsaved subject with an empty name and login, both channels undecided.
    TSubject();

    // The columns ReadFields reads; a command selecting them marks
    // "IsdsLogin" secret (YDbaseCommand::MarkSecret).
    static QString GetFieldList();
    // The message for the user about an unusable company name; empty when the
    // name is fine. Saving does not check it.
    static QString CheckName(const QString& name);
    // Deletes the subject's submissions (their files and attachments go with
    // them) and the subject; the caller commits.
    static void DeleteFromDbase(YImmutableSubject* subject, YDbaseTransaction* transaction);

    QString GetName() override { return FName; }
    PureRef<YIsdsLogin> GetIsdsLogin() override { return FIsdsLogin; }
    TSendChannel GetSendChannel1() override { return FSendChannel1; }
    TSendChannel GetSendChannel2() override { return FSendChannel2; }
    int GetId() override { return FId; }
    PureRef<YSubject> CopyMutable() override;
    bool SameAs(YImmutableSubject* other, bool idSuffices) override;

    void SetName(const QString& value) override;
    void SetIsdsLogin(YIsdsLogin* value) override;
    void SetSendChannel1(TSendChannel value) override;
    void SetSendChannel2(TSendChannel value) override;
    void ReadFields(YDbaseCommand* row) override;
    void Save(YDbaseTransaction* transaction) override;

    std::uint8_t GetChanged() const { return FChanged; }

    // "<TSubject Id=1 Name="...">"; the login never shows.
    QString ToString() override;
    bool Equals(YPureObject* other) override;
    // Equal subjects have the same Id.
    int Hash() override { return FId & 0x7FFFFFFF; }

private:
    TSendChannel ReadSendChannel(const QString& text);
    QString SetupText() const;

    int FId;
    QString FName;
    PureRef<YIsdsLogin> FIsdsLogin;
    TSendChannel FSendChannel1 = TSendChannel::Undecided;
    TSendChannel FSendChannel2 = TSendChannel::Undecided;
    std::uint8_t FChanged = 0;
};

// The IsdsLogin column: the login as a string tree, UTF-8, scrambled with
// IsdsLoginKey and written as Base64. The empty login is the empty text.
QString EncodeIsdsLogin(YIsdsLogin* login);
// A column that does not unscramble (damaged Base64 or checksum) reads as the
// empty login, so that one damaged row never stops a listing.
PureRef<YIsdsLogin> DecodeIsdsLogin(const QString& text);
// The scrambling key of the logins, a setting of the program.
PureRef<YPureImmutableData> IsdsLoginKey();

// The subjects' names in the users' collation, letter case ignored: -1, 0, 1.
int CompareSubjectNames(YPureObject* a, YPureObject* b);
