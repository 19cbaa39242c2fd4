#pragma once

#include <QString>
#include <cstdint>

class QObject;

// The severity of a check report, in ascending order.
enum TReportKind : std::uint8_t {
    rkNone = 0,
    rkInfo = 1,
    // The user may send the document after confirming.
    rkWarning = 2,
    // The document must be corrected before it is sent.
    rkError = 3,
};

// The severities a form control can be set to report: the range rkWarning..rkError
// of TReportKind.
enum class TErrorKind : std::uint8_t { rkWarning = ::rkWarning, rkError = ::rkError };

inline constexpr TReportKind ToReportKind(TErrorKind kind)
{
    return static_cast<TReportKind>(kind);
}

// What one form control found wrong with its content.
class TBlankReport
{
public:
    TBlankReport(TReportKind kind, const QObject* control, QString text)
        : Kind(kind), Text(std::move(text)), Control(control)
    {
    }

    TReportKind Kind;
    // The message shown to the user, in its final wording.
    QString Text;
    // Not owned; a drawn control as well as a windowed one.
    const QObject* Control;
    // The sort key of SortByTabOrder.
    int Order = 0;
};
