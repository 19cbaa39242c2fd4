#pragma once

#include "jmhz/JehlaDocument.h"

// The report of a submission, held or read from its "Document" row when a
// presenter first needs it.
class YJehlaDocumentLink : public virtual YPureObject
{
    PURE_INTERFACE("{EA41C9FF-2F0D-40B6-8BFE-468503CAF1B0}")
public:
    virtual void SetDocument(YJehlaDocument* value) = 0;
    // Reads the stored report once, in the given transaction or in one of its
    // own; nil when the submission has none.
    virtual PureRef<YJehlaDocument> GetDocument(YDbaseTransaction* transaction) = 0;
    // Writes the held report as the submission's "Document" row unless it
    // has its row already.
    virtual void Store(int submissionId, YDbaseTransaction* transaction) = 0;
};

class TJehlaDocumentLink : public TPureObject, public virtual YJehlaDocumentLink
{
    PURE_CLASS(TJehlaDocumentLink, TPureObject, YJehlaDocumentLink)
public:
    TJehlaDocumentLink() = default;
    explicit TJehlaDocumentLink(int submissionId) : FSubmissionId(submissionId) {}

    void SetDocument(YJehlaDocument* value) override { FDocument = PureRef<YJehlaDocument>(value); }
    PureRef<YJehlaDocument> GetDocument(YDbaseTransaction* transaction) override;
    void Store(int submissionId, YDbaseTransaction* transaction) override;

private:
    PureRef<YJehlaDocument> FDocument;
    int FSubmissionId = NullInteger;
};
