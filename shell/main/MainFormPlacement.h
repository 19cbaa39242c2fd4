#pragma once

#include "foundation/xml/TXmlDocument.h"
#include "ui/windows/TBaseForm.h"

#include <QList>
#include <QRect>

// Where the main window opens.
struct TFormPlacement
{
    QRect Bounds;
    bool Maximized = false;

    bool operator==(const TFormPlacement& other) const = default;
};

// A monitor: its whole area and its work area.
struct TMonitorArea
{
    QRect Geometry;
    QRect WorkArea;
};

// 1300 pixels wide on a work area wider than that, else 80 % of it; 80 % of
// its height; centred. Maximised when asked, or on a work area at most 1300
// pixels wide.
TFormPlacement DefaultPlacement(const QRect& workArea, bool maximize);

// The placement of "MainFormSetup" under root, on the monitor that holds the
// centre of the stored bounds (monitors: the primary first). The default
// placement on the primary monitor without the element, on the first run of
// a newer version, when no monitor holds the centre, or when a value is no
// integer; a stored maximised state opens maximised on its monitor.
TFormPlacement RestorePlacement(const TXmlNode& root, bool firstRunOfVersion, const QList<TMonitorArea>& monitors);

// Recreates "MainFormSetup" under root.
void SavePlacement(const TXmlNode& root, const QRect& bounds, TWindowState state);

// The monitors of the running desktop, the primary first.
QList<TMonitorArea> DesktopMonitors();
