#pragma once

#include <QObject>
#include <memory>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP as a request to end, delivered on the thread
// that made the object once its event loop runs: a desktop logout, a system
// shutdown or a plain kill then end the program as its own close would. A
// second signal while that close is still running ends the process at once
// (exit code 128 + the signal), so that a close that hangs cannot keep the
// process alive. One object at a time; it puts back the handlers it
// replaced when it goes.
class TTerminationSignals : public QObject
{
    Q_OBJECT
public:
    // Raises EPureError when another object is alive or the handlers cannot
    // be installed.
    explicit TTerminationSignals(QObject* parent = nullptr);
    ~TTerminationSignals() override;

Q_SIGNALS:
    void TerminationRequested(int signalNumber);

private:
    void ReadSignal();

    std::unique_ptr<QSocketNotifier> FNotifier;
};
