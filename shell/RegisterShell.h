#pragma once

// Makes the shell's implementations the services the libraries below it ask
// for (the subjects manager); app/ calls it at start.
void RegisterShell();
