#pragma once

#include "foundation/events/TPureMethod.h"

// Work queued on an executor.
class YPureTask : public virtual YPureObject
{
    PURE_INTERFACE("{C0547885-DEC3-45DD-B71C-7C3363DE16CD}")
public:
    virtual QString GetName() = 0;
    virtual void Execute() = 0;
};

// The methods a general task calls, with the task's argument (may be nil).
using TPureTaskMethod = TMethodOf<void(YPureObject* argument)>;

// A named call of a method with one argument, which the task holds.
class TPureGeneralTask : public TPureObject, public virtual YPureTask
{
    PURE_CLASS(TPureGeneralTask, TPureObject, YPureTask)
public:
    TPureGeneralTask(QString name, const TPureTaskMethod& method, PureRef<YPureObject> argument);

    QString GetName() override { return FName; }
    void Execute() override;
    // The name (or, without one, the method) and ":" with the argument.
    QString ToString() override;

private:
    const QString FName;
    const TPureTaskMethod FMethod;
    const PureRef<YPureObject> FArgument;
};
