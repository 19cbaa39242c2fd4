/*
 * Puts window-based functions into four service slots, so that code which knows just the slots can
 * show a certificate, ask for a key password or a data-box login, or warn of a missing form. Once
 * RegisterChannelWidgets has run, the slots lead to the two functions here and to two of the
 * included dialogs.
 */
#include "channels/widgets/RegisterChannelWidgets.h"

#include "store/TIsdsLogin.h"
#include "channels/cssz/TCsszOutcomePage.h"
#include "channels/widgets/TCertificateDetailsDlg.h"
#include "channels/widgets/TIsdsAuthorizationForm.h"
#include "foundation/text/PureFormat.h"
#include "foundation/system/VexCommon.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/dialogs/VexDialogs.h"
#include "ui/theme/TAppVisage.h"

namespace {

bool QueryPrivateKeyPassword(const QString& certificateName, bool again, QString& password)
{
    // A repeated question changes just the prompt. The entry starts empty both times, so the
    // caller's earlier password is gone even if the user cancels.
    const QString prompt =
        again ? PureFormat(QStringLiteral("Heslo nebylo správné. Zadejte heslo k soukromému klíči certifikátu „%s“:"),
                           certificateName)
              : PureFormat(QStringLiteral("Zadejte heslo k soukromému klíči certifikátu „%s“:"), certificateName);
    password.clear();
    return InputQueryWithPasswordChar(QStringLiteral("Heslo k certifikátu"), prompt, password, u'*');
}

void WarnOfMissingForm(const QString& caption)
{
    // The message is markup, so the caption is escaped first and coloured second; the other way
    // round the font tags would show as text.
    MessageDialog().ExecuteFmt(QStringLiteral("<b>Formulář nebyl v dokumentu nalezen.</b><br>Požadovaný formulář %s "
                                              "byl pravděpodobně odstraněn."),
                               {InBlueFont(HtmlEscape(caption))}, TMessageDialogKind::Warning, mbOK);
}

} // namespace

void RegisterChannelWidgets()
{
    CertificateDisplayService.Set(&DisplayCertificate);
    PrivateKeyPasswordQueryService.Set(&QueryPrivateKeyPassword);
    IsdsLoginDialogService.Set(&ExecuteIsdsAuthorizationForm);
    MissingFormWarningService.Set(&WarnOfMissingForm);
}
