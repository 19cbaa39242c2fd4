/*
 * Fills a list with the benefit captions and turns the chosen row back into a benefit by using its
 * number as an index into NempriDruhy2025. The list must therefore keep that order and stay
 * unsorted.
 */
#include "kinds/social/nempri/TNempriDruhDlg2025.h"

#include "ui_TNempriDruhDlg2025.h"

TNempriDruhDlg2025::TNempriDruhDlg2025(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FUi(std::make_unique<Ui::TNempriDruhDlg2025>())
{
    FUi->setupUi(this);
    for (TNempriDruh2025 druh : NempriDruhy2025)
        FUi->lbDruhy->addItem(NempriDruh2025Caption(druh, true));
    FUi->lbDruhy->setCurrentRow(0);
    connect(FUi->lbDruhy, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(FUi->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TNempriDruhDlg2025::~TNempriDruhDlg2025() = default;

TNempriDruh2025 TNempriDruhDlg2025::SelectedDruh() const
{
    const int row = FUi->lbDruhy->currentRow();
    // The row is -1 when nothing is selected; the first benefit then stands in.
    return NempriDruhy2025[static_cast<std::size_t>(row < 0 ? 0 : row)];
}

bool NempriChooseDruh(TNempriDruh2025& druh)
{
    TNempriDruhDlg2025 dialog;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Left untouched when the dialog is cancelled.
    druh = dialog.SelectedDruh();
    return true;
}
