/*
 * Builds one of three browser pages out of fixed sample data and returns the frame that shows it.
 * CreateJehlaPageSample generates a report document, picks a presenter by the page number, takes
 * the window title from it and hands it to the frame. The receipt and the validation protocol are
 * laid over that document and share the form reports of RejectedForms, while the raw protocol
 * rests on its own XML alone. No data is kept between calls.
 */
#include "tools/gallery/JehlaPageSamples.h"

#include "foundation/data/TPureData.h"
#include "foundation/object/NullValues.h"
#include "foundation/text/DateTime.h"
#include "jmhz/JehlaApep.h"
#include "jmhz/JehlaDocument.h"
#include "jmhz/JehlaPagePresenters.h"
#include "jmhz/JehlaReceiptPresenter.h"
#include "jmhz/JehlaShipmentProtocol.h"
#include "jmhz/widgets/JehlaBrowserFrame.h"
#include "tests/support/JehlaReportGenerator.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

PureRef<YJehlaDocument> SampleDocument()
{
    // The folder and the file in it are deleted when this function returns, so the document has to
    // take what it needs from the file inside CreateFromFile.
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("report.xml"));
    TJehlaTestReport report;
    // The helpers below refer to forms by the indexes 0 to 3, which makes four. A higher index
    // there needs a higher count here.
    report.Forms = 4;
    WriteJehlaReport(fileName, report);
    return TJehlaDocument::CreateFromFile(fileName);
}

// The locator names a form by the test generator's identifier for the index, so errors and
// identifications point at a form by id and not by its place in the document.
PureRef<YJehlaLocator> Form(int index)
{
    return TJehlaLocator::CreateWithId(TJehlaComponentKind::Employment, JehlaTestFormId(index));
}

// The report types take lists even for a single error, so this wraps one error in a new list of
// its own.
PureRef<TJehlaProcessingErrorList> Errors(const QString& text, int code, TJehlaErrorKind kind)
{
    const PureRef<TJehlaProcessingErrorList> errors = PureNew<TJehlaProcessingErrorList>();
    errors->Add(PureNew<TJehlaProcessingError>(text, code, kind).get());
    return errors;
}

// Form 1 is rejected with an impermeable error and form 2 partially accepted with a permeable one,
// so a page shows both results side by side. The receipt and TFixtureProtocol both call this, and
// a change here alters both pages.
PureRef<TJehlaComponentReportList> RejectedForms()
{
    const PureRef<TJehlaComponentReportList> reports = PureNew<TJehlaComponentReportList>();
    reports->Add(PureNew<TJehlaComponentReport>(
                     Form(1), Errors(QStringLiteral("Datum nástupu je po konci období."), 40015, TJehlaErrorKind::Impermeable),
                     TJehlaComponentResult::Rejected, QStringLiteral("Formulář byl úřadem <b>zamítnut</b>"))
                     .get());
    reports->Add(PureNew<TJehlaComponentReport>(
                     Form(2), Errors(QStringLiteral("Chybí kód druhu činnosti..."), 20007, TJehlaErrorKind::Permeable),
                     TJehlaComponentResult::PartiallyAccepted, QStringLiteral("Formulář byl přijat s chybami"))
                     .get());
    return reports;
}

PureRef<YJehlaBrowserPresenter> Receipt(const PureRef<YJehlaDocument>& document)
{
    TJehlaSubmissionReportFields fields;
    fields.State = TJehlaSituationState::PartiallyAccepted;
    fields.Headline = QStringLiteral("Podání bylo úřadem <b>přijato částečně</b>");
    fields.StatusLine = QStringLiteral("poslední kontrola 10.04.2025 9:30:00");
    fields.Advice = QStringLiteral("Zamítnuté formuláře opravte ve mzdovém programu a odešlete opravné podání.");
    fields.Errors = Errors(QStringLiteral("Součet pojistného nesouhlasí se součtem formulářů."), 40062,
                           TJehlaErrorKind::Permeable);
    fields.ComponentReports = RejectedForms();
    const PureRef<TJehlaEmploymentIdentificationList> ids = PureNew<TJehlaEmploymentIdentificationList>();
    // Form 1 has no identification, in keeping with its rejection in RejectedForms, while the
    // partially accepted form 2 keeps one. Index 2 gives 100045672 and PPV-2025-2; index 3 gives
    // 100045673 with an empty second text, which covers the case of a missing value.
    for (int index : {0, 2, 3})
        ids->Add(PureNew<TJehlaEmploymentIdentification>(Form(index), QStringLiteral("10004567%1").arg(index),
                                                         index == 3 ? QString() : QStringLiteral("PPV-2025-%1").arg(index))
                     .get());
    fields.Identifications = ids;
    const PureRef<TJehlaShipmentReportList> shipments = PureNew<TJehlaShipmentReportList>();
    // This shipment has a handling report but a null protocol. RawProtocol builds the opposite
    // case, a protocol with a null handling report.
    shipments->Add(PureNew<TJehlaShipmentReport>(
                       0, 1,
                       PureNew<TJehlaApepHandlingReport>(
                           TJehlaHandlingState::Done, EncodeDateTime(2025, 4, 10, 9, 5, 7),
                           PureNew<TJehlaCertificateReport>(QStringLiteral("Jan Novák"), QStringLiteral("První certifikační autorita, a.s."),
                                                            QStringLiteral("0A1B2C")),
                           QStringLiteral("5f0c2d9e-81aa-4c3b-9d07-3e1f6b2a4c55")),
                       PureRef<YJehlaShipmentProtocol>(), NullInteger)
                       .get());
    fields.ShipmentReports = shipments;
    return PureNew<TJehlaSubmissionReportPresenter>(PureNew<TJehlaAvailableSubmissionReport>(fields), document);
}

// Gives the protocol page its content without running a check: one impermeable error for the
// report as a whole and the form reports of RejectedForms. The lists are built anew on each call,
// so two callers do not share one.
class TFixtureProtocol : public TPureObject, public virtual YJehlaValidationProtocol
{
    PURE_CLASS(TFixtureProtocol, TPureObject, YJehlaValidationProtocol)
public:
    PureRef<YJehlaProcessingErrorList> GetErrors() override
    {
        return Errors(QStringLiteral("Variabilní symbol neodpovídá registraci zaměstnavatele."), 40003,
                      TJehlaErrorKind::Impermeable);
    }
    PureRef<YJehlaComponentReportList> GetComponentReports() override { return RejectedForms(); }
    QString GetXmlText() override { return QString(); }
};

PureRef<YJehlaBrowserPresenter> RawProtocol()
{
    // The Czech letters enter as the raw bytes of the literal, so they must be compiled as UTF-8
    // to agree with the XML declaration. The nested b element sits inside the message text, which
    // lets the page show whether markup is displayed as text or rendered.
    const QByteArray xml(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\">"
        "<EnvelopeVersion>2.0</EnvelopeVersion><Header><MessageDetails><Class>CSSZ_JMHZ</Class>"
        "<Qualifier>response</Qualifier></MessageDetails></Header><Body><Zprava>Podání přijato <b>k dalšímu "
        "zpracování</b></Zprava></Body></GovTalkMessage>");
    return PureNew<TJehlaShipmentProtocolPresenter>(PureNew<TJehlaShipmentReport>(
        0, 1, PureRef<YJehlaHandlingReport>(), TJehlaShipmentProtocol::CreateFromData(DataOfByteArray(xml).get()),
        NullInteger));
}

} // namespace

QWidget* CreateJehlaPageSample(int page)
{
    auto* frame = PureNew<TJehlaBrowserFrame>(nullptr).get();
    frame->resize(760, 620);
    const PureRef<YJehlaDocument> document = SampleDocument();
    PureRef<YJehlaBrowserPresenter> presenter;
    switch (page) {
    case 0:
        presenter = Receipt(document);
        break;
    case 1:
        presenter = PureNew<TJehlaValidationProtocolPresenter>(PureNew<TFixtureProtocol>(), document);
        break;
    // Any number other than 0 and 1 ends here, so the presenter is set on every path before its
    // caption is read below.
    default:
        presenter = RawProtocol();
    }
    frame->setWindowTitle(presenter->GetCaption());
    frame->SetPresenter(presenter);
    return frame;
}
