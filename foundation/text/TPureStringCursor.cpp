/*
 * Moves a 1-based position over a fixed text and compares what stands there; both ways of moving
 * clamp it, so the reading methods can rely on its range.
 */
#include "foundation/text/TPureStringCursor.h"

#include "foundation/object/Pure.h"

#include <algorithm>

void TPureStringCursor::SetPosition(int position)
{
    FPosition = std::clamp(position, 0, Length() + 1);
}

bool TPureStringCursor::Move(int delta)
{
    // Widened, so that a delta near the integer limits cannot overflow.
    FPosition = static_cast<int>(std::clamp<qint64>(qint64(FPosition) + delta, 0, Length() + 1));
    return FPosition >= 1 && FPosition <= Length();
}

QString TPureStringCursor::CopyFromCurrent(int count)
{
    if (count < 0)
        return QString();
    // Turns the 1-based position into a 0-based index. Positions 0 and 1 both read from index 0,
    // and length + 1 gives an empty text.
    return FText.mid(std::max(FPosition, 1) - 1, count);
}

bool TPureStringCursor::IsAt(const QString& text)
{
    return SameString(CopyFromCurrent(static_cast<int>(text.size())), text, FIgnoreCase);
}

bool TPureStringCursor::IsCurrentIn(const QString& chars)
{
    const QChar current = CurrentChar();
    // Keeps a position outside the text from matching a #0 inside chars.
    if (current.isNull())
        return false;
    if (FIgnoreCase)
        return ChangeCase(false, chars).contains(current.toLower());
    return chars.contains(current);
}

QString TPureStringCursor::GetDescription()
{
    return FormatAndJoin(QStringLiteral("Position=%d, CurrentChar=\"%s\", AnalyzedString=\"%s\""),
                         {FPosition, CurrentChar(), FText}, QStringLiteral(", "), inherited::GetDescription());
}
