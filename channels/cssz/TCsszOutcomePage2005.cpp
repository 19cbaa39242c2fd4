/*
 * Writes the result page for an answer in the 2005 format. WriteResults picks one of three routes:
 * the GovTalk error, the list of application errors, or the form errors with an optional table. In
 * the last route each table row looks up its forms by the record's key, and FormCell both builds
 * the links and extends LinkLocations, so the rows must be written in order with nothing else
 * adding places in between. Texts from the answer are escaped on their way into the HTML, while
 * the program's own advice is already HTML.
 */
#include "channels/cssz/TCsszOutcomePage2005.h"

#include "channels/cssz/TCsszResponse2005.h"
#include "filing/cssz/TCsszDocument.h"
#include "filing/offices/YProgress.h"
#include "foundation/system/VexCommon.h"

#include <QRegularExpression>

namespace {


// Error number 1 covers more than one failure, so the word "duplicity" in the text, in upper or
// lower case, decides which advice is given.
QString DuplicateHint(const QString& text)
{
    if (text.contains(QStringLiteral("duplicity"), Qt::CaseInsensitive))
        return QStringLiteral("Popis chyby: Naprosto stejné podání bylo již dříve odesláno. Server ČSSZ vrací tuto "
                              "chybu pokud se snažíte stejné podání odeslat více než jednou.");
    return QStringLiteral("Zpracování dokumentu na úřadu nelze dokončit. Častým důvodem této chyby je příliš mnoho "
                          "formulářů v podání.");
}

// The program's advice for an application error the authority did not explain.
QString KnownHint(int number, const QString& text)
{
    switch (number) {
    case 1:
        return DuplicateHint(text);
    case 300:
        // Number 300 needs no look at the text: passing the keyword itself always selects the
        // duplicate advice.
        return DuplicateHint(QStringLiteral("duplicity"));
    case 52:
    case 17810:
        return QStringLiteral("Nejčastější důvod chyby: Podání nebylo zašifrováno certifikátem ČSSZ, ale jiným "
                              "certifikátem. K tomuto problému nejčastěji dochází pokud si uživatel nastaví svůj "
                              "podpisový certifikát namísto šifrovacího certifikátu ČSSZ. Zkontrolujte nastavení "
                              "šifrovacího certifikátu pro ČSSZ (menu %1). Správně nastavený šifrovací certifikát má "
                              "v sekci <i>Vystaven pro</i> text <i>ČR - Česká správa sociálního zabezpečení</i>. "
                              "<p>Pro správné nastavení šifrovacího certifikátu zvolte tlačítko <i>Nastavit</i>. V "
                              "průvodci zvolte umístění certifikátu na <i>disku</i>, poté z nabídnutých certifikátů "
                              "vyberte <i>CsszEncrypt.cer</i>. Dokončete průvodce a potvrďte nastavení.</p>")
            .arg(CsszGreenText(QStringLiteral("Údržba » Technické nastavení » Podání pro ČSSZ")));
    case 53:
    case 103:
        return QStringLiteral("Nejčastější důvod chyby: Podpisový certifikát který byl použit pro elektronický podpis "
                              "podání, není zaregistrovaný na ČSSZ. Tato situace nastává nejčastěji po pořízení nového "
                              "certifikátu, kdy jej uživatel zapomene zaregistrovat na příslušné Okresní správě "
                              "sociálního zabezpečení.");
    default:
        // An unknown number gives an empty string, and the caller then writes an empty line in
        // place of advice.
        return {};
    }
}

QString TrimSemicolons(QString text)
{
    // Outer spaces go first, since they would hide the semicolons from the loops: "; Chyba;; "
    // becomes "; Chyba;;" and then " Chyba". Spaces uncovered by removing semicolons stay.
    text = text.trimmed();
    while (text.startsWith(u';'))
        text.remove(0, 1);
    while (text.endsWith(u';'))
        text.chop(1);
    return text;
}

} // namespace

void TCsszOutcomePage2005::WriteResults(YProgress* progress)
{
    const auto& answer = *Submission->GetResponse()->AsObject<TCsszResponse2005>();
    const TGovTalkErrorList& govTalk = answer.GovTalkErrors();
    // Only the first GovTalk error is looked at. A type other than "business" means the gateway
    // route, even if application errors are present too.
    const bool gatewayError = govTalk.GetCount() > 0 && govTalk.GetItem(0).Type != u"business";
    // An answer without application errors also ends here, which lets the next branch read item 0
    // without a check of its own.
    if (gatewayError || answer.ApplicationErrors().GetCount() == 0)
        WriteGovTalkErrors(govTalk);
    else if (answer.ApplicationErrors().GetItem(0).RaisedBy == u"AAS" ||
             answer.FormRecordCount() + answer.GeneralRecordCount() == 0)
        WriteApplicationErrors(answer);
    else
        WriteFormErrors(answer, progress);
}

void TCsszOutcomePage2005::WriteApplicationErrors(const TCsszResponse2005& answer)
{
    WriteHeading(QStringLiteral("Při zpracování podání na Správě sociálního zabezpečení došlo k chybě"));
    static const QRegularExpression braces(QStringLiteral("[{}]"));
    for (int i = 0; i < answer.ApplicationErrors().GetCount(); ++i) {
        const TGovTalkError& error = answer.ApplicationErrors().GetItem(i);
        // The text carries its explanation in braces: ";Chyba{Popis};" loses its semicolons and
        // splits into "Chyba", the headline, and "Popis", the explanation. A text without braces
        // yields just the headline, and value() gives an empty string for a part that is not
        // there.
        const QStringList words = TrimSemicolons(error.Text).split(braces, Qt::SkipEmptyParts);
        // The h2 opened here is closed by the next write, so the two calls belong together.
        WriteLine(QStringLiteral("<h2>%1 &nbsp;").arg(HtmlEscape(words.value(0))), true);
        WriteLine(QStringLiteral("<span style=\"font-weight:normal\">(kód chyby: %1)</span></h2>").arg(error.Number));
        const QString explanation = words.value(1).trimmed();
        // The authority's own explanation wins over the program's advice. Only the former is
        // escaped, because the advice contains tags that must stay working.
        WriteLine(explanation.isEmpty() ? KnownHint(error.Number, error.Text) : HtmlEscape(explanation));
    }
}

void TCsszOutcomePage2005::WriteFormErrors(const TCsszResponse2005& answer, YProgress* progress)
{
    // Drops the places of an earlier writing, so the links of this page count from 0 again.
    LinkLocations->Clear();
    WriteHeading(QStringLiteral("Při zpracování podání na Správě sociálního zabezpečení byly nalezeny chyby v údajích "
                                "formuláře"));
    WriteLine(QStringLiteral("<ul>"));
    for (int i = 0; i < answer.GeneralRecordCount(); ++i)
        WriteLine(QStringLiteral("<li>%1</li>").arg(HtmlEscape(answer.GeneralRecordText(i))));
    // Two or more records call for the table. A single one needs it only if the document has
    // several forms, to show which form is meant; with one form its messages go straight into the
    // list. With no form records there is no table.
    bool withTable = answer.FormRecordCount() > 1;
    if (answer.FormRecordCount() == 1) {
        withTable = FormCount() > 1;
        if (!withTable)
            for (int part = 0; part < answer.RecordMessageCount(0); ++part)
                WriteLine(QStringLiteral("<li>%1</li>").arg(HtmlEscape(answer.RecordMessagePart(0, part))));
    }
    if (withTable)
        WriteLine(QStringLiteral("<li>%1</li>")
                      .arg(QStringLiteral("Některé formuláře obsahují chyby v udájích (viz. seznam chybných "
                                          "formulářů).")));
    WriteLine(QStringLiteral("<li>%1</li>")
                  .arg(QStringLiteral("Podání nebylo přijato, opravte chyby v údajích a odešlete celý dokument znovu.")));
    WriteLine(QStringLiteral("</ul>"));
    if (withTable)
        WriteFormTable(answer, progress);
}

void TCsszOutcomePage2005::WriteFormTable(const TCsszResponse2005& answer, YProgress* progress)
{
    WriteLine(QStringLiteral("<div class=\"ListIndent\">"));
    WriteLine(QStringLiteral("<table>"));
    WriteLine(QStringLiteral("<thead>"));
    WriteLine(QStringLiteral("<tr>"));
    WriteLine(QStringLiteral("<th nowrap>%1&nbsp;&nbsp;&nbsp;</th>").arg(QStringLiteral("Jméno")));
    WriteLine(QStringLiteral("<th nowrap>%1&nbsp;&nbsp;&nbsp;</th>").arg(QStringLiteral("Rodné číslo")));
    WriteLine(QStringLiteral("<th nowrap>%1</th>").arg(QStringLiteral("Popis chyby")));
    WriteLine(QStringLiteral("</tr>"));
    WriteLine(QStringLiteral("</thead>"));
    {
        // The inner block ends the progress step as soon as the rows are done, before the closing
        // tags are written.
        TTableProgress steps(progress);
        for (int i = 0; i < answer.FormRecordCount(); ++i) {
            // The record count includes records without errors; they get no row and report no
            // progress. With 5 records and errors at 1 and 4, the steps reported are 1 and 4 of 5.
            if (answer.IsRecordOk(i))
                continue;
            QStringList parts;
            for (int part = 0; part < answer.RecordMessageCount(i); ++part)
                parts.append(HtmlEscape(answer.RecordMessagePart(i, part)));
            WriteLine(QStringLiteral("<tr>"));
            WriteLine(FormCell(answer.RecordKey(i)));
            WriteLine(QStringLiteral("<td>%1</td>").arg(HtmlEscape(answer.RecordKey(i))));
            WriteLine(QStringLiteral("<td>") + parts.join(QStringLiteral("<br>")) + QStringLiteral("</td>"));
            WriteLine(QStringLiteral("</tr>"));
            steps.Step(answer.FormRecordCount(), i);
        }
    }
    WriteLine(QStringLiteral("</table>"));
    WriteLine(QStringLiteral("</div>"));
}

QString TCsszOutcomePage2005::FormCell(const QString& key)
{
    const PureRef<TLocationList> forms = PureNew<TLocationList>();
    // Without a social-security document the list stays empty and the cell shows "--".
    if (TCsszDocument* document = CsszDocument())
        document->LocateErrorLocations(key, forms.get());
    QString cell = QStringLiteral("<td nowrap>");
    // The links are numbered from the places already held: with 3 in LinkLocations and two forms
    // found, they become location:3 and location:4, marked (1) and (2).
    const int first = LinkLocations->GetCount();
    for (int i = 0; i < forms->GetCount(); ++i) {
        if (i > 0)
            cell += QStringLiteral("<br>");
        cell += LinkTo(first + i, HtmlEscape(forms->GetItem(i)->GetCaption()));
        if (forms->GetCount() > 1)
            cell += QStringLiteral(" (%1)").arg(i + 1);
        cell += QStringLiteral("&nbsp;&nbsp;&nbsp;");
    }
    if (forms->GetCount() == 0)
        cell += QStringLiteral("--");
    // Added in the order of the links above, which is what makes their indexes match. The list
    // gets copies because the local one ends with this method.
    LinkLocations->AddCopies(forms.get());
    return cell + QStringLiteral("</td>");
}
