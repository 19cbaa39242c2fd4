/*
 * Gives the channel tests a CSSZ kind whose documents carry a fixed form type, message class and
 * subject. CsszTestKind() adapts a support kind and puts a maker into its row, and that maker
 * builds TCsszTestDocument for the factory it is handed.
 */
#pragma once

#include "filing/cssz/TCsszDocument.h"
#include "filing/cssz/TCsszKind.h"
#include "tests/support/kinds/SupportKinds.h"

// A social-security kind of the channel suites whose document holds whatever
// XML it is given, with the form type and sender mode a test sets.
class TCsszTestDocument : public TCsszDocument
{
    PURE_CLASS(TCsszTestDocument, TCsszDocument)
public:
    explicit TCsszTestDocument(TKindFactory* kind) : TCsszDocument(kind)
    {
        FFormType = QStringLiteral("PVPOJ25");
        FMessageClass = QStringLiteral("CSSZ_PVPOJ");
    }

    void SetSenderMode(TCsszSenderMode mode) { FSenderMode = mode; }

    void CollectLocations(TLocationListMode, YLocation*, YLocationList*) override {}
    QString GetSubjectName() override { return QStringLiteral("Firma"); }
    QString GetSubjectId() override { return QStringLiteral("1234567890"); }
    QString GetSubtitle() override { return QString(); }
    QString GetOfficeName() override { return QStringLiteral("ČSSZ"); }
    void GetSubjectKey(QString& name, QString& value) override
    {
        // The key takes its value from GetSubjectId, so both report 1234567890.
        name = QStringLiteral("vs");
        value = GetSubjectId();
    }
};

inline const PureRef<TKindFactory>& CsszTestKind()
{
    // Built on the first call and shared afterwards, so a change to the kind reaches every later
    // caller.
    static const PureRef<TKindFactory> kind = AdaptedSupportKind(QStringLiteral("CSSZ_PVPOJ_2025"), [](TKindRow& row) {
        row.DocumentMaker = [](TKindFactory* kind) { return PureRef<YDocument>(PureNew<TCsszTestDocument>(kind)); };
    });
    return kind;
}
