/*
 * Hands SIGTERM, SIGINT and SIGHUP over to the Qt event loop through a socket pair. The first
 * signal makes the handler store its number and write it as one byte; the notifier on the read end
 * then wakes the loop, and ReadSignal emits from ordinary code, where locks and memory allocation
 * are allowed again. The pair and the replaced handlers are file-level variables because a signal
 * handler receives no object pointer.
 */
#include "foundation/system/TTerminationSignals.h"

#include "foundation/object/Exception.h"
#include "foundation/text/PureFormat.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array HandledSignals{SIGTERM, SIGINT, SIGHUP};

// What the handler may touch: the write end of the pair and whether a
// signal already came.
int WriteEnd = -1;
int ReadEnd = -1;
volatile std::sig_atomic_t Requested = 0;
std::array<struct sigaction, HandledSignals.size()> Replaced{};

extern "C" void HandleTerminationSignal(int signalNumber)
{
    // _exit may be called from a signal handler and runs no destructors or atexit functions, which
    // could hang again. A second SIGTERM, number 15, ends with code 143.
    if (Requested != 0)
        _exit(128 + signalNumber);
    Requested = signalNumber;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Nothing to do when the pair is full: one byte is enough to wake the loop.
    [[maybe_unused]] const ssize_t written = ::write(WriteEnd, &byte, 1);
}

} // namespace

TTerminationSignals::TTerminationSignals(QObject* parent) : QObject(parent)
{
    if (WriteEnd >= 0)
        throw EPureError(QStringLiteral("The termination signals are already handled."));
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0)
        throw EPureError(PureFormat(QStringLiteral("Cannot make the pipe of the termination signals: %s."),
                                    QString::fromLocal8Bit(std::strerror(errno))));
    WriteEnd = ends[0];
    ReadEnd = ends[1];
    Requested = 0;
    FNotifier = std::make_unique<QSocketNotifier>(ReadEnd, QSocketNotifier::Read);
    connect(FNotifier.get(), &QSocketNotifier::activated, this, &TTerminationSignals::ReadSignal);
    // The handlers go in last, when WriteEnd already holds an open descriptor for the first signal
    // to write to.
    struct sigaction action = {};
    action.sa_handler = HandleTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < HandledSignals.size(); ++i)
        ::sigaction(HandledSignals[i], &action, &Replaced[i]);
}

TTerminationSignals::~TTerminationSignals()
{
    for (std::size_t i = 0; i < HandledSignals.size(); ++i)
        ::sigaction(HandledSignals[i], &Replaced[i], nullptr);
    FNotifier.reset();
    ::close(WriteEnd);
    ::close(ReadEnd);
    WriteEnd = -1;
    ReadEnd = -1;
}

void TTerminationSignals::ReadSignal()
{
    unsigned char byte = 0;
    if (::read(ReadEnd, &byte, 1) != 1)
        return;
    Q_EMIT TerminationRequested(byte);
}
