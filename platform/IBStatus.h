#pragma once

#include <firebird/Interface.h>

// The status vector of the engine's calls, turned into EIBError. Only the
// platform's own sources see the engine's headers.
class TIBStatus
{
public:
    TIBStatus();
    ~TIBStatus();
    TIBStatus(const TIBStatus&) = delete;
    TIBStatus& operator=(const TIBStatus&) = delete;

    Firebird::CheckStatusWrapper* operator&() { return &FWrapper; }
    bool Failed();
    // Raises the engine's error when the last call failed.
    void Check();
    [[noreturn]] void Raise();

private:
    Firebird::CheckStatusWrapper FWrapper;
};
