#include "store/widgets/TMessageDocumentFrame.h"

#include "ui/commands/UserCommands.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QToolButton>

TMessageDocumentMenuFrame::TMessageDocumentMenuFrame(QObject* owner)
    : TBaseFrame(owner)
    , FLayout(new QHBoxLayout(this))
{
    FLayout->setContentsMargins(4, 2, 4, 2);
    FLayout->addStretch();
}

void TMessageDocumentMenuFrame::SetCommands(PureRef<YImmutableUserCommandList> commands)
{
    while (FLayout->count() > 1)
        delete FLayout->takeAt(0)->widget();
    FCommands = std::move(commands);
    if (!FCommands)
        return;
    const bool showHidden = QApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    for (int index = 0; index < FCommands->GetCount(); ++index) {
        const PureRef<YUserCommand> command = FCommands->GetItem(index);
        if (command->GetHidden() && !showHidden)
            continue;
        auto* button = new QToolButton(this);
        button->setText(command->GetCaption());
        button->setToolTip(command->GetHint());
        button->setEnabled(command->GetEnabled());
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, index] { CommandClicked(index); });
        FLayout->insertWidget(FLayout->count() - 1, button);
    }
}

void TMessageDocumentMenuFrame::CommandClicked(int index)
{
    try {
        const PureRef<YImmutableUserCommandList> commands = FCommands;
        ExecuteCommand(this, commands->GetItem(index).get());
    } catch (...) {
        HandleException(ToString(), std::current_exception());
    }
}

TMessageDocumentFrame::TMessageDocumentFrame(QObject* owner)
    : TBaseFrame(owner)
    , FMenuFrame(PureNew<TMessageDocumentMenuFrame>(this).get())
    , FContentFrame(PureNew<TBaseFrame>(this).get())
{
}

void TMessageDocumentFrame::resizeEvent(QResizeEvent* event)
{
    TBaseFrame::resizeEvent(event);
    const int stripHeight = FMenuFrame->isVisibleTo(this) ? TMessageDocumentMenuFrame::StripHeight : 0;
    FMenuFrame->setGeometry(0, 0, width(), stripHeight);
    FContentFrame->setGeometry(0, stripHeight, width(), height() - stripHeight);
}
