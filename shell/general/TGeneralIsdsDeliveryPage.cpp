/*
 * Writes the receipt as one HTML document with two tables, the first about the filing and the
 * second about its data-box message. WriteContent emits everything in document order between
 * creating and closing the file. Rows must stand between a section's start and end, because these
 * open and close the table around them. The values are read from the submitter during the writing,
 * so a later change shows only after the next writing.
 */
#include "shell/general/TGeneralIsdsDeliveryPage.h"

#include "foundation/system/VexCommon.h"
#include "foundation/text/DateTime.h"
#include "foundation/text/PureFormat.h"
#include "shell/general/TGeneralIsdsSubmitter.h"

#include <QLocale>

namespace {

// The system's short date and long time.
QString SystemDateTimeText(TDateTime value)
{
    // The format follows the user's system settings, unlike the sending time in WriteContent,
    // which has a fixed pattern.
    const QDateTime moment = DateTimeToQDateTime(value);
    const QLocale locale = QLocale::system();
    return locale.toString(moment.date(), QLocale::ShortFormat) + u' '
           + locale.toString(moment.time(), QLocale::LongFormat);
}

} // namespace

void TGeneralIsdsDeliveryPage::WriteContent()
{
    // The folder comes first, then the file in it; the lines below go to that file until Close.
    OpenInSystemTemp();
    CreateFile(QStringLiteral("Main.html"));
    WriteLine(QStringLiteral("<html>"));
    WriteLine(QStringLiteral("<head>"));
    WriteLine(QStringLiteral("<meta http-equiv=\"Content-Language\" content=\"cs\">"));
    WriteLine(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html;charset=windows-1250\">"));
    WriteLine(QStringLiteral("<title>Obecné podání - doručenka</title>"));
    WriteLine(QStringLiteral("</head>"));
    WriteLine(QStringLiteral("<style type=\"text/css\"><!--"));
    WriteLine(LoadResourceText(QStringLiteral("ReceiptPageCss"), QStringLiteral("FILE")));
    // This rule follows the loaded style sheet, so it wins over an equally specific border rule
    // there.
    WriteLine(QStringLiteral("BODY {border:0}"));
    WriteLine(QStringLiteral("--></style>"));
    WriteLine(QStringLiteral("<body>"));
    WriteLine(QStringLiteral("<div class=\"BaseFace\">"));

    const TDateTime sent = FSubmitter->GetHeader()->GetMasterTime();
    WriteSectionStart(QStringLiteral("Elektronické podání"));
    WriteRow(QStringLiteral("Věc"), HtmlEscape(FSubmitter->GetHeader()->GetAnnotation()));
    // Date and time are formatted apart to put a non-breaking space between them. In the time
    // pattern "nn" means minutes, so seven minutes past two in the afternoon reads 14:07:00.
    WriteLine(PureFormat(QStringLiteral("<tr><td nowrap>%s:</td> <td><b>%s &nbsp;%s</b></td></tr>"),
                         QStringLiteral("Čas odeslání"), FormatDateTime(QStringLiteral("d.m.yyyy"), sent),
                         FormatDateTime(QStringLiteral("hh:nn:ss"), sent)));
    WriteRow(QStringLiteral("Stav"), HtmlEscape(FSubmitter->GetStatusText()));
    WriteSectionEnd();

    WriteSectionStart(QStringLiteral("Systém datových schránek"));
    WriteBoxRow(QStringLiteral("Odesilatel"), FSubmitter->GetSenderName(), FSubmitter->GetSenderId());
    WriteBoxRow(QStringLiteral("Příjemce"), FSubmitter->GetRecipientName(), FSubmitter->GetRecipientId());
    WriteRow(QStringLiteral("Identifikátor zprávy"), HtmlEscape(FSubmitter->GetMessageId()));
    // Zero stands for a time that is not known. The row is then left out, as a formatted zero
    // would look like a real date.
    if (FSubmitter->GetDeliveryTime() != 0)
        WriteRow(QStringLiteral("Čas dodání"), SystemDateTimeText(FSubmitter->GetDeliveryTime()));
    if (FSubmitter->GetAcceptanceTime() != 0)
        WriteRow(QStringLiteral("Čas doručení"), SystemDateTimeText(FSubmitter->GetAcceptanceTime()));
    WriteSectionEnd();

    WriteLine(QStringLiteral("</div>"));
    WriteLine(QStringLiteral("</body>"));
    WriteLine(QStringLiteral("</html>"));
    Close();
}

void TGeneralIsdsDeliveryPage::WriteSectionStart(const QString& title)
{
    WriteLine(PureFormat(QStringLiteral("<div class=\"SectionTitle\">%s</div>"), title));
    WriteLine(QStringLiteral("<div class=\"SectionContent\"><table>"));
}

void TGeneralIsdsDeliveryPage::WriteRow(const QString& caption, const QString& value)
{
    // The value goes into the markup as it is, so a caller with text from outside must escape it
    // first, as WriteContent does for the annotation and the state.
    WriteLine(PureFormat(QStringLiteral("<tr><td nowrap>%s:</td> <td><b>%s</b></td></tr>"), caption, value));
}

void TGeneralIsdsDeliveryPage::WriteBoxRow(const QString& caption, const QString& name, const QString& boxId)
{
    // Name and box id are escaped here, unlike in WriteRow, so callers pass them raw; escaping
    // them before the call would show the entities to the reader.
    WriteLine(PureFormat(QStringLiteral("<tr><td nowrap>%s:</td> <td><b>%s</b> (%s: %s)</td></tr>"), caption,
                         HtmlEscape(name), QStringLiteral("schránka"), HtmlEscape(boxId)));
}

void TGeneralIsdsDeliveryPage::WriteSectionEnd()
{
    WriteLine(QStringLiteral("</table></div>"));
}
