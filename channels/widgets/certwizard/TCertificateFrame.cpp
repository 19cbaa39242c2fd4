/*
 * Shows one certificate as a card of labels, shortening the subject, issuer and store texts to the
 * width of their labels. ShowCertificate first resets the whole card and then fills in as much as
 * the certificate can tell. SetText keeps each full text as a property on its label, and FitTexts
 * computes the visible text from that property, so a card that grows wider gets its characters
 * back. Code that sets one of the three fitted labels directly would lose its text at the next
 * fitting.
 */
#include "channels/widgets/certwizard/TCertificateFrame.h"

#include "channels/widgets/certwizard/CertificateImages.h"
#include "foundation/text/DateTime.h"
#include "foundation/text/PureFormat.h"
#include "ui_TCertificateFrame.h"

#include <QRegularExpression>
#include <QResizeEvent>

namespace {

const char* const FullTextProperty = "fullText";
const char* const IsPathProperty = "isPath";
const QString Ellipsis = QStringLiteral("...");

// A path loses whole folders from its start, so that the file's name stays.
QString FitPath(const QString& path, const QFontMetrics& metrics, int width)
{
    QString rest = path;
    while (metrics.horizontalAdvance(Ellipsis + rest) > width) {
        // The search starts at 1 because after the first cut the rest begins with a separator
        // itself; from 0 it would find that one again and never end. For example
        // "C:\certs\my\a.pfx" becomes "\certs\my\a.pfx", then "\my\a.pfx", until it fits behind
        // the dots.
        const qsizetype cut = rest.indexOf(QRegularExpression(QStringLiteral("[\\\\/]")), 1);
        // Only the last part is left and it is still too wide, so the original path is cut by
        // characters on its left.
        if (cut < 0)
            return metrics.elidedText(path, Qt::ElideLeft, width);
        rest = rest.mid(cut);
    }
    return Ellipsis + rest;
}

QString FitText(const QString& text, const QFontMetrics& metrics, int width, bool isPath)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    if (isPath)
        return FitPath(text, metrics, width);
    QString cut = text;
    // Drops one character at a time from the end. In a label narrower than the dots themselves,
    // the dots alone remain.
    while (!cut.isEmpty() && metrics.horizontalAdvance(cut + Ellipsis) > width)
        cut.chop(1);
    return cut + Ellipsis;
}

} // namespace

TCertificateFrame::TCertificateFrame(QWidget* parent)
    : QWidget(parent), FUi(std::make_unique<Ui::TCertificateFrame>())
{
    FUi->setupUi(this);
    FUi->imgSignCertificate->setPixmap(CertificatePurposePixmap(TCertificatePurpose::Signature));
    FUi->imgAuthorizationCertificate->setPixmap(CertificatePurposePixmap(TCertificatePurpose::Authorization));
    FUi->imgEncryptCertificate->setPixmap(CertificatePurposePixmap(TCertificatePurpose::Encryption));
    // Starts as the empty card, with all three pictures hidden.
    ShowCertificate(nullptr);
}

TCertificateFrame::~TCertificateFrame() = default;

void TCertificateFrame::ShowCertificate(TStoredCertificate* certificate)
{
    // Everything goes back to "--" first, so that the early returns below leave nothing of the
    // certificate shown before.
    for (QLabel* label : {FUi->lblSubject, FUi->lblIssuer, FUi->lblValidity, FUi->lblStore, FUi->lblStatus}) {
        SetText(label, QStringLiteral("--"));
        label->setToolTip(QString());
    }
    FUi->lblStatus->setStyleSheet(QString());
    FUi->imgSignCertificate->setVisible(certificate && certificate->Purpose() == TCertificatePurpose::Signature);
    FUi->imgAuthorizationCertificate->setVisible(certificate &&
                                                 certificate->Purpose() == TCertificatePurpose::Authorization);
    FUi->imgEncryptCertificate->setVisible(certificate && certificate->Purpose() == TCertificatePurpose::Encryption);
    if (!certificate)
        return;
    // The state is shown even for an empty certificate, whose other texts stay "--".
    const TCertStatus status = certificate->GetStatus();
    SetText(FUi->lblStatus, status.Text);
    FUi->lblStatus->setStyleSheet(status.Ok ? QString() : QStringLiteral("color: red"));
    if (certificate->IsEmpty())
        return;
    SetText(FUi->lblSubject, certificate->GetSubjectDisplayName());
    SetText(FUi->lblIssuer, certificate->GetIssuerDisplayName());
    // Only a certificate from a file has a path here, which is shortened from its start; other
    // locations lose their end.
    SetText(FUi->lblStore, certificate->GetLocation(), certificate->StoreType() == TStoreType::File);
    // A certificate that is set but not available keeps "--" as its validity.
    if (certificate->IsAvailable()) {
        const TDateTime from = certificate->GetValidFrom();
        const TDateTime to = certificate->GetValidTo();
        SetText(FUi->lblValidity, PureFormat(QStringLiteral("od  %s  do  %s"),
                                             {FormatDateTime(QStringLiteral("d.m.yyyy"), from),
                                              FormatDateTime(QStringLiteral("d.m.yyyy"), to)}));
        // Adds the times of day that the label leaves out. The hint lasts because FitTexts does
        // not touch this label.
        FUi->lblValidity->setToolTip(PureFormat(QStringLiteral("od  %s  do  %s"),
                                                {FormatDateTime(QStringLiteral("d.m.yyyy h:nn:ss"), from),
                                                 FormatDateTime(QStringLiteral("d.m.yyyy h:nn:ss"), to)}));
    }
}

void TCertificateFrame::SetText(QLabel* label, const QString& text, bool isPath)
{
    // Both properties are written each time, so a path flag from an earlier certificate cannot
    // stay behind.
    label->setProperty(FullTextProperty, text);
    label->setProperty(IsPathProperty, isPath);
    label->setText(text);
    FitTexts();
}

void TCertificateFrame::FitTexts()
{
    for (QLabel* label : {FUi->lblSubject, FUi->lblIssuer, FUi->lblStore}) {
        // Starts from the full text, not from the shown one, which may already be cut. The hint
        // holds the full text even when it fits, but is left out for "--".
        const QString full = label->property(FullTextProperty).toString();
        const QString shown = FitText(full, label->fontMetrics(), label->width(), label->property(IsPathProperty).toBool());
        label->setText(shown);
        label->setToolTip(full == QLatin1String("--") ? QString() : full);
    }
}

void TCertificateFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitTexts();
}
