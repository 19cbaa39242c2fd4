/*
 * Asks for a backup password in a fixed-size modal dialog. The OK button, also triggered by Enter
 * as the default, leads to the overridden accept, which refuses a blank entry. Only an accepted
 * dialog hands its text to the caller.
 */
#include "store/widgets/TDbasePasswordDlg.h"

#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"
#include "ui/windows/TBaseForm.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TDbasePasswordDlg::TDbasePasswordDlg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , lblTitle(new QLabel(QStringLiteral("Heslo k šifrované záloze"), this))
    , lblDescription(new QLabel(QStringLiteral("Zadejte heslo které jste použili při zálohování."), this))
    , edtPassword(new QLineEdit(this))
    , btnOK(new QPushButton(QStringLiteral("&OK"), this))
    , btnCancel(new QPushButton(QStringLiteral("&Storno"), this))
{
    setWindowTitle(QStringLiteral("Heslo"));
    QFont formFont = font();
    ApplyVisageFont(formFont);
    // Set before the title's font is read below, so that the bold copy starts from the themed
    // font.
    setFont(formFont);

    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setGeometry(16, 12, 385, 20);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setGeometry(16, 36, 385, 20);

    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword->setGeometry(16, 62, 385, 23);

    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnOK->setGeometry(226, 100, 85, 27);
    connect(btnOK, &QPushButton::clicked, this, &TDbasePasswordDlg::accept);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(316, 100, 85, 27);
    connect(btnCancel, &QPushButton::clicked, this, &TDbasePasswordDlg::reject);

    setTabOrder(edtPassword, btnOK);
    setTabOrder(btnOK, btnCancel);
    edtPassword->setFocus();
    setFixedSize(417, 137);
}

QString TDbasePasswordDlg::Password() const
{
    return edtPassword->text();
}

void TDbasePasswordDlg::accept()
{
    // Only the test trims. Password returns the text with its spaces, as the backup dialog does,
    // so that a password with spaces at its ends matches again.
    if (edtPassword->text().trimmed().isEmpty()) {
        MessageDialog().Execute(TAppVisage::ExpandMarkup(QStringLiteral("Heslo nemůže být prázdné.")),
                                TMessageDialogKind::Warning, mbOK);
        edtPassword->setFocus();
        return;
    }
    // The base closes the dialog with Accepted; the early return above skips it and so keeps the
    // dialog open.
    QDialog::accept();
}

bool ExecutePasswordDlg(QString& password)
{
    TDbasePasswordDlg dialog(QApplication::activeWindow());
    // On a cancel the caller's string is left as it was; AskRestorePassword turns the false into
    // EAbort.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    password = dialog.Password();
    return true;
}
