/*
 * Builds the settings page for the proxy server and moves its values between the edits and the
 * setup held by the connection. The constructor fills the controls from that setup, and nothing is
 * written back before SaveSetup. CheckSetup has to pass first, since SaveSetup converts the port
 * without reporting a bad one. RefreshControls works out what may be edited from the radio buttons
 * and the check box, so it runs after each click on them and once at the end of construction.
 */
#include "shell/dialogs/TInetSetupFrame.h"

#include "channels/inet/TInetConnection.h"
#include "shell/dialogs/DialogControls.h"
#include "ui/dialogs/VexDialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

constexpr TMessageBoxKind WarningBox = 0;
constexpr int MaxPort = 65535;

// A whole number of the port range, nothing else; 0 otherwise.
int PortOf(const QString& text)
{
    bool ok = false;
    const int port = text.toInt(&ok);
    // Zero can stand for failure because it lies outside the accepted range: "65535" gives 65535,
    // while "0" and "65536" convert well but still give 0.
    return ok && port >= 1 && port <= MaxPort && !text.contains(u' ') ? port : 0;
}

} // namespace

TInetSetupFrame::TInetSetupFrame(TInetConnection& connection, QWidget* parent)
    : TSetupFrame(QStringLiteral("Připojení k internetu"), parent), FConnection(connection)
{
    auto* group = new QGroupBox(QStringLiteral(" Nastavení serveru proxy "), Body());
    rbtnWindowsSetup = new QRadioButton(QStringLiteral("Převzít nastavení serveru proxy ze systému (doporučeno)"), group);
    rbtnDirectConnect =
        new QRadioButton(QStringLiteral("Přímé připojení na internet (nepoužívat server proxy)"), group);
    rbtnUserSetup = new QRadioButton(QStringLiteral("Použít toto zadané nastavení serveru proxy:"), group);
    auto* lblProxyHost = new QLabel(QStringLiteral("Adresa"), group);
    edtProxyHost = new QLineEdit(group);
    lblProxyPort = new QLabel(QStringLiteral("Port"), group);
    edtProxyPort = new QLineEdit(group);
    edtProxyPort->setMaxLength(5);
    edtProxyPort->setFixedWidth(60);
    // The pattern keeps out everything but digits, yet an empty text, 0 and 99999 get through, so
    // CheckSetup has to test the port as well.
    edtProxyPort->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), edtProxyPort));
    chboxProxyUseAuthorization = new QCheckBox(QStringLiteral("Server proxy vyžaduje ověření"), group);
    auto* lblUserName = new QLabel(QStringLiteral("Uživatelské jméno"), group);
    edtProxyUserName = new QLineEdit(group);
    auto* lblPassword = new QLabel(QStringLiteral("Heslo"), group);
    edtProxyPassword = new QLineEdit(group);
    edtProxyPassword->setEchoMode(QLineEdit::Password);
    auto* grid = new QGridLayout(group);
    grid->addWidget(rbtnWindowsSetup, 0, 0, 1, 4);
    grid->addWidget(rbtnDirectConnect, 1, 0, 1, 4);
    grid->addWidget(rbtnUserSetup, 2, 0, 1, 4);
    grid->addWidget(lblProxyHost, 3, 0);
    grid->addWidget(edtProxyHost, 3, 1);
    grid->addWidget(lblProxyPort, 3, 2);
    grid->addWidget(edtProxyPort, 3, 3);
    grid->addWidget(chboxProxyUseAuthorization, 4, 0, 1, 4);
    grid->addWidget(lblUserName, 5, 0);
    grid->addWidget(edtProxyUserName, 5, 1, 1, 3);
    grid->addWidget(lblPassword, 6, 0);
    grid->addWidget(edtProxyPassword, 6, 1, 1, 3);
    auto* layout = new QVBoxLayout(Body());
    layout->addWidget(group);
    layout->addStretch();

    const TProxySetup& proxy = FConnection.Setup().Proxy;
    const TProxyProtocol& http = proxy.GetProtocol(TProxyProtocolKind::Http);
    // The system setting wins over the Used flag, which only decides between the other two
    // buttons.
    if (proxy.FromWindows)
        rbtnWindowsSetup->setChecked(true);
    else
        (http.Used ? rbtnUserSetup : rbtnDirectConnect)->setChecked(true);
    // Address and port are filled in whichever button is checked, so the stored values are there
    // when the user turns to the third one. A port of 0 means none and shows as an empty edit.
    edtProxyHost->setText(http.Host);
    edtProxyPort->setText(http.Port > 0 ? QString::number(http.Port) : QString());
    chboxProxyUseAuthorization->setChecked(http.Authentication);
    if (http.Authentication) {
        edtProxyUserName->setText(http.UserName);
        edtProxyPassword->setText(http.Password);
    }
    // The clicked signal comes from the user's clicks and not from setChecked, so the states set
    // above need the direct call of RefreshControls below.
    for (QRadioButton* button : {rbtnWindowsSetup, rbtnDirectConnect, rbtnUserSetup})
        connect(button, &QRadioButton::clicked, this, &TInetSetupFrame::RefreshControls);
    connect(chboxProxyUseAuthorization, &QCheckBox::clicked, this, &TInetSetupFrame::RefreshControls);
    RefreshControls();
}

void TInetSetupFrame::RefreshControls()
{
    // The credentials follow the check box alone. They stay editable with the system or the direct
    // choice too, which matches CheckSetup and SaveSetup.
    const bool authorization = chboxProxyUseAuthorization->isChecked();
    EnableEdit(edtProxyUserName, authorization);
    EnableEdit(edtProxyPassword, authorization);
    const bool own = rbtnUserSetup->isChecked();
    EnableEdit(edtProxyHost, own);
    EnableEdit(edtProxyPort, own);
    lblProxyPort->setEnabled(own);
}

// The answer is always false, so a check can warn, move the focus to the faulty edit and fail in a
// single return.
bool TInetSetupFrame::Refuse(const QString& text, QLineEdit* edit)
{
    ShowMessageBox(text, WarningBox);
    edit->setFocus();
    return false;
}

bool TInetSetupFrame::CheckSetup()
{
    if (rbtnUserSetup->isChecked()) {
        if (edtProxyHost->text().trimmed().isEmpty())
            return Refuse(QStringLiteral("Nezadali jste adresu serveru proxy."), edtProxyHost);
        if (edtProxyPort->text().trimmed().isEmpty())
            return Refuse(QStringLiteral("Nezadali jste port serveru proxy."), edtProxyPort);
        // An empty text was caught above, so 0 means here a port out of range, such as 0 or 70000.
        if (PortOf(edtProxyPort->text().trimmed()) == 0)
            return Refuse(QStringLiteral("Port serveru proxy musí být číslo od 1 do 65535."), edtProxyPort);
    }
    if (chboxProxyUseAuthorization->isChecked()) {
        if (edtProxyUserName->text().trimmed().isEmpty())
            return Refuse(QStringLiteral("Nezadali jste uživatelské jméno k serveru proxy."), edtProxyUserName);
        // A password of blanks alone is refused, but SaveSetup stores an accepted one untrimmed,
        // because blanks at its ends may belong to it.
        if (edtProxyPassword->text().trimmed().isEmpty())
            return Refuse(QStringLiteral("Nezadali jste heslo k serveru proxy."), edtProxyPassword);
    }
    return true;
}

void TInetSetupFrame::SaveSetup()
{
    TProxySetup& proxy = FConnection.Setup().Proxy;
    TProxyProtocol& http = proxy.GetProtocol(TProxyProtocolKind::Http);
    // The direct and the system choice leave the stored address and port alone, so they reappear
    // in the edits next time. The system choice leaves Used alone too, as the constructor does not
    // look at it while FromWindows is set.
    if (rbtnDirectConnect->isChecked()) {
        proxy.FromWindows = false;
        http.Used = false;
    } else if (rbtnWindowsSetup->isChecked()) {
        proxy.FromWindows = true;
    } else {
        proxy.FromWindows = false;
        http.Used = true;
        http.Host = edtProxyHost->text().trimmed();
        // CheckSetup has made sure of a port from 1 to 65535; without it a bad text would be
        // stored as 0.
        http.Port = PortOf(edtProxyPort->text().trimmed());
    }
    http.Authentication = chboxProxyUseAuthorization->isChecked();
    // With the check box off, the stored name and password are wiped rather than kept for later.
    http.UserName = http.Authentication ? edtProxyUserName->text().trimmed() : QString();
    http.Password = http.Authentication ? edtProxyPassword->text() : QString();
    FConnection.DisconnectFromInternet();
}
