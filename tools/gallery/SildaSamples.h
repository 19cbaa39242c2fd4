#pragma once

class QString;
class QWidget;

// The road-tax return's pages as the editor shows them, filled as a
// haulier's supplementary return of 45 vehicles: 0 the header, 1 the first
// vehicles page (40 lines), 2 section III, 3 the file attachments.
QWidget* CreateSildaPageSample(int page);
// A return of an older period ("MFDS_SILDA_2021", "MFDS_SILDA_2016",
// "MFDS_SILDA_2015") of 12 vehicles and two advances: 0 the header, 1 the
// vehicles page, 2 section III.
QWidget* CreateOlderSildaPageSample(const QString& identifier, int page);
