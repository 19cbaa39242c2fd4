#pragma once

class QWidget;

// The preview window of an employer report: 0 an imported report before its
// check, on its overview page; 1 a report the check found faulty, on the
// check's protocol; 2 a stored report being processed, on its receipt, with
// the tabs of its two shipment protocols and its processing protocol shown.
QWidget* CreateJehlaPreviewSample(int scene);
