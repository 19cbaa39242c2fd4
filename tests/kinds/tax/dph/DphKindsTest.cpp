#include "filing/editor/attachments/TMfdsAttachmentTools.h"
#include "filing/kinds/TKindList.h"
#include "kinds/tax/dph/DphKinds.h"
#include "kinds/tax/dph/TDphDocument2025.h"

#include <gtest/gtest.h>

namespace {

TXmlDocument Xml(const QString& text)
{
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("No XML: ") + text);
    return xml;
}

QString Return(const QString& year, const QString& kindId = QString())
{
    const QString meta = kindId.isEmpty() ? QString() : QStringLiteral(" meta_KindId=\"%1\"").arg(kindId);
    const QString rok = year.isNull() ? QString() : QStringLiteral(" rok=\"%1\"").arg(year);
    return QStringLiteral("<Pisemnost%1><DPHDP3><VetaD dokument=\"DP3\"%2/></DPHDP3></Pisemnost>").arg(meta, rok);
}

// The answers of the three kinds, in the kind list's order, as digits.
QString Answers(const TXmlDocument& document)
{
    QString answers;
    for (const PureRef<TKindFactory>& kind : {DphKind2026BInstance(), DphKind2026Instance(), DphKind2025Instance()})
        answers += QString::number(static_cast<int>(kind->RecogniseDocument(document)));
    return answers;
}

} // namespace

TEST(DphKinds, TheRowsNameTheirPeriodsAndMakeTheReturnWithAttachmentTools)
{
    RegisterDphKinds();
    struct TCase
    {
        PureRef<TKindFactory> Kind;
        const char* Id;
        const char* LongTitle;
        bool Offered;
    };
    const TCase cases[] = {
        {DphKind2026BInstance(), "MFDS_DPH_2026B", "Přiznání k DPH (vzor 26 / od 2026)", true},
        {DphKind2026Instance(), "MFDS_DPH_2026", "Přiznání k DPH (vzor 25b / za 2025)", true},
        {DphKind2025Instance(), "MFDS_DPH_2025", "Přiznání k DPH (vzor 25 / od 1.2025 do 11.2025)", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Id);
        EXPECT_EQ(c.Kind->Id(), QLatin1String(c.Id));
        EXPECT_EQ(c.Kind->Family(), TKindFamily::Dph);
        EXPECT_EQ(c.Kind->Title(), u"Přiznání k DPH");
        EXPECT_EQ(c.Kind->GetFullTitle(), QString::fromUtf8(c.LongTitle));
        EXPECT_EQ(c.Kind->Row().Offered, c.Offered);
        EXPECT_EQ(c.Kind->Row().Manual, u"MfdsDph2025.htm");
        EXPECT_TRUE(dynamic_cast<TDphDocument2025*>(c.Kind->CreateDocument().get()));
        EXPECT_TRUE(c.Kind->CreateTools()->TryAs<TMfdsAttachmentTools>());
        EXPECT_EQ(MasterKindList()->FindKind(c.Kind->Id()).get(), c.Kind.get()) << "the getter's kind is the listed one";
    }
}

TEST(DphKinds, TheListedKindsStandNewestFirstAndTheDialogOffersTwo)
{
    RegisterDphKinds();
    QStringList listed;
    for (int i = 0; i < MasterKindList()->GetCount(); ++i)
        if (MasterKindList()->GetItem(i)->Family() == TKindFamily::Dph)
            listed << MasterKindList()->GetItem(i)->Id();
    EXPECT_EQ(listed, (QStringList{"MFDS_DPH_2026B", "MFDS_DPH_2026", "MFDS_DPH_2025"}));
    QStringList offered;
    for (const PureRef<TKind>& kind : NewFormKinds())
        if (kind->Family() == TKindFamily::Dph)
            offered << kind->Id();
    EXPECT_EQ(offered, (QStringList{"MFDS_DPH_2026B", "MFDS_DPH_2026"}));
}

TEST(DphKinds, RecognitionOverTheRegisteredKinds)
{
    RegisterDphKinds();
    struct TCase
    {
        const char* Name;
        QString Document;
        // 2026B, 2026, 2025: 0 this kind, 1 not this form, 2 another period.
        const char* Answers;
        // The DPH kinds that the kind list offers for the file: the one that
        // surely recognises it, else every one that answers 2.
        const char* Opens;
    };
    const TCase cases[] = {
        {"2025 with blanks", Return(QStringLiteral(" 2025 ")), "101", "MFDS_DPH_2026"},
        {"2026", Return(QStringLiteral("2026")), "011", "MFDS_DPH_2026B"},
        {"2030", Return(QStringLiteral("2030")), "011", "MFDS_DPH_2026B"},
        {"2024 belongs to an older kind", Return(QStringLiteral("2024")), "111", ""},
        {"no year", Return(QString()), "221", "MFDS_DPH_2026B,MFDS_DPH_2026"},
        {"empty year", Return(QString("")), "221", "MFDS_DPH_2026B,MFDS_DPH_2026"},
        {"20x5", Return(QStringLiteral("20x5")), "221", "MFDS_DPH_2026B,MFDS_DPH_2026"},
        {"vzor 25 by its identifier", Return(QStringLiteral("2030"), QStringLiteral("MFDS_DPH_2025")), "010",
         "MFDS_DPH_2025"},
        {"vzor 25 by its identifier, the year vzor 25b takes", Return(QStringLiteral("2025"), QStringLiteral("MFDS_DPH_2025")),
         "100", "MFDS_DPH_2025"},
        {"vzor 25 by its identifier, no year", Return(QString(), QStringLiteral("MFDS_DPH_2025")), "220",
         "MFDS_DPH_2025"},
        {"a VAT records extract",
         QStringLiteral("<Pisemnost><DPHEVD><VetaD rok=\"2025\"/></DPHEVD></Pisemnost>"), "111", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TXmlDocument document = Xml(c.Document);
        EXPECT_EQ(Answers(document), QLatin1String(c.Answers));
        QStringList opened;
        for (const PureRef<YKind>& kind : MasterKindList()->DetectKinds(document))
            if (kind->AsObject<TKind>()->Family() == TKindFamily::Dph)
                opened << kind->AsObject<TKind>()->Id();
        EXPECT_EQ(opened.join(u','), QLatin1String(c.Opens));
    }
}
