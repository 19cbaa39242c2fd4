#pragma once

#include "filing/offices/TCommunicator.h"
#include "filing/offices/TOffice.h"
#include "filing/offices/TOfficeSetup.h"
#include "store/TSubject.h"

#include <cstdint>
#include <memory>

class YPvsSubmission;

// A factory operation that the object's class does not provide.
class EMethodNotImplemented : public Exception
{
public:
    // "Method <class of the object>.<method> is not implemented."
    EMethodNotImplemented(const YPureObject& object, const QString& method);
    QString ClassName() const override { return QStringLiteral("EMethodNotImplemented"); }
};

// Which of an office's two channels a filing goes through.
enum class TOfficeChannel : std::uint8_t {
    // None chosen yet: the sending step asks the user first.
    None,
    DataBox,
    // The authority's own system.
    Own,
};

// An office with the factory of its settings and channels. What it makes is
// new and belongs to the caller; an operation that the office's class does
// not provide raises EMethodNotImplemented.
class TOfficeFactory : public TOffice
{
    PURE_CLASS(TOfficeFactory, TOffice)
public:
    virtual std::unique_ptr<TOfficeSetup> CreateSetup();
    // The channel that sends or follows up the filing; nil when none is chosen.
    virtual std::unique_ptr<TCommunicator> CreateCommunicator(YPvsSubmission* submission);

protected:
    TOfficeFactory() = default;

    // A filing in progress is followed up where it was sent: through the data
    // box when it has a data-box message, otherwise through the authority's
    // own system. Any other filing goes where the company's setting for this
    // office says, as the database holds it now. A company that is no longer
    // in the database raises a displayable error.
    static TOfficeChannel ChooseChannel(YPvsSubmission* submission, TSendChannel (YImmutableSubject::*setting)());
    // Nil for None.
    static std::unique_ptr<TCommunicator> CreateChannel(TOfficeChannel channel,
                                                        const TServiceSlot<TCommunicatorMaker>& dataBox,
                                                        const TServiceSlot<TCommunicatorMaker>& own);
};

// The singleton of an office class, made through the class's constructor on
// its first request and kept until the program ends.
PureRef<TOfficeFactory> GetOrCreateOffice(const TPureObjectClass* officeClass);

template <class O>
PureRef<O> GetOrCreateOffice()
{
    return PureRef<O>(GetOrCreateOffice(PureClassOf<O>())->template AsObject<O>());
}
