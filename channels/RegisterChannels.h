#pragma once

#include <QString>

// The channels' part of the program's start: the HTTP transport, where the
// user's certificate stores live (under the data folder), the stored model's
// ports to the channels (the request of a filing, the logged-in user's
// certificate) and the offices' setups.
void RegisterChannels(const QString& dataFolder);
