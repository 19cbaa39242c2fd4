/*
 * Gives the application its font, theme and hint time, and turns light text markup into rich text.
 * Substitutes for the Windows faces are registered before the constructor sets the font and before
 * a semibold face is looked up, because look-up answers are kept for the whole run. Font sizes
 * pass between the methods as negative pixel heights, scaled from the design base to the font in
 * use. The font look-ups need a QGuiApplication to exist first.
 */
#include "ui/theme/TAppVisage.h"

#include "ui/theme/TTBXArtTheme.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QHash>
#include <QWidget>
#include <cmath>
#include <mutex>

namespace {

const QString SegoeUi = QStringLiteral("Segoe UI");
const QString Tahoma = QStringLiteral("Tahoma");
const QString SemiboldSuffix = QStringLiteral(" Semibold");
constexpr int BaseFontHeight = -12;
constexpr int OldFontHeight = -11;

// The Windows faces and the free faces of similar shape and width that stand
// in for them where they are not installed.
struct TFontSubstitute
{
    QString Windows;
    QString Free;
};
// Substitution goes by the whole family name, so the semibold face needs a row of its own beside
// the plain one.
const TFontSubstitute FontSubstitutes[] = {
    {QStringLiteral("Segoe UI"), QStringLiteral("Open Sans")},
    {QStringLiteral("Segoe UI Semibold"), QStringLiteral("Open Sans Semibold")},
    {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")},
};

// A family also counts as present when only a substitute of it is installed, so the answer depends
// on RegisterFontSubstitutes having run.
bool LookUpFamily(const QString& family)
{
    if (QFontDatabase::hasFamily(family))
        return true;
    const QStringList substitutes = QFont::substitutes(family);
    return std::any_of(substitutes.cbegin(), substitutes.cend(),
                       [](const QString& substitute) { return QFontDatabase::hasFamily(substitute); });
}

// Each look-up runs the whole font configuration; the tree asks it for every
// node it measures and paints. The faces of a running program do not change.
bool FamilyExists(const QString& family)
{
    static std::mutex guard;
    static QHash<QString, bool> known;
    // The lock is held during the look-up too, so threads asking for the same new family run it
    // once.
    const std::lock_guard<std::mutex> lock(guard);
    const auto found = known.constFind(family);
    if (found != known.cend())
        return *found;
    return known[family] = LookUpFamily(family);
}

// Widgets that set no hint time of their own keep hints for the program's
// pause.
class THintPauseFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter runs before the widget gets the event, so the pause already holds for the
        // hint about to appear. Returning false lets the widget go on to show it.
        if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->toolTipDuration() < 0)
                widget->setToolTipDuration(TAppVisage::HintHidePause);
        }
        return false;
    }
};

QString InFont(const QString& attributes, const QString& text)
{
    // Both values go in with one arg call, so a %1 or %2 inside the text stays as it is.
    return QStringLiteral("<font %1>%2</font>").arg(attributes, text);
}

} // namespace

TAppVisage::TAppVisage(bool vistaOrLater) : FVistaOrLater(vistaOrLater)
{
    RegisterFontSubstitutes();
    FFont.setFamily(vistaOrLater ? SegoeUi : Tahoma);
    SetFontHeight(FFont, vistaOrLater ? BaseFontHeight : OldFontHeight);
}

void TAppVisage::ApplyFont(QFont& font)
{
    // Only fonts designed in the base face change, and only when the visage font is another one:
    // with Tahoma -11, Segoe UI -16 becomes Tahoma -15, from -16 * -11 / -12 = -14.67.
    if (font.family().compare(SegoeUi, Qt::CaseInsensitive) != 0 ||
        FFont.family().compare(SegoeUi, Qt::CaseInsensitive) == 0)
        return;
    font.setFamily(FFont.family());
    SetFontHeight(font, ScaleFontHeight(FontHeight(font)));
    if (!FVistaOrLater)
        font.setItalic(false);
}

int TAppVisage::ScaleFontHeight(int height)
{
    return static_cast<int>(std::lround(double(height) * FontHeight(FFont) / BaseFontHeight));
}

QString TAppVisage::GetDescription()
{
    return PureFormat(QStringLiteral("%s %d"), FFont.family(), FontHeight(FFont));
}

void TAppVisage::ApplyToApplication()
{
    // Forms are designed in the program font, so it is the application's font.
    QApplication::setFont(FFont);
    // The call without a class comes first because it clears the fonts set per class. These
    // classes can have a platform font of their own, which would otherwise win.
    for (const char* className : {"QToolTip", "QMenu", "QMenuBar", "QToolBar", "QAbstractItemView"})
        QApplication::setFont(FFont, className);
    QApplication::setStyle(new TTBXArtTheme());
    // Qt owns the style and qApp the filter. A repeated call replaces the style but must not stack
    // a second filter.
    static std::once_flag filterInstalled;
    std::call_once(filterInstalled, [] { qApp->installEventFilter(new THintPauseFilter(qApp)); });
}

bool TAppVisage::IsVistaOrLater()
{
    // Qt 6 runs on no Windows older than Vista, and other systems have none.
    return true;
}

bool TAppVisage::HasSemiboldFace(const QFont& font)
{
    // FamilyExists would keep a false answer for good if it were asked before the substitutes are
    // registered.
    RegisterFontSubstitutes();
    return FamilyExists(font.family() + SemiboldSuffix);
}

void TAppVisage::MakeSemibold(QFont& font)
{
    if (HasSemiboldFace(font))
        font.setFamily(font.family() + SemiboldSuffix);
}

QString TAppVisage::ExpandMarkup(const QString& text)
{
    return ExpandMarkup(text, IsVistaOrLater(), HasSemiboldFace(QFont(SegoeUi)));
}

QString TAppVisage::ExpandMarkup(const QString& text, bool vistaOrLater, bool hasSemibold)
{
    QString markup = text;
    markup.replace(u'|', QStringLiteral("<br>"));
    markup.replace(QStringLiteral("<distinct>"),
                   hasSemibold ? QStringLiteral("<font face=\"Segoe UI Semibold\">")
                               : QStringLiteral("<font color=\"clNavy\">"),
                   Qt::CaseInsensitive);
    markup.replace(QStringLiteral("</distinct>"), QStringLiteral("</font>"), Qt::CaseInsensitive);
    markup.replace(QStringLiteral("<note>"),
                   vistaOrLater ? QStringLiteral("<font color=\"clGray\"><i>") : QStringLiteral("<font color=\"clGray\">"),
                   Qt::CaseInsensitive);
    markup.replace(QStringLiteral("</note>"), vistaOrLater ? QStringLiteral("</i></font>") : QStringLiteral("</font>"),
                   Qt::CaseInsensitive);
    return markup;
}

int TAppVisage::FontHeight(const QFont& font)
{
    if (font.pixelSize() > 0)
        return -font.pixelSize();
    // A font set in points has no pixel size, so points are converted at 96 dots per inch: 9 * 96
    // / 72 gives -12.
    return -static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0));
}

void TAppVisage::SetFontHeight(QFont& font, int height)
{
    // QFont takes only positive pixel sizes, so the sign is dropped here and FontHeight puts it
    // back.
    font.setPixelSize(std::abs(height));
}

void TAppVisage::RegisterFontSubstitutes()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        for (const TFontSubstitute& substitute : FontSubstitutes)
            if (!QFontDatabase::hasFamily(substitute.Windows))
                QFont::insertSubstitution(substitute.Windows, substitute.Free);
    });
}

QString InGreenFont(const QString& text)
{
    return InFont(QStringLiteral("color=\"#007000\""), text);
}

QString InGrayFont(const QString& text)
{
    return InFont(QStringLiteral("color=\"clGray\""), text);
}

QString InBlueFont(const QString& text)
{
    return InFont(QStringLiteral("color=\"#0000A4\""), text);
}

QString InRedFont(const QString& text)
{
    return InFont(QStringLiteral("color=\"#B30404\""), text);
}
