#pragma once

#include "formengine/TBlankFrame.h"

class TEnvelopedCertificate;

// One certificate on a form page: a certificate picture, then for whom and
// by whom it was issued, its validity and its serial number. The certificate
// notices of every period show theirs in it.
class TSignCertificateFrame : public TBlankFrame
{
    Q_OBJECT
public:
    explicit TSignCertificateFrame(QObject* owner = nullptr);

    // "--" in each line when the certificate cannot be had.
    void ShowCertificate(TEnvelopedCertificate* certificate);
    QString Line(const QString& label) const;
};

// The frame's layout among the program's resources; once per process.
void RegisterSignCertificateFrame();
