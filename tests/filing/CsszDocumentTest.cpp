/*
 * Tests how the social-security documents keep their header elements, the order and numbers of
 * their forms, and their checks. Form and Forms put small XML texts together, Loaded turns them
 * into a TCsszFormsDocument, and the results are mostly read back from the document's XML. Loading
 * already sorts the forms and may add a SENDER, while PrepareForSave can also write the VENDOR and
 * the numbers, so a result depends on which of the two has run.
 */
#include "filing/cssz/TCsszMultiDocument.h"
#include "filing/document/TDocumentReportList.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "tests/filing/CsszTestDocuments.h"
#include "tests/store/TestChannels.h"
#include "tests/support/MachineSettingsOverride.h"

#include <gtest/gtest.h>

namespace {

const QString Namespace = QStringLiteral("http://schemas.cssz.cz/POJ/PVPOJ2025");

// inner and attributes go in as raw XML. The attributes follow the tag name directly, so their
// text must begin with a blank. The four values are replaced in one pass, so a %1 inside a value
// stays as it is.
QString Form(const QString& surname, const QString& name, const QString& inner = QString(),
             const QString& attributes = QString())
{
    return QStringLiteral("<zamestnanec%4><prijmeni>%1</prijmeni><jmeno>%2</jmeno>%3</zamestnanec>")
        .arg(surname, name, inner, attributes);
}

QString Forms(const QStringList& forms)
{
    return QStringLiteral("<pvpoj xmlns=\"%1\" verze=\"2025.0\">%2</pvpoj>").arg(Namespace, forms.join(QString()));
}

PureRef<TCsszFormsDocument> Loaded(const QString& text, TCsszSenderMode mode = smNone)
{
    const PureRef<TCsszFormsDocument> document = PureNew<TCsszFormsDocument>(CsszFormsKind().get());
    // The mode must be set before loading, because LoadXml already adds the SENDER according to
    // it.
    document->SetSenderMode(mode);
    TXmlDocument xml = TXmlDocument::Create();
    EXPECT_TRUE(xml.LoadXml(text)) << text.toStdString();
    document->LoadXml(xml);
    return document;
}

QStringList ChildNames(const TXmlNode& element)
{
    QStringList names;
    for (TXmlNode child = element.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element)
            names.append(child.LocalName());
    return names;
}

// Reads the XML and not the location list, so the result is the stored order. The elements sit in
// a default namespace, which a plain XPath name would not match, hence the local-name() tests.
QStringList Surnames(TCsszFormsDocument* document)
{
    QStringList names;
    for (const TXmlNode& form : document->Xml().DocumentElement().SelectNodes(QStringLiteral("*[local-name()='zamestnanec']")))
        names.append(form.SelectSingleNode(QStringLiteral("*[local-name()='prijmeni']")).Text());
    return names;
}

QStringList Attributes(TCsszFormsDocument* document, const QString& name)
{
    QStringList values;
    for (const TXmlNode& form : document->Xml().DocumentElement().SelectNodes(QStringLiteral("*[local-name()='zamestnanec']")))
        values.append(form.GetAttribute(name));
    return values;
}

} // namespace

// Loading adds a missing SENDER but no VENDOR; saving writes both, in that order, before the
// forms. With smNone, or with a root that has no elements, nothing is added.
TEST(CsszDocument, SaveAndLoadWriteOneVendorAndOneSenderFirst)
{
    const QString version = ApplicationVersionInfo()->GetFileVersion()->FormatVersion(QStringLiteral("%d.%.2d.%.3d"));
    struct TCase
    {
        const char* Name;
        TCsszSenderMode Mode;
        QString Xml;
        bool Save;
        QStringList Children;
        QString Report;
    };
    // The vendor names another product, so the save must overwrite its attributes and not just
    // notice that a VENDOR exists.
    const QString withVendor = Forms({QStringLiteral("<VENDOR productName=\"Jiný\"/>"), Form(QStringLiteral("Adam"), {})});
    const QList<TCase> cases{
        {"no header elements", smNone, Forms({Form(QStringLiteral("Adam"), {})}), true, {QStringLiteral("zamestnanec")}, {}},
        {"saved for a data-box report", smDataBoxReport, Forms({Form(QStringLiteral("Adam"), {})}), true,
         {QStringLiteral("VENDOR"), QStringLiteral("SENDER"), QStringLiteral("zamestnanec")}, QStringLiteral("3")},
        {"saved for XML and HTML", smXmlAndHtml, withVendor, true,
         {QStringLiteral("VENDOR"), QStringLiteral("SENDER"), QStringLiteral("zamestnanec")}, QStringLiteral("XML+HTML")},
        {"loaded behind a vendor", smDataBoxReport, withVendor, false,
         {QStringLiteral("VENDOR"), QStringLiteral("SENDER"), QStringLiteral("zamestnanec")}, QStringLiteral("3")},
        {"loaded without a vendor", smDataBoxReport, Forms({Form(QStringLiteral("Adam"), {})}), false,
         {QStringLiteral("SENDER"), QStringLiteral("zamestnanec")}, QStringLiteral("3")},
        {"loaded with a vendor alone", smDataBoxReport, Forms({QStringLiteral("<VENDOR/>")}), false,
         {QStringLiteral("VENDOR"), QStringLiteral("SENDER")}, QStringLiteral("3")},
        {"a root without elements", smDataBoxReport, Forms({}), true, {}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const PureRef<TCsszFormsDocument> document = Loaded(c.Xml, c.Mode);
        if (c.Save) {
            document->PrepareForSave();
            // The second save must find the elements of the first; adding them again would show as
            // extra names in the list of children.
            document->PrepareForSave();
        }
        const TXmlNode root = document->Xml().DocumentElement();
        EXPECT_EQ(ChildNames(root), c.Children);
        const TXmlNode sender = root.SelectSingleNode(QStringLiteral("*[local-name()='SENDER']"));
        EXPECT_EQ(sender ? sender.GetAttribute(QStringLiteral("ISDSreport")) : QString(), c.Report);
        // An element created outside the root's namespace would still pass the local-name()
        // search, so the URI is compared separately.
        if (sender) {
            EXPECT_EQ(sender.NamespaceUri(), Namespace);
        }
        const TXmlNode vendor = root.SelectSingleNode(QStringLiteral("*[local-name()='VENDOR']"));
        if (vendor && c.Save) {
            EXPECT_EQ(vendor.GetAttribute(QStringLiteral("productName")), QStringLiteral("Dokalis"));
            EXPECT_EQ(vendor.GetAttribute(QStringLiteral("productVersion")), version);
            EXPECT_EQ(vendor.NamespaceUri(), Namespace);
        }
    }
}

// The sender mode asks for a header, but there is no root to hold it: the save must cope with that
// and not create one.
TEST(CsszDocument, ADocumentWithoutRootGetsNoHeaderElements)
{
    const PureRef<TCsszFormsDocument> document = PureNew<TCsszFormsDocument>(CsszFormsKind().get());
    document->SetSenderMode(smDataBoxReport);
    document->PrepareForSave();
    EXPECT_FALSE(document->Xml().DocumentElement());
}

// Sorting happens on loading, with no save in between. By character codes the lower-case "dvořák"
// would come last; here it stands between Adam and Nováková, so case does not decide.
TEST(CsszMultiDocument, FormsAreStoredInTheOrderOfTheirCaptions)
{
    const PureRef<TCsszFormsDocument> document = Loaded(Forms({Form(QStringLiteral("Nováková"), QStringLiteral("Eva")),
                                                               Form(QStringLiteral("dvořák"), QStringLiteral("Jan")),
                                                               Form(QStringLiteral("Adam"), QStringLiteral("Petr"))}));
    EXPECT_EQ(Surnames(document.get()),
              (QStringList{QStringLiteral("Adam"), QStringLiteral("dvořák"), QStringLiteral("Nováková")}));
}

// Sending writes the number twice, as sqnr and as meta_sqnr, because sqnr follows the current
// order while an answer refers to the order that was sent.
TEST(CsszMultiDocument, SendingNumbersTheFormsAndAnAnswerFindsThemAfterAReSort)
{
    const TTestChannelServices channels;
    const TTestCsszCrypto crypto;
    const MachineSettingsOverride settings(
        {{QStringLiteral("Software/Orbo/Dokalis/CsszEnvelopeNamespace"), QStringLiteral("urn:test:envelope")}});
    const PureRef<TCsszFormsDocument> document =
        Loaded(Forms({Form(QStringLiteral("Adam"), {}), Form(QStringLiteral("Bílá"), {}), Form(QStringLiteral("Cibulka"), {})}));
    const PureRef<TTestGovTalkRequest> request = PureNew<TTestGovTalkRequest>();
    document->PrepareOfficeMessage(request.get(), PureNew<TTestRequest>().get());

    const QStringList numbers{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    EXPECT_EQ(Attributes(document.get(), QStringLiteral("sqnr")), numbers);
    EXPECT_EQ(Attributes(document.get(), QStringLiteral("meta_sqnr")), numbers);
    EXPECT_EQ(request->FormCount, 3);
    ASSERT_TRUE(request->Body);
    EXPECT_EQ(request->Body.GetAttribute(QStringLiteral("eType")), QStringLiteral("PVPOJ25"));
    // What is signed carries the numbers but none of the program's marks.
    ASSERT_EQ(crypto.Signed.size(), 1);
    EXPECT_TRUE(crypto.Signed[0].contains("sqnr=\"2\""));
    EXPECT_FALSE(crypto.Signed[0].contains("meta_"));
    // Encryption is given the same bytes as signing, not the signature with its "SIGNATURE:"
    // prefix.
    EXPECT_EQ(crypto.Encrypted, crypto.Signed);

    // "Bílá" marries and moves to the end; a save renumbers, the twins stay.
    document->Xml().DocumentElement().SelectNodes(QStringLiteral("*/*[local-name()='prijmeni']"))[1].SetText(QStringLiteral("Zelená"));
    document->Changed(0);
    document->FinishEditing();
    document->PrepareForSave();
    EXPECT_EQ(Surnames(document.get()),
              (QStringList{QStringLiteral("Adam"), QStringLiteral("Cibulka"), QStringLiteral("Zelená")}));
    EXPECT_EQ(Attributes(document.get(), QStringLiteral("sqnr")), numbers);
    const PureRef<TLocation> found = PureNew<TLocation>();
    // As sqnr/meta_sqnr the forms now hold 1/1 for Adam, 2/3 for Cibulka and 3/2 for Zelená. The
    // search for "2" must go by meta_sqnr and give Zelená; by sqnr it would give Cibulka.
    document->LocateFormBySequence(QStringLiteral("2"), found.get());
    EXPECT_EQ(found->GetCaption(), QStringLiteral("Zelená"));
    // found still holds Zelená from the search before, so a number without a form has to empty it.
    document->LocateFormBySequence(QStringLiteral("4"), found.get());
    EXPECT_TRUE(found->IsEmpty());
}

// The copy keeps the data but loses meta_guid, sqnr and meta_sqnr, as two forms with the same
// identity or number could not be told apart. It joins the root at once and marks the document as
// edited. Both captions are Adam, and the copy is numbered after its original.
TEST(CsszMultiDocument, ADuplicateHasNoIdentityOrNumbersUntilSaved)
{
    const PureRef<TCsszFormsDocument> document = Loaded(
        Forms({Form(QStringLiteral("Adam"), {}, QStringLiteral("<prijem>100</prijem>"),
                    QStringLiteral(" meta_guid=\"{11}\" sqnr=\"1\" meta_sqnr=\"1\""))}));
    const PureRef<YLocation> first = document->GetFirstLocation()->CopyLocation();
    const PureRef<YLocation> copy = document->DuplicateForm(first.get());
    const TXmlNode node = copy->GetNode();
    EXPECT_EQ(node.ParentNode(), document->Xml().DocumentElement());
    EXPECT_EQ(node.SelectSingleNode(QStringLiteral("*[local-name()='prijem']")).Text(), QStringLiteral("100"));
    for (const char* name : {"meta_guid", "sqnr", "meta_sqnr"})
        EXPECT_FALSE(node.GetAttributeNode(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(document->IsEdited());
    document->PrepareForSave();
    EXPECT_EQ(node.GetAttribute(QStringLiteral("sqnr")), QStringLiteral("2"));
}

TEST(CsszMultiDocument, DeletingGoesToTheNextFormElseThePreviousElseNowhere)
{
    const PureRef<TCsszFormsDocument> document = Loaded(
        Forms({Form(QStringLiteral("Adam"), {}), Form(QStringLiteral("Bílá"), {}), Form(QStringLiteral("Cibulka"), {})}));
    // Looks the form up anew on every call, since positions shift with each deletion: once Bílá is
    // gone, position 1 is Cibulka, which has no next form, so Adam is returned.
    auto formAt = [&document](int index) {
        return document->GetLocationList(lmContents, nullptr)->GetItem(index)->CopyLocation();
    };
    EXPECT_EQ(document->DeleteForm(formAt(1).get())->GetCaption(), QStringLiteral("Cibulka"));
    EXPECT_EQ(document->DeleteForm(formAt(1).get())->GetCaption(), QStringLiteral("Adam"));
    EXPECT_TRUE(document->DeleteForm(formAt(0).get())->IsEmpty());
    EXPECT_TRUE(Surnames(document.get()).isEmpty());
}

TEST(CsszMultiDocument, TheCheckCountsTheForms)
{
    struct TCase
    {
        int Forms;
        TReportKind Kind;
        QString Text;
    };
    // 1500 and 1501 lie on the two sides of the limit. A document without forms is an error, one
    // with too many just a warning, and rkNone here means that no report is expected.
    const QList<TCase> cases{
        {0, rkError, QStringLiteral("Dokument neobsahuje žádný formulář.")},
        {1500, rkNone, {}},
        {1501, rkWarning,
         QStringLiteral("Počet formulářů v dokumentu (1501) je větší než maximalní počet (1500) povolený úřadem.")},
    };
    for (const TCase& c : cases) {
        QStringList forms;
        // Padding to four digits gives distinct surnames such as Zaměstnanec0007, which are also
        // in sorted order from the start.
        for (int i = 0; i < c.Forms; ++i)
            forms.append(Form(QStringLiteral("Zaměstnanec%1").arg(i, 4, 10, QChar(u'0')), {}));
        const PureRef<TCsszFormsDocument> document = Loaded(Forms(forms));
        TFormPageList pages;
        TDocumentReportList reports;
        document->VerifyDocument(nullptr, pages, reports);
        ASSERT_EQ(reports.GetCount(), c.Kind == rkNone ? 0 : 1) << c.Forms;
        if (c.Kind != rkNone) {
            EXPECT_EQ(reports.Items(0).Kind, c.Kind);
            EXPECT_EQ(reports.Items(0).Text, c.Text);
        }
    }
}

// Three forms are listed by surname, so "Adam Petr" appears as Adam; four and five are counted.
// Czech uses one noun form for 2 to 4 and another from 5 on, which is why both numbers are tried.
TEST(CsszMultiDocument, SubtitleNamesFewFormsAndCountsMany)
{
    const QStringList all{Form(QStringLiteral("Adam"), QStringLiteral("Petr")), Form(QStringLiteral("Bílá"), QStringLiteral("Eva")),
                          Form(QStringLiteral("Cibulka"), {}), Form(QStringLiteral("Dvořák"), {}),
                          Form(QStringLiteral("Elias"), {})};
    const QList<std::pair<int, QString>> cases{
        {3, QStringLiteral("Adam, Bílá, Cibulka")},
        {4, QStringLiteral("4 zaměstnanci")},
        {5, QStringLiteral("5 zaměstnanců")},
    };
    for (const auto& [count, subtitle] : cases)
        EXPECT_EQ(Loaded(Forms(all.mid(0, count)))->GetSubtitle(), subtitle) << count;
}

// The first form is the reference. "PRAHA1" equals "Praha 1" once blanks and case are ignored,
// "Praha 2" does not, so a single report for Cibulka remains.
TEST(CsszMultiDocument, ItemsMustBeEqualOnAllFormsBlanksAndCaseAside)
{
    const QString town = QStringLiteral("<adresa><obec>%1</obec></adresa>");
    const PureRef<TCsszFormsDocument> document =
        Loaded(Forms({Form(QStringLiteral("Adam"), {}, town.arg(QStringLiteral("Praha 1"))),
                      Form(QStringLiteral("Bílá"), {}, town.arg(QStringLiteral("PRAHA1"))),
                      Form(QStringLiteral("Cibulka"), {}, town.arg(QStringLiteral("Praha 2")))}));
    TDocumentReportList reports;
    // An item is an XPath and a page path divided by a comma, with the blanks around them ignored.
    // The callback receives the page path, so "obec" becomes "Obec (obec)" in the report.
    document->VerifySameOnAllForms({QStringLiteral(" *[local-name()='adresa']/*[local-name()='obec'] , obec ")},
                                   [](const QString& path) { return QStringLiteral("Obec (%1)").arg(path); }, reports);
    ASSERT_EQ(reports.GetCount(), 1);
    const TDocumentReport& report = reports.Items(0);
    EXPECT_EQ(report.Kind, rkWarning);
    EXPECT_EQ(report.Place, QStringLiteral("Cibulka"));
    EXPECT_EQ(report.Text, QStringLiteral("Položka Obec (obec) je vyplněna jinak než na prvním formuláři \"Praha 1\" "
                                          "(všechny formuláře v podání musí mít tuto položku stejnou)."));
    EXPECT_EQ(report.Location()->GetPagePath().GetText(), QStringLiteral("obec"));
    EXPECT_EQ(report.Location()->GetCaption(), QStringLiteral("Obec (obec)"));
    EXPECT_EQ(report.Location()->GetNode().SelectSingleNode(QStringLiteral("*[local-name()='prijmeni']")).Text(),
              QStringLiteral("Cibulka"));
}
