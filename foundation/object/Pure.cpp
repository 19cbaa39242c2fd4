/*
 * Gathers the small services the rest of the library leans on: text forms, joining, trimming and
 * comparing, bucket choice for hashing, encodings, the shared logs and the last stop for
 * exceptions. The logs, the encoding and the exception handler live in function-local statics, so
 * they come into being on first use, whatever the order of start-up. HandleException drops
 * cancellations and sends the rest to the registered handler, or to the "App" log while none is
 * set.
 */
#include "foundation/object/Pure.h"

#include "foundation/log/TPureLog.h"

#include <QCollator>
#include <QLocale>
#include <QMutex>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cstdlib>

QString ObjectToText(YPureObject* obj)
{
    return obj ? obj->ToString() : QStringLiteral("nil");
}

QString ObjectToText(const QObject* obj)
{
    return PureFormat(QStringLiteral("%s"), obj);
}

QString ClassToText(const QString& className)
{
    return className.isEmpty() ? QStringLiteral("nil") : className;
}

QString InterfaceToText(YPureObject* intf)
{
    return ObjectToText(intf);
}

// The separator appears only between two non-empty texts: "a" and "" joined by ", " give "a".
// AppendFormatted and FormatAndJoin rely on this when a format yields nothing.
QString JoinNonEmpty(const QString& a, const QString& separator, const QString& b)
{
    if (!a.isEmpty() && !b.isEmpty())
        return a + separator + b;
    return a + b;
}

QString AppendFormatted(const QString& prefix, const QString& separator, const QString& fmt,
                        std::initializer_list<TPureFormatArg> args)
{
    return JoinNonEmpty(prefix, separator, PureFormat(fmt, args));
}

QString FormatAndJoin(const QString& fmt, std::initializer_list<TPureFormatArg> args, const QString& separator,
                      const QString& text)
{
    return JoinNonEmpty(PureFormat(fmt, args), separator, text);
}

// Compares character codes without regard to language, unlike CompareLocaleStrings, which is meant
// for sorting.
bool SameString(const QString& a, const QString& b, bool ignoreCase)
{
    return a.compare(b, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

// Sorts by Czech rules whatever the system locale. Each thread keeps one collator per case mode,
// so no call has to change a collator's settings.
int CompareLocaleStrings(const QString& a, const QString& b, bool ignoreCase)
{
    // A collator is costly to make and not safe to share between threads.
    thread_local QCollator exact = [] {
        QCollator c(QLocale(QLocale::Czech, QLocale::Czechia));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    thread_local QCollator folded = [] {
        QCollator c(QLocale(QLocale::Czech, QLocale::Czechia));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int r = (ignoreCase ? folded : exact).compare(a, b);
    // Reduces the collator's result to exactly -1, 0 or 1.
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

namespace {

// Covers the space and all codes below it, such as tabs and line ends; a no-break space (U+00A0)
// is kept.
bool IsBlankOrControl(QChar c)
{
    return c.unicode() <= u' ';
}

} // namespace

QString TrimText(const QString& s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && IsBlankOrControl(s[from]))
        ++from;
    // Stopping at from makes an all-blank text come out empty instead of crossing over.
    while (to > from && IsBlankOrControl(s[to - 1]))
        --to;
    return s.mid(from, to - from);
}

// Takes chars as a set, not as a prefix or suffix: "xyabx" trimmed with "yx" gives "ab".
QString TrimChars(const QString& s, const QString& chars)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && chars.contains(s[from]))
        ++from;
    while (to > from && chars.contains(s[to - 1]))
        --to;
    return s.mid(from, to - from);
}

QString ChangeCase(bool upper, const QString& s)
{
    return upper ? s.toUpper() : s.toLower();
}

// Nil equals only nil. When a is set, its Equals decides and must cope with a nil b.
bool PureEquals(YPureObject* a, YPureObject* b)
{
    if (!a)
        return !b;
    return a->Equals(b);
}

// Multiplicative hashing in whole numbers, free of floating-point rounding. With 10 buckets, hash
// 1 has the fraction 0.6180339887 and lands in bucket 6; hash 2 has 0.2360679774 and lands in
// bucket 2. A positive bucketCount gives an index from 0 to bucketCount - 1, and a hash and its
// negative share a bucket.
int HashIndex(int hash, int bucketCount)
{
    // 0.6180339887 = 6180339887 / 10^10 exactly, so the fraction of
    // |hash| * 0.6180339887 is (|hash| * 6180339887 mod 10^10) / 10^10.
    constexpr unsigned __int128 Numerator = 6180339887ULL;
    constexpr unsigned __int128 Denominator = 10000000000ULL;
    // Widened before taking the absolute value, since the magnitude of the smallest int does not
    // fit an int.
    const unsigned __int128 product = static_cast<unsigned __int128>(std::llabs(static_cast<long long>(hash))) * Numerator;
    const unsigned __int128 fraction = product % Denominator;
    return static_cast<int>(fraction * static_cast<unsigned __int128>(bucketCount) / Denominator);
}

PureRef<YPureWeakReference> WeakReferenceOf(YPureObject* obj)
{
    return obj ? obj->GetWeakReference() : PureRef<YPureWeakReference>();
}

PureRef<YPureObject> WeakReferenceTarget(YPureWeakReference* weak)
{
    return weak ? weak->GetTarget() : PureRef<YPureObject>();
}

QByteArray AnsiEncode(const QString& text)
{
    QStringEncoder encoder("windows-1250");
    return encoder.encode(text);
}

QString AnsiDecode(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1250");
    return decoder.decode(bytes);
}

// Reads up to four leading bytes, lowest first: the bytes 01 02 give 0x0201, or 513. Ids that
// differ only after the fourth byte collide, and an empty id gives 0.
int EntidHash(const QByteArray& bytes)
{
    std::uint32_t value = 0;
    // The step through uint8_t keeps a byte of 0x80 or more from sign-extending over the higher
    // bits.
    for (qsizetype i = 0; i < std::min<qsizetype>(bytes.size(), 4); ++i)
        value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i])) << (8 * i);
    // Clearing the top bit keeps the result non-negative.
    return static_cast<int>(value & 0x7FFFFFFF);
}

QString EntidToBase16(const QByteArray& bytes, bool upperCase)
{
    if (bytes.isEmpty())
        throw EPureError(QStringLiteral("EntidToBase16: Can not convert NULL to Base16."));
    const QString hex = QString::fromLatin1(bytes.toHex());
    return upperCase ? hex.toUpper() : hex;
}

QString PureLogLevelName(TPureLogLevel level)
{
    static const QString names[] = {QStringLiteral("Error"),    QStringLiteral("Warning"), QStringLiteral("Notice"),
                                    QStringLiteral("Info"),     QStringLiteral("Progress"), QStringLiteral("Debug"),
                                    QStringLiteral("Trace")};
    // The level's number is the index, so the names must stay in the enum's order; numbers above 6
    // read as "Trace".
    return names[std::min<int>(static_cast<int>(level), 6)];
}

const PureRef<YPureLog>& PureLog()
{
    static const PureRef<YPureLog> log = PureNew<TPureLog>(QStringLiteral("Pure"));
    return log;
}

const PureRef<YPureLog>& AppLog()
{
    static const PureRef<YPureLog> log = PureNew<TPureLog>(QStringLiteral("App"));
    return log;
}

QByteArray TUtf8Encoding::GetPreamble() const
{
    // The UTF-8 byte order mark. GetBytes does not add it, so a writer that wants it must put it
    // first.
    return QByteArray("\xEF\xBB\xBF", 3);
}

QByteArray TUtf8Encoding::GetBytes(const QString& text) const
{
    return text.toUtf8();
}

// The range must lie within bytes and should not split a multi-byte character, which would decode
// to replacement characters.
QString TUtf8Encoding::GetString(const QByteArray& bytes, qsizetype index, qsizetype count) const
{
    return QString::fromUtf8(bytes.constData() + index, count);
}

const TUtf8Encoding& Utf8Encoding()
{
    static const TUtf8Encoding encoding;
    return encoding;
}

namespace {

QMutex& HandlerLock()
{
    static QMutex lock;
    return lock;
}

TExceptionHandler& CurrentHandler()
{
    static TExceptionHandler handler;
    return handler;
}

// Rethrowing is how the object behind an exception_ptr is reached; the second catch covers thrown
// values not derived from std::exception.
void LogException(const QString& sender, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        AppLog()->ErrorFmt(QStringLiteral("Unhandled %s from %s: %s"), ExceptionClassName(e), sender,
                           ExceptionMessage(e));
    } catch (...) {
        AppLog()->ErrorFmt(QStringLiteral("Unhandled unknown exception from %s"), sender);
    }
}

} // namespace

void SetExceptionHandler(TExceptionHandler handler)
{
    QMutexLocker locker(&HandlerLock());
    // An empty handler brings back plain logging.
    CurrentHandler() = std::move(handler);
}

void HandleException(const QString& sender, std::exception_ptr error)
{
    // Rethrown only to learn the type: EAbort ends here in silence, while the empty catch lets
    // everything else go on to the handler below.
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return;
    } catch (...) {
    }
    TExceptionHandler handler;
    {
        // The handler is copied under the lock and called outside it, so it may itself reach
        // HandleException or SetExceptionHandler without deadlock.
        QMutexLocker locker(&HandlerLock());
        handler = CurrentHandler();
    }
    if (handler)
        handler(sender, error);
    else
        LogException(sender, error);
}
