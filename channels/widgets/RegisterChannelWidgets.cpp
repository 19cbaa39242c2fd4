#include "channels/widgets/RegisterChannelWidgets.h"

#include "store/TIsdsLogin.h"
#include "channels/widgets/TCertificateDetailsDlg.h"
#include "channels/widgets/TIsdsAuthorizationForm.h"
#include "foundation/text/PureFormat.h"
#include "ui/dialogs/VexDialogs.h"

namespace {

bool QueryPrivateKeyPassword(const QString& certificateName, bool again, QString& password)
{
    const QString prompt =
        again ? PureFormat(QStringLiteral("Heslo nebylo správné. Zadejte heslo k soukromému klíči certifikátu „%s“:"),
                           certificateName)
              : PureFormat(QStringLiteral("Zadejte heslo k soukromému klíči certifikátu „%s“:"), certificateName);
    password.clear();
    return InputQueryWithPasswordChar(QStringLiteral("Heslo k certifikátu"), prompt, password, u'*');
}

} // namespace

void RegisterChannelWidgets()
{
    CertificateDisplayService.Set(&DisplayCertificate);
    PrivateKeyPasswordQueryService.Set(&QueryPrivateKeyPassword);
    IsdsLoginDialogService.Set(&ExecuteIsdsAuthorizationForm);
}
