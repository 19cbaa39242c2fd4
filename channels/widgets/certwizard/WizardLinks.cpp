/*
 * Opens web links from the wizard's texts and logs a warning for the rest.
 */
#include "channels/widgets/certwizard/WizardLinks.h"

#include "foundation/log/TPureLog.h"

#include <QDesktopServices>
#include <QUrl>

void OpenWizardLink(const QString& link)
{
    const QUrl url(link);
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        QDesktopServices::openUrl(url);
    else
        AppLog()->WarningFmt(QStringLiteral("Link \"%s\" of the certificate wizard is not opened."), link);
}
