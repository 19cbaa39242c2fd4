/*
 * Translates the Windows-style names of system colours into colours of a Qt palette.
 * SystemColorFromName turns a text name into a TSystemColor, and SystemColor picks the palette
 * role that plays the same part, from the given palette or from the application's current one. The
 * palette is read at each call and nothing is kept, so a caller that stores the colours must ask
 * again after a palette change.
 */
#include "ui/theme/TSystemColors.h"

#include <QGuiApplication>
#include <QHash>

QColor SystemColor(TSystemColor color, const QPalette& palette)
{
    switch (color) {
    case TSystemColor::Background:
    case TSystemColor::AppWorkspace: return palette.color(QPalette::Dark);
    case TSystemColor::ActiveCaption:
    // The captions and borders name their colour group outright, so they stay active or inactive
    // whatever group the palette is currently set to; roles without a group follow the palette's
    // current one.
    case TSystemColor::ActiveBorder: return palette.color(QPalette::Active, QPalette::Highlight);
    case TSystemColor::InactiveCaption:
    case TSystemColor::InactiveBorder: return palette.color(QPalette::Inactive, QPalette::Mid);
    case TSystemColor::Menu:
    case TSystemColor::BtnFace: return palette.color(QPalette::Button);
    // Window is the ground behind editable text and lists, Base in Qt, and not the role
    // QPalette::Window. MenuText and WindowText use Text, the role that goes with Base.
    case TSystemColor::Window: return palette.color(QPalette::Base);
    case TSystemColor::WindowFrame:
    case TSystemColor::DkShadow3D: return palette.color(QPalette::Shadow);
    case TSystemColor::MenuText:
    case TSystemColor::WindowText: return palette.color(QPalette::Text);
    case TSystemColor::CaptionText: return palette.color(QPalette::Active, QPalette::HighlightedText);
    case TSystemColor::InactiveCaptionText: return palette.color(QPalette::Inactive, QPalette::WindowText);
    case TSystemColor::Highlight: return palette.color(QPalette::Highlight);
    case TSystemColor::HighlightText: return palette.color(QPalette::HighlightedText);
    case TSystemColor::BtnShadow: return palette.color(QPalette::Dark);
    case TSystemColor::GrayText: return palette.color(QPalette::Disabled, QPalette::Text);
    case TSystemColor::BtnText: return palette.color(QPalette::ButtonText);
    case TSystemColor::BtnHighlight: return palette.color(QPalette::Light);
    case TSystemColor::Light3D: return palette.color(QPalette::Midlight);
    case TSystemColor::InfoText: return palette.color(QPalette::ToolTipText);
    case TSystemColor::InfoBk: return palette.color(QPalette::ToolTipBase);
    }
    // Every enumerator returns above; this serves a value cast from outside the enumeration.
    return QColor(Qt::black);
}

QColor SystemColor(TSystemColor color)
{
    return SystemColor(color, QGuiApplication::palette());
}

bool SystemColorFromName(const QString& name, TSystemColor& color)
{
    static const QHash<QString, TSystemColor> Names = {
        {QStringLiteral("clbackground"), TSystemColor::Background},
        {QStringLiteral("clactivecaption"), TSystemColor::ActiveCaption},
        {QStringLiteral("clinactivecaption"), TSystemColor::InactiveCaption},
        {QStringLiteral("clmenu"), TSystemColor::Menu},
        {QStringLiteral("clwindow"), TSystemColor::Window},
        {QStringLiteral("clwindowframe"), TSystemColor::WindowFrame},
        {QStringLiteral("clmenutext"), TSystemColor::MenuText},
        {QStringLiteral("clwindowtext"), TSystemColor::WindowText},
        {QStringLiteral("clcaptiontext"), TSystemColor::CaptionText},
        {QStringLiteral("clactiveborder"), TSystemColor::ActiveBorder},
        {QStringLiteral("clinactiveborder"), TSystemColor::InactiveBorder},
        {QStringLiteral("clappworkspace"), TSystemColor::AppWorkspace},
        {QStringLiteral("clhighlight"), TSystemColor::Highlight},
        {QStringLiteral("clhighlighttext"), TSystemColor::HighlightText},
        {QStringLiteral("clbtnface"), TSystemColor::BtnFace},
        {QStringLiteral("clbtnshadow"), TSystemColor::BtnShadow},
        {QStringLiteral("clgraytext"), TSystemColor::GrayText},
        {QStringLiteral("clbtntext"), TSystemColor::BtnText},
        {QStringLiteral("clinactivecaptiontext"), TSystemColor::InactiveCaptionText},
        {QStringLiteral("clbtnhighlight"), TSystemColor::BtnHighlight},
        {QStringLiteral("cl3ddkshadow"), TSystemColor::DkShadow3D},
        {QStringLiteral("cl3dlight"), TSystemColor::Light3D},
        {QStringLiteral("clinfotext"), TSystemColor::InfoText},
        {QStringLiteral("clinfobk"), TSystemColor::InfoBk},
    };
    // The keys are lower case, so the name is lowered first: clBtnFace finds clbtnface. Plain
    // colour names such as clNavy are not in the table and give false, with the caller's color
    // left untouched.
    const auto found = Names.constFind(name.toLower());
    if (found == Names.constEnd())
        return false;
    color = *found;
    return true;
}
