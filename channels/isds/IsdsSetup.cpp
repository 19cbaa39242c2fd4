/*
 * Reads the addresses and identities of the data-box service from the machine's settings, with
 * carried defaults. Setting gives the trimmed value, Required refuses an empty one, and the
 * functions on top choose the value by environment or check its form. Nothing is kept here between
 * calls.
 */
#include "channels/isds/IsdsSetup.h"

#include "filing/authority/AuthorityTable.h"
#include "filing/authority/FormNamespaces.h"
#include "foundation/object/EDisplaingException.h"
#include "foundation/system/MachineSettings.h"
#include "foundation/text/PureFormat.h"

namespace {

const QString SettingsKey = QStringLiteral("Software\\Orbo\\Dokalis\\Isds");

[[noreturn]] void RaiseWrongSetting(const QString& valueName, const QString& fault)
{
    // The user sees the general text, while the details name the value: TestUrl with the fault "is
    // empty" gives: Setting "Isds/TestUrl" is empty.
    throw EDisplaingException::CreateFmtWithDetails(
        QStringLiteral("<b>Připojení k datovým schránkám není správně nastaveno.</b><br>Program nemůže spojení "
                       "navázat. Obraťte se na správce programu."),
        QStringLiteral("Setting \"%s\" %s."), {IsdsSettingName(valueName), fault});
}

// The value set on the machine, else the carried one.
QString Setting(const QString& valueName, const QString& carried)
{
    // A value of blanks only is trimmed to the empty text, and Required then refuses it.
    return RegReadStringDef(SettingsKey, valueName, carried).trimmed();
}

QString Required(const QString& valueName, const QString& carried)
{
    const QString value = Setting(valueName, carried);
    if (value.isEmpty())
        RaiseWrongSetting(valueName, QStringLiteral("is empty"));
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
    const bool test = environment == TIsdsEnvironment::Test;
    const QString valueName = test ? QStringLiteral("TestUrl") : QStringLiteral("ProductionUrl");
    QString url = Required(valueName, Carried(test ? "isds.ws.password.test" : "isds.ws.password"));
    // The transport speaks HTTPS only: another address would fail as a lost
    // connection and hide the setting that is wrong.
    if (!url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        RaiseWrongSetting(valueName, PureFormat(QStringLiteral("is no https address: \"%s\""), url));
    // The service path is later joined with a "/" of its own, so every trailing one goes, also
    // when there are several.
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
    // The test environment reads CsszTestDataBoxId here, so a JmhzDataBoxId set on the machine has
    // no effect there.
    return environment == TIsdsEnvironment::Test ? IsdsCsszDataBoxId(environment)
                                                 : Required(QStringLiteral("JmhzDataBoxId"), Carried("cssz.databox.jmhz"));
}

int IsdsListPageSize()
{
    const QString valueName = QStringLiteral("ListPageSize");
    const QString text = Setting(valueName, QStringLiteral("1000"));
    bool ok = false;
    const int value = text.toInt(&ok);
    // The text comes from Setting and not from Required, so an empty value arrives here too: it
    // fails the conversion and is reported like "0", "-5" or "12x".
    if (!ok || value < 1)
        RaiseWrongSetting(valueName, PureFormat(QStringLiteral("is no positive number: \"%s\""), text));
    return value;
}

QString IsdsPortalUrl()
{
    return Setting(QStringLiteral("PortalUrl"), Carried("isds.portal"));
}
