#pragma once

class QWidget;

// The road-tax return's pages as the editor shows them, filled as a
// haulier's supplementary return of 45 vehicles: 0 the header, 1 the first
// vehicles page (40 lines), 2 section III, 3 the file attachments.
QWidget* CreateSildaPageSample(int page);
