/*
 * Fills the form from one account, keeps the password and automatic log-in controls in step while
 * the user edits, and writes the account only once the input has passed. Accept trims the texts
 * and runs Check, which reports a bad input by throwing EValidityError; Apply is reached only when
 * nothing was thrown. The mode decides whether the name, password, note and automatic log-in take
 * part or the certificate alone. The list passed in serves the comparison with other accounts and
 * need not contain the account being edited.
 */
#include "shell/dialogs/TUserDlg.h"

#include "foundation/system/VexCommon.h"
#include "shell/dialogs/DialogControls.h"
#include "shell/subjects/SubjectNameCheck.h"
#include "shell/users/TUserList.h"
#include "ui/windows/TBaseForm.h"
#include "ui/windows/TValidityTest.h"
#include "ui_TUserDlg.h"

#include <QApplication>

namespace {

const QString RequiredText = QStringLiteral("Hodnota musí být vyplněna.");

} // namespace

TUserDlg::TUserDlg(TUser& user, TUserList& users, TUserDlgMode mode, int options, QWidget* parent)
    : TPerfectForm(parent)
    , FUi(std::make_unique<Ui::TUserDlg>())
    , FUser(user)
    , FUsers(users)
    , FMode(mode)
    , FOptions(options)
{
    FUi->setupUi(this);
    QFont formFont = font();
    ApplyVisageFont(formFont);
    setFont(formFont);
    setFixedSize(size());
    connect(FUi->btnOK, &QPushButton::clicked, this, &TUserDlg::Accept);
    connect(FUi->btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(FUi->rbtnNoPassword, &QRadioButton::clicked, this, &TUserDlg::RefreshControls);
    // A password and a chosen automatic log-in exclude each other, and the last choice wins:
    // choosing a password clears the box here, ticking the box below goes back to no password. The
    // clicked signal comes from the user's action, not from setChecked, so the two handlers do not
    // set each other off.
    connect(FUi->rbtnUsePassword, &QRadioButton::clicked, this, [this] {
        if (FUi->chboxAutoLogin->isEnabled() && FUi->chboxAutoLogin->isChecked())
            FUi->chboxAutoLogin->setChecked(false);
        RefreshControls();
    });
    connect(FUi->chboxAutoLogin, &QCheckBox::clicked, this, [this] {
        if (FUi->chboxAutoLogin->isEnabled() && FUi->chboxAutoLogin->isChecked() && FUi->rbtnUsePassword->isChecked())
            FUi->rbtnNoPassword->setChecked(true);
        RefreshControls();
    });

    const bool accountPage = FMode == TUserDlgMode::AccountSetup;
    // removeTab takes the page out of the tabs without deleting it, so the fills below and the
    // trimming in Accept work in both modes.
    if (!accountPage)
        FUi->pageControl->removeTab(FUi->pageControl->indexOf(FUi->tabUserSetup));
    FUi->pageControl->setCurrentWidget(accountPage ? FUi->tabUserSetup : FUi->tabSendingSetup);
    if (accountPage)
        setWindowTitle(QStringLiteral("Nastavení uživatele %1").arg(FUser.Name()));
    else if (FUsers.Count() == 1)
        setWindowTitle(QStringLiteral("Nastavení certifikátu"));
    else
        setWindowTitle(QStringLiteral("Nastavení certifikátu pro uživatele %1").arg(FUser.Name()));

    FUi->edtUserName->setText(FUser.Name());
    (FUser.HasPassword() ? FUi->rbtnUsePassword : FUi->rbtnNoPassword)->setChecked(true);
    if (FUser.HasPassword())
        FUi->edtUserPassword->setPlaceholderText(QStringLiteral("(beze změny)"));
    // The account holds CR LF line ends and the edit LF; Apply converts them back.
    FUi->memoDescription->setPlainText(QString(FUser.Description()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Needs the password buttons set above: a disabled box gets its state from them in
    // RefreshControls.
    FUi->chboxAutoLogin->setEnabled(!AutoLoginFixed());
    if (!AutoLoginFixed())
        FUi->chboxAutoLogin->setChecked(FUser.AutoLogin());
    FUi->frmSignCert->SetCertificate(FUser.SigningCertificate());
    // Connected after the note is filled in, so loading a long one does not cut it. With 503
    // characters the first 500 stay; setPlainText then emits textChanged again, but the nested
    // call finds 500 and does nothing. The cursor goes to the end because replacing the text loses
    // its place.
    connect(FUi->memoDescription, &QPlainTextEdit::textChanged, this, [this] {
        constexpr int MaxDescription = 500;
        if (FUi->memoDescription->toPlainText().size() > MaxDescription) {
            QTextCursor cursor = FUi->memoDescription->textCursor();
            FUi->memoDescription->setPlainText(FUi->memoDescription->toPlainText().left(MaxDescription));
            cursor.movePosition(QTextCursor::End);
            FUi->memoDescription->setTextCursor(cursor);
        }
    });
    RefreshControls();
}

TUserDlg::~TUserDlg() = default;

void TUserDlg::showEvent(QShowEvent* event)
{
    TPerfectForm::showEvent(event);
    QWidget* focus = FMode == TUserDlgMode::AccountSetup ? static_cast<QWidget*>(FUi->edtUserName)
                                                         : FUi->frmSignCert->SetupButton();
    focus->setFocus();
}

// True when the edited account is the only one in the list. The count is tested first, so an empty
// list is not indexed.
bool TUserDlg::AutoLoginFixed() const
{
    return FUsers.Count() == 1 && FUsers.Items(0).Guid() == FUser.Guid();
}

// The stored password stays as long as nothing is typed. Apply asks about the no-password button
// first, so an empty edit does not keep a password that was switched off.
bool TUserDlg::KeepsPassword() const
{
    return FUser.HasPassword() && FUi->edtUserPassword->text().isEmpty();
}

void TUserDlg::RefreshControls()
{
    EnableEdit(FUi->edtUserPassword, FUi->rbtnUsePassword->isChecked());
    // The only account's box follows the password choice: ticked without a password, clear with
    // one.
    if (!FUi->chboxAutoLogin->isEnabled())
        FUi->chboxAutoLogin->setChecked(FUi->rbtnNoPassword->isChecked());
}

void TUserDlg::Accept()
{
    // The trimmed texts go back into the controls, so Check and Apply read the same values. A
    // password of blanks alone becomes empty and counts as not typed.
    for (QLineEdit* edit : {FUi->edtUserName, FUi->edtUserPassword})
        edit->setText(edit->text().trimmed());
    FUi->memoDescription->setPlainText(FUi->memoDescription->toPlainText().trimmed());
    try {
        Check();
    } catch (const EValidityError& error) {
        // Climbs from the failing control to the tab page that holds it and brings that page to
        // the front before the error is shown.
        for (QWidget* page = error.Control(); page; page = page->parentWidget())
            if (FUi->pageControl->indexOf(page) >= 0)
                FUi->pageControl->setCurrentWidget(page);
        ShowValidityError(error);
        return;
    }
    Apply();
    SetModalResult(mrOk);
}

void TUserDlg::Check()
{
    if (FMode == TUserDlgMode::AccountSetup) {
        const QString name = FUi->edtUserName->text();
        TValidityTest::FailIf(name.isEmpty(), RequiredText, FUi->edtUserName);
        // The account's own entry is skipped, so an unchanged name passes. Case is ignored: "Jana"
        // clashes with "JANA".
        const int own = FUsers.IndexOfGuid(FUser.Guid());
        for (int i = 0; i < FUsers.Count(); ++i)
            if (i != own && FUsers.Items(i).Name().compare(name, Qt::CaseInsensitive) == 0)
                TValidityTest::FailFmt(QStringLiteral("<b>Účet s uživatelským jménem %s již existuje.</b><br>Zvolte "
                                                      "jiné uživatelské jméno."),
                                       {QString(QStringLiteral("<font color=\"#0000A4\">") + HtmlEscape(name) +
                                                QStringLiteral("</font>"))},
                                       FUi->edtUserName);
        // An empty password is refused only when one is asked for and the account has none to
        // keep.
        TValidityTest::FailIf(FUi->rbtnUsePassword->isChecked() && FUi->edtUserPassword->text().isEmpty() &&
                                  !KeepsPassword(),
                              RequiredText, FUi->edtUserPassword);
    }
    // Depends on the option alone, so it can apply in both modes, after the account checks.
    if ((FOptions & UserDlgValidCertificate) != 0) {
        const TCertStatus status = FUi->frmSignCert->Certificate()->GetStatus();
        TValidityTest::FailIf(!status.Ok, HtmlEscape(status.Text), FUi->frmSignCert->SetupButton());
    }
}

void TUserDlg::Apply()
{
    if (FMode == TUserDlgMode::AccountSetup) {
        FUser.SetName(FUi->edtUserName->text());
        FUser.SetDescription(FUi->memoDescription->toPlainText().trimmed().replace(u'\n', QStringLiteral("\r\n")));
        // A kept password takes neither branch, so its stored hash is not touched.
        if (FUi->rbtnNoPassword->isChecked())
            FUser.SetPassword(QString());
        else if (!KeepsPassword())
            FUser.SetPassword(FUi->edtUserPassword->text());
        const bool autoLogin = FUi->chboxAutoLogin->isChecked();
        // The only account's box shows what the log-in will do, not a choice.
        if (FUi->chboxAutoLogin->isEnabled() || !autoLogin) {
            // The flag is cleared throughout the list before it is set on this account, which may
            // be outside the list, so no listed account keeps it beside this one.
            if (autoLogin)
                for (int i = 0; i < FUsers.Count(); ++i)
                    FUsers.Items(i).SetAutoLogin(false);
            FUser.SetAutoLogin(autoLogin);
        }
    }
    FUser.SetSigningCertificate(FUi->frmSignCert->Certificate());
}

bool ShowUserDialog(TUser& user, TUserList& users, TUserDlgMode mode, int options)
{
    TUserDlg dialog(user, users, mode, options, QApplication::activeWindow());
    return dialog.ShowModal() == mrOk;
}
