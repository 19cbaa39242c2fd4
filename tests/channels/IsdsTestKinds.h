#pragma once

#include "channels/cssz/TCsszResponse.h"
#include "filing/TMfdsDocument.h"
#include "store/TIsdsLogin.h"
#include "filing/FilingFramework.h"
#include "filing/TCsszKind.h"
#include "filing/TDocument.h"
#include "filing/TKindList.h"
#include "filing/TMfdsKind.h"

// A document of the data-box suites that holds whatever XML it is given and
// names the receiving office's box.
class TIsdsTestDocument : public TDocument, public virtual YMfdsRecipientDataBox
{
    PURE_CLASS(TIsdsTestDocument, TDocument, YMfdsRecipientDataBox)
public:
    using TDocument::TDocument;

    void CollectLocations(TLocationListMode, YLocation*, YLocationList*) override {}
    QString GetSubjectName() override { return QStringLiteral("Nová a syn"); }
    QString GetSubjectId() override { return QStringLiteral("12345678"); }
    QString GetSubjectIdLabel() override { return QStringLiteral("IČ"); }
    QString GetSubtitle() override { return QStringLiteral("řádné"); }
    QString GetOfficeName() override { return QStringLiteral("Úřad"); }
    void PrepareOfficeMessage(YGovTalkRequest*, YRequest*) override {}
    void GetSubjectKey(QString& name, QString& value) override
    {
        name = QStringLiteral("ic");
        value = GetSubjectId();
    }
    TXmlDocument GetDataBoxContent() override { return GetSentence(); }
    // The box the test set, else the "schranka" attribute of the form, which
    // a filing read back from the database still carries.
    QString GetRecipientDataBox() override
    {
        return RecipientDataBox.isEmpty() ? GetSentence().DocumentElement().GetAttribute(QStringLiteral("schranka"))
                                          : RecipientDataBox;
    }

    QString RecipientDataBox;
};

class TIsdsTaxTestKind : public TMfdsKind
{
    PURE_CLASS(TIsdsTaxTestKind, TMfdsKind)
public:
    TIsdsTaxTestKind()
    {
        FId = QStringLiteral("MFDS_DPH_2026");
        FFamily = TKindFamily::Dph;
        FTitle = QStringLiteral("Přiznání k DPH");
        FLongTitle = FTitle;
        FShortTitle = QStringLiteral("DPH");
    }

    TKindRecognition Recognise(const TXmlDocument&) override { return TKindRecognition::ThisKind; }
    PureRef<YDocument> CreateDocument() override { return PureNew<TIsdsTestDocument>(this); }
};

class TIsdsSocialTestKind : public TCsszKind
{
    PURE_CLASS(TIsdsSocialTestKind, TCsszKind)
public:
    TIsdsSocialTestKind()
    {
        FId = QStringLiteral("CSSZ_VPDPP_2024");
        FFamily = TKindFamily::Vpdpp;
        FTitle = QStringLiteral("Přehled o příjmech a výdajích OSVČ");
        FLongTitle = FTitle;
        FShortTitle = QStringLiteral("PVPOJ");
    }

    TKindRecognition Recognise(const TXmlDocument&) override { return TKindRecognition::ThisKind; }
    PureRef<YDocument> CreateDocument() override { return PureNew<TIsdsTestDocument>(this); }
    // Like a kind whose gateway answers report no error code.
    PureRef<YReceivedData> CreateResponse() override { return PureNew<TCsszResponse2009>(QStringLiteral("PVPOJ:")); }
};

// Registers both kinds once per process and the kind list as the filing
// services (again for each caller, since tests may replace them).
inline void RegisterIsdsTestKinds()
{
    static const bool registered = [] {
        RegisterKind(QStringLiteral("MFDS_DPH_2026"),
                     [] { return PureRef<TKind>(GetOrCreateKind<TIsdsTaxTestKind>()); });
        RegisterKind(QStringLiteral("CSSZ_VPDPP_2024"),
                     [] { return PureRef<TKind>(GetOrCreateKind<TIsdsSocialTestKind>()); });
        return true;
    }();
    (void)registered;
    RegisterFilingFramework();
}
