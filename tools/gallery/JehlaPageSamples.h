#pragma once

class QWidget;

// The employer report's pages in their browser frame: 0 a receipt of a
// partly accepted report with errors and assigned identifiers, 1 the online
// check's protocol, 2 a raw shipment protocol shown as text.
QWidget* CreateJehlaPageSample(int page);
