// The employer-report pages' handling of outside texts: an authority's or a
// report's text put into a page escaped, with or without breaks, never opens
// or closes an element other than the line break, nor an attribute; the raw
// XML shown as text is indented once and for all (indenting it again changes
// nothing) and a text that is no XML stays as it stands.
//
// Input: the text.

#include "FuzzSupport.h"

#include "jmhz/JehlaHtmlBuilder.h"
#include "jmhz/JehlaPagePresenters.h"

#include <QXmlStreamReader>

namespace {

void CheckEscaped(const QString& text)
{
    for (const TJehlaTextMode mode : {TJehlaTextMode::Escaped, TJehlaTextMode::Unbroken}) {
        QString html = JehlaTextInMode(text, mode);
        html.remove(QStringLiteral("<br>"));
        if (html.contains(u'<') || html.contains(u'>') || html.contains(u'"'))
            FuzzFailure("an escaped text carries no markup", text);
        if (mode == TJehlaTextMode::Unbroken && html.contains(u' '))
            FuzzFailure("an unbroken text has no blank", text);
    }
}

void CheckIndented(const QString& xml)
{
    const QString indented = JehlaIndentedXml(xml);
    // Read as the pages read it: names as they stand, no namespaces checked.
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError()) {
        if (indented != xml)
            FuzzFailure("a text that is no XML stays as it stands", xml);
        return;
    }
    if (JehlaIndentedXml(indented) != indented)
        FuzzFailure("indented XML stays as it is", xml);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(FuzzInput(data, size));
    CheckEscaped(text);
    CheckIndented(text);
    return 0;
}
