// The receipt of a report of 1,500 forms that the authority rejected form by
// form and whose 1,500 employments got their identifiers: its page built by
// the presenter, beside the same texts concatenated into one QString by hand
// (the same lookups, the same escaping, no builder) in the same run.

#include "foundation/system/VexCommon.h"
#include "foundation/text/DateTime.h"
#include "bench/jmhz/JehlaReceiptFixture.h"
#include "jmhz/JehlaDocument.h"

#include <benchmark/benchmark.h>

#include <QLocale>

namespace {

// Times the making of one large HTML receipt in two ways and reports the length of the last page
// made as the counter "chars", so the output sizes can be compared beside the times. Both
// benchmarks fetch the shared receipt before their timed loop, which keeps its one-time building
// out of the figures. The presenter fills a fresh page object on each pass, while the other
// benchmark appends to a fresh string. The texts are handed to DoNotOptimize so that the compiler
// can't drop the work.
void ReceiptThroughPresenter(benchmark::State& state)
{
    const TJehlaBenchReceipt& receipt = JehlaBenchReceipt();
    const PureRef<TJehlaSubmissionReportPresenter> presenter =
        PureNew<TJehlaSubmissionReportPresenter>(receipt.Report, receipt.Document);
    qsizetype size = 0;
    for (auto _ : state) {
        TJehlaBrowserPage page;
        presenter->GetPage(page);
        size = page.Html.size();
        benchmark::DoNotOptimize(page.Html.constData());
    }
    state.counters["chars"] = static_cast<double>(size);
}

// Builds the page as two tables: first a row for each component report with its errors, then a row
// for each identification. A row gets its names and dates from the employment that its locator
// finds in the document, so these lookups are part of the measured time.
void ReceiptConcatenatedByHand(benchmark::State& state)
{
    const TJehlaBenchReceipt& receipt = JehlaBenchReceipt();
    const QLocale locale;
    // Starts with the quote that closes the href value and ends with the bracket that closes the
    // tag, so it belongs between the link's address and its visible text.
    const QString copyTitle = QStringLiteral(
        "\" title=\"Kliknutím zkopírujete identifikátor (jako byste ho označili a stisknuli CTRL+C)\">");
    qsizetype size = 0;
    for (auto _ : state) {
        QString html = QStringLiteral("<html><body><table class=\"ComponentReports\">");
        const PureRef<YJehlaComponentReportList> reports = receipt.Report->GetComponentReports();
        for (int index = 0; index < reports->GetCount(); ++index) {
            const PureRef<YJehlaComponentReport> report = reports->GetReport(index);
            // The found component is used at once as an employment, so the locators of the report
            // must name employments of this same document.
            const PureRef<YJehlaEmployment> employment =
                receipt.Document->GetComponent(report->GetLocator().get())->As<YJehlaEmployment>();
            // The report's text goes in unescaped because it carries markup of its own, such as
            // the bold tag around "zamítnut". The identifier, name and number are plain texts and
            // get escaped.
            html += QStringLiteral("<tr><td nowrap style=\"\"><span title=\"GUID: ") + HtmlEscape(report->GetLocator()->GetId())
                    + QStringLiteral("\">") + HtmlEscape(employment->GetName())
                    + QStringLiteral("<br><span class=\"SilverText\" style=\"font-size:85%\">IDPPV: ")
                    + HtmlEscape(employment->GetIdPpv()) + QStringLiteral("</span></span></td><td nowrap style=\"text-align:right\">")
                    + HtmlEscape(employment->GetPersonalNumber()) + QStringLiteral("</td><td style=\"\"><ul><li class=\"Rejected\">")
                    + report->GetText() + QStringLiteral("</li>");
            const PureRef<YJehlaProcessingErrorList> errors = report->GetErrors();
            for (int e = 0; e < errors->GetCount(); ++e) {
                const PureRef<YJehlaProcessingError> error = errors->GetError(e);
                // The error text must be escaped: the fixture's "<nástupu>" would otherwise be
                // taken for a tag and vanish from the page. The number 20015 gives a note ending
                // in "20015)".
                html += QStringLiteral("<li>") + HtmlEscape(error->GetText()) + u' '
                        + QStringLiteral("(propustná&nbsp;chyba:&nbsp;") + QString::number(error->GetCheckNumber())
                        + QStringLiteral(")</li>");
            }
            html += QStringLiteral("</ul></td></tr>");
        }
        html += QStringLiteral("</table><table>");
        const PureRef<YJehlaEmploymentIdentificationList> ids = receipt.Report->GetIdentifications();
        for (int index = 0; index < ids->GetCount(); ++index) {
            const PureRef<YJehlaEmploymentIdentification> id = ids->GetIdentification(index);
            const PureRef<YJehlaEmployment> employment =
                receipt.Document->GetComponent(id->GetLocator().get())->As<YJehlaEmployment>();
            // Each identifier is written twice, once in the link's address and once as the text to
            // click. The first row thus has "link:IK0" around a visible IK0, and "link:PPV0"
            // around PPV0.
            html += QStringLiteral("<tr><td nowrap>") + HtmlEscape(employment->GetCaption()) + QStringLiteral("</td><td nowrap>")
                    + locale.toString(DateOf(employment->GetBirthDate()), QLocale::ShortFormat) + QStringLiteral("</td><td nowrap>")
                    + locale.toString(DateOf(employment->GetStartDate()), QLocale::ShortFormat) + QStringLiteral("</td><td nowrap>")
                    + HtmlEscape(employment->GetActivityKind()) + QStringLiteral("</td><td nowrap><a href=\"link:")
                    + HtmlEscape(id->GetIkMpsv()) + copyTitle + HtmlEscape(id->GetIkMpsv())
                    + QStringLiteral("</a></td><td nowrap><a href=\"link:") + HtmlEscape(id->GetIdPpv()) + copyTitle
                    + HtmlEscape(id->GetIdPpv()) + QStringLiteral("</a></td></tr>");
        }
        html += QStringLiteral("</table></body></html>");
        size = html.size();
        benchmark::DoNotOptimize(html.constData());
    }
    state.counters["chars"] = static_cast<double>(size);
}

} // namespace

BENCHMARK(ReceiptThroughPresenter)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceiptConcatenatedByHand)->Unit(benchmark::kMillisecond);
