/*
 * Reads the assigned identifiers out of the authority's answer. ReadContent lets the base read
 * first, then walks the items below "Details" and hands those with the result "OK" to
 * AddRegistration, which fills the list the receipt shows.
 */
#include "kinds/social/regzec/TRegzecResponse2026.h"

#include "foundation/log/TPureLog.h"

#include <QCryptographicHash>

bool TRegzecRegistrationList::HasIncompleteRegistration() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const PureRef<TRegzecRegistration>& registration) {
        return registration->IkMpsv.isEmpty() || registration->PpvIdentifier.isEmpty();
    });
}

void TRegzecResponse2026::AddRegistration(const TXmlNode& item)
{
    // The split keeps empty parts, so "A;;" gives three parts and is listed with two empty
    // identifiers, which HasIncompleteRegistration then reports. "A;B" gives two and is passed
    // over.
    QStringList parts = item.GetAttribute(QStringLiteral("identifier")).split(u';');
    if (parts.size() != 3)
        return;
    for (QString& part : parts)
        part = part.trimmed();
    FRegistrations.Add(
        PureNew<TRegzecRegistration>(parts[0], parts[1], parts[2], item.GetAttribute(QStringLiteral("sqnr"))));
}

void TRegzecResponse2026::ReadContent()
{
    TCsszResponse2009::ReadContent();
    // Emptied before the body is looked for, so a repeated reading neither doubles the rows nor
    // keeps old ones when there is no body.
    FRegistrations.Clear();
    const TXmlNode body = GetBody();
    if (!body)
        return;
    const QString details = CsszLocalPath(QStringLiteral("Message/Body/ProcessingResult/Details"));
    for (const TXmlNode& list : body.SelectNodes(details))
        for (TXmlNode node = list.FirstChild(); node; node = node.NextSibling())
            if (node.NodeType() == TXmlNodeType::Element && node.LocalName() == u"Item"
                && node.GetAttribute(QStringLiteral("result")) == u"OK")
                AddRegistration(node);
    // Left early because the text and its digest are made for the log alone.
    if (!AppLog()->Accepts(TPureLogLevel::Info))
        return;
    const QByteArray answer = body.Xml().toUtf8();
    AppLog()->WriteObjectFmt(TPureLogLevel::Info, this, QStringLiteral("Answer of %d bytes, SHA-256 %s, %d registrations."),
                             static_cast<int>(answer.size()),
                             QString::fromLatin1(QCryptographicHash::hash(answer, QCryptographicHash::Sha256).toHex()),
                             FRegistrations.GetCount());
}
