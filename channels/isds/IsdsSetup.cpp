#include "channels/isds/IsdsSetup.h"

#include "foundation/object/EDisplaingException.h"
#include "foundation/system/MachineSettings.h"

namespace {

const QString SettingsKey = QStringLiteral("Software\\Orbo\\Dokalis\\Isds");

QString Required(const QString& valueName)
{
    const QString value = RegReadStringDef(SettingsKey, valueName, QString()).trimmed();
    if (value.isEmpty())
        throw EDisplaingException::CreateFmtWithDetails(
            QStringLiteral("<b>Připojení k datovým schránkám není správně nastaveno.</b><br>Program nemůže spojení "
                           "navázat. Obraťte se na správce programu."),
            QStringLiteral("Setting \"%s\" is empty."), {IsdsSettingName(valueName)});
    return value;
}

} // namespace

QString IsdsSettingName(const QString& valueName)
{
    return QStringLiteral("Isds/") + valueName;
}

QString IsdsBaseUrl(TIsdsEnvironment environment)
{
    QString url = Required(environment == TIsdsEnvironment::Test ? QStringLiteral("TestUrl")
                                                                  : QStringLiteral("ProductionUrl"));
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
