#include "channels/isds/IsdsSetup.h"

#include "foundation/object/EDisplaingException.h"
#include "foundation/system/MachineSettings.h"
#include "foundation/text/PureFormat.h"

namespace {

const QString SettingsKey = QStringLiteral("Software\\Orbo\\Dokalis\\Isds");

[[noreturn]] void RaiseWrongSetting(const QString& valueName, const QString& fault)
{
    throw EDisplaingException::CreateFmtWithDetails(
        QStringLiteral("<b>Připojení k datovým schránkám není správně nastaveno.</b><br>Program nemůže spojení "
                       "navázat. Obraťte se na správce programu."),
        QStringLiteral("Setting \"%s\" %s."), {IsdsSettingName(valueName), fault});
}

QString Required(const QString& valueName)
{
    const QString value = RegReadStringDef(SettingsKey, valueName, QString()).trimmed();
    if (value.isEmpty())
        RaiseWrongSetting(valueName, QStringLiteral("is empty"));
    return value;
}

} // namespace

QString IsdsSettingName(const QString& valueName)
{
    return QStringLiteral("Isds/") + valueName;
}

QString IsdsBaseUrl(TIsdsEnvironment environment)
{
    const QString valueName =
        environment == TIsdsEnvironment::Test ? QStringLiteral("TestUrl") : QStringLiteral("ProductionUrl");
    QString url = Required(valueName);
    // The transport speaks HTTPS only: another address would fail as a lost
    // connection and hide the setting that is wrong.
    if (!url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        RaiseWrongSetting(valueName, PureFormat(QStringLiteral("is no https address: \"%s\""), url));
    while (url.endsWith(u'/'))
        url.chop(1);
    return url;
}

QString IsdsNamespace()
{
    return Required(QStringLiteral("Namespace"));
}

QString IsdsCsszDataBoxId(TIsdsEnvironment environment)
{
    return Required(environment == TIsdsEnvironment::Test ? QStringLiteral("CsszTestDataBoxId")
                                                           : QStringLiteral("CsszDataBoxId"));
}

QString IsdsPortalUrl()
{
    return RegReadStringDef(SettingsKey, QStringLiteral("PortalUrl"), QString()).trimmed();
}
