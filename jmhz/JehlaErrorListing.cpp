/*
 * Writes processing errors as HTML list items and component reports as a table with one row for
 * each report. Both public methods end in AddError, so an error looks the same in the list and in
 * a table row. The lookup given to the constructor finds the component behind a report's locator,
 * and the catalogue address read there decides whether check numbers become links. Everything is
 * appended to the caller's builder in page order, so each method must close the tags it opens.
 */
#include "jmhz/JehlaErrorListing.h"

#include "foundation/object/NullValues.h"
#include "foundation/system/MachineSettings.h"

namespace {

// Unknown, and a value outside the enumeration, get the general word "chyba" without a claim about
// permeability.
QString PermeabilityText(TJehlaErrorKind kind)
{
    switch (kind) {
    case TJehlaErrorKind::Permeable:
        return QStringLiteral("propustná chyba");
    case TJehlaErrorKind::Impermeable:
        return QStringLiteral("nepropustná chyba");
    case TJehlaErrorKind::Unknown:
        break;
    }
    return QStringLiteral("chyba");
}

// Takes off all the stops at the end, so "Chybí datum..." becomes "Chybí datum", since a bracket
// with the number follows the text in the same sentence. A text of stops alone becomes empty.
QString WithoutTrailingStops(QString text)
{
    while (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace

QString JehlaCheckCatalogueUrl()
{
    QString site = RegReadStringDef(QStringLiteral("Software\\Orbo\\Dokalis\\Jehla"), QStringLiteral("DeveloperSiteUrl"),
                                    QString())
                       .trimmed();
    // A setting of blanks alone was trimmed to nothing and counts as missing.
    if (site.isEmpty())
        return {};
    // The path added below has no leading slash, so the setting may be written with or without a
    // final one.
    if (!site.endsWith(u'/'))
        site += u'/';
    return site + QStringLiteral("api-list/jednotne-mesicni-hlaseni-zamestnavatelu/documentation/katalog-kontrol-mh");
}

QString JehlaCheckUrl(const QString& catalogue, int checkNumber)
{
    // A doubled percent sign in the format stands for one. For check 42 the address ends in
    // text=42%20%2D%20, a text fragment that the browser decodes to "42 - " and scrolls to. The
    // hyphen is encoded because a bare one has a meaning of its own in text fragments.
    return catalogue + PureFormat(QStringLiteral("#:~:text=%d%%20%%2D%%20"), {checkNumber});
}

void TJehlaErrorListingBuilder::AddErrors(YJehlaProcessingErrorList* errors, YJehlaHtmlBuilder* builder)
{
    // An empty list would still take up its bottom margin on the page.
    if (errors->GetCount() == 0)
        return;
    builder->Add(QStringLiteral("<ul style=\"margin-bottom:2em\">"));
    for (int index = 0; index < errors->GetCount(); ++index)
        AddError(errors->GetError(index).get(), builder);
    builder->Add(QStringLiteral("</ul>"));
}

void TJehlaErrorListingBuilder::AddError(YJehlaProcessingError* error, YJehlaHtmlBuilder* builder)
{
    builder->Add(QStringLiteral("<li>"));
    builder->AddText(QStringLiteral("%s "), WithoutTrailingStops(error->GetText()));
    const QString permeability = PermeabilityText(error->GetKind());
    const int check = error->GetCheckNumber();
    // The check number goes before the error code: a code is shown only when there is no check
    // number. NullInteger marks either as not set.
    if (check != NullInteger) {
        // Without the catalogue's address the check is named all the same.
        if (FCatalogue.isEmpty())
            builder->Add(QStringLiteral("("));
        else
            builder->Add(PureFormat(QStringLiteral("(<a href=\"%s\" title=\"%s\">"),
                                    {JehlaTextInMode(JehlaCheckUrl(FCatalogue, check), TJehlaTextMode::Escaped),
                                     QStringLiteral("Podrobný popis chyby")}));
        // For check 42 of an impermeable error the page reads "(nepropustná chyba: 42)", with the
        // brackets outside the link.
        builder->AddValue(TJehlaTextMode::Unbroken, permeability + QStringLiteral(": ") + QString::number(check));
        // Must test the same condition as the opening above, or the link and the bracket would not
        // match.
        builder->Add(FCatalogue.isEmpty() ? QStringLiteral(")") : QStringLiteral("</a>)"));
        builder->Add(QStringLiteral("</li>"));
        return;
    }
    // A permeable error with code 7 reads "(propustná chyba: 7)", without a code "(propustná
    // chyba)". With neither a code nor a known kind the span stays empty, as "chyba" alone would
    // add nothing.
    builder->Add(QStringLiteral("<span class=\"GrayText\">"));
    if (error->GetCode() != NullInteger)
        builder->AddWithMode(QStringLiteral("(%s)"), TJehlaTextMode::Unbroken,
                             permeability + QStringLiteral(": ") + QString::number(error->GetCode()));
    else if (error->GetKind() != TJehlaErrorKind::Unknown)
        builder->AddWithMode(QStringLiteral("(%s)"), TJehlaTextMode::Unbroken, permeability);
    builder->Add(QStringLiteral("</span>"));
    builder->Add(QStringLiteral("</li>"));
}

void TJehlaErrorListingBuilder::AddComponentReports(YJehlaComponentReportList* reports, bool showPersonalNumber,
                                                    YJehlaHtmlBuilder* builder)
{
    if (reports->GetCount() == 0)
        return;
    builder->Add(QStringLiteral("<table class=\"ComponentReports\">"));
    builder->Add(QStringLiteral("<tr>"));
    builder->AddText(QStringLiteral("<th nowrap>%s</th>"), QStringLiteral("Formulář"));
    // This heading and the cell in AddComponentReport depend on the same flag; otherwise the
    // columns would shift against each other.
    if (showPersonalNumber)
        builder->AddText(QStringLiteral("<th nowrap style=\"text-align:right\">%s</th>"), QStringLiteral("Os.č."));
    builder->AddText(QStringLiteral("<th nowrap style=\"padding-left:1ex\">%s</th>"), QStringLiteral("Popis chyb"));
    builder->Add(QStringLiteral("</tr>"));
    // The first row alone gets a top padding, to set it off from the headings; the others pass an
    // empty style.
    for (int index = 0; index < reports->GetCount(); ++index)
        AddComponentReport(reports->GetReport(index).get(),
                           index == 0 ? QStringLiteral("padding-top:2px") : QString(), showPersonalNumber, builder);
    builder->Add(QStringLiteral("</table>"));
}

void TJehlaErrorListingBuilder::AddComponentReport(YJehlaComponentReport* report, const QString& style,
                                                   bool showPersonalNumber, YJehlaHtmlBuilder* builder)
{
    builder->Add(QStringLiteral("<tr>"));
    const PureRef<YJehlaLocator> locator = report->GetLocator();
    // May be nil when the locator names nothing in the shown document. The row is written all the
    // same, from the locator.
    const PureRef<YJehlaComponent> component = FLookup(locator.get());
    const PureRef<YJehlaEmployment> employment =
        component ? component->TryAs<YJehlaEmployment>() : PureRef<YJehlaEmployment>();
    AddFormCell(component.get(), locator.get(), style, builder);
    if (showPersonalNumber) {
        // The row's style comes first when there is one: "padding-top:2px; text-align:right" in
        // the first row, "text-align:right" in the others.
        builder->AddWithMode(QStringLiteral("<td nowrap style=\"%s\">"), TJehlaTextMode::Raw,
                             style.isEmpty() ? QStringLiteral("text-align:right")
                                             : style + QStringLiteral("; text-align:right"));
        // A component that is no employment leaves the cell empty, but the cell itself must be
        // there to keep the columns in line.
        if (employment)
            builder->AddValue(TJehlaTextMode::Escaped, employment->GetPersonalNumber());
        builder->Add(QStringLiteral("</td>"));
    }
    builder->AddWithMode(QStringLiteral("<td style=\"%s\">"), TJehlaTextMode::Raw, style);
    builder->Add(QStringLiteral("<ul>"));
    // The verdict is the first item of the list and the component's errors follow it as further
    // items. Any result other than Rejected is styled as partly accepted.
    builder->AddWithMode(QStringLiteral("<li class=\"%s\">"), TJehlaTextMode::Raw,
                         report->GetResult() == TJehlaComponentResult::Rejected ? QStringLiteral("Rejected")
                                                                                : QStringLiteral("PartiallyAccepted"));
    // The report's text is the program's own markup; its authority part was
    // escaped where it was made.
    builder->Add(report->GetText());
    builder->Add(QStringLiteral("</li>"));
    // AddError is called directly because the list is already open here; AddErrors would nest a
    // second one.
    const PureRef<YJehlaProcessingErrorList> errors = report->GetErrors();
    for (int index = 0; index < errors->GetCount(); ++index)
        AddError(errors->GetError(index).get(), builder);
    builder->Add(QStringLiteral("</ul>"));
    builder->Add(QStringLiteral("</td>"));
    builder->Add(QStringLiteral("</tr>"));
}

// Names the form by the best source at hand: the employment, then the caption of another
// component, then the caption of the locator. Only the component may be null; the locator is used
// without a test.
void TJehlaErrorListingBuilder::AddFormCell(YJehlaComponent* component, YJehlaLocator* locator, const QString& style,
                                            YJehlaHtmlBuilder* builder)
{
    builder->AddWithMode(QStringLiteral("<td nowrap style=\"%s\">"), TJehlaTextMode::Raw, style);
    const PureRef<YJehlaEmployment> employment =
        component ? component->TryAs<YJehlaEmployment>() : PureRef<YJehlaEmployment>();
    if (employment) {
        builder->AddText(QStringLiteral("<span title=\"%s\">"), QStringLiteral("GUID: ") + locator->GetId());
        if (!employment->GetName().isEmpty()) {
            builder->AddValue(TJehlaTextMode::Escaped, employment->GetName());
        } else {
            // Without a name the caption stands in, followed by the identifier if there is one, as
            // in "caption (OIČ: 123)".
            builder->AddValue(TJehlaTextMode::Escaped, employment->GetCaption());
            if (!employment->GetIkMpsv().isEmpty())
                builder->AddValueFormat(TJehlaTextMode::Escaped, QStringLiteral(" (%s: %s)"),
                                        {QStringLiteral("OIČ"), employment->GetIkMpsv()});
        }
        // Shown under either form of the name, on a line of its own. The doubled percent sign
        // gives "85%" in the style.
        if (!employment->GetIdPpv().isEmpty())
            builder->AddText(QStringLiteral("<br><span class=\"SilverText\" style=\"font-size:85%%\">%s</span>"),
                             QStringLiteral("IDPPV: ") + employment->GetIdPpv());
        builder->Add(QStringLiteral("</span>"));
    } else if (component) {
        builder->AddValue(TJehlaTextMode::Escaped, component->GetCaption());
    } else {
        builder->AddValue(TJehlaTextMode::Escaped, locator->GetCaption());
    }
    builder->Add(QStringLiteral("</td>"));
}
