/*
 * Shows system-style message boxes through QMessageBox and a one-line input dialog laid out by
 * hand. A message box call packs the kind, button set, default button and options into one word of
 * flags, then reads that word back to choose the icon, buttons and window behaviour. The input
 * dialog scales its positions by the average character size of its font.
 */
#include "ui/dialogs/VexDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <array>

namespace {

// The button set occupies the lowest four bits, the icon the next four (0xF0) and the default
// button bits 8 and 9.
constexpr std::uint32_t ButtonSetMask = 0xF;
constexpr std::uint32_t RtlReadingFlag = 0x100000;
constexpr std::uint32_t SetForegroundFlag = 0x10000;
constexpr std::uint32_t TopMostFlag = 0x40000;

struct TButtonOfResult
{
    QMessageBox::StandardButton Button;
    TModalResult Result;
};

// The buttons of each system button set, in the order the default-button
// number counts them.
std::vector<TButtonOfResult> ButtonsOf(std::uint32_t buttonSet)
{
    switch (buttonSet) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, mrOk}, {QMessageBox::Cancel, mrCancel}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, mrAbort}, {QMessageBox::Retry, mrRetry}, {QMessageBox::Ignore, mrIgnore}};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, mrYes}, {QMessageBox::No, mrNo}, {QMessageBox::Cancel, mrCancel}};
    case MB_YESNO:
        return {{QMessageBox::Yes, mrYes}, {QMessageBox::No, mrNo}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, mrRetry}, {QMessageBox::Cancel, mrCancel}};
    // MB_OK lands here, and so do the numbers 6 to 15, which name no set in this table.
    default:
        return {{QMessageBox::Ok, mrOk}};
    }
}

QMessageBox::Icon IconOf(std::uint32_t iconFlag)
{
    // The four icon bits are compared as one number, because the warning value 0x30 is the error
    // and question bits together.
    switch (iconFlag) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Dialog units of the form's font: X quarters of the average character
// width, Y eighths of its height.
int DialogX(const QSize& unit, int value)
{
    // Multiplied before dividing to keep the fraction: 50 units at a character width of 7 give 350
    // / 4 = 87 pixels, while 7 / 4 first would give 50.
    return value * unit.width() / 4;
}

int DialogY(const QSize& unit, int value)
{
    return value * unit.height() / 8;
}

} // namespace

QString MessageBoxCaption(TMessageBoxKind kind)
{
    switch (kind) {
    case 0:
        return QStringLiteral("Důležité upozornění");
    case 1:
        return QStringLiteral("Chybové hlášení");
    case 2:
        return QStringLiteral("Informace");
    case 3:
        return QStringLiteral("Dotaz");
    default:
        return QApplication::applicationDisplayName();
    }
}

std::uint32_t MessageBoxIcon(TMessageBoxKind kind)
{
    switch (kind) {
    case 0:
        return MB_ICONWARNING;
    case 1:
        return MB_ICONERROR;
    case 2:
        return MB_ICONINFORMATION;
    case 3:
        return MB_ICONQUESTION;
    default:
        return 0;
    }
}

std::uint32_t DefaultButtonFlag(int defaultButton)
{
    // Buttons count from 1 and the flag from 0: button 3 becomes 2 << 8 = 0x200. Button 1 and a
    // number out of range both give 0, which selects the first button.
    return defaultButton >= 1 && defaultButton <= 4 ? std::uint32_t(defaultButton - 1) << 8 : 0;
}

std::uint32_t MessageBoxOptionFlags(const TMessageBoxOptions& options)
{
    // Indexed by the option's number, so the order must follow TMessageBoxOption. The last entry
    // shares its bit with TopMost, and either option therefore keeps the box on top.
    static constexpr std::array<std::uint32_t, 7> Flags = {0x20000, 0x80000, RtlReadingFlag, SetForegroundFlag,
                                                           TopMostFlag, 0x200000, 0x40000};
    std::uint32_t flags = 0;
    for (TMessageBoxOption option : options)
        flags |= Flags[std::size_t(option)];
    return flags;
}

TModalResult ShowMessageBox(const QString& text, TMessageBoxKind kind, std::uint16_t buttons, int defaultButton,
                            std::uint16_t extraFlags, const TMessageBoxOptions& options)
{
    return ShowMessageBoxCaption(MessageBoxCaption(kind), text, kind, buttons, defaultButton, extraFlags, options);
}

TModalResult ShowMessageBoxCaption(const QString& caption, const QString& text, TMessageBoxKind kind,
                                   std::uint16_t buttons, int defaultButton, std::uint16_t extraFlags,
                                   const TMessageBoxOptions& options)
{
    // Extra flags are merged bit by bit, so button, icon or default bits in them combine with the
    // chosen ones instead of replacing them.
    const std::uint32_t flags = MessageBoxIcon(kind) | buttons | DefaultButtonFlag(defaultButton) | extraFlags |
                                MessageBoxOptionFlags(options);
    QMessageBox box(IconOf(flags & 0xF0), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    const std::vector<TButtonOfResult> choices = ButtonsOf(flags & ButtonSetMask);
    for (const TButtonOfResult& choice : choices)
        box.addButton(choice.Button);
    // Undoes DefaultButtonFlag: 0x200 gives index 2, the third button. An index past the set's
    // end, such as 2 for Yes and No, leaves the choice of default to Qt.
    const std::size_t defaultIndex = (flags >> 8) & 0x3;
    if (defaultIndex < choices.size())
        box.setDefaultButton(choices[defaultIndex].Button);
    if (flags & RtlReadingFlag)
        box.setLayoutDirection(Qt::RightToLeft);
    if (flags & TopMostFlag)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (flags & SetForegroundFlag)
        box.activateWindow();
    const int pressed = box.exec();
    for (const TButtonOfResult& choice : choices)
        if (choice.Button == pressed)
            return choice.Result;
    // Reached when the box ends with none of its choices: a lone button counts as pressed, and
    // with several the answer is mrCancel, even if the set has no Cancel.
    return choices.size() == 1 ? choices.front().Result : mrCancel;
}

bool InputQueryWithPasswordChar(const QString& caption, const QString& prompt, QString& value, QChar passwordChar)
{
    QDialog form(QApplication::activeWindow());
    form.setWindowTitle(caption);
    form.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    const QSize unit = AverageCharSize(QFontMetrics(form.font()));

    auto* label = new QLabel(prompt, &form);
    // Wrapping must be on before heightForWidth is asked, as a label without it reports no height
    // for a width.
    label->setWordWrap(true);
    label->setGeometry(DialogX(unit, 8), DialogY(unit, 8), DialogX(unit, 164),
                       label->heightForWidth(DialogX(unit, 164)));

    auto* edit = new QLineEdit(value, &form);
    edit->setMaxLength(255);
    // The character only switches masking on or off; the dots or stars shown are those of the Qt
    // style.
    edit->setEchoMode(passwordChar.isNull() ? QLineEdit::Normal : QLineEdit::Password);
    edit->setGeometry(DialogX(unit, 8), label->geometry().bottom() + 1 + 5, DialogX(unit, 164),
                      edit->sizeHint().height());
    edit->selectAll();

    // QRect::bottom() is the last row inside the rectangle, so 1 is added to reach the edge before
    // the gap of 15 pixels.
    const int buttonTop = edit->geometry().bottom() + 1 + 15;
    auto* okButton = new QPushButton(QStringLiteral("&OK"), &form);
    okButton->setGeometry(DialogX(unit, 38), buttonTop, DialogX(unit, 50), DialogY(unit, 14));
    okButton->setDefault(true);
    QObject::connect(okButton, &QPushButton::clicked, &form, &QDialog::accept);
    auto* cancelButton = new QPushButton(QStringLiteral("&Storno"), &form);
    cancelButton->setGeometry(DialogX(unit, 92), buttonTop, DialogX(unit, 50), DialogY(unit, 14));
    QObject::connect(cancelButton, &QPushButton::clicked, &form, &QDialog::reject);

    // 180 units are the 164 of the edit with 8 on both sides. The buttons span 38 to 142, which
    // leaves 38 at either end.
    form.setFixedSize(DialogX(unit, 180), okButton->geometry().bottom() + 1 + 13);
    if (const QScreen* screen = form.screen())
        form.move(screen->geometry().center() - form.rect().center());
    edit->setFocus();
    if (form.exec() != QDialog::Accepted)
        return false;
    value = edit->text();
    return true;
}

QSize AverageCharSize(const QFontMetrics& metrics)
{
    QString letters;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        letters += QChar(letter);
    for (char letter = 'a'; letter <= 'z'; ++letter)
        letters += QChar(letter);
    // 52 is the number of letters measured. The division rounds down: a total advance of 331 gives
    // 6.
    return {metrics.horizontalAdvance(letters) / 52, metrics.height()};
}
