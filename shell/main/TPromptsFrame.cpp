/*
 * Shows the logged-in user's name in the band and switches users on a click. Rebuild discards the
 * old label and makes a new one when there is a choice of users; AddUserLabel sets it up and
 * ShowUserLabel draws its plain or hovered look. The label's mouse events arrive through
 * eventFilter, which changes the look or runs the switch command.
 */
#include "shell/main/TPromptsFrame.h"

#include "foundation/system/VexCommon.h"
#include "shell/dialogs/UserImages.h"
#include "shell/main/TUserSwitchCommand.h"
#include "shell/users/TUsersManager.h"
#include "ui/html/THtmlLabel.h"
#include "ui/theme/TAppVisage.h"
#include "ui/theme/TImageList.h"

#include <QEvent>
#include <QMouseEvent>
#include <QResizeEvent>

namespace {

constexpr int RightMargin = 30;
const QColor HoverBackground(0xC0, 0xDD, 0xFC);

} // namespace

TPromptsFrame::TPromptsFrame(QObject* owner, TUsersManager& users)
    : TBaseFrame(owner), FUsers(users), ilUserName(new TImageList(QSize(20, 19), this))
{
    // The order fixes the image indexes: ShowUserLabel names the first as idx:0 for the plain look
    // and the second as idx:1 for the hovered one.
    ilUserName->Add(BandUserImage(0));
    ilUserName->Add(BandUserImage(1));
}

void TPromptsFrame::Rebuild()
{
    BeginUpdate();
    // Ends the update in its destructor, so every way out of Rebuild, an exception included,
    // matches BeginUpdate.
    struct TEndUpdate
    {
        TPromptsFrame* Frame;
        ~TEndUpdate() { Frame->EndUpdate(false); }
    } endUpdate{this};
    delete FUserLabel;
    FUserLabel = nullptr;
    FUserName.clear();
    int top = 0;
    // With a single user there is nobody to switch to, so the band stays empty.
    if (FUsers.IsLoggedIn() && FUsers.Users().Count() >= 2) {
        AddUserLabel(top);
        top += FUserLabel->height();
    }
    if (FUserLabel)
        FUserLabel->move(FUserLabel->x() - RightMargin, FUserLabel->y() + (height() - top) / 2);
}

void TPromptsFrame::AddUserLabel(int top)
{
    FUserName = FUsers.GetLoggedUser()->Name();
    FUserLabel = new THtmlLabel(this);
    FUserLabel->setObjectName(QStringLiteral("lblUserName"));
    FUserLabel->setToolTip(
        QStringLiteral("Právě přihlášený uživatel je %1.\r\nKlikněte pro přepnutí na jiného uživatele.").arg(FUserName));
    QFont labelFont = font();
    TAppVisage::MakeSemibold(labelFont);
    FUserLabel->setFont(labelFont);
    FUserLabel->SetImages(ilUserName);
    FUserLabel->setCursor(Qt::PointingHandCursor);
    ShowUserLabel(false);
    FUserLabel->SetAutoSizeType(asHorizontal);
    // Switched on to fit the label to its text and font, which must be set by now, then off so
    // that the hovered text does not resize it.
    FUserLabel->SetAutoSizing(true);
    FUserLabel->SetAutoSizing(false);
    FUserLabel->setFixedHeight(ilUserName->GetImageSize().height());
    FUserLabel->move(width() - FUserLabel->width() - 1, top);
    FUserLabel->installEventFilter(this);
    FUserLabel->show();
}

void TPromptsFrame::ShowUserLabel(bool hovered)
{
    // The name goes into HTML, so "A & B" must become "A &amp; B" to show as typed.
    const QString name = HtmlEscape(FUserName);
    QPalette colours = FUserLabel->palette();
    colours.setColor(QPalette::WindowText, hovered ? QColor(Qt::black) : QColor(Qt::white));
    FUserLabel->setPalette(colours);
    FUserLabel->SetTransparent(!hovered);
    FUserLabel->SetColor(hovered ? HoverBackground : palette().color(QPalette::Window));
    FUserLabel->SetHtmlText(
        hovered ? QStringLiteral("<img align=\"middle\" src=\"idx:1\">&nbsp;%1").arg(name)
                : QStringLiteral("<p align=\"right\"><img align=\"middle\" src=\"idx:0\">&nbsp;%1</p>").arg(name));
}

void TPromptsFrame::resizeEvent(QResizeEvent* event)
{
    TBaseFrame::resizeEvent(event);
    // The first resize has no valid old size to measure from. Later, a band growing from 700 to
    // 760 moves the label right by 60.
    if (FUserLabel && event->oldSize().isValid())
        FUserLabel->move(FUserLabel->x() + event->size().width() - event->oldSize().width(), FUserLabel->y());
}

bool TPromptsFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FUserLabel) {
        switch (event->type()) {
        case QEvent::Enter:
            ShowUserLabel(true);
            break;
        case QEvent::Leave:
            ShowUserLabel(false);
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                ExecuteCommand(this, PureNew<TUserSwitchCommand>(FUsers).get());
            break;
        default:
            break;
        }
    }
    return TBaseFrame::eventFilter(watched, event);
}
