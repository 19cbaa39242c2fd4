/*
 * Fills the about window from the program's version information and from machine settings. The
 * constructor sets the labels but leaves the credit line empty until Ctrl+A is pressed, and a
 * click on a link hands its target to the system. The command keeps the dialog on the stack for as
 * long as it is shown.
 */
#include "shell/dialogs/TAboutDlg.h"

#include "foundation/system/MachineSettings.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "foundation/system/VexCommon.h"
#include "shell/main/ProgramImages.h"
#include "ui/windows/TBaseForm.h"
#include "ui_TAboutDlg.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QUrl>

namespace {

const QString AboutKey = QStringLiteral("About");

QString AboutText(const char* name, const QString& defaultValue = QString())
{
    return RegReadStringDef(AboutKey, QLatin1StringView(name), defaultValue).trimmed();
}

// Both parts are escaped, as a setting may hold characters that mean something in markup. The
// two-argument arg() fills both places in one pass, so a "%2" inside the target is left as it is.
QString LinkText(const QString& target, const QString& shown)
{
    return QStringLiteral("<a href=\"%1\" style=\"color: blue; text-decoration: underline\">%2</a>")
        .arg(HtmlEscape(target), HtmlEscape(shown));
}

} // namespace

TAboutDlg::TAboutDlg(QWidget* parent) : TPerfectForm(parent), FUi(std::make_unique<Ui::TAboutDlg>())
{
    FUi->setupUi(this);
    QFont formFont = font();
    ApplyVisageFont(formFont);
    setFont(formFont);
    setFixedSize(size());
    FUi->imgProgram->setPixmap(ProgramIcon().pixmap(64, 64));
    FUi->lblProgramName->setText(QStringLiteral("Dokalis"));
    FUi->lblAuthor->clear();
    FUi->lblVersion->setText(VersionText());
    FUi->lblCopyright->setText(AboutText("Copyright", QStringLiteral("Copyright © autoři programu Dokalis")));
    const QString web = AboutText("WebUrl");
    static const QRegularExpression scheme(QStringLiteral("^https?://"), QRegularExpression::CaseInsensitiveOption);
    // The scheme is cut only from the text shown; the link keeps the full address for openUrl.
    // Without a setting the label stays empty.
    FUi->lblOrboWeb->setText(web.isEmpty() ? QString() : LinkText(web, QString(web).remove(scheme)));
    const QString mailbox = AboutText("Mailbox");
    FUi->lblOrboMail->setText(mailbox.isEmpty() ? QString() : LinkText(QStringLiteral("mailto:") + mailbox, mailbox));
    for (QLabel* link : {FUi->lblOrboWeb, FUi->lblOrboMail}) {
        link->setCursor(Qt::PointingHandCursor);
        connect(link, &QLabel::linkActivated, this, [](const QString& target) { QDesktopServices::openUrl(QUrl(target)); });
    }
}

// Defined here because the unique_ptr needs the complete Ui::TAboutDlg to delete it.
TAboutDlg::~TAboutDlg() = default;

QString TAboutDlg::VersionText()
{
    const PureRef<YApplicationVersionInfo>& info = ApplicationVersionInfo();
    const PureRef<YPureVersion> version = info->GetFileVersion();
    // The minor number has at least two digits and the release three: 6, 1 and 5 give "Verze:
    // 6.01.005".
    QString text = PureFormat(QStringLiteral("Verze: %d.%.2d.%.3d"), version->GetMajor(), version->GetMinor(),
                              version->GetRelease());
    if (info->GetFlags().test(vfPreRelease))
        text += QStringLiteral("  Beta");
    if (info->GetFlags().test(vfDebug))
        text += QStringLiteral("  Debug");
    return text;
}

void TAboutDlg::keyPressEvent(QKeyEvent* event)
{
    // Other keys go on to the base class, which would not see them otherwise.
    if (event->key() == Qt::Key_A && event->modifiers().testFlag(Qt::ControlModifier))
        FUi->lblAuthor->setText(AboutText("Credits", QStringLiteral("Program napsali autoři projektu Dokalis.")));
    else
        TPerfectForm::keyPressEvent(event);
}

TShowAboutDialogCommand::TShowAboutDialogCommand(const QString& group)
    : TCustomUserCommand(QStringLiteral("Informace o verzi a licenci..."), QString(), group, true, false)
{
}

void TShowAboutDialogCommand::Execute()
{
    TAboutDlg dialog(QApplication::activeWindow());
    dialog.ShowModal();
}
