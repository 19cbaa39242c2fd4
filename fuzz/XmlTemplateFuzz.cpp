// The XML templates: a template text and, after a line "----", a document
// text. Whatever template loads gives new roots and template children
// without "_tags", pruning with "None" leaves a document as it stands, and
// completing and pruning a document end without failure.

#include "filing/cssz/TXmlTemplate.h"
#include "foundation/xml/TXmlDocument.h"
#include "FuzzSupport.h"

namespace {

// The axis takes in the node itself as well as its descendants, so a tag left on the root of a new
// tree is found too.
bool HasTags(const TXmlNode& node)
{
    return !node.SelectNodes(QStringLiteral("descendant-or-self::*[@_tags]")).isEmpty();
}

// The two extremes and a complementary pair over the same two tags, so that both the choosing and
// the leaving out of tagged elements are run.
QList<PureRef<YInvolvedElements>> Filters()
{
    const QStringList tags{QStringLiteral("mandatory"), QStringLiteral("automatic")};
    return {TInvolvedElements::All(), TInvolvedElements::None(), TInvolvedElements::WithAnyOfTags(tags),
            TInvolvedElements::WithoutAnyOfTags(tags)};
}

// Works in two stages. Each filter first builds a document of its own from the template; then the
// input document alone goes through pruning and completing, where every round starts from what the
// round before left.
void Exercise(TXmlTemplate* xmlTemplate, const QByteArray& documentText)
{
    for (const PureRef<YInvolvedElements>& filter : Filters()) {
        TXmlDocument created = TXmlDocument::Create();
        const TXmlNode root = xmlTemplate->CreateRootElement(created, filter.get());
        // A filter may leave no root to create, which is no failure.
        if (!root)
            continue;
        created.AsNode().AppendChild(root);
        if (HasTags(root))
            FuzzFailure("a new root carries no tags", created.Xml());
        // The elements are selected once, before the loop body starts adding children to them.
        for (const TXmlNode& element : root.SelectNodes(QStringLiteral("descendant-or-self::*"))) {
            xmlTemplate->AddTemplateChildren(element, filter.get());
            if (HasTags(element))
                FuzzFailure("template children carry no tags", created.Xml());
        }
    }
    TXmlDocument document = TXmlDocument::Create();
    if (!document.LoadBytes(documentText) || !document.DocumentElement())
        return;
    const QString before = document.Xml();
    // This check has to come before the rounds below, which change the document.
    xmlTemplate->Prune(document.DocumentElement(), TInvolvedElements::None().get(), false);
    if (document.Xml() != before)
        FuzzFailure("pruning with None changes nothing", before);
    for (const PureRef<YInvolvedElements>& filter : Filters())
        for (const TUnlistedChildren unlisted : {TUnlistedChildren::BeforeListed, TUnlistedChildren::AfterListed}) {
            // The text is kept because Complete changes the document and a failure should show
            // what it was given. The element count is taken anew in each round, since the pruning
            // that ended the last one may have removed elements; only Complete must keep the
            // count.
            const QString completing = document.Xml();
            const qsizetype elements = document.AsNode().SelectNodes(QStringLiteral("//*")).size();
            xmlTemplate->Complete(document.DocumentElement(), filter.get(), unlisted);
            if (document.AsNode().SelectNodes(QStringLiteral("//*")).size() != elements)
                FuzzFailure("putting into template order keeps every element", completing);
            xmlTemplate->Prune(document.DocumentElement(), filter.get(), true);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<QByteArray> parts = FuzzInputParts(FuzzInput(data, size));
    PureRef<TXmlTemplate> xmlTemplate;
    try {
        xmlTemplate = PureNew<TXmlTemplate>(QString::fromUtf8(parts.value(0)));
    } catch (const EXmlParseError&) {
        // A template text that does not parse ends the run as a normal outcome; an exception of
        // another type would leave the function.
        return 0;
    }
    (void)xmlTemplate->GetText(QString::fromUtf8(parts.value(1).left(64)));
    Exercise(xmlTemplate.get(), parts.value(1));
    return 0;
}
