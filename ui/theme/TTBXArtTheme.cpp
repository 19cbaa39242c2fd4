/*
 * Paints menus, menu bars and tool bars in flat colours derived from the palette, and leaves the
 * rest to the base style. SetupColors fills the colour tables in advance, at construction, when
 * the style is applied and when the application's palette changes. To draw an item, ItemState
 * reads the style flags, the caller may adjust them, ItemColors picks a table row and FillItem
 * paints fill and frame. An invalid QColor in a row means that nothing is painted, so the ground
 * beneath must be filled first.
 */
#include "ui/theme/TTBXArtTheme.h"

#include "ui/theme/TSystemColors.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace {

// A screen of 8 bits falls below this and gets plain palette colours; one of 16 gets the mixed
// shades.
constexpr int LowColorDepth = 12;

int Intensity(const QColor& color)
{
    // The weights add up to 100, so the result stays within 0 to 255. HotFill (192, 221, 252)
    // gives 21571 / 100 = 215.
    return (color.red() * 30 + color.green() * 59 + color.blue() * 11) / 100;
}

// The colour with its intensity moved to the target, keeping its hue: darker by
// scaling towards black, lighter by mixing towards white.
QColor WithIntensity(const QColor& color, int target)
{
    const int current = Intensity(color);
    // Taking HotFill from 215 down to 100 scales by 0.465 to (89, 103, 117), whose intensity is
    // 100 again. Black has no intensity to divide by, so its factor is 0.
    if (target <= current) {
        const double factor = current > 0 ? double(target) / current : 0.0;
        auto scale = [&](int c) { return static_cast<int>(std::lround(c * factor)); };
        return QColor(scale(color.red()), scale(color.green()), scale(color.blue()));
    }
    // The share is the part of the way to white that is needed: grey 100 to 200 takes 100 / 155 of
    // each channel's distance.
    const double share = current < 255 ? double(target - current) / (255 - current) : 0.0;
    auto lift = [&](int c) { return std::min(255, static_cast<int>(std::lround(c + (255 - c) * share))); };
    return QColor(lift(color.red()), lift(color.green()), lift(color.blue()));
}

int Depth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 32;
}

bool InToolBar(const QWidget* widget)
{
    // Only the direct parent counts, so a button nested deeper in a tool bar is left to the base
    // style.
    return widget && qobject_cast<const QToolBar*>(widget->parentWidget());
}

} // namespace

// The fills for hot and pushed items are fixed and do not follow the palette, so SetupColors
// adapts the hot text to its fill instead.
const QColor TTBXArtTheme::HotFill(0xC0, 0xDD, 0xFC);
// 3 percent is a step of 8, which gives (200, 229, 255): blue would reach 260 and is capped.
const QColor TTBXArtTheme::PushedFill = TTBXArtTheme::Lighten(QColor(0xC0, 0xDD, 0xFC), 3);

// QProxyStyle takes ownership of the base. The colours are set up here too, so that the tables are
// filled even before the style is applied to an application.
TTBXArtTheme::TTBXArtTheme(QStyle* base) : QProxyStyle(base ? base : QStyleFactory::create(QStringLiteral("Fusion")))
{
    setObjectName(QString::fromLatin1(ThemeName));
    SetupColors(QGuiApplication::palette(), Depth());
}

QColor TTBXArtTheme::Mix(const QColor& a, const QColor& b, int weight)
{
    // The weight is the share of a, in percent below 100 and in thousandths from 100 on. 165 means
    // 16.5 percent: 255 mixed into 240 gives (42075 + 200400 + 500) / 1000 = 242. Exactly 100 is
    // therefore a tenth, not all of a.
    const int scale = weight < 100 ? 100 : 1000;
    auto channel = [&](int x, int y) { return (x * weight + y * (scale - weight) + scale / 2) / scale; };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

QColor TTBXArtTheme::Contrast(const QColor& color, const QColor& background, int amount)
{
    const int own = Intensity(color);
    const int back = Intensity(background);
    if (std::abs(own - back) >= amount)
        return color;
    // The colour moves away from the background on the side it is already on; at equal intensity a
    // light background sends it darker and a dark one lighter.
    const bool darker = own < back || (own == back && back >= 128);
    int target = darker ? back - amount : back + amount;
    // When that side has no room, the target goes to the other: background 100, amount 120 and a
    // darker colour give -20, so it becomes 220. On middle backgrounds the clamp can leave less
    // than the amount: 128 with 180 ends at 255, only 127 apart.
    if (target < 0 || target > 255)
        target = darker ? std::min(back + amount, 255) : std::max(back - amount, 0);
    return WithIntensity(color, target);
}

QColor TTBXArtTheme::Lighten(const QColor& color, int percent)
{
    const int step = static_cast<int>(std::lround(percent * 2.55));
    auto channel = [&](int c) { return std::min(c + step, 255); };
    return QColor(channel(color.red()), channel(color.green()), channel(color.blue()));
}

void TTBXArtTheme::SetupColors(const QPalette& palette, int depth)
{
    auto sys = [&](TSystemColor color) { return SystemColor(color, palette); };
    const QColor window = sys(TSystemColor::Window);
    const QColor face = sys(TSystemColor::BtnFace);
    const QColor shadow = sys(TSystemColor::BtnShadow);
    const QColor text = sys(TSystemColor::BtnText);
    const QColor lightText = sys(TSystemColor::BtnHighlight);
    const QColor highlight = sys(TSystemColor::Highlight);
    const QColor highlightText = sys(TSystemColor::HighlightText);
    const QColor windowText = sys(TSystemColor::WindowText);
    const QColor menuText = sys(TSystemColor::MenuText);
    const QColor grayText = sys(TSystemColor::GrayText);
    // These are set ahead of the depth check because ItemColors and ViewBackground read them in
    // both cases.
    FWindow = window;
    FButtonFace = face;
    FButtonShadow = shadow;
    FWindowFrame = sys(TSystemColor::WindowFrame);
    const QColor none;
    TArtThemeColors& c = FColors;

    if (depth < LowColorDepth) {
        c.MenuBarBackground = face;
        c.ToolbarBackground = face;
        c.PopupBackground = window;
        c.DockPanelBackground = window;
        c.PopupFrame = text;
        c.FloatingToolbar = {TArtItemColors{shadow, lightText, shadow}, TArtItemColors{shadow, lightText, shadow}};
        c.FloatingDockPanel = {TArtItemColors{face, text, shadow}, TArtItemColors{face, text, shadow}};
        c.Gripper = text;
        c.MenuSeparator = shadow;
        c.ToolbarSeparator = shadow;
        c.StatusBarFrame = shadow;
        // The row order is a contract with ItemColors, which picks by number: normal, disabled,
        // checked, pushed, hot, disabled but reached by keyboard, checked and hot, popup open. The
        // menu rows are normal, disabled, hot, and disabled but reached by keyboard. Both depths
        // must keep this order.
        c.ToolbarRows = {TArtItemColors{none, text, none},
                         {none, shadow, none},
                         {window, windowText, highlight},
                         {highlight, highlightText, highlight},
                         {window, windowText, highlight},
                         {window, shadow, highlight},
                         {highlight, highlightText, highlight},
                         {face, text, text}};
        c.MenuRows = {TArtItemColors{none, windowText, none},
                      {none, grayText, none},
                      {window, windowText, highlight},
                      {window, grayText, highlight}};
        return;
    }

    // t is the tool bar ground, mostly face; p is the popup ground, mostly window. The contrasts
    // below are measured against them, so they come first.
    const QColor t = Mix(window, face, 165);
    const QColor p = Mix(face, window, 143);
    const QColor s = Mix(shadow, window, 90);
    const QColor disabledText = Contrast(s, face, 120);
    c.MenuBarBackground = face;
    c.ToolbarBackground = t;
    c.PopupBackground = p;
    c.DockPanelBackground = p;
    // The mix sets the tone, and Contrast then keeps the frame visible in palettes whose colours
    // lie close together.
    c.PopupFrame = Contrast(Mix(text, shadow, 20), p, 100);
    const QColor floatingFrame = Contrast(Mix(text, shadow, 15), t, 120);
    c.FloatingToolbar = {TArtItemColors{shadow, Contrast(lightText, shadow, 180), floatingFrame},
                         TArtItemColors{face, disabledText, floatingFrame}};
    c.FloatingDockPanel = {TArtItemColors{face, text, shadow}, TArtItemColors{face, disabledText, shadow}};
    c.Gripper = Contrast(Mix(shadow, window, 75), t, 85);
    c.MenuSeparator = Contrast(Mix(shadow, window, 70), t, 50);
    c.ToolbarSeparator = c.MenuSeparator;
    c.StatusBarFrame = Contrast(Mix(window, face, 30), face, 30);

    const QColor normalText = Contrast(text, t, 180);
    const QColor checkedFill = Contrast(Mix(highlight, Mix(face, window, 50), 10), t, 5);
    const QColor keyboardFill = Contrast(Mix(highlight, window, 30), t, 50);
    const QColor checkedHotFill = Contrast(Mix(highlight, window, 50), t, 30);
    // HotFill has intensity 215, so white menu text cannot go 180 lighter and turns dark instead,
    // to intensity 35.
    const QColor hotText = Contrast(menuText, HotFill, 180);
    // The last row takes PopupFrame, so an open menu title and its popup share one frame colour.
    c.ToolbarRows = {TArtItemColors{none, normalText, none},
                     {none, Contrast(disabledText, t, 80), none},
                     {checkedFill, normalText, highlight},
                     {PushedFill, QColor(Qt::black), PushedFill},
                     {HotFill, hotText, HotFill},
                     {keyboardFill, disabledText, highlight},
                     {checkedHotFill, Contrast(highlightText, checkedHotFill, 180),
                      Contrast(highlight, checkedHotFill, 100)},
                     {t, normalText, c.PopupFrame}};
    const QColor menuGray = Mix(grayText, window, 70);
    c.MenuRows = {TArtItemColors{none, Contrast(windowText, p, 180), none},
                  {none, Contrast(menuGray, p, 80), none},
                  {HotFill, hotText, HotFill},
                  {p, menuGray, highlight}};
}

TArtItemColors TTBXArtTheme::ItemColors(const TArtItemState& state) const
{
    // Popup items ignore Pushed and Checked; DrawMenuItem draws the check itself.
    if (state.InPopupMenu) {
        if (!state.Enabled)
            return FColors.MenuRows[state.KeyboardReached ? 3 : 1];
        return FColors.MenuRows[state.Hot ? 2 : 0];
    }
    int row = 0;
    // The order of the tests sets the precedence: disabled wins over an open popup, that over
    // pushed, then checked, then hot. A checked item that is also hot has its own row, 6.
    if (!state.Enabled)
        row = state.KeyboardReached ? 5 : 1;
    else if (state.PopupOpen)
        row = 7;
    else if (state.Pushed)
        row = 3;
    else if (state.Checked)
        row = state.Hot ? 6 : 2;
    else
        row = state.Hot ? 4 : 0;
    TArtItemColors colors = FColors.ToolbarRows[row];
    // An embedded item gets a real fill and frame where the row has none; a checked one takes the
    // window frame colour even over the row's own frame.
    if (state.Embedded) {
        if (!colors.Fill.isValid())
            colors.Fill = FColors.ToolbarBackground;
        if (state.Checked)
            colors.Frame = FWindowFrame;
        else if (!colors.Frame.isValid())
            colors.Frame = FButtonShadow;
    }
    return colors;
}

QColor TTBXArtTheme::ViewBackground(TArtView view) const
{
    switch (view) {
    case TArtView::MenuBar: return FColors.MenuBarBackground;
    case TArtView::Toolbar: return FColors.ToolbarBackground;
    case TArtView::PopupMenu: return FColors.PopupBackground;
    case TArtView::PopupList: return FWindow;
    case TArtView::DockPanel: return FColors.DockPanelBackground;
    case TArtView::Other: return FButtonFace;
    }
    return FButtonFace;
}

void TTBXArtTheme::polish(QApplication* application)
{
    QProxyStyle::polish(application);
    // The palette may have changed since construction. The filter installed next catches later
    // changes, until unpolish takes it off.
    SetupColors(application->palette(), Depth());
    application->installEventFilter(this);
}

void TTBXArtTheme::unpolish(QApplication* application)
{
    application->removeEventFilter(this);
    QProxyStyle::unpolish(application);
}

void TTBXArtTheme::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // WA_Hover makes Qt repaint the widget when the mouse enters or leaves, which hot colours need
    // to appear and vanish.
    if (qobject_cast<QMenuBar*>(widget) || qobject_cast<QToolButton*>(widget))
        widget->setAttribute(Qt::WA_Hover);
}

bool TTBXArtTheme::eventFilter(QObject* watched, QEvent* event)
{
    // A filter on the application sees the events of its other objects too, so the receiver is
    // checked as well.
    if (event->type() == QEvent::ApplicationPaletteChange && watched == qApp)
        SetupColors(QGuiApplication::palette(), Depth());
    return QProxyStyle::eventFilter(watched, event);
}

int TTBXArtTheme::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_MenuPanelWidth: return 1;
    case PM_MenuVMargin: return 1;
    case PM_MenuHMargin: return 0;
    case PM_ToolBarFrameWidth: return 2;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

TArtItemState TTBXArtTheme::ItemState(const QStyleOption* option, bool inPopupMenu)
{
    TArtItemState state;
    state.InPopupMenu = inPopupMenu;
    state.Enabled = option->state & State_Enabled;
    // Hot is taken widely here; drawPrimitive narrows it to the mouse for tool buttons, and
    // DrawMenuBarItem to the selection, before they call ItemColors.
    state.Hot = option->state & (State_MouseOver | State_Selected);
    state.KeyboardReached = !state.Enabled && (option->state & State_Selected);
    state.Pushed = option->state & State_Sunken;
    state.Checked = option->state & State_On;
    return state;
}

void TTBXArtTheme::FillItem(QPainter* painter, const QRect& rect, const TArtItemColors& colors) const
{
    if (colors.Fill.isValid())
        painter->fillRect(rect, colors.Fill);
    if (colors.Frame.isValid()) {
        painter->setPen(colors.Frame);
        painter->setBrush(Qt::NoBrush);
        // A one-pixel pen makes drawRect cover one column and one row more than the rectangle,
        // hence the -1.
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

void TTBXArtTheme::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    switch (element) {
    case PE_PanelMenuBar:
        painter->fillRect(option->rect, FColors.MenuBarBackground);
        return;
    case PE_FrameMenu:
    case PE_PanelMenu:
        painter->fillRect(option->rect, FColors.PopupBackground);
        painter->setPen(FColors.PopupFrame);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        return;
    case PE_IndicatorToolBarHandle:
        DrawGripper(option, painter);
        return;
    case PE_IndicatorToolBarSeparator: {
        painter->setPen(FColors.ToolbarSeparator);
        const QRect& r = option->rect;
        // The flag describes the tool bar, so a horizontal bar gets an upright line, kept 2 pixels
        // short at both ends.
        if (option->state & State_Horizontal)
            painter->drawLine(r.center().x(), r.top() + 2, r.center().x(), r.bottom() - 2);
        else
            painter->drawLine(r.left() + 2, r.center().y(), r.right() - 2, r.center().y());
        return;
    }
    case PE_PanelButtonTool:
        if (InToolBar(widget)) {
            TArtItemState state = ItemState(option, false);
            state.Hot = option->state & State_MouseOver;
            FillItem(painter, option->rect, ItemColors(state));
            return;
        }
        break;
    case PE_FrameStatusBarItem:
        painter->setPen(FColors.StatusBarFrame);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        return;
    case PE_FrameDockWidget:
        painter->setPen(FColors.FloatingDockPanel[0].Frame);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TTBXArtTheme::DrawGripper(const QStyleOption* option, QPainter* painter) const
{
    painter->setPen(FColors.Gripper);
    // Dashes 3 pixels long on every second line, inside a margin of 2: a handle 20 high has 16
    // left and gets 8.
    const QRect r = option->rect.adjusted(2, 2, -2, -2);
    if (option->state & State_Horizontal)
        for (int y = r.top(); y <= r.bottom(); y += 2)
            painter->drawLine(r.center().x() - 1, y, r.center().x() + 1, y);
    else
        for (int x = r.left(); x <= r.right(); x += 2)
            painter->drawLine(x, r.center().y() - 1, x, r.center().y() + 1);
}

void TTBXArtTheme::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    switch (element) {
    case CE_ToolBar:
        painter->fillRect(option->rect, FColors.ToolbarBackground);
        return;
    case CE_MenuBarEmptyArea:
        painter->fillRect(option->rect, FColors.MenuBarBackground);
        return;
    case CE_MenuBarItem:
        DrawMenuBarItem(option, painter, widget);
        return;
    case CE_MenuItem:
        DrawMenuItem(option, painter, widget);
        return;
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

void TTBXArtTheme::DrawMenuBarItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item) {
        QProxyStyle::drawControl(CE_MenuBarItem, option, painter, widget);
        return;
    }
    // A normal item has no fill, so the bar's ground is painted first.
    painter->fillRect(option->rect, FColors.MenuBarBackground);
    TArtItemState state = ItemState(option, false);
    state.Hot = option->state & State_Selected;
    // Sunken and selected together stand for an open menu. Pushed is cleared so that a sunken
    // title without selection does not take the pushed row.
    state.PopupOpen = (option->state & State_Sunken) && (option->state & State_Selected);
    state.Pushed = false;
    const TArtItemColors colors = ItemColors(state);
    FillItem(painter, option->rect, colors);
    painter->setPen(colors.Text);
    painter->drawText(option->rect, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, item->text);
}

void TTBXArtTheme::DrawMenuItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item) {
        QProxyStyle::drawControl(CE_MenuItem, option, painter, widget);
        return;
    }
    const QRect& r = option->rect;
    // At least 16 for the icon plus 6 around it: 22 by default, 30 with icons 24 wide.
    const int imageColumn = std::max(item->maxIconWidth, 16) + 2 + 4;
    painter->fillRect(r, FColors.PopupBackground);
    painter->fillRect(QRect(r.left(), r.top(), imageColumn, r.height()), FColors.ToolbarBackground);
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        painter->setPen(FColors.MenuSeparator);
        painter->drawLine(r.left() + imageColumn + 9, r.center().y(), r.right(), r.center().y());
        return;
    }
    const TArtItemColors colors = ItemColors(ItemState(option, true));
    FillItem(painter, r.adjusted(1, 0, -1, 0), colors);

    const QRect image(r.left() + 2, r.top() + (r.height() - 18) / 2, imageColumn - 4, 18);
    // The box marks a checked item even when it has an icon, since the tick below is drawn only
    // without one.
    if (item->checked && (option->state & State_Enabled))
        FillItem(painter, image, FColors.ToolbarRows[2]);
    if (!item->icon.isNull()) {
        const int size = pixelMetric(PM_SmallIconSize, option, widget);
        const QIcon::Mode mode = option->state & State_Enabled ? QIcon::Normal : QIcon::Disabled;
        item->icon.paint(painter, QRect(image.center() - QPoint(size / 2 - 1, size / 2 - 1), QSize(size, size)),
                         Qt::AlignCenter, mode);
    } else if (item->checked) {
        painter->setPen(QPen(colors.Text, 2));
        const QPoint c = image.center();
        painter->drawPolyline(QPolygon({c + QPoint(-3, 0), c + QPoint(-1, 2), c + QPoint(3, -2)}));
    }

    painter->setPen(colors.Text);
    // The 20 pixels on the right keep the shortcut clear of the submenu arrow, which lies within
    // the last 9.
    const QRect textRect = r.adjusted(imageColumn + 8, 0, -20, 0);
    const qsizetype tab = item->text.indexOf(u'\t');
    const int flags = Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    // Text after the first tab is the shortcut, aligned right. Without a tab, tab is -1 and
    // left(-1) gives the whole text.
    painter->drawText(textRect, flags | Qt::AlignLeft, item->text.left(tab));
    if (tab >= 0)
        painter->drawText(textRect, flags | Qt::AlignRight, item->text.mid(tab + 1));
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        const int x = r.right() - 8;
        const int y = r.center().y();
        painter->setBrush(colors.Text);
        painter->setPen(Qt::NoPen);
        painter->drawPolygon(QPolygon({QPoint(x, y - 3), QPoint(x + 4, y), QPoint(x, y + 3)}));
    }
}
