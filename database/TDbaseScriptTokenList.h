#pragma once

#include "foundation/collections/TPureList.h"

#include <QString>

// A statement of the update script: sent to the engine, or performed by the
// database tools when its name says so.
class YDbaseScriptCommand : public virtual YPureObject
{
    PURE_INTERFACE("{03779327-FC9B-4007-8EAA-6F744D0C6C24}")
public:
    // The statement's first word.
    virtual QString GetName() = 0;
    // The whole statement, trimmed, without its terminator.
    virtual QString GetText() = 0;
};

// The end of a version step: what precedes it brings the database to Name.
class YDbaseScriptLabel : public virtual YPureObject
{
    PURE_INTERFACE("{3B24D0B6-E967-46EC-8793-D90645E0C8ED}")
public:
    virtual QString GetName() = 0;
};

// The commands and labels of a script, in script order.
class YDbaseScriptTokenList : public virtual YPureList
{
    PURE_INTERFACE("{507852BC-D30A-4904-A7DE-B79211DF62B6}")
public:
    virtual PureRef<YPureObject> GetItem(int index) = 0;
    // The index of the last label named name (case ignored), -1 when none is.
    virtual int IndexOfLabel(const QString& name) = 0;
    // Nil when the list holds no label.
    virtual PureRef<YDbaseScriptLabel> GetLastLabel() = 0;
};

class TDbaseScriptCommand : public TPureObject, public virtual YDbaseScriptCommand
{
    PURE_CLASS(TDbaseScriptCommand, TPureObject, YDbaseScriptCommand)
public:
    TDbaseScriptCommand(QString name, QString text);

    QString GetName() override { return FName; }
    QString GetText() override { return FText; }
    QString ToString() override { return FText; }

private:
    const QString FName;
    const QString FText;
};

class TDbaseScriptLabel : public TPureObject, public virtual YDbaseScriptLabel
{
    PURE_CLASS(TDbaseScriptLabel, TPureObject, YDbaseScriptLabel)
public:
    explicit TDbaseScriptLabel(QString name);

    QString GetName() override { return FName; }
    QString ToString() override;
    // Labels are equal when their names are, ignoring case.
    bool Equals(YPureObject* other) override;
    int Hash() override;

private:
    const QString FName;
};

class TDbaseScriptTokenList : public TPureList, public virtual YDbaseScriptTokenList
{
    PURE_CLASS(TDbaseScriptTokenList, TPureList, YDbaseScriptTokenList)
public:
    using TPureList::TPureList;

    PureRef<YPureObject> GetItem(int index) override { return TPureList::GetItem(index); }
    int IndexOfLabel(const QString& name) override;
    PureRef<YDbaseScriptLabel> GetLastLabel() override;

    PureRef<TPureList> CreateSized(int capacity) override;
};
