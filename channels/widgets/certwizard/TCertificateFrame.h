#pragma once

#include "channels/certificates/TStoredCertificate.h"

#include <QWidget>
#include <memory>

class QLabel;
namespace Ui {
class TCertificateFrame;
}

// The read-only card of one certificate: for whom and by whom it was issued,
// its validity, where it lives and its state, with the picture of its
// purpose. Texts too long for their place end with "..." and show whole as
// hints.
class TCertificateFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TCertificateFrame(QWidget* parent = nullptr);
    ~TCertificateFrame() override;

    // Nil shows "--" everywhere.
    void ShowCertificate(TStoredCertificate* certificate);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetText(QLabel* label, const QString& text, bool isPath = false);
    void FitTexts();

    std::unique_ptr<Ui::TCertificateFrame> FUi;
};
