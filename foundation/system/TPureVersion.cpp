/*
 * Holds a four-part version number, reads it from text, compares it and writes it out. Both text
 * constructors share ParseVersion and differ only in raising or returning an empty reference on
 * bad text. The ordering tests and Equals all rest on CompareUpTo, which reads the other side
 * through its interface, so any implementation of YPureVersion can be compared.
 */
#include "foundation/system/TPureVersion.h"

#include "foundation/object/Pure.h"

#include <optional>

namespace {

using TVersionParts = std::array<int, 4>;

std::optional<TVersionParts> ParseVersion(const QString& text, const QString& separators)
{
    if (text.isEmpty())
        return std::nullopt;
    // Parts the text does not reach stay 0, so "1.2" gives 1, 2, 0, 0. Any character of separators
    // ends a part. An empty part fails, as in "1..2" or "1.", and reading stops after the fourth
    // part.
    TVersionParts parts{};
    qsizetype start = 0;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        qsizetype end = start;
        while (end < text.size() && !separators.contains(text[end]))
            ++end;
        bool ok = false;
        parts[index] = TrimText(text.mid(start, end - start)).toInt(&ok, 10);
        if (!ok)
            return std::nullopt;
        if (end >= text.size())
            break;
        start = end + 1;
    }
    return parts;
}

} // namespace

TPureVersion::TPureVersion(int major, int minor, int release, int build)
    : FParts{major, minor, release, build}
{
}

PureRef<YPureVersion> TPureVersion::CreateFromText(const QString& text, const QString& separators)
{
    const std::optional<TVersionParts> parts = ParseVersion(text, separators);
    if (!parts)
        throw EConvertError(
            PureFormat(QStringLiteral("Text \"%s\" can not convert to %s."), text, StaticClassName()));
    return PureNew<TPureVersion>((*parts)[0], (*parts)[1], (*parts)[2], (*parts)[3]);
}

PureRef<YPureVersion> TPureVersion::TryFromText(const QString& text, const QString& separators)
{
    const std::optional<TVersionParts> parts = ParseVersion(text, separators);
    if (!parts)
        return {};
    return PureNew<TPureVersion>((*parts)[0], (*parts)[1], (*parts)[2], (*parts)[3]);
}

int TPureVersion::GetPart(int index)
{
    if (index < 0 || index > 3)
        throw EPureError(PureFormat(QStringLiteral("Version part index %d is out of range 0..3."), index));
    return FParts[index];
}

int TPureVersion::CompareUpTo(YPureVersion* other, int n)
{
    // n is the last index compared, not a count: 1.2 against 1.3 is equal for n = 0 and less for n
    // = 1. A negative n compares nothing and gives 0. Callers must rule out a nil other first.
    for (int i = 0; i <= n; ++i) {
        const int mine = GetPart(i);
        const int theirs = other->GetPart(i);
        if (mine != theirs)
            return mine < theirs ? -1 : 1;
    }
    return 0;
}

bool TPureVersion::IsEqualUpTo(YPureVersion* other, int n)
{
    // A nil other makes this and the four tests below false, so "not less" does not imply "greater
    // or equal".
    return other && CompareUpTo(other, n) == 0;
}

bool TPureVersion::IsLessThan(YPureVersion* other, int n)
{
    return other && CompareUpTo(other, n) < 0;
}

bool TPureVersion::IsLessOrEqual(YPureVersion* other, int n)
{
    return other && CompareUpTo(other, n) <= 0;
}

bool TPureVersion::IsGreaterThan(YPureVersion* other, int n)
{
    return other && CompareUpTo(other, n) > 0;
}

bool TPureVersion::IsGreaterOrEqual(YPureVersion* other, int n)
{
    return other && CompareUpTo(other, n) >= 0;
}

QString TPureVersion::FormatVersion(const QString& pattern)
{
    return PureFormat(pattern, FParts[0], FParts[1], FParts[2], FParts[3]);
}

QString TPureVersion::ToString()
{
    QString text = PureFormat(QStringLiteral("%d.%.2d"), FParts[0], FParts[1]);
    // The third part is also written when only the fourth is set, to keep the places apart: 1, 2,
    // 0, 5 gives "1.02.000.0005", but 1, 2, 0, 0 just "1.02".
    if (FParts[2] != 0 || FParts[3] != 0)
        text += PureFormat(QStringLiteral(".%.3d"), FParts[2]);
    if (FParts[3] != 0)
        text += PureFormat(QStringLiteral(".%.4d"), FParts[3]);
    return text;
}

bool TPureVersion::Equals(YPureObject* other)
{
    if (!other)
        return false;
    const PureRef<YPureVersion> version = other->TryAs<YPureVersion>();
    return version && IsEqualUpTo(version.get(), 3);
}

int TPureVersion::Hash()
{
    // Unsigned addition wraps where int would overflow, and the mask keeps the result
    // non-negative. Equal versions get equal hashes, but so do 1.2 and 2.1, since order does not
    // count.
    unsigned sum = 0;
    for (int part : FParts)
        sum += static_cast<unsigned>(part);
    return static_cast<int>(sum & 0x7FFFFFFF);
}

PureRef<YPureCopyable> TPureVersion::Copy()
{
    // The copy is one more reference to this same object; no method here changes the parts after
    // construction.
    return PureRef<YPureCopyable>(this);
}
