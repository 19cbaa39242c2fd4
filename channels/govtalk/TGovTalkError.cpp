/*
 * Reads the errors of a GovTalk answer from XML and turns them into Czech texts and HTML for the
 * user. A list makes one error object per Error element, in document order; the object holds just
 * the fields, and its headline, advice and details table are worked out from them on request.
 * Headline and advice come from one entry chosen by the error number, unless the type says the
 * failure is temporary. Elements are matched by local name, so their namespace does not matter.
 */
#include "channels/govtalk/TGovTalkError.h"

#include "channels/govtalk/GovTalkTypes.h"
#include "foundation/system/VexCommon.h"

#include <algorithm>

namespace {

// An entry is "headline|advice", which GetMessagePart splits, so a text without the bar has no
// advice. "%s" and "%d" are placeholders it fills with the support menu and the error number. The
// texts may hold HTML markup and must reach the user unescaped.
QString MessageEntry(int number)
{
    switch (number) {
    case 1000:
        return QStringLiteral("Server má technické potíže.|Zkuste se připojit později.");
    case 1001:
        return QStringLiteral("Chyba při GovTalk komunikaci.|Požadavek neodpovídá GovTalk schématu pro tuto třídu "
                              "dokumentu nebo má tělo dokumentu špatný formát. Kontaktujte technickou podporu programu "
                              "(menu %s).");
    case 1002:
        return QStringLiteral("Přihlášení se nezdařilo.|Portál veřejné správy odmítnul přihlášení certifikátem. "
                              "<br><br><font color=\"clGray\">Zkontrolujte zda máte správně nastaven přihlašovací "
                              "certifikát. Jako přihlašovací certifikát lze použít pouze Kvalifikovaný certifikát "
                              "vydaný certifikační autoritou.</font>");
    case 1046:
        return QStringLiteral("Přihlášení se nezdařilo.|Přihlašovací údaje nebyly Portálem veřejné správy "
                              "akceptovány.<br><br><font color=\"clGray\">Zkontrolujte, že máte správně nastaven "
                              "uživatelský identifikátor s heslem (nebo přihlašovací certifikát pokud se přihlašujete "
                              "certifikátem) a přihlašovací klíč pro odesílaný dokument.");
    case 1103:
        return QStringLiteral("Server nenalezl výsledek zpracování.|Transakce elektronického podání byla již dříve "
                              "ukončena (výsledek zpracování byl přitom smazán). Kontaktujte příslušný úřad pro "
                              "zjištění zda bylo podání přijato.");
    case 1701:
        return QStringLiteral("Server úřadu neodpověděl správně, zřejmě je přetížený (chyba %d).|Zkuste podání "
                              "odeslat za několik minut znova.");
    case 2000:
        return QStringLiteral("Server nenalezl výsledek zpracování.|Transakce elektronického podání mohla být již "
                              "ukončena (výsledek byl smazán), nebo je číslo transakce neplatné. Kontaktujte "
                              "příslušný úřad pro zjištění zda bylo podání přijato.");
    case 2003:
        return QStringLiteral("Služba pro zpracování tohoto druhu podání je momentálně nedostupná.|Odešlete dokument "
                              "později.");
    case 2005:
        return QStringLiteral("Portál veřejné správy neobdržel výsledek zpracování.|Příslušný úřad nepředal Portálu "
                              "veřejné správy výsledek zpracování tohoto podání. Kontaktujte příslušný úřad pro "
                              "zjištění zda bylo podání přijato.");
    case 3000:
        return QStringLiteral("Zpracování podání se nezdařilo (odešlete dokument znova)");
    case 3001:
        return QStringLiteral("Chyba při zpracování podání");
    default:
        // Unlisted numbers from 1000 to 3001 are named in the text, 1500 giving "Chyba při GovTalk
        // komunikaci číslo 1500."; a number outside, such as the 0 of an unreadable one, gets the
        // general text.
        if (number >= 1000 && number <= 3001)
            return QStringLiteral("Chyba při GovTalk komunikaci číslo %d.|Kontaktujte technickou podporu programu "
                                  "(menu %s).");
        return QStringLiteral("Chyba při zpracování podání");
    }
}

// The breaks are put in after the escaping, otherwise their own angle brackets would be escaped
// too.
QString DetailsValue(const QString& text)
{
    // HtmlEscape breaks lines at CR LF; answers from the gateway may use LF alone.
    return HtmlEscape(text).replace(u'\n', QStringLiteral("<br>"));
}

} // namespace

TXmlNode GovTalkChild(const TXmlNode& parent, const QString& localName)
{
    if (!parent)
        return TXmlNode();
    // Only direct children are searched, and text between them is skipped.
    for (TXmlNode child = parent.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element && child.LocalName() == localName)
            return child;
    return TXmlNode();
}

void TGovTalkError::ReadFromXml(const TXmlNode& node)
{
    // Leaves the strings null, which the isNull test below needs to tell that a field has not been
    // read yet.
    Clear();
    if (!node)
        return;
    // One pass over the children: answers may carry thousands of errors.
    QString number;
    for (TXmlNode child = node.FirstChild(); child; child = child.NextSibling()) {
        if (child.NodeType() != TXmlNodeType::Element)
            continue;
        const QString name = child.LocalName();
        QString* field = name == u"RaisedBy"   ? &RaisedBy
                         : name == u"Number"   ? &number
                         : name == u"Type"     ? &Type
                         : name == u"Text"     ? &Text
                         : name == u"Location" ? &Location
                                               : nullptr;
        // The first of each, as a lookup by name finds it.
        if (field && field->isNull())
            *field = child.Text();
    }
    // " 1001 " reads as 1001; letters, an empty text or a value beyond int give 0.
    bool isNumber = false;
    const int value = number.trimmed().toInt(&isNumber);
    Number = isNumber ? value : 0;
    // GetMessagePart compares with "recoverable" exactly, so a "Recoverable" in the answer has to
    // be lowered here.
    Type = Type.toLower();
}

void TGovTalkError::Clear()
{
    *this = TGovTalkError();
}

bool TGovTalkError::IsNumberIn(std::initializer_list<int> numbers) const
{
    return std::find(numbers.begin(), numbers.end(), Number) != numbers.end();
}

QString TGovTalkError::GetMessagePart(int part) const
{
    // A temporary failure overrides the number: a recoverable 1001 yields the headline that the
    // server is unavailable, not the one for 1001. Here every part other than 0 gives the advice.
    if (Type == u"recoverable")
        return part == 0 ? QStringLiteral("Server je momentálně nedostupný.")
                         : QStringLiteral("Zkuste se připojit později.");
    QString entry = MessageEntry(Number);
    entry.replace(QStringLiteral("%s"),
                  QStringLiteral("<font color=\"#007000\">Nápověda » Telefonická podpora</font>"));
    entry.replace(QStringLiteral("%d"), QString::number(Number));
    // ExtractWord counts from 1, so part 0 asks for word 1, the headline.
    return ExtractWord(entry, QStringLiteral("|"), part + 1);
}

QString TGovTalkError::GetDetailsHtml() const
{
    QStringList lines{QStringLiteral("<table>")};
    // Names go in as they are and must be plain literals; values pass through DetailsValue, since
    // the answer may hold markup characters.
    const auto row = [&lines](const QString& name, const QString& value) {
        lines.append(PureFormat(QStringLiteral("<tr><td nowrap valign=\"top\"><b>%s:&nbsp;</b></td><td>%s</td></tr>"),
                                name, DetailsValue(value)));
    };
    row(QStringLiteral("Number"), QString::number(Number));
    const std::pair<const char*, const QString*> fields[] = {
        {"Raised by", &RaisedBy}, {"Error type", &Type}, {"Description", &Text}, {"Location", &Location}};
    for (const auto& [name, value] : fields)
        if (!value->isEmpty())
            row(QString::fromLatin1(name), *value);
    lines.append(QStringLiteral("</table>"));
    return lines.join(u'\n');
}

TAuthorityError TGovTalkError::ToAuthorityError() const
{
    // Filled by position, so the order must match the fields of TAuthorityError.
    return {Number, Type, Text, GetMessagePart(0), GetMessagePart(1), GetDetailsHtml()};
}

void TGovTalkError::RaiseException() const
{
    // Headline and advice go into the message as markup, while the table travels separately as the
    // details.
    throw EGovTalkError::CreateWithDetails(
        PureFormat(QStringLiteral("<b>%s</b><br>%s"), GetMessagePart(0), GetMessagePart(1)), GetDetailsHtml(), true,
        480, 0);
}

void TGovTalkErrorList::ReadFromXml(const TXmlNode& node)
{
    FItems.clear();
    if (!node)
        return;
    for (TXmlNode child = node.FirstChild(); child; child = child.NextSibling()) {
        if (child.NodeType() != TXmlNodeType::Element || child.LocalName() != u"Error")
            continue;
        // Added before it is read, so an Error element with no known fields still counts in
        // GetCount. The reference holds only until the next emplace_back, which may move the
        // items.
        TGovTalkError& error = FItems.emplace_back();
        error.ReadFromXml(child);
    }
}

const TGovTalkError& TGovTalkErrorList::GetItem(int index) const
{
    // Checked as a signed int, before the cast would turn -1 into a huge index. The returned
    // reference must not be used after the next ReadFromXml or Clear.
    if (index < 0 || index >= GetCount())
        throw EPureError(PureFormat(QStringLiteral("List index out of bounds (%d)."), index));
    return FItems[static_cast<std::size_t>(index)];
}

std::vector<TAuthorityError> TGovTalkErrorList::ToAuthorityErrors() const
{
    std::vector<TAuthorityError> errors;
    errors.reserve(FItems.size());
    for (const TGovTalkError& error : FItems)
        errors.push_back(error.ToAuthorityError());
    return errors;
}
