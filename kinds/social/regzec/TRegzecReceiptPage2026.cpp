/*
 * Adds a table of assigned identifiers to the authority's part of the receipt. The rows come from
 * the parsed answer and the names from the forms of the sent filing, joined by the number each
 * form was sent with. On screen an identifier is written as a link, and HandleLink takes the same
 * command back when the link is clicked, so both sides must agree on CopyCommand.
 */
#include "kinds/social/regzec/TRegzecReceiptPage2026.h"

#include "filing/cssz/TCsszMultiDocument.h"
#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "filing/document/TPageBrowser.h"
#include "foundation/system/VexCommon.h"
#include "kinds/social/regzec/TRegzecResponse2026.h"
#include "store/TPvsSubmission.h"

#include <QHash>

namespace {

const QString CopyCommand = QStringLiteral("copyid");
const QString Spaces = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");

} // namespace

void TRegzecReceiptPage2026::WriteAuthoritySections()
{
    TCsszReceiptPage::WriteAuthoritySections();
    WriteIdentifiers();
}

// An empty identifier shows as "--" in any mode. Outside the screen mode the value is plain
// escaped text, since only the screen has a browser to answer the link.
QString TRegzecReceiptPage2026::IdentifierCell(const QString& value) const
{
    if (value.isEmpty())
        return QStringLiteral("--");
    if (Mode != TReceiptMode::Screen)
        return HtmlEscape(value);
    return QStringLiteral("<a href=\"%1:%2\" title=\"%3\">%4</a>")
        .arg(CopyCommand, HtmlEscape(value),
             QStringLiteral("Kliknutím zkopírujete identifikátor (jako byste stiskli CTRL+C)"), HtmlEscape(value));
}

void TRegzecReceiptPage2026::WriteIdentifiers()
{
    // The answer must be a TRegzecResponse2026, the type this kind's CreateResponse makes. Without
    // registrations even the section's title is left out.
    const auto* response = Submission->GetResponse()->AsObject<TRegzecResponse2026>();
    const TRegzecRegistrationList& registrations = response->Registrations();
    if (registrations.GetCount() == 0)
        return;
    // Each form's caption by the number it was sent with, the first form of a
    // number winning: one pass over the forms, not one per row.
    const PureRef<YDocument> document = Submission->GetDocument();
    auto* filing = document->AsObject<TCsszMultiDocument>();
    // The number is read from the meta attribute that the filing names, as it has to equal the
    // "sqnr" the answer returns.
    const QString sentNumber = filing->MetaOrderAttribute();
    QHash<QString, QString> names;
    const PureRef<YLocationList> forms = filing->GetLocationList(lmContents, nullptr);
    for (int i = 0; i < forms->GetCount(); ++i) {
        const PureRef<YLocation> form = forms->GetItem(i);
        const QString number = form->GetNode().GetAttribute(sentNumber);
        if (!number.isEmpty() && !names.contains(number))
            // The caption is the employee's name as typed: text, never markup.
            names.insert(number, HtmlEscape(form->GetCaption()));
    }
    WriteSectionTitle(QStringLiteral("Přidělené identifikátory"));
    WriteLine(QStringLiteral("<table style=\"margin-left:1%\">"));
    WriteLine(QStringLiteral("<tr style=\"text-align:left\">"));
    for (const char* heading : {"Jméno", "Rodné číslo", "IK MPSV (OIČ)", "Identifikátor PPV"})
        WriteLine(QStringLiteral("<th nowrap>%1%2</th>").arg(QString::fromUtf8(heading), Spaces));
    WriteLine(QStringLiteral("</tr>"));
    // The rows go to the page at once: a filing holds up to 1,500 employees.
    QString rows;
    for (int i = 0; i < registrations.GetCount(); ++i) {
        const TRegzecRegistration& registration = registrations.Items(i);
        // A registration whose number matches no form still gets its row, with "--" for the name.
        const QString name = names.value(registration.SequenceNumber, QStringLiteral("--"));
        // The arg call with several strings replaces all the places in one pass, so a "%3" inside
        // a name stays text. The name was escaped when it was put in the table.
        rows += QStringLiteral("<tr><td>%1%2</td><td>%3</td><td>%4</td><td>%5</td></tr>\r\n")
                    .arg(name, Spaces, IdentifierCell(registration.BirthNumber), IdentifierCell(registration.IkMpsv),
                         IdentifierCell(registration.PpvIdentifier));
    }
    WriteLine(rows + QStringLiteral("</table>"));
    if (registrations.HasIncompleteRegistration())
        WriteLine(QStringLiteral("<p class=\"GreyText\" style=\"margin-left:1%; width:55em; text-align:justify\">%1</p>")
                      .arg(HtmlEscape(QStringLiteral(
                          "U některých zaměstnanců nebyl úřadem vrácen IK MPSV (OIČ) nebo Identifikátor PPV z důvodu "
                          "probíhajícího zpracování, ztotožnění osoby nebo došetření údajů. Po dokončení zpracování "
                          "budou identifikátory doručeny do datové schránky nebo na ePortál ČSSZ. Později je lze "
                          "dohledat také na ePortálu ČSSZ v Online službách pro zaměstnavatele, ve službě Seznam "
                          "zaměstnanců."))));
}

// Takes only its own command and marks the link handled. The base is called in either case and
// learns from the flag that nothing is left to do.
void TRegzecReceiptPage2026::HandleLink(QString& link, bool& handled)
{
    if (!handled && GetLinkCommand(link) == CopyCommand) {
        Browser()->CopyText(GetLinkArgument(link));
        handled = true;
    }
    TCsszReceiptPage::HandleLink(link, handled);
}
