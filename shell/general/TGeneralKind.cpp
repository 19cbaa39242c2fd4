/*
 * Builds the row that the kind passes to its base on construction, turns away whatever document it
 * is asked to recognise, and hands out its instance through GetOrCreateKind.
 */
#include "shell/general/TGeneralKind.h"

namespace {

TKindRow GeneralRow()
{
    TKindRow row;
    row.Id = TGeneralKind::Identifier;
    row.Family = TKindFamily::General;
    row.Title = QStringLiteral("Obecné podání přes datové schránky");
    row.ShortTitle = QStringLiteral("Obecné podání");
    row.Recognition = TNeverRecognised{};
    return row;
}

} // namespace

TGeneralKind::TGeneralKind() : TKindFactory(GeneralRow())
{
}

TKindRecognition TGeneralKind::RecogniseDocument(const TXmlDocument&)
{
    return TKindRecognition::NotThisForm;
}

PureRef<TGeneralKind> GeneralKindInstance()
{
    return GetOrCreateKind<TGeneralKind>();
}
