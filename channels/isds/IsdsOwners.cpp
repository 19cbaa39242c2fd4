/*
 * Turns replies of the data-box service into objects for owners, users and operation results, and
 * writes an owner back out as the pattern of a box search. Parsing runs top down: an owner or user
 * passes its own node on to the name and address parsers, because their elements are flat siblings
 * and not nested. Writing takes the same route, with each part adding its elements to the owner
 * element it is given. Status codes are reduced to a search outcome at the end.
 */
#include "channels/isds/IsdsOwners.h"

#include "channels/isds/IsdsRecord.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"

#include <array>

namespace {

// The position is the bit number, so this order must stay in step with TIsdsPrivilege; a new right
// also needs the 0x1F mask in IsdsPrivilegesFromText widened.
constexpr std::array<const char*, 5> PrivilegeNames{"ReadNonPersonal", "ReadAll", "CreateDM", "ViewInfo", "SearchDB"};

} // namespace

PureRef<YIsdsAddress> TIsdsAddress::Create()
{
    return PureNew<TIsdsAddress>();
}

PureRef<YIsdsAddress> TIsdsAddress::CreateFromXml(const TXmlNode& node)
{
    const PureRef<TIsdsAddress> address = PureNew<TIsdsAddress>();
    // Reading names elements with the "isds:" prefix, since these are queries; the write side
    // passes the bare name.
    address->FCity = IsdsText(node, QStringLiteral("isds:adCity"));
    address->FStreet = IsdsText(node, QStringLiteral("isds:adStreet"));
    address->FNumberInMunicipality = IsdsText(node, QStringLiteral("isds:adNumberInMunicipality"));
    address->FNumberInStreet = IsdsText(node, QStringLiteral("isds:adNumberInStreet"));
    address->FZipCode = IsdsText(node, QStringLiteral("isds:adZipCode"));
    address->FState = IsdsText(node, QStringLiteral("isds:adState"));
    return address;
}

void TIsdsAddress::WriteToXml(const TXmlNode& parent)
{
    IsdsWrite(parent, QStringLiteral("adCity"), FCity);
    IsdsWrite(parent, QStringLiteral("adStreet"), FStreet);
    // The street number goes out before the municipality number, the reverse of the order used in
    // CreateFromXml and ToString. Elements are written in call order, so keep this sequence to
    // match the schema.
    IsdsWrite(parent, QStringLiteral("adNumberInStreet"), FNumberInStreet);
    IsdsWrite(parent, QStringLiteral("adNumberInMunicipality"), FNumberInMunicipality);
    IsdsWrite(parent, QStringLiteral("adZipCode"), FZipCode);
    IsdsWrite(parent, QStringLiteral("adState"), FState);
}

QString TIsdsAddress::ToString()
{
    return TIsdsPrintout()
        .Add(QStringLiteral("City"), FCity)
        .Add(QStringLiteral("Street"), FStreet)
        .Add(QStringLiteral("NumberInMunicipality"), FNumberInMunicipality)
        .Add(QStringLiteral("NumberInStreet"), FNumberInStreet)
        .Add(QStringLiteral("ZipCode"), FZipCode)
        .Add(QStringLiteral("State"), FState)
        .BracketedOrEmpty();
}

PureRef<YIsdsPersonName> TIsdsPersonName::Create()
{
    return PureNew<TIsdsPersonName>();
}

PureRef<YIsdsPersonName> TIsdsPersonName::CreateFromXml(const TXmlNode& node)
{
    const PureRef<TIsdsPersonName> name = PureNew<TIsdsPersonName>();
    name->FFirstName = IsdsText(node, QStringLiteral("isds:pnFirstName"));
    name->FMiddleName = IsdsText(node, QStringLiteral("isds:pnMiddleName"));
    name->FLastName = IsdsText(node, QStringLiteral("isds:pnLastName"));
    return name;
}

QString TIsdsPersonName::GetFullName()
{
    QString name = FFirstName;
    if (!FMiddleName.isEmpty())
        name += u' ' + FMiddleName;
    // The blank is added only when there is text on both sides: "Jan" with no last name stays
    // "Jan", an only last name "Novak" gets no leading blank, and "Jan" with "Novak" gives "Jan
    // Novak".
    if (!name.isEmpty() && !FLastName.isEmpty())
        name += u' ';
    return name + FLastName;
}

void TIsdsPersonName::WriteToXml(const TXmlNode& parent)
{
    IsdsWrite(parent, QStringLiteral("pnFirstName"), FFirstName);
    IsdsWrite(parent, QStringLiteral("pnMiddleName"), FMiddleName);
    IsdsWrite(parent, QStringLiteral("pnLastName"), FLastName);
    // No field backs this element. It is written without a value to keep its place in the
    // sequence, and CreateFromXml does not read it.
    IsdsWrite(parent, QStringLiteral("pnLastNameAtBirth"));
}

QString TIsdsPersonName::ToString()
{
    return TIsdsPrintout()
        .Add(QStringLiteral("FirstName"), FFirstName)
        .Add(QStringLiteral("MiddleName"), FMiddleName)
        .Add(QStringLiteral("LastName"), FLastName)
        .BracketedOrEmpty();
}

PureRef<YIsdsOwnerInfo> TIsdsOwnerInfo::Create()
{
    // A new owner starts with an empty name and address, so a caller can fill them through
    // GetPersonName and GetAddress without setting them first.
    const PureRef<TIsdsOwnerInfo> owner = PureNew<TIsdsOwnerInfo>();
    owner->FPersonName = TIsdsPersonName::Create();
    owner->FAddress = TIsdsAddress::Create();
    return owner;
}

PureRef<YIsdsOwnerInfo> TIsdsOwnerInfo::CreateFromXml(const TXmlNode& node)
{
    const PureRef<TIsdsOwnerInfo> owner = PureNew<TIsdsOwnerInfo>();
    owner->FDataBoxId = IsdsText(node, QStringLiteral("isds:dbID"));
    owner->FDataBoxType = IsdsText(node, QStringLiteral("isds:dbType"));
    // The state is optional: it goes through the null-integer conversion, where IsdsStrToInt would
    // raise on an empty text. WriteToXml and ToString make the reverse conversion.
    owner->FDataBoxState = TextToNullInteger(IsdsText(node, QStringLiteral("isds:dbState")));
    owner->FIc = IsdsText(node, QStringLiteral("isds:ic"));
    owner->FFirmName = IsdsText(node, QStringLiteral("isds:firmName"));
    owner->FPersonName = TIsdsPersonName::CreateFromXml(node);
    owner->FAddress = TIsdsAddress::CreateFromXml(node);
    return owner;
}

QString TIsdsOwnerInfo::GetDisplayName()
{
    if (!FFirmName.isEmpty())
        return FFirmName;
    // The name can be null here, because SetPersonName accepts any pointer; the result is then
    // empty.
    return FPersonName ? FPersonName->GetFullName() : QString();
}

void TIsdsOwnerInfo::WriteToXml(const TXmlNode& parent)
{
    // Every element of the schema's owner, in its order; what the pattern
    // leaves open is empty, or nil where the type takes no empty text.
    const TXmlNode owner = IsdsWrite(parent, QStringLiteral("dbOwnerInfo"));
    // An unset id or type goes through the nillable writer, while free texts such as ic and
    // firmName are written plainly even when empty.
    IsdsWriteNillable(owner, QStringLiteral("dbID"), FDataBoxId);
    IsdsWriteNillable(owner, QStringLiteral("dbType"), FDataBoxType);
    IsdsWrite(owner, QStringLiteral("ic"), FIc);
    (FPersonName ? FPersonName : TIsdsPersonName::Create())->WriteToXml(owner);
    IsdsWrite(owner, QStringLiteral("firmName"), FFirmName);
    // The birth data, nationality, identifier, registry code and the two last flags have no fields
    // in this class, so a search cannot filter by them, and an owner read from XML and written
    // again loses them.
    IsdsWriteNillable(owner, QStringLiteral("biDate"), QString());
    for (const char* name : {"biCity", "biCounty", "biState"})
        IsdsWrite(owner, QString::fromLatin1(name));
    (FAddress ? FAddress : TIsdsAddress::Create())->WriteToXml(owner);
    for (const char* name : {"nationality", "identifier", "registryCode"})
        IsdsWrite(owner, QString::fromLatin1(name));
    // The null integer becomes an empty text first, so that an unset state reaches the nillable
    // writer as no value and not as a number.
    IsdsWriteNillable(owner, QStringLiteral("dbState"), NullIntegerToText(FDataBoxState, QString()));
    IsdsWriteNillable(owner, QStringLiteral("dbEffectiveOVM"), QString());
    IsdsWriteNillable(owner, QStringLiteral("dbOpenAddressing"), QString());
}

QString TIsdsOwnerInfo::ToString()
{
    return TIsdsPrintout()
        .Add(QStringLiteral("DataBoxId"), FDataBoxId)
        .Add(QStringLiteral("DataBoxType"), FDataBoxType)
        .Add(QStringLiteral("DataBoxState"), NullIntegerToText(FDataBoxState, QString()))
        .Add(QStringLiteral("IC"), FIc)
        .Add(QStringLiteral("FirmName"), FFirmName)
        .Add(QStringLiteral("PersonName"), FPersonName ? FPersonName->ToString() : QString())
        .Add(QStringLiteral("Address"), FAddress ? FAddress->ToString() : QString())
        .Bracketed();
}

PureRef<YIsdsOwnerInfoList> TIsdsOwnerInfoList::CreateFromXml(const TXmlNode& node)
{
    const PureRef<TIsdsOwnerInfoList> list = PureNew<TIsdsOwnerInfoList>();
    // A missing results node yields an empty list, never null, so callers can iterate without a
    // check.
    if (node)
        for (const TXmlNode& owner : node.SelectNodes(QStringLiteral("isds:dbOwnerInfo")))
            list->Add(TIsdsOwnerInfo::CreateFromXml(owner).get());
    return list;
}

PureRef<YIsdsOwnerInfo> TIsdsOwnerInfoList::GetItem(int index)
{
    // The qualified call picks the base class's untyped getter; without it the method would call
    // itself forever.
    return TPureList::GetItem(index)->As<YIsdsOwnerInfo>();
}

PureRef<TPureList> TIsdsOwnerInfoList::CreateSized(int capacity)
{
    // Overrides the base list's factory so that a list created through it has this class and keeps
    // the typed GetItem.
    return PureNew<TIsdsOwnerInfoList>(capacity);
}

TIsdsPrivileges IsdsPrivilegesFromText(const QString& text)
{
    // Must come before the parse, since the integer parser raises on an empty text; a user without
    // the element simply has no rights.
    if (text.isEmpty())
        return 0;
    // The mask keeps bits 0 to 4, one for each named right, and makes the cast to eight bits
    // lossless. For example "37" is 32 + 4 + 1; the 32 is dropped and 5 remains, ReadNonPersonal
    // with CreateDM.
    return static_cast<TIsdsPrivileges>(IsdsStrToInt(text) & 0x1F);
}

QString IsdsPrivilegesToText(TIsdsPrivileges privileges)
{
    QStringList names;
    // Names come out in bit order: 20 is 16 + 4, so bits 2 and 4 give "<CreateDM, SearchDB>".
    for (std::size_t i = 0; i < PrivilegeNames.size(); ++i)
        if (privileges & (1u << i))
            names.append(QString::fromLatin1(PrivilegeNames.at(i)));
    return u'<' + names.join(QStringLiteral(", ")) + u'>';
}

PureRef<YIsdsUserInfo> TIsdsUserInfo::CreateFromXml(const TXmlNode& node)
{
    const PureRef<TIsdsUserInfo> user = PureNew<TIsdsUserInfo>();
    // Name and address are always set here and the class has no setters for them, which is why
    // GetDisplayName and ToString use them without a null check. Any new way of creating a user
    // must set both.
    user->FPersonName = TIsdsPersonName::CreateFromXml(node);
    user->FAddress = TIsdsAddress::CreateFromXml(node);
    user->FPrivileges = IsdsPrivilegesFromText(IsdsText(node, QStringLiteral("isds:userPrivils")));
    user->FIc = IsdsText(node, QStringLiteral("isds:ic"));
    user->FFirmName = IsdsText(node, QStringLiteral("isds:firmName"));
    return user;
}

QString TIsdsUserInfo::GetDisplayName()
{
    // The person comes before the firm, the opposite of an owner's display name.
    const QString name = FPersonName->GetFullName();
    return name.isEmpty() ? FFirmName : name;
}

QString TIsdsUserInfo::ToString()
{
    return TIsdsPrintout()
        .Add(QStringLiteral("PersonName"), FPersonName->ToString())
        .Add(QStringLiteral("Address"), FAddress->ToString())
        .Add(QStringLiteral("Privileges"), IsdsPrivilegesToText(FPrivileges))
        .Add(QStringLiteral("IC"), FIc)
        .Add(QStringLiteral("FirmName"), FFirmName)
        .Bracketed();
}

PureRef<YIsdsOperationStatus> TIsdsOperationStatus::CreateFromXml(const TXmlNode& node, const QString& prefix)
{
    const PureRef<TIsdsOperationStatus> status = PureNew<TIsdsOperationStatus>();
    // The prefix occurs twice in the path: "dm" gives "isds:dmStatus/isds:dm", which the next
    // lines complete to "isds:dmStatus/isds:dmStatusCode" and its message counterpart.
    const QString element = QStringLiteral("isds:") + prefix + QStringLiteral("Status/isds:") + prefix;
    status->FCode = IsdsStrToInt(IsdsText(node, element + QStringLiteral("StatusCode")));
    status->FMessage = IsdsText(node, element + QStringLiteral("StatusMessage"));
    return status;
}

QString TIsdsOperationStatus::ToString()
{
    return PureFormat(QStringLiteral("%s (%d)"), FMessage, FCode);
}

TIsdsSearchOutcome IsdsSearchOutcome(YIsdsOperationStatus* status)
{
    // The codes were parsed to integers, so the service's "0002" is matched as 2. The status must
    // not be null.
    switch (status->GetCode()) {
    case 0:
        return TIsdsSearchOutcome::Found;
    case 2:
    case 5001:
        return TIsdsSearchOutcome::NoBox;
    // Kept apart from Failed because the reply still lists owners, though not all that match.
    case 3:
        return TIsdsSearchOutcome::Truncated;
    // Unknown codes count as failures, so a code newly added by the service is not mistaken for a
    // result.
    default:
        return TIsdsSearchOutcome::Failed;
    }
}
