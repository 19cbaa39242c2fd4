#pragma once

#include "filing/cssz/TInvolvedElements.h"

#include <QHash>

// An XML template of a form's schema: every element in schema order, with
// default texts and attributes, and the tags of each element in "_tags".
// Elements of a document are matched with the template by their path, the
// local names from the root down joined by "/" ("pvpoj/prehled/obdobi").
// Nothing copied out of a template keeps "_tags".

// Where putting children into template order leaves those without a template
// element the filter involves (another program's, another benefit's): they
// are kept, never dropped.
enum class TUnlistedChildren : std::uint8_t { BeforeListed, AfterListed };

class YXmlTemplate : public virtual YPureObject
{
    PURE_INTERFACE("{275B707C-5DDE-43DD-A810-C4566DF276DE}")
public:
    // The text of the template's element at the path; empty when missing.
    virtual QString GetText(const QString& path) = 0;
    // A copy of the template's root owned by the document, not yet in its
    // tree, keeping the elements the filter involves and those with content.
    virtual TXmlNode CreateRootElement(TXmlDocument document, YInvolvedElements* filter) = 0;
    // Replaces the element's children by the template's, keeping those the
    // filter involves and those with content.
    virtual void AddTemplateChildren(TXmlNode element, YInvolvedElements* filter) = 0;
    // Puts the element's children, at every depth, into template order;
    // children the template does not list or the filter does not involve keep
    // their own order, before or after the listed ones.
    virtual void Complete(TXmlNode element, YInvolvedElements* filter, TUnlistedChildren unlisted) = 0;
    // Removes the element and the elements below it that are empty (no
    // text, and blank attributes unless ignoreAttributes) and whose template
    // element the filter involves; elements the template lacks stay.
    virtual void Prune(TXmlNode element, YInvolvedElements* filter, bool ignoreAttributes) = 0;
};

class TXmlTemplate : public TPureObject, public virtual YXmlTemplate
{
    PURE_CLASS(TXmlTemplate, TPureObject, YXmlTemplate)
public:
    // EXmlParseError when the text is no well-formed XML.
    explicit TXmlTemplate(const QString& text);
    // A resource the program carries (type "FILE").
    static PureRef<TXmlTemplate> CreateFromResource(const QString& resourceType, const QString& name);

    QString GetText(const QString& path) override;
    TXmlNode CreateRootElement(TXmlDocument document, YInvolvedElements* filter) override;
    void AddTemplateChildren(TXmlNode element, YInvolvedElements* filter) override;
    void Complete(TXmlNode element, YInvolvedElements* filter, TUnlistedChildren unlisted) override;
    void Prune(TXmlNode element, YInvolvedElements* filter, bool ignoreAttributes) override;

private:
    enum class TPruned : std::uint8_t { Removed, EmptyKept, Kept };

    TXmlNode TemplateElement(const TXmlNode& element) const;
    // The element's path is handed down, so that a deep form is not walked
    // up again for each of its elements.
    void CompleteAt(TXmlNode element, const QString& path, YInvolvedElements* filter, TUnlistedChildren unlisted);
    TPruned PruneElement(TXmlNode element, const QString& path, YInvolvedElements* filter, bool ignoreAttributes);
    void IndexElements(const TXmlNode& element, const QString& parentPath);

    TXmlDocument FXml;
    // The first template element at each path.
    QHash<QString, TXmlNode> FElements;
};
