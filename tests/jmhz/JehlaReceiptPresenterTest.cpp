/*
 * Checks the page that TJehlaSubmissionReportPresenter builds for a submission report, and the
 * copy links it handles. The first fixture writes a three-form report, loads it as the document
 * and gives the presenter fields filled in by each case; the HTML then goes to ExpectJehlaPage
 * with a file name. The second fixture stores imports in the database and checks how a form that
 * the current document lacks is named. The helper functions build handling reports, shipments,
 * queries, errors and locators, so a case states only what matters to it. Both fixtures replace
 * process-wide or shared state, such as the default locale or the database connection, and have to
 * put it back.
 */
#include "database/TDbase.h"
#include "foundation/collections/TPureStringList.h"
#include "foundation/object/NullValues.h"
#include "foundation/text/DateTime.h"
#include "jmhz/JehlaApep.h"
#include "jmhz/JehlaDocument.h"
#include "jmhz/JehlaHeader.h"
#include "jmhz/JehlaIsds.h"
#include "jmhz/JehlaOperationError.h"
#include "jmhz/JehlaReceiptPresenter.h"
#include "jmhz/JehlaShipmentProtocol.h"
#include "jmhz/JehlaStorer.h"
#include "tests/jmhz/JehlaPageFiles.h"
#include "tests/store/ModelFixture.h"
#include "tests/support/JehlaReportGenerator.h"
#include "tests/support/MachineSettingsOverride.h"
#include "tests/support/TestFolder.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Fixed times keep the pages the same from run to run. Sent has seconds and single-digit parts,
// while Accepted falls on a whole minute.
const TDateTime Sent = EncodeDateTime(2025, 4, 10, 9, 5, 7);
const TDateTime Accepted = EncodeDateTime(2025, 4, 10, 9, 6);

// Stands for a protocol that has arrived: the outcome is there, and only the rejection flag and
// the submission id vary. A shipment still waiting for its answer gets a null protocol instead of
// this class.
class TFixtureProtocol : public TPureObject, public virtual YJehlaShipmentProtocol
{
    PURE_CLASS(TFixtureProtocol, TPureObject, YJehlaShipmentProtocol)
public:
    TFixtureProtocol(bool rejected, QString submissionId) : FRejected(rejected), FSubmissionId(std::move(submissionId))
    {
    }

    bool HasOutcome() override { return true; }
    bool IsRejected() override { return FRejected; }
    QString GetSubmissionId() override { return FSubmissionId; }
    // The three lists are empty rather than null, and new on each call, so nothing added to one
    // shows up in the next.
    PureRef<YJehlaProcessingErrorList> GetErrors() override { return PureNew<TJehlaProcessingErrorList>(); }
    PureRef<YJehlaComponentReportList> GetComponentReports() override { return PureNew<TJehlaComponentReportList>(); }
    PureRef<YJehlaEmploymentIdentificationList> GetEmploymentIdentifications() override
    {
        return PureNew<TJehlaEmploymentIdentificationList>();
    }
    QString GetXmlText() override { return QString(); }
    // Unlike the lists, the XML data is a null reference.
    PureRef<YPureData> GetXmlData() override { return {}; }

private:
    const bool FRejected;
    const QString FSubmissionId;
};

// With signedAndSent false the report has a zero time, a null certificate report and a null last
// text, which is the shape before anything was sent. Otherwise these three have the same values
// for every state.
PureRef<YJehlaHandlingReport> Apep(TJehlaHandlingState state, bool signedAndSent = true)
{
    if (!signedAndSent)
        return PureNew<TJehlaApepHandlingReport>(state, 0, PureRef<YJehlaCertificateReport>(), QString());
    // The angle brackets in the second certificate text show whether the page escapes it.
    return PureNew<TJehlaApepHandlingReport>(
        state, Sent,
        PureNew<TJehlaCertificateReport>(QStringLiteral("Jan Novák"), QStringLiteral("Certifikační <autorita>"),
                                         QStringLiteral("0A1B")),
        QStringLiteral("corr-42"));
}

// The values are the same for every state, acceptance time included, so pages differ only by what
// the presenter makes of the state.
PureRef<YJehlaHandlingReport> Isds(TJehlaHandlingState state)
{
    TJehlaIsdsHandlingReport::TValues values;
    values.State = state;
    values.SentTime = Sent;
    values.SentMessageId = QStringLiteral("98765");
    values.SenderDataBox = PureNew<TJehlaIsdsDataBox>(QStringLiteral("abc123x"), QStringLiteral("Vzorová firma"));
    // This box has an id but a null name, while the sender's box has both, so one report covers
    // the two ways of showing a box.
    values.RecipientDataBox = PureNew<TJehlaIsdsDataBox>(QStringLiteral("5ffu6xk"), QString());
    values.AcceptanceTime = Accepted;
    return PureNew<TJehlaIsdsHandlingReport>(values);
}

// Turns pairs of handling and protocol into shipment reports in the given order. Each gets its
// index from zero and the total: the two pairs of Receipt4 become 0 of 2 and 1 of 2. Either half
// of a pair may be null.
PureRef<YJehlaShipmentReportList> Shipments(std::initializer_list<std::pair<PureRef<YJehlaHandlingReport>,
                                                                            PureRef<YJehlaShipmentProtocol>>> items)
{
    const PureRef<TJehlaShipmentReportList> list = PureNew<TJehlaShipmentReportList>();
    int number = 0;
    // Add gets a raw pointer to an object whose PureRef ends with the statement, so this relies on
    // the list holding a reference of its own.
    for (const auto& [handling, protocol] : items)
        list->Add(PureNew<TJehlaShipmentReport>(number++, static_cast<int>(items.size()), handling, protocol,
                                                NullInteger)
                      .get());
    return list;
}

// The argument is the state of the handling, not of the query. Query(Done) is thus a query that is
// itself still Processing, carried by a data box exchange that is Done.
PureRef<YJehlaQueryReport> Query(TJehlaHandlingState state)
{
    return PureNew<TJehlaQueryReport>(TJehlaQueryState::Processing, Isds(state), PureRef<YJehlaProcessingStatus>(),
                                      NullInteger);
}

// Keeps the order of the arguments, so the page gets the errors as the case lists them.
PureRef<YJehlaProcessingErrorList> ErrorsOf(std::initializer_list<PureRef<YJehlaProcessingError>> errors)
{
    const PureRef<TJehlaProcessingErrorList> list = PureNew<TJehlaProcessingErrorList>();
    for (const PureRef<YJehlaProcessingError>& error : errors)
        list->Add(error.get());
    return list;
}

// Form indexes start at zero. A report written with two forms holds FormLocator(0) and
// FormLocator(1) but not FormLocator(2), which the lookup tests depend on.
PureRef<YJehlaLocator> FormLocator(int index)
{
    return TJehlaLocator::CreateWithId(TJehlaComponentKind::Employment, JehlaTestFormId(index));
}

class JehlaReceiptPresenterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A default-constructed QLocale is a copy of the current default, so it has to be taken
        // before the next line replaces that default. TearDown sets it back, because the default
        // belongs to the whole process and would leak into other tests.
        FLocale = QLocale();
        // Text formatted by the default locale would otherwise follow the machine that runs the
        // tests.
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        TJehlaTestReport report;
        report.Forms = 3;
        // Only form 1 is changed: its surname contains markup characters and its IdPpv is missing.
        // Forms 0 and 2 stay as the generator makes them, so a case picks the ordinary or the
        // awkward form by index.
        report.EditForm = [](int index, TJehlaTestForm& form) {
            if (index == 1) {
                form.Surname = QStringLiteral("Dvořák <ml.>");
                form.IdPpv.reset();
            }
        };
        const QString fileName = FFolder.File(QStringLiteral("report.xml"));
        WriteJehlaReport(fileName, report);
        FDocument = TJehlaDocument::CreateFromFile(fileName);
    }
    void TearDown() override { QLocale::setDefault(FLocale); }

    // Runs one case through the presenter and returns its HTML. The caption, extension and link
    // handler do not depend on the state, so they are checked here for every case. They use EXPECT
    // because the fatal ASSERT macros of gtest cannot be used in a function that returns a value.
    QString Page(TJehlaSubmissionReportFields fields)
    {
        const PureRef<TJehlaSubmissionReportPresenter> presenter = PureNew<TJehlaSubmissionReportPresenter>(
            PureNew<TJehlaAvailableSubmissionReport>(std::move(fields)), FDocument);
        EXPECT_EQ(presenter->GetCaption(), QStringLiteral("Doručenka"));
        TJehlaBrowserPage page;
        presenter->GetPage(page);
        EXPECT_EQ(page.Extension, QStringLiteral(".html"));
        EXPECT_TRUE(page.LinkHandler);
        return page.Html;
    }

    TestFolder FFolder;
    QLocale FLocale;
    PureRef<YJehlaDocument> FDocument;
    // As a member, the override is in place before SetUp runs and stays until the fixture is
    // destroyed. A fixed address keeps the pages independent of the setting on the machine.
    const MachineSettingsOverride FSettings{QVariantMap{
        {QStringLiteral("Software/Orbo/Dokalis/Jehla/DeveloperSiteUrl"), QStringLiteral("https://vyvojari.test/")}}};
};

TEST_F(JehlaReceiptPresenterTest, PagesOfTheStatesAndTheirExchanges)
{
    struct TCase
    {
        // Used both for the trace and for the page file: "Receipt7-Accepted" is compared with
        // Receipt7-Accepted.html. Renaming a case therefore means renaming its file.
        const char* Name;
        // A function rather than a value, so the fields are built inside the loop under the case's
        // trace, and no two cases share a list.
        std::function<TJehlaSubmissionReportFields()> Fields;
    };
    const TCase cases[] = {
        {"Receipt0-NothingSent",
         [] {
             TJehlaSubmissionReportFields f;
             f.State = TJehlaSituationState::ReadyToSubmit;
             f.Headline = QStringLiteral("Podání nebylo odesláno");
             // Nothing has left yet, so the shipment has neither a sent time nor a protocol.
             f.ShipmentReports = Shipments({{Apep(TJehlaHandlingState::ReadyToSend, false), nullptr}});
             return f;
         }},
        {"Receipt1-Delivering",
         [] {
             TJehlaSubmissionReportFields f;
             f.State = TJehlaSituationState::PollingForShipment;
             f.Headline = QStringLiteral("Probíhá doručování");
             f.StatusLine = QStringLiteral("poslední kontrola <dnes>");
             f.ShipmentReports = Shipments({{Apep(TJehlaHandlingState::Delivering), nullptr}});
             return f;
         }},
        {"Receipt3-WithoutHandling",
         [] {
             TJehlaSubmissionReportFields f;
             f.State = TJehlaSituationState::PollingForCompletion;
             f.Headline = QStringLiteral("Probíhá dokončování");
             // Here the handling is missing and the protocol is present, the reverse of the two
             // cases above. The query below has no handling either, so the presenter meets a null
             // in both places.
             f.ShipmentReports = Shipments({{nullptr, PureNew<TFixtureProtocol>(false, QStringLiteral("P-3"))}});
             f.CurrentQueryReport = PureNew<TJehlaQueryReport>(TJehlaQueryState::Processing, nullptr,
                                                               PureRef<YJehlaProcessingStatus>(), NullInteger);
             return f;
         }},
        {"Receipt4-TwoShipmentsOneRejected",
         [] {
             TJehlaSubmissionReportFields f;
             f.State = TJehlaSituationState::ShipmentRejected;
             // Headline and advice hold tags and a ready-made entity, while the error text below
             // holds a bare <VS>. The case thus brings together text that is already markup and
             // text that is not.
             f.Headline = QStringLiteral("Podání bylo <b>zamítnuto</b> &amp; vráceno");
             f.Advice = QStringLiteral("Opravte chyby a <a href=\"https://cssz.test/\">kontaktujte</a> úřad.");
             f.Errors = ErrorsOf({PureNew<TJehlaProcessingError>(QStringLiteral("Neplatný <VS>."), 40007,
                                                                 TJehlaErrorKind::Impermeable)});
             const PureRef<TJehlaComponentReportList> reports = PureNew<TJehlaComponentReportList>();
             // The report points at form 1, whose surname in the document has angle brackets too.
             // Its error is Permeable, while the one for the whole submission is Impermeable.
             reports->Add(PureNew<TJehlaComponentReport>(
                              FormLocator(1),
                              ErrorsOf({PureNew<TJehlaProcessingError>(QStringLiteral("Chybí datum"), 20015,
                                                                       TJehlaErrorKind::Permeable)}),
                              TJehlaComponentResult::Rejected, QStringLiteral("Formulář byl <b>zamítnut</b>"))
                              .get());
             f.ComponentReports = reports;
             // The first shipment is rejected and so has no submission id. The second went another
             // way, is still Processing and has no protocol, so the page has to show an answered
             // and an open shipment side by side.
             f.ShipmentReports =
                 Shipments({{Apep(TJehlaHandlingState::Done), PureNew<TFixtureProtocol>(true, QString())},
                            {Isds(TJehlaHandlingState::Processing), nullptr}});
             return f;
         }},
        {"Receipt5-DataBoxWithQuery",
         [] {
             TJehlaSubmissionReportFields f;
             f.State = TJehlaSituationState::SubmissionRejected;
             f.Headline = QStringLiteral("Podání bylo úřadem <b>zamítnuto</b>");
             f.ShipmentReports =
                 Shipments({{Isds(TJehlaHandlingState::Done), PureNew<TFixtureProtocol>(false, QStringLiteral("P-77"))}});
             // Shipment and query both went through the data box here, each with its own handling
             // report.
             f.CurrentQueryReport = Query(TJehlaHandlingState::Done);
             return f;
         }},
        {"Receipt6-Identifiers",
         [] {
             TJehlaSubmissionReportFields f;
             f.State = TJehlaSituationState::PartiallyAccepted;
             f.Headline = QStringLiteral("Podání bylo <b>přijato částečně</b>");
             f.StatusLine = QStringLiteral("zpracováno");
             // NullInteger means that the error has no code, and its kind is Unknown, so the
             // presenter has only the text to show.
             f.Errors = ErrorsOf({PureNew<TJehlaProcessingError>(QStringLiteral("Chyba bez kódu..."), NullInteger,
                                                                 TJehlaErrorKind::Unknown)});
             const PureRef<TJehlaEmploymentIdentificationList> ids = PureNew<TJehlaEmploymentIdentificationList>();
             // Three kinds of identification follow: form 0 with both values, form 1 whose second
             // value is a single space, and a locator whose id does not come from JehlaTestFormId.
             // The brackets in IK<0> test escaping in this part of the page.
             ids->Add(PureNew<TJehlaEmploymentIdentification>(FormLocator(0), QStringLiteral("IK<0>"),
                                                              QStringLiteral("PPV-0"))
                          .get());
             ids->Add(PureNew<TJehlaEmploymentIdentification>(FormLocator(1), QStringLiteral("IK1"), QStringLiteral(" "))
                          .get());
             ids->Add(PureNew<TJehlaEmploymentIdentification>(
                          TJehlaLocator::CreateWithId(TJehlaComponentKind::Employment, QStringLiteral("CIZI")),
                          QStringLiteral("IK9"), QStringLiteral("PPV9"))
                          .get());
             f.Identifications = ids;
             f.ShipmentReports =
                 Shipments({{Apep(TJehlaHandlingState::Done), PureNew<TFixtureProtocol>(false, QStringLiteral("P-1"))}});
             f.CurrentQueryReport = Query(TJehlaHandlingState::Processing);
             // The only case with a previous query next to the current one. Their handling states
             // differ, so swapping the two would show in the page.
             f.PreviousQueryReport = Query(TJehlaHandlingState::Done);
             return f;
         }},
        {"Receipt7-Accepted",
         [] {
             TJehlaSubmissionReportFields f;
             f.State = TJehlaSituationState::CompletelyAccepted;
             f.Headline = QStringLiteral("Podání bylo přijato");
             f.ShipmentReports =
                 Shipments({{Apep(TJehlaHandlingState::Done), PureNew<TFixtureProtocol>(false, QStringLiteral("P-2"))}});
             return f;
         }},
        {"Receipt8-Cancelled",
         [] {
             // Only the state and the headline are set, so the presenter has to cope with every
             // other field at its default.
             TJehlaSubmissionReportFields f;
             f.State = TJehlaSituationState::CompletelyCancelled;
             f.Headline = QStringLiteral("Podání bylo stornováno");
             return f;
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectJehlaPage(Page(c.Fields()), QString::fromLatin1(c.Name) + QStringLiteral(".html"));
    }
}

TEST_F(JehlaReceiptPresenterTest, AnUnavailableReportGivesTheErrorPage)
{
    // The Page helper is not used, as it wraps its fields in an available report. Each of the
    // three error texts contains a character that is special in HTML.
    const PureRef<TJehlaSubmissionReportPresenter> presenter = PureNew<TJehlaSubmissionReportPresenter>(
        PureNew<TJehlaUnavailableSubmissionReport>(TJehlaOperationError::Create(
            QStringLiteral("Chyba <spojení>"), QStringLiteral("Server neodpověděl & spadl"),
            QStringLiteral("HTTP 503 <html>"))),
        FDocument);
    TJehlaBrowserPage page;
    presenter->GetPage(page);
    ExpectJehlaPage(page.Html, QStringLiteral("ReceiptUnavailable.html"));
}

TEST_F(JehlaReceiptPresenterTest, TheCopyLinkPutsExactlyTheIdentifierOnTheClipboard)
{
    QStringList copied;
    // The replacement writes to a local list through a reference, so it has to be removed before
    // the test returns.
    SetJehlaCopyText([&copied](const QString& text) { copied << text; });
    // The expected list shows the rule: the identifier is the part after "link:" up to the next
    // colon. "link:IK0" gives IK0, "link:PPV-0:x" gives PPV-0, and "https:IK0" gives nothing
    // because of its different prefix.
    TJehlaSubmissionReportPresenter::CopyLink(QStringLiteral("link:IK0"));
    TJehlaSubmissionReportPresenter::CopyLink(QStringLiteral("link:PPV-0:x"));
    TJehlaSubmissionReportPresenter::CopyLink(QStringLiteral("https:IK0"));
    SetJehlaCopyText(nullptr);
    // With the function removed, a valid link must neither fail nor reach the list, which
    // therefore ends with two entries.
    TJehlaSubmissionReportPresenter::CopyLink(QStringLiteral("link:IK1"));
    EXPECT_EQ(copied, (QStringList{QStringLiteral("IK0"), QStringLiteral("PPV-0")}));
}

// The receipt of a corrective import names the forms that only an earlier
// import of the same report holds.
class JehlaReceiptLookupTest : public ModelTest
{
protected:
    // The base set-up comes first, and the stored classes are registered before any test saves a
    // header or a document.
    void SetUp() override
    {
        ModelTest::SetUp();
        RegisterJehlaStoredClasses();
        FSubject = SavedSubject(QStringLiteral("Vzorová firma s.r.o."));
    }

    // Stores a report with the given number of forms and returns the document read from its file.
    // Season, form type and subject are the same on each call, which makes a second call another
    // import of the same report.
    PureRef<YJehlaDocument> Import(int forms)
    {
        const PureRef<YJehlaHeader> header = TJehlaHeader::CreateNew(
            QStringLiteral("TJehlaManager"), TJehlaSeason::Create(3, 2025).get(), TJehlaFormType::Regular);
        header->SetSubject(FSubject.get());
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        // The header is saved first because the document is stored under its id. Both use one
        // transaction, so they are committed together.
        header->Save(transaction.get());
        // The form count is part of the name, so Import(3) and Import(2) in one test write
        // separate files.
        const QString fileName = FFolder.File(QStringLiteral("report%1.xml").arg(forms));
        TJehlaTestReport report;
        report.Forms = forms;
        WriteJehlaReport(fileName, report);
        const PureRef<YJehlaDocument> document = TJehlaDocument::CreateFromFile(fileName);
        document->Store(header->GetId(), JehlaDocumentCategory, 0, transaction.get());
        transaction->Commit();
        return document;
    }

    // The component report has an empty error list, so the only link between the page and the form
    // is the locator. This makes the presenter look for the name of that form.
    static PureRef<YJehlaSubmissionReport> RejectedForm(int index)
    {
        TJehlaSubmissionReportFields fields;
        fields.State = TJehlaSituationState::SubmissionRejected;
        fields.Headline = QStringLiteral("Podání bylo <b>zamítnuto</b>");
        const PureRef<TJehlaComponentReportList> reports = PureNew<TJehlaComponentReportList>();
        reports->Add(PureNew<TJehlaComponentReport>(FormLocator(index), PureNew<TJehlaProcessingErrorList>(),
                                                    TJehlaComponentResult::Rejected, QStringLiteral("Zamítnut"))
                         .get());
        fields.ComponentReports = reports;
        return PureNew<TJehlaAvailableSubmissionReport>(fields);
    }

    PureRef<YSubject> FSubject;
    TestFolder FFolder;
};

TEST_F(JehlaReceiptLookupTest, AFormOnlyAnEarlierImportHoldsIsNamedAndTheEarlierImportsAreReadOnce)
{
    Import(3);
    const PureRef<YJehlaDocument> corrective = Import(2);
    // Without this guard the name could come from the corrective document itself, and the test
    // would pass without any lookup.
    ASSERT_FALSE(corrective->GetComponent(FormLocator(2).get()));
    const PureRef<TJehlaSubmissionReportPresenter> presenter =
        PureNew<TJehlaSubmissionReportPresenter>(RejectedForm(2), corrective);
    TJehlaBrowserPage page;
    presenter->GetPage(page);
    // The form id goes into the title and the name into the visible text. The name can come only
    // from the first import, as the second lacks this form.
    const QString named = QStringLiteral("<span title=\"GUID: ") + JehlaTestFormId(2) + QStringLiteral("\">Nováková Jana");
    EXPECT_TRUE(page.Html.contains(named)) << page.Html.toStdString();

    // Read once: the next page needs no database.
    Dbase()->SetConnection(nullptr);
    // A separate page object, so that equal HTML cannot simply be left over from the first call.
    TJehlaBrowserPage again;
    presenter->GetPage(again);
    EXPECT_EQ(again.Html, page.Html);
    Dbase()->SetConnection(Connection());
}

TEST_F(JehlaReceiptLookupTest, AFailureReadingTheEarlierImportsReachesTheCaller)
{
    // Just one import is stored and it holds forms 0 and 1, so nothing in the database can name
    // form 2.
    const PureRef<YJehlaDocument> corrective = Import(2);
    const PureRef<TJehlaSubmissionReportPresenter> presenter =
        PureNew<TJehlaSubmissionReportPresenter>(RejectedForm(2), corrective);
    Dbase()->SetConnection(nullptr);
    TJehlaBrowserPage page;
    // The failure has to leave GetPage as an exception, rather than turn into a page that shows
    // the form as unknown. EXPECT lets the test go on, so the connection is put back either way.
    EXPECT_ANY_THROW(presenter->GetPage(page));
    Dbase()->SetConnection(Connection());
    // The same presenter is asked again and must still work after the failure. No import names
    // form 2, so the page falls back to the form's id.
    presenter->GetPage(page);
    EXPECT_TRUE(page.Html.contains(QStringLiteral("Zaměstnání ") + JehlaTestFormId(2)));
}

} // namespace
