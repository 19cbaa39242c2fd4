/*
 * Puts two ways of exchanging messages behind one channel interface and maps them to and from the
 * names they are stored under. The channel classes keep no data of their own: creating, restoring
 * and checking the connection go straight to the static functions of the matching handling class.
 * A stored name leads through GetChannelByName to a channel, whose RestoreHandling then rebuilds
 * the exchange.
 */
#include "jmhz/JehlaChannels.h"

#include "foundation/object/Pure.h"
#include "jmhz/JehlaApep.h"
#include "jmhz/JehlaIsds.h"
#include "jmhz/JehlaTexts.h"

namespace {

// Stored data refers to channels by these texts, so changing one makes GetChannelByName return nil
// for names written earlier.
const QString ApepName = QStringLiteral("APEP");
const QString IsdsName = QStringLiteral("ISDS");

} // namespace

QString TJehlaApepChannel::GetCaption()
{
    return JehlaText(TJehlaText::ApepCaption);
}

PureRef<YJehlaHandling> TJehlaApepChannel::CreateHandling(const QString& exchangeKind)
{
    return TJehlaApepHandling::Create(exchangeKind);
}

PureRef<YJehlaHandling> TJehlaApepChannel::RestoreHandling(const QString& exchangeKind,
                                                           YStringTreeNodeList* storedState)
{
    return TJehlaApepHandling::Restore(exchangeKind, storedState);
}

void TJehlaApepChannel::CheckConnection(YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing)
{
    TJehlaApepHandling::TestConnection(callbacks, routing);
}

QString TJehlaIsdsChannel::GetCaption()
{
    return JehlaText(TJehlaText::IsdsCaption);
}

PureRef<YJehlaHandling> TJehlaIsdsChannel::CreateHandling(const QString& exchangeKind)
{
    return TJehlaIsdsHandling::Create(exchangeKind);
}

PureRef<YJehlaHandling> TJehlaIsdsChannel::RestoreHandling(const QString& exchangeKind,
                                                           YStringTreeNodeList* storedState)
{
    return TJehlaIsdsHandling::Restore(exchangeKind, storedState);
}

void TJehlaIsdsChannel::CheckConnection(YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing)
{
    TJehlaIsdsHandling::TestConnection(callbacks, routing);
}

PureRef<YJehlaChannel> JehlaApepChannel()
{
    // C++ initializes a local static once even when threads race to it, and later calls return the
    // same object.
    static const PureRef<YJehlaChannel> channel = PureNew<TJehlaApepChannel>();
    return channel;
}

PureRef<YJehlaChannel> JehlaIsdsChannel()
{
    static const PureRef<YJehlaChannel> channel = PureNew<TJehlaIsdsChannel>();
    return channel;
}

QString GetChannelName(YJehlaChannel* channel)
{
    // The class decides, not the identity of the object. A nil channel fails both casts and gets
    // the empty name.
    if (dynamic_cast<TJehlaIsdsChannel*>(channel))
        return IsdsName;
    if (dynamic_cast<TJehlaApepChannel*>(channel))
        return ApepName;
    return QString();
}

PureRef<YJehlaChannel> GetChannelByName(const QString& name)
{
    if (name == IsdsName)
        return JehlaIsdsChannel();
    if (name == ApepName)
        return JehlaApepChannel();
    return nullptr;
}
