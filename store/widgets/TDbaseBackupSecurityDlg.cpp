/*
 * A modal dialog on a plain window, which therefore supplies its own event loop, result and
 * handling of Enter and Escape. ShowModal clears the result and runs the loop; OK, Storno and
 * closing the window all end in Finish, which stores the result, hides the window and quits the
 * loop. The radio buttons decide whether the password fields are enabled and whether they are
 * checked. ExecuteBackupSecurityDlg wraps a whole run and reduces it to an accepted flag and a
 * password.
 */
#include "store/widgets/TDbaseBackupSecurityDlg.h"

#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"
#include "ui/theme/TSystemColors.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

void ShowWarning(const QString& text)
{
    MessageDialog().Execute(TAppVisage::ExpandMarkup(text), TMessageDialogKind::Warning, mbOK);
}

// Returns the control with its own type, so that it can be created and named in one expression of
// the constructor's initializer list.
template <class TControl>
TControl* NamedControl(TControl* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

void MakeBold(QWidget* control)
{
    QFont boldFont = control->font();
    boldFont.setBold(true);
    control->setFont(boldFont);
}

} // namespace

TDbaseBackupSecurityDlg::TDbaseBackupSecurityDlg(QObject* owner)
    : TBaseDialog(owner)
    , lblDescription(new QLabel(this))
    , rbUncrypted(
          NamedControl(new QRadioButton(QStringLiteral("Nešifrovaná záloha"), this), QStringLiteral("rbUncrypted")))
    , lblUncrypted(new QLabel(QStringLiteral("Pro pozdější obnovu dat nebude nutné heslo"), this))
    , rbCrypted(NamedControl(new QRadioButton(QStringLiteral("Šifrovaná záloha"), this), QStringLiteral("rbCrypted")))
    , lblPassword(new QLabel(QStringLiteral("Heslo"), this))
    , edtPassword(NamedControl(new QLineEdit(this), QStringLiteral("edtPassword")))
    , lblPasswordConfirmation(new QLabel(QStringLiteral("Potvrzení hesla"), this))
    , edtPasswordConfirmation(NamedControl(new QLineEdit(this), QStringLiteral("edtPasswordConfirmation")))
    , btnOK(NamedControl(new QPushButton(QStringLiteral("&OK"), this), QStringLiteral("btnOK")))
    , btnCancel(NamedControl(new QPushButton(QStringLiteral("&Storno"), this), QStringLiteral("btnCancel")))
{
    setWindowTitle(QStringLiteral("Zabezpečení zálohy"));

    lblDescription->setWordWrap(true);
    lblDescription->setText(QStringLiteral(
        "Označte zda chcete vytvořit šifrovanou nebo nešifrovanou zálohu. Data ze zašifrované zálohy bude možné "
        "později obnovit jen pokud zadáte stejné heslo jako nyní. Šifrovaná záloha je bezpečnější, pokud však heslo "
        "zapomenete, neexistuje žádná možnost jak data ze zálohy znovu obnovit."));
    lblDescription->setGeometry(16, 16, 385, 96);

    MakeBold(rbUncrypted);
    // The plain backup is preselected. Radio buttons with the same parent exclude each other, so
    // checking one clears the other.
    rbUncrypted->setChecked(true);
    rbUncrypted->setGeometry(16, 124, 385, 22);
    lblUncrypted->setGeometry(36, 148, 365, 20);
    MakeBold(rbCrypted);
    rbCrypted->setGeometry(16, 184, 385, 22);
    lblPassword->setGeometry(36, 214, 200, 18);
    lblPassword->setBuddy(edtPassword);
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword->setGeometry(36, 234, 230, 23);
    lblPasswordConfirmation->setGeometry(36, 266, 200, 18);
    lblPasswordConfirmation->setBuddy(edtPasswordConfirmation);
    edtPasswordConfirmation->setEchoMode(QLineEdit::Password);
    edtPasswordConfirmation->setGeometry(36, 286, 230, 23);

    btnOK->setDefault(true);
    btnOK->setGeometry(226, 340, 85, 27);
    btnCancel->setGeometry(316, 340, 85, 27);

    setTabOrder(rbUncrypted, rbCrypted);
    setTabOrder(rbCrypted, edtPassword);
    setTabOrder(edtPassword, edtPasswordConfirmation);
    setTabOrder(edtPasswordConfirmation, btnOK);
    setTabOrder(btnOK, btnCancel);

    connect(rbUncrypted, &QRadioButton::clicked, this, &TDbaseBackupSecurityDlg::UpdatePasswordEnabled);
    connect(rbCrypted, &QRadioButton::clicked, this, &TDbaseBackupSecurityDlg::UpdatePasswordEnabled);
    connect(btnOK, &QPushButton::clicked, this, &TDbaseBackupSecurityDlg::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, [this] { Finish(mrCancel); });
    // The clicked signal is not emitted by setChecked, so the initial state of the password fields
    // has to be set by hand.
    UpdatePasswordEnabled();
    resize(417, 384);
}

TModalResult TDbaseBackupSecurityDlg::ShowModal()
{
    // mrNone means that no decision has been made yet; closeEvent depends on it, also when the
    // dialog is shown a second time.
    FModalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    show();
    rbUncrypted->setFocus();
    QEventLoop loop;
    // The loop lives on the stack, so FLoop may point to it only while exec runs. It is cleared
    // afterwards to keep a later Finish from reaching a loop that is gone.
    FLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    FLoop = nullptr;
    return FModalResult;
}

bool TDbaseBackupSecurityDlg::IsCrypted() const
{
    return rbCrypted->isChecked();
}

QString TDbaseBackupSecurityDlg::Password() const
{
    return edtPassword->text();
}

void TDbaseBackupSecurityDlg::keyPressEvent(QKeyEvent* event)
{
    // A plain window has no default and cancel buttons of its own.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter presses the button that has the focus, so on Storno it cancels; from a password
        // field or a radio button it means OK.
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget()))
            focused->click();
        else
            btnOK->click();
        break;
    case Qt::Key_Escape:
        btnCancel->click();
        break;
    default:
        TBaseDialog::keyPressEvent(event);
    }
}

void TDbaseBackupSecurityDlg::closeEvent(QCloseEvent* event)
{
    TBaseDialog::closeEvent(event);
    // Closing the window counts as a cancel, but only while no result is stored; a result set by
    // Finish is kept.
    if (event->isAccepted() && FModalResult == mrNone)
        Finish(mrCancel);
}

void TDbaseBackupSecurityDlg::UpdatePasswordEnabled()
{
    SetEditEnabled(edtPassword, rbCrypted->isChecked());
    SetEditEnabled(edtPasswordConfirmation, rbCrypted->isChecked());
}

// The background changes along with the enabled state, so that a disabled field looks like part of
// the dialog face and not like an empty input.
void TDbaseBackupSecurityDlg::SetEditEnabled(QLineEdit* edit, bool enabled)
{
    edit->setEnabled(enabled);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, SystemColor(enabled ? TSystemColor::Window : TSystemColor::BtnFace));
    edit->setPalette(palette);
}

bool TDbaseBackupSecurityDlg::CanAccept()
{
    // A plain backup is accepted without looking at the password fields, whatever was typed there
    // before.
    if (!rbCrypted->isChecked())
        return true;
    bool valid = true;
    // Trimming serves this test only: three spaces are refused, while " a " passes and keeps its
    // spaces.
    if (edtPassword->text().trimmed().isEmpty()) {
        ShowWarning(QStringLiteral("Heslo nemůže být prázdné.|<note>Zadejte heslo pro zašifrování zálohy nebo "
                                   "vyberte nešifrovanou zálohu.</note>"));
        valid = false;
    }
    // Compared exactly, including case and spaces. Both tests run, so an empty password with "x"
    // as confirmation brings up two warnings in turn.
    if (edtPassword->text() != edtPasswordConfirmation->text()) {
        ShowWarning(QStringLiteral("Heslo a potvrzení hesla nejsou vyplněny stejně.|<note>Kontrola hesla potvrzením "
                                   "zajišťuje, že při zadávání hesla nedošlo k překlepu.</note>"));
        valid = false;
    }
    return valid;
}

void TDbaseBackupSecurityDlg::OkClicked()
{
    if (CanAccept())
        Finish(mrOk);
    else
        edtPassword->setFocus();
}

void TDbaseBackupSecurityDlg::Finish(TModalResult result)
{
    // Stored before the loop is told to quit, since ShowModal returns this field once the loop
    // ends.
    FModalResult = result;
    hide();
    if (FLoop)
        FLoop->quit();
}

bool ExecuteBackupSecurityDlg(QString& password)
{
    const PureRef<TDbaseBackupSecurityDlg> dialog = PureNew<TDbaseBackupSecurityDlg>(ReferenceCountedOwner());
    const bool accepted = dialog->ShowModal() == mrOk;
    // Switching back to the plain backup only disables the fields and leaves their text. Without
    // the IsCrypted test, a password typed earlier would still encrypt the backup.
    password = accepted && dialog->IsCrypted() ? dialog->Password() : QString();
    return accepted;
}
