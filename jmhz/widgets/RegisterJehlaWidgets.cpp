#include "jmhz/widgets/RegisterJehlaWidgets.h"

#include "jmhz/JehlaEntry.h"
#include "jmhz/JehlaOperationError.h"
#include "jmhz/JehlaReceiptPresenter.h"
#include "jmhz/widgets/JehlaOperationErrorDialog.h"
#include "jmhz/widgets/JehlaSubmissionPresenter.h"

#include <QClipboard>
#include <QGuiApplication>

void RegisterJehlaWidgets()
{
    TJehlaEntry::Register([](YPureObject* error) {
        ShowJehlaOperationErrorDialog(error->As<YJehlaOperationError>().get());
    });
    JehlaSubmissionPresenterMaker.Set([](YJehlaSubmission* submission, TJehlaManager* manager) -> PureRef<YPureObject> {
        return PureNew<TJehlaSubmissionPresenter>(PureRef<YJehlaSubmission>(submission),
                                                  PureRef<YPureObject>(manager));
    });
    SetJehlaCopyText([](const QString& text) { QGuiApplication::clipboard()->setText(text); });
}
