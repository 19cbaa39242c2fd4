#include "kinds/social/regzec/TRegzecResponse2026.h"

#include "foundation/log/TPureLog.h"

#include <QCryptographicHash>

bool TRegzecRegistrationList::HasIncompleteRegistration() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const PureRef<TRegzecRegistration>& registration) {
        return registration->IkMpsv.isEmpty() || registration->PpvIdentifier.isEmpty();
    });
}

void TRegzecResponse2026::ReadContent()
{
    TCsszResponse2009::ReadContent();
    FRegistrations.Clear();
    const TXmlNode body = GetBody();
    if (!body)
        return;
    const QString item = CsszLocalPath(QStringLiteral("Message/Body/ProcessingResult/Details/Item"));
    for (const TXmlNode& node : body.SelectNodes(item + QStringLiteral("[@result='OK']"))) {
        QStringList parts = node.GetAttribute(QStringLiteral("identifier")).split(u';');
        if (parts.size() != 3)
            continue;
        for (QString& part : parts)
            part = part.trimmed();
        FRegistrations.Add(
            PureNew<TRegzecRegistration>(parts[0], parts[1], parts[2], node.GetAttribute(QStringLiteral("sqnr"))));
    }
    const QByteArray answer = body.Xml().toUtf8();
    AppLog()->WriteObjectFmt(TPureLogLevel::Info, this, QStringLiteral("Answer of %d bytes, SHA-256 %s, %d registrations."),
                             static_cast<int>(answer.size()),
                             QString::fromLatin1(QCryptographicHash::hash(answer, QCryptographicHash::Sha256).toHex()),
                             FRegistrations.GetCount());
}
