#pragma once

#include "channels/certificates/TStoredCertificate.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

// Shows a certificate kept in the settings (subject, issuer, validity,
// location, status) and lets the user choose it from a certificate file
// ("btnSetup") and see its details ("btnDisplay"). Works on its own copy,
// which takes the purpose of the certificate it is given.
class TCertificateSetupBox : public QWidget
{
    Q_OBJECT
public:
    explicit TCertificateSetupBox(QWidget* parent = nullptr);

    void SetCertificate(TStoredCertificate* certificate);
    TStoredCertificate* Certificate() const { return FCertificate.get(); }
    QPushButton* SetupButton() const { return FSetup; }
    // The certificate file and its password, asked when "btnSetup" is
    // clicked; empty file name when the user cancelled.
    using TFileQuery = std::function<bool(QWidget* parent, QString& fileName, QString& password)>;
    static void SetFileQuery(TFileQuery query);

    void ChooseFile();
    void Refresh();

private:
    PureRef<TStoredCertificate> FCertificate;
    QLabel* FText;
    QPushButton* FSetup;
    QPushButton* FDisplay;
};
