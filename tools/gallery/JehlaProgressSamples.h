#pragma once

class QWidget;

// The progress window of a data-box sending in the middle of its pass: two
// steps ended, the third running with the busy bar.
QWidget* CreateJehlaProgressSample();
