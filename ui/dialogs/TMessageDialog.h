#pragma once

#include "foundation/text/PureFormat.h"
#include "foundation/xml/MsXml.h"
#include "ui/dialogs/TModalResultList.h"

#include <QDialog>
#include <QFlags>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <optional>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class THtmlLabel;
class TPerfectWebBrowser;

enum class TMessageDialogKind : std::uint8_t { Warning, Error, Information, Question, Custom };

enum TMessageDialogButton : std::uint16_t {
    mbYes = 0x0001,
    mbNo = 0x0002,
    mbOK = 0x0004,
    mbCancel = 0x0008,
    mbAbort = 0x0010,
    mbRetry = 0x0020,
    mbIgnore = 0x0040,
    mbAll = 0x0080,
    mbNoToAll = 0x0100,
    mbYesToAll = 0x0200,
    // Never shown as a button; it only counts when deciding whether the
    // window may be closed without an answer.
    mbHelp = 0x0400,
};
Q_DECLARE_FLAGS(TMessageDialogButtons, TMessageDialogButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMessageDialogButtons)

// The four text blocks of a showing, each held as markup.
enum class TMessageDialogText : std::uint8_t { Message, CheckCaption, Details, DetailsTitle };

// The program's one message box: every question, warning, error and notice
// is shown through it. A showing starts from Reset (the Execute forms do it),
// builds its controls, runs modally and drops its controls again; remembered
// answers live across showings and are kept per user in the settings.
//
// Links of the message whose target begins "closedlg:" close the window with
// the result named after the colon ("mrYes" ... or a number).
class TMessageDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TMessageDialog(QWidget* parent = nullptr);
    ~TMessageDialog() override;

    void Reset();

    TMessageDialogKind Kind() const { return FKind; }
    void SetKind(TMessageDialogKind kind) { FKind = kind; }
    TMessageDialogButtons Buttons() const { return FButtons; }
    void SetButtons(TMessageDialogButtons buttons) { FButtons = buttons; }

    QString Texts(TMessageDialogText block) const;
    void SetMarkup(TMessageDialogText block, const QString& markup);
    // Stores a plain text escaped for markup, its line ends as line breaks.
    void SetText(TMessageDialogText block, const QString& text);
    // The technical cause of an error under the details for experts.
    void SetErrorDetails(const std::exception& error);

    // A width (height) above 0 fixes the window's width (height); 0 lets the
    // content decide.
    void SetFixedWidth(int width);
    void SetFixedHeight(int height);

    // The button that Enter presses; the first one shown unless set.
    void SetDefaultButton(TMessageDialogButton button) { FDefaultButton = button; }

    QString GetButtonCaption(TMessageDialogButton button) const;
    void SetButtonCaption(TMessageDialogButton button, const QString& caption);

    // With a key, a remembered answer other than mrNone is returned at once
    // and nothing is shown; a ticked check box remembers the answer when the
    // filter is mrNone or equals it.
    QString RememberKey() const { return FRememberKey; }
    void SetRememberKey(const QString& key) { FRememberKey = key; }
    TModalResult AnswerFilter() const { return FAnswerFilter; }
    void SetAnswerFilter(TModalResult filter) { FAnswerFilter = filter; }
    TModalResultList& Answers() { return FAnswers; }

    TModalResult Execute(const QString& text, TMessageDialogKind kind, TMessageDialogButtons buttons, int width = 0);
    TModalResult ExecuteFmt(const QString& pattern, std::initializer_list<TPureFormatArg> args,
                            TMessageDialogKind kind, TMessageDialogButtons buttons, int width = 0);
    TModalResult ExecuteWithCheckBox(const QString& text, TMessageDialogKind kind, TMessageDialogButtons buttons,
                                     const QString& checkCaption, const QString& key, TModalResult filter,
                                     int width = 0);
    TModalResult ExecuteWithCheckBoxFmt(const QString& pattern, std::initializer_list<TPureFormatArg> args,
                                        TMessageDialogKind kind, TMessageDialogButtons buttons,
                                        const QString& checkCaption, const QString& key, TModalResult filter,
                                        int width = 0);
    // Shows the blocks as they are set. Raises EPureError when the dialog is
    // already being shown.
    TModalResult ShowModal();
    bool IsShowing() const { return FShowing; }

    // Whether the window may be closed (close command, Escape without a
    // Cancel button does nothing) without choosing a button.
    bool CanCloseWithoutAnswer() const;

    // The user's settings element keeps the answers in its child
    // "MessageDialogSetup".
    void LoadSetup(const TXmlNode& userElement);
    void SaveSetup(const TXmlNode& userElement) const;

    // The HTML page of the details block.
    QString BuildDetailsDocument() const;

    // The widest the automatic width goes: 70 % of the screen's work area,
    // at least 700 pixels.
    static int MaxMessageDialogWidth();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LinkClicked(const QString& target);
    void PlaceIcon();
    void PlaceMessage();
    void PlaceCheckBox();
    void PlaceButtons();
    void PlaceDetails();
    void ArrangeControls();
    void FreeControls();
    int ButtonRowWidth() const;
    int TitleBarWidth() const;
    TModalResult CloseResult() const;

    TMessageDialogKind FKind = TMessageDialogKind::Information;
    TMessageDialogButtons FButtons = mbOK;
    std::optional<TMessageDialogButton> FDefaultButton;
    std::array<QString, 4> FTexts;
    std::array<QString, 11> FButtonCaptions;
    bool FAutoWidth = true;
    bool FAutoHeight = true;
    int FFixedWidth = 0;
    int FFixedHeight = 0;
    QString FRememberKey;
    TModalResult FAnswerFilter = mrNone;
    TModalResultList FAnswers;
    bool FShowing = false;

    QLabel* FIcon = nullptr;
    THtmlLabel* FMessage = nullptr;
    QCheckBox* FCheckBox = nullptr;
    THtmlLabel* FCheckCaption = nullptr;
    QList<QPushButton*> FButtonList;
    QPushButton* FCancelButton = nullptr;
    TModalResult FCancelResult = mrCancel;
    THtmlLabel* FDetailsTitle = nullptr;
    TPerfectWebBrowser* FDetailsBrowser = nullptr;
    QMenu* FDetailsMenu = nullptr;
};

// The single message dialog, created on first call and destroyed with the
// application object.
TMessageDialog& MessageDialog();

// Shows an error for the user with the technical cause under the details and
// writes both to the "App" log.
void ShowError(const QString& friendlyDescription, const std::exception& error);
void ShowErrorFmt(const QString& pattern, std::initializer_list<TPureFormatArg> args, const std::exception& error);

// Makes the message dialog the presenter of the central exception handler:
// an exception is logged and its text shown as an error. The shell calls it
// at start, once the application object exists.
void InstallMessageDialogExceptionHandler();
