// The command line's switches looked up by masks: a lookup finds the first
// matching item from its start on or none, raising only for a set without
// its "]"; every item is found by a mask that spells it.
//
// Input: the mask, then one item per line, the first being the program.

#include "FuzzSupport.h"

#include "foundation/object/Exception.h"
#include "foundation/system/TCommandLineParams.h"

namespace {

// A mask that matches the text itself: its wildcard characters stand for
// themselves through "?".
QString SpellingMask(QString text)
{
    for (QChar& c : text)
        if (c == u'*' || c == u'?' || c == u'[')
            c = u'?';
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QStringList lines = QString::fromUtf8(FuzzInput(data, size)).split(u'\n');
    const QString mask = lines.takeFirst();
    const TCommandLineParams params(lines);
    if (params.GetCount() != std::max(int(lines.size()) - 1, 0) || params.GetParam(int(lines.size())) != QString())
        FuzzFailure("the command line counts its arguments");
    (void)params.GetFileParam();

    const int start = size > 0 ? data[size - 1] % 4 - 1 : 0;
    try {
        const int found = params.FindParam(mask, start);
        if (found != -1 && (found < std::max(start, 0) || found >= lines.size()))
            FuzzFailure("a lookup answers an item from its start on, or -1", QString::number(found));
        if (found >= 0 && params.FindParam(mask, found) != found)
            FuzzFailure("a lookup from the found item finds it again", mask);
    } catch (const EConvertError&) {
        if (!mask.contains(u'['))
            FuzzFailure("only a set without its \"]\" raises", mask);
    }
    for (int i = 0; i < lines.size(); ++i) {
        const int found = params.FindParam(SpellingMask(lines[i]), 0);
        if (found < 0 || found > i)
            FuzzFailure("every item is found by a mask that spells it", lines[i]);
    }
    if (!lines.isEmpty() && params.FindParam(QStringLiteral("*"), 0) != 0)
        FuzzFailure("\"*\" matches every item");
    return 0;
}
