#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the password of an encrypted backup before it is restored.
class TDbasePasswordDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TDbasePasswordDlg(QWidget* owner);

    QString Password() const;

public Q_SLOTS:
    // Refuses an empty password and keeps the dialog open.
    void accept() override;

private:
    QLabel* lblTitle;
    QLabel* lblDescription;
    QLineEdit* edtPassword;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};

// OK gives true and the password as typed.
bool ExecutePasswordDlg(QString& password);
