/*
 * Connects the channels to the rest of the program by filling its service slots and calling the
 * registration of each channel. The slots hold functions, so the objects behind them are made or
 * looked up when asked for, not here.
 */
#include "channels/RegisterChannels.h"

#include "channels/CsszEnvelopeCrypto.h"
#include "channels/LoggedUser.h"
#include "channels/TMfdsOfficeSetup.h"
#include "channels/certificates/TCertificateFolderStore.h"
#include "channels/cssz/TGovTalkCommunicator.h"
#include "channels/data/TRequest.h"
#include "channels/epo/TEpoCommunicator.h"
#include "channels/isds/TIsdsCommunicator.h"
#include "filing/mfds/TMfdsOffice.h"

#include <QDir>

// The folder path is computed once and captured by value, so it does not depend on dataFolder
// afterwards.
void RegisterChannels(const QString& dataFolder)
{
    // Apart from the program's own "Certificates" folder of the authorities'
    // certificates.
    CertificateStoresFolderService.Set(
        [folder = QDir(dataFolder).filePath(QStringLiteral("CertificateStores"))] { return folder; });
    // The user's certificate is looked up at each call, so a later login takes effect.
    ChannelServices.Set({[] { return PureRef<YRequest>(PureNew<TRequest>()); },
                         [] { return PureRef<YEnvelopedCertificate>(LoggedUserSigningCertificate()); }});
    RegisterEpoChannel();
    RegisterCsszEnvelopeCrypto();
    RegisterIsdsChannels();
    RegisterCsszChannel();
    MfdsOfficeSetupService.Set([] { return std::unique_ptr<TOfficeSetup>(std::make_unique<TMfdsOfficeSetup>()); });
}
