#pragma once

class YJehlaOperationError;

// Shows the error in the program's message dialog as a warning: the title in
// bold over the text, the detail lines under "Podrobnosti pro odborníky".
// GUI thread only; workers hand their errors over first.
void ShowJehlaOperationErrorDialog(YJehlaOperationError* error);
