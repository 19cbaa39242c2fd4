#pragma once

// Makes the shell's implementations the services the libraries below it ask
// for (the subjects manager) and the main window's login dialog and release
// notes; app/ calls it at start.
void RegisterShell();
