/*
 * Prompts for a password in a modal window of fixed size. The buttons only set the modal result;
 * AskCertificatePassword runs the dialog and reads the field afterwards, while the dialog object
 * still exists.
 */
#include "channels/widgets/certwizard/TPrivateKeyPasswordDlg.h"

#include "ui/windows/TBaseForm.h"
#include "ui_TPrivateKeyPasswordDlg.h"

#include <QApplication>
#include <QScreen>

TPrivateKeyPasswordDlg::TPrivateKeyPasswordDlg(QWidget* parent)
    : TPerfectForm(parent), FUi(std::make_unique<Ui::TPrivateKeyPasswordDlg>())
{
    FUi->setupUi(this);
    QFont formFont = font();
    ApplyVisageFont(formFont);
    setFont(formFont);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    connect(FUi->btnOK, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(FUi->btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    SetCancelButton(FUi->btnCancel);
    FUi->edtPassword->setFocus();
    // Without an active window the primary screen is used, and without any screen the dialog is
    // not moved. For an available centre of (959, 519) and a 300 x 120 dialog, the corner goes to
    // (810, 460).
    const QWidget* active = QApplication::activeWindow();
    if (const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TPrivateKeyPasswordDlg::~TPrivateKeyPasswordDlg() = default;

QString TPrivateKeyPasswordDlg::Password() const
{
    return FUi->edtPassword->text();
}

// On cancel the caller's string stays untouched. An empty password confirmed with OK still returns
// true.
bool AskCertificatePassword(QString& password)
{
    TPrivateKeyPasswordDlg dialog;
    if (dialog.ShowModal() != mrOk)
        return false;
    password = dialog.Password();
    return true;
}
