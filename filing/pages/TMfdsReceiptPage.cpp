/*
 * Writes the HTML receipt of a tax filing from the answer kept with its submission. After the base
 * class's sections comes either the signed confirmation or, failing that, the hand-over; an answer
 * with neither adds nothing. The confirmation mixes rows from the document with rows from the
 * receipt and ends with the signer's certificate. A click on the certificate comes back through
 * HandleLink, which reads the receipt from the submission again, so the page keeps no copy of it
 * between calls.
 */
#include "filing/pages/TMfdsReceiptPage.h"

#include "filing/document/TPageBrowser.h"
#include "filing/kinds/TKindFactory.h"
#include "filing/mfds/MfdsAnswer.h"
#include "filing/mfds/TMfdsDocument.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/DateTimeText.h"

namespace {

// Null both when the submission has no response yet and when the response is not a YMfdsAnswer, so
// callers test the result before they use it.
PureRef<YMfdsAnswer> AnswerOf(YPvsSubmission* submission)
{
    const PureRef<YReceivedData> response = submission->GetResponse();
    return response ? response->TryAs<YMfdsAnswer>() : PureRef<YMfdsAnswer>();
}

// Empty for a missing answer as well as for an answer without receipt values. That is why
// WriteSections asks AnswerOf again before it looks for a hand-over.
std::optional<TMfdsReceiptValues> ReceiptOf(YPvsSubmission* submission)
{
    const PureRef<YMfdsAnswer> answer = AnswerOf(submission);
    return answer ? answer->GetReceiptValues() : std::nullopt;
}

} // namespace

void TMfdsReceiptPage::WriteSections()
{
    TReceiptPage::WriteSections();
    // The confirmation takes precedence: the return keeps the hand-over, with its advice to wait,
    // off a receipt that is already confirmed.
    if (const std::optional<TMfdsReceiptValues> receipt = ReceiptOf(Submission.get())) {
        WriteConfirmationSection(*receipt);
        return;
    }
    const PureRef<YMfdsAnswer> answer = AnswerOf(Submission.get());
    if (const std::optional<TMfdsHandOver> handOver = answer ? answer->GetHandOver() : std::nullopt)
        WriteHandOverSection(*handOver);
}

void TMfdsReceiptPage::WriteHandOverSection(const TMfdsHandOver& handOver)
{
    WriteSectionTitle(QStringLiteral("Podání převzato ke zpracování"));
    WriteLine(QStringLiteral("<div class=\"SectionContent\">"));
    WriteLine(QStringLiteral("<p>Daňová správa podání převzala a zpracuje je později. Potvrzení o podání s podacím "
                             "číslem vydá po zpracování. Podání znovu neodesílejte.</p>"));
    WriteLine(QStringLiteral("<table>"));
    for (const auto& [caption, value] : {std::pair{QStringLiteral("Identifikace předání"), handOver.Id},
                                         std::pair{QStringLiteral("Heslo"), handOver.Password}})
        WriteLine(QStringLiteral("<tr><td nowrap>%1:</td> <td><b>%2</b></td></tr>").arg(caption, HtmlEscape(value)));
    WriteLine(QStringLiteral("</table>"));
    WriteLine(QStringLiteral("</div>"));
}

void TMfdsReceiptPage::WriteConfirmationSection(const TMfdsReceiptValues& receipt)
{
    // The rows below need getters of TMfdsDocument, so the submission's document has to be of that
    // class.
    const PureRef<TMfdsDocument> document(PureRef<YDocument>(Submission->GetDocument())->AsObject<TMfdsDocument>());
    WriteSectionTitle(QStringLiteral("Opis elektronického potvrzení podání"));
    WriteLine(QStringLiteral("<div class=\"SectionContent\">"));
    WriteLine(QStringLiteral("<table>"));
    // The filing's own rows show only what the document holds, the kind's
    // title always; "<br><br>" ends a group. The street's pattern keeps its
    // blanks when the document has no address.
    const auto documentRow = [this](const QString& caption, const QString& value, bool always, bool endsGroup) {
        // A skipped row also drops the break it would have written: without an office name the
        // subject's rows follow the period directly.
        if (value.trimmed().isEmpty() && !always)
            return;
        // One arg call with all the values fills the places in a single pass, so a "%3" inside a
        // value stays text.
        WriteLine(QStringLiteral("<tr><td nowrap>%1: &nbsp;</td> <td><b>%2</b>%3</td></tr>")
                      .arg(caption, HtmlEscape(value), endsGroup ? QStringLiteral("<br><br>") : QString()));
    };
    documentRow(QStringLiteral("Písemnost"), document->Kind()->Title(), true, false);
    documentRow(QStringLiteral("Období"), document->GetFormSubtitle(), false, false);
    documentRow(QStringLiteral("Podáno úřadu"), document->GetOfficeName(), false, true);
    documentRow(QStringLiteral("Název daňového subjektu"), document->GetSubjectFullName(), false, false);
    documentRow(QStringLiteral("Ulice a číslo"), document->GetStreetText(), false, false);
    documentRow(QStringLiteral("Obec"), document->GetTownText(), false, false);
    documentRow(QStringLiteral("PSČ"), document->GetPostCodeText(), false, false);
    documentRow(QStringLiteral("DIČ"), document->GetDic(), false, true);
    // Unlike documentRow, this writes a row for an empty value too, so a receipt without a signer
    // still shows the device row, left blank.
    const auto receiptRow = [this](const QString& caption, const QString& value, bool endsGroup) {
        WriteLine(QStringLiteral("<tr><td nowrap>%1:</td> <td><b>%2</b>%3</td></tr>")
                      .arg(caption, HtmlEscape(value), endsGroup ? QStringLiteral("<br><br>") : QString()));
    };
    receiptRow(QStringLiteral("Podací číslo"), receipt.Number, false);
    receiptRow(QStringLiteral("Heslo"), receipt.Password, true);
    receiptRow(QStringLiteral("Identifikace zařízení"), receipt.Signer ? receipt.Signer->SubjectCommonName : QString(),
               false);
    // In this pattern "mm" is the month, so the minutes are "nn".
    receiptRow(QStringLiteral("Čas přijetí podání"),
               FormatDateTimeQuoted(QStringLiteral("dd.mm.yyyy hh:nn:ss"), receipt.Date), false);
    receiptRow(QStringLiteral("Název souboru"), receipt.FileName, false);
    receiptRow(QStringLiteral("Kontrolní číslo"), receipt.ControlNumber, true);
    // "MfdsCert" is the argument that HandleLink compares with; change both together or the
    // certificate no longer opens.
    if (receipt.Signer)
        WriteCertificateRows(QStringLiteral("Podpisový certifikát"), QStringLiteral("MfdsCert"), *receipt.Signer);
    WriteLine(QStringLiteral("</table>"));
    WriteLine(QStringLiteral("</div>"));
}

void TMfdsReceiptPage::HandleLink(QString& link, bool& handled)
{
    // The base class gets the link first, and what it has handled is left alone.
    TReceiptPage::HandleLink(link, handled);
    if (handled || GetLinkCommand(link) != QStringLiteral("show")
        || GetLinkArgument(link) != QStringLiteral("MfdsCert"))
        return;
    const std::optional<TMfdsReceiptValues> receipt = ReceiptOf(Submission.get());
    if (receipt && receipt->Signer)
        receipt->Signer->Display(Browser()->Window());
    // Set even when there is no signer to display: the link belongs to this page either way.
    handled = true;
}
