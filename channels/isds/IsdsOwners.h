#pragma once

#include "foundation/collections/TPureList.h"
#include "foundation/object/NullValues.h"
#include "foundation/xml/TXmlDocument.h"

#include <QString>
#include <cstdint>

// Boxes and people of the data-box service: who owns a box, who the
// logged-in user is and with which rights, and the result every operation
// returns. The login itself is the stored model's TIsdsLogin.

class YIsdsAddress : public virtual YPureObject
{
    PURE_INTERFACE("{0CF5AAAE-850F-4BB9-8322-12185F7E554D}")
public:
    virtual QString GetCity() = 0;
    virtual void SetCity(const QString& value) = 0;
    virtual QString GetStreet() = 0;
    virtual void SetStreet(const QString& value) = 0;
    virtual QString GetNumberInMunicipality() = 0;
    virtual void SetNumberInMunicipality(const QString& value) = 0;
    virtual QString GetNumberInStreet() = 0;
    virtual void SetNumberInStreet(const QString& value) = 0;
    virtual QString GetZipCode() = 0;
    virtual void SetZipCode(const QString& value) = 0;
    virtual QString GetState() = 0;
    virtual void SetState(const QString& value) = 0;
    // The six "ad" elements directly under parent.
    virtual void WriteToXml(const TXmlNode& parent) = 0;
};

// Flat "ad" children of an owner's or user's node; prints as the empty text
// when every field is empty.
class TIsdsAddress : public TPureObject, public virtual YIsdsAddress
{
    PURE_CLASS(TIsdsAddress, TPureObject, YIsdsAddress)
public:
    static PureRef<YIsdsAddress> Create();
    static PureRef<YIsdsAddress> CreateFromXml(const TXmlNode& node);

    QString GetCity() override { return FCity; }
    void SetCity(const QString& value) override { FCity = value; }
    QString GetStreet() override { return FStreet; }
    void SetStreet(const QString& value) override { FStreet = value; }
    QString GetNumberInMunicipality() override { return FNumberInMunicipality; }
    void SetNumberInMunicipality(const QString& value) override { FNumberInMunicipality = value; }
    QString GetNumberInStreet() override { return FNumberInStreet; }
    void SetNumberInStreet(const QString& value) override { FNumberInStreet = value; }
    QString GetZipCode() override { return FZipCode; }
    void SetZipCode(const QString& value) override { FZipCode = value; }
    QString GetState() override { return FState; }
    void SetState(const QString& value) override { FState = value; }
    void WriteToXml(const TXmlNode& parent) override;

    QString ToString() override;

private:
    QString FCity;
    QString FStreet;
    QString FNumberInMunicipality;
    QString FNumberInStreet;
    QString FZipCode;
    QString FState;
};

class YIsdsPersonName : public virtual YPureObject
{
    PURE_INTERFACE("{8DFB2F64-C180-4014-973D-E3500F2F579A}")
public:
    virtual QString GetFirstName() = 0;
    virtual void SetFirstName(const QString& value) = 0;
    virtual QString GetMiddleName() = 0;
    virtual void SetMiddleName(const QString& value) = 0;
    virtual QString GetLastName() = 0;
    virtual void SetLastName(const QString& value) = 0;
    // The non-empty names joined by blanks.
    virtual QString GetFullName() = 0;
    virtual void WriteToXml(const TXmlNode& parent) = 0;
};

class TIsdsPersonName : public TPureObject, public virtual YIsdsPersonName
{
    PURE_CLASS(TIsdsPersonName, TPureObject, YIsdsPersonName)
public:
    static PureRef<YIsdsPersonName> Create();
    static PureRef<YIsdsPersonName> CreateFromXml(const TXmlNode& node);

    QString GetFirstName() override { return FFirstName; }
    void SetFirstName(const QString& value) override { FFirstName = value; }
    QString GetMiddleName() override { return FMiddleName; }
    void SetMiddleName(const QString& value) override { FMiddleName = value; }
    QString GetLastName() override { return FLastName; }
    void SetLastName(const QString& value) override { FLastName = value; }
    QString GetFullName() override;
    void WriteToXml(const TXmlNode& parent) override;

    QString ToString() override;

private:
    QString FFirstName;
    QString FMiddleName;
    QString FLastName;
};

class YIsdsOwnerInfo : public virtual YPureObject
{
    PURE_INTERFACE("{FF060948-FCA1-472D-8CEB-AB86CD76D6DD}")
public:
    virtual QString GetDataBoxId() = 0;
    virtual void SetDataBoxId(const QString& value) = 0;
    virtual QString GetDataBoxType() = 0;
    virtual void SetDataBoxType(const QString& value) = 0;
    virtual int GetDataBoxState() = 0;
    virtual void SetDataBoxState(int value) = 0;
    virtual QString GetIc() = 0;
    virtual void SetIc(const QString& value) = 0;
    virtual QString GetFirmName() = 0;
    virtual void SetFirmName(const QString& value) = 0;
    virtual PureRef<YIsdsPersonName> GetPersonName() = 0;
    virtual void SetPersonName(YIsdsPersonName* value) = 0;
    virtual PureRef<YIsdsAddress> GetAddress() = 0;
    virtual void SetAddress(YIsdsAddress* value) = 0;
    // The firm name, else the person's full name.
    virtual QString GetDisplayName() = 0;
    // "dbOwnerInfo" with its fourteen children under parent.
    virtual void WriteToXml(const TXmlNode& parent) = 0;
};

// The owner of a box, and the pattern of a box search.
class TIsdsOwnerInfo : public TPureObject, public virtual YIsdsOwnerInfo
{
    PURE_CLASS(TIsdsOwnerInfo, TPureObject, YIsdsOwnerInfo)
public:
    static PureRef<YIsdsOwnerInfo> Create();
    static PureRef<YIsdsOwnerInfo> CreateFromXml(const TXmlNode& node);

    QString GetDataBoxId() override { return FDataBoxId; }
    void SetDataBoxId(const QString& value) override { FDataBoxId = value; }
    QString GetDataBoxType() override { return FDataBoxType; }
    void SetDataBoxType(const QString& value) override { FDataBoxType = value; }
    int GetDataBoxState() override { return FDataBoxState; }
    void SetDataBoxState(int value) override { FDataBoxState = value; }
    QString GetIc() override { return FIc; }
    void SetIc(const QString& value) override { FIc = value; }
    QString GetFirmName() override { return FFirmName; }
    void SetFirmName(const QString& value) override { FFirmName = value; }
    PureRef<YIsdsPersonName> GetPersonName() override { return FPersonName; }
    void SetPersonName(YIsdsPersonName* value) override { FPersonName = PureRef<YIsdsPersonName>(value); }
    PureRef<YIsdsAddress> GetAddress() override { return FAddress; }
    void SetAddress(YIsdsAddress* value) override { FAddress = PureRef<YIsdsAddress>(value); }
    QString GetDisplayName() override;
    void WriteToXml(const TXmlNode& parent) override;

    QString ToString() override;

private:
    QString FDataBoxId;
    QString FDataBoxType;
    int FDataBoxState = NullInteger;
    QString FIc;
    QString FFirmName;
    PureRef<YIsdsPersonName> FPersonName;
    PureRef<YIsdsAddress> FAddress;
};

class YIsdsOwnerInfoList : public virtual YPureList
{
    PURE_INTERFACE("{DC412563-10A1-456C-B259-C64970ABC488}")
public:
    virtual PureRef<YIsdsOwnerInfo> GetItem(int index) = 0;
};

class TIsdsOwnerInfoList : public TPureList, public virtual YIsdsOwnerInfoList
{
    PURE_CLASS(TIsdsOwnerInfoList, TPureList, YIsdsOwnerInfoList)
public:
    using TPureList::TPureList;
    // One owner per "isds:dbOwnerInfo" of "dbResults"; nil gives none.
    static PureRef<YIsdsOwnerInfoList> CreateFromXml(const TXmlNode& node);

    PureRef<YIsdsOwnerInfo> GetItem(int index) override;
    PureRef<TPureList> CreateSized(int capacity) override;
};

// The rights of a user in a box; member i is the mask bit 2^i of "userPrivils".
enum class TIsdsPrivilege : std::uint8_t {
    ReadNonPersonal = 0,
    ReadAll = 1,
    CreateDM = 2,
    ViewInfo = 3,
    SearchDB = 4,
};
using TIsdsPrivileges = std::uint8_t;

constexpr TIsdsPrivileges IsdsPrivilegeBit(TIsdsPrivilege privilege)
{
    return static_cast<TIsdsPrivileges>(1u << static_cast<unsigned>(privilege));
}
// Empty for an empty text; bits above 16 ignored; a non-number raises the
// integer parser's EConvertError.
TIsdsPrivileges IsdsPrivilegesFromText(const QString& text);
// "<ReadNonPersonal, CreateDM>"; "<>" for none.
QString IsdsPrivilegesToText(TIsdsPrivileges privileges);

class YIsdsUserInfo : public virtual YPureObject
{
    PURE_INTERFACE("{D7826BA1-1CFA-497A-8B55-9FCE700B5FC0}")
public:
    virtual PureRef<YIsdsPersonName> GetPersonName() = 0;
    virtual PureRef<YIsdsAddress> GetAddress() = 0;
    virtual TIsdsPrivileges GetPrivileges() = 0;
    virtual QString GetIc() = 0;
    virtual QString GetFirmName() = 0;
    // The person's full name, else the firm name.
    virtual QString GetDisplayName() = 0;
};

class TIsdsUserInfo : public TPureObject, public virtual YIsdsUserInfo
{
    PURE_CLASS(TIsdsUserInfo, TPureObject, YIsdsUserInfo)
public:
    static PureRef<YIsdsUserInfo> CreateFromXml(const TXmlNode& node);

    PureRef<YIsdsPersonName> GetPersonName() override { return FPersonName; }
    PureRef<YIsdsAddress> GetAddress() override { return FAddress; }
    TIsdsPrivileges GetPrivileges() override { return FPrivileges; }
    QString GetIc() override { return FIc; }
    QString GetFirmName() override { return FFirmName; }
    QString GetDisplayName() override;

    QString ToString() override;

private:
    PureRef<YIsdsPersonName> FPersonName;
    PureRef<YIsdsAddress> FAddress;
    TIsdsPrivileges FPrivileges = 0;
    QString FIc;
    QString FFirmName;
};

class YIsdsOperationStatus : public virtual YPureObject
{
    PURE_INTERFACE("{B6DA19AF-D2B8-4DA2-B90D-A89AA05E5B13}")
public:
    // 0 is success.
    virtual int GetCode() = 0;
    virtual QString GetMessage() = 0;
};

class TIsdsOperationStatus : public TPureObject, public virtual YIsdsOperationStatus
{
    PURE_CLASS(TIsdsOperationStatus, TPureObject, YIsdsOperationStatus)
public:
    // From prefix + "Status" below the response element ("dm" or "db"). A
    // missing code raises the integer parser's EConvertError.
    static PureRef<YIsdsOperationStatus> CreateFromXml(const TXmlNode& node, const QString& prefix);

    int GetCode() override { return FCode; }
    QString GetMessage() override { return FMessage; }

    // "message (code)".
    QString ToString() override;

private:
    int FCode = 0;
    QString FMessage;
};

// What a FindDataBox status says: the owners are listed (0000), no box
// matches the pattern (0002, 5001), more boxes match than the answer lists
// (0003, the list is cut), or the search failed (any other code).
enum class TIsdsSearchOutcome { Found, NoBox, Truncated, Failed };
TIsdsSearchOutcome IsdsSearchOutcome(YIsdsOperationStatus* status);
