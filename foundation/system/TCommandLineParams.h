#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The program's command line: item 0 is the program's full path, the
// arguments follow. Switches are looked up by file-name masks.
class TCommandLineParams
{
public:
    // The running process's command line, read at every call.
    TCommandLineParams() = default;
    // A given command line, item 0 being the program's path.
    explicit TCommandLineParams(QStringList items) : FItems(std::move(items)) {}

    // An empty text for an index with no item.
    QString GetParam(int index) const;
    QString GetProgramName() const { return GetParam(0); }
    // The number of arguments after the program's path.
    int GetCount() const;

    // The index of the first item from startIndex on that matches mask, -1
    // when none. Masks know "*", "?" and "[...]" (a set or range, "!" first
    // for its complement) and ignore letter case; a "[" without its "]"
    // raises EConvertError when matching reaches it.
    int FindParam(const QString& mask, int startIndex) const;
    bool HasParam(const QString& mask, int startIndex) const { return FindParam(mask, startIndex) != -1; }

    // Only the first argument is ever taken as the document to open.
    bool FirstParamIsFile() const;
    QString GetFileParam() const;

private:
    QStringList Items() const;

    std::optional<QStringList> FItems;
};
