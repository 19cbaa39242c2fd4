/*
 * Lays out a gallery of buttons and edits in four group boxes, one above the other. The first
 * paints bare looks into pictures, the others hold live controls. The button bars get their
 * content from a stand-alone selection object, so no real listing is needed. Each helper makes its
 * box as a child of the given parent and leaves the placing to CreateButtonSamples.
 */
#include "ButtonSamples.h"

#include "ui/commands/TContainerUserCommand.h"
#include "ui/commands/TCustomUserCommand.h"
#include "ui/commands/TUserCommandList.h"
#include "ui/controls/TArtButton.h"
#include "ui/controls/TArtButtonClassicLook.h"
#include "ui/controls/TArtButtonTextLook.h"
#include "ui/controls/TArtEdit.h"
#include "ui/listing/TDumpButtonBar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Two selected messages that share a few commands, or nothing.
class TSampleSelection : public TPureObject, public virtual YDumpSelection
{
    PURE_CLASS(TSampleSelection, TPureObject, YDumpSelection)
public:
    // With shared set, both messages offer the same commands; otherwise each offers none.
    explicit TSampleSelection(bool shared) : FShared(shared) {}

    // Two messages are reported in either case, so a bar without buttons comes from the missing
    // commands and not from an empty selection.
    int GetCount() override { return 2; }
    // The index is ignored, which is how the two messages come to have equal commands. The lists
    // are built anew at each call and frozen before they are handed out.
    PureRef<YImmutableUserCommandList> GetCommands(int) override
    {
        if (!FShared)
            return PureNew<TUserCommandList>()->FreezeCommands();
        // The caption is passed twice, and a command is enabled unless the caller says otherwise.
        const auto command = [](const QString& caption, const QString& group, bool enabled = true) {
            return PureRef<YUserCommand>(PureNew<TCustomUserCommand>(caption, caption, group, enabled, false));
        };
        // These two go into a list of their own, which becomes the content of the container
        // command "Přesunout" below.
        const PureRef<YUserCommandList> moves = PureNew<TUserCommandList>();
        moves->Add(command(QStringLiteral("Do archivu"), QString()).get());
        moves->Add(command(QStringLiteral("Do koše"), QString()).get());
        const PureRef<YUserCommandList> list = PureNew<TUserCommandList>();
        list->Add(command(QStringLiteral("Odeslat"), QStringLiteral("Send")).get());
        list->Add(command(QStringLiteral("Ověřit"), QStringLiteral("Send")).get());
        list->Add(PureRef<YUserCommand>(PureNew<TContainerUserCommand>(QStringLiteral("Přesunout"),
                                                                       moves->FreezeCommands(), QString(),
                                                                       QStringLiteral("Move"), true))
                      .get());
        // The one disabled command, so that the bar also shows this state.
        list->Add(command(QStringLiteral("Tisk"), QStringLiteral("Print"), false).get());
        return list->FreezeCommands();
    }

private:
    const bool FShared;
};

// Paints a look without any button around it and returns the result as a label. The same look
// object is used for all states of a row, so each property is set again on every call and nothing
// is left over from the previous picture.
QLabel* LookPicture(const PureRef<YArtButtonLook>& look, TButtonState state, bool dropArrow, QWidget* parent)
{
    QPixmap picture(90, 24);
    picture.fill(QColor(0xF2, 0xF2, 0xF2));
    look->SetCaption(QStringLiteral("Odeslat"));
    look->SetState(state);
    look->SetDropArrow(dropArrow);
    look->SetHasMenu(dropArrow);
    // The bounds of 86 by 20 leave a margin of 2 pixels on each side of the 90 by 24 picture.
    look->SetBounds(QRect(2, 2, 86, 20));
    QPainter painter(&picture);
    look->Paint(&painter);
    // Painting has to end before the picture is handed on, as a pixmap should not be copied while
    // a painter is active on it.
    painter.end();
    auto* label = new QLabel(parent);
    label->setPixmap(picture);
    return label;
}

QWidget* LookSamples(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Looks: normal, hot, focused, pressed, disabled"), parent);
    auto* layout = new QGridLayout(box);
    // The order matches the title of the box, which is the only legend for the columns. The loop
    // below runs over exactly these five states.
    const TButtonState states[] = {bsNormal, bsHot, bsFocused, bsPressed, bsDisabled};
    const struct {
        const char* Name;
        PureRef<YArtButtonLook> Look;
        bool DropArrow;
    } rows[] = {
        {"Classic", PureNew<TArtButtonClassicLook>(), false},
        {"Classic with menu", PureNew<TArtButtonClassicLook>(), true},
        {"Text", PureNew<TArtButtonTextLook>(), false},
    };
    int row = 0;
    for (const auto& sample : rows) {
        layout->addWidget(new QLabel(QString::fromLatin1(sample.Name), box), row, 0);
        // Column 0 holds the name of the look, so the state with index 4, disabled, lands in
        // column 5.
        for (int column = 0; column < 5; ++column)
            layout->addWidget(LookPicture(sample.Look, states[column], sample.DropArrow, box), row, column + 1);
        ++row;
    }
    return box;
}

QWidget* ButtonControls(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Buttons"), parent);
    auto* layout = new QHBoxLayout(box);
    auto* plain = new TArtButton(box);
    plain->SetCaption(QStringLiteral("Uložit"));
    auto* options = new TArtButton(box);
    options->SetCaption(QStringLiteral("Možnosti"));
    options->SetDropMenuAlignment(TPopupAlignment::paRight);
    options->GetDropMenuItems()->addAction(QStringLiteral("Náhled"));
    options->GetDropMenuItems()->addAction(QStringLiteral("Tisk"));
    auto* text = new TArtButton(box);
    text->SetCaption(QStringLiteral("Podrobnosti"));
    text->SetLook(PureNew<TArtButtonTextLook>());
    auto* disabled = new TArtButton(box);
    disabled->SetCaption(QStringLiteral("Odeslat"));
    disabled->setEnabled(false);
    for (TArtButton* button : {plain, options, text, disabled}) {
        // The width is measured only after captions and looks are set, and 30 pixels are added to
        // it; a preferred width of 60 would give a button 90 wide.
        button->setFixedSize(button->GetPreferredWidth() + 30, 22);
        layout->addWidget(button);
    }
    layout->addStretch();
    return box;
}

QWidget* ButtonBar(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Button bar of a listing"), parent);
    box->setMinimumHeight(90);
    auto* bar = new TDumpButtonBar(box);
    // The box has no layout, so both bars are placed by hand, with the lower one starting 6 pixels
    // below the end of the upper one.
    bar->setGeometry(10, 30, 520, 34);
    bar->SetContentLeft(40);
    bar->SetSelection(PureNew<TSampleSelection>(true), false);
    auto* empty = new TDumpButtonBar(box);
    empty->setGeometry(10, 70, 520, 34);
    empty->SetContentLeft(40);
    // The same bar with a selection that has no commands, for comparison with the one above.
    empty->SetSelection(PureNew<TSampleSelection>(false), false);
    // Nothing else reserves room for bars placed by hand. They reach 530 to the right and 104
    // down, which fits into 540 by 115.
    box->setMinimumSize(540, 115);
    return box;
}

QWidget* EditSamples(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Edits"), parent);
    auto* layout = new QVBoxLayout(box);
    // Adds one edit to the box; each call below differs from the others in its button, text or
    // state.
    const auto add = [&](const QString& prompt, TArtEditButton button, bool editable, bool enabled,
                         const QString& text) {
        auto* edit = new TArtEdit(box);
        edit->setFixedSize(260, 23);
        edit->SetPrompt(prompt);
        edit->SetButton(button);
        edit->SetEditable(editable);
        edit->SetText(text);
        edit->setEnabled(enabled);
        layout->addWidget(edit);
    };
    // An empty text leaves room for the prompt. The two calls for the sending method differ only
    // in their text, to show the same edit with and without a value.
    add(QStringLiteral("Hledat"), TArtEditButton::ebNone, true, true, QString());
    add(QStringLiteral("Zvolte způsob odeslání"), TArtEditButton::ebDropArrow, false, true, QString());
    add(QStringLiteral("Zvolte způsob odeslání"), TArtEditButton::ebDropArrow, false, true,
        QStringLiteral("Datová schránka"));
    add(QStringLiteral("Filtr"), TArtEditButton::ebClose, true, true, QStringLiteral("2024"));
    add(QStringLiteral("Nedostupné"), TArtEditButton::ebDropArrow, true, false, QString());
    return box;
}

} // namespace

QWidget* CreateButtonSamples(QWidget* parent)
{
    auto* samples = new QWidget(parent);
    auto* layout = new QVBoxLayout(samples);
    layout->addWidget(LookSamples(samples));
    layout->addWidget(ButtonControls(samples));
    layout->addWidget(ButtonBar(samples));
    layout->addWidget(EditSamples(samples));
    layout->addStretch();
    return samples;
}
