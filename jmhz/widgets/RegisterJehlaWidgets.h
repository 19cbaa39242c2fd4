#pragma once

// Registers the channel's door with the shell (the creator with the display
// of its operation errors, and the listing's restoring of stored reports),
// the progress presenter of a sending, and the system clipboard for the
// identifiers copied from its pages.
void RegisterJehlaWidgets();
