/*
 * Checks the overview document without a page: a new or loaded overview is changed through its own
 * methods, and the resulting XML, captions or warnings are compared with fixed text. FormValue
 * reads paths relative to the form element and gives "(none)" for a node that does not exist,
 * which keeps a missing node apart from an empty one. The attachment methods address an image by
 * form location and zero-based index. The last test leaves the document for the tools, whose
 * actions follow the location they are given.
 */
#include "filing/document/TDocumentReport.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/TKindRow.h"
#include "formengine/widgets/TTools.h"
#include "foundation/xml/MsXml.h"
#include "tests/kinds/social/osvc/OsvcTestPage.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Verifies the whole document from the empty location with no pages open, so the texts come from
// the document's own checks. The order of the reports is kept.
QStringList Warnings(TOsvcDocumentBase2005& overview)
{
    TDocumentReportList reports;
    TFormPageList pages;
    overview.VerifyDocument(EmptyLocation().get(), pages, reports);
    QStringList texts;
    for (int i = 0; i < reports.GetCount(); ++i)
        texts << reports.Items(i).Text;
    return texts;
}

// Takes the three steps an attachment needs: Add makes the entry and gives its index, then the
// name and the data are set at that index. The location is held in a PureRef because form is just
// a plain pointer into it.
void Attach(TOsvcDocumentBase2005& overview, const QString& name, const QByteArray& data)
{
    const PureRef<TLocation> formLocation = overview.FormLocation();
    YLocation* form = formLocation.get();
    const int index = overview.Add(form);
    overview.SetFileName(form, index, name);
    overview.SetData(form, index, data);
}

QStringList Captions(TOsvcDocumentBase2005& overview, TLocationListMode mode)
{
    const PureRef<YLocationList> list = overview.GetLocationList(mode, overview.FormLocation().get());
    QStringList captions;
    // Path and caption are joined as "Page1=Strana 1", so one comparison covers both the target
    // and the wording.
    for (int i = 0; i < list->GetCount(); ++i)
        captions << list->GetItem(i)->GetPagePath().GetText() + u'=' + list->GetItem(i)->GetCaption();
    return captions;
}

// The same text is looked for when the warning must be absent and when it must be present. The
// second check guards the first: a changed wording would fail there instead of making the absence
// trivially true.
const QString TotalWarning = QStringLiteral("Celková velikost všech příloh dokumentu nesmí přesáhnout 3 MB.");

} // namespace

TEST(TOsvcDocument, NewOverviewHoldsItsYearAndTodayAndIsNotEdited)
{
    for (const int year : {2005, 2006, 2007}) {
        const PureRef<TOsvcDocumentBase2005> overview = NewOsvcOverview(year);
        EXPECT_EQ(FormValue(*overview, QStringLiteral("client/@rok")), QString::number(year));
        EXPECT_EQ(FormValue(*overview, QStringLiteral("dat/@dre")), QDate::currentDate().toString(Qt::ISODate));
        EXPECT_EQ(overview->GetMessageClass(), "CSSZ_OSVC_PRE");
        EXPECT_EQ(overview->SenderMode(), smNone);
        EXPECT_FALSE(overview->IsEdited());
        // The rows run from the newest year to the oldest, so 2007 - year is the index: 0 for
        // 2007, 1 for 2006 and 2 for 2005.
        EXPECT_EQ(RecogniseByRule(OsvcKindRows()[static_cast<std::size_t>(2007 - year)].Recognition, overview->Xml(),
                                  QString()),
                  TKindRecognition::ThisKind);
    }
}

TEST(TOsvcDocument, EachKindRecognisesExactlyItsYear)
{
    struct TCase
    {
        const char* Xml;
        TKindRecognition By2007, By2006, By2005;
    };
    const auto no = TKindRecognition::NotThisForm;
    const auto yes = TKindRecognition::ThisKind;
    // The year is compared as exact text, so a blank before or after 2006 already makes the form
    // unknown. A missing year matches no kind, and neither does the right year under another root
    // element.
    const QList<TCase> cases = {
        {R"(<OSVC><prehledosvc><client rok="2006"/></prehledosvc></OSVC>)", no, yes, no},
        {R"(<OSVC><prehledosvc><client rok="2005"/></prehledosvc></OSVC>)", no, no, yes},
        {R"(<OSVC><prehledosvc><client/></prehledosvc></OSVC>)", no, no, no},
        {R"(<OSVC><prehledosvc><client rok=" 2006"/></prehledosvc></OSVC>)", no, no, no},
        {R"(<OSVC><prehledosvc><client rok="2006 "/></prehledosvc></OSVC>)", no, no, no},
        {R"(<Pisemnost><prehledosvc><client rok="2007"/></prehledosvc></Pisemnost>)", no, no, no},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Xml);
        TXmlDocument xml = TXmlDocument::Create();
        ASSERT_TRUE(xml.LoadXml(QString::fromUtf8(test.Xml)));
        EXPECT_EQ(RecogniseByRule(OsvcKindRows()[0].Recognition, xml, QString()), test.By2007);
        EXPECT_EQ(RecogniseByRule(OsvcKindRows()[1].Recognition, xml, QString()), test.By2006);
        EXPECT_EQ(RecogniseByRule(OsvcKindRows()[2].Recognition, xml, QString()), test.By2005);
    }
}

TEST(TOsvcDocument, AttachmentsKeepTheirCountAndTheLastTakesTheListAlong)
{
    const PureRef<TOsvcDocumentBase2005> overview = NewOsvcOverview(2007);
    const PureRef<TLocation> formLocation = overview->FormLocation();
    YLocation* form = formLocation.get();
    EXPECT_EQ(FormValue(*overview, QStringLiteral("pri")), "(none)");
    // The explicit length is needed because the data contain a zero byte, where a plain C string
    // would end after two bytes.
    Attach(*overview, QStringLiteral("scan.jpg"), QByteArray("\xFF\xD8\x00\x01", 4));
    EXPECT_EQ(FormValue(*overview, QStringLiteral("pri/@poc")), "1");
    EXPECT_TRUE(overview->IsEdited());
    Attach(*overview, QStringLiteral("b.pdf"), "%PDF");
    EXPECT_EQ(FormValue(*overview, QStringLiteral("pri/@poc")), "2");
    EXPECT_EQ(overview->GetData(form, 0), QByteArray("\xFF\xD8\x00\x01", 4));
    // The four bytes of %PDF become eight Base64 characters, two of them padding.
    EXPECT_EQ(FormValue(*overview, QStringLiteral("pri/img[2]/@base64data")), "JVBERg==");
    // Deleting moves the later attachments down, so b.pdf is at index 0 afterwards and the second
    // Delete uses the same index.
    overview->Delete(form, 0);
    EXPECT_EQ(FormValue(*overview, QStringLiteral("pri/@poc")), "1");
    EXPECT_EQ(overview->GetFileName(form, 0), "b.pdf");
    overview->Delete(form, 0);
    // The element itself goes with the last image; a list with a count of 0 is not left behind.
    EXPECT_EQ(FormValue(*overview, QStringLiteral("pri")), "(none)");
    EXPECT_EQ(overview->GetCount(form), 0);
}

TEST(TOsvcDocument, TheTypeIsTheLastExtensionWithoutDots)
{
    // One image is renamed through all the cases, so README must also clear the JPG left by the
    // name before it. The case of the letters is kept, and a final dot gives an empty type.
    const QList<std::pair<QString, QString>> cases = {
        {"a.b.pdf", "pdf"}, {"scan.JPG", "JPG"}, {"README", ""}, {"konec.", ""}, {".rtf", "rtf"}};
    const PureRef<TOsvcDocumentBase2005> overview = NewOsvcOverview(2006);
    const PureRef<TLocation> formLocation = overview->FormLocation();
    YLocation* form = formLocation.get();
    const int index = overview->Add(form);
    for (const auto& [name, type] : cases) {
        overview->SetFileName(form, index, name);
        EXPECT_EQ(overview->GetFileName(form, index), name);
        EXPECT_EQ(FormValue(*overview, QStringLiteral("pri/img/@typ")), type) << name.toStdString();
    }
}

TEST(TOsvcDocument, DataThatAreNoBase64GiveNoBytesAndSayNotReadable)
{
    const PureRef<TOsvcDocumentBase2005> overview = NewOsvcOverview(2007);
    const PureRef<TLocation> formLocation = overview->FormLocation();
    YLocation* form = formLocation.get();
    const int index = overview->Add(form);
    // Add has already created the element, so finding it is enough. The node is part of the
    // document, and each attribute set on it is seen by the next GetData.
    TXmlNode image = XmlSelectNode(overview->Xml().AsNode(), QStringLiteral("OSVC/prehledosvc/pri/img"),
                                   TXmlSelectMode::Find);
    // Each text breaks another rule: five characters are not a multiple of four, the exclamation
    // mark is outside the alphabet, and the third has padding at its start although its length is
    // right.
    for (const char* text : {"JVBER", "JV!ERg==", "=JVBERg="}) {
        image.SetAttribute(QStringLiteral("base64data"), QString::fromLatin1(text));
        EXPECT_TRUE(overview->GetData(form, index).isEmpty()) << text;
        EXPECT_FALSE(overview->HasReadableData(form, index)) << text;
    }
    image.RemoveAttribute(QStringLiteral("base64data"));
    EXPECT_TRUE(overview->GetData(form, index).isEmpty());
    // Sound data in the same image are readable again, so the earlier failures leave nothing
    // behind.
    image.SetAttribute(QStringLiteral("base64data"), QStringLiteral("JVBERg=="));
    EXPECT_TRUE(overview->HasReadableData(form, index));
}

// The total is read from the Base64 lengths: six files of 512 KB fill the
// 3 MB exactly, one more byte passes it.
TEST(TOsvcDocument, AttachmentsAbove3MegabytesInTotalAreWarnedOf)
{
    const PureRef<TOsvcDocumentBase2005> overview = NewOsvcOverview(2007);
    // 524,288 bytes leave 2 after groups of three, so each file carries one padding character:
    // 174,763 groups x 3 - 1 = 524,288. Ignoring the padding would count six bytes too many and
    // raise the warning at the exact limit.
    const QByteArray half = QByteArray(524288, '\x5A');
    for (int i = 0; i < 6; ++i)
        Attach(*overview, QStringLiteral("s%1.jpg").arg(i), half);
    EXPECT_EQ(overview->AttachmentsTotal(overview->FormLocation().get()), 3145728);
    EXPECT_FALSE(Warnings(*overview).contains(TotalWarning));
    // One byte is stored as four characters with two of padding and must count as 1.
    Attach(*overview, QStringLiteral("last.jpg"), "x");
    EXPECT_EQ(overview->AttachmentsTotal(overview->FormLocation().get()), 3145729);
    EXPECT_TRUE(Warnings(*overview).contains(TotalWarning));
}

TEST(TOsvcDocument, SubjectOfficeAndSubtitleComeFromTheForm)
{
    // The blanks around the values are deliberate input. The subtitle is trimmed and gets capital
    // initials, the subject name and id keep the text as stored, and the subject key is trimmed.
    // The two spaces before Eva are the surname's own blank and the one that joins the names.
    const PureRef<TOsvcDocumentBase2005> overview = LoadOsvcOverview(
        2007, QStringLiteral(R"(<OSVC><prehledosvc dep="121"><client rok="2007"><name sur="  ŘÍHOVÁ ČERNÁ " )"
                             R"(fir="Eva"/><vs> 12345678 </vs></client></prehledosvc></OSVC>)"));
    EXPECT_EQ(overview->GetSubtitle(), "Říhová černá");
    EXPECT_EQ(overview->GetSubjectName(), "  ŘÍHOVÁ ČERNÁ  Eva");
    EXPECT_EQ(overview->GetSubjectId(), " 12345678 ");
    QString name;
    QString value;
    overview->GetSubjectKey(name, value);
    EXPECT_EQ(name, "vars");
    EXPECT_EQ(value, "12345678");
    EXPECT_EQ(overview->GetOfficeName(), "OSSZ Jihozápadní Město");
    XmlSelectNode(overview->Xml().AsNode(), QStringLiteral("OSVC/prehledosvc/@dep"), TXmlSelectMode::Create)
        .SetText(QStringLiteral("999"));
    // An office code that is not known gives an empty name, not the name found before.
    EXPECT_EQ(overview->GetOfficeName(), "");
}

TEST(TOsvcDocument, TheContentsListTheSectionsWithTheYearsOfThePeriod)
{
    const PureRef<TOsvcDocumentBase2005> overview = NewOsvcOverview(2006);
    // Without a location the list holds the form as a single entry; Captions passes the form's
    // location and gets what lies below it.
    const PureRef<YLocationList> top = overview->GetLocationList(lmContents, nullptr);
    ASSERT_EQ(top->GetCount(), 1);
    EXPECT_EQ(top->GetItem(0)->GetCaption(), "Přehled o příjmech a výdajích OSVČ za rok 2006");
    EXPECT_EQ(top->GetItem(0)->GetPageClass(), PureClassOf<TOsvcBlank2006>());
    EXPECT_EQ(Captions(*overview, lmVerification), (QStringList{"Page1=Strana 1", "Page2=Strana 2"}));
    const QStringList sections = Captions(*overview, lmContents);
    // The size is asserted first because the lines below index the list. Index 3 is Section4, as
    // the sections are numbered from 1.
    ASSERT_EQ(sections.size(), 9);
    EXPECT_EQ(sections[3], "Page1/Section4=Údaje o příjmech a výdajích OSVČ za rok 2006");
    // The advances belong to the year after the overview, here 2006 + 1 = 2007, while sections 4
    // and 8 name the year of the overview itself.
    EXPECT_EQ(sections[5], "Page2/Section6=Výše zálohy na důchochodové pojištění, příspěvek na státní politiku "
                           "zaměstnanosti a nemocenské pojištění na rok 2007");
    EXPECT_EQ(sections[7], "Page2/Section8=Přihláška k účasti na důchodovém pojištění OSVČ v roce 2006");
}

TEST(TOsvcDocument, SavingPutsTheElementsInTheAuthoritysOrder)
{
    // The elements are given out of order on two levels: the sections within the form, and the
    // children of pvv and client.
    const PureRef<TOsvcDocumentBase2005> overview = LoadOsvcOverview(
        2007, QStringLiteral(R"(<OSVC><prehledosvc><pri poc="1"><img nazev="a" typ="" base64data=""/></pri>)"
                             R"(<dat dre="2008-01-02"/><pvv><ned>1</ned><mesc h="1"/></pvv>)"
                             R"(<client rok="2007"><vs>1</vs><name sur="A"/></client><zal vz="1"/></prehledosvc></OSVC>)"));
    overview->PrepareForSave();
    const TXmlNode form = overview->Xml().DocumentElement().FirstChild();
    QStringList order;
    // Each section is written as its name with its child elements in brackets, so one list shows
    // both levels. Attributes do not appear: zal has one and still gives "zal()".
    for (const TXmlNode& child : form.ChildNodes())
        order << child.NodeName() + u'(' +
                     [&] {
                         QStringList names;
                         for (const TXmlNode& grandchild : child.ChildNodes())
                             if (grandchild.NodeType() == TXmlNodeType::Element)
                                 names << grandchild.NodeName();
                         return names.join(u',');
                     }() +
                     u')';
    EXPECT_EQ(order, (QStringList{"client(name,vs)", "pvv(mesc,ned)", "zal()", "dat()", "pri(img)"}));
}

TEST(TOsvcTools2005, TheAttachmentActionsNeedAPlaceOfTheForm)
{
    const PureRef<TOsvcDocumentBase2005> overview = NewOsvcOverview(2007);
    const PureRef<TOsvcTools2005> tools = PureNew<TOsvcTools2005>();
    tools->SetDocument(overview.get());
    // The empty location is no place in the form, so both actions must be off. UpdateActions is
    // called again after each change of location, before the states are read.
    tools->SetLocation(EmptyLocation().get());
    tools->UpdateActions();
    EXPECT_FALSE(tools->emvFormAttachments->isEnabled());
    EXPECT_FALSE(tools->etbFormAttachments->isEnabled());
    tools->SetLocation(overview->FormLocation().get());
    tools->UpdateActions();
    EXPECT_TRUE(tools->emvFormAttachments->isEnabled());
    EXPECT_TRUE(tools->etbFormAttachments->isEnabled());
    EXPECT_EQ(tools->emvFormAttachments->Category(), "EditorMenuView");
    EXPECT_EQ(tools->etbFormAttachments->Category(), "EditorToolBar");
    // The menu and the toolbar action share one picture. The line below makes sure that the index
    // leads to a real image, which equal indexes alone would not show.
    EXPECT_EQ(tools->etbFormAttachments->ImageIndex(), tools->emvFormAttachments->ImageIndex());
    EXPECT_FALSE(tools->Tools().Images().Images.value(tools->etbFormAttachments->ImageIndex()).isNull());
}
