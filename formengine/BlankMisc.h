#pragma once

#include "foundation/object/Exception.h"

#include <QString>
#include <cstdint>
#include <initializer_list>

// Programming errors of the form engine (a wrong section assignment, a page
// layout that cannot be read); English texts for developers, never a check
// result.
PURE_EXCEPTION(EBlankException, Exception)

// The filling rule of a data control.
enum class TFillingMode : std::uint8_t { fmMandatory = 0, fmOptionally = 1, fmEmpty = 2 };

// The data operations a control performs on its XML node by itself.
enum class TDataOperation : std::uint8_t { doPlace = 0, doSave = 1, doLoad = 2 };

class TDataOperations
{
public:
    constexpr TDataOperations() = default;
    constexpr TDataOperations(std::initializer_list<TDataOperation> operations)
    {
        for (const TDataOperation operation : operations)
            FBits = static_cast<std::uint8_t>(FBits | Bit(operation));
    }
    static constexpr TDataOperations All()
    {
        return {TDataOperation::doPlace, TDataOperation::doSave, TDataOperation::doLoad};
    }

    constexpr bool Contains(TDataOperation operation) const { return (FBits & Bit(operation)) != 0; }
    constexpr TDataOperations With(TDataOperation operation) const
    {
        TDataOperations result = *this;
        result.FBits = static_cast<std::uint8_t>(FBits | Bit(operation));
        return result;
    }
    constexpr bool operator==(const TDataOperations&) const = default;

private:
    static constexpr std::uint8_t Bit(TDataOperation operation)
    {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(operation));
    }

    std::uint8_t FBits = 0;
};

// Whether a control performs an operation: always when forced, else when its
// AutoOperations name it.
bool IsDataOperationAllowed(TDataOperation operation, TDataOperations operations, bool force);

// A component name as a step of a location path: "Line_3" -> "Line:3".
QString NameToLocationName(const QString& name);

// File-name masks as location paths use them: "*" any run of characters, "?"
// one character, "[abc]", "[a-z]" and "[!abc]" a set; letter case ignored.
bool MatchesMask(const QString& text, const QString& mask);
