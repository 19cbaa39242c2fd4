/*
 * Builds a read-only window of label and value rows from a certificate and runs it modally on an
 * event loop of its own. DisplayCertificate disables the calling window, creates the dialog under
 * a wait cursor and hands over to ShowModal, which blocks until Finish quits the loop. The close
 * button, Enter, Escape and an accepted close event all end in Finish. A scope guard gives the
 * calling window back on every way out, including an exception.
 */
#include "channels/widgets/TCertificateDetailsDlg.h"

#include "foundation/text/DateTime.h"
#include "foundation/text/PureFormat.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

QString DateText(TDateTime value)
{
    return FormatDateTime(QStringLiteral("d.m.yyyy h:nn"), value);
}

} // namespace

// The certificate is read here and not kept, so the window shows its state at creation and does
// not follow later changes.
TCertificateDetailsDlg::TCertificateDetailsDlg(QObject* owner, TEnvelopedCertificate* certificate)
    : TBaseDialog(owner), FFields(new QFormLayout), btnClose(new QPushButton(QStringLiteral("&Zavřít"), this))
{
    setWindowTitle(QStringLiteral("Podrobnosti certifikátu"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    FFields->setLabelAlignment(Qt::AlignLeft | Qt::AlignTop);
    FFields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    AddField(QStringLiteral("Vystaven pro:"), certificate->GetSubjectDisplayName());
    AddField(QStringLiteral("Subjekt:"), certificate->GetSubjectName().Text());
    AddField(QStringLiteral("Vystavitel:"), certificate->GetIssuerName().Text());
    AddField(QStringLiteral("Sériové číslo:"), certificate->GetSerialNumber());
    // Names and serial number come from the envelope and show in either case; validity, purposes
    // and fingerprint need the certificate itself, which is fetched only when available.
    if (certificate->IsAvailable()) {
        const PureRef<TCertificate> held = certificate->GetCertificate();
        AddField(QStringLiteral("Platnost:"),
                 PureFormat(QStringLiteral("od  %s  do  %s"), DateText(held->ValidFrom()), DateText(held->ValidTo())));
        AddField(QStringLiteral("Účely:"), held->PurposeTexts().join(QStringLiteral(", ")));
        AddField(QStringLiteral("Otisk SHA-256:"), held->Sha256Fingerprint());
    } else {
        AddField(QStringLiteral("Stav:"), QStringLiteral("Certifikát není k dispozici."));
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(16);
    layout->addLayout(FFields);
    layout->addStretch();
    layout->addLayout(buttons);
    connect(btnClose, &QPushButton::clicked, this, &TCertificateDetailsDlg::Finish);
    // The height follows the rows, so this must come after they have been added.
    resize(560, sizeHint().height());
}

void TCertificateDetailsDlg::AddField(const QString& label, const QString& text)
{
    auto* value = new QLabel(text, this);
    value->setWordWrap(true);
    // Left to detect the format itself, a label would render a name containing "<b>" as markup
    // instead of showing it as it stands.
    value->setTextFormat(Qt::PlainText);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FFields->addRow(label, value);
}

// Labels are compared exactly, colon included, and the first match wins. "Platnost:" gives an
// empty string for an unavailable certificate, because that row was never added.
QString TCertificateDetailsDlg::FieldText(const QString& label) const
{
    for (int row = 0; row < FFields->rowCount(); ++row) {
        const auto* name = qobject_cast<QLabel*>(FFields->itemAt(row, QFormLayout::LabelRole)->widget());
        if (name && name->text() == label)
            return qobject_cast<QLabel*>(FFields->itemAt(row, QFormLayout::FieldRole)->widget())->text();
    }
    return QString();
}

void TCertificateDetailsDlg::ShowModal()
{
    setWindowModality(Qt::ApplicationModal);
    show();
    btnClose->setFocus();
    QEventLoop loop;
    // Finish reaches the local loop through this pointer. It is cleared once exec returns, so a
    // later Finish just hides the window and does not touch a dead loop.
    FLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    FLoop = nullptr;
}

void TCertificateDetailsDlg::keyPressEvent(QKeyEvent* event)
{
    // A plain window has no default and cancel buttons of its own.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        Finish();
        break;
    default:
        TBaseDialog::keyPressEvent(event);
    }
}

void TCertificateDetailsDlg::closeEvent(QCloseEvent* event)
{
    TBaseDialog::closeEvent(event);
    // The base class may refuse the close by ignoring the event; the modal loop must then go on.
    if (event->isAccepted())
        Finish();
}

// May run more than once for one closing: hiding a hidden window and quitting a loop that is
// already ending change nothing.
void TCertificateDetailsDlg::Finish()
{
    hide();
    if (FLoop)
        FLoop->quit();
}

void DisplayCertificate(TEnvelopedCertificate* certificate, QWidget* control)
{
    QWidget* form = control ? control->window() : nullptr;
    // A window that was already disabled, say by another modal step, must stay so afterwards.
    const bool formWasEnabled = form && form->isEnabled();
    if (form)
        form->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors form a stack, so the one pushed above must be popped exactly once. While
    // this is true the guard still owes the pop; it covers a constructor that throws. A second pop
    // after ShowModal would remove a cursor that someone else had set.
    bool waiting = true;
    const auto restore = qScopeGuard([&] {
        if (waiting)
            QApplication::restoreOverrideCursor();
        if (form) {
            form->setEnabled(formWasEnabled);
            form->raise();
            form->activateWindow();
        }
    });
    // Declared after the guard, so this reference is dropped before the calling window is enabled
    // and raised.
    const PureRef<TCertificateDetailsDlg> dialog =
        PureNew<TCertificateDetailsDlg>(ReferenceCountedOwner(), certificate);
    // The window is ready: the user works in it with the usual pointer.
    QApplication::restoreOverrideCursor();
    waiting = false;
    dialog->ShowModal();
}
