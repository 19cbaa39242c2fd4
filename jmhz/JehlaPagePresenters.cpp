/*
 * Fills browser pages about a report: one composed as HTML, the others raw XML passed through
 * untouched. The validation page is built from top to bottom in an HTML builder, in sections that
 * are opened and closed in pairs, with the found errors listed in the second. The remaining
 * presenters take the XML text of their object and share one helper that marks the page as XML.
 * JehlaIndentedXml stands apart from them and reformats such text for reading.
 */
#include "jmhz/JehlaPagePresenters.h"

#include "jmhz/JehlaErrorListing.h"
#include "jmhz/JehlaHtmlBuilder.h"
#include "jmhz/JehlaShipmentProtocol.h"
#include "jmhz/JehlaTexts.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString HtmlExtension = QStringLiteral(".html");
const QString XmlExtension = QStringLiteral(".xml");

// The XML goes into the Html field as it is; the extension is what tells it from a composed page.
// The handler is cleared so that a page object used before keeps none from its last content.
void SetRawPage(TJehlaBrowserPage& page, const QString& xml)
{
    page.Html = xml;
    page.Extension = XmlExtension;
    page.LinkHandler = nullptr;
}

} // namespace

// Leaves the content div open on return. Each call needs its CloseJehlaSection, or whatever
// follows ends up nested in this section.
void OpenJehlaSection(YJehlaHtmlBuilder* builder, const QString& title, bool bottomMargin)
{
    builder->AddText(QStringLiteral("<div class=\"SectionTitle\">%s</div>"), title);
    builder->Add(bottomMargin ? QStringLiteral("<div style=\"margin-left:1%; margin-bottom:3em\">")
                              : QStringLiteral("<div style=\"margin-left:1%\">"));
}

void CloseJehlaSection(YJehlaHtmlBuilder* builder)
{
    builder->Add(QStringLiteral("</div>"));
}

// The rejection verdict and the advice are fixed text, not derived from the protocol, so this page
// fits only a check that stopped the sending. Just the listing in the second section depends on
// the protocol and the report.
void TJehlaValidationProtocolPresenter::GetPage(TJehlaBrowserPage& page)
{
    const PureRef<TJehlaHtmlBuilder> builder = PureNew<TJehlaHtmlBuilder>();
    builder->Add(QStringLiteral("<html>"));
    builder->AddHead(QString());
    builder->Add(QStringLiteral("<body>"));
    OpenJehlaSection(builder.get(), QStringLiteral("Stav podání"));
    builder->Add(QStringLiteral("<ul><li class=\"Rejected\">"));
    builder->Add(QStringLiteral("<span >Podání bylo úřadem <b>zamítnuto</b> při kontrole před odesláním</span>"));
    builder->Add(QStringLiteral("</li></ul>"));
    builder->Add(PureFormat(
        QStringLiteral(
            "<p>Podání nemůže být odesláno, protože obsahuje závažné chyby. Nalezené chyby opravte ve mzdovém "
            "programu a poté proveďte nový export. Způsob podání zvolený úřadem pro měsíční hlášení, neumožňuje "
            "opravovat chyby přímo v programu %s (jak je obvyklé u jiných typů podání).<br><br>Při opravě chyb ve "
            "mzdovém programu věnujte <b>maximální pozornost</b> dotazům při odemykání celého podání a při "
            "odemýkání jednotlivých formulářů. Pečlivě rozlišujte mezi dotazem na přijetí/zamítnutí <i>podání jako "
            "celku</i> a dotazem na přijetí/zamítnutí <i>konkrétního formuláře</i>. Případným výběrem nesprávné "
            "volby při těchto dotazech dojde ke ztrátě návaznosti identifikátorů GUID a nemožnosti odeslat opravné "
            "podání.<p>"),
        {JehlaText(TJehlaText::ProgramShortTitle)}));
    CloseJehlaSection(builder.get());
    OpenJehlaSection(builder.get(), QStringLiteral("Zjištěné chyby"));
    // A local reference for the lambda to capture by value: the lookup then holds the document
    // itself and doesn't depend on this presenter.
    const PureRef<YJehlaDocument> document = FDocument;
    const PureRef<TJehlaErrorListingBuilder> listing = PureNew<TJehlaErrorListingBuilder>(
        [document](YJehlaLocator* locator) { return document->GetComponent(locator); });
    // Errors of the whole report come first, then those of its components, both through the same
    // listing builder.
    listing->AddErrors(FProtocol->GetErrors().get(), builder.get());
    listing->AddComponentReports(FProtocol->GetComponentReports().get(),
                                 FDocument->GetEmployments()->HasPersonalNumbers(), builder.get());
    CloseJehlaSection(builder.get());
    builder->Add(QStringLiteral("</body></html>"));
    page.Html = builder->GetHtml();
    page.Extension = HtmlExtension;
    page.LinkHandler = nullptr;
}

void TJehlaProcessingStatusPresenter::GetPage(TJehlaBrowserPage& page)
{
    SetRawPage(page, FStatus->GetXmlText());
}

void TJehlaDataSentencePresenter::GetPage(TJehlaBrowserPage& page)
{
    SetRawPage(page, FDocument->GetXmlText());
}

// GetNumber counts from zero, hence the added one: number 0 of 3 shows as " 1/3". A count of 0 or
// 1 leaves the bare caption.
QString TJehlaShipmentProtocolPresenter::GetCaption()
{
    const QString caption = QStringLiteral("Protokol podání");
    if (FReport->GetCount() <= 1)
        return caption;
    return caption + PureFormat(QStringLiteral(" %d/%d"), {FReport->GetNumber() + 1, FReport->GetCount()});
}

void TJehlaShipmentProtocolPresenter::GetPage(TJehlaBrowserPage& page)
{
    SetRawPage(page, FReport->GetProtocol()->GetXmlText());
}

// Copies the text token by token from a reader to a writer that does the indenting, two spaces a
// level.
QString JehlaIndentedXml(const QString& xml)
{
    QXmlStreamReader reader(xml);
    // Names stay as the text has them: no prefixes made up for namespaces.
    reader.setNamespaceProcessing(false);
    QString indented;
    QXmlStreamWriter writer(&indented);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    while (!reader.atEnd()) {
        reader.readNext();
        // The old line breaks and indentation arrive as whitespace-only text. Copied over, they
        // would mix with the writer's own. An element holding only spaces loses them too.
        if (reader.tokenType() == QXmlStreamReader::Characters && reader.isWhitespace())
            continue;
        // Start tags are written by hand, with prefixes as part of the name, because the reader
        // doesn't resolve namespaces here.
        if (reader.tokenType() == QXmlStreamReader::StartElement) {
            // Without namespace processing the declarations are attributes.
            writer.writeStartElement(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
        } else if (reader.tokenType() == QXmlStreamReader::EndElement) {
            writer.writeEndElement();
        } else if (reader.tokenType() != QXmlStreamReader::Invalid) {
            // Declarations, comments, text and the like are copied as they are. An Invalid token
            // means the reader met an error; it is left out and the loop ends.
            writer.writeCurrentToken(reader);
        }
    }
    // After an error the output is only the part read so far, so the whole original is returned
    // instead.
    return reader.hasError() ? xml : indented;
}
