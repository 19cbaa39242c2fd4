/*
 * Each test installs a printer catalogue as the system's printers, opens a small document and runs
 * a print action of the tools. Handlers set up beforehand operate the modal windows while the
 * action is running. What was printed is read back from the PDF file, and the selected printers
 * and recorded statistics show whether printing took place at all.
 */
#include "filing/document/TDocument.h"
#include "filing/editor/TContentFrame.h"
#include "filing/editor/TKindTools.h"
#include "filing/editor/printing/TPrintSetupDlg.h"
#include "formengine/BlankPageClasses.h"
#include "tests/filing/PrintTestDocument.h"
#include "tests/filing/editor/PrintTestSupport.h"
#include "tests/store/TestAppPaths.h"
#include "tests/store/TestStatistics.h"
#include "tests/support/TestFolder.h"
#include "tests/support/formengine/TestPrintBlank.h"
#include "tests/support/gui/WhenDialogShown.h"
#include "ui/html/TPerfectWebBrowser.h"

#include <QApplication>
#include <QComboBox>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

// The kind tools' print actions on printers that print into a PDF file: the
// form as its sheets through the print dialog and the progress window, the
// pages through the print preview, and the refusals when there is nothing
// to print or nothing to print on.

namespace {

// The class is found by name, so it has to be registered before the lookup.
const TPureObjectClass* PrintTestClass()
{
    RegisterBlankClass<TPrintTestBlank>();
    return FindBlankClass(QStringLiteral("TPrintTestBlank"));
}

// No printer at all.
class TNoPrinters : public TPrinterCatalog
{
public:
    QStringList PrinterNames() const override { return {}; }
    QString DefaultPrinterName() const override { return {}; }
    TPrinterCapabilities Capabilities(const QString&) const override { return {}; }
    void Select(QPrinter&, const QString&) const override {}
};

// Runs the action on the next modal window of the class once it is up.
template <class TWindow>
void WhenModal(std::function<void(TWindow&)> action, int attempts = 400)
{
    // Must be called before the action that opens the window, because the timer then fires in the
    // window's own event loop. Each miss sets a new timer of 5 ms, so with 400 further attempts it
    // waits at least two seconds before reporting a failure.
    QTimer::singleShot(5, [action, attempts] {
        // The cast gives null both when no window is modal and when it is one of another class, so
        // either case leads to another attempt.
        auto* window = dynamic_cast<TWindow*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible()) {
            if (attempts > 0)
                WhenModal<TWindow>(action, attempts - 1);
            else
                ADD_FAILURE() << "the window was not shown";
            return;
        }
        action(*window);
    });
}

// The title ("List <n>") of each page of the PDF, empty for a page without one.
QStringList PageTitles(const QString& file)
{
    QPdfDocument pdf;
    EXPECT_EQ(pdf.load(file), QPdfDocument::Error::None) << file.toStdString();
    static const QRegularExpression title(QStringLiteral("List \\d+"));
    QStringList titles;
    // Each page adds one entry, even an empty one, so the list's length is the page count.
    for (int page = 0; page < pdf.pageCount(); ++page)
        titles.append(title.match(pdf.getAllText(page).text()).captured());
    return titles;
}

class KindToolsPrintTest : public ::testing::Test
{
protected:
    KindToolsPrintTest() : Printers(Output.File(QStringLiteral("print.pdf")))
    {
        // The catalogue is passed as a pointer to a member. The destructor resets it in its body,
        // which runs before the members are destroyed.
        SetSystemPrinters(&Printers);
        // Reports that the check found nothing, so no finding stands in the way of printing.
        Tools->OnVerify = [](TKindTools*, TReportKind, bool) { return rkNone; };
    }
    ~KindToolsPrintTest() override { SetSystemPrinters(nullptr); }

    void Open(const QString& xml)
    {
        Document = TPrintTestDocument::Create(PrintTestClass(), xml);
        Tools->SetDocument(Document.get());
    }

    TestAppPaths Paths;
    TTestStatistics Statistics;
    // Declared before the printers, whose constructor takes a path inside this folder.
    TestFolder Output;
    TTestPrinters Printers;
    PureRef<TPrintTestDocument> Document;
    const PureRef<TKindTools> Tools = PureNew<TKindTools>();
};

} // namespace

TEST_F(KindToolsPrintTest, TheFormPrintsItsSheetsInTheCopiesChosen)
{
    Open(QStringLiteral("<F><A sheets=\"Sheet1 Sheet2 Sheet3\"/></F>"));
    WhenModal<TPrintSetupDlg>([](TPrintSetupDlg& dialog) {
        dialog.Content().CheckAll(true);
        // The second entry stands for two copies, as the six pages expected below show: sheets 1
        // to 3, then the same three again.
        dialog.CopiesBox().setCurrentIndex(1);
        dialog.Accept();
    });
    Tools->Action(QStringLiteral("empPrintDocument")).Run();

    EXPECT_EQ(PageTitles(Output.File(QStringLiteral("print.pdf"))),
              (QStringList{"List 1", "List 2", "List 3", "List 1", "List 2", "List 3"}));
    EXPECT_EQ(Printers.Selected.last(), QStringLiteral("Kancelář"));
    // One event for the whole job, not one for each copy or sheet.
    EXPECT_EQ(Statistics.Recorder->Events, QList<int>{StatisticsEvent::FormPrinted});
}

TEST_F(KindToolsPrintTest, NothingToPrintOrNothingToPrintOnIsRefused)
{
    struct TCase
    {
        const char* Action;
        bool WithPrinters;
        QString Warning;
    };
    const QString noPrinter = QStringLiteral("<b>Není na čem tisknout</b><br>V počítači není nainstalována žádná tiskárna.");
    const QString noSheet = QStringLiteral("<b>Není co tisknout</b><br>Dokument neobsahuje žádné formuláře.");
    const TCase cases[] = {
        {"empPrintDocument", false, noPrinter}, {"empPrintSentence", false, noPrinter},
        {"empPrintManual", false, noPrinter},   {"empPrintDocument", true, noSheet},
    };
    // Outlives the loop, and the last row installs the fixture's printers again, so the system's
    // catalogue no longer points here when this object is destroyed.
    const TNoPrinters none;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Action);
        // The two catalogues are of unrelated classes, so one pointer is cast to the common base
        // to give the conditional expression a type.
        SetSystemPrinters(c.WithPrinters ? static_cast<const TPrinterCatalog*>(&Printers) : &none);
        // Without printers the document does have a sheet, and with printers it has none, so each
        // refusal has a single cause.
        Open(c.WithPrinters ? QStringLiteral("<F/>") : QStringLiteral("<F><A sheets=\"Sheet1\"/></F>"));
        QString warning;
        WhenShown([&warning](TMessageDialog& dialog) {
            EXPECT_EQ(dialog.Kind(), TMessageDialogKind::Warning);
            warning = dialog.Texts(TMessageDialogText::Message);
            dialog.done(mrOk);
        });
        Tools->Action(QString::fromLatin1(c.Action)).Run();
        EXPECT_EQ(warning, c.Warning);
        // With a printer present but nothing to print, none may be selected either.
        EXPECT_TRUE(Printers.Selected.isEmpty());
    }
    EXPECT_TRUE(Statistics.Recorder->Events.isEmpty());
}
