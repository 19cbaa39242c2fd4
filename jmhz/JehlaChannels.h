#pragma once

#include "jmhz/Jehla.h"

// The ČSSZ gateway VREP/APEP: its exchanges are TJehlaApepHandling.
class TJehlaApepChannel : public TPureObject, public virtual YJehlaChannel
{
    PURE_CLASS(TJehlaApepChannel, TPureObject, YJehlaChannel)
public:
    QString GetCaption() override;
    PureRef<YJehlaHandling> CreateHandling(const QString& exchangeKind) override;
    PureRef<YJehlaHandling> RestoreHandling(const QString& exchangeKind, YStringTreeNodeList* storedState) override;
    void CheckConnection(YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing) override;
};

// The company's data box: its exchanges are TJehlaIsdsHandling.
class TJehlaIsdsChannel : public TPureObject, public virtual YJehlaChannel
{
    PURE_CLASS(TJehlaIsdsChannel, TPureObject, YJehlaChannel)
public:
    QString GetCaption() override;
    PureRef<YJehlaHandling> CreateHandling(const QString& exchangeKind) override;
    PureRef<YJehlaHandling> RestoreHandling(const QString& exchangeKind, YStringTreeNodeList* storedState) override;
    void CheckConnection(YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing) override;
};

// The process's one object of each channel, made on first use. The GUI
// thread asks for them before any worker runs, so workers only read them.
PureRef<YJehlaChannel> JehlaApepChannel();
PureRef<YJehlaChannel> JehlaIsdsChannel();

// The stored name of a channel: "APEP" or "ISDS"; empty for any other object.
QString GetChannelName(YJehlaChannel* channel);
// The channel of a stored name, matched exactly; nil for any other text.
PureRef<YJehlaChannel> GetChannelByName(const QString& name);
