#pragma once

#include "foundation/object/TPureObject.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>

class YPureLog;

// Texts of references in messages and log lines.
QString ObjectToText(YPureObject* obj);
QString ObjectToText(const QObject* obj);
QString ClassToText(const QString& className);
QString InterfaceToText(YPureObject* intf);

// A + Separator + B when both are non-empty, else A + B.
QString JoinNonEmpty(const QString& a, const QString& separator, const QString& b);
QString AppendFormatted(const QString& prefix, const QString& separator, const QString& fmt,
                        std::initializer_list<TPureFormatArg> args);
QString FormatAndJoin(const QString& fmt, std::initializer_list<TPureFormatArg> args, const QString& separator,
                      const QString& text);

bool SameString(const QString& a, const QString& b, bool ignoreCase);
// The Czech locale's ordering (the program's users work in it): -1, 0 or 1.
int CompareLocaleStrings(const QString& a, const QString& b, bool ignoreCase);
// Without leading and trailing blanks and control characters.
QString TrimText(const QString& s);
QString TrimChars(const QString& s, const QString& chars);
QString ChangeCase(bool upper, const QString& s);

bool PureEquals(YPureObject* a, YPureObject* b);
// The golden-ratio bucket of a hash, in exact integer arithmetic so that every
// build picks the same bucket: Trunc(Frac(|Hash| * 0.6180339887) * BucketCount).
int HashIndex(int hash, int bucketCount);
// False when both are set; otherwise true with the order of the nil(s):
// -1 when only a is nil, 1 when only b is, 0 for both; nilOrder 1 negates it.
template <class A, class B>
bool CompareNils(const A& a, const B& b, int nilOrder, int& result)
{
    if (a && b)
        return false;
    result = !a ? (!b ? 0 : -1) : 1;
    if (nilOrder == 1)
        result = -result;
    return true;
}
PureRef<YPureWeakReference> WeakReferenceOf(YPureObject* obj);
PureRef<YPureObject> WeakReferenceTarget(YPureWeakReference* weak);

// Entity identifiers are raw byte strings: the hash is the first four bytes
// little-endian with the sign bit cleared; the text is two hex digits a byte.
int EntidHash(const QByteArray& bytes);
QString EntidToBase16(const QByteArray& bytes, bool upperCase);

// The system's ANSI code page (1250) at the edges where bytes are needed.
QByteArray AnsiEncode(const QString& text);
QString AnsiDecode(const QByteArray& bytes);

enum class TPureLogLevel : std::uint8_t { Error, Warning, Notice, Info, Progress, Debug, Trace };
QString PureLogLevelName(TPureLogLevel level);

// For branches over enumeration values that are not expected; does nothing.
inline void UnexpectedCase() {}

// The library's log module "Pure" and the application's "App".
const PureRef<YPureLog>& PureLog();
const PureRef<YPureLog>& AppLog();

// Text encodings the data buffers use.
class TEncoding
{
public:
    virtual ~TEncoding() = default;
    virtual int GetCodePage() const = 0;
    virtual QByteArray GetPreamble() const = 0;
    virtual QByteArray GetBytes(const QString& text) const = 0;
    virtual QString GetString(const QByteArray& bytes, qsizetype index, qsizetype count) const = 0;
};

class TUtf8Encoding : public TEncoding
{
public:
    int GetCodePage() const override { return 65001; }
    QByteArray GetPreamble() const override;
    QByteArray GetBytes(const QString& text) const override;
    QString GetString(const QByteArray& bytes, qsizetype index, qsizetype count) const override;
};

const TUtf8Encoding& Utf8Encoding();

// The one place an exception ends that nothing else caught: a posted task, a
// slot, a release in a destructor. The shell replaces the default (a log line
// in "App") by the message dialog.
using TExceptionHandler = std::function<void(const QString& sender, std::exception_ptr error)>;
void SetExceptionHandler(TExceptionHandler handler);
void HandleException(const QString& sender, std::exception_ptr error);
