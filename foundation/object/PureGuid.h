#pragma once

#include <QString>
#include <cstdint>

// The identifier of an interface. Interfaces carry their GUID as a constant so
// that QueryInterface works by identifier, as stored data and messages expect.
struct TGUID
{
    std::uint32_t D1 = 0;
    std::uint16_t D2 = 0;
    std::uint16_t D3 = 0;
    std::uint8_t D4[8] = {};

    // Reads the braced registry form "{6D1DCD63-6A38-47A8-BF2D-AFA3E78015AE}";
    // a malformed literal fails to compile when used in a constant expression.
    static consteval TGUID Parse(const char (&text)[39])
    {
        if (text[0] != '{' || text[37] != '}' || text[9] != '-' || text[14] != '-' || text[19] != '-'
            || text[24] != '-')
            throw "TGUID::Parse: not a braced GUID";
        TGUID g;
        g.D1 = static_cast<std::uint32_t>(HexRun(text, 1, 8));
        g.D2 = static_cast<std::uint16_t>(HexRun(text, 10, 4));
        g.D3 = static_cast<std::uint16_t>(HexRun(text, 15, 4));
        g.D4[0] = static_cast<std::uint8_t>(HexRun(text, 20, 2));
        g.D4[1] = static_cast<std::uint8_t>(HexRun(text, 22, 2));
        for (int i = 0; i < 6; ++i)
            g.D4[2 + i] = static_cast<std::uint8_t>(HexRun(text, 25 + 2 * i, 2));
        return g;
    }

    friend constexpr bool operator==(const TGUID&, const TGUID&) = default;

    // The braced registry form with upper-case digits.
    QString ToString() const;

private:
    static consteval std::uint64_t HexRun(const char* text, int from, int count)
    {
        std::uint64_t value = 0;
        for (int i = from; i < from + count; ++i) {
            const char c = text[i];
            int digit = 0;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else
                throw "TGUID::Parse: not a hexadecimal digit";
            value = value * 16 + static_cast<std::uint64_t>(digit);
        }
        return value;
    }
};

// Declares an interface's identifier inside its class body.
#define PURE_INTERFACE(Guid) \
public: \
    static constexpr TGUID IID = TGUID::Parse(Guid);
