/*
 * Holds a named file whose content may be absent until somebody asks for it. GetDocumentData and
 * SaveToFile call LoadData before they use FData, whereas SetData and GetData pass the member in
 * and out as it stands. Only the name goes through the metadata tree, at the same node for reading
 * and writing.
 */
#include "store/TGeneralDocument.h"

#include <QFileInfo>

namespace {

// Position of the name in the Metadata tree.
constexpr int MetadataName = 0;

} // namespace

TGeneralDocument::TGeneralDocument(const QString& fileName)
    : FName(QFileInfo(fileName).fileName())
    , FData(TPureData::FromFile(fileName))
{
}

TGeneralDocument::TGeneralDocument(QString name, PureRef<YPureData> data)
    : FName(std::move(name))
    , FData(std::move(data))
{
}

PureRef<YPureData> TGeneralDocument::GetDocumentData()
{
    LoadData(nullptr);
    return FData;
}

void TGeneralDocument::SaveToFile(const QString& fileName)
{
    LoadData(nullptr);
    // New data stands in for nil content, so there is an object to write.
    const PureRef<YPureData> data = FData ? FData : PureNew<TPureData>();
    data->WriteToFile(fileName, {});
}

void TGeneralDocument::SetMetadata(YStringTreeNodeList* tree)
{
    FName = tree->GetNode(MetadataName)->GetText();
}

PureRef<YStringTreeNodeList> TGeneralDocument::GetMetadata()
{
    const PureRef<YStringTreeNodeList> tree = PureNew<TStringTreeNodeList>();
    tree->GetNode(MetadataName)->SetText(FName);
    return tree;
}

void TGeneralDocument::SetData(YPureData* data)
{
    FData = PureRef<YPureData>(data);
}

// Does not load first, unlike GetDocumentData, so nil is a possible answer.
PureRef<YPureData> TGeneralDocument::GetData()
{
    return FData;
}

QString TGeneralDocument::ToString()
{
    return PureFormat(QStringLiteral("<%s: Name=\"%s\">"), ClassName(), FName);
}
