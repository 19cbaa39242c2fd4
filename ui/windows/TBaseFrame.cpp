/*
 * Ties a frame widget into the object life cycle as owned by its Qt parent, with the look's font
 * applied after construction. Commands climb one parent at a time until a form or the command
 * executor takes them, and the redraw lock is a depth count that needs one EndUpdate for each
 * BeginUpdate.
 */
#include "ui/windows/TBaseFrame.h"

#include "ui/commands/TUserCommandExecutor.h"
#include "ui/theme/TAppVisage.h"
#include "ui/windows/TBaseForm.h"

TBaseFrame::TBaseFrame(QObject* owner) : TPureWidget(owner, lmOwned)
{
    resize(596, 430);
    QFont designFont(QStringLiteral("Segoe UI"));
    TAppVisage::SetFontHeight(designFont, -12);
    setFont(designFont);
    setAutoFillBackground(true);
}

void TBaseFrame::AfterConstruction()
{
    QFont frameFont = font();
    ApplyVisageFont(frameFont);
    setFont(frameFont);
    TPureWidget::AfterConstruction();
}

void TBaseFrame::ExecuteCommand(QObject* sender, YUserCommand* command)
{
    // Looks at the direct parent alone, so a plain widget in between ends the climb and the
    // executor gets the command without its sender.
    QWidget* parent = parentWidget();
    if (auto* frame = dynamic_cast<TBaseFrame*>(parent))
        frame->ExecuteCommand(sender, command);
    else if (auto* form = dynamic_cast<TBaseForm*>(parent))
        form->ExecuteCommand(sender, command);
    else
        UserCommandExecutor()->Execute(command);
}

void TBaseFrame::BeginUpdate()
{
    if (FUpdateDepth == 0 && parentWidget())
        setUpdatesEnabled(false);
    ++FUpdateDepth;
}

void TBaseFrame::EndUpdate(bool deferred)
{
    --FUpdateDepth;
    if (FUpdateDepth != 0 || !parentWidget())
        return;
    // A frame locked while hidden must paint once it is shown.
    setUpdatesEnabled(true);
    if (!isVisible())
        return;
    if (deferred)
        update();
    else
        repaint();
}

QWidget* TBaseFrame::GetParentForm() const
{
    return parentWidget() ? window() : nullptr;
}
