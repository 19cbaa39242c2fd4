#pragma once

#include <QObject>
#include <QPointer>

class QFileDialog;

// Shows a file dialog at a remembered place and size and records where the
// user left it. The owner sets Top, Left, Width and Height before executing
// the dialog and reads them afterwards; 0 until set.
class TDialogPosition : public QObject
{
    Q_OBJECT
public:
    explicit TDialogPosition(QFileDialog* dialog, QObject* parent = nullptr);
    ~TDialogPosition() override;

    // Serves another dialog; the one served before is left alone again.
    void Attach(QFileDialog* dialog);

    int Top = 0;
    int Left = 0;
    int Width = 0;
    int Height = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Detach();
    void Apply();
    void Record();

    QPointer<QFileDialog> FDialog;
};
