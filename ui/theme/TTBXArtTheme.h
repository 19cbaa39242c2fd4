#pragma once

#include <QColor>
#include <QPalette>
#include <QProxyStyle>
#include <array>
#include <cstdint>

// The fill, text and frame colour of an item; an invalid colour is "none".
struct TArtItemColors
{
    QColor Fill;
    QColor Text;
    QColor Frame;
};

// What decides the colours of a toolbar or menu item.
struct TArtItemState
{
    // An item of a pop-up menu (not shown as a toolbar item).
    bool InPopupMenu = false;
    // A toolbar embedded in another control.
    bool Embedded = false;
    bool Enabled = true;
    bool Hot = false;
    // A disabled item reached by the keyboard.
    bool KeyboardReached = false;
    bool Pushed = false;
    bool Checked = false;
    bool PopupOpen = false;
};

enum class TArtView : std::uint8_t { MenuBar, Toolbar, PopupMenu, PopupList, DockPanel, Other };

// The colours of the theme, computed from the system colours.
struct TArtThemeColors
{
    QColor MenuBarBackground;
    QColor ToolbarBackground;
    QColor PopupBackground;
    QColor DockPanelBackground;
    QColor PopupFrame;
    // Floating toolbars and dock panels: frame, caption fill and caption text
    // of an active (0) and an inactive (1) window.
    std::array<TArtItemColors, 2> FloatingToolbar;
    std::array<TArtItemColors, 2> FloatingDockPanel;
    QColor Gripper;
    QColor MenuSeparator;
    QColor ToolbarSeparator;
    QColor StatusBarFrame;
    std::array<TArtItemColors, 8> ToolbarRows;
    std::array<TArtItemColors, 4> MenuRows;
};

// The program's theme "ArtTheme" for toolbars, menus, dock panels and the
// status bar, over the platform's style.
class TTBXArtTheme : public QProxyStyle
{
    Q_OBJECT
public:
    static constexpr const char* ThemeName = "ArtTheme";
    static const QColor HotFill;
    static const QColor PushedFill;

    explicit TTBXArtTheme(QStyle* base = nullptr);

    // Fills the colour table from the palette's system colours; displays of
    // fewer than 12 bits per pixel get the plain system colours.
    void SetupColors(const QPalette& palette, int depth);
    const TArtThemeColors& Colors() const { return FColors; }

    TArtItemColors ItemColors(const TArtItemState& state) const;
    QColor ViewBackground(TArtView view) const;

    // (a * w + b * (100 - w) + 50) / 100 per channel; from w = 100 on the scale
    // is 1000.
    static QColor Mix(const QColor& a, const QColor& b, int weight);
    // The colour moved away from the background until their intensities differ
    // by at least the amount (0 to 255).
    static QColor Contrast(const QColor& color, const QColor& background, int amount);
    // Each channel raised by round(percent * 2.55), at most 255.
    static QColor Lighten(const QColor& color, int percent);

    void polish(QApplication* application) override;
    void unpolish(QApplication* application) override;
    void polish(QWidget* widget) override;
    // Follows changes of the system colours.
    bool eventFilter(QObject* watched, QEvent* event) override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    void FillItem(QPainter* painter, const QRect& rect, const TArtItemColors& colors) const;
    void DrawMenuItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void DrawGripper(const QStyleOption* option, QPainter* painter) const;
    void DrawMenuBarItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    static TArtItemState ItemState(const QStyleOption* option, bool inPopupMenu);

    TArtThemeColors FColors;
    // System colours the view backgrounds and embedded toolbars use.
    QColor FWindow;
    QColor FButtonFace;
    QColor FButtonShadow;
    QColor FWindowFrame;
};
