/*
 * Parses path texts into steps, joins steps back into text, and compares, matches and extends
 * paths. While FSteps exists it holds the truth and FText may be stale; GetText brings the text up
 * to date and drops the steps. The other operations work through GetText or SetText, so a
 * reference obtained from GetSteps must not be kept across them, not even across a const call such
 * as Compare.
 */
#include "filing/document/TParametrizedPath.h"

#include "foundation/object/Exception.h"
#include "foundation/text/PureFormat.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// The steps of a path text. A ":" starts a step whose name is what came
// before it, so a second ":" in one step loses the first name ("a:b:c" is the
// step b with the value c), as the program always parsed it.
void ParseSteps(const QString& text, TNamedValueList& steps)
{
    // An empty text has no steps; without this the closing endStep would add one with an empty
    // name. "Root/T:5" gives Root without a value and T with the value 5.
    if (text.isEmpty())
        return;
    QString accumulator;
    QString name;
    bool named = false;
    const auto endStep = [&] {
        steps.Add(named ? TNamedValue(name, accumulator) : TNamedValue(accumulator, QString()));
        accumulator.clear();
        named = false;
    };
    for (const QChar c : text) {
        if (c == u':') {
            name = accumulator;
            named = true;
            accumulator.clear();
        } else if (c == u'/') {
            endStep();
        } else {
            accumulator += c;
        }
    }
    // The last step has no "/" after it to end it.
    endStep();
}

// Mask texts are few and mostly fixed, so each is turned into its expression
// once; the cache starts afresh should masks built from data fill it.
const QRegularExpression& MaskExpression(const QString& mask)
{
    // The returned reference points into this cache, so it is good only until the next call, which
    // may clear or regrow the table. TextMatches uses it at once.
    static QHash<QString, QRegularExpression> cache;
    auto found = cache.constFind(mask);
    if (found != cache.constEnd())
        return *found;
    if (cache.size() >= 256)
        cache.clear();
    // The expression covers the whole text, so "Page*" takes "Page1" while "Page" does not.
    QRegularExpression expression(QRegularExpression::wildcardToRegularExpression(mask),
                                  QRegularExpression::CaseInsensitiveOption);
    if (!expression.isValid())
        throw EConvertError(PureFormat(QStringLiteral("\"%s\" is not a valid mask."), mask));
    return *cache.insert(mask, expression);
}

bool TextMatches(const QString& text, const QString& mask)
{
    // Equality comes first, so a text with wildcard characters matches itself: "[a]" equals "[a]",
    // although as a mask it would take only "a". An empty mask value takes only an empty value:
    // the step "T" does not match "T:5", but "T:*" does.
    return text == mask || MaskExpression(mask).match(text).hasMatch();
}

} // namespace

TParametrizedPath& TParametrizedPath::operator=(const TParametrizedPath& other)
{
    if (this != &other)
        SetText(other.GetText());
    return *this;
}

void TParametrizedPath::SetText(const QString& text)
{
    FText = text;
    FSteps.reset();
}

const QString& TParametrizedPath::GetText() const
{
    // An empty value is written without its ":", so "T:" from AppendStep turns into "T" once the
    // steps have been read and written back. Compare works on plain text and finds these two
    // unrelated.
    if (FSteps) {
        QString text;
        for (int i = 0; i < FSteps->GetCount(); ++i) {
            const TNamedValue& step = FSteps->GetItem(i);
            if (!text.isEmpty())
                text += u'/';
            text += step.Name();
            if (!step.Value().isEmpty())
                text += u':' + step.Value();
        }
        FText = text;
        FSteps.reset();
    }
    return FText;
}

TNamedValueList& TParametrizedPath::GetSteps()
{
    if (!FSteps) {
        FSteps = std::make_unique<TNamedValueList>();
        ParseSteps(FText, *FSteps);
    }
    return *FSteps;
}

// The "/" after the shorter text keeps mere name prefixes apart: "Root/A" is below "Root", while
// "Root/AB" and "Root/A" are unrelated because a "B" stands where the "/" would have to be.
TPathRelation TParametrizedPath::Compare(const TParametrizedPath& other) const
{
    const QString& a = GetText();
    const QString& b = other.GetText();
    if (a == b)
        return prEqual;
    if (b.size() < a.size())
        return a.startsWith(b) && a.at(b.size()) == u'/' ? prBelow : prUnrelated;
    if (a.size() < b.size())
        return b.startsWith(a) && b.at(a.size()) == u'/' ? prAbove : prUnrelated;
    return prUnrelated;
}

bool TParametrizedPath::Matches(const QString& mask, int mode) const
{
    TNamedValueList maskSteps;
    ParseSteps(mask, maskSteps);
    TNamedValueList steps;
    ParseSteps(GetText(), steps);
    if (steps.GetCount() < maskSteps.GetCount() || (mode == 0 && steps.GetCount() != maskSteps.GetCount()))
        return false;
    for (int i = 0; i < maskSteps.GetCount(); ++i) {
        const TNamedValue& step = steps.GetItem(i);
        const TNamedValue& maskStep = maskSteps.GetItem(i);
        if (!TextMatches(step.Name(), maskStep.Name()) || !TextMatches(step.Value(), maskStep.Value()))
            return false;
    }
    return true;
}

// The text may hold several steps, as AppendPath hands over a whole path.
void TParametrizedPath::Append(const QString& text)
{
    QString path = GetText();
    if (!path.isEmpty())
        path += u'/';
    SetText(path + text);
}

void TParametrizedPath::AppendPath(const TParametrizedPath& other)
{
    const QString& text = other.GetText();
    if (!text.isEmpty())
        Append(text);
}

void TParametrizedPath::AppendStep(const QString& name, const QString& value)
{
    Append(name + u':' + value);
}

void TParametrizedPath::AppendName(const QString& name)
{
    Append(name);
}

void TParametrizedPath::Assign(const TParametrizedPath& other)
{
    *this = other;
}

void TParametrizedPath::Clear()
{
    SetText(QString());
}
