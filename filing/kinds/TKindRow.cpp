/*
 * Decides whether an XML document belongs to a kind, using the recognition rule in the kind's row,
 * and turns rows into registered kinds. RecogniseByRule sends a tax rule to a check of the form
 * element and its year, and a social rule to a check of the root's name and one attribute.
 * RegisterKindFamily only hands over getters; a kind object is made when its getter runs.
 */
#include "filing/kinds/TKindRow.h"

#include "filing/cssz/TCsszKind.h"
#include "filing/kinds/TKindList.h"
#include "filing/mfds/TMfdsKind.h"
#include "foundation/system/VexCommon.h"
#include "foundation/xml/MsXml.h"

namespace {

// Text and comment nodes between the elements are passed over, and the first match wins. The name
// is compared without its namespace prefix but with its case.
TXmlNode ChildByLocalName(const TXmlNode& element, const QStringView name)
{
    for (TXmlNode child = element.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element && child.LocalName() == name)
            return child;
    return {};
}

// The attribute at "step/step/@name" below the root or the root's own
// "name"; a null string when an element on the way is missing.
QString AttributeBelow(const TXmlNode& root, const QString& attribute)
{
    // "prehled/@verze" gives the step "prehled" and the name "verze"; a bare "xmlns" gives no
    // steps, so the attribute is read from the root itself.
    QStringList steps = attribute.split(u'/');
    QString name = steps.takeLast();
    if (name.startsWith(u'@'))
        name.remove(0, 1);
    TXmlNode element = root;
    for (const QString& step : std::as_const(steps)) {
        element = ChildByLocalName(element, step);
        if (!element)
            return {};
    }
    return element.GetAttribute(name);
}

QString TemplateValue(const QString& templateName, const QString& attribute)
{
    // A rule with neither a value nor a template can't be answered, so it raises instead of
    // passing for a form that doesn't match.
    if (templateName.isEmpty())
        throw EPureError(PureFormat(
            QStringLiteral("The recognition by \"%s\" names no value and the kind no template."), attribute));
    // The template is loaded and parsed again on each call; nothing is kept between recognitions.
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadXml(LoadResourceText(templateName, QStringLiteral("FILE"))))
        throw EXmlParseError(PureFormat(QStringLiteral("The template %s is no well-formed XML."), templateName));
    return AttributeBelow(xml.DocumentElement(), attribute);
}

TKindRecognition RecogniseTax(const TTaxRecognition& rule, const TXmlDocument& document)
{
    const TXmlNode form =
        XmlSelectNode(document.AsNode(), QStringLiteral("Pisemnost/") + rule.Form, TXmlSelectMode::Find);
    if (!form)
        return TKindRecognition::NotThisForm;
    QString text = XmlGetText(form, QStringLiteral("VetaD/@rok"));
    // This comes before the trimming and the range: with ExactYear "2025" the text " 2025" answers
    // OtherYear, and so does a missing year, never UnreadableYear.
    if (!rule.ExactYear.isEmpty())
        return text == rule.ExactYear ? TKindRecognition::ThisKind : rule.OtherYear;
    if (rule.TrimYear)
        text = text.trimmed();
    std::optional<qint64> year;
    if (rule.ReadYear) {
        year = rule.ReadYear(text);
    } else {
        bool readable = false;
        const int number = text.toInt(&readable);
        if (readable)
            year = number;
    }
    if (!year)
        return rule.UnreadableYear;
    // Both ends count: with 2021 to 2023, the year 2023 is this kind and 2024 answers OtherYear.
    return *year >= rule.FirstYear && *year <= rule.LastYear ? TKindRecognition::ThisKind : rule.OtherYear;
}

TKindRecognition RecogniseSocial(const TSocialRecognition& rule, const TXmlDocument& document,
                                 const QString& templateName)
{
    const TXmlNode root = document.DocumentElement();
    if (!root || root.LocalName() != rule.Root)
        return TKindRecognition::NotThisForm;
    // Read only after the root has matched, so a document of another form never costs a template
    // load or raises its errors.
    const QString value = rule.Value.isEmpty() ? TemplateValue(templateName, rule.Attribute) : rule.Value;
    return AttributeBelow(root, rule.Attribute) == value ? TKindRecognition::ThisKind : rule.OtherValue;
}

} // namespace

TKindRecognition RecogniseByRule(const TKindRecognitionRule& rule, const TXmlDocument& document,
                                 const QString& templateName)
{
    if (const auto* tax = std::get_if<TTaxRecognition>(&rule))
        return RecogniseTax(*tax, document);
    if (const auto* social = std::get_if<TSocialRecognition>(&rule))
        return RecogniseSocial(*social, document, templateName);
    // Reached by TNeverRecognised, the one alternative left.
    return TKindRecognition::NotThisForm;
}

PureRef<TKindFactory> CreateRowKind(const TKindRow& row)
{
    if (row.Authority == TKindAuthority::Social)
        return PureNew<TCsszKind>(row);
    return PureNew<TMfdsKind>(row);
}

void RegisterKindFamily(std::span<const TKindRow> rows, const TRowKindMaker& maker)
{
    // The getter captures copies of the row and the maker, because it runs on the list's first
    // reading, when the span and the maker passed here may be gone. If RegisterKind refuses a row,
    // the rows before it have already been handed over.
    for (const TKindRow& row : rows)
        RegisterKind(row.Id, [row, maker] { return PureRef<TKind>(maker ? maker(row) : CreateRowKind(row)); });
}
