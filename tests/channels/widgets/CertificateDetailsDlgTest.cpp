/*
 * Checks the certificate details window, the way a certificate opens it over a form, and the query
 * for a private key's password. The window's fields are read directly from a dialog that is built
 * but not run. The other two cases open modal windows that block the test, so a timer is queued
 * beforehand and acts on the window from inside its event loop. The fixture registers the services
 * for each test and resets the display and password ones afterwards.
 */
#include "channels/certificates/TStoredCertificate.h"
#include "channels/widgets/RegisterChannelWidgets.h"
#include "channels/widgets/TCertificateDetailsDlg.h"
#include "tests/support/TestPki.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

PureRef<TStoredCertificate> UserCertificate()
{
    PureRef<TStoredCertificate> certificate = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    // Loads the user's PKCS#12 file, so the certificate comes together with its private key.
    certificate->LoadFromFile(TTestPki::Instance().User().Pkcs12File, TTestPki::Password());
    return certificate;
}

// A certificate whose names cannot be read.
class TBrokenCertificate : public TEnvelopedCertificate
{
    PURE_CLASS(TBrokenCertificate, TEnvelopedCertificate)
public:
    TBrokenCertificate() : TEnvelopedCertificate(TCertificatePurpose::Signature) { }
    // Claims to hold a certificate, so displaying it gets as far as asking for the names, and that
    // is where it throws.
    bool IsEmpty() override { return false; }
    bool IsAvailable() override { return false; }
    const TCertificateName& GetSubjectName() override { throw ECryptoError::Create(QStringLiteral("Broken.")); }
    const TCertificateName& GetIssuerName() override { throw ECryptoError::Create(QStringLiteral("Broken.")); }
    QString GetSerialNumber() override { return QString(); }
    PureRef<TCertificate> GetCertificate() override { throw ECryptoError::Create(QStringLiteral("Broken.")); }
};

// Runs the action on the details window once it is up, then closes it; a
// window that does not come up is a failure.
void WhenDetailsShown(std::function<void(TCertificateDetailsDlg&)> action, int attempts = 100)
{
    // Must be called before the blocking Display, whose event loop then fires the timer. While no
    // details window is active it queues itself again every 10 ms; with 100 further attempts that
    // is about a second before the failure is reported.
    QTimer::singleShot(10, [action, attempts] {
        // The cast gives null both when no modal window is up and when the active one is of
        // another class; either way the search goes on.
        auto* dialog = qobject_cast<TCertificateDetailsDlg*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (attempts > 0)
                WhenDetailsShown(action, attempts - 1);
            else
                ADD_FAILURE() << "the details window was not shown";
            return;
        }
        action(*dialog);
        // Closing the window is what lets Display return. Without this click the test would stay
        // in the modal loop.
        dialog->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
    });
}

// The registered services for the test's life.
class CertificateDetailsTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterChannelWidgets(); }
    void TearDown() override
    {
        // The services outlive the fixture, so they are emptied here to keep the registration from
        // reaching other tests.
        CertificateDisplayService.Set({});
        PrivateKeyPasswordQueryService.Set({});
    }
};

TEST_F(CertificateDetailsTest, TheWindowShowsTheCertificate)
{
    const PureRef<TStoredCertificate> certificate = UserCertificate();
    const QByteArray der = certificate->GetCertificate()->Der();
    // Computed from the certificate's own DER bytes, as upper-case hex pairs separated by spaces,
    // so the window is compared with an independent result.
    const QString fingerprint =
        QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex(' ').toUpper());
    const PureRef<TCertificateDetailsDlg> dialog =
        PureNew<TCertificateDetailsDlg>(ReferenceCountedOwner(), certificate.get());
    EXPECT_EQ(dialog->FieldText(QStringLiteral("Vystaven pro:")), QStringLiteral("Jan Novák (Firma, s.r.o.)"));
    EXPECT_EQ(dialog->FieldText(QStringLiteral("Vystavitel:")),
              QStringLiteral("CN=Testovací certifikační autorita, O=Dokalis Test, C=CZ"));
    EXPECT_EQ(dialog->FieldText(QStringLiteral("Sériové číslo:")), QStringLiteral("00C3A1B2D4E5F60718"));
    EXPECT_EQ(dialog->FieldText(QStringLiteral("Otisk SHA-256:")), fingerprint);
    EXPECT_EQ(dialog->FieldText(QStringLiteral("Účely:")),
              QStringLiteral("Digitální podpis, Nepopiratelnost, Ověření klienta, Zabezpečení e-mailu"));
    EXPECT_EQ(dialog->FieldText(QStringLiteral("Platnost:")),
              QStringLiteral("od  %1  do  %2")
                  .arg(FormatDateTime(QStringLiteral("d.m.yyyy h:nn"), certificate->GetValidFrom()),
                       FormatDateTime(QStringLiteral("d.m.yyyy h:nn"), certificate->GetValidTo())));
    // The status field stays empty as long as the certificate is available. The second half of the
    // test shows the opposite case.
    EXPECT_EQ(dialog->FieldText(QStringLiteral("Stav:")), QString());

    // With DOKALIS_SCREENSHOT_DIR set (on a virtual X server, QT_QPA_PLATFORM=xcb) the window is saved there
    // for review.
    const QString screenshots = qEnvironmentVariable("DOKALIS_SCREENSHOT_DIR");
    if (!screenshots.isEmpty()) {
        dialog->show();
        QApplication::processEvents();
        EXPECT_TRUE(dialog->grab().save(QDir(screenshots).filePath(QStringLiteral("certificate-details.png"))));
        dialog->hide();
    }

    // Nothing is loaded into this one. The window must still open, explain this in its status and
    // leave the validity empty instead of showing meaningless dates.
    const PureRef<TStoredCertificate> missing = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    const PureRef<TCertificateDetailsDlg> empty =
        PureNew<TCertificateDetailsDlg>(ReferenceCountedOwner(), missing.get());
    EXPECT_EQ(empty->FieldText(QStringLiteral("Stav:")), QStringLiteral("Certifikát není k dispozici."));
    EXPECT_EQ(empty->FieldText(QStringLiteral("Platnost:")), QString());
}

TEST_F(CertificateDetailsTest, TheOwnerFormWaitsAndComesBackAsItWas)
{
    const PureRef<TStoredCertificate> certificate = UserCertificate();
    // Runs with a form that was enabled and one that was disabled, because the earlier state must
    // come back; simply enabling the form at the end would fail the second round.
    for (const bool enabled : {true, false}) {
        QWidget form;
        auto* button = new QPushButton(QStringLiteral("&Detaily"), &form);
        form.setEnabled(enabled);
        form.show();
        bool shown = false;
        // Capturing by reference works because Display does not return before the window is
        // closed, so the variables are still alive when the action runs.
        WhenDetailsShown([&](TCertificateDetailsDlg& dialog) {
            shown = true;
            EXPECT_FALSE(form.isEnabled());
            // By the time the window is up no override cursor may be left, or the user would see
            // it over the dialog.
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(dialog.FieldText(QStringLiteral("Sériové číslo:")), QStringLiteral("00C3A1B2D4E5F60718"));
        });
        certificate->Display(button);
        // Proves that the action ran; otherwise the checks inside it could be skipped unnoticed.
        EXPECT_TRUE(shown);
        EXPECT_EQ(form.isEnabled(), enabled);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // Without a form; and a certificate whose window cannot be made changes nothing for good.
    WhenDetailsShown([](TCertificateDetailsDlg&) {});
    certificate->Display(nullptr);
    QWidget form;
    auto* button = new QPushButton(QStringLiteral("&Detaily"), &form);
    form.show();
    // The error must reach the caller, and the form must be usable again and the cursor restored
    // despite it.
    EXPECT_THROW(PureNew<TBrokenCertificate>()->Display(button), ECryptoError);
    EXPECT_TRUE(form.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(CertificateDetailsTest, ThePasswordOfAKeyIsAskedInAMaskedQuery)
{
    // The button is found by its caption, and an empty prompt marks the case that is cancelled.
    // Again chooses the longer prompt, which first says that the password was wrong.
    const struct
    {
        bool Again;
        QString Caption;
        QString Prompt;
    } cases[] = {
        {false, QStringLiteral("&OK"), QStringLiteral("Zadejte heslo k soukromému klíči certifikátu „Jan Novák“:")},
        {true, QStringLiteral("&OK"),
         QStringLiteral("Heslo nebylo správné. Zadejte heslo k soukromému klíči certifikátu „Jan Novák“:")},
        {false, QStringLiteral("&Storno"), QString()},
    };
    for (const auto& item : cases) {
        QString prompt;
        QLineEdit::EchoMode echo = QLineEdit::Normal;
        // Queued before the query opens, as the query blocks. It fires once the query's own event
        // loop is running.
        QTimer::singleShot(0, [&] {
            QWidget* query = QApplication::activeModalWidget();
            ASSERT_NE(query, nullptr);
            // Joins the texts of all labels, so the later comparison also fails if the window
            // shows any additional text.
            for (const QLabel* label : query->findChildren<QLabel*>())
                prompt += label->text();
            auto* edit = query->findChild<QLineEdit*>();
            echo = edit->echoMode();
            edit->setText(QStringLiteral("tajné"));
            for (QPushButton* button : query->findChildren<QPushButton*>())
                if (button->text() == item.Caption)
                    button->click();
        });
        // A value from before, so the check after OK proves that the typed password replaced it.
        QString password = QStringLiteral("staré");
        const bool answered = PrivateKeyPasswordQueryService.Get()(QStringLiteral("Jan Novák"), item.Again, password);
        EXPECT_EQ(echo, QLineEdit::Password);
        if (item.Prompt.isEmpty()) {
            EXPECT_FALSE(answered);
        } else {
            EXPECT_TRUE(answered);
            EXPECT_EQ(password, QStringLiteral("tajné"));
            EXPECT_EQ(prompt, item.Prompt);
        }
    }
}

} // namespace
