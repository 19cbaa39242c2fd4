#pragma once

#include "filing/kinds/TKindFactory.h"

// The free-form data-box filing as a kind, so that the new-form dialog can
// offer it among the forms. It has no office and makes nothing of its own;
// it stands in no kind list and recognises no file, so that opening a file
// never gives a free-form filing.
class TGeneralKind : public TKindFactory
{
    PURE_CLASS(TGeneralKind, TKindFactory)
public:
    static inline const QString Identifier = QStringLiteral("GENERAL");

    TGeneralKind();

    // Not even a document naming the kind in "meta_KindId" is taken.
    TKindRecognition RecogniseDocument(const TXmlDocument& document) override;
};

// The one general kind of the program, made on the first call.
PureRef<TGeneralKind> GeneralKindInstance();
