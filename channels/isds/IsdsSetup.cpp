#include "channels/isds/IsdsSetup.h"

#include "filing/authority/AuthorityTable.h"
#include "filing/authority/FormNamespaces.h"
#include "foundation/object/EDisplaingException.h"
#include "foundation/system/MachineSettings.h"

namespace {

const QString SettingsKey = QStringLiteral("Software\\Orbo\\Dokalis\\Isds");

// The value set on the machine, else the carried one.
QString Setting(const QString& valueName, const QString& carried)
{
    return RegReadStringDef(SettingsKey, valueName, carried).trimmed();
}

QString Required(const QString& valueName, const QString& carried)
{
    const QString value = Setting(valueName, carried);
    if (value.isEmpty())
        throw EDisplaingException::CreateFmtWithDetails(
            QStringLiteral("<b>Připojení k datovým schránkám není správně nastaveno.</b><br>Program nemůže spojení "
                           "navázat. Obraťte se na správce programu."),
            QStringLiteral("Setting \"%s\" is empty."), {IsdsSettingName(valueName)});
    return value;
}

QString Carried(const char* name)
{
    return TAuthorityTable::Endpoints().Value(QLatin1String(name));
}

} // namespace

QString IsdsSettingName(const QString& valueName)
{
    return QStringLiteral("Isds/") + valueName;
}

QString IsdsBaseUrl(TIsdsEnvironment environment)
{
    QString url = environment == TIsdsEnvironment::Test
                      ? Required(QStringLiteral("TestUrl"), Carried("isds.ws.password.test"))
                      : Required(QStringLiteral("ProductionUrl"), Carried("isds.ws.password"));
    while (url.endsWith(u'/'))
        url.chop(1);
    return url;
}

QString IsdsNamespace()
{
    return Required(QStringLiteral("Namespace"), FormNamespace(QStringLiteral("isds.v20")));
}

QString IsdsCsszDataBoxId(TIsdsEnvironment environment)
{
    return environment == TIsdsEnvironment::Test
               ? Required(QStringLiteral("CsszTestDataBoxId"), Carried("cssz.databox.test"))
               : Required(QStringLiteral("CsszDataBoxId"), Carried("cssz.databox"));
}

QString IsdsJmhzDataBoxId(TIsdsEnvironment environment)
{
    return environment == TIsdsEnvironment::Test ? IsdsCsszDataBoxId(environment)
                                                 : Required(QStringLiteral("JmhzDataBoxId"), Carried("cssz.databox.jmhz"));
}

QString IsdsPortalUrl()
{
    return Setting(QStringLiteral("PortalUrl"), Carried("isds.portal"));
}
