#pragma once

#include "filing/FilingFramework.h"
#include "filing/TDocument.h"
#include "filing/TKindList.h"
#include "filing/TMfdsKind.h"

// A tax kind of the EPO channel's suite, whose document holds whatever XML
// it is given: the tax office's answer reader is the real one.
class TEpoTestDocument : public TDocument
{
    PURE_CLASS(TEpoTestDocument, TDocument)
public:
    using TDocument::TDocument;

    void CollectLocations(TLocationListMode, YLocation*, YLocationList*) override {}
    QString GetSubjectName() override { return QStringLiteral("Firma"); }
    QString GetSubjectId() override { return QStringLiteral("12345678"); }
    QString GetSubjectIdLabel() override { return QStringLiteral("DIČ"); }
    QString GetSubtitle() override { return QString(); }
    QString GetOfficeName() override { return QStringLiteral("Finanční úřad"); }
    void PrepareOfficeMessage(YGovTalkRequest*, YRequest*) override {}
    void GetSubjectKey(QString& name, QString& value) override
    {
        name = QStringLiteral("dic");
        value = GetSubjectId();
    }
    TXmlDocument GetDataBoxContent() override { return GetSentence(); }
};

class TEpoTestKind : public TMfdsKind
{
    PURE_CLASS(TEpoTestKind, TMfdsKind)
public:
    TEpoTestKind()
    {
        FId = QStringLiteral("MFDS_DPH_2025");
        FFamily = TKindFamily::Dph;
        FTitle = QStringLiteral("Přiznání k DPH");
        FLongTitle = FTitle;
        FShortTitle = QStringLiteral("DPH");
    }

    TKindRecognition Recognise(const TXmlDocument&) override { return TKindRecognition::ThisKind; }
    PureRef<YDocument> CreateDocument() override { return PureNew<TEpoTestDocument>(this); }
};

// Registers the kind once per process and the kind list as the filing
// services (again for each caller, since tests may replace them).
inline void RegisterEpoTestKind()
{
    static const bool registered = [] {
        RegisterKind(QStringLiteral("MFDS_DPH_2025"), [] { return PureRef<TKind>(GetOrCreateKind<TEpoTestKind>()); });
        return true;
    }();
    (void)registered;
    RegisterFilingFramework();
}
