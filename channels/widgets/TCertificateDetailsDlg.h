#pragma once

#include "channels/certificates/TEnvelopedCertificate.h"
#include "ui/windows/TBaseDialog.h"

class QEventLoop;
class QFormLayout;
class QPushButton;

// The details of one certificate: for whom and by whom it was issued, its
// serial number, validity, purposes and SHA-256 fingerprint.
class TCertificateDetailsDlg : public TBaseDialog
{
    Q_OBJECT
    PURE_CLASS(TCertificateDetailsDlg, TBaseDialog)
public:
    // A certificate that is not available shows its names and a note why.
    TCertificateDetailsDlg(QObject* owner, TEnvelopedCertificate* certificate);

    // Runs until the user closes the window.
    void ShowModal();
    // The text shown for a field ("Vystaven pro:" ...); empty for none.
    QString FieldText(const QString& label) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void AddField(const QString& label, const QString& text);
    void Finish();

    QFormLayout* FFields;
    QPushButton* btnClose;
    QEventLoop* FLoop = nullptr;
};

// Shows the details window over the window of control, which is disabled
// meanwhile and re-enabled afterwards as it was, also when showing fails.
void DisplayCertificate(TEnvelopedCertificate* certificate, QWidget* control);
