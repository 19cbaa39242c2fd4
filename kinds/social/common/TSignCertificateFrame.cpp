/*
 * Shows a certificate's subject, issuer, validity and serial number in labels that a layout
 * resource supplies. The constructor makes the resource reachable and builds the labels;
 * ShowCertificate then finds them by name and Line reads their captions back.
 */
#include "kinds/social/common/TSignCertificateFrame.h"

#include "channels/certificates/TEnvelopedCertificate.h"
#include "formengine/layout/BlankClasses.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/layout/TBlankHandlers.h"
#include "foundation/object/Exception.h"
#include "foundation/text/DateTime.h"

namespace {

const QString NoValue = QStringLiteral("--");
// The program's own short date, whatever the system's locale.
const QString ShortDate = QStringLiteral("d.m.yyyy");

} // namespace

TSignCertificateFrame::TSignCertificateFrame(QObject* owner) : TBlankFrame(owner)
{
    // Must precede BuildLayout, which looks for the layout among these resources.
    RegisterSignCertificateFrame();
    BuildLayout(QStringLiteral("TSignCertificateFrame"), BlankClasses(), TBlankHandlers());
}

void TSignCertificateFrame::ShowCertificate(TEnvelopedCertificate* certificate)
{
    // The null test comes first, and the getters below are called only when this is true.
    const bool available = certificate && certificate->IsAvailable();
    const auto show = [this](const char* label, const QString& text) {
        auto* item = findChild<TBlankLabel*>(QLatin1String(label));
        // The label names here and in the layout have to agree; a renamed label raises instead of
        // leaving a line silently stale.
        if (!item)
            throw EPureError(QStringLiteral("The certificate frame has no ") + QLatin1String(label));
        item->SetCaption(text);
    };
    show("lblSubject", available ? certificate->GetSubjectDisplayName() : NoValue);
    show("lblIssuer", available ? certificate->GetIssuerDisplayName() : NoValue);
    show("lblValidity", available ? QStringLiteral("od  %1  do  %2")
                                        .arg(FormatDateTime(ShortDate, certificate->GetValidFrom()),
                                             FormatDateTime(ShortDate, certificate->GetValidTo()))
                                  : NoValue);
    show("lblSerial", available ? certificate->GetSerialNumber() : NoValue);
}

QString TSignCertificateFrame::Line(const QString& label) const
{
    const auto* item = findChild<TBlankLabel*>(label);
    // An unknown label gives an empty string, which differs from the "--" of a certificate that
    // cannot be had.
    return item ? item->Caption() : QString();
}

void RegisterSignCertificateFrame()
{
    // The static's initialiser runs once, even with several threads. The macro declares an
    // external function, so this has to stay outside any namespace.
    static const bool registered = [] {
        Q_INIT_RESOURCE(common);
        return true;
    }();
    (void)registered;
}
