#include "filing/document/TDocument.h"
#include "filing/editor/TKindTools.h"
#include "filing/editor/printing/TPagePreviewDlg.h"
#include "tests/filing/FilingTestKinds.h"
#include "tests/filing/editor/PrintTestSupport.h"
#include "tests/store/TestAppPaths.h"
#include "tests/support/TestFolder.h"
#include "ui/html/TPerfectWebBrowser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

// The data sentence printed from the filing window's sentence tab: the
// preview shows the written page, and "Tisk" prints it through the print
// dialog with the page numbers in the footer.

namespace {

// Acts once on the modal window of the class when it is up and ready. The
// poll lives as long as the test; a window that does not get ready within ten
// seconds fails the test and is closed, so that the run cannot hang.
template <class TWindow>
class TWhenModal
{
public:
    TWhenModal(std::function<bool(TWindow&)> ready, std::function<void(TWindow&)> action)
    {
        FWaited.start();
        FPoll.setInterval(5);
        QObject::connect(&FPoll, &QTimer::timeout, [this, ready, action] {
            auto* window = qobject_cast<TWindow*>(QApplication::activeModalWidget());
            if (!window || !window->isVisible())
                return;
            if (!ready(*window)) {
                if (FWaited.elapsed() > 10000) {
                    FPoll.stop();
                    ADD_FAILURE() << "the window did not get ready";
                    window->close();
                }
                return;
            }
            FPoll.stop();
            FActed = true;
            action(*window);
        });
        FPoll.start();
    }
    ~TWhenModal() { EXPECT_TRUE(FActed) << "the window was not shown"; }
    TWhenModal(const TWhenModal&) = delete;
    TWhenModal& operator=(const TWhenModal&) = delete;

private:
    QTimer FPoll;
    QElapsedTimer FWaited;
    bool FActed = false;
};

// A form whose data sentence fills several printed pages.
TXmlDocument LongForm()
{
    QString rows;
    for (int row = 1; row <= 150; ++row)
        rows += QStringLiteral("<VetaR t_prilohy=\"Řádek přílohy %1\"/>").arg(row);
    TXmlDocument form = TXmlDocument::Create();
    EXPECT_TRUE(form.LoadXml(
        QStringLiteral("<Pisemnost><DPHDP3><VetaD rok=\"2025\" dokument=\"DP3\"/>%1</DPHDP3></Pisemnost>").arg(rows)));
    return form;
}

// A page's text without white space: the extraction breaks lines where the
// page has none.
QString PageText(QPdfDocument& pdf, int page)
{
    static const QRegularExpression space(QStringLiteral("\\s"));
    return pdf.getAllText(page).text().remove(space);
}

} // namespace

TEST(SentencePreviewPrint, TheSentencePrintsFromThePreviewOnNumberedPages)
{
    TestAppPaths paths;
    TestFolder output;
    TTestPrinters printers(output.File(QStringLiteral("unused.pdf")));
    SetSystemPrinters(&printers);
    const QString pdfFile = output.File(QStringLiteral("sentence.pdf"));

    const PureRef<YDocument> document = SupportKind(QStringLiteral("MFDS_DPH_2025"))->CreateDocument();
    document->LoadXml(LongForm());
    const PureRef<TKindTools> tools = PureNew<TKindTools>();
    tools->SetDocument(document->AsObject<TDocument>());

    // The preview loads its page after it is painted and enables "Tisk" only
    // then: what reads or prints the page before that finds it empty.
    QString previewText;
    {
        const TWhenModal<QPrintDialog> printDialog([](QPrintDialog&) { return true; },
                                                   [&pdfFile](QPrintDialog& dialog) {
                                                       dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
                                                       dialog.printer()->setOutputFileName(pdfFile);
                                                       // Not accept(): it would apply the dialog's own choices.
                                                       dialog.done(QDialog::Accepted);
                                                   });
        const TWhenModal<TPagePreviewDlg> preview(
            [](TPagePreviewDlg& shown) { return shown.PrintButton().isEnabled(); },
            [&previewText](TPagePreviewDlg& shown) {
                previewText = shown.WebBrowser().toPlainText();
                shown.PrintButton().click();
            });
        tools->Action(QStringLiteral("stbPrintSentence")).Run();
    }
    SetSystemPrinters(nullptr);

    EXPECT_TRUE(previewText.contains(QStringLiteral("Řádek přílohy 150"))) << previewText.left(200).toStdString();
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(pdfFile), QPdfDocument::Error::None);
    const int pages = pdf.pageCount();
    ASSERT_GE(pages, 2);
    for (int page = 0; page < pages; ++page)
        EXPECT_TRUE(PageText(pdf, page).contains(QStringLiteral("%1/%2").arg(page + 1).arg(pages)))
            << "page " << page + 1;
    EXPECT_TRUE(PageText(pdf, 0).contains(QStringLiteral("Řádekpřílohy1\"")));
    EXPECT_TRUE(PageText(pdf, pages - 1).contains(QStringLiteral("Řádekpřílohy150")));
}
