/*
 * Keeps the variable's earlier state before overwriting it and restores that on destruction. The
 * name is held as a bare pointer and must outlive the object.
 */
#pragma once

#include <QByteArray>
#include <QString>

// Points one environment variable elsewhere for one test.
class TEnvironmentOverride
{
public:
    TEnvironmentOverride(const char* name, const QString& value)
        : FName(name), FHad(qEnvironmentVariableIsSet(name)), FSaved(qgetenv(name))
    {
        qputenv(name, value.toUtf8());
    }
    ~TEnvironmentOverride()
    {
        // Unset and empty variables both read as empty bytes, so the flag decides.
        if (FHad)
            qputenv(FName, FSaved);
        else
            qunsetenv(FName);
    }
    TEnvironmentOverride(const TEnvironmentOverride&) = delete;
    TEnvironmentOverride& operator=(const TEnvironmentOverride&) = delete;

private:
    const char* FName;
    bool FHad;
    QByteArray FSaved;
};
