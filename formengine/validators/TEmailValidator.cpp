/*
 * Validates an address by running a small state machine over it, one character at a time. Next
 * holds the transitions and refuses a character by returning no state; ValidateEmail drives it,
 * notes whether a dot was seen in the domain and decides whether the final state is a legal end.
 */
#include "formengine/validators/TEmailValidator.h"

#include "foundation/text/PureFormat.h"
#include "formengine/TBlankCustomEdit.h"

#include <optional>

namespace {

// The states up to AfterLocalDot belong to the part before "@", the rest to the domain. Each is
// named after what has just been read or must come next.
enum class TEmailState : std::uint8_t {
    LocalStart,
    InAtom,
    InQuotes,
    AfterBackslash,
    AfterClosingQuote,
    AfterLocalDot,
    LabelStart,
    InLabel,
    AfterHyphen,
};

bool IsAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool IsAsciiLetterOrDigit(QChar c)
{
    return IsAsciiLetter(c) || (c >= u'0' && c <= u'9');
}

bool IsAtomChar(QChar c)
{
    return IsAsciiLetterOrDigit(c) || QStringView(u"!#$%&'*+-=?^_`{|}~").contains(c);
}

// The state after reading c, none when c is not allowed there.
std::optional<TEmailState> Next(TEmailState state, QChar c)
{
    using enum TEmailState;
    switch (state) {
    // An atom or a quoted text must follow, so a leading dot, a doubled dot and an empty local
    // part are all refused.
    case LocalStart:
    case AfterLocalDot:
        if (IsAtomChar(c))
            return InAtom;
        if (c == u'"')
            return InQuotes;
        return std::nullopt;
    case InAtom:
        if (c == u'@')
            return LabelStart;
        if (c == u'.')
            return AfterLocalDot;
        if (IsAtomChar(c))
            return InAtom;
        return std::nullopt;
    case InQuotes:
        if (c == u'\\')
            return AfterBackslash;
        if (c == u'"')
            return AfterClosingQuote;
        // Inside quotes a carriage return is refused unless a backslash precedes it; blanks, "@"
        // and dots are plain content here.
        if (c == QChar(13))
            return std::nullopt;
        return InQuotes;
    case AfterBackslash:
        return InQuotes;
    // A closed quote ends its piece: "@" or a dot must follow, not more text.
    case AfterClosingQuote:
        if (c == u'@')
            return LabelStart;
        if (c == u'.')
            return AfterLocalDot;
        return std::nullopt;
    case LabelStart:
        if (IsAsciiLetter(c))
            return InLabel;
        return std::nullopt;
    case InLabel:
        if (c == u'.')
            return LabelStart;
        if (c == u'-')
            return AfterHyphen;
        if (IsAsciiLetterOrDigit(c))
            return InLabel;
        return std::nullopt;
    // Hyphens may be repeated, but a label cannot end in one: "a-.cz" finds no transition for the
    // dot.
    case AfterHyphen:
        if (IsAsciiLetterOrDigit(c))
            return InLabel;
        if (c == u'-')
            return AfterHyphen;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

TBasicValidationResult TEmailValidator::ValidateEmail(const QString& text, const QString& friendlyName)
{
    TEmailState state = TEmailState::LocalStart;
    bool domainHasDot = false;
    for (const QChar c : text) {
        const std::optional<TEmailState> next = Next(state, c);
        if (!next)
            return {false, PureFormat(QStringLiteral("Položka %s je vyplněna chybně."), {friendlyName})};
        // Only a dot leads from InLabel to LabelStart, so dots of the local part do not count.
        domainHasDot = domainHasDot || (state == TEmailState::InLabel && *next == TEmailState::LabelStart);
        state = *next;
    }
    // An empty text stops in LocalStart and "a@b." in LabelStart, so both fail here; "a@b" ends in
    // InLabel but has no dot.
    if (state != TEmailState::InLabel || !domainHasDot)
        return {false, PureFormat(QStringLiteral("Položka %s je vyplněna chybně."), {friendlyName})};
    if (text.size() > MaxLength)
        return {false, PureFormat(QStringLiteral("Položka %s je příliš dlouhá (maximální povolená délka je %d "
                                                 "znaků)."),
                                  {friendlyName, MaxLength})};
    return {};
}

void TEmailValidator::TextToData(const TBlankCustomEdit& edit, const QString&, QString& data,
                                 QString& errorMessage) const
{
    errorMessage = ValidateEmail(data, edit.FriendlyName()).Message;
}
