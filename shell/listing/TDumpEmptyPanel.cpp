/*
 * Shows a message in place of an empty listing, with a smiling face when nothing is left to do.
 * The constructor prepares a hidden white panel; ShowInfo then sets the picture's visibility and
 * the text, sizes the label, places both and brings the panel to the front.
 */
#include "shell/listing/TDumpEmptyPanel.h"

#include "foundation/system/VexCommon.h"
#include "ui/html/THtmlLabel.h"
#include "ui/theme/TAppVisage.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int SmileSize = 64;

} // namespace

TDumpEmptyPanel::TDumpEmptyPanel(QWidget* parent)
    : QFrame(parent), FPicture(new QLabel(this)), FLabel(new THtmlLabel(this))
{
    setFrameShape(QFrame::NoFrame);
    // Without this a child widget would not paint the white Window colour set below.
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Qt::white);
    setPalette(colors);
    FPicture->setPixmap(SmilePicture());
    FPicture->adjustSize();
    FLabel->SetAutoSizing(true);
    FLabel->SetAutoSizeType(asBoth);
    hide();
}

void TDumpEmptyPanel::ShowInfo(YDumpEmptyInfo* info)
{
    FPicture->setVisible(info->GetKind() == TDumpEmptyInfo::Finished);
    // The title is plain text and must be escaped; the text already is markup and goes in as it
    // stands.
    QString text = QStringLiteral("<font color=\"clGray\"><b>%1</b></font><br><font color=\"#B0B0B0\">%2</font>")
                       .arg(HtmlEscape(info->GetTitle()), info->GetText());
    if (TAppVisage::IsVistaOrLater())
        text = QStringLiteral("<i>%1</i>").arg(text);
    FLabel->SetHtmlText(text);
    FLabel->UpdateAutoSize();
    ArrangeContent();
    show();
    raise();
}

void TDumpEmptyPanel::ArrangeContent()
{
    // Asks isVisibleTo because the panel itself may still be hidden here, when isVisible would
    // answer false for the picture too.
    if (FPicture->isVisibleTo(this)) {
        FPicture->move(30, 30);
        // right() is the last pixel inside, hence the + 1 before the gap of 13: a picture 64 wide
        // at 30 puts the label at 107.
        FLabel->move(FPicture->geometry().right() + 1 + 13, FPicture->y() + 3);
    } else
        FLabel->move(40, 30);
}

QPixmap TDumpEmptyPanel::SmilePicture()
{
    QPixmap pixmap(SmileSize, SmileSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of 3 leaves room for the outline, half of whose 2.5 width falls outside the
    // ellipse.
    const QRectF face(3, 3, SmileSize - 6, SmileSize - 6);
    painter.setPen(QPen(QColor(0xC8, 0x9B, 0x00), 2.5));
    painter.setBrush(QColor(0xFF, 0xD6, 0x33));
    painter.drawEllipse(face);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x4A, 0x3A, 0x00));
    const qreal eye = SmileSize * 0.09;
    painter.drawEllipse(QPointF(SmileSize * 0.36, SmileSize * 0.38), eye * 0.8, eye);
    painter.drawEllipse(QPointF(SmileSize * 0.64, SmileSize * 0.38), eye * 0.8, eye);
    QPainterPath mouth;
    mouth.moveTo(SmileSize * 0.27, SmileSize * 0.58);
    mouth.quadTo(SmileSize * 0.5, SmileSize * 0.86, SmileSize * 0.73, SmileSize * 0.58);
    painter.setPen(QPen(QColor(0x4A, 0x3A, 0x00), 3.0, Qt::SolidLine, Qt::RoundCap));
    // With a brush still set, drawPath would fill the area between the curve and its ends.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mouth);
    return pixmap;
}
