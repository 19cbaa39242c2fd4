#pragma once

#include "database/DbaseInterfaces.h"

enum TDbaseSqlLiteralKind : std::uint8_t { lkRaw = 0, lkString = 1, lkInteger = 2, lkDateTime = 3 };

// The value of one "#Name" reference in an SQL template. A new literal is an
// empty raw text.
class TDbaseSqlLiteral : public TPureObject, public virtual YDbaseSqlLiteral
{
    PURE_CLASS(TDbaseSqlLiteral, TPureObject, YDbaseSqlLiteral)
public:
    QString GetRaw() override { return FRaw; }
    void SetRaw(const QString& text) override;
    QString GetString() override { return FText; }
    void SetString(const QString& text) override;
    int GetInteger() override { return FNumber; }
    void SetInteger(int value) override;
    TDateTime GetDateTime() override { return FMoment; }
    void SetDateTime(TDateTime value) override;
    void Clear() override { SetRaw(QString()); }
    // Raw text as it is; a string quoted with inner quotes doubled; an integer
    // in decimal; a moment as 'yyyy-mm-dd hh:nn:ss.zzz0'.
    QString GetSqlText() override;
    PureRef<YPureNotifyEmitter> GetChangeEmitter() override;

    TDbaseSqlLiteralKind GetKind() const { return FKind; }
    // The SQL text between double quotes.
    QString ToString() override;

private:
    // Emits only when the kind or the value changed.
    void Changed(bool changed);

    TDbaseSqlLiteralKind FKind = lkRaw;
    QString FRaw;
    QString FText;
    int FNumber = 0;
    TDateTime FMoment = 0;
    PureRef<YPureNotifyEmitter> FChangeEmitter;
};

// Literals by name, letter case ignored. Any change of a literal in it is a
// change of the dictionary.
class TDbaseSqlLiteralsByName : public TPureDictionaryByString, public virtual YDbaseSqlLiteralsByName
{
    PURE_CLASS(TDbaseSqlLiteralsByName, TPureDictionaryByString, YDbaseSqlLiteralsByName)
public:
    using TPureDictionaryByString::TPureDictionaryByString;
    ~TDbaseSqlLiteralsByName() override;

    PureRef<YDbaseSqlLiteral> GetLiteral(const QString& name) override;
    bool Contains(const QString& name) override;
    PureRef<YPureNotifyEmitter> GetChangeEmitter() override;

    // Nil when the name is missing.
    PureRef<YDbaseSqlLiteral> FindLiteral(const QString& name);

    PureRef<YPureHashEqualityComparator> DefaultKeyComparator() override;
    PureRef<TPureDictionary> CreateSized(int capacity, YPureHashEqualityComparator* keyComparator,
                                         YPureObject* defaultValue) override;

protected:
    void Notify(TPureCollectionAction action, YPurePair* pair) override;

private:
    void OnLiteralChanged(YPureObject* sender);

    PureRef<YPureNotifyEmitter> FChangeEmitter;
};
