/*
 * Carries one print from the stored choices through the dialog to the paper. One manager and one
 * printer object pass through all the steps, so what the dialog sets is what gets printed.
 */
#include "filing/editor/printing/PrintForm.h"

#include "filing/editor/printing/TPrintManager.h"
#include "filing/editor/printing/TPrintSetupDlg.h"
#include "store/AppSetup.h"
#include "store/ApplicationStatistics.h"

#include <QPrinter>

bool PrintForm(TDocument* document, YLocation* checkLocation, YLocation* shownSheet,
               const TProgressRunner& runWithProgress)
{
    TPrintManager manager;
    const TXmlNode settings = AppSetupRootElement();
    if (settings)
        manager.LoadSetup(settings);
    // The dialog presets this printer and the print goes out on it.
    QPrinter printer(QPrinter::HighResolution);
    if (!ShowPrintSetup(document, checkLocation, manager, shownSheet, printer))
        return false;
    // Saved before printing starts, so an exception during the print does not lose the choices.
    if (settings)
        manager.SaveSetup(settings);
    runWithProgress([&](YProgress& progress) { manager.Print(printer, progress); });
    if (const PureRef<YApplicationStatistics>& statistics = ApplicationStatisticsService.Find())
        statistics->Count(StatisticsEvent::FormPrinted);
    return true;
}
