#pragma once

#include <QPointer>
#include <QWidget>

class TBlankCustomCombo;
class TBlankCustomDrop;

// The frameless pop-up window of a drop part: Escape closes it, and so does
// a click outside; a click on its field or the field's drop button ends
// there, so that it does not open the window again.
class TBlankDropWindow : public QWidget
{
    Q_OBJECT
public:
    TBlankDropWindow(TBlankCustomDrop& drop, QWidget* field);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool IsOverFieldOrButton(const QPoint& globalPosition) const;

    TBlankCustomDrop& FDrop;
    QPointer<QWidget> FField;
};

// What a field's drop-down window shows, and the window while it is open.
class TBlankCustomDrop : public QObject
{
    Q_OBJECT
public:
    TBlankCustomDrop(TBlankCustomCombo& combo, QWidget& field);
    ~TBlankCustomDrop() override;

    TBlankCustomCombo& Combo() const { return FCombo; }
    QWidget& Field() const { return FField; }
    // The open window, nil when closed.
    TBlankDropWindow* Form() const { return FForm; }
    bool IsDropped() const { return FForm != nullptr; }

    // Makes the window, fills it and shows it under the field (above it when
    // it would pass the bottom of the screen's work area).
    void Show();
    void Close();

protected:
    // Fills the new window; it may change the window's size.
    virtual void BuildContent(TBlankDropWindow& form) = 0;

private:
    friend class TBlankDropWindow;
    void WindowClosed();

    TBlankCustomCombo& FCombo;
    QWidget& FField;
    QPointer<TBlankDropWindow> FForm;
};
