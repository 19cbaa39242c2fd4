/*
 * Owns the XML document behind an answer and keeps the subclass's fields in step with it. Whenever
 * the root is replaced after construction, ReadContent runs on the new one, and FModified then
 * records whether the change still has to be stored.
 */
#include "channels/data/TReceivedData.h"

TReceivedData::TReceivedData(const QString& rootName) : FRootName(rootName)
{
    // ReadContent is not called here: it is pure virtual, and the subclass does not exist yet.
    NewRoot();
}

void TReceivedData::AfterConstruction()
{
    ReadContent();
    TPureObject::AfterConstruction();
}

void TReceivedData::NewRoot()
{
    FDocument = TXmlDocument::Create();
    FDocument.AsNode().AppendChild(FDocument.CreateElement(FRootName));
}

void TReceivedData::LoadFromElement(const TXmlNode& element)
{
    if (element) {
        FDocument = TXmlDocument::Create();
        FDocument.AsNode().AppendChild(FDocument.ImportNode(element, true));
    } else {
        NewRoot();
    }
    ReadContent();
    // Set after ReadContent, so a SetModified made while reading does not survive the load.
    FModified = false;
}

bool TReceivedData::HasContent()
{
    // Text, comments and attributes of the root do not count as content.
    for (TXmlNode child = GetRoot().FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element)
            return true;
    return false;
}

TXmlDocument TReceivedData::GetDocument()
{
    // Taking the document counts as saving it, so later changes must set the flag again.
    FModified = false;
    return FDocument;
}

void TReceivedData::Reset()
{
    NewRoot();
    ReadContent();
    FModified = true;
}

void TReceivedData::LoadFromGovTalk(YGovTalkResponse*)
{
    Reset();
}
