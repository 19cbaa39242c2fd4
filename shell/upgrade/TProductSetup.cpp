/*
 * Reads one product's update settings from the current user's registry and answers whether a
 * silent check is due. The constructor takes over all values or none, and marks success with
 * Exists; IsCheckDue then works on the stored fields alone.
 */
#include "shell/upgrade/TProductSetup.h"

#include "foundation/object/Exception.h"
#include "foundation/text/DateTimeText.h"
#include "foundation/text/PureFormat.h"
#include "platform/TRegistryPath.h"

#include <cmath>

namespace {

TDateTime DefaultLastVisit()
{
    return EncodeDateTime(2000, 1, 1);
}

// A missing value (null text) gives the default; a present one that is empty or reads "7x" throws,
// and the constructor catches it.
int IntegerValue(const TRegistryPath& value, int defaultValue)
{
    const QString text = value.ReadString(QString());
    if (text.isNull())
        return defaultValue;
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(PureFormat(QStringLiteral("The value \"%s\" is not an integer."), value.Value));
    return number;
}

} // namespace

QString TProductSetup::KeyOf(const QString& language, const QString& productKey)
{
    return PureFormat(QStringLiteral("Software\\Orbo\\Lintra\\%s\\ServiceUpgrade\\ProductsSetup\\%s"), language,
                      productKey);
}

TProductSetup::TProductSetup(const QString& language, const QString& productKey)
    : UpgradeInfoLastVisit(DefaultLastVisit())
{
    const QString key = KeyOf(language, productKey);
    const auto value = [&key](const char* name) {
        return TRegistryPath{TRegistryRoot::CurrentUser, key, QString::fromLatin1(name)};
    };
    if (!TRegistryPath{TRegistryRoot::CurrentUser, key, QString()}.KeyExists())
        return;
    try {
        const int setupVersion = IntegerValue(value("SetupVersion"), 1);
        const bool enabled = IntegerValue(value("AutoUpgradeInfoEnabled"), 1) != 0;
        const int interval = IntegerValue(value("AutoUpgradeInfoInterval"), 0);
        const QString lastVisit = value("UpgradeInfoLastVisit").ReadString(QString());
        const TDateTime lastVisitTime = lastVisit.isNull() ? DefaultLastVisit() : TextToDateTime(lastVisit, true);
        // Members are set only after all four values were read, so a faulty one cannot leave a mix
        // of stored and default settings.
        SetupVersion = setupVersion;
        AutoUpgradeInfoEnabled = enabled;
        AutoUpgradeInfoInterval = interval;
        UpgradeInfoLastVisit = lastVisitTime;
        Exists = true;
    } catch (const Exception&) {
        // Keeps the defaults: the key counts as missing.
    }
}

bool TProductSetup::IsCheckDue(TDateTime today) const
{
    if (Exists && SetupVersion != 1 && !AutoUpgradeInfoEnabled)
        return false;
    // Times of day are dropped: a last visit at day 100.75 with interval 7 makes the check due
    // from the start of day 107.
    return std::floor(today) >= std::floor(UpgradeInfoLastVisit) + AutoUpgradeInfoInterval;
}
