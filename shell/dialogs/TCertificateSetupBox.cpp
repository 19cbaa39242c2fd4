/*
 * Keeps a certificate of its own and shows it as rich text above two buttons. SetCertificate and
 * ChooseFile both copy into that object with Assign and then call Refresh, which rebuilds the
 * whole text and the state of the display button. The object itself is not replaced, so
 * Certificate() keeps answering the same one. The query for the file and password is shared by all
 * boxes and can be exchanged.
 */
#include "shell/dialogs/TCertificateSetupBox.h"

#include "channels/certificates/TCertificate.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/DateTime.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/dialogs/VexDialogs.h"

#include <QFileDialog>
#include <functional>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

bool AskCertificateFile(QWidget* parent, QString& fileName, QString& password)
{
    fileName = QFileDialog::getOpenFileName(parent, QStringLiteral("Vyberte soubor s certifikátem"), QString(),
                                            QStringLiteral("Certifikát s klíčem (*.pfx *.p12)"), nullptr,
                                            QFileDialog::DontUseNativeDialog);
    // The password is asked only after a file was picked. If that second question is cancelled,
    // fileName is already filled, so callers have to go by the result and not by the name.
    return !fileName.isEmpty() &&
           InputQueryWithPasswordChar(QStringLiteral("Heslo k certifikátu"),
                                      QStringLiteral("Zadejte heslo k souboru s certifikátem"), password, u'*');
}

TCertificateSetupBox::TFileQuery& FileQuery()
{
    // Made on first use, so it can be set before any box exists.
    static TCertificateSetupBox::TFileQuery query = AskCertificateFile;
    return query;
}

} // namespace

TCertificateSetupBox::TCertificateSetupBox(QWidget* parent)
    : QWidget(parent)
    , FCertificate(PureNew<TStoredCertificate>(TCertificatePurpose::Signature))
    , FText(new QLabel(this))
    , FSetup(new QPushButton(QStringLiteral("Nastavit..."), this))
    , FDisplay(new QPushButton(QStringLiteral("Zobrazit..."), this))
{
    FSetup->setObjectName(QStringLiteral("btnSetup"));
    FDisplay->setObjectName(QStringLiteral("btnDisplay"));
    FText->setWordWrap(true);
    FText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FText->setTextFormat(Qt::RichText);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FSetup);
    buttons->addWidget(FDisplay);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FText, 1);
    layout->addLayout(buttons);
    connect(FSetup, &QPushButton::clicked, this, &TCertificateSetupBox::ChooseFile);
    connect(FDisplay, &QPushButton::clicked, this, [this] {
        // Looked up at the click, so a display registered after the box was built is still found;
        // with none the click does nothing.
        if (const TCertificateDisplay& display = CertificateDisplayService.Find())
            display(FCertificate.get(), this);
    });
    Refresh();
}

void TCertificateSetupBox::SetFileQuery(TFileQuery query)
{
    // An empty query brings back the built-in dialogs, so ChooseFile can call the stored one
    // without a check.
    FileQuery() = query ? std::move(query) : TFileQuery(AskCertificateFile);
}

void TCertificateSetupBox::SetCertificate(TStoredCertificate* certificate)
{
    FCertificate->Assign(certificate);
    Refresh();
}

void TCertificateSetupBox::ChooseFile()
{
    QString fileName;
    QString password;
    if (!FileQuery()(this, fileName, password))
        return;
    // Loaded into a fresh object of the same purpose, so that a wrong password or an unreadable
    // file leaves the certificate shown as it was.
    const PureRef<TStoredCertificate> chosen = PureNew<TStoredCertificate>(FCertificate->Purpose());
    try {
        chosen->LoadFromFile(fileName, password);
    } catch (const std::exception& error) {
        MessageDialog().Execute(HtmlEscape(ExceptionMessage(error)), TMessageDialogKind::Warning, mbOK);
        return;
    }
    FCertificate->Assign(chosen.get());
    Refresh();
}

void TCertificateSetupBox::Refresh()
{
    const TCertStatus status = FCertificate->GetStatus();
    QString text;
    if (!FCertificate->IsEmpty()) {
        text = PureFormat(QStringLiteral("<b>%s</b><br>Vydal: %s<br>Uložení: %s<br>"),
                          HtmlEscape(FCertificate->GetSubjectName().GetDisplayName()),
                          HtmlEscape(FCertificate->GetIssuerName().GetDisplayName()),
                          HtmlEscape(FCertificate->GetLocation()));
        // Validity is read from the certificate itself; when that is not available, the line is
        // left out and the names still show.
        if (const PureRef<TCertificate> certificate = FCertificate->IsAvailable() ? FCertificate->GetCertificate()
                                                                                  : PureRef<TCertificate>())
            text += PureFormat(QStringLiteral("Platnost: %s – %s<br>"),
                               FormatDateTime(QStringLiteral("d.m.yyyy"), certificate->ValidFrom()),
                               FormatDateTime(QStringLiteral("d.m.yyyy"), certificate->ValidTo()));
    }
    // Written for an empty certificate too, where the status is the whole text.
    text += PureFormat(QStringLiteral("<font color=\"%s\">%s</font>"),
                       status.Ok ? QStringLiteral("#079100") : QStringLiteral("#DD1830"), HtmlEscape(status.Text));
    FText->setText(text);
    FDisplay->setEnabled(FCertificate->IsAvailable());
}
