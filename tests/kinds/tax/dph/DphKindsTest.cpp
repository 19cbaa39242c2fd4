/*
 * Checks the table of VAT return kinds: the properties of each kind, their order in the master
 * list, the ones offered for a new form, and which of them a given file opens. RegisterDphKinds
 * has to run before the master list is asked, so each test calls it first. Recognition is tested
 * on two levels: the answer of each single kind through RecogniseDocument, and the choice the list
 * makes from such answers in DetectKinds. The year in VetaD and the meta_KindId attribute of the
 * root element are the two inputs that decide it.
 */
#include "filing/kinds/TKindList.h"
#include "kinds/tax/dph/DphKinds.h"
#include "kinds/tax/dph/TDphDocument2025.h"

#include <gtest/gtest.h>

namespace {

// Throws on malformed text, so that a mistake in a test's XML fails the test instead of passing
// for a document that no kind recognises.
TXmlDocument Xml(const QString& text)
{
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("No XML: ") + text);
    return xml;
}

// A null year leaves the rok attribute out, while an empty one that is not null writes rok="". The
// cases "no year" and "empty year" below rely on this difference. An empty kindId leaves out
// meta_KindId.
QString Return(const QString& year, const QString& kindId = QString())
{
    const QString meta = kindId.isEmpty() ? QString() : QStringLiteral(" meta_KindId=\"%1\"").arg(kindId);
    const QString rok = year.isNull() ? QString() : QStringLiteral(" rok=\"%1\"").arg(year);
    return QStringLiteral("<Pisemnost%1><DPHDP3><VetaD dokument=\"DP3\"%2/></DPHDP3></Pisemnost>").arg(meta, rok);
}

// The answers of the DPHDP3 kinds, in the kind list's order, as digits.
QString Answers(const TXmlDocument& document)
{
    // The position of a digit tells the kind, so adding or moving a kind here shifts the digits in
    // every row of the recognition table.
    QString answers;
    for (const PureRef<TKindFactory>& kind :
         {DphKind2026BInstance(), DphKind2026Instance(), DphKind2025Instance(), DphKind2024Instance(),
          DphKind2022Instance(), DphKind2021Instance(), DphKind2019Instance(), DphKind2016Instance(),
          DphKind2015Instance(), DphKind2013Instance()})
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
        const char* Manual;
        const char* DocumentClass;
    };
    // An identifier's year need not be the period of the return: MFDS_DPH_2026 is the form for
    // 2025, and MFDS_DPH_2022 reaches back to October 2021. Neighbouring kinds can share a
    // document class, as 2021 and 2019 do, so a change to such a class touches several kinds.
    const TCase cases[] = {
        {DphKind2026BInstance(), "MFDS_DPH_2026B", "Přiznání k DPH (vzor 26 / od 2026)", true, "MfdsDph2025.htm",
         "TDphDocument2025"},
        {DphKind2026Instance(), "MFDS_DPH_2026", "Přiznání k DPH (vzor 25b / za 2025)", true, "MfdsDph2025.htm",
         "TDphDocument2025"},
        {DphKind2025Instance(), "MFDS_DPH_2025", "Přiznání k DPH (vzor 25 / od 1.2025 do 11.2025)", false,
         "MfdsDph2025.htm", "TDphDocument2025"},
        {DphKind2024Instance(), "MFDS_DPH_2024", "Přiznání k DPH (vzor 24 / za 2024)", true, "MfdsDph2024.htm",
         "TDphDocument2022"},
        {DphKind2022Instance(), "MFDS_DPH_2022", "Přiznání k DPH (vzor 23 / od 10.2021 do 12.2023)", true,
         "MfdsDph2022.htm", "TDphDocument2022"},
        {DphKind2021Instance(), "MFDS_DPH_2021", "Přiznání k DPH (vzor 22 / od 1.2021 do 9.2021)", true,
         "MfdsDph2021.htm", "TDphDocument2019"},
        {DphKind2019Instance(), "MFDS_DPH_2019", "Přiznání k DPH (vzor 21 / od 4.2019 do 12.2020)", true,
         "MfdsDph2019.htm", "TDphDocument2019"},
        {DphKind2016Instance(), "MFDS_DPH_2016", "Přiznání k DPH (vzor 20 / od 2016 do 3.2019)", true,
         "MfdsDph2016.htm", "TDphDocument2016"},
        {DphKind2015Instance(), "MFDS_DPH_2015", "Přiznání k DPH (vzor 19 / za 2015)", true, "MfdsDph2015.htm",
         "TDphDocument2015"},
        {DphKind2013Instance(), "MFDS_DPH_2013", "Přiznání k DPH (vzor 18 / od 2013 do 2014)", true,
         "MfdsDph2013.htm", "TDphDocument2013"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Id);
        EXPECT_EQ(c.Kind->Id(), QLatin1String(c.Id));
        EXPECT_EQ(c.Kind->Family(), TKindFamily::Dph);
        EXPECT_EQ(c.Kind->Title(), u"Přiznání k DPH");
        EXPECT_EQ(c.Kind->GetFullTitle(), QString::fromUtf8(c.LongTitle));
        EXPECT_EQ(c.Kind->Row().Offered, c.Offered);
        EXPECT_EQ(c.Kind->Row().Manual, QLatin1String(c.Manual));
        // The class name is compared exactly, so a kind that made a document of a derived class
        // would fail here.
        EXPECT_EQ(c.Kind->CreateDocument()->AsObject<TPureObject>()->ClassName(), QLatin1String(c.DocumentClass));
        // By class: every object answers TryAs for the tools' interface.
        EXPECT_EQ(c.Kind->CreateTools()->AsObject<TPureObject>()->ClassName(), u"TMfdsAttachmentTools");
        EXPECT_EQ(MasterKindList()->FindKind(c.Kind->Id()).get(), c.Kind.get()) << "the getter's kind is the listed one";
    }
}

TEST(DphKinds, TheListedKindsStandNewestFirstAndTheDialogOffersAllButVzor25)
{
    RegisterDphKinds();
    QStringList listed;
    // The master list is not limited to this family, hence the filter. The comparison below covers
    // the order as well as the members.
    for (int i = 0; i < MasterKindList()->GetCount(); ++i)
        if (MasterKindList()->GetItem(i)->Family() == TKindFamily::Dph)
            listed << MasterKindList()->GetItem(i)->Id();
    EXPECT_EQ(listed, (QStringList{"MFDS_DPH_2026B", "MFDS_DPH_2026", "MFDS_DPH_2025", "MFDS_DPH_2024", "MFDS_DPH_2022",
                                   "MFDS_DPH_2021", "MFDS_DPH_2019", "MFDS_DPH_2016", "MFDS_DPH_2015", "MFDS_DPH_2013",
                                   "MFDS_DPH_2011B", "MFDS_DPH_2011", "MFDS_DPH_2010", "MFDS_DPH_2009", "MFDS_DPH"}));
    QStringList offered;
    for (const PureRef<TKind>& kind : NewFormKinds())
        if (kind->Family() == TKindFamily::Dph)
            offered << kind->Id();
    // Two of the listed kinds are absent, MFDS_DPH_2025 and MFDS_DPH_2011. A kind that is not
    // offered for a new form stays in the master list, so files that carry its identifier can
    // still be opened.
    EXPECT_EQ(offered, (QStringList{"MFDS_DPH_2026B", "MFDS_DPH_2026", "MFDS_DPH_2024", "MFDS_DPH_2022",
                                    "MFDS_DPH_2021", "MFDS_DPH_2019", "MFDS_DPH_2016", "MFDS_DPH_2015", "MFDS_DPH_2013",
                                    "MFDS_DPH_2011B", "MFDS_DPH_2010", "MFDS_DPH_2009", "MFDS_DPH"}));
}

TEST(DphKinds, RecognitionOverTheRegisteredKinds)
{
    RegisterDphKinds();
    struct TCase
    {
        const char* Name;
        QString Document;
        // 2026B, 2026, 2025, 2024, 2022, 2021, 2019, 2016, 2015, 2013: 0 this
        // kind, 1 not this form, 2 another period.
        const char* Answers;
        // The DPH kinds that the kind list offers for the file: the one that
        // surely recognises it, else every one that answers 2.
        QString Opens;
    };
    // These are the kinds that answer 2 when the year cannot be read, plus MFDS_DPH_2011B, which
    // has no digit in Answers. MFDS_DPH_2025 and MFDS_DPH_2021 are missing because they answer 1
    // unless the file names them by identifier.
    const QString unreadable = QStringLiteral("MFDS_DPH_2026B,MFDS_DPH_2026,MFDS_DPH_2024,MFDS_DPH_2022,MFDS_DPH_2019,"
                                              "MFDS_DPH_2016,MFDS_DPH_2015,MFDS_DPH_2013,MFDS_DPH_2011B");
    // For the year 2025 the answers are 1011111111: the 0 in second place is MFDS_DPH_2026, the
    // only kind to open. 2026 has no upper limit, as 2030 lands on the same MFDS_DPH_2026B. The
    // year alone cannot split 2021 between vzor 22 and vzor 23, so it goes to MFDS_DPH_2022. For
    // 2012 all ten digits are 1, yet the file opens, because MFDS_DPH_2011B stands outside these
    // digits.
    const TCase cases[] = {
        {"2025 with blanks", Return(QStringLiteral(" 2025 ")), "1011111111", "MFDS_DPH_2026"},
        {"2026", Return(QStringLiteral("2026")), "0111111111", "MFDS_DPH_2026B"},
        {"2030", Return(QStringLiteral("2030")), "0111111111", "MFDS_DPH_2026B"},
        {"2024", Return(QStringLiteral("2024")), "1110111111", "MFDS_DPH_2024"},
        {"2023", Return(QStringLiteral("2023")), "1111011111", "MFDS_DPH_2022"},
        {"2021 goes to vzor 23, never to vzor 22", Return(QStringLiteral("2021")), "1111011111", "MFDS_DPH_2022"},
        {"2020", Return(QStringLiteral("2020")), "1111110111", "MFDS_DPH_2019"},
        {"2019", Return(QStringLiteral("2019")), "1111110111", "MFDS_DPH_2019"},
        {"2018", Return(QStringLiteral("2018")), "1111111011", "MFDS_DPH_2016"},
        {"2016", Return(QStringLiteral("2016")), "1111111011", "MFDS_DPH_2016"},
        {"2015", Return(QStringLiteral("2015")), "1111111101", "MFDS_DPH_2015"},
        {"2014 with blanks", Return(QStringLiteral(" 2014 ")), "1111111110", "MFDS_DPH_2013"},
        {"2013", Return(QStringLiteral("2013")), "1111111110", "MFDS_DPH_2013"},
        {"2012 belongs to an older kind", Return(QStringLiteral("2012")), "1111111111", "MFDS_DPH_2011B"},
        {"no year", Return(QString()), "2212212222", unreadable},
        {"empty year", Return(QString("")), "2212212222", unreadable},
        {"20x5", Return(QStringLiteral("20x5")), "2212212222", unreadable},
        {"letters", Return(QStringLiteral("rok")), "2212212222", unreadable},
        {"vzor 25 by its identifier", Return(QStringLiteral("2030"), QStringLiteral("MFDS_DPH_2025")), "0101111111",
         "MFDS_DPH_2025"},
        {"vzor 25 by its identifier, the year vzor 25b takes", Return(QStringLiteral("2025"), QStringLiteral("MFDS_DPH_2025")),
         "1001111111", "MFDS_DPH_2025"},
        {"vzor 25 by its identifier, no year", Return(QString(), QStringLiteral("MFDS_DPH_2025")), "2202212222",
         "MFDS_DPH_2025"},
        {"vzor 22 by its identifier", Return(QStringLiteral("2021"), QStringLiteral("MFDS_DPH_2021")), "1111001111",
         "MFDS_DPH_2021"},
        {"vzor 22 by its identifier, whatever its year", Return(QStringLiteral("2030"), QStringLiteral("MFDS_DPH_2021")),
         "0111101111", "MFDS_DPH_2021"},
        {"a VAT records extract",
         QStringLiteral("<Pisemnost><DPHEVD><VetaD rok=\"2025\"/></DPHEVD></Pisemnost>"), "1111111111", ""},
        {"an older VAT return", QStringLiteral("<Pisemnost><DPHDP2><VetaD rok=\"2014\"/></DPHDP2></Pisemnost>"),
         "1111111111", "MFDS_DPH_2010"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TXmlDocument document = Xml(c.Document);
        // An identifier does not silence the kind that matches by year. With 2030 and
        // MFDS_DPH_2025 the answers are 0101111111, two kinds saying 0: MFDS_DPH_2026B by the year
        // and MFDS_DPH_2025 by the identifier. The choice between them is made by DetectKinds,
        // which is why both levels are checked.
        EXPECT_EQ(Answers(document), QLatin1String(c.Answers));
        QStringList opened;
        // DetectKinds returns only the identified kind when two kinds answer 0, and all the
        // uncertain ones when none does. Kinds of other families are dropped, so the extract's
        // empty expectation says only that no VAT return kind claims it.
        for (const PureRef<YKind>& kind : MasterKindList()->DetectKinds(document))
            if (kind->AsObject<TKind>()->Family() == TKindFamily::Dph)
                opened << kind->AsObject<TKind>()->Id();
        // The joined text also fixes the order of the kinds offered, newest first. With nothing
        // opened it is empty and equals the empty Opens of the extract.
        EXPECT_EQ(opened.join(u','), c.Opens);
    }
}
