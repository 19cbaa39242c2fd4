/*
 * Describes a place in a document by document, path, node, page class and a path within the page,
 * and compares, copies and validates such places. Validation is left to the document, which may
 * clear the location it is given; the tests therefore let it work on a copy and look at what
 * remains. Equality builds on IsSamePage and adds the page path.
 */
#include "filing/document/TLocation.h"

#include "filing/document/TDocument.h"
#include "store/MetaNodes.h"

#include <QHash>

PureRef<TLocation> TLocation::CreateCopy(YLocation* location)
{
    PureRef<TLocation> copy = PureNew<TLocation>();
    copy->Assign(location);
    return copy;
}

const TParametrizedPath& TLocation::GetFullPath()
{
    // Built anew on each call into one member, so a reference from an earlier call shows the new
    // content.
    FFullPath.Assign(FDocumentPath);
    if (FPageClass && FNode)
        FFullPath.AppendStep(FPageClass->Name(), GetNodeId());
    FFullPath.AppendPath(FPagePath);
    return FFullPath;
}

QString TLocation::GetPageText()
{
    if (!FPageClass)
        return QString();
    // Class "P" with step values "1" and "2" gives "P:1:2".
    QString text = FPageClass->Name();
    const TNamedValueList& steps = FPagePath.GetSteps();
    for (int i = 0; i < steps.GetCount(); ++i)
        text += u':' + steps.GetItem(i).Value();
    return text;
}

QString TLocation::GetNodeId()
{
    return FNode ? GetMetaGuid(FNode) : QString();
}

bool TLocation::IsEmpty()
{
    return !FDocument && FDocumentPath.GetText().isEmpty() && !FNode && !FPageClass && FPagePath.GetText().isEmpty() &&
           FFlags == 0 && FCaption.isEmpty() && FHint.isEmpty();
}

bool TLocation::IsValid()
{
    if (!FDocument)
        return false;
    const PureRef<YLocation> copy = CopyLocation();
    copy->Validate();
    // Valid means that validation changed nothing Equals looks at; a cleared copy has lost its
    // document and differs.
    return copy->Equals(this);
}

bool TLocation::IsResolvable()
{
    const PureRef<YLocation> copy = CopyLocation();
    copy->Validate();
    // Weaker than IsValid: a document that redirects the location while validating still makes it
    // resolvable, as only the outcome has to be valid.
    return copy->IsValid();
}

bool TLocation::IsSamePage(YLocation* other)
{
    return other && other->GetDocument() == FDocument &&
           other->GetDocumentPath().GetText() == FDocumentPath.GetText() && other->GetPageClass() == FPageClass &&
           other->GetNodeId() == GetNodeId();
}

TPathRelation TLocation::CompareFullPath(YLocation* other)
{
    return GetFullPath().Compare(other->GetFullPath());
}

void TLocation::Validate()
{
    if (FDocument)
        FDocument->ValidateLocation(this);
    else
        Clear();
}

void TLocation::Clear()
{
    FDocument = nullptr;
    FDocumentPath.Clear();
    FNode = TXmlNode();
    FPageClass = nullptr;
    FPagePath.Clear();
    FFlags = 0;
    FCaption.clear();
    FFullPath.Clear();
    FHint.clear();
}

PureRef<YLocation> TLocation::CopyLocation()
{
    return CreateCopy(this);
}

PureRef<YPureCopyable> TLocation::Copy()
{
    return CopyLocation();
}

// FFullPath is not copied, because GetFullPath derives it from the other fields.
void TLocation::Assign(YLocation* other)
{
    FDocument = other->GetDocument();
    FDocumentPath.Assign(other->GetDocumentPath());
    FNode = other->GetNode();
    FPageClass = other->GetPageClass();
    FPagePath.Assign(other->GetPagePath());
    FFlags = other->GetFlags();
    FCaption = other->GetCaption();
    FHint = other->GetHint();
}

bool TLocation::Equals(YPureObject* other)
{
    const PureRef<YLocation> location = other ? other->TryAs<YLocation>() : PureRef<YLocation>();
    return location && IsSamePage(location.get()) && location->GetPagePath().GetText() == FPagePath.GetText();
}

int TLocation::Hash()
{
    // Uses only texts that Equals compares too, so equal locations hash alike; those differing
    // only in node or page class collide.
    return static_cast<int>(qHash(FDocumentPath.GetText()) ^ qHash(FPagePath.GetText()));
}

QString TLocation::ToString()
{
    return GetNickname() + u' ' + GetFullPath().GetText();
}

const PureRef<YLocation>& RootLocation()
{
    // One object shared by all callers. It has no document, so Validate would empty it for
    // everyone: change or validate a copy only.
    static const PureRef<YLocation> root = [] {
        PureRef<TLocation> location = PureNew<TLocation>();
        location->GetDocumentPath().SetText(QStringLiteral("Root"));
        location->SetCaption(QStringLiteral("Root"));
        location->SetFlags(LocationHasChildren | LocationExpanded);
        return PureRef<YLocation>(location);
    }();
    return root;
}

PureRef<YLocation> EmptyLocation()
{
    // A new object each time, because callers such as TDocumentReport later write into theirs.
    return PureNew<TLocation>();
}
