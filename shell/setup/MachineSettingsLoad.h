#pragma once

// Takes what the machine-wide settings give the channels and the help menu:
// the trusted roots, the authorities' endpoint hosts, the web-call library's
// transport limits, the help menu's addresses and what the update agent is
// told. Read once at start.
void LoadMachineSettings();
