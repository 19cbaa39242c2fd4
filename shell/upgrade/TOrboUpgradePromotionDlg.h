#pragma once

#include "ui/windows/TPerfectForm.h"

class QLabel;
class QPushButton;

// Offers the maker's update agent when it is missing or too old: its Czech
// texts for "CZ", its Slovak ones for any other language, and a link to the
// agent's web page of that language.
class TOrboUpgradePromotionDlg : public TPerfectForm
{
    Q_OBJECT
public:
    explicit TOrboUpgradePromotionDlg(const QString& language, QWidget* parent = nullptr);

    QLabel* TitleLabel() const { return lblTitle; }
    QLabel* InfoLabel() const { return lblInfo; }
    QLabel* LinkLabel() const { return lblLink; }
    QPushButton* CloseButton() const { return btnClose; }
    // The agent's page, empty when the settings name none.
    const QString& PageUrl() const { return FPageUrl; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OpenPage();

    QLabel* lblTitle;
    QLabel* lblInfo;
    QLabel* lblLink;
    QPushButton* btnClose;
    QString FPageUrl;
};

// The 48 by 48 picture of the agent: an arrow into a tray.
QPixmap UpgradePromotionPicture();
// Shows the dialog modally.
void ShowUpgradePromotion(const QString& language);
