/*
 * Gives the wizard's pages their common frame, buttons and way of closing. The three buttons and
 * the window's close box lead to Finish, which asks CanClose, lets Closing store the page's
 * choices and only then sets the modal result. A derived page builds its controls inside Content()
 * and overrides these two methods. The wizard's position is applied when a page shows and recorded
 * when it hides, which carries it from page to page.
 */
#include "channels/widgets/certwizard/TCertificateWizardDlg.h"

#include "channels/widgets/certwizard/CertificateImages.h"
#include "channels/widgets/certwizard/TCertificateWizard.h"
#include "ui/windows/TBaseForm.h"
#include "ui_TCertificateWizardDlg.h"

#include <QCloseEvent>

TCertificateWizardDlg::TCertificateWizardDlg(TCertificateWizard& wizard, QWidget* parent)
    : TPerfectForm(parent), FWizard(wizard), FUi(std::make_unique<Ui::TCertificateWizardDlg>())
{
    FUi->setupUi(this);
    QFont formFont = font();
    ApplyVisageFont(formFont);
    setFont(formFont);
    // Read after the form's font was set, so that the bold title builds on it.
    QFont titleFont = FUi->lblWizardTitle->font();
    titleFont.setBold(true);
    FUi->lblWizardTitle->setFont(titleFont);
    QPalette top = FUi->pnlTop->palette();
    top.setColor(QPalette::Window, Qt::white);
    FUi->pnlTop->setPalette(top);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    connect(FUi->btnBack, &QPushButton::clicked, this, [this] { Finish(WizardBack); });
    // FNextResult is read at the click, so a page may call SetNextResult at any time before.
    connect(FUi->btnNext, &QPushButton::clicked, this, [this] { Finish(FNextResult); });
    connect(FUi->btnCancel, &QPushButton::clicked, this, [this] { Finish(mrCancel); });
    SetCancelButton(FUi->btnCancel);
    FUi->imgSignCert->setPixmap(CertificatePurposePixmap(TCertificatePurpose::Signature, 40));
    FUi->imgAuthorizationCert->setPixmap(CertificatePurposePixmap(TCertificatePurpose::Authorization, 40));
    FUi->imgEncryptCert->setPixmap(CertificatePurposePixmap(TCertificatePurpose::Encryption, 40));
    // The default for pages in the middle of the run; it also gives the button its caption.
    SetNextResult(WizardNext);
}

TCertificateWizardDlg::~TCertificateWizardDlg() = default;

void TCertificateWizardDlg::SetNextResult(TModalResult result)
{
    FNextResult = result;
    FUi->btnNext->setText(result == mrOk ? QStringLiteral("&Dokončit") : QStringLiteral("&Další >"));
}

QString TCertificateWizardDlg::GetNextCaption() const
{
    QString caption = FUi->btnNext->text();
    // "&Další >" becomes "Další" and "&Dokončit" becomes "Dokončit". All blanks go, so a caption
    // of several words would run together.
    caption.remove(u'&').remove(u' ').remove(u'>');
    return caption;
}

void TCertificateWizardDlg::Finish(TModalResult result)
{
    // A refusal leaves the page open with nothing stored. Closing has to come before the modal
    // result, since the wizard goes on from the stored choices once the page has ended.
    if (!CanClose(result))
        return;
    Closing(result);
    SetModalResult(result);
}

QWidget* TCertificateWizardDlg::Content() const
{
    return FUi->pnlContent;
}

void TCertificateWizardDlg::SetFormTitle(const QString& title)
{
    FUi->lblFormTitle->setText(title);
}

void TCertificateWizardDlg::EnableBack(bool enabled)
{
    FUi->btnBack->setEnabled(enabled);
}

// By default a page closes with any result and has nothing to store.
bool TCertificateWizardDlg::CanClose(TModalResult)
{
    return true;
}

void TCertificateWizardDlg::Closing(TModalResult)
{
}

void TCertificateWizardDlg::showEvent(QShowEvent* event)
{
    // Title and picture are set at showing time from the wizard's purpose; exactly one of the
    // three pictures is visible for a given purpose.
    const TCertificatePurpose purpose = FWizard.Purpose();
    FUi->lblWizardTitle->setText(PurposeText(purpose, QStringLiteral("Nastavení podpisového certifikátu|"
                                                                     "Nastavení přihlašovacího certifikátu|"
                                                                     "Nastavení šífrovacího certifikátu")));
    FUi->imgSignCert->setVisible(purpose == TCertificatePurpose::Signature);
    FUi->imgAuthorizationCert->setVisible(purpose == TCertificatePurpose::Authorization);
    FUi->imgEncryptCert->setVisible(purpose == TCertificatePurpose::Encryption);
    FWizard.Position().Place(this);
    // A page opens on its Next button unless it focused a control of its own:
    // Enter on a focused Back would lead the user back.
    const QWidget* focused = focusWidget();
    // A disabled forward button is not given the focus, which then stays where it was.
    if ((!focused || !Content()->isAncestorOf(focused)) && FUi->btnNext->isEnabled())
        FUi->btnNext->setFocus();
    TPerfectForm::showEvent(event);
}

void TCertificateWizardDlg::hideEvent(QHideEvent* event)
{
    FWizard.Position().Record(this);
    TPerfectForm::hideEvent(event);
}

void TCertificateWizardDlg::closeEvent(QCloseEvent* event)
{
    // Closing the window while no result is set counts as Cancel. The event is ignored and Finish
    // decides, so a page that refuses stays open. Once a result is set or the page is hidden, the
    // event takes its normal course.
    if (ModalResult() == mrNone && isVisible()) {
        event->ignore();
        Finish(mrCancel);
        return;
    }
    TPerfectForm::closeEvent(event);
}

