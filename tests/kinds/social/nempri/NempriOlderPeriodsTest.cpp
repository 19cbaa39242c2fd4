/*
 * Tests the NEMPRI kinds of 2016, 2015 and 2010 from recognising a file to checking, saving and
 * sending the form. Sheet tests go through Page, which has File build the text and Load turn it
 * into a document, then types into the controls as a user would. Document tests use Load, or a new
 * document made from Kind. Report lists are compared whole and in order, so an extra, lost or
 * moved report fails a test. The namespace lookup is shared state: the last test replaces it while
 * it runs.
 */
#include "filing/document/TDocumentReportList.h"
#include "filing/kinds/FormPages.h"
#include "filing/document/TLocation.h"
#include "filing/pages/TCsszMultiSummaryPage.h"
#include "filing/document/TLocationList.h"
#include "formengine/TBlankMark.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/nempri/NempriPeriods.h"
#include "kinds/social/nempri/TNempriBlank2010.h"
#include "kinds/social/nempri/TNempriBlank2015.h"
#include "kinds/social/nempri/TNempriBlank2016.h"
#include "tests/kinds/social/nempri/NempriTestPage.h"

#include <gtest/gtest.h>

namespace {

const QString Kind2016 = QStringLiteral("CSSZ_NEMPRI_2016");
const QString Kind2015 = QStringLiteral("CSSZ_NEMPRI_2015");
const QString Kind2010 = QStringLiteral("CSSZ_NEMPRI_2010");

// Expected last in each report list of the 2015 and 2010 sheets, even when nothing else is wrong.
// The 2016 sheets do not report it. The leading "E: " is part of the compared text.
const QString Replaced = QStringLiteral("E: Tento formulář již nelze podávat, byl nahrazen novým vzorem. Aktualizujte "
                                        "účetní systém ve kterém formulář připravujete.");
// %1 takes the caption of the field that was filled in, so one template serves both the birth date
// and the daily base.
const QString OnlyForMaternity =
    QStringLiteral("Položka %1 se vyplňuje jen když pojištěnka nastupuje na peněžitou pomoc v mateřství.");

// Registers the kinds before looking up the row, so a test can run alone or in any order.
// Registration therefore has to stand being repeated, as the tests call this many times in one
// process. Each call creates a kind anew.
PureRef<TNempriKind2017> Kind(const QString& id)
{
    RegisterNempriKinds();
    return CreateNempriKind(NempriKindRow(id));
}

// Asks the kind itself for the namespace, so the files built here follow it and the tests hold no
// second copy to keep in step.
QString Namespace(const QString& id)
{
    return Kind(id)->FormNamespace();
}

// Takes the same path as opening a file: parse the text, create the document for the period's
// kind, then let LoadXml adopt the content. A typing slip in a test's XML ends in an exception
// here and does not pass as an empty document.
PureRef<TNempriDocument2017> Load(const QString& id, const QString& text)
{
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("The test document is no XML."));
    PureRef<TNempriDocument2017> document = PureNew<TNempriDocument2017>(Kind(id).get());
    document->LoadXml(xml);
    return document;
}

// A file of the period around the forms: its namespace and, where the
// period has one, its version.
QString File(const QString& id, const QString& forms)
{
    // The version comes from the period table. An empty one leaves the attribute out altogether,
    // which differs from writing version="": recognition treats a missing version as a case of its
    // own.
    const QString version = NempriPeriod(id).Version;
    // The three values go into one arg call, which fills the places in a single pass. Chained
    // calls would also replace a "%1" that happened to stand inside an inserted value.
    return QStringLiteral("<NEMPRI xmlns=\"%1\"%2>%3</NEMPRI>")
        .arg(Namespace(id), version.isEmpty() ? QString() : QStringLiteral(" version=\"%1\"").arg(version), forms);
}

// A complete form on the period's sheets, its decisive period filled so that
// only what a test changes reports.
template <class Blank>
TNempriTestPage Page(const QString& id, const QString& form = NempriCompleteForm())
{
    // The typed values agree with one another: January 2014 is one calendar month, so one table
    // row is enough, and its 25000 and 3 days equal the two totals typed after it. A test that
    // changes one of them has to change its counterpart too, or a sum report joins the expected
    // ones.
    TNempriTestPage page(Load(id, File(id, form)), 0, PureNew<Blank>());
    page.Type(QStringLiteral("edtRozhodneObdobiOd"), QStringLiteral("1.1.2014"));
    page.Type(QStringLiteral("edtRozhodneObdobiDo"), QStringLiteral("31.1.2014"));
    page.Row(0, QStringLiteral("1"), QStringLiteral("2014"), QStringLiteral("25000"), QStringLiteral("3"));
    page.Type(QStringLiteral("edtZapocPrijemCelkem"), QStringLiteral("25000"));
    page.Type(QStringLiteral("edtVyloucDnyCelkem"), QStringLiteral("3"));
    return page;
}

// Lists the page captions of the document's first form in the order the document gives them. The
// mode decides which pages are in the list. A document without a form ends in the exception of
// at(0).
QStringList Captions(TNempriDocument2017& document, TLocationListMode mode)
{
    QStringList captions;
    const std::vector<PureRef<YLocation>> forms = NempriForms(document);
    const PureRef<YLocationList> pages = document.GetLocationList(mode, forms.at(0).get());
    for (int i = 0; i < pages->GetCount(); ++i)
        captions << pages->GetItem(i)->GetCaption();
    return captions;
}

} // namespace

// Each period takes the files of its namespace; a period with a version also
// wants it, one without takes whatever version a file states.
TEST(NempriOlderPeriods, EachKindRecognisesItsOwnFiles)
{
    // A null Version writes no version attribute at all. An empty Kind means that none of the four
    // kinds may take the file.
    struct TCase
    {
        const char* Namespace;
        const char* Version;
        const char* Kind;
    };
    // The 2016 namespace is tried with the right version, a wrong one and none, and just the first
    // is taken. The 2015 and 2010 namespaces are tried without a version and with one of another
    // period, and both are taken.
    const QList<TCase> cases = {
        {"CSSZ_NEMPRI_2016", "2016.0", "CSSZ_NEMPRI_2016"}, {"CSSZ_NEMPRI_2016", "2017.0", ""},
        {"CSSZ_NEMPRI_2016", nullptr, ""},                  {"CSSZ_NEMPRI_2015", nullptr, "CSSZ_NEMPRI_2015"},
        {"CSSZ_NEMPRI_2015", "2017.0", "CSSZ_NEMPRI_2015"}, {"CSSZ_NEMPRI_2010", nullptr, "CSSZ_NEMPRI_2010"},
        {"CSSZ_NEMPRI_2010", "2016.0", "CSSZ_NEMPRI_2010"}, {"CSSZ_NEMPRI_2017", "2017.0", "CSSZ_NEMPRI_2017"},
    };
    for (const TCase& test : cases) {
        const QString text =
            QStringLiteral("<NEMPRI xmlns=\"%1\"%2><datovaVeta/></NEMPRI>")
                .arg(Namespace(QLatin1String(test.Namespace)),
                     test.Version ? QStringLiteral(" version=\"%1\"").arg(QLatin1String(test.Version)) : QString());
        SCOPED_TRACE(text.toStdString());
        TXmlDocument xml = TXmlDocument::Create();
        ASSERT_TRUE(xml.LoadXml(text));
        // The file is offered to all four kinds, not just the expected one, so two kinds claiming
        // the same file fail the test as surely as none claiming it.
        for (const QString& id : {Kind2016, Kind2015, Kind2010, QStringLiteral("CSSZ_NEMPRI_2017")})
            EXPECT_EQ(Kind(id)->RecogniseDocument(xml) == TKindRecognition::ThisKind, id == QLatin1String(test.Kind))
                << id.toStdString();
    }
}

// Goes through the kind's row, its summary page and a new document for each period, so that a
// value copied from a neighbouring period shows up.
TEST(NempriOlderPeriods, RowsAndDocumentsDifferAsThePeriodsDo)
{
    struct TCase
    {
        QString Id;
        const char* Title;
        const char* Manual;
        const char* FormType;
        TCsszSenderMode Sender;
        const char* NewRoot;
        QStringList Contents;
        const char* Benefits;
    };
    // Only the 2016 contents have the attachments page, and that period is also the one here with
    // a sender mode other than smNone.
    const QStringList withFiles{QStringLiteral("Strana 1"), QStringLiteral("Strana 2"), QStringLiteral("Přílohy")};
    const QStringList twoSheets{QStringLiteral("Strana 1"), QStringLiteral("Strana 2")};
    const QList<TCase> cases = {
        {Kind2016, "Příloha k žádosti o dávku (od 2016 do 1.2017)", "CsszNempri2016.htm", "NEMPRI16", smXmlAndHtml,
         "<NEMPRI version=\"2016.0\"><datovaVeta/></NEMPRI>", withFiles, "Nempri2010_DruhDavky"},
        {Kind2015, "Příloha k žádosti o dávku (od 5.2015 do 2016)", "CsszNempri2015.htm", "NEMPRI15", smNone,
         "<NEMPRI><datovaVeta/></NEMPRI>", twoSheets, "Nempri2010_DruhDavky"},
        {Kind2010, "Příloha k žádosti o dávku (od 2010 do 4.2015)", "CsszNempri2010.htm", "NEMPRI10", smNone,
         "<NEMPRI><datovaVeta/></NEMPRI>", twoSheets, "Nempri2010_DruhDavky"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Id.toStdString());
        const TKindRow& row = NempriKindRow(test.Id);
        EXPECT_FALSE(row.Offered);
        EXPECT_EQ(static_cast<int>(row.Family), 507);
        EXPECT_EQ(row.Manual, QLatin1String(test.Manual));
        EXPECT_EQ(Kind(test.Id)->GetFullTitle(), QString::fromUtf8(test.Title));
        const std::unique_ptr<TSummaryPage> summary = Kind(test.Id)->CreateSummaryPage();
        // The cast has no check at run time, so these kinds must go on creating a
        // TCsszMultiSummaryPage. endsWith leaves the start of the column expression open and fixes
        // just the benefit list it closes with.
        EXPECT_TRUE(static_cast<TCsszMultiSummaryPage&>(*summary).Column2.endsWith(QLatin1String(test.Benefits)));

        PureRef<TNempriDocument2017> fresh = PureNew<TNempriDocument2017>(Kind(test.Id).get());
        fresh->InitNew();
        // A new document has its root without a namespace, like a loaded one. The version
        // attribute is there for 2016 alone, since the two older periods have none.
        EXPECT_EQ(fresh->Xml().DocumentElement().Xml(), QLatin1String(test.NewRoot));
        EXPECT_EQ(fresh->FormType(), QLatin1String(test.FormType));
        EXPECT_EQ(fresh->SenderMode(), test.Sender);
        EXPECT_EQ(fresh->GetMessageClass(), "CSSZ_NEM_PRI");
        EXPECT_EQ(Captions(*fresh, lmContents), test.Contents);
        // Printing gives the two sheets for all three periods, so the 2016 attachments page is
        // seen in the contents but not printed.
        EXPECT_EQ(Captions(*fresh, lmPrinting), twoSheets);
    }
}

// The answer's "partialAccept" is the program's to drop only from 2016; the
// sentence is in the period's namespace in the authority's order.
TEST(NempriOlderPeriods, LoadingAndSendingKeepThePeriodsWays)
{
    // The daily base stands before the birth date here, the reverse of the order expected in the
    // sentence. With the order already right, the test could not tell whether anything had been
    // sorted.
    const QString form = QStringLiteral("<datovaVeta><prilohaStrana2><neredukovanyDVZPPM>812.40</neredukovanyDVZPPM>"
                                        "<narozeniDitete>2013-05-02</narozeniDitete></prilohaStrana2>"
                                        "<dokument><druhDavky>PPM</druhDavky></dokument></datovaVeta>");
    for (const QString& id : {Kind2016, Kind2015, Kind2010}) {
        SCOPED_TRACE(id.toStdString());
        QString text = File(id, form);
        // Matches the root because File writes a space and xmlns right after the name. No other
        // element in the text begins this way.
        text.replace(QStringLiteral("<NEMPRI "), QStringLiteral("<NEMPRI partialAccept=\"1\" "));
        const PureRef<TNempriDocument2017> document = Load(id, text);
        const TXmlNode root = document->Xml().DocumentElement();
        EXPECT_EQ(static_cast<bool>(root.GetAttributeNode(QStringLiteral("partialAccept"))), id != Kind2016);
        // The loaded tree carries no namespace, which lets the tests use plain paths such as
        // "prilohaStrana2/volnoBezNahradyOd". The namespace has to be back in the sentence, as
        // checked below.
        EXPECT_EQ(root.NamespaceUri(), QString());
        document->PrepareForSave();
        const QString sentence = QString::fromUtf8(document->GetSentence().SaveToBytes());
        EXPECT_TRUE(sentence.contains(QStringLiteral("xmlns=\"%1\"").arg(Namespace(id)))) << sentence.toStdString();
        // 2016 has no such element and keeps it where the file had it.
        if (id != Kind2016) {
            EXPECT_TRUE(sentence.contains(QStringLiteral("<narozeniDitete>2013-05-02</narozeniDitete>"
                                                         "<neredukovanyDVZPPM>812.40</neredukovanyDVZPPM>")))
                << sentence.toStdString();
        }
    }
}

// 2016 has no marks of item f): its dates are free, filled or not.
TEST(TNempriBlank2016, UnpaidLeaveDatesAreFreeAndTheMissingFieldsAreGone)
{
    // The first check proves that the form is silent before the dates are typed, so the second one
    // speaks for the dates alone. Typed as 1.3.2014, the date is saved in the XML form 2014-03-01.
    TNempriTestPage page = Page<TNempriBlank2016>(Kind2016);
    EXPECT_EQ(page.Reports(), QStringList());
    page.Type(QStringLiteral("edtVolnoBezNahradyOd"), QStringLiteral("1.3.2014"));
    page.Type(QStringLiteral("edtVolnoBezNahradyDo"), QStringLiteral("31.3.2014"));
    EXPECT_EQ(page.Reports(), QStringList());
    page.Blank->SaveData();
    EXPECT_EQ(page.Value(QStringLiteral("prilohaStrana2/volnoBezNahradyOd")), "2014-03-01");
    // Boxes are looked up by object name. findChild gives null for a missing one, so a name
    // misspelt here would pass unnoticed.
    for (const char* absent : {"mrkDruhDavkyOPP", "edtKontaktniEmail", "mrkVolnoBezNahradyA", "secVolnoBezNahrady"})
        EXPECT_FALSE(page.Blank->Box().findChild<QObject*>(QLatin1String(absent))) << absent;
}

// A correct 2015 or 2010 form still fails its check: the form was replaced.
TEST(NempriOlderPeriods, AReplacedFormFailsEveryCheck)
{
    TNempriTestPage page2015 = Page<TNempriBlank2015>(Kind2015);
    EXPECT_EQ(page2015.Reports(), QStringList{Replaced});
    // Item h) stays unanswered with item g) unanswered.
    QString form2010 = NempriCompleteForm();
    // Works on the exact text of the element in the complete form. If that text changes there,
    // nothing is removed and the answer to item h) brings a report of its own.
    form2010.remove(QStringLiteral("<prevedenaNaJinouPraci>N</prevedenaNaJinouPraci>"));
    TNempriTestPage page2010 = Page<TNempriBlank2010>(Kind2010, form2010);
    EXPECT_EQ(page2010.Reports(), QStringList{Replaced});
    // The whole filing's check ends in the error too.
    page2015.Blank->SaveData();
    // SaveData comes before this because Verify is given the document's location, so what was
    // typed must have reached the document first.
    TDocumentReportList reports;
    page2015.Document->Verify(page2015.Location.get(), reports, nullptr);
    EXPECT_EQ(page2015.Document->GetSeverity(), rkError);
}

// Item g) "nastupuje" asks for the birth date and the daily base; otherwise
// both stay empty.
TEST(TNempriBlank2015, TheDailyBaseFollowsItemG)
{
    // One page is carried through the answers, so each step builds on the values left by the one
    // before. The birth date is typed after the base but reported before it: the order is that of
    // the checks, not of the typing.
    const QString birth = OnlyForMaternity.arg(QStringLiteral("Narození dítěte"));
    const QString base = OnlyForMaternity.arg(QStringLiteral("Neredukovaný denní vyměřovací základ"));
    TNempriTestPage page = Page<TNempriBlank2015>(Kind2015);
    page.Tick(QStringLiteral("mrkNastupujePPMN"));
    // Typed with a decimal comma and three places. Two places are kept on saving, with the half
    // rounded up, so 812,405 becomes "812.41".
    page.Type(QStringLiteral("edtNeredukovanyDVZPPM"), QStringLiteral("812,405"));
    EXPECT_EQ(page.Reports(), (QStringList{base, Replaced}));
    page.Type(QStringLiteral("edtNarozeniDitete"), QStringLiteral("2.5.2013"));
    EXPECT_EQ(page.Reports(), (QStringList{birth, base, Replaced}));
    page.Tick(QStringLiteral("mrkNastupujePPMA"));
    EXPECT_EQ(page.Reports(), QStringList{Replaced});
    page.Blank->SaveData();
    EXPECT_EQ(page.Value(QStringLiteral("prilohaStrana2/neredukovanyDVZPPM")), "812.41");
    page.Type(QStringLiteral("edtNeredukovanyDVZPPM"), QString());
    EXPECT_EQ(page.Reports(),
              (QStringList{QStringLiteral("Povinná položka Neredukovaný denní vyměřovací základ není vyplněna."), Replaced}));
    // The monthly table of this period is "tblObdobi" and saves its rows.
    EXPECT_EQ(page.Value(QStringLiteral("rozhodneObdobi/polozky/polozka/zapocitatelnyPrijem")), "25000");
}

// Item h) is answered only with item g) "nastupuje".
TEST(TNempriBlank2010, ItemHFollowsItemG)
{
    // The expected texts for an answer that is missing and for one that is out of place. With item
    // g) "N", both "N" and "A" in item h) are out of place, so any answer counts, not just a yes.
    const QString mark = QStringLiteral("Musíte označit zda byla pojištěnka převedena na jinou práci.");
    const QString notHere = QStringLiteral("Převedení na jinou práci se označuje jen když pojištěnka nastupuje na "
                                           "peněžitou pomoc v mateřství - viz. bod g).");
    struct TCase
    {
        const char* G;
        const char* H;
        QStringList Reports;
    };
    const QList<TCase> cases = {
        {"N", "", {Replaced}},
        {"N", "N", {notHere, Replaced}},
        {"N", "A", {notHere, Replaced}},
        {"A", "", {mark, Replaced}},
        {"A", "A", {Replaced}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(std::string(test.G) + "/" + test.H);
        QString form = NempriCompleteForm();
        const QString g = QStringLiteral("<nastupujePPM>%1</nastupujePPM>").arg(QLatin1String(test.G));
        // An empty H writes no element at all, so the question is open. That is a different state
        // from the answer "N".
        const QString h = *test.H ? QStringLiteral("<prevedenaNaJinouPraci>%1</prevedenaNaJinouPraci>")
                                        .arg(QLatin1String(test.H))
                                  : QString();
        form.replace(QStringLiteral("<prevedenaNaJinouPraci>N</prevedenaNaJinouPraci>"), g + h);
        TNempriTestPage page = Page<TNempriBlank2010>(Kind2010, form);
        // With item g) "A" the birth date and the daily base belong to the form. Both are filled
        // so that the expected lists deal with item h) alone.
        if (*test.G == 'A') {
            page.Type(QStringLiteral("edtNarozeniDitete"), QStringLiteral("2.5.2013"));
            page.Type(QStringLiteral("edtNeredukovanyDVZPPM"), QStringLiteral("800"));
        }
        EXPECT_EQ(page.Reports(), test.Reports);
    }
}

TEST(TNempriBlank2010, TheOfficeShowsItsCodeAndItsNameBeside)
{
    // The label has to follow the combo: it shows the dictionary value of the code when the form
    // opens and goes empty when the code is cleared. Comparing it with GetEntryValue keeps the
    // office's name out of the test.
    TNempriTestPage page = Page<TNempriBlank2010>(Kind2010);
    auto& office = page.Field<TBlankDictionaryCombo>(QStringLiteral("cbxKodOssz"));
    auto& name = page.Field<TBlankLabel>(QStringLiteral("lblNazevOsszValue"));
    EXPECT_EQ(office.Text(), "220");
    EXPECT_FALSE(name.Caption().isEmpty());
    EXPECT_EQ(name.Caption(), office.GetEntryValue());
    page.Type(QStringLiteral("cbxKodOssz"), QString());
    EXPECT_EQ(name.Caption(), QString());
    EXPECT_FALSE(page.Blank->Box().findChild<QObject*>(QStringLiteral("mrkExekuceA")));
}

// The carried table has none of these periods' namespaces. The oldest kinds
// come first in the kind list and take a file by its namespace alone, so a
// file of a newer period (which states its version) must pass them by, and
// one without a version, which only they write, stops with the table's error.
TEST(NempriOlderPeriods, UnknownNamespacesLeaveNewerFilesAlone)
{
    // Kept for the last line of the test, because the other tests take their namespaces from the
    // same shared service.
    const TNempriNamespaceLookup fixture = NempriNamespaceService.Find();
    NempriNamespaceService.Set({});
    TXmlDocument newer = TXmlDocument::Create();
    ASSERT_TRUE(newer.LoadXml(QStringLiteral("<NEMPRI xmlns=\"http://schemas.cssz.cz/nem/NEMPRI25\" version=\"1.0\"/>")));
    TXmlDocument versionless = TXmlDocument::Create();
    ASSERT_TRUE(versionless.LoadXml(QStringLiteral("<NEMPRI xmlns=\"urn:x\"/>")));
    // 2016 is left out because it also asks for a version. The kinds are created inside the loop,
    // after the lookup was emptied.
    for (const QString& id : {Kind2015, Kind2010}) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(Kind(id)->RecogniseDocument(newer), TKindRecognition::NotThisForm);
        // With no version to show that the file is newer, the kind cannot tell whether it is its
        // own. An exception is wanted here, not a silent NotThisForm.
        EXPECT_THROW(Kind(id)->RecogniseDocument(versionless), Exception);
    }
    NempriNamespaceService.Set(fixture);
}
