/*
 * Checks the past VAT kinds without opening a page: what their rows say, which files they
 * recognise, and what their documents hold, name and list. Small XML texts are built by Return or
 * written out in the test, parsed by Xml and either handed to the kinds for recognition or loaded
 * into a document. Load also insists on the document class a test expects, and Tree flattens the
 * nested locations into lines that can be compared as one list. Tests that use the kinds register
 * them first, directly or through Load.
 */
#include "filing/document/TLocationList.h"
#include "filing/editor/FilingWindows.h"
#include "filing/kinds/TKindList.h"
#include "foundation/text/DateTimeText.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/dph/DphKinds.h"
#include "kinds/tax/dph/TDphDocument2011.h"
#include "kinds/tax/dph/TDphPastDocument.h"

#include <gtest/gtest.h>

// The VAT returns of the form versions 14 to 17 (2005 to 2012): their kinds,
// recognition and documents.

namespace {

// Throws on text that does not parse, so a mistyped sample ends the test with its text instead of
// passing on an empty document.
TXmlDocument Xml(const QString& text)
{
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("No XML: ") + text);
    return xml;
}

// A return of the form element with the year's text as it stands (null: no
// year at all).
QString Return(const char* form, const QString& year, const QString& kindId = QString())
{
    // The two optional parts are tested differently. An empty kind id leaves out meta_KindId, but
    // the year is left out just when it is null, so an empty year would still write rok="".
    const QString meta = kindId.isEmpty() ? QString() : QStringLiteral(" meta_KindId=\"%1\"").arg(kindId);
    const QString rok = year.isNull() ? QString() : QStringLiteral(" rok=\"%1\"").arg(year);
    // Return("DPHDP2", "2009") gives a Pisemnost with DPHDP2 in it, holding the single record
    // VetaD with rok="2009". The year goes in untouched, blanks and letters included, because
    // recognition is tested on exactly that.
    return QStringLiteral("<Pisemnost%1><%2><VetaD%3/></%2></Pisemnost>").arg(meta, QLatin1String(form), rok);
}

// The order is part of the recognition test: each digit of its Answers strings belongs to the kind
// at the same position here, from 2011B down to 2005.
const QList<PureRef<TKindFactory>>& PastKinds()
{
    static const QList<PureRef<TKindFactory>> kinds{DphKind2011BInstance(), DphKind2011Instance(),
                                                    DphKind2010Instance(), DphKind2009Instance(),
                                                    DphKind2005Instance()};
    return kinds;
}

// Makes a document of the kind, checks its class by dynamic_cast and then loads the text. The new
// reference takes hold of the object before the temporary from CreateDocument goes at the end of
// the statement. A failed cast gives null and throws with the kind's id, so callers can use the
// result without a check of their own.
template <class TDocumentClass>
PureRef<TDocumentClass> Load(const PureRef<TKindFactory>& kind, const QString& text)
{
    RegisterDphKinds();
    PureRef<TDocumentClass> document(dynamic_cast<TDocumentClass*>(kind->CreateDocument().get()));
    if (!document)
        throw EPureError(QStringLiteral("The kind %1 makes another document.").arg(kind->Id()));
    document->LoadXml(Xml(text));
    return document;
}

// "caption (hint) [flags]" of each location below parent, its children
// indented.
QStringList Tree(TMfdsDocument& document, TLocationListMode mode, YLocation* parent = nullptr, int depth = 0)
{
    QStringList lines;
    const PureRef<YLocationList> list = PureNew<TLocationList>();
    // Without a parent the listing starts from the root location, which is how the tests call it;
    // the recursion below passes the parent in.
    document.CollectLocations(mode, parent ? parent : RootLocation().get(), list.get());
    for (int i = 0; i < list->GetCount(); ++i) {
        const PureRef<YLocation> location = list->GetItem(i);
        const QString hint = location->GetHint().isEmpty() ? QString() : u" (" + location->GetHint() + u')';
        // The four texts are set in one pass and the flags then fill the remaining %5. The blank
        // before the page path is written even when the path is empty, hence the two blanks in the
        // expected line "Přiznání k DPH  [3]".
        lines << QStringLiteral("%1%2%3 %4 [%5]")
                     .arg(QString(depth * 2, u' '), location->GetCaption(), hint, location->GetPagePath().GetText())
                     .arg(location->GetFlags());
        // Goes down just where the flag says there are children. Each level adds two blanks of
        // indent, so a section of a page, at depth 2, starts with four.
        if (location->GetFlags() & LocationHasChildren)
            lines << Tree(document, mode, location.get(), depth + 1);
    }
    return lines;
}

} // namespace

TEST(DphPastKinds, TheRowsNameTheirVersionsDocumentsAndActionSets)
{
    RegisterDphKinds();
    RegisterFilingWindows();
    struct TCase
    {
        PureRef<TKindFactory> Kind;
        const char* Id;
        const char* LongTitle;
        bool Offered;
        const char* Manual;
        const char* DocumentClass;
        bool AttachmentTools;
    };
    // The two 2011 kinds share title, manual, document class and tools; they differ in the id and
    // in whether they are offered. The attachment tools begin with version 17, and the older three
    // have the plain ones.
    const TCase cases[] = {
        {DphKind2011BInstance(), "MFDS_DPH_2011B", "Přiznání k DPH (vzor 17 / od 2011 do 2012)", true,
         "MfdsDph2011.htm", "TDphDocument2011", true},
        {DphKind2011Instance(), "MFDS_DPH_2011", "Přiznání k DPH (vzor 17 / od 2011 do 2012)", false,
         "MfdsDph2011.htm", "TDphDocument2011", true},
        {DphKind2010Instance(), "MFDS_DPH_2010", "Přiznání k DPH (vzor 16 / za 2010)", true, "MfdsDph2010.htm",
         "TDphDocument2010", false},
        {DphKind2009Instance(), "MFDS_DPH_2009", "Přiznání k DPH (vzor 15 / za 2009)", true, "MfdsDph2009.htm",
         "TDphDocument2009", false},
        {DphKind2005Instance(), "MFDS_DPH", "Přiznání k DPH (vzor 14 / do 2008)", true, "MfdsDph2005.htm",
         "TDphDocument2005", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Id);
        EXPECT_EQ(c.Kind->Id(), QLatin1String(c.Id));
        EXPECT_EQ(c.Kind->Family(), TKindFamily::Dph);
        EXPECT_EQ(c.Kind->ShortTitle(), u"Přiznání k DPH");
        EXPECT_EQ(c.Kind->GetFullTitle(), QString::fromUtf8(c.LongTitle));
        EXPECT_EQ(c.Kind->Row().Offered, c.Offered);
        EXPECT_EQ(c.Kind->Row().Manual, QLatin1String(c.Manual));
        // The class is compared by name, so a kind that made a related class in place of its own
        // would fail here.
        EXPECT_EQ(c.Kind->CreateDocument()->AsObject<TPureObject>()->ClassName(), QLatin1String(c.DocumentClass));
        EXPECT_EQ(c.Kind->CreateTools()->AsObject<TPureObject>()->ClassName(),
                  c.AttachmentTools ? u"TMfdsAttachmentTools" : u"TKindTools");
        // Pointers are compared: the list has to return the very object the accessor gives, not
        // another one with the same id.
        EXPECT_EQ(MasterKindList()->FindKind(c.Kind->Id()).get(), c.Kind.get());
    }
}

TEST(DphPastKinds, RecognitionReadsEachVersionsYearItsOwnWay)
{
    RegisterDphKinds();
    struct TCase
    {
        const char* Name;
        QString Document;
        // 2011B, 2011, 2010, 2009, 2005: 0 this kind, 1 not this form, 2 another period.
        const char* Answers;
        // The VAT kinds the kind list offers for the file.
        QString Opens;
    };
    // Read the digits from the left. For DPHDP2 of 2009, "11201" means that both 2011 kinds refuse
    // the form, 2010 sees another period, 2009 accepts and 2005 refuses. One acceptance is enough
    // for the list to drop the kinds that answered 2; when nobody accepts, as for 2008 with
    // "11221", it offers all that answered 2. A blank before 2010 is accepted, one behind it is
    // not.
    const TCase cases[] = {
        {"DPHDP2 2009", Return("DPHDP2", "2009"), "11201", "MFDS_DPH_2009"},
        {"DPHDP2 2010", Return("DPHDP2", "2010"), "11021", "MFDS_DPH_2010"},
        {"DPHDP2 2011 is still version 16", Return("DPHDP2", "2011"), "11021", "MFDS_DPH_2010"},
        {"DPHDP2 with a blank before 2010", Return("DPHDP2", " 2010"), "11021", "MFDS_DPH_2010"},
        {"DPHDP2 with a blank behind 2010", Return("DPHDP2", "2010 "), "11221", "MFDS_DPH_2010,MFDS_DPH_2009"},
        {"DPHDP2 with a blank before 2009", Return("DPHDP2", " 2009"), "11221", "MFDS_DPH_2010,MFDS_DPH_2009"},
        {"DPHDP2 2008", Return("DPHDP2", "2008"), "11221", "MFDS_DPH_2010,MFDS_DPH_2009"},
        {"DPHDP2 without a year", Return("DPHDP2", QString()), "11221", "MFDS_DPH_2010,MFDS_DPH_2009"},
        {"DPHDP3 2011", Return("DPHDP3", "2011"), "01111", "MFDS_DPH_2011B"},
        {"DPHDP3 2012 with blanks", Return("DPHDP3", " 2012 "), "01111", "MFDS_DPH_2011B"},
        // The kind list takes the kind the file names before asking any.
        {"DPHDP3 2012 named as the 2011 kind", Return("DPHDP3", "2012", "MFDS_DPH_2011"), "00111", "MFDS_DPH_2011"},
        {"DPHDP3 2013 belongs to version 18", Return("DPHDP3", "2013"), "11111", "MFDS_DPH_2013"},
        {"DPHDP3 with letters", Return("DPHDP3", "rok"), "21111",
         "MFDS_DPH_2026B,MFDS_DPH_2026,MFDS_DPH_2024,MFDS_DPH_2022,MFDS_DPH_2019,MFDS_DPH_2016,MFDS_DPH_2015,"
         "MFDS_DPH_2013,MFDS_DPH_2011B"},
        {"DPHDP1 2005", Return("DPHDP1", "2005"), "11110", "MFDS_DPH"},
        {"DPHDP1 whatever its year", Return("DPHDP1", "2015"), "11110", "MFDS_DPH"},
        {"DPHDP1 with letters", Return("DPHDP1", "rok"), "11110", "MFDS_DPH"},
        {"DPHDP1 without a year", Return("DPHDP1", QString()), "11110", "MFDS_DPH"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TXmlDocument document = Xml(c.Document);
        QString answers;
        // The kinds are asked one by one here, apart from the kind list, so a wrong offer below
        // can be told from a wrong answer.
        for (const PureRef<TKindFactory>& kind : PastKinds())
            answers += QString::number(static_cast<int>(kind->RecogniseDocument(document)));
        EXPECT_EQ(answers, QLatin1String(c.Answers));
        QStringList opened;
        // The list may offer kinds of other families too; just the VAT ones are compared.
        for (const PureRef<YKind>& kind : MasterKindList()->DetectKinds(document))
            if (kind->AsObject<TKind>()->Family() == TKindFamily::Dph)
                opened << kind->AsObject<TKind>()->Id();
        // Joined with commas, the ids are compared in order as well, with the newer kinds first.
        EXPECT_EQ(opened.join(u','), c.Opens);
    }
}

TEST(DphPastDocuments, ANewReturnHasItsFormElementCodesAndDateOfFilling)
{
    RegisterDphKinds();
    struct TCase
    {
        PureRef<TKindFactory> Kind;
        const char* Form;
        const char* Code;
        QStringList Records;
    };
    // Version 14 starts with three records, versions 15 and 16 with VetaD alone.
    const QList<TCase> cases = {
        {DphKind2005Instance(), "DPHDP1", "DP1", {"VetaD", "VetaP", "VetaB"}},
        {DphKind2009Instance(), "DPHDP2", "DP2", {"VetaD"}},
        {DphKind2010Instance(), "DPHDP2", "DP2", {"VetaD"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Form);
        const PureRef<YDocument> made = c.Kind->CreateDocument();
        // A plain pointer into the object that made holds, so made has to stay in scope for the
        // rest of the loop body.
        auto* document = made->AsObject<TDphPastDocument>();
        document->InitNew();
        const TXmlNode form = document->GetFormElement();
        // Stops the test here, as the lines below read names and records from this node.
        ASSERT_TRUE(form);
        EXPECT_EQ(form.NodeName(), QLatin1String(c.Form));
        QStringList records;
        for (TXmlNode child = form.FirstChild(); child; child = child.NextSibling())
            records << child.NodeName();
        EXPECT_EQ(records, c.Records);
        EXPECT_EQ(XmlGetText(form, "VetaD/@k_uladis"), u"DPH");
        EXPECT_EQ(XmlGetText(form, "VetaD/@dokument"), QLatin1String(c.Code));
        // The expected date is formatted from today's, as InitNew fills in the day the return is
        // made.
        EXPECT_EQ(XmlGetText(form, "VetaD/@d_poddp"), FormatDateTime(QStringLiteral("dd.mm.yyyy"), Today()));
        // The values filled in by InitNew do not count as edits, so an untouched new return is not
        // taken for a changed one.
        EXPECT_FALSE(document->IsEdited());
    }
}

TEST(DphPastDocuments, TheSubtitleKeepsTheBlanksOfTheFormType)
{
    struct TCase
    {
        PureRef<TKindFactory> Kind;
        const char* Form;
        const char* FormType;
        const char* Subtitle;
    };
    RegisterDphKinds();
    // Versions 15 and 16 were given the text with blanks around the slash, version 17 without
    // them, and the comparison keeps the two apart. The codes B and X add no text, so the subtitle
    // ends after the period.
    const QList<TCase> cases = {
        {DphKind2009Instance(), "DPHDP2", "O", "3/2009 - řádné / opravné"},
        {DphKind2009Instance(), "DPHDP2", "B", "3/2009"},
        {DphKind2010Instance(), "DPHDP2", "D", "3/2009 - dodatečné"},
        {DphKind2005Instance(), "DPHDP1", "X", "3/2009"},
        {DphKind2011BInstance(), "DPHDP3", "O", "3/2009 - řádné/opravné"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.FormType);
        const PureRef<YDocument> document = c.Kind->CreateDocument();
        auto* mfds = document->AsObject<TMfdsDocument>();
        // All cases share month 3 and year 2009, even where the year does not suit the kind. The
        // period 3/2009 is thus the same everywhere, and the form type and the kind make the
        // difference.
        mfds->LoadXml(Xml(QStringLiteral("<Pisemnost><%1><VetaD mesic=\"3\" rok=\"2009\" dapdph_forma=\"%2\"/></%1>"
                                         "</Pisemnost>")
                              .arg(QLatin1String(c.Form), QLatin1String(c.FormType))));
        EXPECT_EQ(mfds->GetSubtitle(), QString::fromUtf8(c.Subtitle));
    }
}

TEST(DphPastDocuments, TheOfficeNameComesFromTheOfficesOfItsTime)
{
    // Just a template: each arg call below returns a new string and leaves this one as it is, so
    // it serves both form elements.
    const QString file = QStringLiteral("<Pisemnost><%1><VetaP c_ufo=\"451\"/></%1></Pisemnost>");
    // The list of the offices before 2013 is not carried: no name, rather
    // than another office's.
    EXPECT_EQ(Load<TDphPastDocument>(DphKind2010Instance(), file.arg("DPHDP2"))->GetOfficeName(), QString());
    EXPECT_EQ(Load<TDphDocument2011>(DphKind2011Instance(), file.arg("DPHDP3"))->GetOfficeName(), QString());
    // The same office code 451 in the same form element. The 2011B kind finds a name for it and
    // the 2011 kind does not, so the kind picks the list of offices.
    EXPECT_EQ(Load<TDphDocument2011>(DphKind2011BInstance(), file.arg("DPHDP3"))->GetOfficeName(),
              u"FÚ pro Prahu");
}

TEST(DphPastDocuments, TheContentsOfVersion14ListFourPagesAndTheirSections)
{
    const auto document = Load<TDphPastDocument>(DphKind2005Instance(), "<Pisemnost><DPHDP1><VetaD/></DPHDP1></Pisemnost>");
    // The numbers in brackets are the location flags: 3 on the lines that have children below
    // them, 0 on the others. Pages 1 and 4 have no sections of their own.
    EXPECT_EQ(Tree(*document, lmContents),
              (QStringList{"Přiznání k DPH  [3]",
                           "  A. Oddíl (str. 1) Page1 [0]",
                           "  B. Oddíl I (str. 2) Page2 [3]",
                           "    I. Vznik daňové povinnosti Page2/SectionI [0]",
                           "    II. Povinnost přiznat daň Page2/SectionII [0]",
                           "    III. Nárok na odpočet daně z plnění Page2/SectionIII [0]",
                           "  B. Oddíl II (str. 3) Page3 [3]",
                           "    IV. Uskutečnitelná plnění osvobozená od daně s nárokem na odpočet daně Page3/SectionIV [0]",
                           "    V. Uskutečnitelná plnění celkem Page3/SectionV [0]",
                           "    VI. Vrácení daně Page3/SectionVI [0]",
                           "    VII. Výpočet daňové povinnosti Page3/SectionVII [0]",
                           "    VIII. Doplňující údaje Page3/SectionVIII [0]",
                           "  C. Oddíl (str. 4) Page4 [0]"}));
    // For printing, the sections disappear and pages 2 and 3 lose their flags as well, so nothing
    // below a whole page is offered.
    EXPECT_EQ(Tree(*document, lmPrinting),
              (QStringList{"Přiznání k DPH  [3]", "  A. Oddíl (str. 1) Page1 [0]", "  B. Oddíl I (str. 2) Page2 [0]",
                           "  B. Oddíl II (str. 3) Page3 [0]", "  C. Oddíl (str. 4) Page4 [0]"}));
}

TEST(DphPastDocuments, TheContentsOfVersions15And16ListSectionsAndPrintTwoPages)
{
    const QString file = QStringLiteral("<Pisemnost><DPHDP2><VetaD/></DPHDP2></Pisemnost>");
    // Shared by both versions. The four blanks in front are the indent of depth 2, since these
    // sections hang below Page2.
    const QStringList sections{"    I. Zdanitelná plnění Page2/SectionI [0]",
                               "    II. Plnění osvobozená a s místem plnění mimo tuzemsko s nárokem na odpočet daně "
                               "Page2/SectionII [0]",
                               "    III. Doplňující údaje Page2/SectionIII [0]",
                               "    IV. Nárok na odpočet daně Page2/SectionIV [0]",
                               "    V. Krácení nároku na odpočet daně Page2/SectionV [0]",
                               "    VI. Výpočet daňové povinnosti Page2/SectionVI [0]"};
    // The caption of the second page is the one difference between the two versions in this test.
    for (const auto& [kind, page2] : {std::pair{DphKind2009Instance(), "C. Oddíl"},
                                      std::pair{DphKind2010Instance(), "C. Oddíl (strana 2)"}}) {
        SCOPED_TRACE(kind->Id().toStdString());
        const auto document = Load<TDphPastDocument>(kind, file);
        // In the contents the first page is split into sections A and B, with no line for Page1
        // itself.
        EXPECT_EQ(Tree(*document, lmContents),
                  QStringList({"Přiznání k DPH  [3]", "  A. Oddíl Page1/SectionA [0]", "  B. Oddíl Page1/SectionB [0]",
                               QStringLiteral("  %1 Page2 [3]").arg(QString::fromUtf8(page2))}) +
                      sections);
        // For printing, the two sections of the first page become one entry for Page1, and the
        // sections of Page2 are not listed.
        EXPECT_EQ(Tree(*document, lmPrinting),
                  (QStringList{"Přiznání k DPH  [3]", "  A.B. Oddíly (str. 1) Page1 [0]",
                               "  C. Oddíl (str. 2) Page2 [0]"}));
    }
}

TEST(DphPastDocuments, Version17KeepsRowSixtyTwoAsFiledAndNeverWritesALock)
{
    // Row 62 is not the sum of its rows: the computing versions would open it
    // unlocked; version 17 computes nothing.
    const QString file = QStringLiteral("<Pisemnost><DPHDP3><VetaD rok=\"2011\"/><Veta1 dan23=\"100\"/>"
                                        "<Veta6 dan_zocelk=\"999\"/></DPHDP3></Pisemnost>");
    for (const PureRef<TKindFactory>& kind : {DphKind2011BInstance(), DphKind2011Instance()}) {
        SCOPED_TRACE(kind->Id().toStdString());
        const auto document = Load<TDphDocument2011>(kind, file);
        // Both loading and the preparation for saving have run before the checks, so a lock or a
        // recomputed total from either step would be noticed.
        document->PrepareForSave();
        // The expression looks through attributes of all elements whose names begin with
        // meta_Locked_, so a lock on another row fails too.
        EXPECT_EQ(document->Xml().AsNode().SelectNodes("//@*[starts-with(name(), 'meta_Locked_')]").size(), 0);
        // The filed 999 stays, although the one tax row in the file is 100.
        EXPECT_EQ(XmlGetText(document->GetFormElement(), "Veta6/@dan_zocelk"), u"999");
        // The file has no dokument attribute, so DP3 was filled in on the way, even though the
        // rows themselves were left alone.
        EXPECT_EQ(XmlGetText(document->GetFormElement(), "VetaD/@dokument"), u"DP3");
    }
    // The counterpart: the 2013 kind gets the same file and, on loading alone, marks row 62 as
    // unlocked because 999 is not the sum of its rows. This shows that the sample would bring out
    // a lock if version 17 wrote one.
    const auto computing = Load<TMfdsDocument>(DphKind2013Instance(), file);
    EXPECT_EQ(XmlGetText(computing->GetFormElement(), "@meta_Locked_dan_zocelk"), u"no");
}
