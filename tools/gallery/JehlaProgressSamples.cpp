/*
 * Shows the progress window as it looks partway through a sending, without sending anything. The
 * form gets a presenter that does nothing, and the steps a real pass would report are added and
 * ended by hand.
 */
#include "tools/gallery/JehlaProgressSamples.h"

#include "jmhz/widgets/TJehlaSubmissionForm.h"
#include "ui/commands/TCustomUserCommand.h"

namespace {

// Attached to the window so that the abort button stands enabled; it runs no
// pass.
class TIdlePresenter : public TPureObject, public virtual YJehlaSubmissionPresenter
{
    PURE_CLASS(TIdlePresenter, TPureObject, YJehlaSubmissionPresenter)
public:
    void SetView(YJehlaSubmissionView*) override {}
    void Start() override {}
    PureRef<YUserCommand> GetAbortCommand() override
    {
        return PureNew<TCustomUserCommand>(QString(), QString(), QString(), true, false);
    }
};

} // namespace

QWidget* CreateJehlaProgressSample()
{
    auto* form = PureNew<TJehlaSubmissionForm>(nullptr).get();
    form->SetPresenter(PureNew<TIdlePresenter>());
    // Has to follow SetPresenter, because the button is enabled through the attached presenter.
    form->UpdateAbortButton();
    form->AddStep(0, QStringLiteral("Připojení k systému datových schránek"));
    form->EndStep(QStringLiteral("OK"));
    form->AddStep(1, QStringLiteral("Ověřování schránky odesilatele podání"));
    form->EndStep(QStringLiteral("hotovo"));
    // No EndStep follows, which is what leaves this step running in the picture.
    form->AddStep(1, QStringLiteral("Ověřování schránky příjemce podání"));
    return form;
}
