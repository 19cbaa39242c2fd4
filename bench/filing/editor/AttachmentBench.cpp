// Adding a 20 MB file attachment to a tax document (reading the file, Base64
// into the document, renumbering, telling the document) beside the least it
// can cost: reading the same file, QByteArray::toBase64 of its bytes and
// setting one text node through the XML helpers.

#include "filing/attachments/TMfdsFileAttachmentManager.h"
#include "filing/document/PageLocation.h"
#include "filing/mfds/TMfdsDocument.h"
#include "filing/mfds/TMfdsKind.h"
#include "foundation/xml/TXmlDocument.h"
#include "tests/support/kinds/SupportKinds.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// 20,971,520 bytes, which become 27,962,028 characters of Base64.
constexpr qsizetype AttachmentSize = 20 * 1024 * 1024;
// The parts repeat the document path, page class name and page path given in CollectLocations, so
// a change to one needs the same change in the other.
const QString PageMask = QStringLiteral("Root/TBenchAttachmentBlank:*/PageFileAttachments");

// A tax document with a single page, the one that its attachments belong to.
class TBenchAttachmentDocument : public TMfdsDocument
{
    PURE_CLASS(TBenchAttachmentDocument, TMfdsDocument)
public:
    using TMfdsDocument::TMfdsDocument;

    void CollectLocations(TLocationListMode, YLocation* parent, YLocationList* list) override
    {
        // Adds the page only at the top, where the parent has no node, and only once the document
        // has a form element. Below that level the list is left as it is.
        if (parent->GetNode() || !GetFormElement())
            return;
        // The location is given a pointer to this class, so it must not end with the call.
        static TPureObjectClass pageClass(QStringLiteral("TBenchAttachmentBlank"), nullptr);
        list->Add(PageLocation(this, nullptr,
                               {.Node = GetFormElement(),
                                .PageClass = &pageClass,
                                .PagePath = QStringLiteral("PageFileAttachments"),
                                .DocumentPath = QStringLiteral("Root")})
                      .get());
    }
    QString GetFileAttachmentsPageMask() override { return PageMask; }
};

// Built once from an existing support kind, with only the document maker replaced, so that
// CreateDocument returns the document type above.
const PureRef<TKindFactory>& BenchAttachmentKind()
{
    static const PureRef<TKindFactory> kind = AdaptedSupportKind(QStringLiteral("MFDS_DPH_2025"), [](TKindRow& row) {
        row.DocumentMaker = [](TKindFactory* kind) { return PureRef<YDocument>(PureNew<TBenchAttachmentDocument>(kind)); };
    });
    return kind;
}

const QString DocumentXml = QStringLiteral(
    "<Pisemnost><DPHDP3 verzePis=\"01.02\"><VetaD rok=\"2025\"/><VetaP dic=\"12345678\"/></DPHDP3></Pisemnost>");

// A file of 20 MB of varied bytes, written once.
const QString& AttachmentFile()
{
    // Declared before the file name that is built in it. The folder and the file are removed when
    // the program ends.
    static QTemporaryDir folder;
    static const QString file = [] {
        QByteArray bytes(AttachmentSize, Qt::Uninitialized);
        // Byte 0 is 0, byte 1 is 131 and byte 2 is 6, the low eight bits of 262. The division adds
        // one more every 4099 bytes, so the 256-byte pattern shifts instead of repeating exactly.
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((i * 131 + i / 4099) & 0xFF);
        const QString name = folder.filePath(QStringLiteral("priloha.pdf"));
        QFile out(name);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("The attachment file cannot be written.");
        return name;
    }();
    return file;
}

// Both benchmarks call this inside their timed loops, so reading the file counts equally in each.
QByteArray ReadAttachment()
{
    QFile file(AttachmentFile());
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The attachment file cannot be read.");
    return file.readAll();
}

void BM_AddFileAttachment(benchmark::State& state)
{
    const PureRef<YDocument> created = BenchAttachmentKind()->CreateDocument();
    TXmlDocument xml = TXmlDocument::Create();
    xml.LoadXml(DocumentXml);
    created->LoadXml(xml);
    auto* document = created->AsObject<TMfdsDocument>();
    const PureRef<YMfdsFileAttachmentManager> attachments = document->GetFileAttachmentManager();
    // A small attachment that stays throughout, so the large one is always added beside another.
    attachments->Add(QStringLiteral("prvni.pdf"), "%PDF");
    for (auto _ : state) {
        const PureRef<YLocation> added = attachments->Add(QStringLiteral("priloha.pdf"), ReadAttachment());
        // Deleting the attachment, untimed, brings the document back to one attachment. Otherwise
        // it would grow by some 28 million characters with each pass.
        state.PauseTiming();
        attachments->Delete(added.get());
        state.ResumeTiming();
    }
    // Counts the bytes of the file, not of its Base64 text, as the other benchmark does, so the
    // two rates can be compared.
    state.SetBytesProcessed(state.iterations() * AttachmentSize);
}
BENCHMARK(BM_AddFileAttachment)->Unit(benchmark::kMillisecond);

void BM_Base64IntoOneTextNode(benchmark::State& state)
{
    TXmlDocument xml = TXmlDocument::Create();
    xml.LoadXml(DocumentXml);
    // The first child of the root is the DPHDP3 element, the parent of each added node.
    TXmlNode form = xml.DocumentElement().FirstChild();
    for (auto _ : state) {
        TXmlNode item = form.AppendChild(xml.CreateElement(QStringLiteral("ObecnaPriloha")));
        // Base64 text is plain ASCII, so the Latin-1 conversion keeps every character.
        item.SetText(QString::fromLatin1(ReadAttachment().toBase64()));
        state.PauseTiming();
        form.RemoveChild(item);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * AttachmentSize);
}
BENCHMARK(BM_Base64IntoOneTextNode)->Unit(benchmark::kMillisecond);

} // namespace
