/*
 * Shows a flash button item as a tool button with an arrow glyph. The item holds bounds, colour
 * and state, which ItemChanged copies to the widget, and a click goes back to the item.
 */
#include "formengine/widgets/TBlankFlashButtonWidget.h"

#include "formengine/widgets/BlankGlyphs.h"
#include "formengine/widgets/BlankWidgetLook.h"

#include <QContextMenuEvent>
#include <QIcon>

TBlankFlashButtonWidget::TBlankFlashButtonWidget(TBlankFlashButton& button, QWidget* parent)
    : QToolButton(parent), FButton(&button)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    const QPixmap glyph = SharedBlankGlyph(QStringLiteral("ComboArrow"));
    // The glyph holds two cells: the first is the normal picture, the second the disabled one.
    QIcon icon(GlyphCell(glyph, 2, 0));
    icon.addPixmap(GlyphCell(glyph, 2, 1), QIcon::Disabled);
    setIcon(icon);
    // Icon sizes are logical: a cell 20 pixels wide at device ratio 2 gives 10.
    setIconSize(GlyphCell(glyph, 2, 0).deviceIndependentSize().toSize());
    button.SetView(this);
    connect(this, &QToolButton::clicked, this, [this] {
        if (FButton)
            FButton->Click();
    });
    ItemChanged();
}

TBlankFlashButtonWidget::~TBlankFlashButtonWidget()
{
    if (FButton)
        FButton->SetView(nullptr);
}

void TBlankFlashButtonWidget::ItemChanged()
{
    TBlankFlashButton& button = *FButton;
    setGeometry(button.Bounds());
    setEnabled(button.IsEnabled());
    const QColor color = WidgetColor(button.Color());
    setAutoFillBackground(color.isValid());
    // Starting from the parent's palette drops an earlier colour once the item's colour is no
    // longer valid.
    QPalette colors = parentWidget() ? parentWidget()->palette() : palette();
    if (color.isValid()) {
        colors.setColor(QPalette::Window, color);
        colors.setColor(QPalette::Button, color);
    }
    setPalette(colors);
    const bool shown = button.IsVisible();
    // A button about to appear goes above its siblings, so the field beside it cannot cover it.
    if (shown && !isVisible())
        raise();
    setVisible(shown);
}

void TBlankFlashButtonWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // An ignored event would go on to the parent widget and could open its menu.
    event->accept();
}
