#include "ui/commands/TMethodUserCommand.h"

TMethodUserCommand::TMethodUserCommand(QString caption, std::optional<TUserCommandMethod> method, QString hint,
                                       QString group, bool enabled, bool hidden)
    : TCustomUserCommand(std::move(caption), std::move(hint), std::move(group), enabled, hidden)
    , FMethod(std::move(method))
{
}

TMethodUserCommand::TMethodUserCommand(PureRef<YPureObject> keptObject, std::optional<TUserCommandMethod> method,
                                       QString caption, QString hint, QString group, bool enabled, bool hidden)
    : TCustomUserCommand(std::move(caption), std::move(hint), std::move(group), enabled, hidden)
    , FMethod(std::move(method))
    , FKeptObject(std::move(keptObject))
{
}

PureRef<TMethodUserCommand> TMethodUserCommand::CreateForDocument(PureRef<YGeneralDocument> document,
                                                                  std::optional<TUserDocumentMethod> documentMethod,
                                                                  PureRef<YPureObject> keptObject, QString caption,
                                                                  QString hint, QString group, bool enabled,
                                                                  bool hidden)
{
    PureRef<TMethodUserCommand> command = PureNew<TMethodUserCommand>(
        std::move(keptObject), std::nullopt, std::move(caption), std::move(hint), std::move(group), enabled, hidden);
    command->FDocument = std::move(document);
    command->FDocumentMethod = std::move(documentMethod);
    return command;
}

void TMethodUserCommand::Execute()
{
    if (FMethod)
        (*FMethod)();
    else if (FDocumentMethod)
        (*FDocumentMethod)(FDocument.get());
}
