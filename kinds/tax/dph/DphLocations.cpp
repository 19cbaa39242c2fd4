/*
 * Puts the form element of a return into its contents as a single expanded location titled by the
 * document's kind, and looks up a form type's text in the tax code lists.
 */
#include "kinds/tax/dph/DphLocations.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TDocument.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/TKindFactory.h"

void AddDphFormLocation(TDocument& document, const TXmlNode& form, const TPureObjectClass* pageClass,
                        YLocationList* list)
{
    if (!form)
        return;
    PureRef<TLocation> location = PureNew<TLocation>(&document);
    location->GetDocumentPath().Assign(RootLocation()->GetDocumentPath());
    location->SetPageClass(pageClass);
    location->SetNode(form);
    location->SetFlags(LocationHasChildren | LocationExpanded);
    location->SetCaption(document.Kind()->Title());
    list->Add(location.get());
}

QString DphFormTypeText(const QString& formType)
{
    static const QString group = QStringLiteral("DruhDanovehoPriznani");
    const TXmlDictionary& dictionary = MfdsDictionary();
    // HasKey comes before GetEntry, so an entry is read only for a key the list holds. "B" gives
    // an empty text even if the list has one.
    if (formType.isEmpty() || formType == u"B" || !dictionary.HasKey(group, formType))
        return QString();
    return dictionary.GetEntry(group, formType).Value;
}
