/*
 * Starts the desktop program and ends it in a fixed order. `main` builds the application object
 * with `RegisterServices` as a callback that takes the data folder, publishes the object through
 * the global `App`, and runs it until it yields an exit code. The callback wires up channels,
 * filing, forms, the shell and the document kinds, and also starts the Jehla workers. Those
 * workers must finish before `main` returns, because returning destroys the application object
 * they may still depend on.
 */
#include "channels/RegisterChannels.h"
#include "channels/widgets/RegisterChannelWidgets.h"
#include "filing/FilingFramework.h"
#include "filing/editor/FilingWindows.h"
#include "filing/offices/TOfficeList.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/widgets/BlankScreenMeasure.h"
#include "jmhz/JehlaStorer.h"
#include "jmhz/JehlaWorker.h"
#include "jmhz/widgets/RegisterJehlaWidgets.h"
#include "kinds/social/hzupn/HzupnKinds.h"
#include "kinds/social/nempri/NempriKinds.h"
#include "kinds/social/onz/OnzKinds.h"
#include "kinds/social/osvc/OsvcKinds.h"
#include "kinds/social/ozuspoj/OzuspojKinds.h"
#include "kinds/social/pos/PosKinds.h"
#include "kinds/social/pvpoj/PvpojKinds.h"
#include "kinds/social/prihl/PrihlKinds.h"
#include "kinds/social/regzec/RegzecKinds.h"
#include "kinds/social/reldp/ReldpKinds.h"
#include "kinds/social/usrcert/UsrCertKinds.h"
#include "kinds/social/vpdpp/VpdppKinds.h"
#include "kinds/tax/bomes/BomesKinds.h"
#include "kinds/tax/dph/DphKinds.h"
#include "kinds/tax/duhla/DuhlaKinds.h"
#include "kinds/tax/evd/EvdKinds.h"
#include "kinds/tax/kohla/KohlaKinds.h"
#include "kinds/tax/silda/SildaKinds.h"
#include "kinds/tax/vies/ViesKinds.h"
#include "shell/RegisterShell.h"
#include "shell/TApp.h"
#include "shell/setup/TAppSetup.h"
#include "store/TPdfDocument.h"
#include "store/widgets/TPdfDocumentFrame.h"

namespace {

// The one place where the program's libraries are told of each other's
// implementations, before anything is loaded.
void RegisterServices(const QString& dataFolder)
{
    RegisterPdfDocumentClass();
    RegisterPdfDocumentViewer();
    RegisterChannels(dataFolder);
    RegisterChannelWidgets();
    RegisterFilingFramework();
    RegisterFormPages();
    RegisterFilingWindows();
    RegisterBlankTextMeasure();
    RegisterShell();
    RegisterJehlaWidgets();
    RegisterJehlaStoredClasses();
    // Unlike its neighbours this call starts something running rather than recording a
    // registration. Its counterpart is `JehlaWorkers::WaitForAll` in `main`, so the two must stay
    // paired.
    JehlaWorkers::Start();
    // Passes the function itself, without calling it, so callers can refresh office setups through
    // the service without linking to its implementation.
    OfficeSetupsRefreshService.Set(RefreshOfficeSetups);
    RegisterKohlaKinds();
    RegisterDphKinds();
    RegisterDuhlaKinds();
    RegisterBomesKinds();
    RegisterPvpojKinds();
    RegisterNempriKinds();
    RegisterReldpKinds();
    RegisterPrihlKinds();
    RegisterPosKinds();
    RegisterOnzKinds();
    RegisterUsrCertKinds();
    RegisterOsvcKinds();
    RegisterSildaKinds();
    RegisterViesKinds();
    RegisterEvdKinds();
    RegisterHzupnKinds();
    RegisterOzuspojKinds();
    RegisterVpdppKinds();
    RegisterRegzecKinds();
}

} // namespace

int main(int argc, char** argv)
{
    TApp application(argc, argv, RegisterServices);
    App = &application;
    // The code is kept in a variable, not returned at once, because the shutdown steps below must
    // come between the end of the run and the destruction of `application`.
    const int exitCode = application.Run();
    // The database closes with the application: no worker may still use it.
    JehlaWorkers::WaitForAll();
    // `App` points at a local object. Clearing it first means that code run by the destructor sees
    // null, not a half-destroyed application.
    App = nullptr;
    return exitCode;
}
