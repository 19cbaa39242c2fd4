/*
 * Checks a template that describes an XML form by example, with the role of each element given in
 * its _tags attribute, and the filters that choose elements by those tags. The tests build a root,
 * refill an element's children, put children into template order and prune empty ones, each time
 * passing a filter that says which template elements take part. Results are compared as a short
 * text of nested element names, so order and nesting are checked at once. The _tags attributes
 * belong to the template and must not reach the elements created from it.
 */
#include "filing/cssz/TXmlTemplate.h"
#include "foundation/xml/TXmlDocument.h"

#include <gtest/gtest.h>

namespace {

// A form's schema in order: the root and "prehled" are mandatory, "obdobi"
// carries a default text, "kod" is filled by hand and "zamestnanec" repeats.
const QString TemplateXml = QStringLiteral(
    "<pvpoj xmlns=\"urn:test:pvpoj\" verze=\"2025.0\" _tags=\"mandatory\">"
    "<VENDOR _tags=\"automatic\"/><SENDER _tags=\"automatic\"/>"
    "<prehled _tags=\"mandatory\"><obdobi _tags=\"mandatory, position\">2025</obdobi><poznamka/>"
    "<kod _tags=\" manual \" typ=\"\"/></prehled>"
    "<zamestnanec _tags=\"item,dynamic\"><prijmeni _tags=\"mandatory\"/><jmeno/>"
    "<adresa><obec/><psc _tags=\"common\"/></adresa></zamestnanec>"
    "<zaver/></pvpoj>");

TXmlDocument Parsed(const QString& text)
{
    TXmlDocument document = TXmlDocument::Create();
    // A parse error fails the test and prints the text, but the function still returns the
    // document.
    EXPECT_TRUE(document.LoadXml(text)) << text.toStdString();
    return document;
}

// The element names below the element, depth first, with "/" for the end
// of an element's children, so that order and nesting both show.
QString Shape(const TXmlNode& element)
{
    // Text, comments and attributes are left out, and children stand in brackets: an element a
    // with children b and c, where c holds d, gives a(b c(d)).
    QString shape = element.LocalName();
    QStringList children;
    for (TXmlNode child = element.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element)
            children.append(Shape(child));
    if (!children.isEmpty())
        shape += u'(' + children.join(u' ') + u')';
    return shape;
}

bool AnyTags(const TXmlNode& node)
{
    // The search covers the element itself as well as its descendants, so a tag left on the root
    // is found too.
    return !node.SelectNodes(QStringLiteral("descendant-or-self::*[@_tags]")).isEmpty();
}

class XmlTemplate : public ::testing::Test
{
protected:
    PureRef<TXmlTemplate> FTemplate = PureNew<TXmlTemplate>(TemplateXml);
};

} // namespace

TEST(InvolvedElements, FiltersByTagsAndInverts)
{
    // The spaces around the tag names are deliberate input: b must still count as tagged position.
    // The element c has no tags, so WithAnyOfTags leaves it out and WithoutAnyOfTags takes it in.
    const TXmlDocument document = Parsed(QStringLiteral("<a><b _tags=\" mandatory , position\"/><c/><d _tags=\"item\"/></a>"));
    const QList<TXmlNode> elements = document.DocumentElement().SelectNodes(QStringLiteral("*"));
    struct TCase
    {
        PureRef<YInvolvedElements> Filter;
        QList<bool> Involved;
    };
    const QStringList tags{QStringLiteral("position"), QStringLiteral("item")};
    const QList<TCase> cases{
        {TInvolvedElements::All(), {true, true, true}},
        {TInvolvedElements::None(), {false, false, false}},
        {TInvolvedElements::WithAnyOfTags(tags), {true, false, true}},
        {TInvolvedElements::WithoutAnyOfTags(tags), {false, true, false}},
    };
    for (const TCase& c : cases) {
        QList<bool> involved;
        for (const TXmlNode& element : elements)
            involved.append(c.Filter->IsInvolved(element));
        EXPECT_EQ(involved, c.Involved) << c.Filter->ToString().toStdString();
        // The inverse involves exactly the others; twice gives the same filter.
        const PureRef<YInvolvedElements> inverse = c.Filter->Invert();
        for (int i = 0; i < elements.size(); ++i)
            EXPECT_NE(inverse->IsInvolved(elements[i]), c.Involved[i]);
        EXPECT_TRUE(inverse->Invert()->Equals(c.Filter.get()));
        EXPECT_FALSE(inverse->Equals(c.Filter.get()));
    }
    EXPECT_EQ(TInvolvedElements::All()->Invert(), TInvolvedElements::None());
    EXPECT_EQ(TInvolvedElements::None()->Invert(), TInvolvedElements::All());
    const PureRef<YInvolvedElements> mandatory = TInvolvedElements::WithAnyOfTags({QStringLiteral("mandatory")});
    // Equality takes in both the condition and the tags: the inverted filter equals one built
    // directly with the opposite condition, while another tag makes the filters differ.
    EXPECT_TRUE(mandatory->Invert()->Equals(TInvolvedElements::WithoutAnyOfTags({QStringLiteral("mandatory")}).get()));
    EXPECT_FALSE(mandatory->Equals(TInvolvedElements::WithAnyOfTags({QStringLiteral("manual")}).get()));
    EXPECT_TRUE(mandatory->ToString().contains(QStringLiteral("Condition=WithAnyOfTags, Tags=")));
}

TEST_F(XmlTemplate, ANewRootHoldsTheMandatoryElementsAndDefaultsWithoutTags)
{
    TXmlDocument document = TXmlDocument::Create();
    // The new element is made for this document but is not yet part of it, so the caller appends
    // it.
    const TXmlNode root = document.AsNode().AppendChild(
        FTemplate->CreateRootElement(document, TInvolvedElements::WithAnyOfTags({QStringLiteral("mandatory")}).get()));
    // The filter works from the top down: prijmeni is mandatory, but its parent zamestnanec is
    // not, so the whole branch is left out.
    EXPECT_EQ(Shape(root), QStringLiteral("pvpoj(prehled(obdobi))"));
    EXPECT_EQ(root.GetAttribute(QStringLiteral("verze")), QStringLiteral("2025.0"));
    EXPECT_EQ(root.NamespaceUri(), QStringLiteral("urn:test:pvpoj"));
    EXPECT_EQ(root.Text(), QStringLiteral("2025"));
    EXPECT_FALSE(AnyTags(root));

    // Not appended, since the document already has its one root element; the shape can be read
    // from the loose element just as well.
    const TXmlNode everything = FTemplate->CreateRootElement(document, TInvolvedElements::All().get());
    EXPECT_EQ(Shape(everything), QStringLiteral("pvpoj(VENDOR SENDER prehled(obdobi poznamka kod) "
                                                "zamestnanec(prijmeni jmeno adresa(obec psc)) zaver)"));
    EXPECT_FALSE(AnyTags(everything));
}

TEST_F(XmlTemplate, TemplateChildrenReplaceAnElementsChildren)
{
    TXmlDocument document = Parsed(QStringLiteral("<pvpoj xmlns=\"urn:test:pvpoj\"><zamestnanec><cizi/></zamestnanec>"
                                                  "<neznamy><x/></neznamy></pvpoj>"));
    const TXmlNode form = document.DocumentElement().FirstChild();
    // The filter is asked about the children, not about the element passed in: zamestnanec is not
    // mandatory itself and still gets its mandatory child. The child cizi, which the template
    // lacks, is dropped.
    FTemplate->AddTemplateChildren(form, TInvolvedElements::WithAnyOfTags({QStringLiteral("mandatory")}).get());
    EXPECT_EQ(Shape(form), QStringLiteral("zamestnanec(prijmeni)"));
    // A second call replaces what the first one added, so prijmeni does not appear twice.
    FTemplate->AddTemplateChildren(form, TInvolvedElements::All().get());
    EXPECT_EQ(Shape(form), QStringLiteral("zamestnanec(prijmeni jmeno adresa(obec psc))"));
    EXPECT_FALSE(AnyTags(form));
    EXPECT_EQ(form.FirstChild().NamespaceUri(), QStringLiteral("urn:test:pvpoj"));

    const TXmlNode unknown = document.DocumentElement().LastChild();
    FTemplate->AddTemplateChildren(unknown, TInvolvedElements::All().get());
    // An element the template does not know loses its children and gets none in return.
    EXPECT_EQ(Shape(unknown), QStringLiteral("neznamy"));
}

// Children without a template element the filter involves are kept, at every
// depth, in their own order: in front of the listed ones or after them.
TEST_F(XmlTemplate, CompletePutsChildrenIntoTemplateOrder)
{
    // The children stand out of template order at two levels, with an unknown element at each of
    // the upper two. The attribute n tells the two zamestnanec elements apart, which their names
    // alone could not.
    const QString reversed = QStringLiteral(
        "<pvpoj xmlns=\"urn:test:pvpoj\"><zaver/><neznamy/>"
        "<zamestnanec n=\"1\"><adresa><psc>11000</psc><obec>Praha</obec></adresa><jmeno>Jan</jmeno><prijmeni>Adam</prijmeni></zamestnanec>"
        "<prehled><cizi>1</cizi><obdobi>2025</obdobi></prehled><zamestnanec n=\"2\"><prijmeni>Bílá</prijmeni></zamestnanec></pvpoj>");
    struct TCase
    {
        PureRef<YInvolvedElements> Filter;
        TUnlistedChildren Unlisted;
        QString Shape;
    };
    // zamestnanec carries the tag item, so this filter treats both of them as unlisted: they keep
    // their place relative to neznamy, and the inside of the first stays in its old order, with
    // psc before obec.
    const PureRef<YInvolvedElements> withoutLines = TInvolvedElements::WithoutAnyOfTags({QStringLiteral("item")});
    // Complete only moves what is there. VENDOR, SENDER and poznamka are in the template but not
    // in the input, and no expected shape contains them.
    const QList<TCase> cases{
        {TInvolvedElements::All(), TUnlistedChildren::BeforeListed,
         QStringLiteral("pvpoj(neznamy prehled(cizi obdobi) zamestnanec(prijmeni jmeno adresa(obec psc)) "
                        "zamestnanec(prijmeni) zaver)")},
        {TInvolvedElements::All(), TUnlistedChildren::AfterListed,
         QStringLiteral("pvpoj(prehled(obdobi cizi) zamestnanec(prijmeni jmeno adresa(obec psc)) "
                        "zamestnanec(prijmeni) zaver neznamy)")},
        {withoutLines, TUnlistedChildren::BeforeListed,
         QStringLiteral("pvpoj(neznamy zamestnanec(adresa(psc obec) jmeno prijmeni) zamestnanec(prijmeni) "
                        "prehled(cizi obdobi) zaver)")},
        {withoutLines, TUnlistedChildren::AfterListed,
         QStringLiteral("pvpoj(prehled(obdobi cizi) zaver neznamy zamestnanec(adresa(psc obec) jmeno prijmeni) "
                        "zamestnanec(prijmeni))")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Shape.toStdString());
        // Parsed again for each case, because Complete reorders the tree in place.
        const TXmlDocument document = Parsed(reversed);
        const TXmlNode root = document.DocumentElement();
        FTemplate->Complete(root, c.Filter.get(), c.Unlisted);
        EXPECT_EQ(Shape(root), c.Shape);
        // The elements are in a default namespace, which a plain name in XPath 1.0 does not match,
        // hence local-name(). The check shows that repeated elements keep their order among
        // themselves.
        const QList<TXmlNode> forms = root.SelectNodes(QStringLiteral("*[local-name()='zamestnanec']"));
        for (int i = 0; i < forms.size(); ++i)
            EXPECT_EQ(forms[i].GetAttribute(QStringLiteral("n")), QString::number(i + 1));
    }
}

TEST_F(XmlTemplate, PruneRemovesEmptyInvolvedElementsOnly)
{
    // Each kind of emptiness occurs once or more: no content, only a blank, only an attribute
    // value, and an element whose children are all empty.
    const QString filled = QStringLiteral(
        "<pvpoj xmlns=\"urn:test:pvpoj\" verze=\"2025.0\"><VENDOR/><prehled><obdobi/><poznamka> </poznamka>"
        "<kod typ=\"A\"/></prehled><zamestnanec><prijmeni/><jmeno>Jan</jmeno><cizi/></zamestnanec>"
        "<zamestnanec><prijmeni/><adresa><obec/></adresa></zamestnanec><zaver/></pvpoj>");
    // Leaves only elements with none of these four tags open to removal. So poznamka and zaver go,
    // while the empty VENDOR, obdobi and kod stay.
    const PureRef<YInvolvedElements> unprotected = TInvolvedElements::WithoutAnyOfTags(
        {QStringLiteral("mandatory"), QStringLiteral("automatic"), QStringLiteral("position"), QStringLiteral("manual")});
    struct TCase
    {
        const char* Name;
        PureRef<YInvolvedElements> Filter;
        bool IgnoreAttributes;
        QString Shape;
    };
    // Emptiness is judged after the children are pruned. With attributes ignored, obdobi, poznamka
    // and kod all go, then prehled is empty and goes too; with attributes counted, typ="A" keeps
    // kod, and kod keeps prehled.
    const QList<TCase> cases{
        {"none", TInvolvedElements::None(), true,
         QStringLiteral("pvpoj(VENDOR prehled(obdobi poznamka kod) zamestnanec(prijmeni jmeno cizi) "
                        "zamestnanec(prijmeni adresa(obec)) zaver)")},
        // An element whose attribute alone has a value goes only when
        // attributes do not count; one the template lacks always stays.
        {"all, attributes ignored", TInvolvedElements::All(), true, QStringLiteral("pvpoj(zamestnanec(jmeno cizi))")},
        {"all, attributes count", TInvolvedElements::All(), false,
         QStringLiteral("pvpoj(prehled(kod) zamestnanec(jmeno cizi))")},
        // A form whose only content is an empty mandatory element goes whole.
        {"unprotected only", unprotected, true,
         QStringLiteral("pvpoj(VENDOR prehled(obdobi kod) zamestnanec(prijmeni jmeno cizi))")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TXmlDocument document = Parsed(filled);
        FTemplate->Prune(document.DocumentElement(), c.Filter.get(), c.IgnoreAttributes);
        EXPECT_EQ(Shape(document.DocumentElement()), c.Shape);
        if (c.Filter == TInvolvedElements::None()) {
            // The shape shows neither texts nor attributes, so the full XML is compared to prove
            // that nothing changed.
            EXPECT_EQ(document.Xml(), Parsed(filled).Xml());
        }
    }
}

TEST_F(XmlTemplate, TextsAreReadByPathAndAMalformedTemplateIsRefused)
{
    // The path starts with the root's own name. A path that leads nowhere gives an empty text and
    // does not throw.
    EXPECT_EQ(FTemplate->GetText(QStringLiteral("pvpoj/prehled/obdobi")), QStringLiteral("2025"));
    EXPECT_EQ(FTemplate->GetText(QStringLiteral("pvpoj/prehled/chybi")), QString());
    // The template is parsed in the constructor, so a faulty one fails there and not at first use.
    EXPECT_THROW(PureNew<TXmlTemplate>(QStringLiteral("<pvpoj><prehled></pvpoj>")), EXmlParseError);
}
