/*
 * Turns a list of commands into push buttons and fits them to the frame. SetCommands replaces the
 * list and rebuilds the buttons in the same order, so a button's index also finds its command when
 * clicked. Layout runs after each rebuild and each resize, and has one arrangement for a single
 * button and another for two.
 */
#include "shell/submission/TMessageButtonsFrame.h"

#include "ui/commands/TUserCommandList.h"
#include "ui/windows/TBaseForm.h"

#include <QPushButton>

namespace {

QFont ButtonFont(const QFont& base, int pointSize)
{
    QFont font = base;
    font.setFamily(QStringLiteral("Segoe UI"));
    font.setPointSize(pointSize);
    ApplyVisageFont(font);
    return font;
}

} // namespace

TMessageButtonsFrame::TMessageButtonsFrame(QObject* owner)
    : TBaseFrame(owner)
    , FCommands(EmptyUserCommandList())
{
}

void TMessageButtonsFrame::SetCommands(PureRef<YImmutableUserCommandList> commands)
{
    FCommands = std::move(commands);
    Rebuild();
}

int TMessageButtonsFrame::GetPreferredWidth()
{
    qsizetype longest = 0;
    const int count = FCommands->GetCount();
    for (int i = 0; i < count; ++i)
        longest = std::max(longest, FCommands->GetItem(i)->GetCaption().size());
    // A longest caption of 12 characters gives 140, or 126 for a single command; 11 characters
    // give 100 or 90.
    const int width = longest > 11 ? 140 : 100;
    return count == 1 ? width * 9 / 10 : width;
}

void TMessageButtonsFrame::Rebuild()
{
    qDeleteAll(FButtons);
    FButtons.clear();
    const int count = FCommands->GetCount();
    for (int index = 0; index < count; ++index) {
        const PureRef<YUserCommand> command = FCommands->GetItem(index);
        auto* button = new QPushButton(command->GetCaption(), this);
        button->setToolTip(command->GetHint());
        // A click leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, index] { ButtonClick(index); });
        // Qt keeps a child added to an already visible parent hidden until it is shown explicitly.
        button->show();
        FButtons.append(button);
    }
    Layout();
}

void TMessageButtonsFrame::Layout()
{
    if (FButtons.size() == 1) {
        QPushButton* button = FButtons.first();
        // At the preferred widths of a single command, 90 gives 11 points, as it is not above the
        // limit, and 126 gives 10, as its caption is longer than 8 characters.
        const int pointSize = width() > 90 ? (button->text().size() > 8 ? 10 : 12) : 11;
        button->setFont(ButtonFont(font(), pointSize));
        button->setGeometry(rect());
    } else if (FButtons.size() == 2) {
        const int clientHeight = height();
        const QFont font = ButtonFont(this->font(), clientHeight > 80 ? 10 : 9);
        // The second button is set from the bottom, so the space left over becomes the gap. A
        // height of 100 gives two buttons of 44 with 12 between them; 61 gives two of 25 with 11,
        // the odd pixel going to the gap.
        const int buttonHeight = (clientHeight - (clientHeight > 80 ? 12 : 10)) / 2;
        FButtons[0]->setFont(font);
        FButtons[0]->setGeometry(0, 0, width(), buttonHeight);
        FButtons[1]->setFont(font);
        FButtons[1]->setGeometry(0, clientHeight - buttonHeight, width(), buttonHeight);
    }
}

void TMessageButtonsFrame::resizeEvent(QResizeEvent* event)
{
    TBaseFrame::resizeEvent(event);
    Layout();
}

void TMessageButtonsFrame::ButtonClick(int index)
{
    // The local reference keeps the list alive while the command runs, even if the command leads
    // to SetCommands replacing FCommands.
    const PureRef<YImmutableUserCommandList> commands = FCommands;
    ExecuteCommand(this, commands->GetItem(index).get());
}
