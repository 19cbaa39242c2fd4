#pragma once

#include "foundation/object/TPureObject.h"

#include <QColor>
#include <QFont>
#include <QString>

// The application's look: its font and colours, and the light markup of
// texts for the user.
class YAppVisage : public virtual YPureObject
{
    PURE_INTERFACE("{3C7D0201-CD8E-4A53-8750-0A3341910F20}")
public:
    virtual int GetGap() = 0;
    virtual QColor GetSecondaryTextColor() = 0;
    // A font designed in "Segoe UI" takes the visage font when that differs.
    virtual void ApplyFont(QFont& font) = 0;
    // A height (negative: pixels of the character) scaled by the visage font
    // against the base height -12.
    virtual int ScaleFontHeight(int height) = 0;
};

// The shell creates one at start-up, calls ApplyToApplication and keeps it for
// the whole run.
//
// The Windows faces the program is designed in do not exist everywhere; they
// are mapped to free faces of similar shape and width in one table, as font
// substitutes, so that every font naming them (markup included) finds one.
class TAppVisage : public TPureObject, public virtual YAppVisage
{
    PURE_CLASS(TAppVisage, TPureObject, YAppVisage)
public:
    // Before Windows Vista the program font is "Tahoma" -11, otherwise
    // "Segoe UI" -12.
    explicit TAppVisage(bool vistaOrLater = IsVistaOrLater());

    int GetGap() override { return 1; }
    QColor GetSecondaryTextColor() override { return QColor(0x66, 0x66, 0x66); }
    void ApplyFont(QFont& font) override;
    int ScaleFontHeight(int height) override;
    QString GetDescription() override;

    const QFont& GetFont() const { return FFont; }
    // Gives the application the visage font for hints and menus, the theme
    // "ArtTheme" and the hint time of 15 seconds.
    void ApplyToApplication();

    // True on Windows Vista or later, and wherever there is no older Windows.
    static bool IsVistaOrLater();
    // Whether the font's face exists in a " Semibold" form.
    static bool HasSemiboldFace(const QFont& font);
    static void MakeSemibold(QFont& font);
    // "|" gives "<br>", "<distinct>" a semibold face (navy without one),
    // "<note>" grey (italic from Vista on); tags are matched ignoring case.
    static QString ExpandMarkup(const QString& text);
    static QString ExpandMarkup(const QString& text, bool vistaOrLater, bool hasSemibold);

    // The Windows height of a font: negative pixels of the character.
    static int FontHeight(const QFont& font);
    static void SetFontHeight(QFont& font, int height);
    // Registers the free faces that stand in for the Windows faces; repeated
    // calls do nothing.
    static void RegisterFontSubstitutes();

    // How long a hint stays shown.
    static constexpr int HintHidePause = 15000;

private:
    QFont FFont;
    bool FVistaOrLater;
};

// Markup wrappers for coloured texts.
QString InGreenFont(const QString& text);
QString InGrayFont(const QString& text);
QString InBlueFont(const QString& text);
QString InRedFont(const QString& text);
