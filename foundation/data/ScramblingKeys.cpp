#include "foundation/data/ScramblingKeys.h"

#include "foundation/object/Exception.h"
#include "foundation/text/PureFormat.h"

#include <QMutex>
#include <QSettings>
#include <array>

namespace {

struct TScramblingKeyEntry
{
    const char* Name;
    // Hexadecimal text of the key's bytes.
    const char* Default;
};

// In the order of TScramblingKey.
constexpr std::array<TScramblingKeyEntry, 5> Registry{{
    // "918qmř&žv7xa#b4" in code page 1250: the passwords of earlier settings files were scrambled with it.
    {"UserPassword", "393138716DF8269E76377861236234"},
    {"CertificatePassword", "6B38372B3631E12F772832397562"},
    {"SetupFile",
     "64D9663452CF74B42609A2B3BBBD3149897F3A7383F12FC2E3CBD7B30DA08EE6910CE1469F7CEEBA25BC758F7D1FB597B24153B04DA44B"
     "958E2FEC7A94D0D6DF91CEFF481D1E29E32D7E7673AD8A7BD33CC2DAF08B66AA72F811B2B40C313EADB7A384344FD64B79F60BDE8B373302"
     "4121F59E66F791C54C1215584E655D453DAF15A7186C58DF390561D3ED18C3F74EF1C91EA6A271063394110D648F02DE1603ED48E91CA856"
     "2437D04AB0CE0714739CCC48D47EE6B97A7FDF3B57A6CF5CA3CB"},
    {"ProxyPassword", "23336B573970717A59363229"},
    // Thirty-two printable ASCII characters, as the login column's format expects.
    {"IsdsLogin", "3A392E736A63722F2E324F432F25237A647661507431536D486B47665045217E"},
}};

struct TConfiguredKeys
{
    QMutex Lock;
    std::array<QByteArray, Registry.size()> Values;
};

TConfiguredKeys& Configured()
{
    static TConfiguredKeys keys;
    return keys;
}

const TScramblingKeyEntry& EntryOf(TScramblingKey key)
{
    return Registry.at(static_cast<std::size_t>(key));
}

} // namespace

QString ScramblingKeySetting(TScramblingKey key)
{
    return QStringLiteral("ScramblingKeys/") + QLatin1StringView(EntryOf(key).Name);
}

QByteArray ScramblingKey(TScramblingKey key)
{
    const TScramblingKeyEntry& entry = EntryOf(key);
    TConfiguredKeys& configured = Configured();
    QMutexLocker locker(&configured.Lock);
    const QByteArray& value = configured.Values[static_cast<std::size_t>(key)];
    return value.isEmpty() ? QByteArray::fromHex(entry.Default) : value;
}

void LoadScramblingKeys(const QSettings& settings)
{
    std::array<QByteArray, Registry.size()> values;
    for (std::size_t i = 0; i < Registry.size(); ++i) {
        const QString name = ScramblingKeySetting(static_cast<TScramblingKey>(i));
        const QByteArray text = settings.value(name).toString().toLatin1();
        const QByteArray key = QByteArray::fromHex(text);
        // fromHex skips what is no digit; a value it did not take whole is refused.
        if (key.toHex().toUpper() != text.toUpper())
            throw EConvertError(PureFormat(QStringLiteral("Setting \"%s\" is not hexadecimal text."), name));
        values[i] = key;
    }
    TConfiguredKeys& configured = Configured();
    QMutexLocker locker(&configured.Lock);
    configured.Values = std::move(values);
}
