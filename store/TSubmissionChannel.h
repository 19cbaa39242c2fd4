#pragma once

#include "foundation/object/TPureObject.h"

class YImmutableSubmissionChannelList;

// A way a new-style submission reaches its authority. The program knows a
// fixed set of channels, built once, so channels are compared by identity.
class YSubmissionChannel : public virtual YPureObject
{
    PURE_INTERFACE("{BE609DFE-2D00-4E56-8CBD-1A0219B7787D}")
public:
    virtual QString GetTitle() = 0;
    virtual QString GetCaption() = 0;
    virtual QString GetDescription() = 0;
    // Stored in the Channel column.
    virtual QString GetId() = 0;
};

class TSubmissionChannel : public TPureObject, public virtual YSubmissionChannel
{
    PURE_CLASS(TSubmissionChannel, TPureObject, YSubmissionChannel)
public:
    TSubmissionChannel(QString title, QString caption, QString description, QString id);

    // The data boxes.
    static PureRef<YSubmissionChannel> GetDefault();
    static PureRef<YImmutableSubmissionChannelList> GetAll();
    // Nil for NullString and for an identifier no channel has.
    static PureRef<YSubmissionChannel> FromId(const QString& id);
    // NullString for nil, so that a NULL-aware parameter stores NULL.
    static QString ToId(YSubmissionChannel* channel);

    QString GetTitle() override { return FTitle; }
    QString GetCaption() override { return FCaption; }
    QString GetDescription() override { return FDescription; }
    QString GetId() override { return FId; }

private:
    const QString FTitle;
    const QString FCaption;
    const QString FDescription;
    const QString FId;
};
