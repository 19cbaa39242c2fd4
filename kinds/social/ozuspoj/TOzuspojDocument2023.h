#pragma once

#include "filing/cssz/TCsszDocument.h"

class TLocation;

// A notice of a premium discount of 2.2023: one form "formularOzuspoj" below
// the root "podaniOzuspoj", shown on one page. The page's marks of the two
// dates are kept as "meta_datumOd" and "meta_datumDo" on "zamer"; a notice
// written elsewhere gets them from its dates when it is loaded. As the other
// social forms it is edited in no namespace; the sentence is in the form's.
class TOzuspojDocument2023 : public TCsszDocument
{
    PURE_CLASS(TOzuspojDocument2023, TCsszDocument)
public:
    static inline const QString Form = QStringLiteral("podaniOzuspoj/formularOzuspoj/");

    explicit TOzuspojDocument2023(TKindFactory* kind);

    PureRef<TLocation> PageLocation();

    // TDocument
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    void InitNew() override;
    void LoadXml(const TXmlDocument& document) override;
    TXmlDocument GetSentence() override;
    QString GetSubjectName() override;
    QString GetSubjectId() override;
    void GetSubjectKey(QString& name, QString& value) override;
    QString GetOfficeName() override;
    // The employee's surname, and "skončení" or "storno" for those notices.
    QString GetSubtitle() override;
    QString GetCaption() override;
};
