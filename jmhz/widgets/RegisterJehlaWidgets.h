#pragma once

// Registers the display of the channel's operation errors with the shell's
// port, and the system clipboard for the identifiers copied from its pages. The rest of the creator comes with the channel's entry; until then no
// file is a JMHZ report.
void RegisterJehlaWidgets();
