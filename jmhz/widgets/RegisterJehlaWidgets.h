#pragma once

// Registers the display of the channel's operation errors with the shell's
// port. The rest of the creator comes with the channel's entry; until then no
// file is a JMHZ report.
void RegisterJehlaWidgets();
