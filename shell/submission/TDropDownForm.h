#pragma once

#include "ui/windows/TBaseForm.h"

#include <QPoint>
#include <QPointer>
#include <cstdint>
#include <optional>

// What happens to a drop-down when it closes.
enum class TDropDownCloseAction : std::uint8_t { Hide, Free };

// A borderless window that drops down under a control and closes when the
// user clicks elsewhere, activates another window or presses Esc.
class TDropDownForm : public TBaseForm
{
    Q_OBJECT
    PURE_CLASS(TDropDownForm, TBaseForm)
public:
    explicit TDropDownForm(QObject* owner);

    // Under the anchor, as wide as it, overlapping its last pixel row; not
    // modal.
    void DropDown(QWidget* anchor);

    QWidget* GetAnchor() const { return FAnchor; }
    TDropDownCloseAction GetCloseAction() const { return FCloseAction; }
    void SetCloseAction(TDropDownCloseAction action);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPointer<QWidget> FAnchor;
    TDropDownCloseAction FCloseAction = TDropDownCloseAction::Hide;
    // Where the click that closes the form happened, in global coordinates;
    // unset when it closes otherwise.
    std::optional<QPoint> FClosingClick;
    bool FShowing = false;
};
