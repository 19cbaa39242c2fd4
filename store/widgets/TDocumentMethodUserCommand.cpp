/*
 * A command that stores a document next to a method and passes the one to the other when it is
 * executed. The base class holds the texts, the flags and the kept object.
 */
#include "store/widgets/TDocumentMethodUserCommand.h"

PureRef<TDocumentMethodUserCommand> TDocumentMethodUserCommand::CreateForDocument(
    PureRef<YGeneralDocument> document, std::optional<TUserDocumentMethod> documentMethod,
    PureRef<YPureObject> keptObject, QString caption, QString hint, QString group, bool enabled, bool hidden)
{
    return PureNew<TDocumentMethodUserCommand>(std::move(document), std::move(documentMethod), std::move(keptObject),
                                               std::move(caption), std::move(hint), std::move(group), enabled,
                                               hidden);
}

// The base gets std::nullopt as its own method, because Execute is overridden and calls
// FDocumentMethod instead.
TDocumentMethodUserCommand::TDocumentMethodUserCommand(PureRef<YGeneralDocument> document,
                                                       std::optional<TUserDocumentMethod> documentMethod,
                                                       PureRef<YPureObject> keptObject, QString caption,
                                                       QString hint, QString group, bool enabled, bool hidden)
    : TMethodUserCommand(std::move(keptObject), std::nullopt, std::move(caption), std::move(hint), std::move(group),
                         enabled, hidden)
    , FDocument(std::move(document))
    , FDocumentMethod(std::move(documentMethod))
{
}

void TDocumentMethodUserCommand::Execute()
{
    // The method receives a plain pointer; it stays valid during the call because FDocument holds
    // its reference as long as the command exists.
    if (FDocumentMethod)
        (*FDocumentMethod)(FDocument.get());
}
