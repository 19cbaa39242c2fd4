/*
 * Writes the document out to a temporary copy, loads that copy into a Qt PDF view and offers it
 * for printing and export. Activate drives this: WriteFile makes the copy, QPdfDocument reads it,
 * and the result goes either to the view or, through ShowLoadError, onto the cover lying over the
 * view. The other methods depend on two fields: an empty FFileName means that there is no copy
 * yet, and a name without FPdf means that the copy has not been loaded successfully.
 */
#include "store/widgets/TPdfDocumentFrame.h"

#include "foundation/data/TPureData.h"
#include "foundation/object/GuardedCall.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"
#include "store/TPdfDocument.h"
#include "store/widgets/DocumentViewers.h"
#include "store/widgets/MessageTab.h"
#include "ui/commands/TMethodUserCommand.h"
#include "ui/commands/TUserCommandList.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/html/THtmlLabel.h"
#include "ui/theme/TAppVisage.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWheelEvent>

namespace {

constexpr qreal InitialZoom = 0.9;
constexpr qreal ZoomStep = 1.1;
constexpr qreal MinimumZoom = 0.1;
constexpr qreal MaximumZoom = 8.0;

const QColor LinkColor(0x2f, 0x62, 0xae);
const QColor CoverColor(0x99, 0x99, 0x99);
const QColor ErrorCoverColor(Qt::lightGray);

// Names the document keeps in the database come from outside: only the last
// path element is used, so that the copy stays inside its own folder.
QString SafeFileName(const QString& name)
{
    // For example "../../a.pdf" gives "a.pdf"; "docs/" leaves an empty element and "docs/.."
    // leaves "..", and both of these get the fallback name.
    const QString fileName = QFileInfo(name).fileName();
    return fileName.isEmpty() || fileName == QStringLiteral(".") || fileName == QStringLiteral("..") ? QStringLiteral("dokument.pdf")
                                                                             : fileName;
}

// The name goes into the technical details on the error page. None can appear there too, because
// Activate also refuses a file that loads without an error but has no pages.
QString LoadErrorName(QPdfDocument::Error error)
{
    switch (error) {
    case QPdfDocument::Error::None:
        return QStringLiteral("None");
    case QPdfDocument::Error::Unknown:
        return QStringLiteral("Unknown");
    case QPdfDocument::Error::DataNotYetAvailable:
        return QStringLiteral("DataNotYetAvailable");
    case QPdfDocument::Error::FileNotFound:
        return QStringLiteral("FileNotFound");
    case QPdfDocument::Error::InvalidFileFormat:
        return QStringLiteral("InvalidFileFormat");
    case QPdfDocument::Error::IncorrectPassword:
        return QStringLiteral("IncorrectPassword");
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return QStringLiteral("UnsupportedSecurityScheme");
    }
    return QStringLiteral("Unknown");
}

QString ColorText(const QColor& color)
{
    return PureFormat(QStringLiteral("#%.2x%.2x%.2x"), color.red(), color.green(), color.blue());
}

} // namespace

// The order of the members in the class matters: FView is created before FCoverFrame, so the
// cover, a later sibling, lies above it, and the two labels need FCoverFrame as their parent.
// Nothing is loaded yet.
TPdfDocumentFrame::TPdfDocumentFrame(PureRef<YPdfDocument> document, QObject* owner)
    : TMessageDocumentFrame(owner)
    , FDocument(std::move(document))
    , FView(new QPdfView(GetContentFrame()))
    , FCoverFrame(PureNew<TBaseFrame>(GetContentFrame()).get())
    , FLoadingLabel(new QLabel(QStringLiteral("Načítám PDF..."), FCoverFrame))
    , FErrorLabel(new THtmlLabel(FCoverFrame))
{
    FView->setPageMode(QPdfView::PageMode::MultiPage);
    FView->setZoomMode(QPdfView::ZoomMode::Custom);
    FView->setZoomFactor(InitialZoom);
    // Wheel events arrive at the viewport of a scroll area, not at the view itself, so the filter
    // has to sit there.
    FView->viewport()->installEventFilter(this);

    QPalette coverPalette = FCoverFrame->palette();
    coverPalette.setColor(QPalette::Window, CoverColor);
    FCoverFrame->setPalette(coverPalette);

    QFont loadingFont(QStringLiteral("Segoe UI Semibold"), 11);
    FLoadingLabel->setFont(loadingFont);
    FLoadingLabel->setStyleSheet(QStringLiteral("color: white"));
    FLoadingLabel->adjustSize();

    FErrorLabel->setVisible(false);
    QFont errorFont = FErrorLabel->font();
    errorFont.setItalic(TAppVisage::IsVistaOrLater());
    FErrorLabel->setFont(errorFont);
    FErrorLabel->SetTransparent(true);
    FErrorLabel->SetAutoSizeType(asBoth);
    FErrorLabel->SetAutoSizing(true);
    connect(FErrorLabel, &THtmlLabel::AnchorClick, this, &TPdfDocumentFrame::AnchorClick);

    UpdateCommands();
    LayoutContent();
}

// The document lets go of the temporary copy before its folder is removed:
// some systems refuse to delete an open file.
TPdfDocumentFrame::~TPdfDocumentFrame()
{
    FView->setDocument(nullptr);
    // FPdf is a child of this frame, but QObject's destructor would delete it too late: the member
    // FFolder is destroyed before the base class deletes the children.
    delete FPdf;
}

void TPdfDocumentFrame::Activate()
{
    // A loaded document is left alone on later showings. After a failure FPdf is still null, so
    // the next showing tries again, reusing the copy if it was written.
    if (FPdf)
        return;
    try {
        if (FFileName.isEmpty())
            WriteFile();
        auto* pdf = new QPdfDocument(this);
        const QPdfDocument::Error error = pdf->load(FFileName);
        // FPdf is set only for a document that loaded and has at least one page; the other methods
        // take a non-null FPdf to mean that there is something to print.
        if (error == QPdfDocument::Error::None && pdf->pageCount() > 0) {
            FPdf = pdf;
            FView->setDocument(FPdf);
            FCoverFrame->hide();
        } else {
            delete pdf;
            ShowLoadError(PureFormat(QStringLiteral("QPdfDocument: %s"), LoadErrorName(error)));
        }
    } catch (const std::exception& exception) {
        ShowLoadError(PureFormat(QStringLiteral("%s: %s"), ExceptionClassName(exception), ExceptionMessage(exception)));
    }
    UpdateCommands();
    LayoutContent();
}

bool TPdfDocumentFrame::ShowsTab(YMessageTab* tab)
{
    const PureRef<YDocumentTab> documentTab = tab ? tab->TryAs<YDocumentTab>() : nullptr;
    return documentTab && ShowsDocument(documentTab->GetDocument().get());
}

bool TPdfDocumentFrame::ShowsDocument(YGeneralDocument* document)
{
    return document && FDocument->Equals(document);
}

void TPdfDocumentFrame::WriteFile()
{
    // The members are set only after SaveToFile has succeeded. If it throws, the local folder
    // object removes the directory and FFileName stays empty, so the next call starts afresh.
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        throw EPureError(PureFormat(QStringLiteral("No temporary folder for the PDF document: %s"),
                                    folder->errorString()));
    const QString fileName = folder->filePath(SafeFileName(FDocument->GetName()));
    FDocument->SaveToFile(fileName);
    FFolder = std::move(folder);
    FFileName = fileName;
}

QPdfDocument* TPdfDocumentFrame::GetPdf() const
{
    return FPdf;
}

bool TPdfDocumentFrame::IsShowingError() const
{
    // isVisibleTo asks about the label relative to the cover, so the answer holds even while the
    // whole tab is hidden; isVisible would then be false.
    return FErrorLabel->isVisibleTo(FCoverFrame);
}

PureRef<YImmutableUserCommandList> TPdfDocumentFrame::CreateCommands()
{
    const PureRef<YUserCommandList> commands = PureNew<TUserCommandList>();
    // Before the first load FFileName is empty and printing is offered, because PrintDocument
    // loads by itself. Once a copy exists but FPdf is null, loading failed and only the export
    // remains.
    if (FPdf || FFileName.isEmpty())
        commands->Add(PureNew<TMethodUserCommand>(nullptr, TUserCommandMethod(this, &TPdfDocumentFrame::PrintDocument),
                                                  QStringLiteral("Tisknout"), QStringLiteral("Tisk dokumentu"),
                                                  QString(), true, false)
                          .get());
    commands->Add(PureNew<TMethodUserCommand>(nullptr, TUserCommandMethod(this, &TPdfDocumentFrame::ExportDocument),
                                              QStringLiteral("Exportovat"),
                                              QStringLiteral("Uložení dokumentu do souboru"), QString(), true, false)
                      .get());
    return commands->FreezeCommands();
}

void TPdfDocumentFrame::UpdateCommands()
{
    GetMenuFrame()->SetCommands(CreateCommands());
}

void TPdfDocumentFrame::PrintDocument()
{
    Activate();
    if (!FPdf)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(FDocument->GetName());
    printer.setFromTo(1, FPdf->pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, FPdf->pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog counts pages from 1 and PrintTo from 0: pages 2 to 4 become 1 to 3. Without a
    // page range a ten-page document gives 0 to 9.
    const bool range = printer.printRange() == QPrinter::PageRange;
    PrintTo(printer, range ? printer.fromPage() - 1 : 0, range ? printer.toPage() - 1 : FPdf->pageCount() - 1);
}

void TPdfDocumentFrame::PrintTo(QPrinter& printer, int fromPage, int toPage)
{
    if (!FPdf)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        throw EPureError(QStringLiteral("The printer cannot be started."));
    const qreal dotsPerPoint = printer.resolution() / 72.0;
    // Limits outside the document are clipped: -1 to 99 on three pages prints 0 to 2.
    for (int page = std::max(fromPage, 0); page <= std::min(toPage, FPdf->pageCount() - 1); ++page) {
        // The painter starts on a fresh page, so a new one is begun only between pages; otherwise
        // a blank sheet would come first.
        if (page > std::max(fromPage, 0))
            printer.newPage();
        const QRect target = printer.pageLayout().paintRectPixels(printer.resolution());
        QSizeF size = FPdf->pagePointSize(page) * dotsPerPoint;
        // scale enlarges as well as reduces, so the page fills the printable area as far as its
        // proportions allow: a 2:1 page on 4800 x 6600 dots becomes 4800 x 2400.
        size.scale(QSizeF(target.size()), Qt::KeepAspectRatio);
        const QImage image = FPdf->render(page, size.toSize());
        painter.drawImage(QRectF(QPointF(0, 0), size), image);
    }
    painter.end();
}

void TPdfDocumentFrame::ExportDocument()
{
    // The export works from the copy, not from FPdf, so it is possible before loading and after a
    // failed load. An error from WriteFile goes to the caller, past the warning below.
    if (FFileName.isEmpty())
        WriteFile();
    QFileDialog dialog(this, QStringLiteral("Exportovat"), DocumentsFolder());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("Dokument PDF (*.pdf)"), QStringLiteral("Všechny soubory (*)")});
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(QFileInfo(FFileName).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    try {
        TPureData::FromFile(FFileName)->WriteToFile(dialog.selectedFiles().constFirst(), {});
    } catch (const std::exception&) {
        MessageDialog().Execute(QStringLiteral("Export se nezdařil."), TMessageDialogKind::Warning, mbOK);
    }
}

void TPdfDocumentFrame::ShowLoadError(const QString& details)
{
    const QString link = ColorText(LinkColor);
    // The details may hold exception text, so they are escaped before going into the HTML. The
    // anchor name "ExportToFile" has to match the one AnchorClick compares.
    FErrorLabel->SetHtmlText(
        PureFormat(QStringLiteral("<b>PDF dokument nelze zobrazit</b><br><br>"
                                  "Program Dokalis tento PDF dokument neumí zobrazit. Soubor je pravděpodobně "
                                  "poškozený nebo<br>v nepodporovaném tvaru.<br><br>"
                                  "I když program Dokalis nemůže PDF dokument zobrazit, stále jej můžete "
                                  "vyexportovat do souboru a dále s ním<br>pracovat. Pro export PDF do souboru "
                                  "použíjte volbu <a href=\"ExportToFile\"><font color=\"%s\">Exportovat</font></a> "
                                  "v horní liště pod záložkami.<br><br>"
                                  "<font color=\"#808080\">Popis pro odborníky:<br>%s</font>"),
                   link, details.toHtmlEscaped()));
    FLoadingLabel->hide();
    FErrorLabel->show();
    FCoverFrame->show();
    FCoverFrame->raise();
}

void TPdfDocumentFrame::AnchorClick(const QString& anchor)
{
    GuardedCall(ToString(), [&] {
        if (anchor == QStringLiteral("ExportToFile"))
            ExportDocument();
    });
}

void TPdfDocumentFrame::resizeEvent(QResizeEvent* event)
{
    TMessageDocumentFrame::resizeEvent(event);
    LayoutContent();
}

void TPdfDocumentFrame::LayoutContent()
{
    const QRect area = GetContentFrame()->rect();
    QPalette coverPalette = FCoverFrame->palette();
    coverPalette.setColor(QPalette::Window, IsShowingError() ? ErrorCoverColor : CoverColor);
    FCoverFrame->setPalette(coverPalette);
    FCoverFrame->setGeometry(area);
    FLoadingLabel->move((area.width() - FLoadingLabel->width()) / 2, (area.height() - FLoadingLabel->height()) / 2);
    FErrorLabel->move(30, 30);
    FView->setGeometry(area);
}

bool TPdfDocumentFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FView->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers().testFlag(Qt::ControlModifier) && wheel->angleDelta().y() != 0) {
            // Only the sign of the delta counts, not its size. A step up takes 0.9 to 0.99 and a
            // step down returns to 0.9; at 8.0 a further step up would give 8.8 and is held at
            // 8.0. Returning true keeps the view from scrolling as well.
            const qreal factor = wheel->angleDelta().y() > 0 ? ZoomStep : 1 / ZoomStep;
            FView->setZoomFactor(std::clamp(FView->zoomFactor() * factor, MinimumZoom, MaximumZoom));
            return true;
        }
    }
    return TMessageDocumentFrame::eventFilter(watched, event);
}

void RegisterPdfDocumentViewer()
{
    RegisterDocumentViewer(TPdfDocument::StaticClassName(), [](YGeneralDocument* document, QWidget* owner) {
        return PureNew<TPdfDocumentFrame>(document->As<YPdfDocument>(), owner).get();
    });
}
