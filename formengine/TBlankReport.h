#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// The check reports the form controls fill; the filing core defines them for
// the whole program (filing/TBlankReport.h, filing/TBlankReportList.h), this
// is their shape until it lands.

enum TReportKind : std::uint8_t { rkNone = 0, rkInfo = 1, rkWarning = 2, rkError = 3 };

// The severities a form control can be set to report.
enum class TErrorKind : std::uint8_t { rkWarning = ::rkWarning, rkError = ::rkError };

inline constexpr TReportKind ToReportKind(TErrorKind kind)
{
    return static_cast<TReportKind>(kind);
}

class TBlankReport
{
public:
    TBlankReport(TReportKind kind, const QObject* control, QString text)
        : Kind(kind), Text(std::move(text)), Control(control)
    {
    }

    TReportKind Kind;
    QString Text;
    const QObject* Control;
    int Order = 0;
};

class TBlankReportList
{
public:
    int GetCount() const { return static_cast<int>(FItems.size()); }
    TBlankReport& Items(int index) const { return *FItems.at(static_cast<std::size_t>(index)); }
    void Add(std::unique_ptr<TBlankReport> report) { FItems.push_back(std::move(report)); }

private:
    std::vector<std::unique_ptr<TBlankReport>> FItems;
};
