#pragma once

#include "filing/document/TBlankReport.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/FormPages.h"
#include "foundation/events/TPureMethod.h"
#include "store/FilingServices.h"

#include <cstdint>
#include <vector>

class TDocument;
class TDocumentReportList;
class TKindFactory;
class YProgress;

// What a change leaves alone (the flags of TDocument::Changed).
inline constexpr std::uint8_t ChangeKeepsVerifySuccess = 0x01;
inline constexpr std::uint8_t ChangeKeepsEdited = 0x02;
inline constexpr std::uint8_t ChangeKeepsMarks = ChangeKeepsVerifySuccess | ChangeKeepsEdited;

// Which locations a document lists.
enum TLocationListMode : std::uint8_t {
    // The contents: pages and their parts.
    lmContents = 0,
    // Every place a check visits.
    lmVerification = 1,
    // The sheets that print: the forms and, below a form of several, its sheets.
    lmPrinting = 2,
};

using TDocumentChangeListener = TMethodOf<void(TDocument*)>;

// The XML document of one filing: the authority's form data (the data
// sentence) with the program's own marks, named "meta_" and dropped from the
// sentence, and the provenance comments before the root. Each kind derives
// its own document class.
//
// The root carries "meta_KindId" (the kind, written when the document editor
// hands a document over), "meta_Edited" ("yes" after a change) and
// "meta_VerifySuccess" (the four-part version of the build whose check found
// nothing; any change removes it).
class TDocument : public TPureObject, public virtual YDocument
{
    PURE_CLASS(TDocument, TPureObject, YDocument)
public:
    // A new DOM with its declaration and no comment yet.
    explicit TDocument(TKindFactory* kind);
    ~TDocument() override;

    TKindFactory* Kind() const { return FKind.get(); }
    const TXmlDocument& Xml() const { return FXml; }
    // A copy taken for editing starts unmodified.
    void ClearModified() { FModified = false; }
    // On by default; a document that switches it off neither writes nor
    // trusts the mark of a clean check.
    bool MarksVerifySuccess() const { return FMarksVerifySuccess; }

    // YDocument
    PureRef<YKind> GetKind() override;
    QString GetMessageClass() override { return FMessageClass; }
    // Shares the DOM given and gives it a declaration when it has none.
    void LoadXml(const TXmlDocument& document) override;
    void SetStoredXml(const TXmlDocument& document) override;
    TXmlDocument TakeXmlForStorage() override;
    bool IsModified() const override { return FModified; }
    void SetModified(bool modified) override { FModified = modified; }

    // The locations below parent for a mode (see TLocationListMode).
    virtual void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) = 0;
    // The checks of the whole document; none here.
    virtual void VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports);
    // The subject's name in its comparison form, " - " and the kind's short title.
    virtual QString GetCaption();
    // "DIČ", "VS".
    virtual QString GetSubjectIdLabel() = 0;
    // The caption fit for a file name.
    virtual QString GetFileName();
    // A copy of the whole document without the program's "meta_" attributes
    // and elements: what is signed, sent and saved as the data sentence.
    virtual TXmlDocument GetSentence();
    // Announces a change; the flags say which marks stay (ChangeKeeps...).
    virtual void Changed(std::uint8_t flags);
    // Clears a location that does not point into this document's own DOM.
    virtual void ValidateLocation(YLocation* location);
    // The XML of a data-box message.
    virtual TXmlDocument GetDataBoxContent() = 0;
    // A form page has written its data into the document.
    virtual void PageDataSaved(YLocation* location);
    // The "Editor" comment anew; kinds first fill their fixed attributes.
    virtual void PrepareForSave();
    // Before the edited document goes back into its filing.
    virtual void FinishEditing();
    // A new empty DOM with the "Source" comment; kinds load their template.
    virtual void InitNew();

    // A deep copy of the other's DOM (an empty DOM when it has no root).
    void Assign(const TDocument& other);
    bool HasContent() const;
    QString ReadValue(const QString& path, const QString& defaultText = QString()) const;
    // The root's "meta_KindId"; empty when absent.
    static QString ReadKindId(const TXmlDocument& document);
    void WriteKindId();
    void SetEdited(bool edited);
    bool IsEdited() const;
    // Comments at the top of the document whose text begins with the role
    // and a blank ("Source", "Editor").
    void RemoveProvenanceComments(const QString& role);
    // Before the root (at the end while there is none); only in a document
    // with its declaration.
    void SetProvenanceComment(const QString& role);
    // Marks a clean check with the running version, or removes the mark.
    void UpdateVerifySuccess(bool ok);
    // The mark equals the running version; never in a test build.
    bool IsVerifiedByThisVersion() const;

    // The same list object each time, rebuilt when the mode or the parent
    // (the root when nil) differs from the last call or the document changed.
    PureRef<YLocationList> GetLocationList(TLocationListMode mode, YLocation* parent);
    // The first contents location below the root; empty when none.
    PureRef<YLocation> GetFirstLocation();
    // The first location, depth first from start (the root when nil), whose
    // full path matches the mask step for step; result is empty when none.
    void FindLocation(YLocation* start, const QString& mask, YLocation* result);
    // Checks the document into reports, the page of the user's location
    // first; progress may be nil.
    void Verify(YLocation* location, TDocumentReportList& reports, YProgress* progress);
    // The highest severity of a check.
    TReportKind GetSeverity();
    // The kind's short title and the subtitle; withSubject adds the subject
    // and its identifier.
    QString GetAnnotation(bool withSubject);

    void AddChangeListener(const TDocumentChangeListener& listener);
    void RemoveChangeListener(const TDocumentChangeListener& listener);

protected:
    // "MF_DS_EDP" for the tax documents.
    QString FMessageClass;
    bool FMarksVerifySuccess = true;

private:
    void CheckPage(YLocation* location, const QString& place, TFormPageList& pages, TDocumentReportList& reports);
    TXmlNode Root() const { return FXml.DocumentElement(); }

    PureRef<TKindFactory> FKind;
    TXmlDocument FXml;
    std::vector<TDocumentChangeListener> FChangeListeners;
    bool FModified = false;
    PureRef<YLocation> FFirstLocation;
    PureRef<YLocationList> FLocationList;
    // Nil while the list is to be built anew.
    PureRef<YLocation> FLocationListParent;
    TLocationListMode FLocationListMode = lmContents;
};

// A new DOM with the declaration "version 1.0".
TXmlDocument NewXmlDocument();
// libxml2 keeps the declaration apart from the nodes, so these answer and set
// the document's own declaration rather than a first instruction.
bool HasXmlDeclaration(const TXmlDocument& document);
void EnsureXmlDeclaration(TXmlDocument& document);
// Moves the nodes that the XPath selects below the element, in document
// order, to its end: kinds order their elements as the authority's schema wants.
void AppendSelectedNodes(const TXmlNode& element, const QString& path);
// The bytes signed and encrypted for an authority: the UTF-8 declaration, CR
// LF and the root element's XML in UTF-8, padded with a blank to an even
// length as the certificate library takes them. The document is the caller's
// copy for writing: it is left declaring UTF-8.
QByteArray DocumentUtf8Content(TXmlDocument document);
