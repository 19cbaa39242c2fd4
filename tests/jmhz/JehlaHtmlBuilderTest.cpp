/*
 * Checks the HTML text that the builder produces and the error listing made with it. The builder
 * appends piece by piece to one string, and the text mode of each call decides how the inserted
 * value is escaped. The listing builder writes into a builder handed to it: a plain list of
 * errors, or a table of component reports whose first column comes from a lookup function given at
 * construction. Expected strings are compared whole in most tests, so a change in attribute order
 * or spacing shows up as a failure.
 */
#include "jmhz/JehlaErrorListing.h"
#include "jmhz/JehlaHtmlBuilder.h"
#include "foundation/object/NullValues.h"
#include "tests/support/MachineSettingsOverride.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString FormA = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
// The link ends in a text fragment, which makes a browser scroll to the given words. The tests
// append the check number and an encoded " - ", so check 7 leads to the words "7 - ".
const QString Catalogue = QStringLiteral("https://vyvojari.test/api-list/jednotne-mesicni-hlaseni-zamestnavatelu/"
                                         "documentation/katalog-kontrol-mh#:~:text=");

TEST(JehlaHtmlBuilderTest, ModesEscapeOutsideTextAndKeepMarkup)
{
    // The sample holds each character that needs care: markup signs, quotes, spaces and a CR LF
    // pair, which has to become one <br> and not two.
    const QString text = QStringLiteral("a < b & \"c\"\r\nd e");
    const std::tuple<TJehlaTextMode, QString> cases[] = {
        {TJehlaTextMode::Raw, text},
        {TJehlaTextMode::Escaped, QStringLiteral("a &lt; b &amp; &quot;c&quot;<br>d e")},
        {TJehlaTextMode::Unbroken, QStringLiteral("a&nbsp;&lt;&nbsp;b&nbsp;&amp;&nbsp;&quot;c&quot;<br>d&nbsp;e")},
    };
    for (const auto& [mode, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(mode));
        const PureRef<TJehlaHtmlBuilder> builder = PureNew<TJehlaHtmlBuilder>();
        // Four ways of adding the same value go into one builder, and each must give the same
        // escaped text. The builder is new for each mode because calls append to what is already
        // there.
        builder->AddValue(mode, text);
        builder->AddWithMode(QStringLiteral("<i>%s</i>"), mode, text);
        builder->AddFormatWithMode(QStringLiteral("<b>%s</b>"), mode, {text, 7}, QStringLiteral("%s|%d"));
        builder->AddValueFormat(mode, QStringLiteral("%s%%"), {text});
        EXPECT_EQ(builder->GetHtml(), expected + QStringLiteral("<i>") + expected + QStringLiteral("</i><b>")
                                          + expected + QStringLiteral("|7</b>") + expected + u'%');
        EXPECT_EQ(builder->ToString(), builder->GetHtml());
    }
    // Add is raw, AddText escapes, and a format's "%%" is one percent sign.
    const PureRef<TJehlaHtmlBuilder> builder = PureNew<TJehlaHtmlBuilder>();
    builder->Add(QStringLiteral("<p>"));
    // Only the value is escaped; the surrounding format is taken as markup, and its doubled
    // percent sign comes out single.
    builder->AddText(QStringLiteral("<span style=\"width:100%%\">%s</span>"), QStringLiteral("<b>"));
    // The inner format is filled first and the whole result escaped afterwards, so its own
    // ampersand is escaped along with the value: "x>" and 3 give "x&gt; &amp; 3". The outer format
    // stays raw.
    builder->AddTextFormat(QStringLiteral("<u>%s</u>"), QStringLiteral("%s & %d"), {QStringLiteral("x>"), 3});
    EXPECT_EQ(builder->GetHtml(),
              QStringLiteral("<p><span style=\"width:100%\">&lt;b&gt;</span><u>x&gt; &amp; 3</u>"));
}

TEST(JehlaHtmlBuilderTest, HeadCarriesTheTitleOnlyWhenGivenAndTheStyleAfterIt)
{
    QFile css(QStringLiteral(":/FILE/JehlaPageCss"));
    // An assertion, because the expected strings are built from this resource. Looking for a known
    // class name in it then shows that the style sheet has content.
    ASSERT_TRUE(css.open(QIODevice::ReadOnly));
    const QString style = QString::fromUtf8(css.readAll());
    ASSERT_TRUE(style.contains(QStringLiteral(".SilverText")));
    const QString meta = QStringLiteral("<head><meta http-equiv=\"Content-Language\" content=\"cs\">"
                                        "<meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\">");
    // An empty title leaves out the title element altogether, and a given one is escaped. The
    // style block comes after the closing head tag. A resource name that cannot be found leaves
    // the style block empty and does not stop the page from being built.
    const std::tuple<QString, QString, QString> cases[] = {
        {QString(), QStringLiteral("JehlaPageCss"), meta + QStringLiteral("</head><style type=\"text/css\"><!--")
                                                        + style + QStringLiteral("--></style>")},
        {QStringLiteral("A & B"), QStringLiteral("JehlaPageCss"),
         meta + QStringLiteral("<title>A &amp; B</title></head><style type=\"text/css\"><!--") + style
             + QStringLiteral("--></style>")},
        {QString(), QStringLiteral("NoSuchCss"),
         meta + QStringLiteral("</head><style type=\"text/css\"><!----></style>")},
    };
    for (const auto& [title, resource, expected] : cases) {
        SCOPED_TRACE(resource.toStdString() + ' ' + title.toStdString());
        const PureRef<TJehlaHtmlBuilder> builder = PureNew<TJehlaHtmlBuilder>(resource);
        builder->AddHead(title);
        EXPECT_EQ(builder->GetHtml(), expected);
    }
}

PureRef<YJehlaProcessingErrorList> Errors(std::initializer_list<PureRef<YJehlaProcessingError>> errors)
{
    const PureRef<TJehlaProcessingErrorList> list = PureNew<TJehlaProcessingErrorList>();
    for (const PureRef<YJehlaProcessingError>& error : errors)
        list->Add(error.get());
    return list;
}

PureRef<YJehlaProcessingError> Error(const QString& text, int code, TJehlaErrorKind kind)
{
    return PureNew<TJehlaProcessingError>(text, code, kind);
}

// AddErrors is given plain errors without locators, so a lookup that finds no component is enough
// here.
QString ListedErrors(YJehlaProcessingErrorList* errors)
{
    const PureRef<TJehlaHtmlBuilder> builder = PureNew<TJehlaHtmlBuilder>();
    PureNew<TJehlaErrorListingBuilder>([](YJehlaLocator*) { return PureRef<YJehlaComponent>(); })
        ->AddErrors(errors, builder.get());
    return builder->GetHtml();
}

TEST(JehlaErrorListingTest, ErrorItemsLinkTheirChecksOrShowTheirCodes)
{
    const MachineSettingsOverride settings(
        QVariantMap{{QStringLiteral("Software/Orbo/Dokalis/Jehla/DeveloperSiteUrl"), QStringLiteral("https://vyvojari.test")}});
    const QString link = QStringLiteral("(<a href=\"") + Catalogue;
    const QString title = QStringLiteral("%20%2D%20\" title=\"Podrobný popis chyby\">");
    // A code with a check number gets a link showing that number: 40007 shows 7 and 20015 shows
    // 15. Code 15 has no check number, so the code itself appears in grey without a link. With
    // neither code nor known kind the grey span stays empty, and a known kind alone is still
    // named. Full stops at the end of the text are dropped, one or three alike, because the
    // bracketed part follows in the same sentence.
    const std::tuple<PureRef<YJehlaProcessingError>, QString> cases[] = {
        {Error(QStringLiteral("Chybí datum."), 40007, TJehlaErrorKind::Permeable),
         QStringLiteral("<li>Chybí datum ") + link + u'7' + title + QStringLiteral("propustná&nbsp;chyba:&nbsp;7</a>)</li>")},
        {Error(QStringLiteral("Špatné <IČ> & jméno"), 20015, TJehlaErrorKind::Impermeable),
         QStringLiteral("<li>Špatné &lt;IČ&gt; &amp; jméno ") + link + QStringLiteral("15") + title
             + QStringLiteral("nepropustná&nbsp;chyba:&nbsp;15</a>)</li>")},
        {Error(QStringLiteral("Neznámý kód"), 15, TJehlaErrorKind::Impermeable),
         QStringLiteral("<li>Neznámý kód <span class=\"GrayText\">(nepropustná&nbsp;chyba:&nbsp;15)</span></li>")},
        {Error(QStringLiteral("Bez kódu"), NullInteger, TJehlaErrorKind::Unknown),
         QStringLiteral("<li>Bez kódu <span class=\"GrayText\"></span></li>")},
        {Error(QStringLiteral("Bez kódu"), NullInteger, TJehlaErrorKind::Permeable),
         QStringLiteral("<li>Bez kódu <span class=\"GrayText\">(propustná&nbsp;chyba)</span></li>")},
        {Error(QStringLiteral("Pokračuje..."), 7, TJehlaErrorKind::Unknown),
         QStringLiteral("<li>Pokračuje <span class=\"GrayText\">(chyba:&nbsp;7)</span></li>")},
    };
    for (const auto& [error, expected] : cases) {
        SCOPED_TRACE(error->GetText().toStdString());
        EXPECT_EQ(ListedErrors(Errors({error}).get()),
                  QStringLiteral("<ul style=\"margin-bottom:2em\">") + expected + QStringLiteral("</ul>"));
    }
    // No errors give no output at all, not an empty list element.
    EXPECT_EQ(ListedErrors(Errors({}).get()), QString());
}

TEST(JehlaErrorListingTest, WithoutTheCatalogueTheCheckShowsWithoutALink)
{
    const MachineSettingsOverride settings(QVariantMap{});
    // Without a site address the catalogue address is empty. The check number is still worked out,
    // 40007 giving 7, but it appears as plain text without the grey span used for codes that have
    // no check.
    EXPECT_EQ(JehlaCheckCatalogueUrl(), QString());
    EXPECT_EQ(ListedErrors(Errors({Error(QStringLiteral("Chybí datum"), 40007, TJehlaErrorKind::Permeable)}).get()),
              QStringLiteral("<ul style=\"margin-bottom:2em\"><li>Chybí datum (propustná&nbsp;chyba:&nbsp;7)</li></ul>"));
}

PureRef<YJehlaEmployment> Employment(const QString& name, const QString& ikMpsv, const QString& idPpv)
{
    TJehlaEmploymentFields fields;
    fields.FormId = FormA;
    fields.FormType = TJehlaFormType::Regular;
    fields.Name = name;
    // The "<" shows whether the personal number is escaped on its way into the table cell.
    fields.PersonalNumber = QStringLiteral("12<3");
    fields.IkMpsv = ikMpsv;
    fields.IdPpv = idPpv;
    return PureNew<TJehlaEmployment>(fields);
}

QString ComponentTable(const PureRef<YJehlaComponent>& component, int reportCount, bool showPersonalNumber)
{
    const PureRef<TJehlaComponentReportList> reports = PureNew<TJehlaComponentReportList>();
    // The first report is rejected and later ones are partially accepted, so rows can be told
    // apart by their class. The reports carry the same locator, and each still gets its own row.
    for (int index = 0; index < reportCount; ++index)
        reports->Add(PureNew<TJehlaComponentReport>(
                         TJehlaLocator::CreateWithId(TJehlaComponentKind::Employment, FormA),
                         Errors({Error(QStringLiteral("Chyba."), 15, TJehlaErrorKind::Permeable)}),
                         index == 0 ? TJehlaComponentResult::Rejected : TJehlaComponentResult::PartiallyAccepted,
                         QStringLiteral("Formulář byl <b>zamítnut</b>"))
                         .get());
    const PureRef<TJehlaHtmlBuilder> builder = PureNew<TJehlaHtmlBuilder>();
    PureNew<TJehlaErrorListingBuilder>([component](YJehlaLocator* locator) {
        // The lookup receives the report's own locator; a wrong id fails here, not in the HTML
        // comparison.
        EXPECT_EQ(locator->GetId(), FormA);
        return component;
    })->AddComponentReports(reports.get(), showPersonalNumber, builder.get());
    return builder->GetHtml();
}

TEST(JehlaErrorListingTest, ComponentCellsShowTheFoundComponentOrTheLocator)
{
    const QString titled = QStringLiteral("<span title=\"GUID: ") + FormA + QStringLiteral("\">");
    const QString silver = QStringLiteral("<br><span class=\"SilverText\" style=\"font-size:85%\">IDPPV: P&amp;7</span>");
    // The name comes first. Without one, the cell shows the kind's caption with IkMpsv in
    // brackets, or the caption alone when that is empty too. IdPpv adds a second line in small
    // print. A component that is unique of its kind shows only the kind's text, without the GUID
    // title, and when the lookup finds nothing the locator's own caption stands in.
    const std::tuple<const char*, PureRef<YJehlaComponent>, QString> cases[] = {
        {"named", Employment(QStringLiteral("Nováková <Jana>"), QStringLiteral("IK1"), QString()),
         titled + QStringLiteral("Nováková &lt;Jana&gt;</span>")},
        {"nameless", Employment(QString(), QStringLiteral("IK&1"), QString()),
         titled + QStringLiteral("Zaměstnání (OIČ: IK&amp;1)</span>")},
        {"nameless without OIČ", Employment(QString(), QString(), QString()),
         titled + QStringLiteral("Zaměstnání</span>")},
        {"with IDPPV", Employment(QStringLiteral("Novák"), QString(), QStringLiteral("P&7")),
         titled + QStringLiteral("Novák") + silver + QStringLiteral("</span>")},
        {"unique", PureNew<TJehlaUniqueComponent>(TJehlaComponentKind::Summary),
         JehlaComponentKindText(TJehlaComponentKind::Summary)},
        {"none", PureRef<YJehlaComponent>(), QStringLiteral("Zaměstnání ") + FormA},
    };
    for (const auto& [name, component, cell] : cases) {
        SCOPED_TRACE(name);
        // The report's text keeps its <b> markup, while names and numbers in the component cell
        // are escaped. That text is the first list item and carries the result as its class; the
        // errors follow as further items.
        EXPECT_EQ(ComponentTable(component, 1, false),
                  QStringLiteral("<table class=\"ComponentReports\"><tr><th nowrap>Formulář</th>"
                                 "<th nowrap style=\"padding-left:1ex\">Popis chyb</th></tr>"
                                 "<tr><td nowrap style=\"padding-top:2px\">")
                      + cell
                      + QStringLiteral("</td><td style=\"padding-top:2px\"><ul><li class=\"Rejected\">"
                                       "Formulář byl <b>zamítnut</b></li><li>Chyba <span class=\"GrayText\">"
                                       "(propustná&nbsp;chyba:&nbsp;15)</span></li></ul></td></tr></table>"));
    }
}

TEST(JehlaErrorListingTest, OnlyTheFirstRowIsPaddedAndThePersonalNumberAlignsRight)
{
    const QString html = ComponentTable(Employment(QStringLiteral("Novák"), QString(), QString()), 2, true);
    EXPECT_TRUE(html.startsWith(QStringLiteral("<table class=\"ComponentReports\"><tr><th nowrap>Formulář</th>"
                                               "<th nowrap style=\"text-align:right\">Os.č.</th>"
                                               "<th nowrap style=\"padding-left:1ex\">Popis chyb</th></tr>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td nowrap style=\"padding-top:2px\"><span")));
    EXPECT_TRUE(html.contains(
        QStringLiteral("<td nowrap style=\"padding-top:2px; text-align:right\">12&lt;3</td><td style=\"padding-top:2px\">"
                       "<ul><li class=\"Rejected\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td nowrap style=\"\"><span")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td nowrap style=\"text-align:right\">12&lt;3</td><td style=\"\">"
                                             "<ul><li class=\"PartiallyAccepted\">")));
    // The first row has three cells with the personal number shown, and each has the top padding
    // once. A fourth match would mean that the second row is padded too.
    EXPECT_EQ(html.count(QStringLiteral("padding-top:2px")), 3);
    // Without an employment the personal-number cell stays empty.
    EXPECT_TRUE(ComponentTable(PureRef<YJehlaComponent>(), 1, true)
                    .contains(QStringLiteral("<td nowrap style=\"padding-top:2px; text-align:right\"></td>")));
}

} // namespace
