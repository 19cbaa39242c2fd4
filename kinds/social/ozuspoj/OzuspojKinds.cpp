/*
 * Describes the 2.2023 notice as one row of data and connects it to its document, page and
 * template. Registration hands the row list, together with the function that makes a kind from a
 * row, to the kind list and then registers the page. The id and the template name are read from
 * that row or from the shared constants, so the lookups and the template reader follow the row.
 */
#include "kinds/social/ozuspoj/OzuspojKinds.h"

#include "filing/authority/FormNamespaces.h"
#include "filing/cssz/TXmlTemplate.h"
#include "filing/kinds/TKindList.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/social/common/TCsszTemplateKind.h"
#include "kinds/social/ozuspoj/TOzuspojBlank2023.h"
#include "kinds/social/ozuspoj/TOzuspojDocument2023.h"

#include <vector>

namespace {

TKindRow Row2023()
{
    TKindRow row;
    row.Id = OzuspojKind2023Id;
    row.Family = TKindFamily::Ozuspoj;
    row.Authority = TKindAuthority::Social;
    row.Title = QStringLiteral("Oznámení záměru uplatňovat slevu na pojistném za zaměstnance");
    row.Period = QStringLiteral(" (od 2.2023)");
    row.ShortTitle = QStringLiteral("Oznámení záměru uplatňovat slevu");
    row.Offered = true;
    row.Manual = QStringLiteral("CsszOzuspoj2023.htm");
    row.Template = QStringLiteral("OzuspojTemplate2023Xml.xml");
    // The authority's texts may also begin with the form's namespace.
    row.AnswerPrefixes = QStringLiteral("OZUSPOJ:|OZUSPOJ23:|OZUSPOJ23_LT:|OZUSPOJ23_LT_G:|") +
                         RequiredFormNamespace(OzuspojNamespaceName) + u':';
    // The namespace is the same lookup that ends the answer prefixes above, so both change
    // together with OzuspojNamespaceName.
    row.Recognition = TSocialRecognition{QStringLiteral("podaniOzuspoj"), QStringLiteral("xmlns"),
                                         RequiredFormNamespace(OzuspojNamespaceName), TKindRecognition::NotThisForm};
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> { return PureNew<TOzuspojDocument2023>(kind); };
    return row;
}

TCsszTemplateKindLayout KindLayout2023()
{
    TCsszTemplateKindLayout layout;
    layout.Root = QStringLiteral("podaniOzuspoj");
    layout.NamespaceName = OzuspojNamespaceName;
    return layout;
}

} // namespace

std::span<const TKindRow> OzuspojKindRows()
{
    // The span returned points into this vector, so the vector has to outlive the call; it is
    // built once, at the first call.
    static const std::vector<TKindRow> rows{Row2023()};
    return rows;
}

PureRef<TKind> OzuspojKind2023Instance()
{
    return MasterKindList()->KindById(OzuspojKind2023Id);
}

PureRef<TKindFactory> MakeOzuspojKind(const TKindRow& row)
{
    // The row comes from the caller but the layout is fixed, so a second row with another root or
    // namespace would need a choice here.
    return PureNew<TCsszTemplateKind>(row, KindLayout2023());
}

PureRef<TXmlTemplate> OzuspojTemplate2023()
{
    // Takes the first row's template, which ties this function to the order of the rows.
    return TXmlTemplate::CreateFromResource(QStringLiteral("FILE"), OzuspojKindRows().front().Template);
}

void RegisterOzuspojPages()
{
    // The initialiser of a local static runs once, even with several threads calling; later calls
    // pass straight through.
    static const bool registered = [] {
        Q_INIT_RESOURCE(ozuspoj);
        RegisterBlankClass<TOzuspojBlank2023>();
        return true;
    }();
    (void)registered;
}

void RegisterOzuspojKinds()
{
    static const bool registered = [] {
        // This guard is separate from the one in RegisterOzuspojPages, so it does not matter which
        // of the two functions a process calls first.
        RegisterKindFamily(OzuspojKindRows(), MakeOzuspojKind);
        RegisterOzuspojPages();
        return true;
    }();
    (void)registered;
}
