#pragma once

#include "foundation/object/TPureObject.h"
#include "foundation/object/TServiceSlot.h"
#include "foundation/text/PureFormat.h"
#include "foundation/xml/TXmlDocument.h"
#include "store/ChannelServices.h"
#include "store/EDocumentError.h"

#include <cstdint>
#include <utility>
#include <vector>

// What the stored model needs of the filing framework: the kinds of forms, the
// form document of a filing and the action set of a kind. The filing framework
// implements them and registers its kind list and offices at start; the
// stored model only calls them, so no library links upwards.

class YKind;
class YPvsSubmission;

// An authority office. Offices are singletons, compared by identity.
class YOffice : public virtual YPureObject
{
    PURE_INTERFACE("{2E3142CB-B5B7-4559-A97F-E3578E093371}")
};

// A kind's answer to "is this document yours?".
enum class TKindRecognition : std::uint8_t {
    ThisKind = 0,
    NotThisForm = 1,
    ThisFormOtherPeriod = 2,
};

// The form document of a filing; every kind answers it with its own class.
class YDocument : public virtual YPureObject
{
    PURE_INTERFACE("{6B956714-3B82-4C44-BB93-6386219B97A8}")
public:
    // The kind that created the document.
    virtual PureRef<YKind> GetKind() = 0;
    virtual QString GetSubjectName() = 0;
    // The tax number without country prefix, or a variable symbol.
    virtual QString GetSubjectId() = 0;
    virtual QString GetSubtitle() = 0;
    virtual QString GetOfficeName() = 0;
    // The GovTalk message class ("MF_DS_EDP", "CSSZ_PVPOJ" ...).
    virtual QString GetMessageClass() = 0;
    // Puts the signed (for the tax office also encrypted) message into the
    // request's body and fills the stored request.
    virtual void PrepareOfficeMessage(YGovTalkRequest* request, YRequest* storedRequest) = 0;
    // An empty name means no key ("dic" and the tax number, "vars" and the
    // variable symbol).
    virtual void GetSubjectKey(QString& name, QString& value) = 0;
    // Takes the content; raises EDocumentStructureError or
    // EDocumentLimitsExceeded when it does not fit the form.
    virtual void LoadXml(const TXmlDocument& document) = 0;
    // Replaces the content by one read from storage; not modified afterwards.
    virtual void SetStoredXml(const TXmlDocument& document) = 0;
    // The content for storing; clears the modified mark.
    virtual TXmlDocument TakeXmlForStorage() = 0;
    // Changed since it was read from storage or taken for it.
    virtual bool IsModified() const = 0;
    // Puts the mark back when what was taken for storage never got there.
    virtual void SetModified(bool modified) = 0;
};

// The action set of a kind, working on one older submission.
class YKindTools : public virtual YPureObject
{
    PURE_INTERFACE("{4E29EB64-660F-4AA2-82C0-288192AC9837}")
public:
    virtual void SetSubmission(YPvsSubmission* submission) = 0;
    // The sending step: verification, the channel (asking the user and storing
    // the answer when askFlag allows it), then the exchange. Changes the
    // submission and leaves saving to the caller.
    virtual void SendDocument(bool askFlag) = 0;
};

class YKind : public virtual YPureObject
{
    PURE_INTERFACE("{A016AB24-1F37-4CEB-82FC-D0955AB07E78}")
public:
    // The text stored with an older submission.
    virtual QString GetIdentifier() = 0;
    virtual PureRef<YOffice> GetOffice() = 0;
    virtual QString GetShortTitle() = 0;
    virtual TKindRecognition RecogniseDocument(const TXmlDocument& document) = 0;
    virtual PureRef<YDocument> CreateDocument() = 0;
    virtual PureRef<YReceivedData> CreateResponse() = 0;
    virtual PureRef<YKindTools> CreateTools() = 0;
    // The number shared by all periods of the form (501 to 521), under which
    // the statistics count its filings; 0 when it has none.
    virtual int GetKindFamilyCode() = 0;
};

// Every kind, in the order in which they are asked to recognise a document.
class YKindList : public virtual YPureObject
{
    PURE_INTERFACE("{967BB17A-0A21-403A-A80A-8AFEB2025AEF}")
public:
    virtual int GetCount() = 0;
    virtual PureRef<YKind> GetKind(int index) = 0;
};

PURE_DISPLAYABLE_EXCEPTION(EDocumentStructureError, EDocumentError)
PURE_DISPLAYABLE_EXCEPTION(EDocumentLimitsExceeded, EDocumentError)

// What the filing framework registers at start.
struct TFilingServices
{
    PureRef<YKindList> KindList;
    PureRef<YOffice> MfdsOffice;
    PureRef<YOffice> CsszOffice;

    explicit operator bool() const { return static_cast<bool>(KindList); }
};

inline TServiceSlot<TFilingServices> FilingServices("No filing services are registered.");

inline const PureRef<YKindList>& GetKindList()
{
    return FilingServices.Get().KindList;
}

// The tax office.
inline const PureRef<YOffice>& MfdsOffice()
{
    return FilingServices.Get().MfdsOffice;
}

// The social-security office.
inline const PureRef<YOffice>& CsszOffice()
{
    return FilingServices.Get().CsszOffice;
}

// Exact, case-sensitive comparison; nil when no kind has the identifier.
inline PureRef<YKind> FindKind(YKindList* list, const QString& identifier)
{
    const int count = list->GetCount();
    for (int i = 0; i < count; ++i) {
        PureRef<YKind> kind = list->GetKind(i);
        if (kind->GetIdentifier() == identifier)
            return kind;
    }
    return {};
}

inline PureRef<YKind> KindById(YKindList* list, const QString& identifier)
{
    PureRef<YKind> kind = FindKind(list, identifier);
    if (!kind)
        throw EDocumentError::CreateFmt(QStringLiteral("Unknown kind identifier \"%s\"."), {identifier});
    return kind;
}

// The kind named by the root's "meta_KindId" (a document the program saved)
// is the only candidate, whatever an earlier kind would answer; otherwise a
// kind that surely recognises the document ends the search as the only
// candidate, and kinds that take it for their form of another period collect
// in list order.
inline void DetectKinds(YKindList* list, const TXmlDocument& document, std::vector<PureRef<YKind>>& candidates)
{
    candidates.clear();
    const TXmlNode root = document.DocumentElement();
    if (const QString saved = root ? root.GetAttribute(QStringLiteral("meta_KindId")) : QString(); !saved.isEmpty())
        if (PureRef<YKind> kind = FindKind(list, saved)) {
            candidates.push_back(std::move(kind));
            return;
        }
    const int count = list->GetCount();
    for (int i = 0; i < count; ++i) {
        PureRef<YKind> kind = list->GetKind(i);
        switch (kind->RecogniseDocument(document)) {
        case TKindRecognition::ThisKind:
            candidates.clear();
            candidates.push_back(std::move(kind));
            return;
        case TKindRecognition::ThisFormOtherPeriod:
            candidates.push_back(std::move(kind));
            break;
        case TKindRecognition::NotThisForm:
            break;
        }
    }
}
