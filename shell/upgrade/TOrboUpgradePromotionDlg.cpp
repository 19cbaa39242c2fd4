/*
 * Shows a fixed-size dialog that describes the update agent and links to its web page.
 * ShowUpgradePromotion builds the dialog for one language and runs it modally; the constructor
 * picks texts and page address, lays out the controls at fixed pixel positions and draws the
 * picture in code. A click on the link label arrives through the event filter, which has OpenPage
 * hand the address to the desktop.
 */
#include "shell/upgrade/TOrboUpgradePromotionDlg.h"

#include "shell/upgrade/UpgradeSettings.h"
#include "ui/windows/TBaseForm.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace {

// TextsOf fills this by position, so the order of the fields must match the order of its strings.
struct TPromotionTexts
{
    QString Title;
    QString Info;
    QString Link;
    QString Close;
};

TPromotionTexts TextsOf(const QString& language)
{
    if (language == QStringLiteral("CZ"))
        return {QStringLiteral("Orbo Aktualizace"),
                QStringLiteral("Služba Orbo Aktualizace vám prostřednictvím internetu poskytne aktuální informace o "
                               "nových verzích tohoto programu. Po vydání nové verze vás služba automaticky upozorní a "
                               "umožní vám snadné stažení a nainstalování programu.\r\n\r\nPodpůrný modul služby Orbo "
                               "Aktualizace můžete stáhnout z našich internetových stránek kliknutím na následující "
                               "odkaz."),
                QStringLiteral("Zdarma stáhnout modul Orbo Aktualizace"), QStringLiteral("Zavřít")};
    return {QStringLiteral("Orbo Aktualizácia"),
            QStringLiteral("Služba Orbo Aktualizácia vám prostredníctvom internetu poskytne aktuálne informácie o "
                           "nových verziách tohto programu. Po vydaní novej verzie vás služba automaticky upozorní a "
                           "umožní vám jednoduché stiahnutie a inštaláciu programu.\r\n\r\nPodporný modul služby Orbo "
                           "Aktualizácia môžete stiahnuť z našich internetových stránok kliknutím na nasledujúci "
                           "odkaz."),
            QStringLiteral("Zadarmo stiahnuť modul Orbo Aktualizácia"), QStringLiteral("Zavrieť")};
}

} // namespace

QPixmap UpgradePromotionPicture()
{
    QPixmap picture(48, 48);
    // A new pixmap holds undefined pixels, so it is cleared before anything is drawn.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x1F, 0x4E, 0x8C), 2));
    painter.setBrush(QColor(0xD6, 0xE4, 0xF5));
    // The tray spans x 5 to 43 and the arrow x 12 to 36, both centred on 24. The arrow is drawn
    // second and its tip at y 34 lies 4 pixels below the tray's upper edge at 30, so it seems to
    // enter the tray.
    painter.drawRoundedRect(QRectF(5, 30, 38, 14), 3, 3);
    QPainterPath arrow;
    arrow.moveTo(19, 4);
    arrow.lineTo(29, 4);
    arrow.lineTo(29, 20);
    arrow.lineTo(36, 20);
    arrow.lineTo(24, 34);
    arrow.lineTo(12, 20);
    arrow.lineTo(19, 20);
    arrow.closeSubpath();
    painter.setBrush(QColor(0x2E, 0x8B, 0x3A));
    painter.setPen(QPen(QColor(0x1B, 0x5E, 0x24), 1.5));
    painter.drawPath(arrow);
    return picture;
}

// The page is chosen by the same test on "CZ" as the texts in TextsOf; the two have to change
// together, or the dialog would link to the page of the other language.
TOrboUpgradePromotionDlg::TOrboUpgradePromotionDlg(const QString& language, QWidget* parent)
    : TPerfectForm(parent),
      lblTitle(new QLabel(this)),
      lblInfo(new QLabel(this)),
      lblLink(new QLabel(this)),
      btnClose(new QPushButton(this)),
      FPageUrl(language == QStringLiteral("CZ") ? UpgradeSettings().CzechPageUrl : UpgradeSettings().SlovakPageUrl)
{
    const TPromotionTexts texts = TextsOf(language);
    setWindowTitle(texts.Title);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(489, 282);
    // The bold title font and the underlined link font are copied from this one, so it has to be
    // complete before them.
    QFont formFont = font();
    ApplyVisageFont(formFont);
    setFont(formFont);

    auto* panel = new QFrame(this);
    panel->setGeometry(8, 8, 89, 265);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette panelColours = panel->palette();
    panelColours.setColor(QPalette::Window, Qt::white);
    panel->setPalette(panelColours);
    auto* picture = new QLabel(panel);
    picture->setGeometry(20, 16, 48, 48);
    picture->setPixmap(UpgradePromotionPicture());

    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setText(texts.Title);
    QFont titleFont = formFont;
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setGeometry(112, 16, 321, 20);

    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    // A label breaks lines at "\n" alone.
    lblInfo->setText(QString(texts.Info).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    lblInfo->setWordWrap(true);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Taller than the original 105 pixels: the free stand-in of its font is wider.
    lblInfo->setGeometry(112, 44, 321, 160);

    lblLink->setObjectName(QStringLiteral("lblLink"));
    lblLink->setText(texts.Link);
    QFont linkFont = formFont;
    linkFont.setUnderline(true);
    lblLink->setFont(linkFont);
    QPalette linkColours = lblLink->palette();
    linkColours.setColor(QPalette::WindowText, Qt::blue);
    lblLink->setPalette(linkColours);
    lblLink->setCursor(Qt::PointingHandCursor);
    lblLink->setToolTip(FPageUrl);
    lblLink->setGeometry(112, 212, 321, 20);
    // A QLabel has no clicked signal, so mouse events on the link are caught by this form's
    // eventFilter.
    lblLink->installEventFilter(this);

    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setText(texts.Close);
    btnClose->setGeometry(396, 245, 83, 25);
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });

    // For a free area of 1920 by 1040 at the origin the centres are (959, 519) and (244, 140), so
    // the form goes to (715, 379). Without a screen it is not moved.
    if (const QScreen* monitor = QGuiApplication::primaryScreen())
        move(monitor->availableGeometry().center() - rect().center());
}

// The event type is tested before the cast, which is valid only for mouse events. The event goes
// on to the base class even after the page was opened.
bool TOrboUpgradePromotionDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblLink && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        OpenPage();
    return TPerfectForm::eventFilter(watched, event);
}

// Only web addresses are opened. An empty address has an empty scheme, so a click then does
// nothing; QUrl lower-cases the scheme, so "HTTPS" passes too.
void TOrboUpgradePromotionDlg::OpenPage()
{
    const QUrl url(FPageUrl);
    if (url.scheme() == QStringLiteral("https") || url.scheme() == QStringLiteral("http"))
        QDesktopServices::openUrl(url);
}

void ShowUpgradePromotion(const QString& language)
{
    TOrboUpgradePromotionDlg dialog(language);
    dialog.ShowModal();
}
