/*
 * Writes an HTML page that sums up one report: a header table, then a table of its forms. GetPage
 * passes one builder through both sections in the order of the output, so each method closes the
 * tags it opens before the next one adds to the page. The employer's name is read once in GetPage
 * and decides both the header row and the closing note. A cancellation gets neither the forms
 * table nor the count of forms.
 */
#include "jmhz/JehlaDocumentPresenter.h"

#include "jmhz/JehlaHtmlBuilder.h"

namespace {

void AddHeaderRow(YJehlaHtmlBuilder* builder, const QString& label, const QString& value,
                  const QString& cssClass = QString())
{
    builder->Add(QStringLiteral("<tr>"));
    builder->AddText(QStringLiteral("<td>%s:</td>"), label);
    // The class is inserted raw, so it must come from the program and not from the report. Callers
    // pass a literal or the result of JehlaFormTypeStyleClass; without one the attribute is empty.
    builder->AddWithMode(QStringLiteral("<td class=\"%s\">"), TJehlaTextMode::Raw, cssClass);
    builder->AddText(QStringLiteral("<b>%s</b>"), value);
    builder->Add(QStringLiteral("</td>"));
    builder->Add(QStringLiteral("</tr>"));
}

// One cell of the forms table; an empty text shows the default.
void AddCell(YJehlaHtmlBuilder* builder, const QString& tag, const QString& text, const QString& cssClass = QString(),
             const QString& style = QString(), const QString& defaultText = QString())
{
    // Tag, class and style are formatted straight into the markup, so they too must be the
    // program's own values. Only the cell's text goes through AddText.
    builder->Add(PureFormat(QStringLiteral("<%s nowrap class=\"%s\" style=\"%s\">"), {tag, cssClass, style}));
    builder->AddText(QStringLiteral("%s"), text.isEmpty() ? defaultText : text);
    builder->Add(PureFormat(QStringLiteral("</%s>"), {tag}));
}

const QString RightAligned = QStringLiteral("text-align:right");
const QString Td = QStringLiteral("td");
const QString Th = QStringLiteral("th");

} // namespace

void TJehlaDocumentPresenter::GetPage(TJehlaBrowserPage& page)
{
    const PureRef<TJehlaHtmlBuilder> builder = PureNew<TJehlaHtmlBuilder>();
    const QString employerName = FDocument->GetEmployerName();
    builder->Add(QStringLiteral("<html>"));
    builder->AddHead(QString());
    builder->Add(QStringLiteral("<body>"));
    AddHeaderSection(builder.get(), employerName);
    if (FDocument->GetSubmissionType() != TJehlaFormType::Cancellation)
        AddFormsSection(builder.get());
    // The note belongs to the header row that shows "název nepředán (*)", so it depends on the
    // same test as that row.
    if (employerName.isEmpty()) {
        builder->Add(QStringLiteral(
            "<div class=\"SilverText\" style=\"margin-top:2em; margin-left:1%; margin-right:1%\">"));
        builder->AddText(
            QStringLiteral("%s"),
            QStringLiteral("(*) Název zaměstnavatele a jména zaměstnanců nejsou součástí standardních dat "
                           "předávaných úřadu. Mohou však být doplněny mzdovým programem, díky čemuž budou výpisy "
                           "výrazně přehlednější. Výrobce vašeho mzdového programu může kontaktovat Orbo a získat "
                           "informace o snadném začlenění těchto údajů."));
        builder->Add(QStringLiteral("</div>"));
    }
    builder->Add(QStringLiteral("</body>"));
    builder->Add(QStringLiteral("</html>"));
    // The page is assigned last: when a getter raises on an invalid header value, the caller's
    // page is left as it was.
    page = MakeBrowserPage(builder->GetHtml(), QStringLiteral(".html"), nullptr);
}

void TJehlaDocumentPresenter::AddHeaderSection(YJehlaHtmlBuilder* builder, const QString& employerName)
{
    builder->AddText(QStringLiteral("<div class=\"SectionTitle\">%s</div>"), QStringLiteral("Jednotné hlášení"));
    builder->Add(QStringLiteral("<table style=\"margin-left:1%\">"));
    if (employerName.isEmpty())
        AddHeaderRow(builder, QStringLiteral("Zaměstnavatel"), QStringLiteral("název nepředán (*)"),
                     QStringLiteral("SilverText"));
    else
        AddHeaderRow(builder, QStringLiteral("Zaměstnavatel"), employerName);
    AddHeaderRow(builder, QStringLiteral("Variabilní symbol"), FDocument->GetVariableSymbol());
    AddHeaderRow(builder, QStringLiteral("Období"), FDocument->GetSeason()->GetText());
    const TJehlaFormType type = FDocument->GetSubmissionType();
    AddHeaderRow(builder, QStringLiteral("Typ podání"), JehlaFormTypeNeuterWord(type), JehlaFormTypeStyleClass(type));
    if (type != TJehlaFormType::Cancellation) {
        // Employment forms come first, then the summary and insurance forms if there are any: 12
        // employments with both give "12 + 2", and with neither just "12".
        QString count = PureFormat(QStringLiteral("%d"), {FDocument->GetEmploymentCount()});
        if (const int unique = FDocument->GetUniqueComponentCount(); unique > 0)
            count += PureFormat(QStringLiteral(" + %d"), {unique});
        AddHeaderRow(builder, QStringLiteral("Počet formulářů"), count);
    }
    AddHeaderRow(builder, QStringLiteral("GUID podání"), FDocument->GetSubmissionGuid());
    builder->Add(QStringLiteral("</table>"));
}

void TJehlaDocumentPresenter::AddFormsSection(YJehlaHtmlBuilder* builder)
{
    // Kept in a local because every call of GetEmployments builds the whole list anew.
    const PureRef<YJehlaEmploymentList> employments = FDocument->GetEmployments();
    // Decided once for the whole table. Each row, the heading included, must add the same cells:
    // five, or six with the personal number. A column added to one kind of row has to be added to
    // all three.
    const bool personalNumbers = employments->HasPersonalNumbers();
    builder->AddText(QStringLiteral("<div class=\"SectionTitle\" style=\"margin-top:2em\">%s</div>"),
                     QStringLiteral("Formuláře v podání"));
    builder->Add(QStringLiteral("<table style=\"margin-left:1%\">"));
    builder->Add(QStringLiteral("<tr>"));
    AddCell(builder, Th, QStringLiteral("Formulář"));
    if (personalNumbers)
        AddCell(builder, Th, QStringLiteral("Os.č."), QString(), RightAligned);
    for (const QString& caption : {QStringLiteral("Typ"), QStringLiteral("IK MPSV (OIČ)"),
                                   QStringLiteral("Identifikátor PPV"), QStringLiteral("GUID formuláře")})
        AddCell(builder, Th, caption);
    builder->Add(QStringLiteral("</tr>"));

    const TJehlaFormType reportType = FDocument->GetSubmissionType();
    // Either of the two may be nil and then has no row. They are made from their kind alone and
    // carry no form type, so their rows show the type of the whole report.
    for (const PureRef<YJehlaComponent>& unique : {FDocument->GetSummary(), FDocument->GetEnsurance()}) {
        if (!unique)
            continue;
        builder->Add(QStringLiteral("<tr>"));
        AddCell(builder, Td, unique->GetCaption());
        if (personalNumbers)
            AddCell(builder, Td, QString());
        AddCell(builder, Td, JehlaFormTypeMasculineWord(reportType), JehlaFormTypeStyleClass(reportType));
        // Blank cells under the two identifiers and the form GUID, which these forms do not have
        // here; they keep the row as wide as the others.
        for (int i = 0; i < 3; ++i)
            AddCell(builder, Td, QString());
        builder->Add(QStringLiteral("</tr>"));
    }

    const QString noIdentifier = QStringLiteral("--");
    const int count = employments->GetCount();
    for (int i = 0; i < count; ++i) {
        const PureRef<YJehlaEmployment> employment = employments->GetEmployment(i);
        builder->Add(QStringLiteral("<tr>"));
        const QString name = employment->GetName();
        // A form without a name shows its caption with the mark (*) instead, so the first cell
        // still tells the rows apart from an empty line.
        AddCell(builder, Td, name.isEmpty() ? employment->GetCaption() + QStringLiteral(" (*)") : name);
        if (personalNumbers)
            AddCell(builder, Td, employment->GetPersonalNumber(), QString(), RightAligned);
        const TJehlaFormType type = employment->GetFormType();
        AddCell(builder, Td, JehlaFormTypeMasculineWord(type), JehlaFormTypeStyleClass(type));
        // A missing IK MPSV or PPV identifier shows as "--". The form GUID below has no such
        // default, so an empty one leaves its cell blank.
        AddCell(builder, Td, employment->GetIkMpsv(), QString(), QString(), noIdentifier);
        AddCell(builder, Td, employment->GetIdPpv(), QString(), QString(), noIdentifier);
        AddCell(builder, Td, employment->GetFormId());
        builder->Add(QStringLiteral("</tr>"));
    }
    builder->Add(QStringLiteral("</table>"));
}
