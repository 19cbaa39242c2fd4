/*
 * Shows one shared modal dialog for messages, questions and errors, and turns uncaught exceptions
 * into such messages. A caller resets the dialog, sets its texts, kind and buttons and calls
 * ShowModal, which builds the controls, lays them out, waits for the answer and then deletes the
 * controls and resets the settings again. Answers ticked for remembering are kept under a key and
 * returned later without a window. Errors that come from other threads are posted to the GUI
 * thread, and those that find the dialog busy are queued and shown one by one after it closes.
 */
#include "ui/dialogs/TMessageDialog.h"

#include "foundation/object/EDisplaingException.h"

#include "foundation/log/TPureLog.h"
#include "foundation/system/VexCommon.h"
#include "ui/html/THtmlLabel.h"
#include "ui/html/TPerfectWebBrowser.h"
#include "ui/theme/TAppVisage.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <bit>
#include <cmath>
#include <deque>

namespace {

struct TButtonInfo
{
    // Caption is only the default that Reset copies into FButtonCaptions; SetButtonCaption changes
    // that copy, never this table. Result is what ShowModal returns when the button is clicked.
    TMessageDialogButton Button;
    const char16_t* Caption;
    TModalResult Result;
    const char* ObjectName;
};

// In bit order, so that a button's index is its bit number.
const std::array<TButtonInfo, 11> ButtonTable = {{
    {mbYes, u"&Ano", mrYes, "ButtonYes"},
    {mbNo, u"&Ne", mrNo, "ButtonNo"},
    {mbOK, u"&OK", mrOk, "ButtonOK"},
    {mbCancel, u"&Storno", mrCancel, "ButtonCancel"},
    {mbAbort, u"&Přerušit", mrAbort, "ButtonAbort"},
    {mbRetry, u"&Znovu", mrRetry, "ButtonRetry"},
    {mbIgnore, u"&Ignorovat", mrIgnore, "ButtonIgnore"},
    {mbAll, u"&Vše", mrAll, "ButtonAll"},
    {mbNoToAll, u"Ne pro všechny", mrNoToAll, "ButtonNoToAll"},
    {mbYesToAll, u"Ano pro všechny", mrYesToAll, "ButtonYesToAll"},
    {mbHelp, u"Nápověda", mrNone, "ButtonHelp"},
}};

// PlaceButtons walks this list from left to right, so it fixes the order of the row and, when no
// default button is chosen, the default as well: for mbNo with mbYes, Yes stands first and is the
// default.
const TMessageDialogButton PlacementOrder[] = {mbOK,  mbYes,    mbYesToAll, mbNo,  mbNoToAll,
                                               mbRetry, mbIgnore, mbAbort,    mbAll, mbCancel};

// Expects exactly one bit. mbCancel, fourth in the table, is bit 3 and gives 3; a combination
// would give its lowest button, and zero would give 32, past the end of the table.
std::size_t ButtonIndex(TMessageDialogButton button)
{
    return std::size_t(std::countr_zero(unsigned(button)));
}

const QString DetailsTitleText = QStringLiteral("Podrobnosti pro odborníky:");

// Gives plain text, not markup: SetErrorDetails passes it through SetText, and ShowError writes
// the same line to the log.
QString ErrorDetails(const std::exception& error)
{
    return PureFormat(QStringLiteral("%s: %s"), ExceptionClassName(error), ExceptionMessage(error));
}

constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 10;
constexpr int Margin = 15;
// Room for the title bar's icon and its close button, with the window
// system's margins.
constexpr int TitleBarButtonsWidth = 90;

// A Custom dialog has an empty title.
QString KindCaption(TMessageDialogKind kind)
{
    switch (kind) {
    case TMessageDialogKind::Warning:
        return QStringLiteral("Důležité upozornění");
    case TMessageDialogKind::Error:
        return QStringLiteral("Chyba");
    case TMessageDialogKind::Information:
        return QStringLiteral("Informace");
    case TMessageDialogKind::Question:
        return QStringLiteral("Dotaz");
    case TMessageDialogKind::Custom:
        break;
    }
    return QString();
}

// Writes icon only when it returns true; for Custom the variable is left as it was, so the caller
// must test the answer before using it.
bool KindIcon(TMessageDialogKind kind, QStyle::StandardPixmap& icon)
{
    switch (kind) {
    case TMessageDialogKind::Warning:
        icon = QStyle::SP_MessageBoxWarning;
        return true;
    case TMessageDialogKind::Error:
        icon = QStyle::SP_MessageBoxCritical;
        return true;
    case TMessageDialogKind::Information:
        icon = QStyle::SP_MessageBoxInformation;
        return true;
    case TMessageDialogKind::Question:
        icon = QStyle::SP_MessageBoxQuestion;
        return true;
    case TMessageDialogKind::Custom:
        break;
    }
    return false;
}

// The result a "closedlg:" target names: "mrOK" ... "mrYesToAll" or a
// decimal number; mrNone for anything else.
TModalResult ClosingResult(const QString& name)
{
    // The place in this list gives the result, index plus one, so the order must follow the
    // numbers of the mr constants: "mrabort" is found at index 2 and gives 3.
    static const QString names[] = {QStringLiteral("mrOK"),    QStringLiteral("mrCancel"), QStringLiteral("mrAbort"),
                                    QStringLiteral("mrRetry"), QStringLiteral("mrIgnore"), QStringLiteral("mrYes"),
                                    QStringLiteral("mrNo"),    QStringLiteral("mrAll"),    QStringLiteral("mrNoToAll"),
                                    QStringLiteral("mrYesToAll")};
    for (int i = 0; i < int(std::size(names)); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    bool ok = false;
    const int number = name.toInt(&ok);
    return ok ? number : mrNone;
}

// Returns a reference to the pointer itself, so that MessageDialog can fill it and
// DestroyMessageDialog can clear it.
TMessageDialog*& Instance()
{
    static TMessageDialog* instance = nullptr;
    return instance;
}

// Runs as a Qt post routine while the application object is being destroyed, since a widget must
// not outlive it. The pointer is cleared before the delete.
void DestroyMessageDialog()
{
    delete std::exchange(Instance(), nullptr);
}

// Errors that arrive while the dialog is showing wait for it to close.
std::deque<QString>& PendingErrors()
{
    // Used on the GUI thread alone, so it has no lock: PresentException posts the errors of other
    // threads there before they can reach this queue.
    static std::deque<QString> pending;
    return pending;
}

// Runs from posted events and timers, so nothing may escape it.
void ShowErrorText(const QString& text)
{
    // Reset on a showing dialog would wipe the settings of the message on the screen, and
    // ShowModal would throw, so a busy dialog is left alone and the text queued.
    TMessageDialog& dialog = MessageDialog();
    if (dialog.IsShowing()) {
        PendingErrors().push_back(text);
        return;
    }
    try {
        dialog.Reset();
        dialog.SetKind(TMessageDialogKind::Error);
        dialog.SetButtons(mbOK);
        dialog.SetText(TMessageDialogText::Message, text);
        dialog.ShowModal();
    } catch (const std::exception& e) {
        AppLog()->ErrorFmt(QStringLiteral("The error could not be shown: %s"), ExceptionMessage(e));
    }
}

void ShowPendingErrors()
{
    // Another message may have opened between the end of the last showing and this timer call. The
    // queue then stays as it is, because the end of that showing starts the timer again.
    if (PendingErrors().empty() || MessageDialog().IsShowing())
        return;
    // Takes a single error. ShowModal starts the timer for the next one when this dialog closes,
    // so three queued errors appear as three dialogs in the order they came.
    const QString next = PendingErrors().front();
    PendingErrors().pop_front();
    ShowErrorText(next);
}

// A displayable exception has its own message for the user and details for
// experts; it shows itself through the presenter below.
void PresentDisplayable(const TDisplayableExceptionView& view)
{
    TMessageDialog& dialog = MessageDialog();
    dialog.Reset();
    dialog.SetKind(TMessageDialogKind::Warning);
    dialog.SetButtons(mbOK);
    // Zero or a negative size in the view leaves that dimension automatic.
    dialog.SetFixedWidth(view.Width);
    dialog.SetFixedHeight(view.Height);
    if (view.MessageIsMarkup)
        dialog.SetMarkup(TMessageDialogText::Message, view.Message);
    else
        dialog.SetText(TMessageDialogText::Message, view.Message);
    // The title decides whether there is a details block: without one, the view's details are not
    // shown.
    if (!view.DetailsTitle.isEmpty()) {
        dialog.SetText(TMessageDialogText::DetailsTitle, view.DetailsTitle);
        if (view.DetailsAreMarkup)
            dialog.SetMarkup(TMessageDialogText::Details, view.Details);
        else
            dialog.SetText(TMessageDialogText::Details, view.Details);
    }
    dialog.ShowModal();
}

// Sorts the exception by type, logs it where needed and ends in ShowErrorText on the GUI thread.
// The type can only be learned by rethrowing the pointer and catching it again. Without an
// application object nothing can be shown, and the function stops after the logging.
void PresentException(const QString& sender, std::exception_ptr error)
{
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const EDisplaingException& e) {
        // Logged when it was raised; it only needs showing.
        if (qApp && QThread::currentThread() == qApp->thread() && !MessageDialog().IsShowing()) {
            // Reached only on the GUI thread with the dialog idle. Show may throw in its turn, and
            // that failure is logged here so that it does not leave the handler.
            try {
                e.Show();
            } catch (const std::exception& failure) {
                AppLog()->ErrorFmt(QStringLiteral("The error could not be shown: %s"), ExceptionMessage(failure));
            }
            return;
        }
        // The exception cannot show itself now, because there is no application, this is another
        // thread or the dialog is busy. Only its message travels on, without its details.
        text = e.Message();
    } catch (const std::exception& e) {
        AppLog()->ErrorFmt(QStringLiteral("Unhandled %s from %s: %s"), ExceptionClassName(e), sender,
                           ExceptionMessage(e));
        text = ExceptionMessage(e);
    } catch (...) {
        AppLog()->ErrorFmt(QStringLiteral("Unhandled unknown exception from %s"), sender);
        text = QStringLiteral("Došlo k neznámé chybě.");
    }
    if (!qApp)
        return;
    // The dialog belongs to the GUI thread; other threads hand the error over.
    if (QThread::currentThread() != qApp->thread()) {
        // The lambda holds its own copy of the text, so the posted call does not depend on the
        // exception or on this thread still being there.
        QMetaObject::invokeMethod(qApp, [text] { ShowErrorText(text); }, Qt::QueuedConnection);
        return;
    }
    ShowErrorText(text);
}

} // namespace

TMessageDialog::TMessageDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MessageDialog"));
    Reset();
}

TMessageDialog::~TMessageDialog() = default;

// Brings every setting of a showing back to its default: an Information dialog with OK alone,
// automatic size and no texts. Since the dialog is shared, callers start with this, and whatever
// they set earlier is lost, changed captions and the chosen default button included. FAnswers is
// left alone, so remembered answers outlive it.
void TMessageDialog::Reset()
{
    QFont dialogFont(TAppVisage::IsVistaOrLater() ? QStringLiteral("Segoe UI") : QStringLiteral("Tahoma"));
    TAppVisage::SetFontHeight(dialogFont, TAppVisage::IsVistaOrLater() ? -12 : -11);
    setFont(dialogFont);
    FAutoWidth = true;
    FAutoHeight = true;
    FFixedWidth = 0;
    FFixedHeight = 0;
    FTexts.fill(QString());
    FKind = TMessageDialogKind::Information;
    FButtons = mbOK;
    FDefaultButton.reset();
    FRememberKey.clear();
    FAnswerFilter = mrNone;
    for (std::size_t i = 0; i < ButtonTable.size(); ++i)
        FButtonCaptions[i] = QString::fromUtf16(ButtonTable[i].Caption);
}

QString TMessageDialog::Texts(TMessageDialogText block) const
{
    return FTexts[std::size_t(block)];
}

// Takes the text as markup and stores it unchanged; plain text goes through SetText.
void TMessageDialog::SetMarkup(TMessageDialogText block, const QString& markup)
{
    FTexts[std::size_t(block)] = markup;
}

// Escapes first and adds the line break tags afterwards; in the other order the escape would get
// the new tags too.
void TMessageDialog::SetText(TMessageDialogText block, const QString& text)
{
    // Texts of this platform end their lines with LF alone.
    SetMarkup(block, HtmlEscape(text).replace(u'\n', QStringLiteral("<br>")));
}

// Both blocks are cleared by Reset, so this has to come after it.
void TMessageDialog::SetErrorDetails(const std::exception& error)
{
    SetText(TMessageDialogText::DetailsTitle, DetailsTitleText);
    SetText(TMessageDialogText::Details, ErrorDetails(error));
}

// 320 fixes the width at 320; 0 or -5 returns to automatic width and stores 0. A fixed width is
// used as given, without the limits that ArrangeControls puts on an automatic one.
void TMessageDialog::SetFixedWidth(int width)
{
    FAutoWidth = width <= 0;
    FFixedWidth = std::max(width, 0);
}

// A fixed height is only a lower bound: ArrangeControls takes the needed height when that is
// greater.
void TMessageDialog::SetFixedHeight(int height)
{
    FAutoHeight = height <= 0;
    FFixedHeight = std::max(height, 0);
}

QString TMessageDialog::GetButtonCaption(TMessageDialogButton button) const
{
    return FButtonCaptions[ButtonIndex(button)];
}

void TMessageDialog::SetButtonCaption(TMessageDialogButton button, const QString& caption)
{
    FButtonCaptions[ButtonIndex(button)] = caption;
}

// The text is markup. The empty caption leaves out the check box, and the empty key means that no
// answer is looked up or stored.
TModalResult TMessageDialog::Execute(const QString& text, TMessageDialogKind kind, TMessageDialogButtons buttons,
                                     int width)
{
    return ExecuteWithCheckBox(text, kind, buttons, QString(), QString(), mrNone, width);
}

TModalResult TMessageDialog::ExecuteFmt(const QString& pattern, std::initializer_list<TPureFormatArg> args,
                                        TMessageDialogKind kind, TMessageDialogButtons buttons, int width)
{
    return Execute(PureFormat(pattern, args), kind, buttons, width);
}

// Resets the dialog first, so details, captions or a default button set before the call have no
// effect. The filter names the one answer that may be remembered; mrNone allows every answer.
TModalResult TMessageDialog::ExecuteWithCheckBox(const QString& text, TMessageDialogKind kind,
                                                 TMessageDialogButtons buttons, const QString& checkCaption,
                                                 const QString& key, TModalResult filter, int width)
{
    Reset();
    SetMarkup(TMessageDialogText::Message, text);
    FKind = kind;
    FButtons = buttons;
    SetMarkup(TMessageDialogText::CheckCaption, checkCaption);
    FRememberKey = key;
    FAnswerFilter = filter;
    SetFixedWidth(width);
    return ShowModal();
}

TModalResult TMessageDialog::ExecuteWithCheckBoxFmt(const QString& pattern, std::initializer_list<TPureFormatArg> args,
                                                    TMessageDialogKind kind, TMessageDialogButtons buttons,
                                                    const QString& checkCaption, const QString& key,
                                                    TModalResult filter, int width)
{
    return ExecuteWithCheckBox(PureFormat(pattern, args), kind, buttons, checkCaption, key, filter, width);
}

// Returns the answer of the user or the one remembered for the key. The check for a running
// showing stands before the guard object below, so a nested call throws without tearing down the
// controls of the outer one.
TModalResult TMessageDialog::ShowModal()
{
    if (FShowing)
        throw EPureError(QStringLiteral("The message dialog is already shown."));
    if (!FRememberKey.isEmpty()) {
        // A remembered answer ends the call before the guard exists, so the settings have to be
        // reset here by hand.
        const TModalResult remembered = FAnswers.GetResult(FRememberKey);
        if (remembered != mrNone) {
            Reset();
            return remembered;
        }
    }

    // Controls and blocks of this showing go, whatever way it ends.
    struct TShowingEnd
    {
        TMessageDialog& Dialog;
        // Runs on a normal return and on an exception alike. Queued errors start from a timer
        // because a new modal loop here would hold back the result of the showing that is just
        // ending.
        ~TShowingEnd()
        {
            Dialog.FShowing = false;
            Dialog.FreeControls();
            Dialog.Reset();
            if (!PendingErrors().empty())
                QTimer::singleShot(0, qApp, &ShowPendingErrors);
        }
    } showingEnd{*this};
    FShowing = true;

    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::MSWindowsFixedSizeDialogHint;
    // The customized title bar has only the parts asked for, so without this flag there is no
    // close button and the user has to pick an answer.
    if (CanCloseWithoutAnswer())
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    // The title must be set before ArrangeControls, which measures it for the smallest width.
    setWindowTitle(KindCaption(FKind));
    ArrangeControls();

    // Over the window the user works in, else in the middle of the screen.
    QRect area = screen()->availableGeometry();
    if (const QWidget* mainForm = QApplication::activeWindow(); mainForm && mainForm != this)
        area = mainForm->frameGeometry();
    // Needs the final size from ArrangeControls. A window at 100, 100 measuring 800 by 600 has its
    // centre at 499, 399; a dialog of 400 by 200 has its own at 199, 99 and so goes to 300, 300.
    move(area.center() - rect().center());

    setResult(mrNone);
    const TModalResult result = exec();
    // Must be done before the return, when the guard deletes the check box and clears the key.
    // With the filter mrYes, a ticked box and the answer No store nothing, so the question is
    // asked again next time.
    if (FCheckBox && FCheckBox->isChecked() && !FRememberKey.isEmpty() &&
        (FAnswerFilter == mrNone || FAnswerFilter == result))
        FAnswers.SetResult(FRememberKey, result);
    return result;
}

// Closing is allowed when it stands for one clear answer: OK alone has one bit and may be closed,
// Yes with No may not, and Yes with No and Cancel may, because closing then means Cancel.
bool TMessageDialog::CanCloseWithoutAnswer() const
{
    return std::popcount(unsigned(FButtons.toInt())) < 2 || FButtons.testFlag(mbCancel);
}

void TMessageDialog::LoadSetup(const TXmlNode& userElement)
{
    // A user without this element starts with no remembered answers, so those loaded earlier are
    // cleared.
    const TXmlNode setup = XmlSelectNode(userElement, QStringLiteral("MessageDialogSetup"), TXmlSelectMode::Find);
    if (!setup) {
        FAnswers.Clear();
        return;
    }
    FAnswers.LoadFromXml(XmlSelectNode(setup, QStringLiteral("DefaultResults"), TXmlSelectMode::Find));
}

// Builds the new element completely before putting it into the user's element. An existing one is
// replaced at its place; it marks the spot for InsertBefore, so it can be removed only after the
// insertion.
void TMessageDialog::SaveSetup(const TXmlNode& userElement) const
{
    TXmlNode user = userElement;
    TXmlNode setup = XmlCreateElement(user, QStringLiteral("MessageDialogSetup"), false);
    FAnswers.SaveToXml(XmlCreateElement(setup, QStringLiteral("DefaultResults"), true));
    const TXmlNode existing = XmlSelectNode(user, QStringLiteral("MessageDialogSetup"), TXmlSelectMode::Find);
    if (existing) {
        user.InsertBefore(setup, existing);
        user.RemoveChild(existing);
    } else {
        user.AppendChild(setup);
    }
}

// Wraps the details in a page that uses the dialog's own font. Reset asks for a negative font
// height, and abs turns it into the pixel size for the style sheet. The details go in as they are,
// since SetText has already escaped plain ones.
QString TMessageDialog::BuildDetailsDocument() const
{
    const QString family = font().family();
    const int size = std::abs(TAppVisage::FontHeight(font()));
    return QStringLiteral("<html><head><meta http-equiv=\"Content-Language\" content=\"cs\">"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html;charset=windows-1250\"></head><style>") +
           PureFormat(QStringLiteral("body {font-family: %s; font-size: %dpx; margin: 5px 7px 5px 7px;}"), family, size) +
           PureFormat(QStringLiteral("table {font-family: %s; font-size: %dpx; border-collapse: collapse}"), family,
                      size) +
           QStringLiteral("td {vertical-align: top}ul {list-style-type: square;} ul li {margin-left: -22px;} "
                          "</style><body>") +
           Texts(TMessageDialogText::Details) + QStringLiteral("</body></html>");
}

// Takes 70 percent of the primary screen's free width, but at least 700: 1920 gives 1344, while
// 800 would give 560 and so gets 700, as does a missing screen.
int TMessageDialog::MaxMessageDialogWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int workWidth = screen ? screen->availableGeometry().width() : 0;
    return std::max(int(std::lround(workWidth * 0.7)), 700);
}

// QDialog calls this for Escape. Without a cancel button nothing happens and the dialog stays
// open; with OK alone it answers mrOk.
void TMessageDialog::reject()
{
    if (FCancelButton)
        done(CloseResult());
}

void TMessageDialog::closeEvent(QCloseEvent* event)
{
    // Qt must not close the window by itself, as the answer would be missing. The event is
    // refused, and done ends the modal loop with a result when closing is allowed.
    event->ignore();
    if (CanCloseWithoutAnswer())
        done(CloseResult());
}

void TMessageDialog::keyPressEvent(QKeyEvent* event)
{
    // Alt+F4 is swallowed while an answer is required; other keys go on to QDialog, which handles
    // Enter and Escape.
    if (event->key() == Qt::Key_F4 && event->modifiers().testFlag(Qt::AltModifier) && !CanCloseWithoutAnswer()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TMessageDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the check box's caption (not on a link in it) ticks the box.
    if (watched == FCheckCaption && event->type() == QEvent::MouseButtonRelease && FCheckBox) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (FCheckCaption->AnchorAt(mouse->position().toPoint()).isEmpty())
            FCheckBox->toggle();
    }
    // The click is not consumed here, so the caption still receives it and can follow its links.
    return QDialog::eventFilter(watched, event);
}

// Lets a link in the message answer the dialog: "CloseDlg: mrNo" loses its prefix and the space
// and ends the dialog with 7. The result need not belong to a button that is shown. Links without
// the prefix are ignored.
void TMessageDialog::LinkClicked(const QString& target)
{
    static const QString prefix = QStringLiteral("closedlg:");
    if (!target.startsWith(prefix, Qt::CaseInsensitive))
        return;
    const TModalResult result = ClosingResult(target.mid(prefix.size()).trimmed());
    if (result != mrNone)
        done(result);
}

void TMessageDialog::PlaceIcon()
{
    QStyle::StandardPixmap standard;
    // With no icon FIcon stays null, and ArrangeControls then reserves no room for it.
    if (!KindIcon(FKind, standard))
        return;
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    FIcon = new QLabel(this);
    FIcon->setObjectName(QStringLiteral("Icon"));
    FIcon->setPixmap(style()->standardIcon(standard, nullptr, this).pixmap(size, size));
    FIcon->setGeometry(Margin, 13, size, size);
}

// The message label is created even for an empty text, because ArrangeControls uses it without a
// test.
void TMessageDialog::PlaceMessage()
{
    FMessage = new THtmlLabel(this);
    FMessage->setObjectName(QStringLiteral("MessageLabel"));
    FMessage->SetHtmlText(Texts(TMessageDialogText::Message));
    connect(FMessage, &THtmlLabel::AnchorClick, this, &TMessageDialog::LinkClicked);
}

void TMessageDialog::PlaceCheckBox()
{
    if (Texts(TMessageDialogText::CheckCaption).isEmpty())
        return;
    FCheckBox = new QCheckBox(this);
    FCheckBox->setObjectName(QStringLiteral("CheckBox"));
    // The box is as large as its indicator because its text stands in a separate label, which can
    // wrap and hold markup. The two exist together or not at all, and ArrangeControls relies on
    // that.
    FCheckBox->resize(style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, FCheckBox),
                      style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, FCheckBox));
    FCheckCaption = new THtmlLabel(this);
    FCheckCaption->setObjectName(QStringLiteral("CheckCaption"));
    FCheckCaption->SetHtmlText(Texts(TMessageDialogText::CheckCaption));
    FCheckCaption->installEventFilter(this);
}

void TMessageDialog::PlaceButtons()
{
    const QFontMetrics metrics(font());
    for (TMessageDialogButton button : PlacementOrder) {
        if (!FButtons.testFlag(button))
            continue;
        const TButtonInfo& info = ButtonTable[ButtonIndex(button)];
        const QString caption = GetButtonCaption(button);
        auto* pushButton = new QPushButton(caption, this);
        pushButton->setObjectName(QString::fromLatin1(info.ObjectName));
        const int textWidth = metrics.horizontalAdvance(caption);
        // The widths meet at the limit: a text of 50 pixels gives 75, one of 51 gives 76 and one
        // of 80 gives 105.
        pushButton->resize(textWidth > 50 ? textWidth + 25 : 75, ButtonHeight);
        const TModalResult result = info.Result;
        connect(pushButton, &QPushButton::clicked, this, [this, result] { done(result); });
        // A chosen default counts only if it is among the buttons shown; otherwise the first
        // button placed becomes the default. The empty list marks that first button, so the append
        // has to stay at the end of the loop.
        const bool chosen = FDefaultButton && FButtons.testFlag(*FDefaultButton);
        if (chosen ? button == *FDefaultButton : FButtonList.isEmpty())
            pushButton->setDefault(true);
        // Escape answers Cancel, or the only button there is.
        if (button == mbCancel || FButtonList.isEmpty()) {
            FCancelButton = pushButton;
            FCancelResult = result;
        }
        FButtonList.append(pushButton);
    }
    // The loop took the first button for Escape in case it stayed alone. With Yes and No neither
    // may be assumed, so the choice is withdrawn; with OK and Cancel the loop has already moved it
    // to Cancel.
    if (FButtonList.size() > 1 && !FButtons.testFlag(mbCancel))
        FCancelButton = nullptr;
}

void TMessageDialog::PlaceDetails()
{
    if (Texts(TMessageDialogText::Details).isEmpty())
        return;
    if (!Texts(TMessageDialogText::DetailsTitle).isEmpty()) {
        FDetailsTitle = new THtmlLabel(this);
        FDetailsTitle->setObjectName(QStringLiteral("DetailsTitle"));
        FDetailsTitle->SetHtmlText(Texts(TMessageDialogText::DetailsTitle));
    }
    FDetailsBrowser = new TPerfectWebBrowser(this);
    FDetailsBrowser->setObjectName(QStringLiteral("DetailsBrowser"));
    FDetailsBrowser->SetDocumentPopupMenuEnabled(false);
    FDetailsBrowser->LoadHtml(BuildDetailsDocument());
    // The menu is a child of the browser and is deleted along with it.
    FDetailsMenu = new QMenu(FDetailsBrowser);
    FDetailsMenu->addAction(QStringLiteral("Vybr&at vše"), FDetailsBrowser, &TPerfectWebBrowser::SelectAll);
    FDetailsMenu->addAction(QStringLiteral("&Kopírovat"), FDetailsBrowser, &TPerfectWebBrowser::CopyToClipboard);
    FDetailsBrowser->SetPopupMenu(FDetailsMenu);
}

// Two buttons of 75 pixels with one gap make 160. An empty row is 0, where the formula would give
// -10.
int TMessageDialog::ButtonRowWidth() const
{
    int width = 0;
    for (const QPushButton* button : FButtonList)
        width += button->width();
    return FButtonList.isEmpty() ? 0 : width + ButtonGap * (int(FButtonList.size()) - 1);
}

// The window system shows the title in bold with the program's name after
// it and its own buttons beside them; a dialog narrower than that shows the
// title cut.
int TMessageDialog::TitleBarWidth() const
{
    QString shown = windowTitle();
    const QString program = QGuiApplication::applicationDisplayName();
    if (!program.isEmpty() && program != shown)
        shown += QStringLiteral(" \u2014 ") + program;
    QFont titleFont = font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(shown) + TitleBarButtonsWidth;
}

// Creates the controls, then settles the width, measures the heights at that width and finally
// places everything. The order matters because wrapped texts have a height only once their width
// is known.
void TMessageDialog::ArrangeControls()
{
    PlaceIcon();
    PlaceMessage();
    PlaceCheckBox();
    PlaceButtons();
    PlaceDetails();

    const int iconWidth = FIcon ? FIcon->width() : 0;
    const int iconHeight = FIcon ? FIcon->height() : 0;
    const int iconIndent = FIcon ? iconWidth + Margin : 0;
    const bool hasDetails = FDetailsBrowser != nullptr;

    int clientWidth = FFixedWidth;
    if (FAutoWidth) {
        FMessage->SetAutoSizeType(asBoth);
        FMessage->SetAutoSizing(true);
        FMessage->UpdateAutoSize();
        // The widest part wins: with an icon of 32 the indent is 47, so a message of 300 needs
        // 377, more than the 190 of two standard buttons. The screen limit is applied last and so
        // outweighs all of these.
        clientWidth = std::max({FMessage->width() + iconIndent + 2 * Margin, ButtonRowWidth() + 2 * Margin,
                                TitleBarWidth()});
        if (hasDetails)
            clientWidth = std::max(clientWidth, 420);
        clientWidth = std::min(clientWidth, MaxMessageDialogWidth());
    }

    // The width is now settled, so from here on the label wraps to it and only its height adapts.
    FMessage->SetAutoSizeType(asVertical);
    FMessage->SetAutoSizing(true);
    FMessage->setGeometry(iconIndent + Margin, Margin, clientWidth - iconIndent - 2 * Margin, FMessage->height());
    FMessage->UpdateAutoSize();
    const int messageHeight = FMessage->height();

    const int areaLeft = Margin;
    const int areaWidth = clientWidth - 2 * Margin;
    int checkHeight = 0;
    if (FCheckBox) {
        // With details the box lines up with the details block at the left margin; without them it
        // is indented under the message. Its vertical position stays 0 until the total height is
        // known.
        const int checkLeft = hasDetails ? Margin : iconIndent + 25;
        const int checkWidth = hasDetails ? clientWidth - 2 * Margin : clientWidth - iconIndent - 40;
        const int captionLeft = checkLeft + FCheckBox->width() + 5;
        FCheckCaption->SetAutoSizeType(asVertical);
        FCheckCaption->SetAutoSizing(true);
        FCheckCaption->setGeometry(captionLeft, 0, checkLeft + checkWidth - captionLeft, FCheckCaption->height());
        FCheckCaption->UpdateAutoSize();
        FCheckBox->move(checkLeft, 0);
        checkHeight = FCheckCaption->height() + 8;
    }

    int top = std::max(iconHeight, messageHeight);
    // A short message is centred beside the icon, and the check box moves up towards it: icon 32
    // and message 16 give 8 + 16 + 2 = 26 instead of 32.
    if (iconHeight > messageHeight && FCheckBox && !hasDetails)
        top = (iconHeight - messageHeight) / 2 + messageHeight + 2;
    const int detailsMinimum = !hasDetails ? 0 : FAutoHeight ? 133 : 61;
    const int buttonsHeight = FButtonList.isEmpty() ? 0 : ButtonHeight + 18;
    // An icon of 32 with a shorter message, one row of buttons and nothing else needs 32 + 43 + 26
    // = 101. A fixed height of 80 is raised to that, while 200 stays and leaves free space.
    const int neededHeight = detailsMinimum + top + checkHeight + buttonsHeight + 26;
    const int clientHeight = FAutoHeight ? neededHeight : std::max(FFixedHeight, neededHeight);

    // Centres the message on a taller icon: heights 32 and 16 give 8 + 15 = 23.
    if (iconHeight > messageHeight)
        FMessage->move(FMessage->x(), (iconHeight - messageHeight) / 2 + Margin);
    if (hasDetails) {
        const int areaTop = top + 26;
        // With automatic height the minimum of 133 leaves 133 + 26 - 39 = 120 for title and
        // browser together. Any extra from a fixed height goes here as well.
        const int areaHeight = clientHeight - top - checkHeight - buttonsHeight - 39;
        int browserTop = areaTop;
        if (FDetailsTitle) {
            FDetailsTitle->SetAutoSizeType(asVertical);
            FDetailsTitle->SetAutoSizing(true);
            FDetailsTitle->setGeometry(areaLeft, areaTop, areaWidth, FDetailsTitle->height());
            FDetailsTitle->UpdateAutoSize();
            // The browser starts 4 pixels above the end of the title label: a title 18 high at 58
            // ends before 76, so the browser begins at 72 and fills the rest of the area.
            browserTop = FDetailsTitle->geometry().bottom() + 1 - 4;
        }
        FDetailsBrowser->setGeometry(areaLeft, browserTop, areaWidth, areaTop + areaHeight - browserTop);
    }
    if (FCheckBox) {
        // Check box and buttons are placed from the bottom edge up, so they stay there however
        // tall the dialog is.
        const int checkTop = clientHeight - checkHeight - buttonsHeight - 5;
        FCheckBox->move(FCheckBox->x(), checkTop);
        FCheckCaption->move(FCheckCaption->x(), checkTop);
    }
    // In a width of 377 two buttons of 75 start at 108 and 193.
    int buttonLeft = (clientWidth - ButtonRowWidth()) / 2;
    for (QPushButton* button : FButtonList) {
        button->move(buttonLeft, clientHeight - buttonsHeight + 5);
        buttonLeft += button->width() + ButtonGap;
    }
    // The default button takes the focus: a focused button becomes the one
    // that Enter presses.
    for (QPushButton* button : FButtonList)
        if (button->isDefault())
            button->setFocus();
    // ShowModal centres the dialog by this size, so it must be set before the layout returns.
    setFixedSize(clientWidth, clientHeight);
}

// The pointers must be null and the list empty before the next showing, since ArrangeControls and
// PlaceButtons decide by them what exists. The menu has already gone with the browser, so only its
// pointer is cleared.
void TMessageDialog::FreeControls()
{
    delete std::exchange(FDetailsBrowser, nullptr);
    FDetailsMenu = nullptr;
    delete std::exchange(FDetailsTitle, nullptr);
    delete std::exchange(FCheckCaption, nullptr);
    delete std::exchange(FCheckBox, nullptr);
    delete std::exchange(FMessage, nullptr);
    delete std::exchange(FIcon, nullptr);
    qDeleteAll(std::exchange(FButtonList, {}));
    FCancelButton = nullptr;
}

// Asked only after closing has been allowed; mrCancel covers a dialog without any button.
TModalResult TMessageDialog::CloseResult() const
{
    return FCancelButton ? FCancelResult : mrCancel;
}

// Creates the dialog at the first call, which therefore needs a running QApplication and the GUI
// thread. All callers share this one object and its settings.
TMessageDialog& MessageDialog()
{
    TMessageDialog*& instance = Instance();
    if (!instance) {
        instance = new TMessageDialog;
        qAddPostRoutine(&DestroyMessageDialog);
    }
    return *instance;
}

// The description is markup and gets expanded, while the exception's text is escaped as plain
// text. Both are logged first, so the log has them even if ShowModal throws because a dialog is
// already open.
void ShowError(const QString& friendlyDescription, const std::exception& error)
{
    AppLog()->ErrorFmt(QStringLiteral("ShowError FriendlyDescription: %s"), friendlyDescription);
    AppLog()->ErrorFmt(QStringLiteral("ShowError DetailsForExperts: %s"), ErrorDetails(error));
    TMessageDialog& dialog = MessageDialog();
    dialog.Reset();
    dialog.SetMarkup(TMessageDialogText::Message, TAppVisage::ExpandMarkup(friendlyDescription));
    dialog.SetErrorDetails(error);
    dialog.SetKind(TMessageDialogKind::Warning);
    dialog.SetButtons(mbOK);
    dialog.ShowModal();
}

void ShowErrorFmt(const QString& pattern, std::initializer_list<TPureFormatArg> args, const std::exception& error)
{
    ShowError(PureFormat(pattern, args), error);
}

// The two hooks belong together: PresentException lets a displayable exception show itself, and
// that leads to PresentDisplayable.
void InstallMessageDialogExceptionHandler()
{
    SetExceptionHandler(&PresentException);
    SetDisplayableExceptionPresenter(&PresentDisplayable);
}
