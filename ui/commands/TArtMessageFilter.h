#pragma once

#include <QObject>
#include <chrono>
#include <optional>

// Swallows the left-button press and release that closed a popup without a
// choice, so that the click does not reach the control below (and, say,
// reopen the popup at once). The first left-button release ends the
// suppression.
class TArtMessageFilter : public QObject
{
    Q_OBJECT
public:
    using TClock = std::chrono::steady_clock;

    explicit TArtMessageFilter(QObject* parent);

    // Unset: nothing is suppressed.
    std::optional<TClock::time_point> Deadline;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The application's filter; nil until the first SuppressMouseClicks.
TArtMessageFilter* ArtMessageFilter();

// Left-button presses and releases in the next 250 ms are not delivered.
void SuppressMouseClicks();
