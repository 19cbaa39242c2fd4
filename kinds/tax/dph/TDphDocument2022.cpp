/*
 * Supplies the shapes of three form versions, built by one helper from what varies between them.
 */
#include "kinds/tax/dph/TDphDocument2022.h"

#include "kinds/tax/dph/TDphBlank2022.h"

namespace {

// ChecksTaxTotal is not given and stays true. The shape is returned by value, so each caller
// stores it in a static that the document can refer to for its whole life.
TDphDocumentShape ShapeOf(const TPureObjectClass* pageClass, const QString& generalAttachment, bool fileAttachments)
{
    return {pageClass, QStringLiteral("Podepisující osoba"), QStringLiteral("VI.  Výpočet daně"), generalAttachment,
            fileAttachments};
}

const TDphDocumentShape& Shape2022()
{
    static const TDphDocumentShape shape =
        ShapeOf(PureClassOf<TDphBlank2022>(), QStringLiteral("Textová příloha"), true);
    return shape;
}

const TDphDocumentShape& Shape2019()
{
    static const TDphDocumentShape shape =
        ShapeOf(PureClassOf<TDphBlank2019>(), QStringLiteral("Textová příloha"), true);
    return shape;
}

const TDphDocumentShape& Shape2016()
{
    // Passing false keeps the file attachments page out of the tree and leaves its mask empty.
    static const TDphDocumentShape shape =
        ShapeOf(PureClassOf<TDphBlank2016>(), QStringLiteral("Obecná příloha"), false);
    return shape;
}

} // namespace

TDphDocument2022::TDphDocument2022(TKindFactory* kind) : TDphDocument(kind, Shape2022()) {}

TDphDocument2019::TDphDocument2019(TKindFactory* kind) : TDphDocument(kind, Shape2019()) {}

TDphDocument2016::TDphDocument2016(TKindFactory* kind) : TDphDocument(kind, Shape2016()) {}
