#pragma once

#include "channels/cssz/TCsszResponse.h"
#include "filing/FilingFramework.h"
#include "filing/cssz/TCsszKind.h"
#include "filing/document/TDocument.h"
#include "filing/mfds/TMfdsDocument.h"
#include "filing/mfds/TMfdsKind.h"
#include "store/TIsdsLogin.h"
#include "tests/support/kinds/AppendedKindList.h"
#include "tests/support/kinds/SupportKinds.h"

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
    QString GetSubtitle() override { return Subtitle; }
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
    QString Subtitle = QStringLiteral("řádné");
};

// The test kinds' identifiers, which no kind of the kind table has.
inline const QString IsdsTaxTestKindId = QStringLiteral("TEST_ISDS_TAX");
inline const QString IsdsSocialTestKindId = QStringLiteral("TEST_ISDS_SOCIAL");

// The support family's kinds with the data-box document; every document is
// theirs by its form.
inline const PureRef<TKindFactory>& IsdsTaxTestKind()
{
    static const PureRef<TKindFactory> kind = AdaptedSupportKind(QStringLiteral("MFDS_DPH_2026"), [](TKindRow& row) {
        row.Id = IsdsTaxTestKindId;
        row.DocumentMaker = [](TKindFactory* kind) { return PureRef<YDocument>(PureNew<TIsdsTestDocument>(kind)); };
    });
    return kind;
}

// Like a kind whose gateway answers report no error code.
inline const PureRef<TKindFactory>& IsdsSocialTestKind()
{
    static const PureRef<TKindFactory> kind = AdaptedSupportKind(QStringLiteral("CSSZ_PVPOJ_2025"), [](TKindRow& row) {
        row.Id = IsdsSocialTestKindId;
        row.Family = TKindFamily::Vpdpp;
        RetitleRow(row, QStringLiteral("Přehled o příjmech a výdajích OSVČ"), QStringLiteral("PVPOJ"));
        row.DocumentMaker = [](TKindFactory* kind) { return PureRef<YDocument>(PureNew<TIsdsTestDocument>(kind)); };
    });
    return kind;
}

// Registers the filing services with both kinds after the master list (again
// for each caller, since tests may replace them).
inline void RegisterIsdsTestKinds()
{
    RegisterCsszResponse();
    RegisterFilingFramework();
    AppendTestKinds({PureRef<YKind>(IsdsTaxTestKind()), PureRef<YKind>(IsdsSocialTestKind())});
}
