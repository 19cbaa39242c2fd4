/*
 * Binds the page class and captions of the 2011 form to the shared VAT document, with the file
 * attachments page and the check of the tax total both switched off, and chooses the office name
 * by kind.
 */
#include "kinds/tax/dph/TDphDocument2011.h"

#include "filing/kinds/TKindFactory.h"
#include "kinds/tax/dph/DphKinds.h"
#include "kinds/tax/dph/TDphBlank2011.h"
#include "kinds/tax/dph/TDphPastDocument.h"

namespace {

const TDphDocumentShape& Shape()
{
    // Static because the base class keeps a reference to it.
    static const TDphDocumentShape shape{PureClassOf<TDphBlank2011>(),
                                         QStringLiteral("Zástupce"),
                                         QStringLiteral("VI.  Výpočet daňové povinnosti"),
                                         QStringLiteral("Obecná příloha"),
                                         false,
                                         false};
    return shape;
}

} // namespace

TDphDocument2011::TDphDocument2011(TKindFactory* kind) : TDphDocument(kind, Shape()) {}

bool TDphDocument2011::HasRegionalOffices() const
{
    return Kind()->Id() == DphKind2011BInstance()->Id();
}

QString TDphDocument2011::GetOfficeName()
{
    if (HasRegionalOffices())
        return TDphDocument::GetOfficeName();
    // The older offices use the same lookup as the past forms, by the code stored in VetaP.
    return TDphPastDocument::OfficeName2009(ReadFormValue(QStringLiteral("VetaP/@c_ufo")));
}
