/*
 * Builds the errors a failed operation shows to the user and the exception that carries them out
 * of the worker code. The factory methods of TJehlaOperationError supply title, text and detail
 * lines, and each passes a frozen list of details, so a finished error can't change.
 * EJehlaOperationError wraps such an error, uses its printed form as the message and gives the
 * error back through GetError.
 */
#include "jmhz/JehlaOperationError.h"

#include "channels/govtalk/TGovTalkError.h"
#include "foundation/object/Pure.h"
#include "jmhz/JehlaTexts.h"

namespace {

// Joins the caller's sentence and two standard pieces of advice with single spaces, so the text
// passed in should be a complete sentence.
QString AdvisedText(const QString& text)
{
    return text + u' ' + JehlaText(TJehlaText::ServerTroubleAdvice) + u' ' + JehlaText(TJehlaText::RetryLaterAdvice);
}

PureRef<YPureImmutableStringList> FrozenLines(const QStringList& lines)
{
    return TPureStringList::CreateFromArray(lines)->FreezeStrings();
}

} // namespace

// Details must be a frozen list and not nil: ToString joins it without a check.
TJehlaOperationError::TJehlaOperationError(QString title, QString text, PureRef<YPureImmutableStringList> details)
    : FTitle(std::move(title)), FText(std::move(text)), FDetails(std::move(details))
{
}

PureRef<YJehlaOperationError> TJehlaOperationError::Create(const QString& title, const QString& text,
                                                           const QString& detail)
{
    return PureNew<TJehlaOperationError>(title, text, FrozenLines({detail}));
}

// Nil details become an empty frozen list, which keeps GetDetails free of nil.
PureRef<YJehlaOperationError> TJehlaOperationError::CreateWithDetails(const QString& title, const QString& text,
                                                                      YPureImmutableStringList* details)
{
    return PureNew<TJehlaOperationError>(title, text, details ? details->ImmutableStrings() : FrozenLines({}));
}

PureRef<YJehlaOperationError> TJehlaOperationError::CreateUnexpected(const QString& detail)
{
    return Create(JehlaText(TJehlaText::UnexpectedErrorTitle),
                  PureFormat(JehlaText(TJehlaText::UnexpectedErrorText), JehlaText(TJehlaText::ProgramShortTitle)),
                  detail);
}

// The class name and message form the single detail line; title and text are those of every
// unexpected error.
PureRef<YJehlaOperationError> TJehlaOperationError::CreateFromException(const std::exception& error)
{
    return CreateUnexpected(PureFormat(QStringLiteral("%s: %s"), ExceptionClassName(error), ExceptionMessage(error)));
}

PureRef<YJehlaOperationError> TJehlaOperationError::CreateServerFailure(const QString& text, const QString& detail)
{
    return Create(JehlaText(TJehlaText::CommunicationErrorTitle), AdvisedText(text), detail);
}

// Four labelled detail lines in a fixed order, so ToString ends in "Type: a, Raised by: b, Number:
// 5, Text: c".
PureRef<YJehlaOperationError> TJehlaOperationError::CreateFromGovTalkError(const TGovTalkError& error)
{
    return PureNew<TJehlaOperationError>(JehlaText(TJehlaText::CommunicationErrorTitle),
                                         AdvisedText(JehlaText(TJehlaText::GovTalkErrorText)),
                                         FrozenLines({PureFormat(QStringLiteral("Type: %s"), error.Type),
                                                      PureFormat(QStringLiteral("Raised by: %s"), error.RaisedBy),
                                                      PureFormat(QStringLiteral("Number: %d"), error.Number),
                                                      PureFormat(QStringLiteral("Text: %s"), error.Text)}));
}

// Title "A" with details "x" and "y" gives "A - x, y"; without details the dash still stands, "A -
// ".
QString TJehlaOperationError::ToString()
{
    return PureFormat(QStringLiteral("%s - %s"), FTitle, FDetails->Join(QStringLiteral(", ")));
}

EJehlaOperationError::EJehlaOperationError(const QString& message, PureRef<YJehlaOperationError> error)
    : EPureException(message), FError(std::move(error))
{
}

// The error must not be nil, as its text is read for the message. The exception is returned, not
// thrown; throwing it is up to the caller.
EJehlaOperationError EJehlaOperationError::Create(YJehlaOperationError* error)
{
    return EJehlaOperationError(error->ToString(), PureRef<YJehlaOperationError>(error));
}

EJehlaOperationError EJehlaOperationError::CreateFromTexts(const QString& title, const QString& text,
                                                           const QString& detail)
{
    // The temporary error lives until this statement ends, and by then the exception holds its own
    // reference to it.
    return Create(TJehlaOperationError::Create(title, text, detail).get());
}

// FError is nil when the exception came from an inherited constructor. The error is then built
// from the exception itself, a new object on each call.
PureRef<YJehlaOperationError> EJehlaOperationError::GetError() const
{
    return FError ? FError : TJehlaOperationError::CreateFromException(*this);
}
