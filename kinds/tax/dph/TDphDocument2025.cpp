/*
 * Gives the shared VAT document the page class, captions and file attachments page of its form,
 * leaving the tax total check on by default.
 */
#include "kinds/tax/dph/TDphDocument2025.h"

#include "kinds/tax/dph/TDphBlank2025.h"

namespace {

const TDphDocumentShape& Shape()
{
    static const TDphDocumentShape shape{PureClassOf<TDphBlank2025>(), QStringLiteral("Podepisující osoba"),
                                         QStringLiteral("VI.  Výpočet daně"), QStringLiteral("Textová příloha"), true};
    return shape;
}

} // namespace

TDphDocument2025::TDphDocument2025(TKindFactory* kind) : TDphDocument(kind, Shape()) {}
