/*
 * Connects the report code to its user interface by giving factories and callbacks to hooks
 * declared elsewhere. The factories receive raw pointers and wrap them in PureRef, so the
 * presenters and commands they build hold references of their own. The managers and submissions
 * are supplied when a hook is called, not at registration.
 */
#include "jmhz/widgets/RegisterJehlaWidgets.h"

#include "jmhz/JehlaEntry.h"
#include "jmhz/JehlaManager.h"
#include "jmhz/JehlaOperationError.h"
#include "jmhz/JehlaReceiptPresenter.h"
#include "jmhz/widgets/JehlaDumpItemPresenter.h"
#include "jmhz/widgets/JehlaListingCommands.h"
#include "jmhz/widgets/JehlaOperationErrorDialog.h"
#include "jmhz/widgets/JehlaPreviewForm.h"
#include "jmhz/widgets/JehlaPreviewPresenter.h"
#include "jmhz/widgets/JehlaSendCommand.h"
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
    JehlaPreviewPresenterMaker.Set([](TJehlaManager* manager) -> PureRef<YPureObject> {
        TJehlaPreviewSource source;
        source.Mode = manager->GetMode();
        source.Manager = PureRef<YJehlaManager>(manager);
        // Captures the link and asks it at each call, so a submission created after the preview
        // was opened is still found. The nil argument means no transaction.
        source.Submission = [link = manager->GetSubmissionLink()] { return link->GetSubmission(nullptr); };
        source.FileName = manager->GetFileName();
        source.Document = manager->GetDocument();
        source.Header = manager->GetHeader();
        return PureNew<TJehlaPreviewPresenter>(std::move(source));
    });
    JehlaDumpItemMaker.Set([](TJehlaManager* manager) -> PureRef<YPureObject> {
        return PureNew<TJehlaDumpItemPresenter>(manager->GetHeader(), PureRef<YJehlaManager>(manager));
    });
    JehlaPreviewWindowService.Set(ShowJehlaPreviewWindow);
    JehlaSendCommandService.Set([](YJehlaHeader* header, YJehlaManager* manager, const QString& group,
                                   std::function<void()> beforeSend) -> PureRef<YUserCommand> {
        // The send command needs members of the concrete manager class, which the interface passed
        // here does not promise. The cast yields nil for another implementation, and for a nil
        // manager, and both end in the exception.
        auto* own = dynamic_cast<TJehlaManager*>(manager);
        if (!own)
            throw EPureError(QStringLiteral("A JMHZ report is sent only through its own manager."));
        return PureNew<TJehlaSendCommand>(PureRef<YJehlaHeader>(header), group, std::move(beforeSend),
                                          PureRef<TJehlaManager>(own));
    });
    // The clipboard is looked up at each copy, so the QGuiApplication has to exist by then.
    SetJehlaCopyText([](const QString& text) { QGuiApplication::clipboard()->setText(text); });
}
