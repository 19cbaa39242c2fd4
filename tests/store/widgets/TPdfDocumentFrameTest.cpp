/*
 * Exercises the PDF viewer frame from stored bytes to pages, export, printing and cleanup. The
 * helpers make a PDF in memory, wrap it as a stored document and queue an answer for the save
 * dialog. The fixture then opens the frame under a parent widget and activates it, while the last
 * test skips activation to see the frame before it has loaded.
 */
#include "foundation/data/TPureData.h"
#include "foundation/object/TKnownClasses.h"
#include "store/TPdfDocument.h"
#include "store/widgets/DocumentViewers.h"
#include "store/widgets/TPdfDocumentFrame.h"
#include "tests/support/gui/ChooseFile.h"
#include "tests/support/TestFolder.h"
#include "ui/commands/UserCommands.h"
#include "ui/html/THtmlLabel.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QPrinter>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

QByteArray MakePdf(int pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        // The writer starts with a page already open, so a new one is needed only from the second
        // round on: three pages take two calls.
        if (page > 0)
            writer.newPage();
        painter.drawText(QPointF(100, 100), QStringLiteral("Strana %1").arg(page + 1));
    }
    // Ending the painter completes the PDF in the buffer; bytes copied before this would lack the
    // end of the file.
    painter.end();
    return bytes;
}

// A document as the file loader recreates it from its row: the class looked
// up by its stored name, then the name and the content handed over.
PureRef<YPdfDocument> StoredDocument(const QString& name, const QByteArray& bytes)
{
    // Registration has to precede the lookup by name below. It runs again for every stored
    // document, twice within one test, so both functions must bear repetition.
    RegisterPdfDocumentClass();
    RegisterPdfDocumentViewer();
    const TPureObjectClass* documentClass = KnownClasses()->Find(QStringLiteral("TPdfDocument"));
    EXPECT_NE(documentClass, nullptr);
    const PureRef<YPureObject> instance = documentClass->CreateInstance();
    TPdfDocument* document = instance->AsObject<TPdfDocument>();
    const PureRef<YStringTreeNodeList> metadata = PureNew<TStringTreeNodeList>();
    // Node 0 of the metadata carries the document's name.
    metadata->GetNode(0)->SetText(name);
    document->SetMetadata(metadata.get());
    document->SetData(DataOfByteArray(bytes).get());
    // The returned reference is built before instance is released, so the document has an owner
    // throughout.
    return PureRef<YPdfDocument>(document);
}

QStringList Captions(YImmutableUserCommandList* commands)
{
    QStringList captions;
    for (int index = 0; index < commands->GetCount(); ++index)
        captions << commands->GetItem(index)->GetCaption();
    return captions;
}

// Answers the next save dialog with fileName.
void AnswerSaveDialog(const QString& fileName)
{
    // The timer fires inside the dialog's own event loop, so this must be called before the
    // command that opens the dialog, which blocks until it is answered. The name is captured by
    // value because this function has returned by then.
    QTimer::singleShot(0, [fileName] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Exportovat"));
        ChooseFile(*dialog, fileName);
    });
}

QByteArray FileBytes(const QString& fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return file.readAll();
}

class PdfDocumentFrameTest : public testing::Test
{
protected:
    TPdfDocumentFrame* Open(const PureRef<YPdfDocument>& document)
    {
        auto* frame = qobject_cast<TPdfDocumentFrame*>(CreateDocumentViewer(document.get(), FTab.get()));
        EXPECT_NE(frame, nullptr);
        frame->resize(800, 600);
        FTab->show();
        // Activation comes after the frame has its size and is shown; the tests using this helper
        // expect the document to be loaded, or refused, by the time it returns.
        frame->Activate();
        return frame;
    }

    // Parent handed to the viewers, which as its children are deleted with it unless a test
    // deletes one earlier.
    std::unique_ptr<QWidget> FTab = std::make_unique<QWidget>();
    TestFolder FFolder;
};

TEST_F(PdfDocumentFrameTest, StoredDocumentOpensWithItsPagesAndExportsTheSameBytes)
{
    const QByteArray bytes = MakePdf(3);
    const PureRef<YPdfDocument> document = StoredDocument(QStringLiteral("Příloha.pdf"), bytes);
    TPdfDocumentFrame* frame = Open(document);

    ASSERT_NE(frame->GetPdf(), nullptr);
    EXPECT_EQ(frame->GetPdf()->pageCount(), 3);
    EXPECT_EQ(frame->GetView()->document(), frame->GetPdf());
    EXPECT_FALSE(frame->IsShowingError());
    EXPECT_TRUE(frame->ShowsDocument(document.get()));
    // Equal name and content are not enough: a second document object built from the same data
    // does not count as the one shown.
    EXPECT_FALSE(frame->ShowsDocument(StoredDocument(QStringLiteral("Příloha.pdf"), bytes).get()));

    const PureRef<YImmutableUserCommandList> commands = frame->CreateCommands();
    ASSERT_EQ(Captions(commands.get()), (QStringList{QStringLiteral("Tisknout"), QStringLiteral("Exportovat")}));
    EXPECT_EQ(commands->GetItem(1)->GetHint(), QStringLiteral("Uložení dokumentu do souboru"));

    const QString target = FFolder.File(QStringLiteral("export.pdf"));
    AnswerSaveDialog(target);
    // Returns once the queued answer has closed the dialog, so the file can be read straight
    // afterwards.
    commands->GetItem(1)->Execute();
    EXPECT_EQ(FileBytes(target), bytes);
}

TEST_F(PdfDocumentFrameTest, DamagedDocumentExplainsAndOffersOnlyExport)
{
    // The header looks like a PDF but no document structure follows, so loading fails while the
    // bytes remain available for export.
    const QByteArray bytes = QByteArrayLiteral("%PDF-1.4\nto není žádný dokument");
    TPdfDocumentFrame* frame = Open(StoredDocument(QStringLiteral("poškozený.pdf"), bytes));

    EXPECT_EQ(frame->GetPdf(), nullptr);
    EXPECT_TRUE(frame->IsShowingError());
    EXPECT_EQ(Captions(frame->CreateCommands().get()), QStringList{QStringLiteral("Exportovat")});

    // The link of the explanatory page exports as the command does.
    const QString target = FFolder.File(QStringLiteral("zachráněný.pdf"));
    AnswerSaveDialog(target);
    // Emitting the label's signal stands in for a click on the link; the export again goes through
    // the save dialog, hence the answer queued first.
    Q_EMIT frame->GetErrorLabel()->AnchorClick(QStringLiteral("ExportToFile"));
    EXPECT_EQ(FileBytes(target), bytes);
}

TEST_F(PdfDocumentFrameTest, PrintingRendersTheChosenPages)
{
    TPdfDocumentFrame* frame = Open(StoredDocument(QStringLiteral("tisk.pdf"), MakePdf(4)));
    const QString output = FFolder.File(QStringLiteral("tisk-výstup.pdf"));
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(output);
    // Both ends of the range are included: 1 to 2 out of four pages gives two printed pages.
    frame->PrintTo(printer, 1, 2);

    QPdfDocument printed;
    // Reading the output back is the check, and a page count means nothing unless this load
    // succeeded.
    ASSERT_EQ(printed.load(output), QPdfDocument::Error::None);
    EXPECT_EQ(printed.pageCount(), 2);
}

TEST_F(PdfDocumentFrameTest, TemporaryCopyStaysInItsFolderAndGoesWithTheFrame)
{
    // The stored name tries to climb two folders up; only its last part, mimo.pdf, may reach the
    // path of the temporary copy.
    TPdfDocumentFrame* frame = Open(StoredDocument(QStringLiteral("../../mimo.pdf"), MakePdf(1)));
    const QString fileName = frame->GetFileName();
    EXPECT_EQ(QFileInfo(fileName).fileName(), QStringLiteral("mimo.pdf"));
    EXPECT_FALSE(fileName.contains(QStringLiteral("..")));
    EXPECT_TRUE(QFile::exists(fileName));

    // The path was copied into fileName beforehand, as the frame cannot be asked afterwards.
    // Deleting a child also detaches it from FTab, so it is not deleted twice.
    delete frame;
    EXPECT_FALSE(QFile::exists(fileName));
}

TEST_F(PdfDocumentFrameTest, PrintingIsOfferedBeforeTheFirstLoad)
{
    const PureRef<YPdfDocument> document = StoredDocument(QStringLiteral("nový.pdf"), MakePdf(1));
    // Created directly instead of through Open, so Activate is never called and the commands are
    // read before any load.
    auto* frame = qobject_cast<TPdfDocumentFrame*>(CreateDocumentViewer(document.get(), FTab.get()));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(Captions(frame->CreateCommands().get()),
              (QStringList{QStringLiteral("Tisknout"), QStringLiteral("Exportovat")}));
}

} // namespace
