// The internet settings as the settings file holds them, and the URLs and
// proxy lists they are matched with: every input either reads or raises its
// conversion or scrambling error, and what reads is written and read back
// the same.

#include "channels/inet/TInetConnection.h"
#include "channels/inet/TUri.h"
#include "foundation/data/VexCryptoUtils.h"
#include "foundation/xml/MsXml.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool SameSetup(const TInetSetup& a, const TInetSetup& b)
{
    const TProxyProtocol& x = a.Proxy.GetProtocol(TProxyProtocolKind::Http);
    const TProxyProtocol& y = b.Proxy.GetProtocol(TProxyProtocolKind::Http);
    return a.DialUp.FromWindows == b.DialUp.FromWindows && a.DialUp.ConnectionName == b.DialUp.ConnectionName &&
           a.DialUp.Dialling == b.DialUp.Dialling && a.DialUp.HangUp == b.DialUp.HangUp &&
           a.Proxy.FromWindows == b.Proxy.FromWindows && x.Used == y.Used && x.Host == y.Host && x.Port == y.Port &&
           x.Authentication == y.Authentication && x.UserName == y.UserName && x.Password == y.Password &&
           a.Proxy.Bypass.Masks == b.Proxy.Bypass.Masks;
}

TInetSetup WrittenAndRead(const TInetSetup& setup)
{
    TXmlDocument written = GlobalMsXml().CreateDocument();
    written.LoadXml(QStringLiteral("<Setup/>"));
    setup.SaveToXml(written.DocumentElement());
    TInetSetup read;
    read.LoadFromXml(written.DocumentElement());
    return read;
}

void FuzzSettings(const QByteArray& bytes)
{
    TXmlDocument document = GlobalMsXml().CreateDocument();
    if (!document.LoadXml(QString::fromUtf8(bytes)) || !document.DocumentElement())
        return;
    TInetSetup setup;
    try {
        setup.LoadFromXml(document.DocumentElement());
    } catch (const EConvertError&) {
        return;
    } catch (const ESimpleCryptoError&) {
        return;
    }
    // A password byte the code page lacks may change once; after that what
    // is written reads back the same.
    const TInetSetup once = WrittenAndRead(setup);
    if (!SameSetup(once, WrittenAndRead(once)))
        std::abort();
}

void FuzzUrlAndLists(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    const TUri uri(text);
    if (!uri.Path.isEmpty() && !uri.Path.startsWith(u'/'))
        std::abort();
    if (uri.Document.contains(u'#') || uri.Host.contains(u'/') || uri.Host.contains(u':'))
        std::abort();
    TProxyBypass bypass;
    bypass.Masks = text.split(u' ');
    (void)bypass.IsBypassed(text);
    try {
        const TProxySetup effective = ProxyFromDesktopLists(TProxySetup(), text, text);
        const TProxyProtocol& http = effective.GetProtocol(TProxyProtocolKind::Http);
        if (!http.Used && (!http.Host.isEmpty() || http.Port != 0))
            std::abort();
    } catch (const EConvertError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = FuzzInput(data, size);
    FuzzSettings(input);
    FuzzUrlAndLists(input);
    return 0;
}
