/*
 * Answers a kind's questions from its own copy of the row and decides whether a document belongs
 * to it. An identifier stored in the document settles the matter first; otherwise the virtual
 * Recognise applies the structural rule.
 */
#include "filing/kinds/TKind.h"

#include "filing/document/TDocument.h"
#include "filing/kinds/TKindRow.h"

TKindRecognition RecognitionFromMatch(bool match)
{
    return match ? TKindRecognition::ThisKind : TKindRecognition::NotThisForm;
}

TKind::TKind(const TKindRow& row)
    : FRow(std::make_unique<const TKindRow>(row)), FLongTitle(row.Period.isEmpty() ? QString() : row.Title + row.Period)
{
}

// Defined here because deleting the row needs the complete TKindRow, which the header only
// declares.
TKind::~TKind() = default;

const QString& TKind::Id() const
{
    return FRow->Id;
}

const QString& TKind::Title() const
{
    return FRow->Title;
}

const QString& TKind::ShortTitle() const
{
    return FRow->ShortTitle;
}

bool TKind::OwnSigningCertificate() const
{
    return FRow->OwnSigningCertificate;
}

TKindFamily TKind::Family() const
{
    return FRow->Family;
}

QString TKind::GetFullTitle() const
{
    return FLongTitle.isEmpty() ? Title() : FLongTitle;
}

TKindRecognition TKind::RecogniseDocument(const TXmlDocument& document)
{
    if (TDocument::ReadKindId(document) == Id())
        return TKindRecognition::ThisKind;
    // A document that names another kind still gets the structural test.
    return Recognise(document);
}

TKindRecognition TKind::Recognise(const TXmlDocument& document)
{
    return RecogniseByRule(FRow->Recognition, document, FRow->Template);
}
