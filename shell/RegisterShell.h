#pragma once

// Makes the shell's implementations the services the libraries below it ask
// for (the subjects manager, the listing rows of new-style submissions and
// the commands of listed rows) and the main window's login dialog, new-form
// dialog and release notes; app/ calls it at start.
void RegisterShell();
