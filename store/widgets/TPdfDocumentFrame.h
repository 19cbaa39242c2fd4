#pragma once

#include "store/widgets/TMessageDocumentFrame.h"

#include <memory>

class QLabel;
class QPdfDocument;
class QPdfView;
class QPrinter;
class QTemporaryDir;
class THtmlLabel;
class YGeneralDocument;
class YPdfDocument;

// Shows a PDF document in its tab: the pages at 90 %, scrolled with the wheel
// and zoomed with Ctrl and the wheel; the commands print it and export it to
// a file. A document that cannot be shown gets an explanatory page from which
// it can still be exported.
class TPdfDocumentFrame : public TMessageDocumentFrame
{
    Q_OBJECT
    PURE_CLASS(TPdfDocumentFrame, TMessageDocumentFrame)
public:
    TPdfDocumentFrame(PureRef<YPdfDocument> document, QObject* owner);
    ~TPdfDocumentFrame() override;

    void Activate() override;
    // The tab of this frame's document.
    bool ShowsTab(YMessageTab* tab) override;
    bool ShowsDocument(YGeneralDocument* document);

    // "Tisknout" while the document is shown or before it was first loaded,
    // and "Exportovat" always; frozen.
    PureRef<YImmutableUserCommandList> CreateCommands();

    // The print dialog, then every chosen page rendered to the printer.
    void PrintDocument();
    void PrintTo(QPrinter& printer, int fromPage, int toPage);
    // A save dialog, then the document's bytes written to the chosen file.
    void ExportDocument();

    // Nil until loaded and when the document cannot be shown.
    QPdfDocument* GetPdf() const;
    QPdfView* GetView() const { return FView; }
    // The temporary copy; empty until written.
    QString GetFileName() const { return FFileName; }
    bool IsShowingError() const;
    THtmlLabel* GetErrorLabel() const { return FErrorLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WriteFile();
    void ShowLoadError(const QString& details);
    void AnchorClick(const QString& anchor);
    void UpdateCommands();
    void LayoutContent();

    const PureRef<YPdfDocument> FDocument;
    std::unique_ptr<QTemporaryDir> FFolder;
    QString FFileName;
    QPdfDocument* FPdf = nullptr;
    QPdfView* FView;
    TBaseFrame* FCoverFrame;
    QLabel* FLoadingLabel;
    THtmlLabel* FErrorLabel;
};

// Lets stored PDF documents ("TPdfDocument") be shown in their tabs through
// CreateDocumentViewer; app/ calls it at start.
void RegisterPdfDocumentViewer();
