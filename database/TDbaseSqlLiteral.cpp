/*
 * Holds typed values that render themselves as SQL text, and a dictionary of them by name. A
 * setter compares the new kind and value with the stored ones, stores them, and only then emits,
 * so listeners read the new state. The dictionary subscribes to a literal when it is added and
 * passes that literal's signal on through its own emitter. An emitter may still be null when
 * nobody has asked for one, so emissions are guarded.
 */
#include "database/TDbaseSqlLiteral.h"

#include "foundation/collections/PureComparators.h"

void TDbaseSqlLiteral::Changed(bool changed)
{
    if (changed && FChangeEmitter)
        FChangeEmitter->Emit(this);
}

void TDbaseSqlLiteral::SetRaw(const QString& text)
{
    // Must be worked out before the assignments below, which would make both sides equal.
    const bool changed = FKind != lkRaw || FRaw != text;
    FKind = lkRaw;
    FRaw = text;
    Changed(changed);
}

void TDbaseSqlLiteral::SetString(const QString& text)
{
    // The kind counts as well as the text: SetString with an empty text on a new literal is a
    // change, because its SQL text goes from nothing to a pair of quotes.
    const bool changed = FKind != lkString || FText != text;
    FKind = lkString;
    FText = text;
    Changed(changed);
}

void TDbaseSqlLiteral::SetInteger(int value)
{
    const bool changed = FKind != lkInteger || FNumber != value;
    FKind = lkInteger;
    FNumber = value;
    Changed(changed);
}

void TDbaseSqlLiteral::SetDateTime(TDateTime value)
{
    const bool changed = FKind != lkDateTime || FMoment != value;
    FKind = lkDateTime;
    FMoment = value;
    Changed(changed);
}

QString TDbaseSqlLiteral::GetSqlText()
{
    switch (FKind) {
    case lkRaw:
        return FRaw;
    case lkString:
        // The replacement works in place, so it runs on a copy and FText keeps the plain text.
        // O'Neil becomes 'O''Neil'.
        return u'\'' + QString(FText).replace(u'\'', QStringLiteral("''")) + u'\'';
    case lkInteger:
        return QString::number(FNumber);
    case lkDateTime:
        // The format yields three digits of milliseconds and the closing piece adds a fourth, a
        // zero: 7.25 seconds past 10:30 gives 10:30:07.2500.
        return u'\'' + DateOf(FMoment).toString(QStringLiteral("yyyy-MM-dd ")) +
               TimeOf(FMoment).toString(QStringLiteral("hh:mm:ss.zzz")) + QStringLiteral("0'");
    }
    return QString();
}

PureRef<YPureNotifyEmitter> TDbaseSqlLiteral::GetChangeEmitter()
{
    return GetNotifyEmitter(QStringLiteral("Changes"), FChangeEmitter);
}

QString TDbaseSqlLiteral::ToString()
{
    return u'"' + GetSqlText() + u'"';
}

TDbaseSqlLiteralsByName::~TDbaseSqlLiteralsByName()
{
    // The literals may outlive the dictionary: they must not call it any more.
    const PureRef<YPureEnumerator> literals = GetValueEnumerator();
    PureRef<YDbaseSqlLiteral> literal;
    while (literals->Next(literal))
        literal->GetChangeEmitter()->Unsubscribe(TPureNotifyMethod(this, &TDbaseSqlLiteralsByName::OnLiteralChanged));
}

PureRef<YDbaseSqlLiteral> TDbaseSqlLiteralsByName::FindLiteral(const QString& name)
{
    const PureRef<YPureObject> value = GetValue(name);
    return value ? value->As<YDbaseSqlLiteral>() : PureRef<YDbaseSqlLiteral>();
}

PureRef<YDbaseSqlLiteral> TDbaseSqlLiteralsByName::GetLiteral(const QString& name)
{
    PureRef<YDbaseSqlLiteral> literal = FindLiteral(name);
    // An unknown name gets a new empty raw literal stored under it, so Contains answers true for
    // it afterwards. FindLiteral looks a name up without adding it.
    if (!literal) {
        literal = PureNew<TDbaseSqlLiteral>();
        SetValue(name, literal.get());
    }
    return literal;
}

bool TDbaseSqlLiteralsByName::Contains(const QString& name)
{
    return GetValue(name) != nullptr;
}

PureRef<YPureNotifyEmitter> TDbaseSqlLiteralsByName::GetChangeEmitter()
{
    return GetNotifyEmitter(QStringLiteral("Changes"), FChangeEmitter);
}

PureRef<YPureHashEqualityComparator> TDbaseSqlLiteralsByName::DefaultKeyComparator()
{
    return CreateStringComparator(true);
}

PureRef<TPureDictionary> TDbaseSqlLiteralsByName::CreateSized(int capacity, YPureHashEqualityComparator* keyComparator,
                                                              YPureObject* defaultValue)
{
    return PureNew<TDbaseSqlLiteralsByName>(capacity, keyComparator, defaultValue);
}

void TDbaseSqlLiteralsByName::Notify(TPureCollectionAction action, YPurePair* pair)
{
    TPureDictionaryByString::Notify(action, pair);
    const PureRef<YDbaseSqlLiteral> literal = pair->GetValue()->As<YDbaseSqlLiteral>();
    const TPureNotifyMethod changed(this, &TDbaseSqlLiteralsByName::OnLiteralChanged);
    // An action other than caAdded ends the subscription. The target and method must be the same
    // pair as in Subscribe and in the destructor, or the literal would go on calling this
    // dictionary.
    if (action == caAdded)
        literal->GetChangeEmitter()->Subscribe(changed, QString(), false, TPureLogLevel::Info);
    else
        literal->GetChangeEmitter()->Unsubscribe(changed);
    if (FChangeEmitter)
        FChangeEmitter->Emit(this);
}

void TDbaseSqlLiteralsByName::OnLiteralChanged(YPureObject*)
{
    if (FChangeEmitter)
        FChangeEmitter->Emit(this);
}
