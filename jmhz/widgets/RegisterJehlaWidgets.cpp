#include "jmhz/widgets/RegisterJehlaWidgets.h"

#include "jmhz/JehlaCreator.h"
#include "jmhz/JehlaOperationError.h"
#include "jmhz/JehlaReceiptPresenter.h"
#include "jmhz/widgets/JehlaOperationErrorDialog.h"

#include <QClipboard>
#include <QGuiApplication>

void RegisterJehlaWidgets()
{
    TJehlaCreator creator;
    creator.ShowOperationError = [](YPureObject* error) {
        ShowJehlaOperationErrorDialog(error->As<YJehlaOperationError>().get());
    };
    JehlaCreatorService.Set(std::move(creator));
    SetJehlaCopyText([](const QString& text) { QGuiApplication::clipboard()->setText(text); });
}
