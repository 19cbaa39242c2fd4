#pragma once

#include "foundation/xml/TXmlDocument.h"
#include "store/ChannelServices.h"

// The base of every answer kept with a filing: an XML document under a root
// of the subclass's name, from which the subclass reads its fields.
class TReceivedData : public TPureObject, public virtual YReceivedData
{
    PURE_CLASS(TReceivedData, TPureObject, YReceivedData)
public:
    explicit TReceivedData(const QString& rootName);
    // Reads the content of the empty root once the object is complete.
    void AfterConstruction() override;

    const QString& RootName() const { return FRootName; }
    bool IsModified() const { return FModified; }
    TXmlNode GetRoot() const { return FDocument.DocumentElement(); }

    // A copy of the element becomes the root (an empty root for nil); not
    // modified afterwards, as after loading a stored filing.
    void LoadFromElement(const TXmlNode& element) override;
    bool HasContent() override;
    TXmlDocument GetDocument() override;
    // An empty root, modified.
    void Reset() override;
    // Resets; the subclass adds what it keeps of the reply.
    void LoadFromGovTalk(YGovTalkResponse* reply) override;

protected:
    // Reads the subclass's fields from the document anew.
    virtual void ReadContent() = 0;
    void SetModified(bool value) { FModified = value; }

private:
    void NewRoot();

    const QString FRootName;
    TXmlDocument FDocument;
    bool FModified = false;
};
