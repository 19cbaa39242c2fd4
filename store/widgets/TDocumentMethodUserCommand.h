#pragma once

#include "store/TGeneralDocument.h"
#include "ui/commands/TMethodUserCommand.h"

// A method of a presenter that acts on one document of a submission.
using TUserDocumentMethod = TMethodOf<void(YGeneralDocument*)>;

// A method command that hands its method one document: the document menu's
// commands of a message tab.
class TDocumentMethodUserCommand : public TMethodUserCommand
{
    PURE_CLASS(TDocumentMethodUserCommand, TMethodUserCommand)
public:
    // Execute calls documentMethod with document (nil included); without a
    // method it does nothing. Keeps keptObject (the presenter) alive as long
    // as the command exists.
    static PureRef<TDocumentMethodUserCommand> CreateForDocument(PureRef<YGeneralDocument> document,
                                                                 std::optional<TUserDocumentMethod> documentMethod,
                                                                 PureRef<YPureObject> keptObject, QString caption,
                                                                 QString hint, QString group, bool enabled,
                                                                 bool hidden);

    TDocumentMethodUserCommand(PureRef<YGeneralDocument> document, std::optional<TUserDocumentMethod> documentMethod,
                               PureRef<YPureObject> keptObject, QString caption, QString hint, QString group,
                               bool enabled, bool hidden);

    void Execute() override;

private:
    const PureRef<YGeneralDocument> FDocument;
    const std::optional<TUserDocumentMethod> FDocumentMethod;
};
