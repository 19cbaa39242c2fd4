/*
 * Provides what offices share: refusing defaults for the operations a class does not override, the
 * choice of a channel, its creation and the registry of singletons. An office's CreateCommunicator
 * passes the result of ChooseChannel to CreateChannel together with its two slots. The choice
 * rests on the filing's state first and on the company's setting second.
 */
#include "filing/offices/TOfficeFactory.h"

#include "database/TDbase.h"
#include "filing/offices/TOfficeList.h"
#include "foundation/object/EDisplaingException.h"
#include "store/SubjectsManager.h"
#include "store/TPvsSubmission.h"

EMethodNotImplemented::EMethodNotImplemented(const YPureObject& object, const QString& method)
    : Exception(PureFormat(QStringLiteral("Method %s.%s is not implemented."), object.ClassName(), method))
{
}

std::unique_ptr<TOfficeSetup> TOfficeFactory::CreateSetup()
{
    throw EMethodNotImplemented(*this, QStringLiteral("CreateSetup"));
}

std::unique_ptr<TCommunicator> TOfficeFactory::CreateCommunicator(YPvsSubmission*)
{
    throw EMethodNotImplemented(*this, QStringLiteral("CreateCommunicator"));
}

TOfficeChannel TOfficeFactory::ChooseChannel(YPvsSubmission* submission,
                                             TSendChannel (YImmutableSubject::*setting)())
{
    const PureRef<YImmutableSubject> subject = CurrentSubject(submission->GetSubject().get());
    // Decided before the setting is read, so changing the setting midway does not move the
    // follow-up to another channel.
    if (submission->GetState().StateClass == TSubmissionStateClass::InProgress)
        return submission->GetIsdsMessageId().isEmpty() ? TOfficeChannel::Own : TOfficeChannel::DataBox;
    switch ((subject.get()->*setting)()) {
    case TSendChannel::Isds:
        return TOfficeChannel::DataBox;
    case TSendChannel::Direct:
        return TOfficeChannel::Own;
    case TSendChannel::Undecided:
        break;
    }
    return TOfficeChannel::None;
}

std::unique_ptr<TCommunicator> TOfficeFactory::CreateChannel(TOfficeChannel channel,
                                                             const TServiceSlot<TCommunicatorMaker>& dataBox,
                                                             const TServiceSlot<TCommunicatorMaker>& own)
{
    // Only the chosen slot is read, so a missing maker for the other channel does not get in the
    // way.
    switch (channel) {
    case TOfficeChannel::DataBox:
        return dataBox.Get()();
    case TOfficeChannel::Own:
        return own.Get()();
    case TOfficeChannel::None:
        break;
    }
    return nullptr;
}

PureRef<TOfficeFactory> GetOrCreateOffice(const TPureObjectClass* officeClass)
{
    static TOfficeList offices;
    // Offices are matched by class name, so one class can have only one entry here, whichever
    // caller asks first.
    for (const PureRef<TOfficeFactory>& office : offices)
        if (office->ClassName() == officeClass->Name())
            return office;
    PureRef<TOfficeFactory> office(officeClass->CreateInstance()->AsObject<TOfficeFactory>());
    offices.Add(office);
    return office;
}
