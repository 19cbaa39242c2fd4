#pragma once

// Registers the windows of the filing framework that the stored model and
// the shell ask for: the kind dialog.
void RegisterFilingWindows();
