#pragma once

class QWidget;

// The free-form data-box filing: its window with two PDF documents, with the
// recipient drop-down open and, once sent, on its receipt tab; the progress
// window in the middle of a sending.
QWidget* CreateGeneralFilingSample();
QWidget* CreateGeneralRecipientSample();
QWidget* CreateGeneralReceiptSample();
QWidget* CreateGeneralProgressSample();
