/*
 * Checks what a tax document reads from and writes to its XML: the text attachment split over
 * VetaR records, the period in VetaD, computed numbers, the subject and office in VetaP, and the
 * clean-up on loading. A small subclass supplies the number format and the attachment section, and
 * most tests load a short form through the fixture and then compare either the getters or the
 * resulting records. Office names and data boxes come from a process-wide dictionary, which the
 * fixture replaces for the whole suite and loads again afterwards.
 */
#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/mfds/TMfdsDocument.h"
#include "filing/offices/TOfficeFactory.h"
#include "tests/filing/FilingTestKinds.h"

#include <gtest/gtest.h>

namespace {

// Fills in what TMfdsDocument leaves to a concrete form. The number format and the section are
// plain fields, so a test can change them after the document is made and before the call that uses
// them.
class TTestMfdsDocument : public TMfdsDocument
{
    PURE_CLASS(TTestMfdsDocument, TMfdsDocument)
public:
    using TMfdsDocument::TMfdsDocument;

    // Left empty because no test here asks for locations.
    void CollectLocations(TLocationListMode, YLocation*, YLocationList*) override {}
    QString GetNumberFormat() override { return NumberFormat; }
    QString GetTextAttachmentSection() override { return Section; }

    // Two fixed decimals and grouped thousands: -1234.5 is written as "-1 234.50", with a blank
    // between the groups.
    QString NumberFormat = QStringLiteral("#,##0.00");
    // Left empty, the attachment uses records without kod_sekce; set to "O", it uses the records
    // marked with that section and leaves others alone.
    QString Section;
};

// The form element's records as "poradi|t_prilohy|mark" (the section first
// when the record has one).
QStringList Records(const TMfdsDocument& document)
{
    QStringList records;
    for (const TXmlNode& record : document.GetFormElement().SelectNodes(QStringLiteral("VetaR"))) {
        QString text;
        if (record.GetAttributeNode(QStringLiteral("kod_sekce")))
            text = record.GetAttribute(QStringLiteral("kod_sekce")) + u':';
        text += record.GetAttribute(QStringLiteral("poradi")) + u'|';
        // A missing attribute and an empty one must look different: the first gives "1|-", the
        // second "1|". An empty line is expected to be stored without the attribute.
        if (record.GetAttributeNode(QStringLiteral("t_prilohy")))
            text += record.GetAttribute(QStringLiteral("t_prilohy"));
        else
            text += u'-';
        if (record.GetAttributeNode(QStringLiteral("meta_ForcedEol")))
            text += u'|' + record.GetAttribute(QStringLiteral("meta_ForcedEol"));
        records.append(text);
    }
    return records;
}

class MfdsDocument : public testing::Test
{
protected:
    // The fixture's offices stand in for the shipped code lists, which carry
    // no data boxes.
    static void SetUpTestSuite()
    {
        // Replaces the content of the one shared dictionary, so it affects the whole process until
        // the suite ends.
        MfdsDictionary().LoadFromResource(QStringLiteral("DictionaryFixture"), QStringLiteral("tests"));
    }
    static void TearDownTestSuite()
    {
        // Puts the shipped lists back for suites that run later in the same process.
        MfdsDictionary().LoadFromResource(QStringLiteral("MfdsDictionaryXml"), QStringLiteral("FILE"));
    }

    // A document whose form element holds the records given.
    PureRef<TTestMfdsDocument> Document(const QString& records)
    {
        PureRef<TTestMfdsDocument> document = PureNew<TTestMfdsDocument>(SupportKind(QStringLiteral("MFDS_DPH_2025")).get());
        TXmlDocument xml = TXmlDocument::Create();
        const QString text = QStringLiteral("<Pisemnost><DPHDP3>") + records + QStringLiteral("</DPHDP3></Pisemnost>");
        EXPECT_TRUE(xml.LoadXml(text)) << text.toStdString();
        document->LoadXml(xml);
        return document;
    }
};

TEST_F(MfdsDocument, TextAttachmentIsKeptInRecordsOf72Characters)
{
    // 150 characters make two full records of 72 and a rest of 6.
    const QString wide(150, u'x');
    // Twelve words of "slovo " fill a record; the thirteenth wraps.
    const QString words = QStringLiteral("slovo ").repeated(13) + QStringLiteral("konec");
    // The "yes" mark stands on a record that was cut for length and whose line goes on in the
    // next; a record without it ends a line. The character outside the basic plane takes two
    // UTF-16 units, so after 71 letters it would end at 73. The cut therefore comes before it, at
    // 71, and the pair is not split.
    const struct
    {
        const char* Name;
        QString Text;
        QStringList Records;
    } cases[] = {
        {"a line without blanks",
         wide,
         {QStringLiteral("1|") + wide.left(72) + QStringLiteral("|yes"),
          QStringLiteral("2|") + wide.left(72) + QStringLiteral("|yes"), QStringLiteral("3|xxxxxx")}},
        {"two lines", QStringLiteral("a\r\nb"), {QStringLiteral("1|a"), QStringLiteral("2|b")}},
        {"words wrap after a blank",
         words,
         {QStringLiteral("1|") + QStringLiteral("slovo ").repeated(12) + QStringLiteral("|yes"),
          QStringLiteral("2|slovo konec")}},
        {"a character outside the basic plane stays whole",
         QString(71, u'a') + QStringLiteral("\U0001F600 konec"),
         {QStringLiteral("1|") + QString(71, u'a') + QStringLiteral("|yes"), QStringLiteral("2|\U0001F600 konec")}},
        {"an empty line",
         QStringLiteral("a\r\n\r\nb"),
         {QStringLiteral("1|a"), QStringLiteral("2|-"), QStringLiteral("3|b")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts with an old record, to show that setting a text replaces what was there and does
        // not add to it.
        const PureRef<TTestMfdsDocument> document =
            Document(QStringLiteral("<VetaR poradi=\"1\" t_prilohy=\"staré\"/>"));
        document->SetTextAttachment(c.Text, true);
        EXPECT_EQ(Records(*document), c.Records);
        EXPECT_TRUE(document->HasTextAttachment());
        // Reading back must give the same text: cut records are joined without a break, the others
        // with "\r\n", and nothing follows the last line.
        EXPECT_EQ(document->GetTextAttachment(), c.Text);
    }
}

TEST_F(MfdsDocument, TextAttachmentOfASectionLeavesTheOthersAlone)
{
    // Belongs to a section the document is not set to, so it must survive every case unchanged.
    const QString others = QStringLiteral("<VetaR kod_sekce=\"D\" poradi=\"1\" t_prilohy=\"důvod\"/>");
    // An empty text can mean two things, and the flag chooses: one empty record stays, or the
    // section's records go altogether. A line break at the end of the text does not open another
    // record, so "příloha\n" takes one.
    const struct
    {
        const char* Name;
        QString Text;
        bool RemoveWhenEmpty;
        QStringList Records;
        bool Has;
    } cases[] = {
        {"an empty text keeps one record",
         QString(),
         false,
         {QStringLiteral("D:1|důvod"), QStringLiteral("O:1|-")},
         true},
        {"an empty text removes the attachment", QString(), true, {QStringLiteral("D:1|důvod")}, false},
        {"a text",
         QStringLiteral("příloha\n"),
         true,
         {QStringLiteral("D:1|důvod"), QStringLiteral("O:1|příloha")},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts with two records in section O, while each case leaves one or none, so the surplus
        // must be removed as well.
        const PureRef<TTestMfdsDocument> document =
            Document(others + QStringLiteral("<VetaR kod_sekce=\"O\" poradi=\"1\" t_prilohy=\"a\"/>"
                                             "<VetaR kod_sekce=\"O\" poradi=\"2\" t_prilohy=\"b\"/>"));
        // Has to come before the text is set, because the document asks for its section during
        // that call.
        document->Section = QStringLiteral("O");
        document->SetTextAttachment(c.Text, c.RemoveWhenEmpty);
        EXPECT_EQ(Records(*document), c.Records);
        // A kept record counts as an attachment even without text; what matters is that the record
        // is there.
        EXPECT_EQ(document->HasTextAttachment(), c.Has);
        EXPECT_EQ(document->ReadTextAttachment(QStringLiteral("D")), QStringLiteral("důvod"));
    }
}

TEST_F(MfdsDocument, TextAttachmentReadsItsLinesInOrderUntilOneIsMissing)
{
    // The records stand in the order 2, 1, 4 but are read by poradi. The first is marked as cut,
    // so the second follows it without a break. Number 3 is missing, so reading stops there and
    // number 4 is not reached.
    const PureRef<TTestMfdsDocument> document =
        Document(QStringLiteral("<VetaR poradi=\"2\" t_prilohy=\"druhý\"/><VetaR poradi=\"1\" t_prilohy=\"první \" "
                                "meta_ForcedEol=\"yes\"/><VetaR poradi=\"4\" t_prilohy=\"ztracený\"/>"));
    EXPECT_EQ(document->GetTextAttachment(), QStringLiteral("první druhý"));
    EXPECT_FALSE(Document(QString())->HasTextAttachment());
    EXPECT_EQ(Document(QString())->GetTextAttachment(), QString());
}

TEST_F(MfdsDocument, PeriodComesFromTheHeader)
{
    // A month or a quarter gives the dates: quarter 2 of 2025 runs from 1 April to 30 June, and
    // month 02 of 2024 ends on the 29th. With both given, or with a number out of range, there are
    // no dates.
    const struct
    {
        QString Header;
        QDate Start;
        // In the last case zdobd_do names 31 February. The end is then unknown and does not fall
        // back to the end of the quarter, while the valid zdobd_od moves the start to 15 February.
        QDate End;
        // Built from the texts even where no dates can be: a month wins over a quarter and loses
        // its leading zero, and quarters 1 to 4 are written in Roman numerals, while 5 stays as it
        // is.
        QString Subtitle;
    } cases[] = {
        {QStringLiteral("rok=\"2025\" ctvrt=\"2\""), {2025, 4, 1}, {2025, 6, 30}, QStringLiteral("II/2025")},
        {QStringLiteral("rok=\"2024\" mesic=\"02\""), {2024, 2, 1}, {2024, 2, 29}, QStringLiteral("2/2024")},
        {QStringLiteral("rok=\"2025\" mesic=\"3\" ctvrt=\"1\""), {}, {}, QStringLiteral("3/2025")},
        {QStringLiteral("rok=\"2025\" ctvrt=\"5\""), {}, {}, QStringLiteral("5/2025")},
        {QStringLiteral("rok=\"2025\" mesic=\"13\""), {}, {}, QStringLiteral("13/2025")},
        {QStringLiteral("rok=\"2025\""), {}, {}, QStringLiteral("2025")},
        {QStringLiteral("rok=\"letos\" ctvrt=\"1\""), {}, {}, QStringLiteral("I/letos")},
        {QStringLiteral("ctvrt=\"4\""), {}, {}, QStringLiteral("IV")},
        {QStringLiteral("rok=\"2025\" ctvrt=\"1\" zdobd_od=\"15.02.2025\" zdobd_do=\"31.02.2025\""),
         {2025, 2, 15},
         {},
         QStringLiteral("I/2025")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Header.toStdString());
        const PureRef<TTestMfdsDocument> document =
            Document(QStringLiteral("<VetaD ") + c.Header + QStringLiteral("/>"));
        // An invalid date in the table stands for "no date", which the document reports as 0; a
        // valid one is expected at midnight.
        EXPECT_EQ(document->GetPeriodStart(), c.Start.isValid() ? EncodeDateTime(c.Start, QTime(0, 0)) : 0);
        EXPECT_EQ(document->GetPeriodEnd(), c.End.isValid() ? EncodeDateTime(c.End, QTime(0, 0)) : 0);
        EXPECT_EQ(document->GetSubtitle(), c.Subtitle);
    }
    EXPECT_EQ(Document(QString())->GetPeriodStart(), 0);
}

TEST_F(MfdsDocument, ComputedNumbersGoOnlyIntoLockedFields)
{
    // A field counts as locked unless its own mark says "no", in any letter case; no mark, or
    // another value such as "yes", leaves it open to computed numbers. The mark carries the
    // field's name, so meta_locked_odp has no effect on dan.
    const struct
    {
        const char* Name;
        QString Record;
        // Without a number the attribute is removed, not written as zero or left with its old
        // value.
        std::optional<TDecimal> Number;
        QString Expected;
    } cases[] = {
        {"locked", QStringLiteral("<VetaD dan=\"1\"/>"), TDecimal::FromText(QStringLiteral("-1234.5")),
         QStringLiteral("<VetaD dan=\"-1 234.50\"/>")},
        {"locked by another mark", QStringLiteral("<VetaD dan=\"1\" meta_locked_dan=\"yes\"/>"),
         TDecimal::FromText(QStringLiteral("7")), QStringLiteral("<VetaD dan=\"7.00\" meta_locked_dan=\"yes\"/>")},
        {"unlocked by the user", QStringLiteral("<VetaD dan=\"1\" meta_locked_dan=\"NO\"/>"),
         TDecimal::FromText(QStringLiteral("7")), QStringLiteral("<VetaD dan=\"1\" meta_locked_dan=\"NO\"/>")},
        {"the mark of another field", QStringLiteral("<VetaD dan=\"1\" meta_locked_odp=\"no\"/>"), std::nullopt,
         QStringLiteral("<VetaD meta_locked_odp=\"no\"/>")},
        {"a missing record", QString(), TDecimal::FromText(QStringLiteral("1000000")),
         QStringLiteral("<VetaD dan=\"1 000 000.00\"/>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const PureRef<TTestMfdsDocument> document = Document(c.Record);
        // The path starts at the form element. When the record it names is missing, it is created
        // along with the attribute.
        document->WriteFormNumber(QStringLiteral("VetaD/@dan"), c.Number);
        // The whole form element is compared, so a change to the mark or a stray record would show
        // as well.
        EXPECT_EQ(document->GetFormElement().Xml(),
                  QStringLiteral("<DPHDP3>") + c.Expected + QStringLiteral("</DPHDP3>"));
    }
}

TEST_F(MfdsDocument, SubjectRecordGivesNamesNumbersAndAddress)
{
    // The blanks around dic must go from both forms of the number: GetDic adds the country prefix,
    // while GetSubjectId gives the bare digits.
    const PureRef<TTestMfdsDocument> person = Document(
        QStringLiteral("<VetaP dic=\" 12345678 \" typ_ds=\"F\" titul=\"Ing.\" jmeno=\"Jan\" prijmeni=\"Novák\" "
                       "ulice=\"Dlouhá\" c_pop=\"12\" c_orient=\"3a\" naz_obce=\"Praha\" psc=\"11000\"/>"));
    EXPECT_EQ(person->GetDic(), QStringLiteral("CZ12345678"));
    EXPECT_EQ(person->GetSubjectId(), QStringLiteral("12345678"));
    QString name;
    QString value;
    // Hands back its two results through the arguments; the key uses the number with the prefix.
    person->GetSubjectKey(name, value);
    EXPECT_EQ(name, QStringLiteral("dic"));
    EXPECT_EQ(value, QStringLiteral("CZ12345678"));
    EXPECT_EQ(person->GetSubjectIdLabel(), QStringLiteral("DIČ"));
    // The short name puts the surname first and omits the title; the full name keeps the title and
    // the spoken order.
    EXPECT_EQ(person->GetSubjectName(), QStringLiteral("Novák Jan"));
    EXPECT_EQ(person->GetSubjectFullName(), QStringLiteral("Ing. Jan Novák"));
    // Two blanks stand before the house number, and the slash appears only with c_orient, as the
    // company below shows.
    EXPECT_EQ(person->GetStreetText(), QStringLiteral("Dlouhá  12 / 3a"));
    EXPECT_EQ(person->GetTownText(), QStringLiteral("Praha"));
    EXPECT_EQ(person->GetPostCodeText(), QStringLiteral("11000"));

    // A company name wins over a first name in the same record and is trimmed.
    const PureRef<TTestMfdsDocument> company =
        Document(QStringLiteral("<VetaP dic=\"87654321\" zkrobchjm=\" Firma s.r.o. \" jmeno=\"Jan\" ulice=\"Krátká\" "
                                "c_pop=\"7\"/>"));
    EXPECT_EQ(company->GetSubjectId(), QStringLiteral("87654321"));
    EXPECT_EQ(company->GetSubjectName(), QStringLiteral("Firma s.r.o."));
    EXPECT_EQ(company->GetStreetText(), QStringLiteral("Krátká  7"));

    // A record without attributes must give empty texts; in particular GetDic must not answer with
    // the bare prefix.
    const PureRef<TTestMfdsDocument> nobody = Document(QStringLiteral("<VetaP/>"));
    EXPECT_EQ(nobody->GetSubjectName(), QString());
    EXPECT_EQ(nobody->GetSubjectId(), QString());
    EXPECT_EQ(nobody->GetDic(), QString());
}

TEST_F(MfdsDocument, OfficeAndItsDataBoxComeFromTheTaxDictionary)
{
    // The office is taken from c_ufo in VetaP. When that is empty, c_ufo_cil in VetaD is used, and
    // when both are filled c_ufo wins, so 451 prevails over 13.
    const struct
    {
        QString Records;
        QString OfficeName;
        // Empty when the office is unknown, like 999, or has no box, like 13. An unknown workplace
        // such as 7777 is passed over and the office's own box is used.
        QString DataBox;
    } cases[] = {
        {QStringLiteral("<VetaP c_ufo=\"451\"/>"), QStringLiteral("FÚ pro Prahu"), QStringLiteral("pndaab6")},
        {QStringLiteral("<VetaP c_ufo=\"13\"/>"), QStringLiteral("Specializovaný finanční úřad"), QString()},
        {QStringLiteral("<VetaD c_ufo_cil=\"451\"/><VetaP c_ufo=\"\"/>"), QStringLiteral("FÚ pro Prahu"),
         QStringLiteral("pndaab6")},
        {QStringLiteral("<VetaD c_ufo_cil=\"13\"/><VetaP c_ufo=\"451\"/>"), QStringLiteral("FÚ pro Prahu"),
         QStringLiteral("pndaab6")},
        {QStringLiteral("<VetaP c_ufo=\"999\"/>"), QString(), QString()},
        // A workplace the dictionary knows answers for the office, even without a box of its own.
        {QStringLiteral("<VetaP c_ufo=\"451\" c_pracufo=\"2001\"/>"), QStringLiteral("FÚ pro Prahu"), QString()},
        {QStringLiteral("<VetaP c_ufo=\"451\" c_pracufo=\"7777\"/>"), QStringLiteral("FÚ pro Prahu"),
         QStringLiteral("pndaab6")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Records.toStdString());
        const PureRef<TTestMfdsDocument> document = Document(c.Records);
        EXPECT_EQ(document->GetOfficeName(), c.OfficeName);
        EXPECT_EQ(document->GetRecipientDataBox(), c.DataBox);
    }
}

TEST_F(MfdsDocument, LoadingDropsTheControlRecordAndTheCaptionNamesThePeriod)
{
    // Built by hand because the fixture's helper fills the form element, while Kontrola has to
    // stand beside it.
    PureRef<TTestMfdsDocument> document = PureNew<TTestMfdsDocument>(SupportKind(QStringLiteral("MFDS_DPH_2025")).get());
    TXmlDocument xml = TXmlDocument::Create();
    ASSERT_TRUE(xml.LoadXml(QStringLiteral("<Pisemnost><DPHDP3><VetaD rok=\"2025\" mesic=\"1\"/>"
                                           "<VetaP zkrobchjm=\"Firma\"/></DPHDP3><Kontrola><Soubor/></Kontrola>"
                                           "</Pisemnost>")));
    document->LoadXml(xml);
    // Loading itself removes the record; nothing else has touched the document yet.
    EXPECT_FALSE(document->Xml().AsNode().SelectSingleNode(QStringLiteral("Pisemnost/Kontrola")));
    EXPECT_EQ(document->GetFormElement().NodeName(), QStringLiteral("DPHDP3"));
    EXPECT_EQ(document->GetMessageClass(), QStringLiteral("MF_DS_EDP"));
    // Joins the subject's name, the form's short name and the period: month 1 of 2025 gives
    // "1/2025".
    EXPECT_EQ(document->GetCaption(), QStringLiteral("Firma - DPH 1/2025"));
    EXPECT_EQ(document->GetDataBoxContent().Xml(), document->GetSentence().Xml());
    // The null arguments are enough, because the call is expected to end in this exception.
    EXPECT_THROW(document->PrepareOfficeMessage(nullptr, nullptr), EMethodNotImplemented);
}

} // namespace
