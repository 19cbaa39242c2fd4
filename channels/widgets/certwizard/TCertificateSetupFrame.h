#pragma once

#include "channels/certificates/TStoredCertificate.h"

#include <QWidget>
#include <memory>

class QPushButton;

namespace Ui {
class TCertificateSetupFrame;
}

// One certificate of the settings (the user's signing certificate, an
// office's encryption certificate) on its card, with "Nastavit"/"Změnit",
// which runs the certificate wizard with all its offers, and "Detaily".
// Works on its own copy, which takes the purpose of the certificate given.
class TCertificateSetupFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TCertificateSetupFrame(QWidget* parent = nullptr);
    ~TCertificateSetupFrame() override;

    TStoredCertificate* Certificate() const { return FCertificate.get(); }
    QPushButton* SetupButton() const;
    void SetCertificate(TStoredCertificate* certificate);
    void Refresh();

Q_SIGNALS:
    // The wizard changed the certificate.
    void CertificateChanged();

private:
    void btnSetupClick();
    void btnDisplayClick();

    std::unique_ptr<Ui::TCertificateSetupFrame> FUi;
    PureRef<TStoredCertificate> FCertificate;
};
