/*
 * Asks for the user name and password of a proxy server in a modal window. ExecuteProxyLogin fills
 * the dialog, runs it and reads it back. The buttons only set the modal result and check nothing,
 * so empty values can come back with mrOk.
 */
#include "shell/dialogs/TProxyLoginDlg.h"

#include "ui/windows/TBaseForm.h"
#include "ui_TProxyLoginDlg.h"

#include <QApplication>

TProxyLoginDlg::TProxyLoginDlg(QWidget* parent) : TPerfectForm(parent), FUi(std::make_unique<Ui::TProxyLoginDlg>())
{
    FUi->setupUi(this);
    QFont formFont = font();
    ApplyVisageFont(formFont);
    setFont(formFont);
    // This is a copy of the label's palette, so the grey takes effect only through setPalette.
    QPalette grey = FUi->lblNote->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    FUi->lblNote->setPalette(grey);
    setFixedSize(size());
    connect(FUi->btnOK, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(FUi->btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

TProxyLoginDlg::~TProxyLoginDlg() = default;

void TProxyLoginDlg::SetValues(const QString& userName, const QString& password, bool save)
{
    FUi->edtUserName->setText(userName);
    FUi->edtPassword->setText(password);
    FUi->chkSave->setChecked(save);
}

void TProxyLoginDlg::GetValues(QString& userName, QString& password, bool& save) const
{
    userName = FUi->edtUserName->text();
    password = FUi->edtPassword->text();
    save = FUi->chkSave->isChecked();
}

TModalResult ExecuteProxyLogin(QString& userName, QString& password, bool& save)
{
    TProxyLoginDlg dialog(QApplication::activeWindow());
    dialog.SetValues(userName, password, save);
    const TModalResult result = dialog.ShowModal();
    // The arguments are overwritten after a cancel too, so a caller must go by the result and keep
    // its own copies if it needs the old values.
    dialog.GetValues(userName, password, save);
    return result;
}
