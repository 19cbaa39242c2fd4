#include "formengine/widgets/TBlankTools.h"

#include "foundation/events/NotifyEvent.h"
#include "formengine/TBlankPopupMenu.h"

#include <QPainter>
#include <QPainterPath>
#include <span>

namespace {

// The edit actions' glyphs, drawn for the program at 16 by 16.
QPixmap Glyph(int index)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 60, 110);
    const QColor paper(255, 255, 255);
    const QColor gold(200, 150, 30);
    p.setPen(QPen(ink, 1));
    switch (index) {
    case 0: // cut: two blades crossing over two rings
        p.drawLine(QPointF(4.5, 1.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(11.5, 1.5), QPointF(5.5, 10.5));
        p.drawEllipse(QRectF(1.5, 10.5, 4, 4));
        p.drawEllipse(QRectF(10.5, 10.5, 4, 4));
        break;
    case 1: // copy: two sheets
        p.setBrush(paper);
        p.drawRect(QRectF(1.5, 1.5, 8, 10));
        p.drawRect(QRectF(6.5, 4.5, 8, 10));
        break;
    case 2: // paste: a sheet on a clipboard
        p.setBrush(gold);
        p.drawRect(QRectF(1.5, 2.5, 10, 12));
        p.setBrush(paper);
        p.drawRect(QRectF(6.5, 6.5, 8, 8));
        break;
    case 3: // delete: a red cross
        p.setPen(QPen(QColor(190, 30, 30), 2));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
        break;
    case 4: // lock: a closed padlock
    case 5: // unlock: an open padlock
    {
        p.setBrush(Qt::NoBrush);
        QPainterPath shackle;
        const double left = index == 4 ? 4.5 : 8.5;
        shackle.moveTo(left, 8);
        shackle.lineTo(left, 5);
        shackle.arcTo(QRectF(left, 1.5, 7, 7), 180, -180);
        shackle.lineTo(left + 7, index == 4 ? 8 : 6);
        p.drawPath(shackle);
        p.setBrush(gold);
        p.drawRect(QRectF(index == 4 ? 2.5 : 1.5, 7.5, 11, 7));
        break;
    }
    default: // undo: a curved arrow back
    {
        QPainterPath arrow;
        arrow.moveTo(13, 12);
        arrow.cubicTo(13, 4, 6, 3, 3.5, 7);
        p.drawPath(arrow);
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({QPointF(1.5, 4), QPointF(2.5, 10), QPointF(7, 7)}));
        break;
    }
    }
    return pixmap;
}

} // namespace

TBlankTools::TBlankTools(QObject* parent) : TTools(parent, QStringLiteral("BlankTools"), 2000001)
{
    for (int i = 0; i <= 6; ++i)
        Images().Images.append(Glyph(i));
}

void TBlankTools::AddAction(const QString& caption, const QString& category,
                            const std::optional<TBlankActionHandler>& handler, const QString& shortCutText,
                            int imageIndex)
{
    TToolAction* action =
        AddToolAction(shortCutText.isEmpty() ? caption : caption + u'\t' + shortCutText, category);
    action->SetImageIndex(imageIndex);
    action->Handler = handler;
    if (handler)
        action->Run = [call = *handler] { call(); };
}

void TBlankTools::AddMenuItems(const TBlankPopupMenu& menu, const QString& category, bool enabled)
{
    const std::function<void(const QList<TBlankMenuItem*>&, const QString&)> add =
        [&](const QList<TBlankMenuItem*>& items, const QString& itemCategory) {
            for (TBlankMenuItem* item : items) {
                const QList<TBlankMenuItem*> children = item->Items();
                if (!children.isEmpty()) {
                    TToolAction* action =
                        AddToolAction(item->Caption, itemCategory,
                                      itemCategory + u"Submenu_" + itemCategory + item->objectName());
                    action->SetImageIndex(item->ImageIndex);
                    action->setEnabled(enabled);
                    add(children, itemCategory + item->objectName());
                    continue;
                }
                TToolAction* action = AddToolAction(
                    item->ShortCut.isEmpty() || item->IsSeparator() ? item->Caption
                                                                    : item->Caption + u'\t' + item->ShortCut,
                    itemCategory);
                action->SetImageIndex(item->ImageIndex);
                if (!item->IsSeparator())
                    action->Run = [item] { FireNotifyEvent(item, item->OnClick); };
                action->setEnabled(enabled);
            }
        };
    add(menu.Items(), category);
}

void TBlankTools::AddGenericActions()
{
    const struct
    {
        const char* Caption;
        const char* ShortCut;
        int Image;
    } popup[] = {{"Zpět", "Ctrl+Z", 6},    {"-", "", -1},           {"Vyjmout", "Ctrl+X", 0},
                 {"Kopírovat", "Ctrl+C", 1}, {"Vložit", "Ctrl+V", 2}, {"Odstranit", "Del", 3},
                 {"Vybrat vše", "Ctrl+A", -1}, {"-", "", -1},       {"Odemknout položku", "F4", 5}};
    for (const auto& entry : popup)
        AddAction(QString::fromUtf8(entry.Caption), QStringLiteral("PopupMenu"), std::nullopt,
                  QString::fromUtf8(entry.ShortCut), entry.Image);
    for (const auto& entry : std::span(popup).subspan(2))
        AddAction(QString::fromUtf8(entry.Caption), QStringLiteral("EditorMenu"), std::nullopt,
                  QString::fromUtf8(entry.ShortCut), entry.Image);
}
