/*
 * Builds the documents and pages that the bomes tests work on. Records go through
 * LoadBomesDocument, which wraps them in the form's XML, to LoadBomesBytes, which parses them and
 * loads them into a document made with the one shared test kind. TBomesPage then shows such a
 * document on a blank that reads its codes from the fixture lists.
 */
#include "tests/kinds/tax/bomes/BomesPages.h"

#include "foundation/xml/MsXml.h"
#include "tests/kinds/tax/TaxGolden.h"

PureRef<TKindFactory> BomesTestKind()
{
    // Documents are handed the raw pointer only, so this static reference keeps the factory alive
    // between tests.
    static const PureRef<TKindFactory> kind = PureNew<TBomesKind2014>(BomesKindRows()[2]);
    return kind;
}

PureRef<TBomesDocument2014> LoadBomesBytes(const QByteArray& bytes)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    // Throwing ends the test at a broken fixture instead of letting it go on with an empty
    // document.
    if (!xml.LoadBytes(bytes))
        throw EXmlParseError(QStringLiteral("The test application is no XML."));
    PureRef<TBomesDocument2014> document = PureNew<TBomesDocument2014>(BomesTestKind().get());
    document->LoadXml(xml);
    return document;
}

PureRef<TBomesDocument2014> LoadBomesDocument(const QString& records)
{
    return LoadBomesBytes((QStringLiteral("<Pisemnost><DPZMB1>") + records + QStringLiteral("</DPZMB1></Pisemnost>"))
                              .toUtf8());
}

const TXmlDictionary& BomesFixtureDictionary()
{
    // A workplace's foreignKey is the key of its office: 2108 belongs to 452 and 2001 to 451.
    static const TXmlDictionary dictionary = FixtureDictionaryOf(
        "<Group name=\"ufo2013\"><Entry key=\"451\" value=\"Hlavní město Prahu\"/>"
        "<Entry key=\"452\" value=\"Středočeský kraj\"/></Group>"
        "<Group name=\"pracUfo2013\"><Entry key=\"2001\" foreignKey=\"451\" value=\"Prahu 1\"/>"
        "<Entry key=\"2108\" foreignKey=\"452\" value=\"Kladně\"/></Group>"
        "<Group name=\"ZastKod2010\"><Entry key=\"1\" value=\"zákonný zástupce\"/>"
        "<Entry key=\"4b\" value=\"fyzická osoba daňový poradce nebo advokát\"/></Group>"
        "<Group name=\"daneFU2014\"><Entry key=\"11\" value=\"daň z příjmů\"/>"
        "<Entry key=\"12\" value=\"daň z přidané hodnoty\"/></Group>"
        "<Group name=\"celniUrady2014\"><Entry key=\"1\" value=\"Celní úřad pro Prahu\"/></Group>"
        "<Group name=\"daneCU2014\"><Entry key=\"1\" value=\"clo\"/></Group>");
    return dictionary;
}

// The document is copied into the base, not moved, because the same argument list also calls
// GetDocumentLocation on it and C++ does not fix the order in which arguments are evaluated.
TBomesPage::TBomesPage(PureRef<TBomesDocument2014> document)
    : TTaxPage(document, document->GetDocumentLocation(), &RegisterBomesKinds, [](TBomesBlank2014& page) {
          page.SetDictionary(BomesFixtureDictionary());
      })
{
}
