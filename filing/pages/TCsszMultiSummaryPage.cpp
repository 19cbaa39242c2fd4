/*
 * Writes an HTML summary of a filing from top to bottom: head and title, subject block,
 * description, forms table, an optional count and the closing tags. WriteContent drives the order.
 * Subject values are read by configured XPaths below one data node of the document, table cells
 * below each form's own node. Missing nodes become empty text instead of errors, and values read
 * from the document are escaped before they enter the markup.
 */
#include "filing/pages/TCsszMultiSummaryPage.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TDocument.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/TKind.h"
#include "foundation/system/VexCommon.h"

namespace {

// The trimmed text at the XPath below node; empty for an empty XPath or a
// missing node.
QString ValueAt(const TXmlNode& node, const QString& path)
{
    if (path.isEmpty() || !node)
        return QString();
    const TXmlNode found = node.SelectSingleNode(path);
    return found ? found.Text().trimmed() : QString();
}

// The root's first child element that is not one of the envelope's header
// elements.
TXmlNode DataNode(const TXmlDocument& document)
{
    const TXmlNode root = document.DocumentElement();
    // Text and comment nodes are skipped by their type. With the children VENDOR, SENDER and a
    // third element, the third is returned; a document without a root yields a null node, which
    // ValueAt turns into empty values.
    for (TXmlNode child = root ? root.FirstChild() : TXmlNode(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element && child.LocalName() != u"VENDOR" && child.LocalName() != u"SENDER")
            return child;
    return TXmlNode();
}

} // namespace

void TCsszMultiSummaryPage::WriteContent()
{
    TSummaryPage::WriteContent();
    const PureRef<TKind> kind(PureRef<YKind>(Submission->GetKind())->AsObject<TKind>());
    WriteHead(kind->Title(), QStringLiteral("souhrn"), QStringLiteral("SummaryPageCss"), true);
    WriteTitle(kind->Title());
    WriteSubject(DataNode(Document->Xml()));
    WriteDescription();
    const PureRef<YLocationList> forms = Document->GetLocationList(lmContents, nullptr);
    if (forms->GetCount() > 0)
        WriteForms(forms.get());
    // The total appears from six forms up: with 5 the table stands alone.
    if (forms->GetCount() > 5) {
        WriteLine(QStringLiteral("<h2>%1</h2>").arg(QStringLiteral("Statistika")));
        WriteLine(QStringLiteral("<p>"));
        WriteLine(QStringLiteral("Celkový počet formulářů: %1").arg(forms->GetCount()));
        WriteLine(QStringLiteral("</p>"));
    }
    WriteLine(QStringLiteral("</body>"));
    WriteLine(QStringLiteral("</html>"));
    Close();
}

void TCsszMultiSummaryPage::WriteSubject(const TXmlNode& data)
{
    WriteLine(QStringLiteral("<p>"));
    const QString name = ValueAt(data, NamePath);
    if (!name.isEmpty())
        WriteLine(QStringLiteral("<b>%1</b><br>").arg(HtmlEscape(name)));
    // The town's path switches the whole address on: without it, street, house number and postcode
    // are left out even when their paths are set.
    if (!TownPath.isEmpty()) {
        const QString street = ValueAt(data, StreetPath);
        // Escaped once here because both branches below insert it as it is; escaping it again
        // there would garble the entities.
        const QString houseNumber = HtmlEscape(ValueAt(data, HouseNumberPath));
        // Street "Dlouhá" with number 12 gives "Dlouhá 12, "; without a street the number is
        // written as "č.p. 12, ".
        if (!street.isEmpty())
            WriteLine(QStringLiteral("%1 %2, ").arg(HtmlEscape(street), houseNumber), true);
        else
            WriteLine(QStringLiteral("č.p. %1, ").arg(houseNumber), true);
        WriteLine(QStringLiteral("%1, %2<br>")
                      .arg(HtmlEscape(ValueAt(data, TownPath)), HtmlEscape(ValueAt(data, PostCodePath))));
    }
    const QString companyId = ValueAt(data, CompanyIdPath);
    if (!companyId.isEmpty())
        WriteLine(QStringLiteral("%1: %2, ").arg(QStringLiteral("IČ"), HtmlEscape(companyId)), true);
    // Written even when the value is empty, unlike the company number above, which drops out
    // together with its label.
    WriteLine(QStringLiteral("%1: %2")
                  .arg(QStringLiteral("Variabilní symbol"), HtmlEscape(ValueAt(data, VariableSymbolPath))));
    WriteLine(QStringLiteral("</p>"));
}

void TCsszMultiSummaryPage::WriteForms(YLocationList* forms)
{
    // The parts are read with value(n), which gives an empty string past the end, so "A|b" means
    // caption "A", path "b" and an empty group. Every bar separates, so an XPath set here cannot
    // contain one.
    const QStringList column1 = Column1.split(u'|');
    const QStringList column2 = Column2.split(u'|');
    // The setting itself is tested, since splitting an empty string still gives a list with one
    // empty part. Header and rows share these two flags, which keeps their cell counts equal.
    const bool first = !Column1.isEmpty();
    const bool second = !Column2.isEmpty();
    WriteLine(QStringLiteral("<h2>%1</h2>").arg(QStringLiteral("Přehled formulářů")));
    WriteLine(QStringLiteral("<table>"));
    WriteLine(QStringLiteral("<thead>"));
    WriteLine(QStringLiteral("<tr>"));
    WriteLine(QStringLiteral("<th>%1</th>").arg(QStringLiteral("Jméno")));
    if (first)
        WriteLine(QStringLiteral("<th style=\"padding-right: 20px\">%1</th>").arg(HtmlEscape(column1.value(0))));
    if (second)
        WriteLine(QStringLiteral("<th>%1</th>").arg(HtmlEscape(column2.value(0))));
    WriteLine(QStringLiteral("</tr>"));
    WriteLine(QStringLiteral("</thead>"));
    for (int i = 0; i < forms->GetCount(); ++i) {
        const PureRef<YLocation> form = forms->GetItem(i);
        WriteLine(QStringLiteral("<tr>"));
        WriteLine(QStringLiteral("<td>%1&nbsp;&nbsp;&nbsp;</td>").arg(HtmlEscape(form->GetCaption())));
        if (first)
            WriteLine(QStringLiteral("<td>%1</td>").arg(HtmlEscape(ValueAt(form->GetNode(), column1.value(1)))));
        if (second) {
            // The key goes to the dictionary unescaped, so that the lookup sees the value as the
            // form holds it; only the formatted entry is escaped.
            const QString key = ValueAt(form->GetNode(), column2.value(1));
            WriteLine(QStringLiteral("<td>%1</td>")
                          .arg(HtmlEscape(CsszDictionary().FormatEntry(column2.value(2), key, QString(),
                                                                       QStringLiteral("%1:s")))));
        }
        WriteLine(QStringLiteral("</tr>"));
    }
    WriteLine(QStringLiteral("</table>"));
}
