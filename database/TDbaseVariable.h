#pragma once

#include "database/DbaseInterfaces.h"

class TIBXSQLVAR;

// A parameter or column of a statement. The statement owns the variable; a
// wrapper made with an owner keeps that owner (the command) alive.
class TDbaseVariable : public TPureObject, public virtual YDbaseVariable
{
    PURE_CLASS(TDbaseVariable, TPureObject, YDbaseVariable)
public:
    explicit TDbaseVariable(TIBXSQLVAR* variable, PureRef<YPureObject> owner = nullptr);

    bool GetIsNull() override;
    void SetIsNull(bool value) override;
    int GetAsInteger() override;
    void SetAsInteger(int value) override;
    QString GetAsString() override;
    void SetAsString(const QString& value) override;
    TDateTime GetAsDateTime() override;
    void SetAsDateTime(TDateTime value) override;
    bool GetAsBoolean() override;
    void SetAsBoolean(bool value) override;
    int GetAsNullInteger() override;
    void SetAsNullInteger(int value) override;
    QString GetAsNullString() override;
    void SetAsNullString(const QString& value) override;
    TDateTime GetAsNullDateTime() override;
    void SetAsNullDateTime(TDateTime value) override;
    PureRef<YPureData> GetAsData() override;
    void SetAsData(YPureImmutableData* data) override;
    TXmlDocument GetAsXml() override;
    void SetAsXml(const TXmlDocument& document) override;
    QString GetName() override;
    QString GetSqlLiteral() override;
    PureRef<YDbaseVariable> CopyKeepingOwner(YPureObject* owner) override;

    TIBXSQLVAR* GetVariable() const { return FVariable; }
    // "Name=value": NULL, a text in double quotes, BLOB, or the value's text.
    QString ToString() override;
    // The same with a secret value: NULL, BLOB, or only its length, as in
    // "Name=<secret, 12 characters>".
    QString ToSecretString();

private:
    QString Printable(bool secret);

    TIBXSQLVAR* const FVariable;
    const PureRef<YPureObject> FOwner;
};

// The variables of a statement's parameters or current record.
class TDbaseVariableList : public TPureList, public virtual YDbaseVariableList
{
    PURE_CLASS(TDbaseVariableList, TPureList, YDbaseVariableList, YImmutableDbaseVariableList)
public:
    using TPureList::TPureList;

    PureRef<YDbaseVariable> GetItem(int index) override;
    PureRef<YDbaseVariable> FindByName(const QString& name) override;
    PureRef<YDbaseVariable> GetFirst() override;
    void SetAllNull() override;
    PureRef<YDbaseVariableList> CopyKeepingOwner(YPureObject* owner) override;
    void LoadFromSqlda(const TIBXSQLDA& descriptor) override;
    PureRef<YImmutableDbaseVariableList> AsImmutable() override;

    // "{a=1, b=NULL}"
    QString ToString() override;
    // The same with the variables named in secretNames (any letter case)
    // written by their ToSecretString.
    QString ToStringHiding(const QStringList& secretNames);
    PureRef<TPureList> CreateSized(int capacity) override;
};

// A number with "." as decimal separator that the engine reads back to the
// same value.
QString FormatSqlFloat(double value);
