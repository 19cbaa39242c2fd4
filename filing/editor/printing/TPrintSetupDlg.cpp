/*
 * Lets the user pick the sheets, printer, colours, sides and copies of a print. The constructor
 * builds the controls, fills the contents tree and then sets the choices, in that order, because
 * the state of the duplex button depends on what the tree step finds out about the forms. Choosing
 * a printer changes the shared printer object at once, while the manager's choices are written
 * only when Accept succeeds, so a cancelled dialog leaves them as they were.
 */
#include "filing/editor/printing/TPrintSetupDlg.h"

#include "filing/editor/TContentFrame.h"
#include "filing/editor/TContentModel.h"
#include "filing/editor/printing/SheetChoice.h"
#include "filing/editor/printing/TPrintManager.h"
#include "filing/editor/printing/TPrinterParams.h"
#include "foundation/log/TPureLog.h"
#include "foundation/object/Pure.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/windows/TBaseForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString DuplexCaption = QStringLiteral("Oboustranný tisk");
// The copies box offers 1 to this number.
constexpr int MaxCopies = 5;
// More entries than this get the buttons that check many at once.
constexpr int FewEntries = 5;

QLabel* GrayNote(const QString& text, QWidget* parent)
{
    auto* note = new QLabel(text, parent);
    QPalette palette = note->palette();
    palette.setColor(QPalette::WindowText, Qt::gray);
    note->setPalette(palette);
    return note;
}

} // namespace

// shownSheet is dereferenced for the copy the dialog keeps, so it must not be null. The manager
// and the printer belong to the caller, who goes on using them after the dialog.
TPrintSetupDlg::TPrintSetupDlg(TDocument* document, YLocation* checkLocation, TPrintManager& manager,
                               YLocation* shownSheet, QPrinter& printer, QWidget* parent)
    : TPerfectForm(parent), FDocument(document), FManager(manager), FShownSheet(shownSheet->CopyLocation()),
      FPrinter(printer)
{
    setWindowTitle(QStringLiteral("Tisk formuláře"));
    QFont formFont = font();
    ApplyVisageFont(formFont);
    setFont(formFont);
    BuildControls();
    // The size is fixed before the window is moved, since the centring below uses rect().
    setFixedSize(577, 417);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Must run before ShowChoices: it sets FFormsHaveSheets, which UpdateDuplexState reads.
    ShowContents(checkLocation);
    ShowChoices();
}

TPrintSetupDlg::~TPrintSetupDlg() = default;

void TPrintSetupDlg::BuildControls()
{
    auto* left = new QVBoxLayout;
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(new QLabel(QStringLiteral("Rozsah tisku"), this));
    FCheckedCount = GrayNote(QString(), this);
    FCheckedCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rangeRow->addWidget(FCheckedCount, 1);
    left->addLayout(rangeRow);
    FContent = new TContentFrame(this);
    left->addWidget(FContent, 1);
    // These buttons share a widget of their own so that ShowContents can show or hide the whole
    // row at once.
    FMultiCheck = new QWidget(this);
    auto* multiCheck = new QHBoxLayout(FMultiCheck);
    multiCheck->setContentsMargins(0, 0, 0, 0);
    multiCheck->addWidget(new QLabel(QStringLiteral("Označit:"), FMultiCheck));
    auto* checkAll = new QPushButton(QStringLiteral("Vše"), FMultiCheck);
    auto* checkNone = new QPushButton(QStringLiteral("Nic"), FMultiCheck);
    FCheckCurrent = new QPushButton(QStringLiteral("Současnou stránku"), FMultiCheck);
    multiCheck->addWidget(checkAll);
    multiCheck->addWidget(checkNone);
    multiCheck->addWidget(FCheckCurrent);
    multiCheck->addStretch();
    left->addWidget(FMultiCheck);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Tiskárna"), this));
    auto* printerRow = new QHBoxLayout;
    FPrinterBox = new QComboBox(this);
    FPrinterSetup = new QPushButton(QStringLiteral("Nastavit"), this);
    printerRow->addWidget(FPrinterBox, 1);
    printerRow->addWidget(FPrinterSetup);
    right->addLayout(printerRow);
    // Radio buttons exclude one another among the children of one parent. Colours and sides
    // therefore need separate boxes, or choosing a side would clear the colour.
    auto* colours = new QGroupBox(this);
    auto* colourLayout = new QVBoxLayout(colours);
    FOriginal = new QRadioButton(QStringLiteral("Barevný tisk"), colours);
    FWithoutBackground = new QRadioButton(QStringLiteral("Barevný tisk bez podkladové barvy"), colours);
    FBlackAndWhite = new QRadioButton(QStringLiteral("Černobílý tisk"), colours);
    colourLayout->addWidget(FOriginal);
    colourLayout->addWidget(GrayNote(QStringLiteral("(odstíny šedé na čb tiskárně)"), colours));
    colourLayout->addWidget(FWithoutBackground);
    colourLayout->addWidget(FBlackAndWhite);
    colourLayout->addWidget(GrayNote(QStringLiteral("(pouze sytá černá a bílá)"), colours));
    right->addWidget(colours);
    auto* sides = new QGroupBox(this);
    auto* sidesLayout = new QVBoxLayout(sides);
    FSimplex = new QRadioButton(QStringLiteral("Jednostranný tisk"), sides);
    FDuplex = new QRadioButton(DuplexCaption, sides);
    // Stays disabled until UpdateDuplexState has looked at both the forms and the printer.
    FDuplex->setEnabled(false);
    sidesLayout->addWidget(FSimplex);
    sidesLayout->addWidget(FDuplex);
    right->addWidget(sides);
    auto* copiesRow = new QHBoxLayout;
    copiesRow->addWidget(new QLabel(QStringLiteral("Počet kopií"), this));
    FCopies = new QComboBox(this);
    // The entries run from 1 upwards without gaps, and Accept relies on that when it computes the
    // copies from the index.
    for (int copies = 1; copies <= MaxCopies; ++copies)
        FCopies->addItem(QString::number(copies));
    copiesRow->addWidget(FCopies);
    copiesRow->addStretch();
    right->addLayout(copiesRow);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("&Tisk"), this);
    auto* cancel = new QPushButton(QStringLiteral("&Storno"), this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    right->addLayout(buttons);

    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(right);

    connect(checkAll, &QPushButton::clicked, this, [this] { FContent->CheckAll(true); });
    connect(checkNone, &QPushButton::clicked, this, [this] { FContent->CheckAll(false); });
    connect(FCheckCurrent, &QPushButton::clicked, this, &TPrintSetupDlg::CheckCurrentSheet);
    // The activated signal comes only from the user's own choice, not from setCurrentIndex.
    // SelectPrinter can therefore set the index without calling itself again through this handler.
    connect(FPrinterBox, &QComboBox::activated, this, [this] {
        SelectPrinter(FPrinterBox->currentText());
        UpdateDuplexState();
    });
    connect(FPrinterSetup, &QPushButton::clicked, this, &TPrintSetupDlg::SetupPrinter);
    connect(ok, &QPushButton::clicked, this, &TPrintSetupDlg::Accept);
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

void TPrintSetupDlg::ShowContents(YLocation* checkLocation)
{
    // The document hands out one list object for every request: read it at once.
    const PureRef<YLocationList> printable = FDocument->GetLocationList(lmPrinting, nullptr);
    const int entries = printable->GetCount();
    FFormsHaveSheets = printable->AnyHasChildren();
    // A lone entry that is already expanded needs no root lines, so this switches them off below
    // even when the form has sheets.
    const bool singleExpanded = entries == 1 && (printable->GetItem(0)->GetFlags() & LocationExpanded) != 0;

    FContent->SetOption(TContentFrame::CheckBoxes, true);
    FContent->SetMode(lmPrinting);
    FContent->SetDocument(FDocument);
    FContent->ShowLocation(checkLocation);
    // The checks follow the location to print, not the sheet shown in the editor; that one is used
    // only by the button for the current sheet.
    CheckMatching(FContent->Model(), checkLocation);
    if (FContent->Location())
        RevealLocation(FContent->Location());
    FContent->SetOption(TContentFrame::RootLines, FFormsHaveSheets && !singleExpanded);
    FContent->SetOption(TContentFrame::HintColumn, FFormsHaveSheets);
    // Connected after the first checks are set, so filling the tree does not recount for each
    // node; the direct call below counts once. Inserted rows are watched too, because they can
    // change the total.
    connect(&FContent->Model(), &QAbstractItemModel::dataChanged, this, &TPrintSetupDlg::UpdateCheckedCount);
    connect(&FContent->Model(), &QAbstractItemModel::rowsInserted, this, &TPrintSetupDlg::UpdateCheckedCount);
    // The scroll bar's range decides whether the count is visible, so a change of the range has to
    // refresh it as well.
    connect(FContent->Tree().verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &TPrintSetupDlg::UpdateCheckedCount);
    UpdateCheckedCount();

    FCheckCurrent->setEnabled(FShownSheet->IsValid());
    // Five entries hide the row and six show it.
    FMultiCheck->setVisible(entries > FewEntries);
}

void TPrintSetupDlg::ShowChoices()
{
    const QStringList printers = FManager.Printers().PrinterNames();
    FPrinterBox->addItems(printers);
    // Resolve replaces a remembered printer that is gone by the default one. The box must already
    // hold the names, since SelectPrinter looks the name up there.
    SelectPrinter(FManager.Printers().Resolve(FManager.PrinterName));
    switch (FManager.ColorCorrection) {
    case TColorCorrection::Original:
        FOriginal->setChecked(true);
        break;
    case TColorCorrection::WithoutBackground:
        FWithoutBackground->setChecked(true);
        break;
    case TColorCorrection::BlackAndWhite:
        FBlackAndWhite->setChecked(true);
        break;
    }
    (FManager.PrintMode == TPrintMode::Duplex ? FDuplex : FSimplex)->setChecked(true);
    // Runs after the buttons are set, so a remembered Duplex is turned back to one-sided where the
    // form or the printer does not allow it.
    UpdateDuplexState();
    // Copies always start at 1; the manager's value is not read.
    FCopies->setCurrentIndex(0);
}

void TPrintSetupDlg::SelectPrinter(const QString& printerName)
{
    // The search ignores case. A name that is not in the box gives -1, which leaves the box
    // without a current entry. The index is set first because PresetPrinter takes the printer's
    // name from the box.
    FPrinterBox->setCurrentIndex(FPrinterBox->findText(printerName, Qt::MatchFixedString));
    FManager.Printers().Select(FPrinter, printerName);
    PresetPrinter();
}

void TPrintSetupDlg::PresetPrinter()
{
    // Presets upright A4 as far as the printer supports it. A failure is only logged and does not
    // keep the dialog from opening or the printer from being chosen.
    try {
        TPrinterParams params(FPrinter, FManager.Printers().Capabilities(FPrinterBox->currentText()));
        if (params.SupportsOrientation())
            params.SetOrientation(QPageLayout::Portrait);
        const QString a4 = QStringLiteral("A4");
        // The paper is changed only when it is not A4 yet and the printer offers A4. Otherwise the
        // current paper stays.
        if (params.GetPaperName().compare(a4, Qt::CaseInsensitive) != 0 &&
            params.PaperNames().contains(a4, Qt::CaseInsensitive))
            params.SetPaperName(a4);
    } catch (const std::exception& e) {
        // The printer keeps its own settings.
        AppLog()->WarningFmt(QStringLiteral("TPrintSetupDlg.PresetPrinter(%d) %s: %s"), FPrinterBox->currentIndex(),
                             ExceptionClassName(e), ExceptionMessage(e));
    }
}

void TPrintSetupDlg::UpdateDuplexState()
{
    QString caption = DuplexCaption;
    bool enabled = false;
    // The form is tested first, so the caption blames the printer only when the form itself could
    // be printed on both sides.
    if (FFormsHaveSheets) {
        enabled = FManager.Printers().Capabilities(FPrinterBox->currentText()).Duplex;
        if (!enabled)
            caption += QStringLiteral(" (tiskárna neumožňuje)");
    } else {
        caption += QStringLiteral(" (formulář neumožňuje)");
    }
    FDuplex->setText(caption);
    FDuplex->setEnabled(enabled);
    // A disabled button can still be checked, and Accept would then read it as Duplex. Checking
    // the other button clears it.
    if (!enabled)
        FSimplex->setChecked(true);
}

void TPrintSetupDlg::UpdateCheckedCount()
{
    int checked = 0;
    int total = 0;
    // Each call walks the tree afresh and keeps no running count, so it does not matter which
    // signal caused it.
    CountChecked(FContent->Model(), checked, total);
    FCheckedCount->setText(QStringLiteral("označeno %1/%2").arg(checked).arg(total));
    // The count is shown only when the tree does not fit its view and some checks may be scrolled
    // out of sight.
    FCheckedCount->setVisible(FContent->Tree().verticalScrollBar()->maximum() > 0);
}

void TPrintSetupDlg::SetupPrinter()
{
    const TPrinterCatalog& printers = FManager.Printers();
    // Hands the side chosen here to the system dialog, so that it opens with the same choice; a
    // printer without duplex keeps its own setting.
    if (printers.Capabilities(FPrinterBox->currentText()).Duplex)
        FPrinter.setDuplex(FDuplex->isChecked() ? QPrinter::DuplexLongSide : QPrinter::DuplexNone);
    QPrintDialog dialog(&FPrinter, this);
    // Cancelling leaves the printer box and the side buttons as they were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Takes over the printer picked in the system dialog. SelectPrinter is not used, because its
    // presets would overwrite the paper and orientation just chosen there.
    FPrinterBox->setCurrentIndex(FPrinterBox->findText(FPrinter.printerName(), Qt::MatchFixedString));
    // Binding on either edge counts as two-sided here, as the dialog has a single button for both.
    const bool twoSided = FPrinter.duplex() != QPrinter::DuplexNone;
    (printers.Capabilities(FPrinterBox->currentText()).Duplex && twoSided ? FDuplex : FSimplex)->setChecked(true);
    UpdateDuplexState();
}

void TPrintSetupDlg::RevealLocation(YLocation* location)
{
    QTreeView& tree = FContent->Tree();
    const QModelIndex node =
        FContent->Model().FindLocation(location, [](const QModelIndex&) { return true; });
    // A location that is not in the tree leaves the current node and the scroll position alone.
    if (!node.isValid())
        return;
    tree.setCurrentIndex(node);
    tree.scrollTo(node, QAbstractItemView::PositionAtCenter);
}

void TPrintSetupDlg::CheckCurrentSheet()
{
    TContentModel& model = FContent->Model();
    // Clearing comes first, so that the shown sheet ends up as the only checked one. If it is not
    // found in the tree, nothing is checked again.
    model.CheckAll(false);
    const QModelIndex node = model.FindLocation(FShownSheet.get(), [](const QModelIndex&) { return true; });
    if (node.isValid())
        model.setData(node, Qt::Checked, Qt::CheckStateRole);
    RevealLocation(FShownSheet.get());
    FContent->ShowLocation(FShownSheet.get());
}

void TPrintSetupDlg::Accept()
{
    // The sheets are gathered into a new list, and the manager gets it only after the test below.
    // A refused print therefore changes nothing in the manager and keeps the dialog open.
    PureRef<TLocationList> locations = PureNew<TLocationList>();
    GetCheckedLocations(FContent->Model(), locations.get());
    int checked = 0;
    // The empty locations between forms are not sheets and must not count: A1, empty, B1 gives 2.
    for (int i = 0; i < locations->GetCount(); ++i)
        checked += !locations->GetItem(i)->IsEmpty();
    if (checked == 0) {
        MessageDialog().Execute(QStringLiteral("Není označena žádná stránka pro tisk."), TMessageDialogKind::Warning,
                                mbOK);
        FContent->Tree().setFocus();
        return;
    }
    FManager.Locations = locations;
    FManager.PrinterName = FPrinterBox->currentText();
    // The buttons exclude one another, so the order of the tests does not matter; Original is what
    // remains when neither of the others is checked.
    FManager.ColorCorrection = FBlackAndWhite->isChecked()       ? TColorCorrection::BlackAndWhite
                               : FWithoutBackground->isChecked() ? TColorCorrection::WithoutBackground
                                                                 : TColorCorrection::Original;
    // One-sided counts as the user's choice only while two-sided was on offer. With the button
    // disabled the mode is ForcedSimplex, which SaveSetup does not write.
    FManager.PrintMode = FDuplex->isChecked() ? TPrintMode::Duplex
                         : FDuplex->isEnabled() ? TPrintMode::Simplex
                                                : TPrintMode::ForcedSimplex;
    // The index starts at 0, so the third entry, index 2, means 3 copies.
    FManager.Copies = FCopies->currentIndex() + 1;
    SetModalResult(mrOk);
}

// The manager holds new choices only when this returns true. The printer object may have changed
// even after a cancel, since opening the dialog already selects and presets a printer.
bool ShowPrintSetup(TDocument* document, YLocation* checkLocation, TPrintManager& manager, YLocation* shownSheet,
                    QPrinter& printer)
{
    TPrintSetupDlg dialog(document, checkLocation, manager, shownSheet, printer);
    return dialog.ShowModal() == mrOk;
}
