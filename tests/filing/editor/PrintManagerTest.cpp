/*
 * Prints small test documents through TPrintManager into a PDF and reads the pages back, comparing
 * sheet titles for order and sampled colours for placement and layers. Each print goes from an XML
 * string to a document, to the list of its checked sheets, to the manager, while a recording
 * progress object notes the texts shown and can break the print off. Further tests cover the
 * choice of printer, keeping the setup in XML, and the PDF printer that asks for its file name.
 */
#include "filing/editor/TContentModel.h"
#include "filing/editor/printing/SheetChoice.h"
#include "filing/editor/printing/TPrintManager.h"
#include "formengine/BlankPageClasses.h"
#include "tests/filing/PrintTestDocument.h"
#include "tests/filing/editor/PrintTestSupport.h"
#include "tests/support/TestFolder.h"
#include "tests/support/formengine/TestPrintBlank.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfDocument>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Registers the class before looking it up, so a test can run alone or in any order. It is called
// for every print, which means the registration is repeated many times.
const TPureObjectClass* PrintTestClass()
{
    RegisterBlankClass<TPrintTestBlank>();
    return FindBlankClass(QStringLiteral("TPrintTestBlank"));
}

// Every sheet the document prints, each form a group, as the print dialog
// hands them over with all sheets checked.
PureRef<YLocationList> AllSheets(TDocument* document)
{
    TContentModel model;
    // The model needs its document before anything can be checked. GetCheckedLocations then reads
    // the checks back, so leaving out CheckAll would change what is printed.
    model.SetDocument(document, lmPrinting);
    model.SetCheckBoxes(true);
    model.CheckAll(true);
    PureRef<TLocationList> sheets = PureNew<TLocationList>();
    GetCheckedLocations(model, sheets.get());
    return sheets;
}

// The PDF's pages: the title of each ("List <n>"), empty for a page without one.
class TPrintedPdf
{
public:
    explicit TPrintedPdf(const QString& file)
    {
        // EXPECT and not ASSERT, because ASSERT returns from the function in a way a constructor
        // does not allow. After a failed load the test goes on, so later checks may fail as well.
        EXPECT_EQ(FPdf.load(file), QPdfDocument::Error::None) << file.toStdString();
    }

    int PageCount() const { return FPdf.pageCount(); }

    QStringList Titles()
    {
        static const QRegularExpression title(QStringLiteral("List \\d+"));
        QStringList titles;
        // A match that finds nothing gives an empty string, and it is still appended. The list
        // therefore has one entry for every page, and a blank back keeps its place in the order.
        for (int page = 0; page < FPdf.pageCount(); ++page)
            titles.append(title.match(FPdf.getAllText(page).text()).captured());
        return titles;
    }

    // The colour at a point given as fractions of the page's width and height.
    QColor ColorAt(int page, double x, double y)
    {
        // What the page leaves unpainted is the paper's white.
        QImage paper(QSize(210, 297), QImage::Format_RGB32);
        paper.fill(Qt::white);
        // The painter is a temporary that ends with this statement, so painting is finished before
        // the pixel is read.
        QPainter(&paper).drawImage(0, 0, FPdf.render(page, paper.size()));
        // Fractions are scaled by size minus one, so 1.0 still falls on the last pixel. The point
        // 0.5, 0.25 is pixel 104, 74 of the 210 by 297 image.
        return paper.pixelColor(int(x * (paper.width() - 1)), int(y * (paper.height() - 1)));
    }

private:
    QPdfDocument FPdf;
};

class PrintManagerTest : public ::testing::Test
{
protected:
    // Folder is declared before Printers and Printers before Manager, so the path exists when
    // Printers takes it and Printers exists when Manager takes it.
    PrintManagerTest() : Printers(Folder.File(QStringLiteral("print.pdf"))), Manager(Printers)
    {
        Printer.setPageSize(QPageSize(QPageSize::A4));
    }

    // Prints all sheets of a new document with whatever the test has set on Manager and Progress
    // beforehand. Document and Manager.Locations are replaced by each call, while the other
    // settings stay from one print to the next.
    void Print(const QString& xml)
    {
        Document = TPrintTestDocument::Create(PrintTestClass(), xml);
        Manager.Locations = AllSheets(Document.get());
        Manager.Print(Printer, *Progress);
    }

    // Opens the file anew, so call it after Print to see that print's pages. The object is built
    // directly in the caller's variable, as QPdfDocument cannot be copied.
    TPrintedPdf Pdf() const { return TPrintedPdf(Folder.File(QStringLiteral("print.pdf"))); }

    TestFolder Folder;
    TTestPrinters Printers;
    TPrintManager Manager;
    QPrinter Printer{QPrinter::HighResolution};
    PureRef<TRecordingProgress> Progress = PureNew<TRecordingProgress>();
    PureRef<TPrintTestDocument> Document;
};

// Each channel may be off by up to 39, which leaves room for rendering differences and still keeps
// the test colours apart. A pixel of 230, 20, 20 passes as red, but not as white, where green
// would differ by 235.
bool IsColor(const QColor& color, Qt::GlobalColor expected)
{
    const QColor want(expected);
    return std::abs(color.red() - want.red()) < 40 && std::abs(color.green() - want.green()) < 40 &&
           std::abs(color.blue() - want.blue()) < 40;
}

} // namespace

TEST_F(PrintManagerTest, CopiesSidesAndFormsGiveThePagesInOrder)
{
    struct TCase
    {
        const char* Name;
        QString Xml;
        int Copies;
        TPrintMode Mode;
        QStringList Titles;
    };
    const QString threeSheets = QStringLiteral("<F><A sheets=\"Sheet1 Sheet2 Sheet3\"/></F>");
    const QString twoForms = QStringLiteral("<F><A sheets=\"Sheet1 Sheet2 Sheet3\"/><B sheets=\"Sheet4\"/></F>");
    // Printed two-sided, three sheets take pages 1 to 3, so an empty page 4 is put in and the next
    // copy or form starts on page 5, a front. Nothing is added after the last sheet: two copies
    // make 7 pages, not 8.
    const QList<TCase> cases = {
        {"copies follow one another", threeSheets, 2, TPrintMode::Simplex,
         {"List 1", "List 2", "List 3", "List 1", "List 2", "List 3"}},
        {"two-sided: the second copy starts on a front", threeSheets, 2, TPrintMode::Duplex,
         {"List 1", "List 2", "List 3", "", "List 1", "List 2", "List 3"}},
        {"two-sided: the next form starts on a front", twoForms, 1, TPrintMode::Duplex,
         {"List 1", "List 2", "List 3", "", "List 4"}},
        {"one-sided forms follow without a gap", twoForms, 1, TPrintMode::Simplex,
         {"List 1", "List 2", "List 3", "List 4"}},
        {"a forced one-sided print leaves no gap", threeSheets, 2, TPrintMode::ForcedSimplex,
         {"List 1", "List 2", "List 3", "List 1", "List 2", "List 3"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Manager.Copies = c.Copies;
        Manager.PrintMode = c.Mode;
        // The checks below look at the first and last text and at one maximum, so every case needs
        // a recorder without the texts of the case before.
        Progress = PureNew<TRecordingProgress>();
        Print(c.Xml);
        EXPECT_EQ(Pdf().Titles(), c.Titles);
        // Empty backs are no progress steps. Two two-sided copies of three sheets give 7 pages but
        // a maximum of 6.
        const int sheets = int(std::count_if(c.Titles.begin(), c.Titles.end(), [](const QString& t) { return !t.isEmpty(); }));
        EXPECT_EQ(Progress->Maximum, sheets);
        EXPECT_EQ(Progress->Texts.first(), "begin Tisk");
        EXPECT_EQ(Progress->Texts.at(1), "Inicializace tiskárny");
        EXPECT_EQ(Progress->Texts.at(2), "Tisk stránky 1");
        EXPECT_EQ(Progress->Texts.last(), "end dokončen");
    }
}

TEST_F(PrintManagerTest, A5SheetFillsTheUpperHalfAndAWideSheetIsTurned)
{
    Print(QStringLiteral("<F><A sheets=\"SheetA5\"/><B sheets=\"SheetWide\"/></F>"));
    TPrintedPdf pdf = Pdf();
    ASSERT_EQ(pdf.PageCount(), 2);
    // The two points lie on the page's middle line at rows 74 and 222 of 297, one in each half.
    EXPECT_TRUE(IsColor(pdf.ColorAt(0, 0.5, 0.25), Qt::red));
    EXPECT_TRUE(IsColor(pdf.ColorAt(0, 0.5, 0.75), Qt::white));
    // The mark at the wide sheet's top left lands at the page's bottom left.
    EXPECT_TRUE(IsColor(pdf.ColorAt(1, 0.05, 0.95), Qt::black));
    // An unturned sheet would have its mark at this corner, and one turned by 180 degrees at the
    // bottom right, so both must be white.
    EXPECT_TRUE(IsColor(pdf.ColorAt(1, 0.05, 0.05), Qt::white));
    EXPECT_TRUE(IsColor(pdf.ColorAt(1, 0.95, 0.95), Qt::white));
}

TEST_F(PrintManagerTest, ColorCorrectionRecoloursTheLayers)
{
    struct TCase
    {
        TColorCorrection Correction;
        Qt::GlobalColor Background;
        Qt::GlobalColor Mark;
    };
    // The background and the mark change separately: the second setting drops the background and
    // keeps the blue mark, the third also turns the mark black.
    const QList<TCase> cases = {
        {TColorCorrection::Original, Qt::red, Qt::blue},
        {TColorCorrection::WithoutBackground, Qt::white, Qt::blue},
        {TColorCorrection::BlackAndWhite, Qt::white, Qt::black},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(ColorCorrectionName(c.Correction).toStdString());
        Manager.ColorCorrection = c.Correction;
        Print(QStringLiteral("<F><A sheets=\"SheetA5\"/></F>"));
        TPrintedPdf pdf = Pdf();
        EXPECT_TRUE(IsColor(pdf.ColorAt(0, 0.5, 0.25), c.Background));
        // The mark sits close to the page's top left corner, here sampled at pixel 10, 5.
        EXPECT_TRUE(IsColor(pdf.ColorAt(0, 0.05, 0.02), c.Mark));
    }
}

TEST_F(PrintManagerTest, AGonePrinterFallsBackToTheDefault)
{
    struct TCase
    {
        QString Stored;
        QString Selected;
    };
    // A stored name is found regardless of case and selected in the catalog's own spelling, so
    // SKLAD selects Sklad. A name the catalog does not have, or an empty one, selects Kancelář.
    const QList<TCase> cases = {
        {QStringLiteral("Sklad"), QStringLiteral("Sklad")},
        {QStringLiteral("SKLAD"), QStringLiteral("Sklad")},
        {QStringLiteral("Zrušená tiskárna"), QStringLiteral("Kancelář")},
        {QString(), QStringLiteral("Kancelář")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Stored.toStdString());
        // The comparison below is with a list of exactly one name, so selections from earlier
        // cases must go.
        Printers.Selected.clear();
        Manager.PrinterName = c.Stored;
        Print(QStringLiteral("<F><A sheets=\"Sheet1\"/></F>"));
        EXPECT_EQ(Printers.Selected, QStringList{c.Selected});
        EXPECT_EQ(Printer.docName(), "Přiznání k DPH");
    }
}

TEST_F(PrintManagerTest, FailuresEndThePrintAndPassOn)
{
    // The recorder breaks the print off before the third sheet is announced. EAbort has to leave
    // Print, and the text of a completed print must not appear.
    Progress->AbortAt = 2;
    EXPECT_THROW(Print(QStringLiteral("<F><A sheets=\"Sheet1 Sheet2 Sheet3\"/></F>")), EAbort);
    EXPECT_FALSE(Progress->Texts.contains("Tisk stránky 3"));
    EXPECT_FALSE(Progress->Texts.contains("end dokončen"));

    // The old recorder still has AbortAt set and could end this print too.
    Progress = PureNew<TRecordingProgress>();
    // Caught by hand because the message is checked as well as the type. FAIL returns from the
    // test if nothing is thrown.
    try {
        Print(QStringLiteral("<F><A sheets=\"Sheet1 Missing\"/></F>"));
        FAIL() << "a sheet the page does not have printed";
    } catch (const EPureError& e) {
        EXPECT_TRUE(e.Message().contains("names no sheet")) << e.Message().toStdString();
    }
}

TEST(PrintManagerSetup, KeepsPrinterColoursAndSides)
{
    TTestPrinters printers{QString()};
    TXmlDocument settings = GlobalMsXml().CreateDocument();
    settings.LoadXml(QStringLiteral("<DokalisSetup/>"));
    const TXmlNode root = settings.DocumentElement();

    TPrintManager saved(printers);
    saved.PrinterName = QStringLiteral("Sklad");
    saved.ColorCorrection = TColorCorrection::BlackAndWhite;
    saved.PrintMode = TPrintMode::Duplex;
    saved.Copies = 3;
    saved.SaveSetup(root);
    // A second manager, so that the values it shows after LoadSetup come from the XML and not from
    // the assignments above.
    TPrintManager loaded(printers);
    loaded.LoadSetup(root);
    EXPECT_EQ(loaded.PrinterName, "Sklad");
    EXPECT_EQ(loaded.ColorCorrection, TColorCorrection::BlackAndWhite);
    EXPECT_EQ(loaded.PrintMode, TPrintMode::Duplex);
    // Copies do not travel with the setup: 3 was set on the saving manager, yet the loading one
    // has 1.
    EXPECT_EQ(loaded.Copies, 1);

    // A one-sided print the form forced says nothing of the user's choice.
    saved.PrintMode = TPrintMode::ForcedSimplex;
    saved.SaveSetup(root);
    // The second save reuses the existing element. It also leaves the earlier Duplex in place,
    // which is why loading still gives Duplex.
    EXPECT_EQ(root.SelectNodes(QStringLiteral("PrintManagerSetup")).size(), 1);
    loaded.LoadSetup(root);
    EXPECT_EQ(loaded.PrintMode, TPrintMode::Duplex);
    TXmlDocument fresh = GlobalMsXml().CreateDocument();
    fresh.LoadXml(QStringLiteral("<DokalisSetup/>"));
    saved.SaveSetup(fresh.DocumentElement());
    // With no earlier value to keep, the forced mode writes no PrintMode attribute at all.
    EXPECT_FALSE(fresh.DocumentElement().SelectSingleNode(QStringLiteral("PrintManagerSetup/@PrintMode")));

    TXmlDocument empty = GlobalMsXml().CreateDocument();
    empty.LoadXml(QStringLiteral("<DokalisSetup/>"));
    // The manager still holds Sklad, black and white and Duplex from the load before, so this
    // shows that a missing setup resets them to the defaults.
    loaded.LoadSetup(empty.DocumentElement());
    EXPECT_EQ(loaded.PrinterName, QString());
    EXPECT_EQ(loaded.ColorCorrection, TColorCorrection::Original);
    EXPECT_EQ(loaded.PrintMode, TPrintMode::Simplex);
}

TEST(PrintManagerSetup, AnUnknownNameIsAConversionError)
{
    struct TCase
    {
        QString Attributes;
        QString Error;
    };
    // Names are compared with case, so original in small letters is refused just like the unknown
    // Sepia.
    const QList<TCase> cases = {
        {QStringLiteral("ColorCorrection=\"Sepia\""),
         QStringLiteral("Can not convert text \"Sepia\" into TColorCorrection.")},
        {QStringLiteral("ColorCorrection=\"original\""),
         QStringLiteral("Can not convert text \"original\" into TColorCorrection.")},
        {QStringLiteral("PrintMode=\"Triplex\""), QStringLiteral("Can not convert text \"Triplex\" into TPrintMode.")},
    };
    TTestPrinters printers{QString()};
    for (const TCase& c : cases) {
        TXmlDocument settings = GlobalMsXml().CreateDocument();
        settings.LoadXml(QStringLiteral("<DokalisSetup><PrintManagerSetup %1/></DokalisSetup>").arg(c.Attributes));
        TPrintManager manager(printers);
        try {
            manager.LoadSetup(settings.DocumentElement());
            // ADD_FAILURE does not return, so the remaining cases are still tried.
            ADD_FAILURE() << "loaded " << c.Attributes.toStdString();
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), c.Error);
        }
    }
}

// The desktop's catalog always has a PDF file as a printer, the default one
// where the desktop has no printer: the print asks where the file goes and
// writes it there; no answer prints nothing.
TEST(PrintManagerPdfFile, TheDesktopAlwaysPrintsIntoAPdfFileTheUserNames)
{
    const TPrinterCatalog& desktop = SystemPrinters();
    ASSERT_TRUE(desktop.PrinterNames().contains(PdfFilePrinterName()));
    EXPECT_FALSE(desktop.DefaultPrinterName().isEmpty());
    EXPECT_TRUE(desktop.Capabilities(PdfFilePrinterName()).PageSizes.contains(QPageSize(QPageSize::A4)));

    const TestFolder folder;
    for (const bool answered : {true, false}) {
        SCOPED_TRACE(answered ? "answered" : "cancelled");
        // Both runs share the folder, so each has its own file name. Otherwise the file from the
        // answered run would still exist when the cancelled run checks that none was written.
        const QString file = folder.File(answered ? QStringLiteral("Přiznání.pdf") : QStringLiteral("Nic.pdf"));
        QString proposed;
        // The query holds references to locals of this loop turn, so it is removed right after
        // Print, before they go out of scope. A null string stands for no answer.
        SetPdfFileQuery([&](const QString& offered) {
            proposed = offered;
            return answered ? file : QString();
        });
        TPrintManager manager(desktop);
        manager.PrinterName = PdfFilePrinterName();
        const PureRef<TPrintTestDocument> document =
            TPrintTestDocument::Create(PrintTestClass(), QStringLiteral("<F><A sheets=\"Sheet1 Sheet2\"/></F>"));
        manager.Locations = AllSheets(document.get());
        QPrinter printer(QPrinter::HighResolution);
        const PureRef<TRecordingProgress> progress = PureNew<TRecordingProgress>();
        manager.Print(printer, *progress);
        SetPdfFileQuery({});
        // The name offered is the document's title with the PDF extension, even when the user then
        // cancels.
        EXPECT_TRUE(proposed.endsWith(QStringLiteral("/Přiznání k DPH.pdf"))) << proposed.toStdString();
        EXPECT_EQ(QFileInfo::exists(file), answered);
        if (answered) {
            EXPECT_EQ(TPrintedPdf(file).Titles(), (QStringList{QStringLiteral("List 1"), QStringLiteral("List 2")}));
        }
    }
}
