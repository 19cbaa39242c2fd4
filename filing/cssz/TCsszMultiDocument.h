#pragma once

#include "filing/cssz/TCsszDocument.h"

#include <QStringList>
#include <functional>
#include <vector>

// The item captions of a form's page by their page path, for the reports of
// VerifySameOnAllForms.
using TItemCaptionQuery = std::function<QString(const QString& pagePath)>;

// A social-security document of many forms of one kind, one child element
// of the root per employee. The forms are stored in the order of their
// captions, numbered for the authority in the order attribute, and the
// numbers they were sent with are kept in its meta twin ("meta_" and the
// name), so that an answer's error for a form finds it after any re-sort.
class TCsszMultiDocument : public TCsszDocument
{
    PURE_CLASS(TCsszMultiDocument, TCsszDocument)
public:
    // The authority's limit of forms in one filing.
    static constexpr int MaxFormCount = 1500;

    explicit TCsszMultiDocument(TKindFactory* kind) : TCsszDocument(kind) {}

    // "sqnr", "poradoveCislo"; empty for kinds that number nothing.
    const QString& OrderAttribute() const { return FOrderAttribute; }
    QString MetaOrderAttribute() const { return QStringLiteral("meta_") + FOrderAttribute; }

    // No form at all is an error, more than the authority takes a warning.
    void VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports) override;
    // More than three forms: their count; else the first word of each caption.
    QString GetSubtitle() override;
    // Numbers the forms and keeps the numbers, then the envelope; the
    // request carries the number of forms.
    void PrepareOfficeMessage(YGovTalkRequest* request, YRequest* storedRequest) override;
    TXmlDocument GetDataBoxContent() override;
    void PrepareForSave() override;
    void FinishEditing() override;
    void LoadXml(const TXmlDocument& document) override;
    // The first form whose meta twin of the order attribute is the sequence.
    void LocateFormBySequence(const QString& sequence, YLocation* location) override;

    // The location and caption of one form.
    virtual void CreateFormLocation(const TXmlNode& form, YLocation* location) = 0;
    // As the root's last child.
    virtual void AddForm(const TXmlNode& form);
    virtual void RemoveForm(const TXmlNode& form);
    // Appends a new form (filled from the form at the location where a kind
    // copies data), announces the change and answers its location.
    virtual PureRef<YLocation> NewForm(YLocation* location) = 0;

    // Empties the list, then a location with the flags for every node the
    // XPath selects, in document order.
    void AddFormLocations(const QString& xpath, std::uint8_t flags, YLocationList* list);
    // A copy of the form at the location, without its node identifier and
    // its numbers, appended as the last form; answers its location.
    PureRef<YLocation> DuplicateForm(YLocation* location);
    // Removes the form at the location; answers the next form's location,
    // else the previous one's, else an empty one.
    PureRef<YLocation> DeleteForm(YLocation* location);
    // For two forms or more: each item (a line "XPath below the form, page
    // path") whose value on a later form differs from the first form's,
    // blanks and letter case aside, gives a warning at that form's item.
    void VerifySameOnAllForms(const QStringList& items, const TItemCaptionQuery& itemCaption,
                              TDocumentReportList& reports);
    // The form at contents index i gets the order attribute i + 1.
    void WriteOrder();
    void KeepOrderInMeta();
    // The forms in the order of their captions, letter case ignored, in the
    // user's collation.
    void SortForms();

protected:
    QString FOrderAttribute;

private:
    // Copies of the contents locations below the root: the forms.
    std::vector<PureRef<YLocation>> FormLocations();
    void NumberForSending();
};
