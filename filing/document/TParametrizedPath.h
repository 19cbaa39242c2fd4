#pragma once

#include "foundation/collections/TNamedValueList.h"

#include <QString>
#include <cstdint>
#include <memory>

// How path A stands to path B.
enum TPathRelation : std::uint8_t {
    prUnrelated = 0,
    // B's text and "/" begin A's text.
    prBelow = 1,
    prEqual = 2,
    // A's text and "/" begin B's text.
    prAbove = 3,
};

// A set of relations, bit n standing for relation n.
using TPathRelations = std::uint8_t;
inline constexpr TPathRelations PathRelationBit(TPathRelation relation)
{
    return static_cast<TPathRelations>(1u << relation);
}
// Below, equal or above: the relations of one branch.
inline constexpr TPathRelations SameBranchRelations =
    PathRelationBit(prBelow) | PathRelationBit(prEqual) | PathRelationBit(prAbove);

// A place inside a filing as steps joined by "/", each a name with an optional
// value after ":" ("Root/TDphBlank2011:{node}/Page1"). Names and values hold
// no "/", values no ":".
//
// The path is kept either as its text or as its parsed steps, whichever was
// asked for last: reading the steps parses the text, reading the text writes
// the steps back, so that changes made to the steps show in the text.
class TParametrizedPath
{
public:
    TParametrizedPath() = default;
    TParametrizedPath(const TParametrizedPath& other) : FText(other.GetText()) {}
    TParametrizedPath& operator=(const TParametrizedPath& other);

    // Drops the steps.
    void SetText(const QString& text);
    // Writes the steps back into the text and drops them.
    const QString& GetText() const;
    // Parsed on first request; the caller may change them.
    TNamedValueList& GetSteps();

    TPathRelation Compare(const TParametrizedPath& other) const;
    // Whether the path matches a mask path whose names and values may hold
    // file-name wildcards (* ? [set]), letter case ignored. Mode 0 wants as
    // many steps as the mask, mode 1 at least as many, others do not count.
    // A malformed mask raises EConvertError.
    bool Matches(const QString& mask, int mode) const;

    // After a "/" unless this path is empty; an empty other path adds nothing.
    void AppendPath(const TParametrizedPath& other);
    // The ":" is written even for an empty value.
    void AppendStep(const QString& name, const QString& value);
    void AppendName(const QString& name);
    void Assign(const TParametrizedPath& other);
    void Clear();

private:
    void Append(const QString& text);

    mutable QString FText;
    mutable std::unique_ptr<TNamedValueList> FSteps;
};
