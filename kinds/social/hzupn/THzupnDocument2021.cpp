/*
 * Describes the report to its base class: the element names, the paths of the person, employer and
 * office, and the values copied to a new form. The template and the page class are the only parts
 * that vary by period, so they arrive through the constructor. On top of the base class the
 * document dates new forms, refuses files whose work table has more rows than the page, and marks
 * a corrective report in the subtitle.
 */
#include "kinds/social/hzupn/THzupnDocument2021.h"

#include "foundation/object/Pure.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/hzupn/HzupnKinds.h"
#include "kinds/social/hzupn/THzupnBlank2021.h"
#include "store/FilingServices.h"

#include <QDate>

namespace {

TCsszTemplateLayout HzupnLayout(const QString& templateName, const TPureObjectClass* pageClass)
{
    TCsszTemplateLayout layout;
    layout.Root = QStringLiteral("PodaniHZUPN");
    layout.FormElement = QStringLiteral("FormularHZUPN");
    layout.NamespaceName = QStringLiteral("HZUPN 2020 and 2021");
    layout.TemplateName = templateName;
    layout.EnvelopeType = QStringLiteral("HZUPN20");
    layout.MessageClass = QStringLiteral("CSSZ_NEM_PRI");
    layout.SenderMode = smXmlAndHtml;
    layout.OrderAttribute = QStringLiteral("poradoveCislo");
    layout.PageClass = pageClass;
    layout.SurnamePath = QStringLiteral("pojistenec/prijmeni");
    layout.FirstNamePath = QStringLiteral("pojistenec/jmeno");
    layout.SubjectNamePath = QStringLiteral("zamestnani/nazevZamestnavatel");
    layout.SubjectIdPath = QStringLiteral("zamestnani/variabilniSymbol");
    layout.OfficePath = QStringLiteral("dokument/kodOSSZ");
    // Report type, office and employer are carried over; the insured person's data and the work
    // rows are not in the list, so nothing here copies them from one person's form to the next.
    layout.CopiedToNewForm = {QStringLiteral("dokument/hlasZamest"),
                              QStringLiteral("dokument/hlasOsoby"),
                              QStringLiteral("dokument/kodOSSZ"),
                              QStringLiteral("dokument/nazevOSSZ"),
                              QStringLiteral("zamestnani/nazevZamestnavatel"),
                              QStringLiteral("zamestnani/ICZamestnavatel"),
                              QStringLiteral("zamestnani/variabilniSymbol")};
    return layout;
}

} // namespace

THzupnDocument2021::THzupnDocument2021(TKindFactory* kind)
    : THzupnDocument2021(kind, HzupnTemplate2021, PureClassOf<THzupnBlank2021>())
{
}

THzupnDocument2021::THzupnDocument2021(TKindFactory* kind, const QString& templateName,
                                       const TPureObjectClass* pageClass)
    : TCsszTemplateDocument(kind, HzupnLayout(templateName, pageClass))
{
}

void THzupnDocument2021::FillNewForm(const TXmlNode& form)
{
    // Create makes the element if the form lacks it. The date is the computer's local one, written
    // like 2021-11-05.
    XmlSelectNode(form, QStringLiteral("dokument/datumVystaveni"), TXmlSelectMode::Create)
        .SetText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

void THzupnDocument2021::LoadXml(const TXmlDocument& document)
{
    // The rows are counted before the base class loads the document, so a file that is refused
    // here never reaches it. A document without a root skips the count and is left to the base
    // class.
    if (const TXmlNode root = document.DocumentElement()) {
        int number = 0;
        for (TXmlNode form = root.FirstChild(); form; form = form.NextSibling()) {
            if (form.NodeType() != TXmlNodeType::Element || form.LocalName() != u"FormularHZUPN")
                continue;
            // Counts form elements only, from 1, so the number in the message is the form's place
            // among the forms and not among all children.
            ++number;
            // Matching by local-name() makes the query independent of prefixes and namespaces.
            // Empty rows count as well, since each takes a row of the page: 8 filled and 3 empty
            // ones make 11, which exceeds 10 and throws.
            const int rows = static_cast<int>(
                form.SelectNodes(QStringLiteral("*[local-name()='praceVeDnech']/*[local-name()='interval' or "
                                                "local-name()='meta_empty_interval']"))
                    .size());
            if (rows > THzupnBlank2021::IntervalCount)
                throw EDocumentLimitsExceeded::CreateFmt(
                    QStringLiteral("Tabulka \"Práce ve dnech\" na formuláři %d má více řádků (%d) než je "
                                   "podporováno programem (%d)."),
                    {number, rows, THzupnBlank2021::IntervalCount});
        }
    }
    TCsszTemplateDocument::LoadXml(document);
}

QString THzupnDocument2021::GetSubtitle()
{
    const QString subtitle = TCsszTemplateDocument::GetSubtitle();
    const QList<TXmlNode> forms = Forms();
    // The size is tested first, so front() is not called on an empty list. A document with several
    // forms gets no suffix, even if each of them is corrective.
    if (forms.size() == 1 && XmlGetText(forms.front(), QStringLiteral("dokument/opravnePodani")) == u"A")
        return JoinNonEmpty(subtitle, QStringLiteral(" - "), QStringLiteral("opravné"));
    return subtitle;
}
