/*
 * Works out where the main window opens and stores where it was. RestorePlacement() reads what
 * SavePlacement() wrote and checks it against a monitor list such as the one from
 * DesktopMonitors(). Whatever cannot be used leads to DefaultPlacement(), so the caller always
 * gets a placement.
 */
#include "shell/main/MainFormPlacement.h"

#include "foundation/log/TPureLog.h"
#include "foundation/object/Pure.h"
#include "foundation/xml/MsXml.h"

#include <QGuiApplication>
#include <QScreen>
#include <optional>

namespace {

const QString SetupElement = QStringLiteral("MainFormSetup");
constexpr int WideWorkArea = 1300;

// Multiplied first, then divided, to the nearest integer.
int EightyPercent(int value)
{
    // Adding 500 rounds to the nearest: 1366 gives 1093300 / 1000 = 1093, where 80 % is 1092.8.
    return (value * 800 + 500) / 1000;
}

std::optional<int> ReadInteger(const TXmlNode& element, const QString& name)
{
    bool ok = false;
    // Blanks around the number are accepted, but an empty text or "12.5" is not.
    const int value = element.GetAttribute(name).trimmed().toInt(&ok);
    if (ok)
        return value;
    AppLog()->WarningFmt(QStringLiteral("The main window's stored %s \"%s\" is no integer; the default placement applies."),
                         name, element.GetAttribute(name));
    return std::nullopt;
}

} // namespace

TFormPlacement DefaultPlacement(const QRect& workArea, bool maximize)
{
    const int w = workArea.width();
    const int h = workArea.height();
    // A work area of 1920 x 1040 at the origin gives 1300 x 832 at (310, 104), not maximised. One
    // 1280 wide gives a width of 1024 and opens maximised.
    const int width = w > WideWorkArea ? WideWorkArea : EightyPercent(w);
    const int height = EightyPercent(h);
    return {QRect(workArea.left() + (w - width) / 2, workArea.top() + (h - height) / 2, width, height),
            maximize || w <= WideWorkArea};
}

TFormPlacement RestorePlacement(const TXmlNode& root, bool firstRunOfVersion, const QList<TMonitorArea>& monitors)
{
    // With no monitors listed, an assumed area of 1024 x 768 stands in for the primary one.
    const QRect primary = monitors.isEmpty() ? QRect(0, 0, 1024, 768) : monitors.first().WorkArea;
    const TXmlNode element = root ? root.SelectSingleNode(SetupElement) : TXmlNode();
    if (!element || firstRunOfVersion)
        return DefaultPlacement(primary, false);
    const auto left = ReadInteger(element, QStringLiteral("Left"));
    // Each value is read only if the one before it was valid, so at most one warning is logged and
    // a valid height proves all four.
    const auto top = left ? ReadInteger(element, QStringLiteral("Top")) : std::nullopt;
    const auto width = top ? ReadInteger(element, QStringLiteral("Width")) : std::nullopt;
    const auto height = width ? ReadInteger(element, QStringLiteral("Height")) : std::nullopt;
    if (!height)
        return DefaultPlacement(primary, false);
    const QRect bounds(*left, *top, *width, *height);
    for (const TMonitorArea& monitor : monitors) {
        // The whole monitor area counts, so a centre under a task bar still matches.
        if (!monitor.Geometry.contains(bounds.center()))
            continue;
        // For a maximised window the stored bounds only choose the monitor; its normal bounds
        // become the default ones there.
        if (element.GetAttribute(QStringLiteral("State")).compare(QStringLiteral("Maximized"), Qt::CaseInsensitive) == 0)
            return DefaultPlacement(monitor.WorkArea, true);
        // Only the centre was checked, so the bounds are returned as stored even if they reach
        // past the monitor's edge.
        return {bounds, false};
    }
    return DefaultPlacement(primary, false);
}

void SavePlacement(const TXmlNode& root, const QRect& bounds, TWindowState state)
{
    TXmlNode element = XmlSelectNode(root, SetupElement, TXmlSelectMode::Recreate);
    element.SetAttribute(QStringLiteral("Left"), QString::number(bounds.left()));
    element.SetAttribute(QStringLiteral("Top"), QString::number(bounds.top()));
    element.SetAttribute(QStringLiteral("Width"), QString::number(bounds.width()));
    element.SetAttribute(QStringLiteral("Height"), QString::number(bounds.height()));
    element.SetAttribute(QStringLiteral("State"), WindowStateToText(state));
}

QList<TMonitorArea> DesktopMonitors()
{
    QList<TMonitorArea> monitors;
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Without a primary screen nothing is put first. The loop below skips the primary so that it
    // is not listed twice.
    if (primary)
        monitors.append({primary->geometry(), primary->availableGeometry()});
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            monitors.append({screen->geometry(), screen->availableGeometry()});
    return monitors;
}
