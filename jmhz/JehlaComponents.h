#pragma once

#include "foundation/collections/TPureList.h"
#include "foundation/text/DateTime.h"
#include "jmhz/JehlaLocator.h"
#include "jmhz/JehlaLocatorList.h"

#include <QString>

// The period of a report and its parts: the summary, the premium overview and
// the employment forms, with the identifiers the authority gives an
// employment. Immutable once built, so the workers and the GUI thread share
// them without locks.

class YJehlaSeason : public virtual YPureObject
{
    PURE_INTERFACE("{8E4B1D73-2A96-4C05-B7F1-0D3C95E2A648}")
public:
    virtual int GetMonth() = 0;
    virtual int GetYear() = 0;
    // "3/2025": no leading zeros; stored in the submission's header.
    virtual QString GetText() = 0;
};

// Equality is identity: two seasons of one month are two values.
class TJehlaSeason : public TPureObject, public virtual YJehlaSeason
{
    PURE_CLASS(TJehlaSeason, TPureObject, YJehlaSeason)
public:
    TJehlaSeason(int month, int year) : FMonth(month), FYear(year) {}

    static PureRef<YJehlaSeason> Create(int month, int year);
    // The text GetText wrote. EConvertError for an item that is no integer,
    // the list's range error without a second item.
    static PureRef<YJehlaSeason> CreateFromText(const QString& text);

    int GetMonth() override { return FMonth; }
    int GetYear() override { return FYear; }
    QString GetText() override;
    QString ToString() override { return GetText(); }

private:
    const int FMonth;
    const int FYear;
};

// What listings and reports need of a part of the report.
class YJehlaComponent : public virtual YPureObject
{
    PURE_INTERFACE("{D5C07A19-8B3F-4E62-91A4-6F2E08B7C3D1}")
public:
    virtual QString GetCaption() = 0;
    // A new locator on every call.
    virtual PureRef<YJehlaLocator> GetLocator() = 0;
};

// The summary or the premium overview: there is one of each at most.
class TJehlaUniqueComponent : public TPureObject, public virtual YJehlaComponent
{
    PURE_CLASS(TJehlaUniqueComponent, TPureObject, YJehlaComponent)
public:
    explicit TJehlaUniqueComponent(TJehlaComponentKind kind) : FKind(kind) {}

    QString GetCaption() override { return JehlaComponentKindText(FKind); }
    PureRef<YJehlaLocator> GetLocator() override { return TJehlaLocator::Create(FKind); }
    QString ToString() override { return JehlaName(FKind); }

private:
    const TJehlaComponentKind FKind;
};

class YJehlaEmployment : public virtual YJehlaComponent
{
    PURE_INTERFACE("{71A3E5C8-0F4D-4B29-A6E7-3C81D2F95B04}")
public:
    virtual QString GetFormId() = 0;
    virtual TJehlaFormType GetFormType() = 0;
    virtual QString GetName() = 0;
    virtual QString GetPersonalNumber() = 0;
    virtual TDateTime GetBirthDate() = 0;
    virtual TDateTime GetStartDate() = 0;
    virtual QString GetActivityKind() = 0;
    virtual QString GetIkMpsv() = 0;
    virtual QString GetIdPpv() = 0;
};

// The fields of one employment form, in the order of the form.
struct TJehlaEmploymentFields
{
    QString FormId;
    TJehlaFormType FormType = TJehlaFormType::Null;
    // Surname and first name joined by a blank.
    QString Name;
    QString PersonalNumber;
    // 0 when the form has none or an unreadable one.
    TDateTime BirthDate = 0;
    TDateTime StartDate = 0;
    QString ActivityKind;
    QString IkMpsv;
    QString IdPpv;
};

class TJehlaEmployment : public TPureObject, public virtual YJehlaEmployment
{
    PURE_CLASS(TJehlaEmployment, TPureObject, YJehlaEmployment, YJehlaComponent)
public:
    explicit TJehlaEmployment(TJehlaEmploymentFields fields) : FFields(std::move(fields)) {}

    // The name, or the Czech name of the kind when the form gives none.
    QString GetCaption() override;
    // Employment with the form's identifier.
    PureRef<YJehlaLocator> GetLocator() override;
    QString GetFormId() override { return FFields.FormId; }
    TJehlaFormType GetFormType() override { return FFields.FormType; }
    QString GetName() override { return FFields.Name; }
    QString GetPersonalNumber() override { return FFields.PersonalNumber; }
    TDateTime GetBirthDate() override { return FFields.BirthDate; }
    TDateTime GetStartDate() override { return FFields.StartDate; }
    QString GetActivityKind() override { return FFields.ActivityKind; }
    QString GetIkMpsv() override { return FFields.IkMpsv; }
    QString GetIdPpv() override { return FFields.IdPpv; }
    QString ToString() override;

private:
    const TJehlaEmploymentFields FFields;
};

// What the authority's processing protocol says of one employment form.
class YJehlaEmploymentIdentification : public virtual YPureObject
{
    PURE_INTERFACE("{B94F2C06-5E18-4A73-8D3B-E7A6015C92F3}")
public:
    virtual PureRef<YJehlaLocator> GetLocator() = 0;
    virtual QString GetIkMpsv() = 0;
    virtual QString GetIdPpv() = 0;
};

class TJehlaEmploymentIdentification : public TPureObject, public virtual YJehlaEmploymentIdentification
{
    PURE_CLASS(TJehlaEmploymentIdentification, TPureObject, YJehlaEmploymentIdentification)
public:
    TJehlaEmploymentIdentification(PureRef<YJehlaLocator> locator, QString ikMpsv, QString idPpv)
        : FLocator(std::move(locator)), FIkMpsv(std::move(ikMpsv)), FIdPpv(std::move(idPpv))
    {
    }

    PureRef<YJehlaLocator> GetLocator() override { return FLocator; }
    QString GetIkMpsv() override { return FIkMpsv; }
    QString GetIdPpv() override { return FIdPpv; }

private:
    const PureRef<YJehlaLocator> FLocator;
    const QString FIkMpsv;
    const QString FIdPpv;
};

class YJehlaEmploymentList : public virtual YPureList
{
    PURE_INTERFACE("{4A6E93B1-C720-4F58-9B0D-1E5F83A7C626}")
public:
    virtual PureRef<YJehlaEmployment> GetEmployment(int index) = 0;
    // Whether some employment has a personal number: the form tables then
    // get a column for them.
    virtual bool HasPersonalNumbers() = 0;
};

class TJehlaEmploymentList : public TPureList, public virtual YJehlaEmploymentList
{
    PURE_CLASS(TJehlaEmploymentList, TPureList, YJehlaEmploymentList)
public:
    using TPureList::TPureList;

    // Nil for a nil item.
    PureRef<YJehlaEmployment> GetEmployment(int index) override;
    bool HasPersonalNumbers() override;
    PureRef<TPureList> CreateSized(int capacity) override;
};

class YJehlaEmploymentIdentificationList : public virtual YPureList
{
    PURE_INTERFACE("{E07C5A28-9D41-4B36-A3F5-62B80D1E4C97}")
public:
    virtual PureRef<YJehlaEmploymentIdentification> GetIdentification(int index) = 0;
    // The first identification whose locator equals it; nil for none.
    virtual PureRef<YJehlaEmploymentIdentification> FindByLocator(YJehlaLocator* locator) = 0;
};

class TJehlaEmploymentIdentificationList : public TJehlaLocatorList, public virtual YJehlaEmploymentIdentificationList
{
    PURE_CLASS(TJehlaEmploymentIdentificationList, TJehlaLocatorList, YJehlaEmploymentIdentificationList)
public:
    using TJehlaLocatorList::TJehlaLocatorList;

    PureRef<YJehlaEmploymentIdentification> GetIdentification(int index) override;
    PureRef<YJehlaEmploymentIdentification> FindByLocator(YJehlaLocator* locator) override;
    PureRef<TPureList> CreateSized(int capacity) override;

protected:
    PureRef<YJehlaLocator> LocatorOf(YPureObject* item) override;
};

// The typed item of a list: nil for a nil item, the interface-cast error for
// an item of another kind.
template <class I>
PureRef<I> JehlaItemAs(const PureRef<YPureObject>& item)
{
    return item ? item->As<I>() : PureRef<I>();
}
