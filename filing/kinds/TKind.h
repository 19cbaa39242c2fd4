#pragma once

#include "store/FilingServices.h"

#include <cstdint>
#include <memory>

// The number of a form shared by all its periods; the statistics count the
// stored filings under it.
enum class TKindFamily : std::uint16_t {
    None = 0,
    Dph = 501,
    Vies = 502,
    Evd = 503,
    Pvpoj = 504,
    // The employment notices and the 2005 registrations.
    Onz = 505,
    Reldp = 506,
    Nempri = 507,
    UsrCert = 508,
    Pos = 509,
    Osvc = 510,
    Duhla = 511,
    // The free-form data-box filing of the shell; no kind of the list.
    General = 512,
    Bomes = 513,
    Silda = 514,
    Kohla = 515,
    Hzupn = 516,
    Ozuspoj = 517,
    Vpdpp = 518,
    Regzec = 519,
    // The unified employer report: statistics only, no kind.
    Jmhz = 520,
    Prezec = 521,
};

// ThisKind for true, NotThisForm for false: how most kinds answer their one test.
TKindRecognition RecognitionFromMatch(bool match);

struct TKindRow;

// One period of one authority form, made from its row (filing/kinds/TKindRow.h).
// Kinds are singletons that never change after construction.
class TKind : public TPureObject, public virtual YKind
{
    PURE_CLASS(TKind, TPureObject, YKind)
public:
    ~TKind() override;

    // "MFDS_DPH_2025": the office, the family and the period; stored with
    // every filing, so it never changes.
    const QString& Id() const;
    const PureRef<YOffice>& Office() const { return FOffice; }
    // "Přehled o výši pojistného"
    const QString& Title() const;
    // The title and the period; empty for kinds that give none.
    const QString& LongTitle() const { return FLongTitle; }
    const QString& ShortTitle() const;
    // The document carries the certificate it announces, so sending it needs
    // no valid signing certificate of the user.
    bool OwnSigningCertificate() const;
    TKindFamily Family() const;
    const TKindRow& Row() const { return *FRow; }

    // LongTitle, or Title when there is none: how a kind is offered to the user.
    QString GetFullTitle() const;
    bool IsSameKind(const TKind& other) const { return Id() == other.Id(); }

    // YKind
    QString GetIdentifier() override { return Id(); }
    PureRef<YOffice> GetOffice() override { return FOffice; }
    QString GetShortTitle() override { return ShortTitle(); }
    // A document naming this kind in its root's "meta_KindId" is this kind;
    // any other is recognised by its structure (Recognise).
    TKindRecognition RecogniseDocument(const TXmlDocument& document) override;
    int GetKindFamilyCode() override { return static_cast<int>(Family()); }

    QString GetDescription() override { return Id(); }

protected:
    explicit TKind(const TKindRow& row);

    // The kind's own test of a document's structure: the row's rule unless a
    // kind with an odd rule overrides it.
    virtual TKindRecognition Recognise(const TXmlDocument& document);

    PureRef<YOffice> FOffice;

private:
    std::unique_ptr<const TKindRow> FRow;
    QString FLongTitle;
};
