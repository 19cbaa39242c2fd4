/*
 * Adds the authority's electronic mark to a filing's receipt: its time stamp and the certificate
 * it was signed with. Finish writes this section ahead of the base class's ending. On screen the
 * certificate's caption is a link, which HandleLink answers by displaying the certificate; both
 * sides read it from the submission's response.
 */
#include "channels/cssz/TCsszReceiptPage.h"

#include "channels/cssz/TCsszResponse.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/DateTimeText.h"

namespace {

// Written into the link and compared again in HandleLink, so both must use this one constant.
const QString MarkLink = QStringLiteral("CsszCert");

} // namespace

TEnvelopedCertificate* TCsszReceiptPage::MarkCertificate()
{
    TCsszResponse* response = Submission->GetResponse()->AsObject<TCsszResponse>();
    // An answer without a signature gives null, which HandleLink checks for.
    return response->Sign().Signed() ? response->Sign().GetCertificate() : nullptr;
}

void TCsszReceiptPage::Finish()
{
    // Must come first, as the base class completes the receipt.
    WriteAuthoritySections();
    TReceiptPage::Finish();
}

void TCsszReceiptPage::WriteAuthoritySections()
{
    TCsszResponse* response = Submission->GetResponse()->AsObject<TCsszResponse>();
    if (response->Sign().Signed()) {
        WriteSectionTitle(QStringLiteral("Elektronická značka České správy sociálního zabezpečení"));
        WriteLine(QStringLiteral("<table>"));
        // ShowGmt only adds the suffix; the time is printed just as the signature gives it.
        WriteLine(QStringLiteral("<tr><td nowrap>%1:</td> <td><b>%2%3</b> &nbsp;<span class=\"GreyText\">(TimeStamp)"
                                 "</span></td></tr>")
                      .arg(QStringLiteral("Časová značka"),
                           FormatDateTimeQuoted(QStringLiteral("dd.mm.yyyy hh:nn:ss"), response->Sign().TimeStamp()),
                           ShowGmt ? QStringLiteral(" GMT") : QString()));
        WriteCertificateRows(QStringLiteral("Podpisový certifikát"), MarkLink, MarkCertificate());
        WriteLine(QStringLiteral("</table>"));
    }
}

// The certificate must not be null, since its names are read without a check.
void TCsszReceiptPage::WriteCertificateRows(const QString& caption, const QString& linkName,
                                            TEnvelopedCertificate* certificate)
{
    WriteLine(QStringLiteral("<tr><td nowrap style=\"padding-top: 1ex\">"));
    // Other modes get the plain caption, with no link to click.
    if (Mode == TReceiptMode::Screen)
        WriteLine(QStringLiteral("<a href=\"show:%1\" title=\"Zobrazit certifikát\">%2</a>: &nbsp;").arg(linkName, caption));
    else
        WriteLine(QStringLiteral("%1: &nbsp;").arg(caption));
    WriteLine(QStringLiteral("</td><td style=\"padding-top: 1ex\"><table style=\"border-collapse: collapse\">"));
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("Vystaven pro"), certificate->GetSubjectName().GetCommonName()},
        {QStringLiteral("Vystavitel"), certificate->GetIssuerName().GetOrganization()},
        {QStringLiteral("Seriové číslo"), certificate->GetSerialNumber()},
    };
    for (const auto& [name, value] : rows)
        WriteLine(QStringLiteral("<tr style=\"line-height: 100%\"><td nowrap>%1: &nbsp;</td> <td><b>%2</b></td></tr>")
                      .arg(name, HtmlEscape(value)));
    WriteLine(QStringLiteral("</table></td></tr>"));
}

void TCsszReceiptPage::HandleLink(QString& link, bool& handled)
{
    TReceiptPage::HandleLink(link, handled);
    if (handled || GetLinkCommand(link) != u"show" || GetLinkArgument(link) != MarkLink)
        return;
    if (TEnvelopedCertificate* certificate = MarkCertificate())
        certificate->Display(nullptr);
    // The link counts as handled even when there is no certificate to show.
    handled = true;
}
