/*
 * Writes the result page for an answer in the format of 2009 and later. WriteResults chooses
 * between the GovTalk error, the errors tied to the message or its forms, and the general errors,
 * each of which may come with advice looked up by its code. For form errors a table may follow the
 * list; FormCell finds the form by sequence number and adds it to LinkLocations while building the
 * link, so link and place have to be made together. The web addresses used in the advice come from
 * machine settings.
 */
#include "channels/cssz/TCsszOutcomePage2009.h"

#include "channels/cssz/TCsszResponse.h"
#include "filing/cssz/TCsszDocument.h"
#include "filing/kinds/NewFormCaption.h"
#include "filing/kinds/TKind.h"
#include "filing/offices/YProgress.h"
#include "foundation/system/MachineSettings.h"
#include "foundation/system/VexCommon.h"
#include "store/FilingServices.h"

namespace {

const QString DetailsClass = QStringLiteral("ExpertsDetails");
const QString NameClass = QStringLiteral("Name");
const QString SettingsKey = QStringLiteral("Software\\Orbo\\Dokalis\\Cssz");
const QString CertificateNotificationKind = QStringLiteral("CSSZ_USRCERT_2009");

// The result is HTML already, with the two class names set in it, so callers put it into the page
// without escaping.
QString MessageHtml(const TCsszErrorMessage& message)
{
    return message.ToHtml(NameClass, DetailsClass);
}

QString CertificateNotificationTitle()
{
    const PureRef<YKind> kind = FindKind(GetKindList().get(), CertificateNotificationKind);
    // The title is taken from the program's own list of kinds, so the advice names the form as the
    // list does. If the kind is not found or is not a TKind, its identifier stands in for the
    // title.
    const TKind* known = kind ? dynamic_cast<TKind*>(kind.get()) : nullptr;
    return known ? known->Title() : CertificateNotificationKind;
}

// Advice for the codes known here, as ready HTML; an empty result tells WriteGeneralError that
// there is none.
QString Hint(int code)
{
    switch (code) {
    case 103:
        // The title fills %1 in both places where it occurs. All four values go in with one arg
        // call, so a percent sign inside a title or an address is not taken for another
        // placeholder.
        return QStringLiteral(
                   "<br>Nejčastějším důvodem chyby je použití podpisového certifikátu, který není zaregistrován v "
                   "systému Správy sociálního zabezpečení nebo odeslání formuláře z datové schránky která nepatří "
                   "firmě za kterou je podání odesíláno. <br><br>Pokud odesíláte podání pomocí certifikátu, musíte "
                   "svůj podpisový certifikát nejdříve zaregistrovat na příslušné Okresní správě sociálního "
                   "zabezpečení. Pokud jste obnovovali platnost podpisového certifikátu na další rok, pak jste "
                   "pravděpodobně nezaregistrovali obnovený certifikát. Pokud máte ještě platný předchozí podpisový "
                   "certifikát, lze tuto situaci vyřešit jednoduše registrací obnoveného certifikátu pomocí "
                   "elektronického podání %1 (pro vyplnění formuláře zvolte tlačítko %2 v hlavním okně programu a "
                   "vyberte %1). V případě, že už vám u předchozího certifikátu vypršela platnost, musíte obnovený "
                   "certifikát zaregistrovat osobně přes <a target=\"_blank\" href=\"%3\">kontaktního pracovníka "
                   "OSSZ</a>.<br><br>Pokud odesíláte podání z datové schránky zástupce (např. účetní firmy) je nutná "
                   "registrace na Okresní správě sociálního zabezpečení. V případě, že odesíláte podání z vlastní "
                   "datové schránky firmy za kterou je podání odesíláno, registrace není nutná. <br><br>Další "
                   "podrobnosti o chybě najdete na <a target=\"_blank\" href=\"%4\">webu Správy sociálního "
                   "zabezpečení.</a>")
            .arg(CsszGreenText(HtmlEscape(CertificateNotificationTitle())), CsszGreenText(NewFormButtonCaption),
                 HtmlEscape(CsszContactsPageUrl()), HtmlEscape(CsszEFilingPageUrl()));
    case 300:
        return QStringLiteral("Systém Správy sociálního zabezpečení vrací tuto chybu pokud se snažíte odeslat stejné "
                              "podání více než jednou. Pokud opravdu potřebujete toto podání odeslat znova, musíte "
                              "změnit některou položku formuláře (např. datum vyplnění).");
    case 17810:
        return QStringLiteral("Nejčastějším důvodem chyby je nesprávné nastavení certifikátu pro šifrování dokumentů "
                              "ČSSZ. K tomuto problému nejčastěji dochází pokud si uživatel nastaví svůj podpisový "
                              "certifikát namísto šifrovacího certifikátu ČSSZ. Zkontrolujte nastavení šifrovacího "
                              "certifikátu pro ČSSZ (menu %1). Správně nastavený šifrovací certifikát má v sekci %2 "
                              "text \"ČR - Česká správa sociálního zabezpečení\". <p>Pro správné nastavení "
                              "šifrovacího certifikátu zvolte tlačítko %3. V průvodci zvolte umístění certifikátu na "
                              "<b>disku</b>, poté z nabídnutých souborů s certifikáty vyberte \"CsszEncrypt.cer\". "
                              "Dokončete průvodce a potvrďte nastavení.</p>")
            .arg(CsszGreenText(QStringLiteral("Údržba » Technické nastavení » Podání pro ČSSZ")),
                 CsszGreenText(QStringLiteral("Vystaven pro")), CsszGreenText(QStringLiteral("Změnit")));
    default:
        return {};
    }
}

// The title is followed by the error code in brackets, so closing full stops are cut: "Chyba..."
// becomes "Chyba". Stops inside the text stay.
QString WithoutTrailingStops(QString text)
{
    while (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace

QString CsszContactsPageUrl()
{
    // Read again at each call, so a changed setting shows on the next page written. Spaces around
    // the value are dropped.
    return RegReadStringDef(SettingsKey, QStringLiteral("ContactsPageUrl"), QString()).trimmed();
}

QString CsszEFilingPageUrl()
{
    return RegReadStringDef(SettingsKey, QStringLiteral("EFilingPageUrl"), QString()).trimmed();
}

QString MpsvHelpdeskFormUrl()
{
    return RegReadStringDef(SettingsKey, QStringLiteral("HelpdeskFormUrl"), QString()).trimmed();
}

void TCsszOutcomePage2009::WriteResults(YProgress* progress)
{
    TCsszResponse2009& answer = *Submission->GetResponse()->AsObject<TCsszResponse2009>();
    const TGovTalkErrorList& govTalk = answer.GovTalkErrors();
    const bool businessError = govTalk.GetCount() > 0 && govTalk.GetItem(0).Type == u"business";
    // The GovTalk block is for answers with no error code of their own whose first GovTalk error,
    // if any, is not of type "business". A business error or a nonzero code means the details are
    // in the answer's own lists.
    if (answer.GetErrorCode() == 0 && !businessError)
        WriteGovTalkErrors(govTalk);
    else if (!answer.FormErrors().empty() || !answer.MessageErrors().empty())
        WriteFormErrors(answer, progress);
    else
        WriteGeneralErrors(answer);
}

void TCsszOutcomePage2009::WriteGeneralErrors(const TCsszResponse2009& answer)
{
    WriteHeading(QStringLiteral("Při zpracování podání na Správě sociálního zabezpečení došlo k chybě"));
    for (const TCsszErrorMessage& error : answer.GeneralErrors())
        WriteGeneralError(error);
}

// Takes one of three shapes. A code without advice becomes a short bulleted list with the request
// to correct and resend. Codes 103 and 17810 get the authority's text as the title and the advice
// below it. Code 300 gets a fixed title and advice, and the authority's text moves to the details
// block.
void TCsszOutcomePage2009::WriteGeneralError(const TCsszErrorMessage& error)
{
    const QString hint = Hint(error.Code);
    // Filled for code 300 only, because its fixed title replaces the authority's text, which would
    // otherwise be lost from the page.
    const QString details = error.Code == 300 ? HtmlEscape(error.Text) : QString();
    if (hint.isEmpty() && details.isEmpty()) {
        WriteLine(QStringLiteral("<ul>"));
        WriteLine(QStringLiteral("<li>%1</li>").arg(MessageHtml(error)));
        WriteLine(QStringLiteral("<li>%1</li>")
                      .arg(QStringLiteral("Podání nebylo přijato, opravte chyby a odešlete dokument znovu.")));
        WriteLine(QStringLiteral("</ul>"));
        return;
    }
    const QString title = error.Code == 300
                              ? QStringLiteral("Duplicitní podání - naprosto stejné podání bylo již dříve odesláno")
                              : HtmlEscape(WithoutTrailingStops(error.Text));
    // The title is joined with + and stays outside the arg calls, so a "%1" in the authority's
    // text cannot be mistaken for a placeholder.
    WriteLine(QStringLiteral("<h2>") + title +
              QStringLiteral("<span class=\"%1\" style=\"font-weight:normal\">(%2 %3)</span>")
                  .arg(DetailsClass, QStringLiteral("kód chyby"))
                  .arg(error.Code) +
              QStringLiteral("</h2>"));
    WriteLine(hint);
    if (details.isEmpty())
        return;
    WriteLine(QStringLiteral("<div class=\"%1\">").arg(DetailsClass));
    WriteLine(QStringLiteral("<h2>%1</h2>").arg(QStringLiteral("Podrobnosti pro odborníky")));
    WriteLine(details);
    WriteLine(QStringLiteral("</div>"));
}

void TCsszOutcomePage2009::WriteFormErrors(const TCsszResponse2009& answer, YProgress* progress)
{
    // Starts the link numbers of this page at 0 and drops the places left from an earlier writing.
    LinkLocations->Clear();
    WriteHeading(QStringLiteral("Při zpracování podání na Správě sociálního zabezpečení byly nalezeny chyby v údajích "
                                "formuláře"));
    WriteLine(QStringLiteral("<ul>"));
    for (const TCsszErrorMessage& message : answer.MessageErrors())
        WriteLine(QStringLiteral("<li>%1</li>").arg(MessageHtml(message)));
    const TCsszFormErrorList& forms = answer.FormErrors();
    // One faulty form in a document of five still gets the table, since the user must learn which
    // form it is. In a document with a single form its messages join the list and no link is
    // needed.
    bool withTable = forms.size() > 1;
    if (forms.size() == 1) {
        withTable = FormCount() > 1;
        if (!withTable)
            for (const TCsszErrorMessage& message : forms.front().Messages)
                WriteLine(QStringLiteral("<li>%1</li>").arg(MessageHtml(message)));
    }
    if (withTable)
        WriteLine(QStringLiteral("<li>%1</li>")
                      .arg(QStringLiteral("Některé formuláře obsahují chyby v udájích (viz. následující seznam "
                                          "chybných formulářů).")));
    WriteLine(QStringLiteral("<li>%1</li>")
                  .arg(QStringLiteral("Podání nebylo přijato, opravte chyby v údajích a odešlete celé podání znovu.")));
    WriteLine(QStringLiteral("</ul>"));
    if (withTable)
        WriteFormTable(forms, progress);
}

void TCsszOutcomePage2009::WriteFormTable(const TCsszFormErrorList& errors, YProgress* progress)
{
    WriteLine(QStringLiteral("<div class=\"ListIndent\">"));
    WriteLine(QStringLiteral("<table>"));
    WriteLine(QStringLiteral("<thead>"));
    WriteLine(QStringLiteral("<tr>"));
    WriteLine(QStringLiteral("<th nowrap>%1&nbsp;&nbsp;&nbsp;</th>").arg(QStringLiteral("Formulář")));
    WriteLine(QStringLiteral("<th nowrap>%1</th>").arg(QStringLiteral("Popis chyby")));
    WriteLine(QStringLiteral("</tr>"));
    WriteLine(QStringLiteral("</thead>"));
    {
        // Lives only for the rows, so the progress step is ended before the table is closed, also
        // when writing a row throws.
        TTableProgress steps(progress);
        const int count = static_cast<int>(errors.size());
        for (int i = 0; i < count; ++i) {
            const TCsszFormError& error = errors[static_cast<std::size_t>(i)];
            QStringList messages;
            for (const TCsszErrorMessage& message : error.Messages)
                messages.append(MessageHtml(message));
            WriteLine(QStringLiteral("<tr>"));
            // This call also adds the form to LinkLocations, so it has to run exactly once for
            // each row.
            WriteLine(FormCell(error.SequenceNumber));
            WriteLine(QStringLiteral("<td>") + messages.join(QStringLiteral("<br>")) + QStringLiteral("</td>"));
            WriteLine(QStringLiteral("</tr>"));
            steps.Step(count, i);
        }
    }
    WriteLine(QStringLiteral("</table>"));
    WriteLine(QStringLiteral("</div>"));
}

QString TCsszOutcomePage2009::FormCell(const QString& sequence)
{
    const PureRef<TLocation> form = PureNew<TLocation>();
    // For another kind of document the location stays as it was created, and the cell then falls
    // back to "--".
    if (TCsszDocument* document = CsszDocument())
        document->LocateFormBySequence(sequence, form.get());
    QString link = QStringLiteral("--");
    if (!form->IsEmpty()) {
        // The index is taken before the form is added: with 2 places held the link says
        // location:2, which is where Add then puts the form. In the opposite order the link would
        // point one place too far.
        link = LinkTo(LinkLocations->GetCount(), HtmlEscape(form->GetCaption()));
        LinkLocations->Add(form.get());
    }
    return QStringLiteral("<td>") + link + QStringLiteral("&nbsp;&nbsp;&nbsp;</td>");
}
