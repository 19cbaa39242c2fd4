#pragma once

// The channels' windows for the headless channels: the certificate details
// and the password query of private keys.
void RegisterChannelWidgets();
