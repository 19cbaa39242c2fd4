// Version texts: a text reads as a version exactly when it does not raise the
// conversion error; a version survives its printed forms; comparisons of two
// versions agree with each other at every depth.
//
// Input: the version text, a line break, the separators (default "."), a line
// break, a second version text.

#include "FuzzSupport.h"

#include "foundation/object/Exception.h"
#include "foundation/system/TPureVersion.h"

namespace {

// Reads the text in both ways and holds the results against each other: a null from TryFromText
// must go with an EConvertError from CreateFromText, and a version must equal the one created. The
// null is handed on, so a caller tests the result before using it.
PureRef<YPureVersion> Read(const QString& text, const QString& separators)
{
    const PureRef<YPureVersion> tried = TPureVersion::TryFromText(text, separators);
    try {
        const PureRef<YPureVersion> created = TPureVersion::CreateFromText(text, separators);
        if (!tried || !tried->Equals(created.get()))
            FuzzFailure("reading a version and trying to read it agree", text);
    } catch (const EConvertError&) {
        if (tried)
            FuzzFailure("a version that reads does not raise", text);
    }
    return tried;
}

void CheckPrintedForms(YPureVersion* version)
{
    const QString full = version->FormatVersion(QStringLiteral("%d.%d.%d.%d"));
    if (!TPureVersion::CreateFromText(full, QStringLiteral("."))->Equals(version))
        FuzzFailure("a version survives its full form", full);
    // Both printed forms are read back with "." and not with the input's separators, which served
    // only to read the input.
    const QString shortForm = version->ToString();
    if (!TPureVersion::CreateFromText(shortForm, QStringLiteral("."))->Equals(version))
        FuzzFailure("a version survives its short form", shortForm);
    // The two indexes that lie directly outside 0..3. EPureError is the expected outcome, hence
    // the empty handler.
    for (const int index : {-1, 4}) {
        try {
            version->GetPart(index);
            FuzzFailure("a part index outside 0..3 raises", QString::number(index));
        } catch (const EPureError&) {
        }
    }
}

void CheckComparisons(YPureVersion* a, YPureVersion* b)
{
    for (int n = 0; n < 4; ++n) {
        const bool less = a->IsLessThan(b, n);
        const bool equal = a->IsEqualUpTo(b, n);
        const bool greater = a->IsGreaterThan(b, n);
        // The three answers are added as numbers: exactly one true gives 1, while none gives 0 and
        // two give 2, and both of these fail.
        if (int(less) + int(equal) + int(greater) != 1)
            FuzzFailure("two versions are either less, equal or greater", QString::number(n));
        if (less != b->IsGreaterThan(a, n) || equal != b->IsEqualUpTo(a, n) || a->IsLessOrEqual(b, n) != !greater
            || a->IsGreaterOrEqual(b, n) != !less || a->IsNewerThan(b, n) != greater || a->IsOlderThan(b, n) != less)
            FuzzFailure("the comparisons of two versions agree", QString::number(n));
    }
    // With nil, "greater or equal" must be false although "less" is false too, so it cannot be
    // computed there as the negation of "less".
    if (a->IsLessThan(nullptr, 3) || a->IsEqualUpTo(nullptr, 3) || a->IsGreaterOrEqual(nullptr, 3))
        FuzzFailure("every comparison with nil is false");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Missing lines fall back on defaults: "1.2" alone gives the separators "." and an empty
    // second text. A second line that is present but empty gives empty separators instead.
    const QStringList lines = QString::fromUtf8(FuzzInput(data, size)).split(u'\n');
    const QString separators = lines.value(1, QStringLiteral("."));
    const PureRef<YPureVersion> first = Read(lines.value(0), separators);
    const PureRef<YPureVersion> second = Read(lines.value(2), separators);
    if (first)
        CheckPrintedForms(first.get());
    if (first && second)
        CheckComparisons(first.get(), second.get());
    return 0;
}
