#pragma once

#include <QLineEdit>
#include <QWidget>
#include <cstdint>
#include <functional>

class TActiveImage;
class THtmlLabel;

enum class TArtEditButton : std::uint8_t { ebNone, ebDropArrow, ebClose };

// The borderless edit inside TArtEdit. It reports losing the focus only
// after the focus change has completed, so that the owner sees where the
// focus went.
class TAdaptedEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TAdaptedEdit(QWidget* parent);

    std::function<void()> OnFocusLeft;

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

// A flat single-line edit with a thin silver frame, a grey prompt while it
// is empty, a read-only mode and an optional icon button at its right end.
// The text is shown by a label; the inner edit appears only while there is
// something to edit.
class TArtEdit : public QWidget
{
    Q_OBJECT
public:
    explicit TArtEdit(QWidget* parent = nullptr);

    QString GetText() const;
    // Setting the text from code does not fire OnTextChanged.
    void SetText(const QString& value);
    QString GetPrompt() const { return FPrompt; }
    void SetPrompt(const QString& value);
    // A plain text is shown as it stands; otherwise it is light HTML, which
    // only a read-only text from the program itself may carry.
    bool GetPlainText() const { return FPlainText; }
    void SetPlainText(bool value);

    bool GetEditable() const { return FEditable; }
    void SetEditable(bool value);
    TArtEditButton GetButton() const { return FButton; }
    void SetButton(TArtEditButton value);
    QString GetButtonHint() const;
    void SetButtonHint(const QString& value);

    THtmlLabel* GetLabel() const { return FLabel; }
    TAdaptedEdit* GetInnerEdit() const { return FInnerEdit; }
    TActiveImage* GetIconButton() const { return FIconButton; }

    std::function<void(QObject* sender)> OnClick;
    std::function<void(QObject* sender)> OnButtonClick;
    std::function<void(QObject* sender)> OnTextChanged;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The strip of the icon button: close glyphs 0 to 2, arrow glyphs 3 to 5.
    static QPixmap IconStrip();
    void UpdateState();
    void UpdateLayout();
    void BeginEdit();
    QColor BackgroundColor() const;

    THtmlLabel* FLabel;
    TAdaptedEdit* FInnerEdit;
    TActiveImage* FIconButton;
    QString FPrompt;
    bool FPlainText = false;
    bool FEditable = true;
    TArtEditButton FButton = TArtEditButton::ebNone;
};
