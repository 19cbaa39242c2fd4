#pragma once

#include "foundation/object/PureStorage.h"
#include "foundation/object/TPureObject.h"

#include <array>

// A version number of four parts, compared part by part. The comparisons look
// at parts 0..n only: n = 3 compares whole versions, n = 1 major and minor.
class YPureVersion : public virtual YPureObject
{
    PURE_INTERFACE("{5D614A25-7115-43F4-8994-4CC569C16112}")
public:
    virtual int GetMajor() = 0;
    virtual int GetMinor() = 0;
    virtual int GetRelease() = 0;
    virtual int GetBuild() = 0;
    // 0 major, 1 minor, 2 release, 3 build; other indexes raise EPureError.
    virtual int GetPart(int index) = 0;
    // All comparisons are false against nil.
    virtual bool IsEqualUpTo(YPureVersion* other, int n) = 0;
    virtual bool IsLessThan(YPureVersion* other, int n) = 0;
    virtual bool IsLessOrEqual(YPureVersion* other, int n) = 0;
    virtual bool IsGreaterThan(YPureVersion* other, int n) = 0;
    virtual bool IsGreaterOrEqual(YPureVersion* other, int n) = 0;
    virtual bool IsNewerThan(YPureVersion* other, int n) = 0;
    virtual bool IsNewerOrEqual(YPureVersion* other, int n) = 0;
    virtual bool IsOlderThan(YPureVersion* other, int n) = 0;
    virtual bool IsOlderOrEqual(YPureVersion* other, int n) = 0;
    // PureFormat of pattern with the four parts, e.g. "%d.%.2d.%.3d.%.4d".
    virtual QString FormatVersion(const QString& pattern) = 0;
};

// An immutable version value, printed in the program's short form: 6.11.201
// for 6.11.201.0, 4.90 for 4.90.0.0, 6.10.000.0005 for 6.10.0.5.
class TPureVersion : public TPureObject, public virtual YPureVersion, public virtual YPureCopyable
{
    PURE_CLASS(TPureVersion, TPureObject, YPureVersion, YPureCopyable)
public:
    TPureVersion(int major, int minor, int release, int build);

    // Splits text at any of the characters of separators; missing parts are
    // 0, parts after the fourth are ignored. An empty text or a part that is
    // not a decimal integer raises EConvertError.
    static PureRef<YPureVersion> CreateFromText(const QString& text, const QString& separators);
    // The same, nil instead of the error.
    static PureRef<YPureVersion> TryFromText(const QString& text, const QString& separators);

    int GetMajor() override { return FParts[0]; }
    int GetMinor() override { return FParts[1]; }
    int GetRelease() override { return FParts[2]; }
    int GetBuild() override { return FParts[3]; }
    int GetPart(int index) override;
    bool IsEqualUpTo(YPureVersion* other, int n) override;
    bool IsLessThan(YPureVersion* other, int n) override;
    bool IsLessOrEqual(YPureVersion* other, int n) override;
    bool IsGreaterThan(YPureVersion* other, int n) override;
    bool IsGreaterOrEqual(YPureVersion* other, int n) override;
    bool IsNewerThan(YPureVersion* other, int n) override { return IsGreaterThan(other, n); }
    bool IsNewerOrEqual(YPureVersion* other, int n) override { return IsGreaterOrEqual(other, n); }
    bool IsOlderThan(YPureVersion* other, int n) override { return IsLessThan(other, n); }
    bool IsOlderOrEqual(YPureVersion* other, int n) override { return IsLessOrEqual(other, n); }
    QString FormatVersion(const QString& pattern) override;

    QString ToString() override;
    bool Equals(YPureObject* other) override;
    int Hash() override;
    PureRef<YPureCopyable> Copy() override;

private:
    // The sign of the first difference in parts 0..n: -1 when this version
    // is lower, 1 when higher, 0 when they are all equal.
    int CompareUpTo(YPureVersion* other, int n);

    std::array<int, 4> FParts;
};
