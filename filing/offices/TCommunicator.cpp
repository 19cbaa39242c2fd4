/*
 * Passes a channel's events to the host's handlers with the channel itself as sender; an event
 * without a handler is skipped, so the channel runs on.
 */
#include "filing/offices/TCommunicator.h"

void TCommunicator::DoStepBegin(const QString& text, TStepImage image, bool canAbort)
{
    if (OnStepBegin)
        OnStepBegin(this, text, image, canAbort);
}

void TCommunicator::DoProgress(const QString& text, int maximum, int position, bool canAbort)
{
    if (OnProgress)
        OnProgress(this, text, maximum, position, canAbort);
}

void TCommunicator::DoStepEnd(const QString& text, bool canAbort)
{
    if (OnStepEnd)
        OnStepEnd(this, text, canAbort);
}

void TCommunicator::DoProxyLogin(QString& userName, QString& password, bool& accepted, bool& remember)
{
    // Reset before the handler runs, so that values left from an earlier attempt cannot count as
    // consent to retry.
    accepted = false;
    remember = false;
    if (OnProxyLogin)
        OnProxyLogin(this, userName, password, accepted, remember);
}

void TCommunicator::DoUpload(const QString& channel)
{
    if (OnUpload)
        OnUpload(this, channel);
}
