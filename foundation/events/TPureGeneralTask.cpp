/*
 * Stores a method with its argument under an optional name, so that an executor can make the call
 * later through Execute without knowing either.
 */
#include "foundation/events/TPureGeneralTask.h"

TPureGeneralTask::TPureGeneralTask(QString name, const TPureTaskMethod& method, PureRef<YPureObject> argument)
    : FName(std::move(name))
    , FMethod(method)
    , FArgument(std::move(argument))
{
}

void TPureGeneralTask::Execute()
{
    FMethod(FArgument.get());
}

QString TPureGeneralTask::ToString()
{
    QString text = FName.isEmpty() ? FMethod.ToString() : FName;
    if (FArgument)
        text += PureFormat(QStringLiteral(":%o"), FArgument);
    return text;
}
