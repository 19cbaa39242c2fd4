#include "ui/commands/TUserCommandExecutor.h"

#include "foundation/events/TPureAsyncExecutor.h"

void TUserCommandExecutor::Execute(YUserCommand* command)
{
    PostTask(QStringLiteral("UserCommand"), TPureTaskMethod(this, &TUserCommandExecutor::Run),
             PureRef<YPureObject>(command));
}

void TUserCommandExecutor::Run(YPureObject* argument)
{
    argument->As<YUserCommand>()->Execute();
}

const PureRef<YUserCommandExecutor>& UserCommandExecutor()
{
    // Queued commands call back into this executor, so the global executor,
    // and the tasks it still holds, must go first at exit.
    GlobalExecutor();
    static const PureRef<YUserCommandExecutor> executor = PureNew<TUserCommandExecutor>();
    return executor;
}
