#pragma once

#include "filing/document/TParametrizedPath.h"
#include "foundation/object/PureStorage.h"
#include "foundation/xml/TXmlDocument.h"

#include <cstdint>

class TDocument;

// The flags of a location.
inline constexpr std::uint8_t LocationHasChildren = 0x01;
inline constexpr std::uint8_t LocationExpanded = 0x02;

// A place inside a form document: the page of the form that shows it (its
// page class and the XML node the page is bound to), the page's place in the
// document's contents and the place on the page. Nodes are told apart by
// their "meta_guid", stamped when first asked for.
class YLocation : public virtual YPureCopyable
{
    PURE_INTERFACE("{B15BA68B-00C4-423A-93E4-2C37EED11DE3}")
public:
    // Not counted: a document owns the locations it hands out, never the
    // other way round.
    virtual TDocument* GetDocument() = 0;
    virtual void SetDocument(TDocument* document) = 0;
    // The page within the document's contents, beginning with "Root".
    virtual TParametrizedPath& GetDocumentPath() = 0;
    virtual void SetDocumentPath(const TParametrizedPath& path) = 0;
    // The form page class that shows the place; nil when none.
    virtual const TPureObjectClass* GetPageClass() = 0;
    virtual void SetPageClass(const TPureObjectClass* pageClass) = 0;
    // The node the page is bound to.
    virtual TXmlNode GetNode() = 0;
    virtual void SetNode(const TXmlNode& node) = 0;
    // The place on the page: a control, a table line.
    virtual TParametrizedPath& GetPagePath() = 0;
    virtual void SetPagePath(const TParametrizedPath& path) = 0;
    virtual QString GetCaption() = 0;
    virtual void SetCaption(const QString& caption) = 0;
    virtual QString GetHint() = 0;
    virtual void SetHint(const QString& hint) = 0;
    // LocationHasChildren, LocationExpanded.
    virtual std::uint8_t GetFlags() = 0;
    virtual void SetFlags(std::uint8_t flags) = 0;

    // The document path, then the page class name with the node's identifier
    // when both are set, then the page path.
    virtual const TParametrizedPath& GetFullPath() = 0;
    // The page class name and the value of each page path step after a ":";
    // empty without page class.
    virtual QString GetPageText() = 0;
    // The node's "meta_guid"; empty without node.
    virtual QString GetNodeId() = 0;
    virtual bool IsEmpty() = 0;
    // Belongs to a document that, validating a copy, keeps it as it is.
    virtual bool IsValid() = 0;
    // A validated copy is valid.
    virtual bool IsResolvable() = 0;
    // Shown on the same page instance: same document, document path, page
    // class and node.
    virtual bool IsSamePage(YLocation* other) = 0;
    virtual TPathRelation CompareFullPath(YLocation* other) = 0;
    // The document keeps, adjusts or clears it; without a document it is cleared.
    virtual void Validate() = 0;
    virtual void Clear() = 0;
    virtual PureRef<YLocation> CopyLocation() = 0;
    virtual void Assign(YLocation* other) = 0;
};

class TLocation : public TPureObject, public virtual YLocation
{
    PURE_CLASS(TLocation, TPureObject, YLocation, YPureCopyable)
public:
    TLocation() = default;
    explicit TLocation(TDocument* document) : FDocument(document) {}

    static PureRef<TLocation> CreateCopy(YLocation* location);

    TDocument* GetDocument() override { return FDocument; }
    void SetDocument(TDocument* document) override { FDocument = document; }
    TParametrizedPath& GetDocumentPath() override { return FDocumentPath; }
    void SetDocumentPath(const TParametrizedPath& path) override { FDocumentPath.Assign(path); }
    const TPureObjectClass* GetPageClass() override { return FPageClass; }
    void SetPageClass(const TPureObjectClass* pageClass) override { FPageClass = pageClass; }
    TXmlNode GetNode() override { return FNode; }
    void SetNode(const TXmlNode& node) override { FNode = node; }
    TParametrizedPath& GetPagePath() override { return FPagePath; }
    void SetPagePath(const TParametrizedPath& path) override { FPagePath.Assign(path); }
    QString GetCaption() override { return FCaption; }
    void SetCaption(const QString& caption) override { FCaption = caption; }
    QString GetHint() override { return FHint; }
    void SetHint(const QString& hint) override { FHint = hint; }
    std::uint8_t GetFlags() override { return FFlags; }
    void SetFlags(std::uint8_t flags) override { FFlags = flags; }

    const TParametrizedPath& GetFullPath() override;
    QString GetPageText() override;
    QString GetNodeId() override;
    bool IsEmpty() override;
    bool IsValid() override;
    bool IsResolvable() override;
    bool IsSamePage(YLocation* other) override;
    TPathRelation CompareFullPath(YLocation* other) override;
    void Validate() override;
    void Clear() override;
    PureRef<YLocation> CopyLocation() override;
    void Assign(YLocation* other) override;
    PureRef<YPureCopyable> Copy() override;

    // A location, on the same page, at the same place on it.
    bool Equals(YPureObject* other) override;
    int Hash() override;
    // The nickname and the full path.
    QString ToString() override;

private:
    TDocument* FDocument = nullptr;
    TParametrizedPath FDocumentPath;
    TXmlNode FNode;
    const TPureObjectClass* FPageClass = nullptr;
    TParametrizedPath FPagePath;
    std::uint8_t FFlags = 0;
    QString FCaption;
    TParametrizedPath FFullPath;
    QString FHint;
};

// The one root of every document's contents, made on first request: document
// path and caption "Root", has children and starts expanded, no document.
// Lists of locations take it where no parent is given.
const PureRef<YLocation>& RootLocation();
PureRef<YLocation> EmptyLocation();
