/*
 * Runs the older statement's logic with its own header and lines pages, and orders the form's
 * records after loading and before saving, each time once the base class is done.
 */
#include "kinds/tax/vies/TViesDocument2015.h"

#include "kinds/tax/vies/TViesHeaderBlank2015.h"
#include "kinds/tax/vies/TViesLinesBlank2015.h"

TViesDocument2015::TViesDocument2015(TKindFactory* kind)
    : TViesDocument(kind, PureClassOf<TViesHeaderBlank2015>(), PureClassOf<TViesLinesBlank2015>())
{
}

QString TViesDocument2015::GetOfficeName()
{
    // Calls TMfdsDocument directly, so the answer TViesDocument gives is passed over.
    return TMfdsDocument::GetOfficeName();
}

void TViesDocument2015::PrepareForSave()
{
    TViesDocument::PrepareForSave();
    OrderViesRecords(GetFormElement());
}

void TViesDocument2015::LoadXml(const TXmlDocument& document)
{
    TViesDocument::LoadXml(document);
    // The lines keep their order among themselves: the line table's list
    // stays valid.
    OrderViesRecords(GetFormElement());
}
