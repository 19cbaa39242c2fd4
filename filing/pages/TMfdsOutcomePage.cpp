/*
 * Writes the results part of a tax-office outcome page from the filing's response in one of three
 * forms: a general error not of type "business", the form errors with a closing request to correct
 * and resend, or the detailed errors. Form errors rule out the first form; detailed errors, when
 * present, are listed in place of form errors.
 */
#include "filing/pages/TMfdsOutcomePage.h"

#include "filing/mfds/MfdsAnswer.h"
#include "foundation/system/VexCommon.h"

namespace {

// The text goes in unescaped, so pass fixed wording or text already escaped.
void WriteHeading(TActivePage& page, const QString& text)
{
    page.WriteLine(QStringLiteral("<h1>%1</h1>").arg(text));
}

} // namespace

void TMfdsOutcomePage::WriteResults(YProgress*)
{
    const PureRef<YReceivedData> response = Submission->GetResponse();
    // Without an answer all three lists stay empty, and the page shows the second form with just
    // its fixed closing item.
    const PureRef<YMfdsAnswer> answer = response ? response->TryAs<YMfdsAnswer>() : PureRef<YMfdsAnswer>();
    const QStringList formErrors = answer ? answer->GetFormErrorTexts() : QStringList();
    const std::vector<TAuthorityError> general = answer ? answer->GetGeneralErrors() : std::vector<TAuthorityError>();
    const std::vector<TAuthorityError> detailed = answer ? answer->GetDetailedErrors() : std::vector<TAuthorityError>();
    // The emptiness test must precede front(), which needs an element. Only the first general
    // error decides and is shown.
    if (formErrors.isEmpty() && !general.empty() && general.front().Type != QStringLiteral("business")) {
        WriteGovTalkError(general.front());
    } else if (detailed.empty()) {
        WriteHeading(*this, QStringLiteral("Při zpracování podání na Daňové správě byly nalezeny chyby v údajích "
                                           "formuláře"));
        WriteLine(QStringLiteral("<ul>"));
        for (const QString& text : formErrors)
            WriteLine(QStringLiteral("<li>%1</li>").arg(HtmlEscape(text)));
        WriteLine(QStringLiteral("<li>%1</li>")
                      .arg(QStringLiteral("Podání nebylo přijato, opravte chyby v údajích a odešlete formulář znovu.")));
        WriteLine(QStringLiteral("</ul>"));
    } else {
        WriteHeading(*this, QStringLiteral("Při zpracování podání na Daňové správě došlo k chybě"));
        WriteLine(QStringLiteral("<ul style=\"text-align: left\">"));
        for (const TAuthorityError& error : detailed) {
            QString item = QStringLiteral("<li>") + HtmlEscape(error.Text);
            // Number 0 adds no suffix; 12 adds " (kód chyby: 12)".
            if (error.Number != 0)
                item += QStringLiteral(" (%1: %2)").arg(QStringLiteral("kód chyby")).arg(error.Number);
            WriteLine(item + QStringLiteral("</li>"));
        }
        WriteLine(QStringLiteral("</ul>"));
    }
}
