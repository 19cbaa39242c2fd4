/*
 * Supplies the parts of recognition and titling that kinds share, with the short title standing in
 * for an empty long one.
 */
#include "filing/TKind.h"

#include "filing/TDocument.h"

TKindRecognition RecognitionFromMatch(bool match)
{
    return match ? TKindRecognition::ThisKind : TKindRecognition::NotThisForm;
}

QString TKind::GetFullTitle() const
{
    return FLongTitle.isEmpty() ? FTitle : FLongTitle;
}

TKindRecognition TKind::RecogniseDocument(const TXmlDocument& document)
{
    // An identifier stored in the document settles the matter before the kind's own content test
    // is tried.
    if (TDocument::ReadKindId(document) == FId)
        return TKindRecognition::ThisKind;
    return Recognise(document);
}
