#pragma once

#include "channels/cssz/TCsszResponse.h"

#include <vector>

// One employee's identifiers as the authority's answer assigned them.
class TRegzecRegistration : public TPureObject
{
    PURE_CLASS(TRegzecRegistration, TPureObject)
public:
    TRegzecRegistration(const QString& birthNumber, const QString& ikMpsv, const QString& ppvIdentifier,
                        const QString& sequenceNumber)
        : BirthNumber(birthNumber), IkMpsv(ikMpsv), PpvIdentifier(ppvIdentifier), SequenceNumber(sequenceNumber)
    {
    }

    const QString BirthNumber;
    // Empty while the authority is still identifying the person.
    const QString IkMpsv;
    // The identifier of the employment; empty as IkMpsv.
    const QString PpvIdentifier;
    // The "sqnr" of the form in the sent filing.
    const QString SequenceNumber;
};

// The registrations in the order of the answer's items.
class TRegzecRegistrationList
{
public:
    int GetCount() const { return static_cast<int>(FItems.size()); }
    const TRegzecRegistration& Items(int index) const { return *FItems.at(static_cast<std::size_t>(index)); }
    void Add(const PureRef<TRegzecRegistration>& registration) { FItems.push_back(registration); }
    void Clear() { FItems.clear(); }
    // Some registration lacks its IK MPSV or its employment's identifier.
    bool HasIncompleteRegistration() const;

private:
    std::vector<PureRef<TRegzecRegistration>> FItems;
};

// The answer to a registration of employees: besides what every answer of
// 2009 holds, the identifiers of each employee whose form was accepted.
class TRegzecResponse2026 : public TCsszResponse2009
{
    PURE_CLASS(TRegzecResponse2026, TCsszResponse2009)
public:
    using TCsszResponse2009::TCsszResponse2009;

    const TRegzecRegistrationList& Registrations() const { return FRegistrations; }

protected:
    // The answer itself is never logged: it names every employee's birth
    // number and identifiers. Its size, digest and count of registrations
    // are, so that an answer can be told from another.
    void ReadContent() override;

private:
    // An accepted item's identifier of three parts ("birth number;IK MPSV;
    // PPV") is a registration; any other is passed over.
    void AddRegistration(const TXmlNode& item);

    TRegzecRegistrationList FRegistrations;
};
