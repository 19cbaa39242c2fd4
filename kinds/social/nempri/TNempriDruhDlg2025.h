#pragma once

#include "kinds/social/nempri/NempriDruh2025.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TNempriDruhDlg2025;
}

// Asks for the benefit of a new form of the notice of 2025: the six benefits
// in their order, the first selected; a double-click chooses at once.
class TNempriDruhDlg2025 : public QDialog
{
    Q_OBJECT
public:
    explicit TNempriDruhDlg2025(QWidget* parent = nullptr);
    ~TNempriDruhDlg2025() override;

    TNempriDruh2025 SelectedDruh() const;

private:
    std::unique_ptr<Ui::TNempriDruhDlg2025> FUi;
};

// Shows the dialog; false when the user did not confirm a benefit.
bool NempriChooseDruh(TNempriDruh2025& druh);
