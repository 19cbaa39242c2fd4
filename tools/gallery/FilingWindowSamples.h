#pragma once

class QWidget;

// Pictures of the filing windows taken during a sample send of a tax filing
// to a local EPO peer: the communication window in the middle of the send,
// the filing window on its editor, data-sentence and receipt tabs, and the
// processing results of a filing the authority refused, also in a window of
// the size a 1920 x 1080 screen gives with all three side bars open; the
// progress window of a long task.
QWidget* CreateCommunicatorSample();
QWidget* CreateFilingEditorSample();
QWidget* CreateFilingSentenceSample();
QWidget* CreateFilingReceiptSample();
QWidget* CreateFilingOutcomeSample();
QWidget* CreateFilingWideSample();
QWidget* CreateProgressSample();
