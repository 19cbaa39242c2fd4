#pragma once

#include "foundation/object/TPureObject.h"

#include <functional>

// The worker threads of the employer-report channel. A run happens on a
// thread of its own, made for it and deleted when it has finished; its
// result is delivered on the GUI thread, through the one dispatcher, while
// the worker waits. Every path of a run ends in its delivery: an exception
// of the run becomes the unexpected-error operation error.
namespace JehlaWorkers {

// What a run computes on its thread: an answer or an operation error.
using TRun = std::function<PureRef<YPureObject>()>;
// Called on the GUI thread with the run's result; it resolves any weak
// reference itself. An exception here is shown as the unexpected error.
using TDelivery = std::function<void(YPureObject* result)>;

// Readies the channel's workers on the GUI thread before any starts: the XML
// library and the dispatcher. The program calls it once; so do the suites.
void Start();
// Starts a worker. Raises EPureError before Start.
void Run(TRun run, TDelivery delivery);
// Runs call on the GUI thread and waits until it has run: from a worker
// through the dispatcher, on the GUI thread at once. A call whose dispatcher
// is gone is dropped. The call must not raise.
void Synchronize(const std::function<void()>& call);
// The workers still running (GUI thread).
int RunningCount();
// On the GUI thread when the program quits, before the database closes:
// serves the workers' deliveries in a local event loop until every one has
// finished (the web calls' time-outs bound the wait), then takes the
// dispatcher down, so that a later delivery is dropped.
void WaitForAll();

} // namespace JehlaWorkers
