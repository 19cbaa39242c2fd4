#pragma once

#include "foundation/text/DateTime.h"

#include <QString>

// The update agent's stored settings for this program, read from the user's
// registry: whether and how often the agent wants to look for updates.
class TProductSetup
{
public:
    // Reads the agent's key of a language ("CZ") and a product key; a key
    // that cannot be read or holds a value of the wrong form counts as
    // missing and leaves the defaults.
    TProductSetup(const QString& language, const QString& productKey);

    // "Software\Orbo\Lintra\CZ\ServiceUpgrade\ProductsSetup\Dokalis".
    static QString KeyOf(const QString& language, const QString& productKey);

    bool Exists = false;
    int SetupVersion = 1;
    bool AutoUpgradeInfoEnabled = true;
    // Days between two checks.
    int AutoUpgradeInfoInterval = 0;
    TDateTime UpgradeInfoLastVisit;

    // Whether the agent's schedule lets the silent check run on that day:
    // a missing key or the first setup version always, otherwise only while
    // enabled; and never before the day of the last visit plus the interval.
    bool IsCheckDue(TDateTime today) const;
};
