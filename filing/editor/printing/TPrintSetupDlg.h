#pragma once

#include "filing/document/TDocument.h"
#include "ui/windows/TPerfectForm.h"

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class QWidget;
class TContentFrame;
class TPrintManager;

// "Tisk formuláře": which sheets of the document to print, on which printer,
// in which colours, on one or both sides and in how many copies. The choices
// go into the print manager when the dialog closes with "&Tisk"; the printer
// object is preset for the chosen printer (portrait, A4) as the user moves
// between printers.
class TPrintSetupDlg : public TPerfectForm
{
    Q_OBJECT
public:
    // The document and the manager are not owned and outlive the dialog. The
    // sheets of checkLocation start checked; shownSheet is the sheet the
    // editor shows.
    TPrintSetupDlg(TDocument* document, YLocation* checkLocation, TPrintManager& manager, YLocation* shownSheet,
                   QPrinter& printer, QWidget* parent = nullptr);
    ~TPrintSetupDlg() override;

    TContentFrame& Content() const { return *FContent; }
    QComboBox& PrinterBox() const { return *FPrinterBox; }
    QRadioButton& SimplexButton() const { return *FSimplex; }
    QRadioButton& DuplexButton() const { return *FDuplex; }
    QComboBox& CopiesBox() const { return *FCopies; }
    QLabel& CheckedCountLabel() const { return *FCheckedCount; }
    QWidget& MultiCheckPanel() const { return *FMultiCheck; }
    QPushButton& CurrentSheetButton() const { return *FCheckCurrent; }

    // "&Tisk": hands the choices to the manager and closes, or warns when no
    // sheet is checked and stays open.
    void Accept();
    // "Současnou stránku": only the shown sheet checked, and shown.
    void CheckCurrentSheet();

private:
    void BuildControls();
    void ShowContents(YLocation* checkLocation);
    void ShowChoices();
    void SelectPrinter(const QString& printerName);
    void PresetPrinter();
    void UpdateDuplexState();
    void UpdateCheckedCount();
    void SetupPrinter();
    void RevealLocation(YLocation* location);

    TDocument* FDocument;
    TPrintManager& FManager;
    PureRef<YLocation> FShownSheet;
    QPrinter& FPrinter;
    // Whether a form of the document has several sheets.
    bool FFormsHaveSheets = false;

    TContentFrame* FContent = nullptr;
    QLabel* FCheckedCount = nullptr;
    QWidget* FMultiCheck = nullptr;
    QPushButton* FCheckCurrent = nullptr;
    QComboBox* FPrinterBox = nullptr;
    QPushButton* FPrinterSetup = nullptr;
    QRadioButton* FOriginal = nullptr;
    QRadioButton* FWithoutBackground = nullptr;
    QRadioButton* FBlackAndWhite = nullptr;
    QRadioButton* FSimplex = nullptr;
    QRadioButton* FDuplex = nullptr;
    QComboBox* FCopies = nullptr;
};

// Shows the print dialog modally; true when it closed with "&Tisk".
bool ShowPrintSetup(TDocument* document, YLocation* checkLocation, TPrintManager& manager, YLocation* shownSheet,
                    QPrinter& printer);
