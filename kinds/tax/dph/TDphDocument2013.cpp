/*
 * Supplies the shapes of two form versions to the shared VAT document; they differ in page class
 * and in the captions of the signer and tax sections.
 */
#include "kinds/tax/dph/TDphDocument2013.h"

#include "kinds/tax/dph/TDphBlank2013.h"

namespace {

const TDphDocumentShape& Shape2013()
{
    // The last member, ChecksTaxTotal, is left out and keeps its default of true, so loaded totals
    // are checked.
    static const TDphDocumentShape shape{PureClassOf<TDphBlank2013>(), QStringLiteral("Zástupce"),
                                         QStringLiteral("VI.  Výpočet daňové povinnosti"),
                                         QStringLiteral("Obecná příloha"), false};
    return shape;
}

const TDphDocumentShape& Shape2015()
{
    static const TDphDocumentShape shape{PureClassOf<TDphBlank2015>(), QStringLiteral("Podepisující osoba"),
                                         QStringLiteral("VI.  Výpočet daně"), QStringLiteral("Obecná příloha"), false};
    return shape;
}

} // namespace

TDphDocument2013::TDphDocument2013(TKindFactory* kind) : TDphDocument(kind, Shape2013()) {}

TDphDocument2015::TDphDocument2015(TKindFactory* kind) : TDphDocument(kind, Shape2015()) {}
