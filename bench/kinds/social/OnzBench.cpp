// The employment notices. A large employer's filing of 1,500 forms loaded
// (the forms sorted by their captions) and saved, beside a bare libxml2
// parse and serialisation of the same file. A form of 35 pension periods and
// nine 2 MB attachments stored by its page (the form rebuilt from the
// template, the controls' and the lines' writes, the pruning), beside the
// same element writes through the XML helpers. And the golden filing of
// 4.2022 loaded, checked and saved beside the one of 7.2024: the older
// period is the newer page with a derived layout and its own table of checks.

#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/FormPages.h"
#include "filing/kinds/KindDocument.h"
#include "filing/kinds/TKindFactory.h"
#include "formengine/BlankPageClasses.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/onz/OnzKinds.h"
#include "kinds/social/onz/TOnzBlank2022.h"
#include "kinds/social/onz/TOnzDocument2024.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

// Times employment notices being loaded, checked, stored and saved, against libxml2 or the bare
// XML helpers. The first call here registers the pages and makes a kind for each of OnzKindRows();
// later calls only pick by row, and at() throws for a row that does not exist. TShownForm carries
// a text through document and location to a shown page, and the storing benchmarks and
// LoadCheckAndSave build on it. The large filing goes without a page, straight from XML into the
// document and back to bytes.
const PureRef<TKindFactory>& Kind(std::size_t row)
{
    static const std::vector<PureRef<TKindFactory>> kinds = [] {
        RegisterOnzPages();
        RegisterFormPages();
        std::vector<PureRef<TKindFactory>> made;
        for (const TKindRow& each : OnzKindRows())
            made.push_back(MakeOnzKind(each));
        return made;
    }();
    return kinds.at(row);
}

// Picked by position, so it depends on the order of OnzKindRows(); the same goes for Kind2022.
const PureRef<TKindFactory>& Kind2024()
{
    return Kind(1);
}

const PureRef<TKindFactory>& Kind2022()
{
    return Kind(2);
}

QByteArray LargeFiling()
{
    // Composed once; returning it by value only shares the data, as QByteArray copies on write.
    static const QByteArray text = []() -> QByteArray {
        static const char* const Surnames[] = {"Novák", "Svoboda", "Dvořák", "Černý",  "Procházka",
                                               "Kučera", "Veselý", "Horák",  "Němec",  "Marek"};
        QByteArray forms;
        for (int i = 0; i < 1500; ++i)
            forms += "<employee act=\"1\" fro=\"2024-08-01\" dep=\"220\" dat=\"2024-08-02\"><client bno=\"7801010019\">"
                     "<name sur=\"" +
                     QByteArray(Surnames[(i * 7) % 10]) + "\" fir=\"Jan" + QByteArray::number(i % 97) +
                     "\"/><birth dat=\"1978-01-01\" nam=\"Novák\" cit=\"Benešov\"/><stat mal=\"M\" cnt=\"CZ\"/>"
                     "<adr str=\"Krátká\" num=\"3\" cit=\"Benešov\" pos=\"25601\" pnu=\"25601\" cnt=\"CZ\"/></client>"
                     "<comp nam=\"Stavby Brno s.r.o.\" id=\"25596641\" vs=\"1234567890\"/><job fro=\"2024-08-01\" "
                     "rel=\"1\" per=\"CZ\"/><insh cnr=\"111\"/><unemplcomp typeempl=\"1\"><pensionperiod "
                     "fro=\"2000-01-01\" to=\"2004-12-31\"/></unemplcomp></employee>";
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ONZ xmlns=\"http://schemas.cssz.cz/ONZ2022\" "
               "version=\"1.3\">" +
               forms + "</ONZ>";
    }();
    return text;
}

void BM_OnzLoadAndSave1500(benchmark::State& state)
{
    // Converted outside the loop because LoadXml is given a QString; the decoding from UTF-8 is
    // therefore not part of the time.
    const QString text = QString::fromUtf8(LargeFiling());
    for (auto _ : state) {
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(text);
        const PureRef<TOnzDocument2024> document = PureNew<TOnzDocument2024>(Kind2024().get());
        document->LoadXml(xml);
        // Must come before SaveToBytes, which writes the tree as it stands at that moment.
        document->PrepareForSave();
        benchmark::DoNotOptimize(document->Xml().SaveToBytes().size());
    }
}
BENCHMARK(BM_OnzLoadAndSave1500)->Unit(benchmark::kMillisecond);

void BM_BareParseAndSerialise1500(benchmark::State& state)
{
    // Binding the returned temporary to a const reference keeps it alive to the end of the
    // function.
    const QByteArray& text = LargeFiling();
    for (auto _ : state) {
        // XML_PARSE_NOBLANKS drops text nodes of mere white space and XML_PARSE_NONET forbids
        // network access while parsing.
        xmlDocPtr document = xmlReadMemory(text.constData(), static_cast<int>(text.size()), nullptr, "UTF-8",
                                           XML_PARSE_NONET | XML_PARSE_NOBLANKS);
        xmlChar* saved = nullptr;
        int size = 0;
        xmlDocDumpMemory(document, &saved, &size);
        benchmark::DoNotOptimize(size);
        // The text and the tree are allocated by libxml2 and belong to the caller, so both are
        // freed in each round.
        xmlFree(saved);
        xmlFreeDoc(document);
    }
}
BENCHMARK(BM_BareParseAndSerialise1500)->Unit(benchmark::kMillisecond);

// One form of 35 pension periods and nine attachments of 2 MB, shown.
template <class Doc, class Blank>
struct TShownForm
{
    // Loads the text and shows its first form; further forms in the text would be loaded but not
    // shown. The page comes last, as it needs a location, which in turn needs a loaded document.
    TShownForm(const PureRef<TKindFactory>& kind, const QString& text)
    {
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(text);
        Document = CreateKindDocument<Doc>(*kind);
        Document->LoadXml(xml);
        Location = Document->GetLocationList(lmContents, nullptr)->GetItem(0)->CopyLocation();
        Page = PureNew<Blank>();
        Page->ShowLocation(Location.get());
    }
    // Members are destroyed in reverse order: the page first, then the location, and the document
    // last.
    PureRef<Doc> Document;
    PureRef<YLocation> Location;
    PureRef<Blank> Page;
};

QString FullForm()
{
    // The 2 MB start uninitialised, and the loop below writes every byte.
    QByteArray bytes(2097152, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 131) % 251);
    // 2097152 bytes become 2796204 characters, the last one padding, so the nine attachments add
    // some 25 million characters to the form.
    const QString data = QString::fromLatin1(bytes.toBase64());
    QString periods;
    // Whole years from 1980 to 2014, one per period.
    for (int i = 0; i < 35; ++i)
        periods += QStringLiteral("<pensionperiod fro=\"%1-01-01\" to=\"%1-12-31\"/>").arg(1980 + i);
    QString attachs;
    // The number fills both %1 markers first; the long data goes in last, so no later arg call has
    // to scan it.
    for (int i = 1; i <= 9; ++i)
        attachs += QStringLiteral("<attach name=\"sken%1.pdf\" data=\"%2\" desc=\"Sken %1\"/>").arg(i).arg(data);
    return QStringLiteral("<ONZ version=\"1.3\"><employee act=\"2\" dep=\"220\" dat=\"2024-09-02\"><client "
                          "bno=\"7801010019\"><name sur=\"Novák\" fir=\"Jan\"/><birth dat=\"1978-01-01\"/></client>"
                          "<comp nam=\"Firma\" vs=\"1234567890\"/><job fro=\"2024-08-01\" to=\"2024-08-31\"/>"
                          "<unemplcomp>%1</unemplcomp><attachs>%2</attachs></employee></ONZ>")
        .arg(periods, attachs);
}

void BM_OnzStoreFullPage(benchmark::State& state)
{
    // Loaded and shown once, so the loop times SaveData alone, repeated on the same page and form.
    TShownForm<TOnzDocument2024, TOnzBlank2024> form(Kind2024(), FullForm());
    for (auto _ : state)
        form.Page->SaveData();
}
BENCHMARK(BM_OnzStoreFullPage)->Unit(benchmark::kMillisecond);

// Every attribute the page writes, by its path below the form.
QList<std::pair<QString, QString>> WrittenAttributes(const TXmlNode& element, const QString& path)
{
    // Collects depth first, with path ending in a slash below the form: the form's own attribute
    // becomes @act, and the surname becomes client/name/@sur. XmlSelectNode can take these paths
    // as they are.
    QList<std::pair<QString, QString>> written;
    for (const TXmlNode& attribute : element.SelectNodes(QStringLiteral("@*")))
        written.append({path + u'@' + attribute.NodeName(), attribute.Text()});
    // Text nodes are passed over. The attachs and pensionperiod elements are left out because the
    // benchmark handles them apart: periods share one path and would overwrite each other, and
    // attachments keep their data.
    for (TXmlNode child = element.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element && child.NodeName() != u"attachs" &&
            child.NodeName() != u"pensionperiod")
            written += WrittenAttributes(child, path + child.NodeName() + u'/');
    return written;
}

// The same writes as the page's store: the form's elements made anew, each
// attribute set, a line element per period and each description.
void BM_OnzStoreFullPageXmlHelpers(benchmark::State& state)
{
    TShownForm<TOnzDocument2024, TOnzBlank2024> form(Kind2024(), FullForm());
    // Stored once beforehand, so that the node and the paths taken next reflect what the page
    // leaves behind, not the text it was loaded from.
    form.Page->SaveData();
    TXmlNode element = form.Location->GetNode();
    TXmlDocument owner = XmlOwnerDocument(element);
    // Gathered before the loop, since each round deletes the elements these values were read from.
    const QList<std::pair<QString, QString>> written = WrittenAttributes(element, QString());
    for (auto _ : state) {
        // The attachments stay in place through the clearing below, so their data is neither
        // copied nor written again.
        const TXmlNode attachs = element.SelectSingleNode(QStringLiteral("attachs"));
        for (TXmlNode child = element.FirstChild(); child;) {
            // Fetched before the removal, because a removed child no longer leads to its former
            // sibling.
            const TXmlNode next = child.NextSibling();
            if (child != attachs)
                element.RemoveChild(child);
            child = next;
        }
        // Create makes the missing elements along a path: client/name/@sur brings back client and
        // name, and client/name/@fir then finds them. The form's own attributes were not removed
        // and are simply set again.
        for (const auto& [path, value] : written)
            XmlSelectNode(element, path, TXmlSelectMode::Create).SetText(value);
        // Either restored by one of the paths above or made here. As the old element was removed
        // with its periods, the 35 appended below do not pile up from round to round.
        TXmlNode unemplcomp = XmlSelectNode(element, QStringLiteral("unemplcomp"), TXmlSelectMode::Create);
        for (int i = 0; i < 35; ++i) {
            TXmlNode period = unemplcomp.AppendChild(owner.CreateElement(QStringLiteral("pensionperiod")));
            period.SetAttribute(QStringLiteral("fro"), QStringLiteral("%1-01-01").arg(1980 + i));
            period.SetAttribute(QStringLiteral("to"), QStringLiteral("%1-12-31").arg(1980 + i));
        }
        // Only the description is set on the nine attachments, after everything else has been
        // rebuilt.
        for (TXmlNode attach : element.SelectNodes(QStringLiteral("attachs/attach")))
            attach.SetAttribute(QStringLiteral("desc"), QStringLiteral("Sken"));
    }
}
BENCHMARK(BM_OnzStoreFullPageXmlHelpers)->Unit(benchmark::kMillisecond);

// The filing of the suites' golden files: one form of an ended employment
// with three periods and two attachments, of the period's version.
QString GoldenFiling(const QString& version)
{
    return QStringLiteral(
               "<ONZ xmlns=\"http://schemas.cssz.cz/ONZ2022\" version=\"%1\"><employee act=\"2\" dep=\"220\" "
               "dat=\"2024-09-02\"><client bno=\"7801010019\"><name sur=\"Novák\" fir=\"Jan\"/><birth "
               "dat=\"1978-01-01\" nam=\"Novák\" cit=\"Benešov\"/><stat mal=\"M\" cnt=\"CZ\"/><adr str=\"Krátká\" "
               "num=\"3\" cit=\"Benešov\" pos=\"25601\" pnu=\"25601\" cnt=\"CZ\"/></client><comp nam=\"Firma, "
               "s.r.o.\" id=\"12345678\" vs=\"1234567890\"/><job fro=\"2024-08-01\" to=\"2024-08-31\" rel=\"1\" "
               "per=\"CZ\"/><insh cnr=\"111\"/><unemplcomp typeempl=\"1\" avgmonear=\"28500\" belong=\"N\" "
               "fullpay=\"N\"><pensionperiod fro=\"2000-01-01\" to=\"2004-12-31\"/><pensionperiod "
               "fro=\"2005-02-01\"/><pensionperiod fro=\"2010-09-01\" to=\"2024-08-31\"/></unemplcomp><attachs>"
               "<attach name=\"smlouva.pdf\" data=\"JVBERi0xLjQK\" desc=\"Pracovní smlouva\"/><attach "
               "name=\"zapocet.xlsx\" data=\"UEsDBBQAAAAIAA==\" desc=\"\"/></attachs></employee></ONZ>")
        .arg(version);
}

// One full round per iteration, including the parse and the making of document and page. The kind,
// the Blank type and the version must belong to the same period, as nothing here checks that they
// match.
template <class Doc, class Blank>
void LoadCheckAndSave(benchmark::State& state, const PureRef<TKindFactory>& kind, const QString& version)
{
    const QString text = GoldenFiling(version);
    for (auto _ : state) {
        TShownForm<Doc, Blank> form(kind, text);
        TDocumentReportList reports;
        form.Page->VerifyPage(reports, QString());
        // Writes the page's values into the document, so it has to come before PrepareForSave and
        // the serialisation.
        form.Page->SaveData();
        form.Document->PrepareForSave();
        benchmark::DoNotOptimize(form.Document->Xml().SaveToBytes().size());
    }
}

void BM_Onz2024GoldenRound(benchmark::State& state)
{
    LoadCheckAndSave<TOnzDocument2024, TOnzBlank2024>(state, Kind2024(), QStringLiteral("1.3"));
}
BENCHMARK(BM_Onz2024GoldenRound)->Unit(benchmark::kMillisecond);

void BM_Onz2022GoldenRound(benchmark::State& state)
{
    // Shares the document class with the 2024 round; the kind, the page and the version 1.1 are
    // what differ, so a gap between the two figures comes from these.
    LoadCheckAndSave<TOnzDocument2024, TOnzBlank2022>(state, Kind2022(), QStringLiteral("1.1"));
}
BENCHMARK(BM_Onz2022GoldenRound)->Unit(benchmark::kMillisecond);

} // namespace
