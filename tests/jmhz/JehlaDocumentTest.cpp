/*
 * Exercises report documents from file to component lookup. A generator writes a report, edited
 * per test, into the fixture's folder; the tests then let Recognize judge the file, open it with
 * CreateFromFile, which normalises the tree, or load the XML themselves and wrap it unchanged with
 * Create. The choice matters: identifiers with odd blanks or quotes keep their written form
 * through Create, while opening trims them and puts them in upper case. Further tests read header
 * values, employments and dates, and search one document or a list of them by locator.
 */
#include "foundation/text/DateTime.h"
#include "jmhz/JehlaDocument.h"
#include "jmhz/JehlaTexts.h"
#include "tests/support/JehlaReportGenerator.h"
#include "tests/support/TestFolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Titles and messages are compared to the letter, so a change of wording in the program has to be
// repeated here.
const QString InvalidTitle = QStringLiteral("Jednotné hlášení není validní");
const QString UnsupportedTitle = QStringLiteral("Nepodporovaný formát JMHZ");
const QString MorePackages =
    QStringLiteral("Program Dokalis nepodporuje podání měsíčního hlášení které je rozděleno do více balíků.");
const QString TooManyForms =
    QStringLiteral("Program Dokalis nepodporuje podání měsičního hlášení které obsahuje více než 1500 formulářů.");

// Takes the wording from the program's own text table, so the tests check that this text is chosen
// and not how it reads. As a function it runs inside a test and not during static initialisation.
QString InvalidText()
{
    return JehlaText(TJehlaText::InvalidReportText);
}

// Uses EXPECT because the ASSERT macros need a function returning void. If opening fails, the test
// is marked as failed and the reading goes on.
QByteArray FileBytes(const QString& fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Google Test builds a new fixture object for each test, so tests do not share a folder or the
// files in it.
class JehlaDocumentTest : public ::testing::Test
{
protected:
    // Calls that keep the default name within one test write to the same path. A test that needs
    // two reports side by side has to name them, as the list test does.
    QString Write(const TJehlaTestReport& report, const QString& name = QStringLiteral("report.xml"))
    {
        const QString fileName = FFolder.File(name);
        WriteJehlaReport(fileName, report);
        return fileName;
    }

    // Goes through CreateFromFile, so the returned document is the normalised one. Tests that need
    // identifiers as written load the XML themselves.
    PureRef<YJehlaDocument> Open(const TJehlaTestReport& report)
    {
        return TJehlaDocument::CreateFromFile(Write(report));
    }

    TestFolder FFolder;
};

// One edit of a valid default report and what Recognize should make of it. There are three
// outcomes: false without an error for a file that is no report, true without an error for a
// usable report, and true with an error for a report that is invalid or not supported.
struct TRecognitionCase
{
    const char* Name;
    std::function<void(TJehlaTestReport&)> Edit;
    bool IsReport;
    // An empty title means that no error is expected; Text and Detail are then not looked at.
    QString Title;
    QString Text;
    // The one detail line of an invalid report; none for the other errors.
    QString Detail;
};

TEST_F(JehlaDocumentTest, RecognitionTellsTheThreeOutcomesInTheOrderOfTheChecks)
{
    // Takes a pointer to a plain QString member. Packages can be reset, so it is an optional and
    // needs lambdas of its own. The inner lambda captures by value because the field and the text
    // are gone once the outer call has returned.
    const auto header = [](QString TJehlaTestReport::*field, const QString& value) {
        return [field, value](TJehlaTestReport& report) { report.*field = value; };
    };
    // The two-argument arg replaces both places in one pass, so a percent sign inside the value
    // would not be taken for a place marker.
    const auto guidError = [](const QString& value, const QString& problem) {
        return QStringLiteral("XML element jmhz/hlavicka/idPodani value \"%1\" is not valid GUID (%2)").arg(value, problem);
    };
    const QString packagesInvalid = QStringLiteral("XML element jmhz/hlavicka/balikyPocet is missing or invalid");
    const QString monthInvalid = QStringLiteral("XML element jmhz/hlavicka/mesic is empty or invalid.");
    const QString yearInvalid = QStringLiteral("XML element jmhz/hlavicka/rok is empty or invalid.");
    const QString countsDiffer = QStringLiteral(
        "Pokud má XML element <balikyPocet> hodnotu 1 musí být hodnota elementu <formularePocetVBaliku> stejna jako "
        "hodnota elementu <formularePocetCelkem>.");
    // These 38 characters are reported for the brace and not for their length, so the check for
    // illegal characters comes before the one for length.
    const QString braces = QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    const QString short35 = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964F");
    // Has the required 36 characters and legal ones too, but the first hyphen stands after nine
    // characters instead of eight, so just the separator check can object.
    const QString misplaced = QStringLiteral("6F9619FF8-B86-D011-B42D-00C04FC964FF");
    const QString letterG = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964Fg");

    // The cases sit on both sides of the limits. A total of 1500 forms passes and 1501 is
    // unsupported; two packages are unsupported, while zero, empty, missing or non-numeric
    // packages are invalid. Month 7 passes even with blanks around it, but 0 and 13 do not.
    const TRecognitionCase cases[] = {
        {"valid", [](TJehlaTestReport&) {}, true, {}, {}, {}},
        {"another root", header(&TJehlaTestReport::RootName, QStringLiteral("podani")), false, {}, {}, {}},
        {"root in another namespace", header(&TJehlaTestReport::RootNamespace, QStringLiteral("urn:jine")), false, {},
         {}, {}},
        {"broken at the end", [](TJehlaTestReport& r) { r.BrokenEnd = true; }, false, {}, {}, {}},
        {"two packages", [](TJehlaTestReport& r) { r.Packages = QStringLiteral("2"); }, true, UnsupportedTitle,
         MorePackages, {}},
        {"no packages", [](TJehlaTestReport& r) { r.Packages = QStringLiteral("0"); }, true, InvalidTitle,
         InvalidText(), packagesInvalid},
        {"empty packages", [](TJehlaTestReport& r) { r.Packages = QString(); }, true, InvalidTitle, InvalidText(),
         packagesInvalid},
        {"packages not a number", [](TJehlaTestReport& r) { r.Packages = QStringLiteral("x"); }, true, InvalidTitle,
         InvalidText(), packagesInvalid},
        {"packages missing", [](TJehlaTestReport& r) { r.Packages.reset(); }, true, InvalidTitle, InvalidText(),
         packagesInvalid},
        {"cancellation without counts",
         [](TJehlaTestReport& r) {
             // A cancellation may come with no forms and without the counts in the header; the
             // comparison of the two counts does not reject it.
             r.Type = QStringLiteral("S");
             r.Forms = 0;
             r.CountsDefaultToForms = false;
         },
         true, {}, {}, {}},
        {"total 1500",
         [](TJehlaTestReport& r) { r.FormsInPackage = r.FormsTotal = QStringLiteral("1500"); }, true, {}, {}, {}},
        {"total 1501",
         [](TJehlaTestReport& r) { r.FormsInPackage = r.FormsTotal = QStringLiteral("1501"); }, true,
         UnsupportedTitle, TooManyForms, {}},
        {"1501 forms under a header saying 1000",
         [](TJehlaTestReport& r) {
             // The header claims 1000, which is under the limit, so the forms really present must
             // be counted as well. In the case above it is the other way round: the header alone
             // says 1501.
             r.Forms = 1501;
             r.Summary = r.Ensurance = false;
             r.FormsInPackage = r.FormsTotal = QStringLiteral("1000");
         },
         true, UnsupportedTitle, TooManyForms, {}},
        {"1501 forms in a cancellation",
         [](TJehlaTestReport& r) {
             // Cancellations are excused from the counts but not from the limit of 1500 forms. The
             // header gives no number here, so the excess shows only in the forms themselves.
             r.Forms = 1501;
             r.Type = QStringLiteral("S");
             r.CountsDefaultToForms = false;
         },
         true, UnsupportedTitle, TooManyForms, {}},
        {"counts that differ", [](TJehlaTestReport& r) { r.FormsInPackage = QStringLiteral("2"); }, true,
         InvalidTitle, InvalidText(), countsDiffer},
        {"month 0", header(&TJehlaTestReport::Month, QStringLiteral("0")), true, InvalidTitle, InvalidText(),
         monthInvalid},
        {"month 13", header(&TJehlaTestReport::Month, QStringLiteral("13")), true, InvalidTitle, InvalidText(),
         monthInvalid},
        {"month 7 with blanks", header(&TJehlaTestReport::Month, QStringLiteral(" 7 ")), true, {}, {}, {}},
        {"year 1999", header(&TJehlaTestReport::Year, QStringLiteral("1999")), true, InvalidTitle, InvalidText(),
         yearInvalid},
        {"year 2051", header(&TJehlaTestReport::Year, QStringLiteral("2051")), true, InvalidTitle, InvalidText(),
         yearInvalid},
        {"no variable symbol", header(&TJehlaTestReport::VariableSymbol, QStringLiteral("  ")), true, InvalidTitle,
         InvalidText(), QStringLiteral("XML element jmhz/hlavicka/variabilniSymbol is missing or empty.")},
        {"type X", header(&TJehlaTestReport::Type, QStringLiteral("X")), true, InvalidTitle, InvalidText(),
         QStringLiteral("XML element jmhz/hlavicka/typPodani is missing or invalid.")},
        {"idPodani in braces", header(&TJehlaTestReport::SubmissionGuid, braces), true, InvalidTitle, InvalidText(),
         guidError(braces, QStringLiteral("contains illegal character \"{\""))},
        {"idPodani of 35 characters", header(&TJehlaTestReport::SubmissionGuid, short35), true, InvalidTitle,
         InvalidText(), guidError(short35, QStringLiteral("has length 35 but required is 36"))},
        {"idPodani with a misplaced separator", header(&TJehlaTestReport::SubmissionGuid, misplaced), true,
         InvalidTitle, InvalidText(),
         guidError(misplaced, QStringLiteral("one or more separators \"-\" missing or are not at right positions"))},
        {"idPodani with the letter g", header(&TJehlaTestReport::SubmissionGuid, letterG), true, InvalidTitle,
         InvalidText(), guidError(letterG, QStringLiteral("contains illegal character \"g\""))},
        {"idPodani empty", header(&TJehlaTestReport::SubmissionGuid, QString()), true, InvalidTitle, InvalidText(),
         QStringLiteral("XML element jmhz/hlavicka/idPodani is missing or empty")},
        {"bad identifier in the second form",
         [](TJehlaTestReport& r) {
             r.EditForm = [](int index, TJehlaTestForm& form) {
                 // The forms at index 1 and 2 both get the bad identifier, yet one detail line is
                 // expected: checking stops at the first bad form. The index in the message counts
                 // from zero, so the second form is [1].
                 if (index >= 1)
                     form.Id = QStringLiteral("xyz");
             };
         },
         true, InvalidTitle, InvalidText(),
         QStringLiteral("XML element jmhz/formulareOsob/formularOsoby[1]/hlavicka/idFormulare value \"xyz\" is not "
                        "valid GUID (contains illegal character \"x\")")},
        // The header's values are checked before the forms, and the month
        // before the packages.
        {"bad month and two packages",
         [](TJehlaTestReport& r) {
             // Two packages alone would give the unsupported title. The month is checked first, so
             // the result is the invalid title with the month's detail, and the packages are not
             // mentioned.
             r.Month = QStringLiteral("13");
             r.Packages = QStringLiteral("2");
         },
         true, InvalidTitle, InvalidText(), monthInvalid},
    };
    for (const TRecognitionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TJehlaTestReport report;
        c.Edit(report);
        // Starts with an error left over from elsewhere. Recognize has to clear or replace it, or
        // the cases that expect no error would fail.
        PureRef<YJehlaOperationError> error = TJehlaOperationError::Create(QStringLiteral("stale"), {}, {});
        EXPECT_EQ(TJehlaDocument::Recognize(Write(report), error), c.IsReport);
        if (c.Title.isEmpty()) {
            // The streamed message is evaluated only when the expectation fails, that is when
            // error is set, so the call on it does not meet an empty reference.
            EXPECT_FALSE(error) << error->ToString().toStdString();
            continue;
        }
        // ASSERT, because the lines below go through the reference. A failure here ends the whole
        // test, and the cases after it are not run.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->GetTitle(), c.Title);
        EXPECT_EQ(error->GetText(), c.Text);
        // An unsupported report has an empty detail list, not a list with one empty line, so the
        // two must be built differently.
        const QStringList details = c.Detail.isEmpty() ? QStringList() : QStringList{c.Detail};
        QStringList shown;
        for (int line = 0; line < error->GetDetails()->GetCount(); ++line)
            shown << error->GetDetails()->GetString(line);
        EXPECT_EQ(shown, details);
    }
}

TEST_F(JehlaDocumentTest, FilesThatAreNoXmlOrNoFileAreNoReports)
{
    PureRef<YJehlaOperationError> error;
    const QString text = FFolder.File(QStringLiteral("text.xml"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Toto není XML.");
    // Closing writes out the buffered bytes; before that Recognize could read an empty or partial
    // file.
    file.close();
    EXPECT_FALSE(TJehlaDocument::Recognize(text, error));
    EXPECT_FALSE(error);
    // A missing file is answered like a file that is no XML, with false and no error, so callers
    // need no check for existence first.
    EXPECT_FALSE(TJehlaDocument::Recognize(FFolder.File(QStringLiteral("missing.xml")), error));
    EXPECT_FALSE(error);

    // A report declares no document type, and so no entities whose expansion
    // only the DOM measures.
    QByteArray withDtd = GenerateJehlaReport(TJehlaTestReport());
    // The first "?>" ends the XML declaration, and adding 2 steps past it. A document type has to
    // stand between the declaration and the root. The rest is a valid default report, so the
    // declaration alone causes the refusal.
    withDtd.insert(withDtd.indexOf("?>") + 2, "\n<!DOCTYPE po:jmhz [<!ENTITY e \"x\">]>");
    QFile dtd(FFolder.File(QStringLiteral("dtd.xml")));
    ASSERT_TRUE(dtd.open(QIODevice::WriteOnly));
    dtd.write(withDtd);
    dtd.close();
    EXPECT_FALSE(TJehlaDocument::Recognize(dtd.fileName(), error));
    EXPECT_FALSE(error);
}

TEST_F(JehlaDocumentTest, OpeningNormalisesTheTreeButNotTheFileAndRecognitionChangesNothing)
{
    TJehlaTestReport report;
    // Puts a SENDER part into the file, which CreateFromFile drops from the tree and Create keeps.
    report.Sender = true;
    // Blanks and lower-case letters are tolerated by Recognize: it accepts this identifier without
    // an error, though braces or a wrong length would be refused.
    report.SubmissionGuid = QStringLiteral(" 6f9619ff-8b86-d011-b42d-00c04fc964ff ");
    report.EditForm = [](int index, TJehlaTestForm& form) {
        if (index == 1)
            form.Id = QStringLiteral("\n a1b2c3d4-0000-4000-8000-00000000000b ");
    };
    const QString fileName = Write(report);
    // The bytes are taken before the first call, so the two comparisons below cover recognition
    // and opening separately.
    const QByteArray before = FileBytes(fileName);

    PureRef<YJehlaOperationError> error;
    EXPECT_TRUE(TJehlaDocument::Recognize(fileName, error));
    EXPECT_FALSE(error);
    EXPECT_EQ(FileBytes(fileName), before);

    const PureRef<YJehlaDocument> document = TJehlaDocument::CreateFromFile(fileName);
    EXPECT_EQ(FileBytes(fileName), before);
    const QString xml = document->GetXmlText();
    EXPECT_FALSE(xml.contains(QStringLiteral("SENDER")));
    // The searched text includes the tags, so a blank left next to the identifier would make this
    // fail.
    EXPECT_TRUE(xml.contains(QStringLiteral("<po:idPodani>6F9619FF-8B86-D011-B42D-00C04FC964FF</po:idPodani>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<po:idFormulare>A1B2C3D4-0000-4000-8000-00000000000B</po:idFormulare>")));
    EXPECT_EQ(document->GetSubmissionGuid(), QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
    EXPECT_EQ(document->GetEmployments()->GetEmployment(1)->GetFormId(),
              QStringLiteral("A1B2C3D4-0000-4000-8000-00000000000B"));

    // Wrapped as it is, a document keeps the identifier as written, and an
    // employment takes it untrimmed.
    TXmlDocument raw = TXmlDocument::Create();
    // Loading directly bypasses the normalising done by CreateFromFile, which is why the lower
    // case, the blanks and SENDER are still there below.
    ASSERT_TRUE(raw.Load(fileName));
    const PureRef<YJehlaDocument> wrapped = TJehlaDocument::Create(raw);
    EXPECT_EQ(wrapped->GetEmployments()->GetEmployment(1)->GetFormId(),
              QStringLiteral("\n a1b2c3d4-0000-4000-8000-00000000000b "));
    EXPECT_TRUE(wrapped->GetXmlText().contains(QStringLiteral("SENDER")));
}

TEST_F(JehlaDocumentTest, HeaderValuesEmployerAndTitle)
{
    TJehlaTestReport report;
    // The employer is a small XML fragment kept in a comment. White space before and after the
    // fragment is accepted, and blanks around the name are trimmed.
    report.EmployerComment = QStringLiteral("\r\n \t<zamestnavatel>\n  <nazev>  Vzorová firma, s.r.o.  </nazev>\n"
                                            "</zamestnavatel>\n");
    const PureRef<YJehlaDocument> document = Open(report);
    EXPECT_EQ(document->GetEmployerName(), QStringLiteral("Vzorová firma, s.r.o."));
    EXPECT_EQ(document->GetVariableSymbol(), QStringLiteral("1234567890"));
    EXPECT_EQ(document->GetSeason()->GetText(), QStringLiteral("3/2025"));
    EXPECT_EQ(document->GetSubmissionType(), TJehlaFormType::Regular);
    // The title leaves out the ", s.r.o." that GetEmployerName still returns.
    EXPECT_EQ(document->GetTitle(QStringLiteral("řádné")),
              QStringLiteral("Jednotné hlášení 3/2025 - Vzorová firma - řádné"));

    // Four ways to have no employer name: no comment, a fragment with another root, one that is
    // not well-formed, and one without a name. None of them raises; the title then shows the
    // variable symbol instead.
    const std::pair<std::optional<QString>, const char*> noEmployer[] = {
        {std::nullopt, "no comment"},
        {QStringLiteral("<firma><nazev>Jiná</nazev></firma>"), "another note"},
        {QStringLiteral("<zamestnavatel><nazev>Neuzavřená</zamestnavatel>"), "not well-formed"},
        {QStringLiteral("<zamestnavatel/>"), "no name"},
    };
    for (const auto& [comment, name] : noEmployer) {
        SCOPED_TRACE(name);
        report.EmployerComment = comment;
        const PureRef<YJehlaDocument> other = Open(report);
        // Qt treats a null and an empty string as equal, so this does not tell which of the two is
        // returned.
        EXPECT_EQ(other->GetEmployerName(), QString());
        EXPECT_EQ(other->GetTitle(QStringLiteral("dotaz")), QStringLiteral("Jednotné hlášení 3/2025 - 1234567890 - dotaz"));
    }
}

TEST_F(JehlaDocumentTest, EmploymentsComeFromPersonificationOrIdentification)
{
    TJehlaTestReport report;
    report.EditForm = [](int index, TJehlaTestForm& form) {
        // Form 2 collects the odd values: a comment with an empty first name, an impossible date,
        // a date with blanks, another type and a missing IkMpsv. Forms 0 and 1 keep the
        // generator's defaults.
        if (index == 2) {
            form.Comment = QStringLiteral(" <personifikace><prijmeni> Dvořák </prijmeni><jmeno/>"
                                          "<osobniCislo> 77 </osobniCislo></personifikace>");
            form.StartDate = QStringLiteral("2024-02-30");
            form.BirthDate = QStringLiteral(" 1990 - 7 - 4 ");
            form.Type = QStringLiteral("O");
            form.IkMpsv.reset();
        }
    };
    const PureRef<YJehlaDocument> document = Open(report);
    const PureRef<YJehlaEmploymentList> employments = document->GetEmployments();
    // The entries are fetched by index below, and an index past the end raises, so the test stops
    // here if the count is wrong.
    ASSERT_EQ(employments->GetCount(), 3);
    EXPECT_EQ(document->GetEmploymentCount(), 3);

    const PureRef<YJehlaEmployment> personified = employments->GetEmployment(0);
    EXPECT_EQ(personified->GetName(), QStringLiteral("Nováková Jana"));
    EXPECT_EQ(personified->GetPersonalNumber(), QStringLiteral("100"));
    EXPECT_EQ(personified->GetFormType(), TJehlaFormType::Regular);
    EXPECT_EQ(personified->GetBirthDate(), EncodeDateTime(1980, 5, 17));
    EXPECT_EQ(personified->GetStartDate(), EncodeDateTime(2020, 1, 1));
    EXPECT_EQ(personified->GetActivityKind(), QStringLiteral("1"));
    EXPECT_EQ(personified->GetIkMpsv(), QStringLiteral("IK0"));
    EXPECT_EQ(personified->GetIdPpv(), QStringLiteral("PPV0"));

    // The name of this form comes from its identification, which yields no personal number; that
    // number is read from the personification comment.
    const PureRef<YJehlaEmployment> identified = employments->GetEmployment(1);
    EXPECT_EQ(identified->GetName(), QStringLiteral("Svoboda Petr"));
    EXPECT_EQ(identified->GetPersonalNumber(), QString());

    const PureRef<YJehlaEmployment> odd = employments->GetEmployment(2);
    // The empty first name leaves no trailing blank after the surname.
    EXPECT_EQ(odd->GetName(), QStringLiteral("Dvořák"));
    EXPECT_EQ(odd->GetPersonalNumber(), QStringLiteral("77"));
    EXPECT_EQ(odd->GetFormType(), TJehlaFormType::Corrective);
    // 30 February does not exist, so the date is 0, the value for no date. The employment is still
    // listed and its other values are read.
    EXPECT_EQ(odd->GetStartDate(), 0);
    EXPECT_EQ(odd->GetBirthDate(), EncodeDateTime(1990, 7, 4));
    EXPECT_EQ(odd->GetIkMpsv(), QString());
}

TEST(JehlaDateTest, ReadsYearMonthDayOrGivesZero)
{
    // Blanks around the parts and missing leading zeros are fine. Zero comes back for an empty
    // text, a day not in the calendar, two parts instead of three, dots as separators, a part that
    // is no number, and the year 0.
    const std::pair<const char*, TDateTime> cases[] = {
        {"2025-03-07", EncodeDateTime(2025, 3, 7)}, {" 2025 - 3 - 7 ", EncodeDateTime(2025, 3, 7)},
        {"", 0}, {"2024-02-30", 0}, {"2025-03", 0}, {"07.03.2025", 0}, {"2025-x-01", 0}, {"0-01-01", 0},
    };
    for (const auto& [text, date] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseJehlaDate(QString::fromUtf8(text)), date);
    }
}

TEST_F(JehlaDocumentTest, ComponentsAreFoundByLocatorWithoutXPathFromOutside)
{
    TJehlaTestReport report;
    report.Ensurance = false;
    report.EditForm = [](int index, TJehlaTestForm& form) {
        // An identifier that looks like a piece of XPath. Pasted between double quotes in a query,
        // it would close the literal and add a second path; it has to be compared as a plain value
        // instead.
        if (index == 2)
            form.Id = QStringLiteral("\"] | //*[x=\"");
    };
    const QString fileName = Write(report);
    // Loaded and wrapped by hand so that the identifier stays exactly as the generator wrote it.
    TXmlDocument raw = TXmlDocument::Create();
    ASSERT_TRUE(raw.Load(fileName));
    const PureRef<YJehlaDocument> document = TJehlaDocument::Create(raw);

    const auto employment = [](const QString& id) {
        return TJehlaLocator::CreateWithId(TJehlaComponentKind::Employment, id);
    };
    // The summary and the insurance part are the unique components. The latter was left out of
    // this report, so one remains.
    EXPECT_EQ(document->GetUniqueComponentCount(), 1);
    EXPECT_TRUE(document->HasComponent(TJehlaLocator::Create(TJehlaComponentKind::Summary).get()));
    EXPECT_FALSE(document->HasComponent(TJehlaLocator::Create(TJehlaComponentKind::Ensurance).get()));
    EXPECT_EQ(document->GetComponent(TJehlaLocator::Create(TJehlaComponentKind::Summary).get())->GetCaption(),
              QStringLiteral("Souhrn"));
    // A component that is not there gives an empty reference, not an exception, both through the
    // locator and through the direct getter.
    EXPECT_FALSE(document->GetComponent(TJehlaLocator::Create(TJehlaComponentKind::Ensurance).get()));
    EXPECT_FALSE(document->GetEnsurance());

    const PureRef<YJehlaComponent> second = document->GetComponent(employment(JehlaTestFormId(1)).get());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->As<YJehlaEmployment>()->GetIdPpv(), QStringLiteral("PPV1"));
    // The comparison is exact.
    EXPECT_FALSE(document->HasComponent(employment(JehlaTestFormId(1).toLower()).get()));
    const QString quoted = QStringLiteral("\"] | //*[x=\"");
    // The lookup has to land on form 2 and its PPV2. A hit on another form would mean that the
    // quotes had changed the query.
    ASSERT_TRUE(document->HasComponent(employment(quoted).get()));
    EXPECT_EQ(document->GetComponent(employment(quoted).get())->As<YJehlaEmployment>()->GetIdPpv(),
              QStringLiteral("PPV2"));
    // Single and double quotes, a closing bracket and a null identifier match no form, and the
    // lookup neither raises nor falls back to some other form.
    for (const QString& id : {QStringLiteral("'"), QStringLiteral("\""), QStringLiteral("\"]"), QString()}) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_FALSE(document->HasComponent(employment(id).get()));
        EXPECT_FALSE(document->GetComponent(employment(id).get()));
    }
    EXPECT_FALSE(document->HasComponent(nullptr));
}

TEST_F(JehlaDocumentTest, DuplicateIdentifiersFindTheFirstFormAndBlanksAreNormalised)
{
    TJehlaTestReport report;
    // Form 0 spells the identifier with extra blanks and a line break, form 2 exactly as it is
    // searched. On the raw text form 2 would be the only match and give PPV2; PPV0 shows that
    // blanks are trimmed and collapsed first and that the earlier form then wins.
    report.EditForm = [](int index, TJehlaTestForm& form) {
        if (index == 0)
            form.Id = QStringLiteral("  ab \n cd ");
        if (index == 2)
            form.Id = QStringLiteral("ab cd");
    };
    TXmlDocument raw = TXmlDocument::Create();
    ASSERT_TRUE(raw.Load(Write(report)));
    const PureRef<YJehlaDocument> document = TJehlaDocument::Create(raw);
    const PureRef<YJehlaComponent> found =
        document->GetComponent(TJehlaLocator::CreateWithId(TJehlaComponentKind::Employment, QStringLiteral("ab cd")).get());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->As<YJehlaEmployment>()->GetIdPpv(), QStringLiteral("PPV0"));
}

TEST_F(JehlaDocumentTest, StorageKeyCopiesAndPrintableForm)
{
    const PureRef<YJehlaDocument> document = Open(TJehlaTestReport());
    // The storage key is reached through the object behind the interface. The plain pointer is
    // usable as long as document holds the object.
    TJehlaDocument* object = document->AsObject<TJehlaDocument>();
    // The key joins the variable symbol, the season without leading zeros and the submission
    // identifier without its hyphens, separated by bars. A change of this form would also change
    // ToString, which repeats the key.
    EXPECT_EQ(object->GetStorageKey()->ToText(true), QStringLiteral("1234567890|3/2025|6F9619FF8B86D011B42D00C04FC964FF"));
    EXPECT_EQ(document->ToString(), QStringLiteral("<NULL, 1234567890|3/2025|6F9619FF8B86D011B42D00C04FC964FF>"));

    EXPECT_EQ(document->GetUniqueComponentCount(), 2);
    EXPECT_TRUE(document->HasComponent(TJehlaLocator::Create(TJehlaComponentKind::Ensurance).get()));
    EXPECT_EQ(document->GetEnsurance()->GetCaption(), QStringLiteral("Přehled o výši pojistného"));
    EXPECT_EQ(document->GetComponent(TJehlaLocator::Create(TJehlaComponentKind::Ensurance).get())->GetCaption(),
              QStringLiteral("Přehled o výši pojistného"));

    TXmlDocument copy = document->CloneXml();
    EXPECT_EQ(copy.Xml(), document->GetXmlText());
    // The query uses the prefixes po and so, so the copy must know the namespaces as well as the
    // text.
    EXPECT_TRUE(copy.AsNode().SelectSingleNode(QStringLiteral("po:jmhz/so:souhrn")));

    const QString saved = FFolder.File(QStringLiteral("saved.xml"));
    document->SaveToFile(saved);
    // Saving and opening again gives the same text, so normalising a tree that is already
    // normalised changes nothing.
    EXPECT_EQ(TJehlaDocument::CreateFromFile(saved)->GetXmlText(), document->GetXmlText());
}

TEST_F(JehlaDocumentTest, AnEmptyDocumentRaisesFromItsGetters)
{
    const QString broken = FFolder.File(QStringLiteral("broken.xml"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<po:jmhz");
    file.close();
    // Opening a file that breaks off inside the first tag does not raise. The problem surfaces
    // later, when a getter needs a header value.
    const PureRef<YJehlaDocument> document = TJehlaDocument::CreateFromFile(broken);
    EXPECT_THROW(document->GetVariableSymbol(), EJehlaDocumentInvalid);
    EXPECT_THROW(document->GetSeason(), EJehlaDocumentInvalid);
    EXPECT_THROW(document->GetSubmissionGuid(), EJehlaDocumentInvalid);
    // The count and the employer name have a natural answer for an empty document, so they return
    // 0 and an empty string instead of raising.
    EXPECT_EQ(document->GetEmploymentCount(), 0);
    EXPECT_EQ(document->GetEmployerName(), QString());
}

TEST_F(JehlaDocumentTest, FindComponentAsksTheDocumentsInListOrder)
{
    TJehlaTestReport older;
    // The older report has forms 0 and 1 and a summary; the newer has form 0 alone and no summary.
    // Form 0 thus exists in both, while form 1 and the summary can come only from the older one.
    older.Forms = 2;
    TJehlaTestReport newer;
    newer.Forms = 1;
    newer.Summary = false;
    newer.EditForm = [](int, TJehlaTestForm& form) { form.IdPpv = QStringLiteral("NEW"); };
    const PureRef<TJehlaDocumentList> list = PureNew<TJehlaDocumentList>();
    // The files need different names, as the second write would otherwise replace the first. The
    // reference returned here ends with the statement, so the list has to keep its own.
    list->Add(TJehlaDocument::CreateFromFile(Write(newer, QStringLiteral("newer.xml"))).get());
    list->Add(nullptr);
    list->Add(TJehlaDocument::CreateFromFile(Write(older, QStringLiteral("older.xml"))).get());

    const auto employment = [](int index) {
        return TJehlaLocator::CreateWithId(TJehlaComponentKind::Employment, JehlaTestFormId(index));
    };
    // Both documents have this form, and the one added first answers. The position in the list
    // decides, so whoever fills it must put the preferred document in front.
    EXPECT_EQ(list->FindComponent(employment(0).get())->As<YJehlaEmployment>()->GetIdPpv(), QStringLiteral("NEW"));
    // The search passes over the null entry at index 1 and goes on to the older document at index
    // 2.
    EXPECT_EQ(list->FindComponent(employment(1).get())->As<YJehlaEmployment>()->GetIdPpv(), QStringLiteral("PPV1"));
    EXPECT_TRUE(list->FindComponent(TJehlaLocator::Create(TJehlaComponentKind::Summary).get()));
    EXPECT_FALSE(list->FindComponent(employment(5).get()));
    // As in the employment list, a null entry reads as an empty reference, while an object of
    // another type raises.
    EXPECT_FALSE(list->GetDocument(1));
    list->Add(PureNew<TStringTreeNodeList>().get());
    EXPECT_THROW(list->GetDocument(3), EPureError);
}

} // namespace
