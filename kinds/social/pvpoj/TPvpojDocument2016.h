#pragma once

#include "filing/cssz/TCsszDocument.h"

struct TPvpojPeriod;
class TLocation;

// The employer's premium report of one month (root "pvpoj", one "prehled"),
// shown on one page. The period row of its kind decides the template, the
// envelope, the sections and the rules. In the editor the elements are in no
// namespace; what is signed, sent and exported is in the period's namespace,
// and a file in it is taken out of it when loaded.
class TPvpojDocument2016 : public TCsszDocument
{
    PURE_CLASS(TPvpojDocument2016, TCsszDocument)
public:
    explicit TPvpojDocument2016(TKindFactory* kind);

    const TPvpojPeriod& Period() const { return *FPeriod; }
    // The report's one page, below the root location.
    PureRef<TLocation> PageLocation();

    // TDocument
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    QString GetCaption() override;
    QString GetSubtitle() override;
    QString GetOfficeName() override;
    QString GetSubjectName() override;
    QString GetSubjectId() override;
    void GetSubjectKey(QString& name, QString& value) override;
    void InitNew() override;
    void LoadXml(const TXmlDocument& document) override;
    TXmlDocument GetSentence() override;

protected:
    virtual const TPureObjectClass* PageClass() const;

private:
    const TPvpojPeriod* FPeriod;
};
