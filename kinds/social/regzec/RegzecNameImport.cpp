/*
 * Moves an employee's name from a comment inside the form's "client" into "meta_" attributes of
 * the form, where a caption can use it. ImportNoteName parses the comment text as a small document
 * of its own, and each failed check leaves before the first write.
 */
#include "kinds/social/regzec/RegzecNameImport.h"

namespace {

// Looks at direct children only and answers a null node when none is a comment.
TXmlNode FirstComment(const TXmlNode& element)
{
    for (TXmlNode child = element.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Comment)
            return child;
    return {};
}

QString ChildText(const TXmlNode& parent, const QString& name)
{
    const TXmlNode child = parent.SelectSingleNode(name);
    return child ? child.Text().trimmed() : QString();
}

} // namespace

bool ImportNoteName(TXmlNode form, bool ikMpsv)
{
    TXmlNode client = form.SelectSingleNode(QStringLiteral("client"));
    if (!client)
        return false;
    const TXmlNode comment = FirstComment(client);
    const QString text = comment ? comment.Text().trimmed() : QString();
    if (text.isEmpty())
        return false;
    // The loader reads no DTD, entity or network resource of the note.
    TXmlDocument note = TXmlDocument::Create();
    if (!note.LoadXml(text))
        return false;
    const TXmlNode root = note.DocumentElement();
    if (!root || root.NodeName() != u"personifikace")
        return false;
    const QString surname = ChildText(root, QStringLiteral("prijmeni"));
    const QString firstName = ChildText(root, QStringLiteral("jmeno"));
    if (surname.isEmpty() && firstName.isEmpty())
        return false;
    // The identifier is kept beside the name so that a reader can later tell whether the name
    // still belongs to the person in "client".
    const QString birthNumber = client.GetAttribute(QStringLiteral("bno")).trimmed();
    const QString ikMpsvValue = ikMpsv ? client.GetAttribute(QStringLiteral("ikmpsv")).trimmed() : QString();
    if (birthNumber.isEmpty() && ikMpsvValue.isEmpty())
        return false;
    // All checks have passed by now; writing any earlier could leave a half-imported form behind a
    // false answer.
    form.SetAttribute(QStringLiteral("meta_prijmeni"), surname);
    form.SetAttribute(QStringLiteral("meta_jmeno"), firstName);
    form.SetAttribute(QStringLiteral("meta_bno"), birthNumber);
    if (ikMpsv)
        form.SetAttribute(QStringLiteral("meta_ikmpsv"), ikMpsvValue);
    client.RemoveChild(comment);
    return true;
}
