#pragma once

#include "ui/controls/TArtButtonLook.h"

#include <QWidget>
#include <cstdint>
#include <functional>

class QMenu;
class TArtPopupMenu;

enum class TDropMenuMode : std::uint8_t { mmAuto, mmForced, mmDisabled };
enum class TPopupAlignment : std::uint8_t { paLeft, paRight, paCenter };

// The program's push button, painted by a look, with an optional drop menu
// that opens after the click. It never takes the keyboard focus.
class TArtButton : public QWidget
{
    Q_OBJECT
public:
    explicit TArtButton(QWidget* parent = nullptr);

    QString GetCaption() const { return FCaption; }
    void SetCaption(const QString& value);

    const PureRef<YArtButtonLook>& GetLook() const { return FLook; }
    void SetLook(const PureRef<YArtButtonLook>& look);

    TDropMenuMode GetDropMenuMode() const { return FDropMenuMode; }
    void SetDropMenuMode(TDropMenuMode value);
    TPopupAlignment GetDropMenuAlignment() const { return FDropMenuAlignment; }
    void SetDropMenuAlignment(TPopupAlignment value) { FDropMenuAlignment = value; }
    bool GetDropArrowVisible() const { return FDropArrowVisible; }
    void SetDropArrowVisible(bool value);

    // The root that owners fill with TMenuMapper::MapCommands.
    QMenu* GetDropMenuItems() const;
    bool HasDropMenu() const;
    bool ShowsDropArrow() const;
    bool IsDropped() const { return FDropped; }
    bool IsHot() const { return FHot; }
    // The width the caption and arrow need; owners add their own margins.
    int GetPreferredWidth();
    void CloseDropMenu();

    // The state the next paint draws.
    TButtonState GetButtonState() const;

    std::function<void(QObject* sender)> OnClick;

protected:
    QSize sizeHint() const override { return QSize(75, 25); }
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Click();
    void PrepareLook();
    QRect DropMenuRect() const;

    PureRef<YArtButtonLook> FLook;
    TArtPopupMenu* FDropMenu;
    QString FCaption;
    bool FHot = false;
    bool FClicked = false;
    bool FDropped = false;
    TDropMenuMode FDropMenuMode = TDropMenuMode::mmAuto;
    TPopupAlignment FDropMenuAlignment = TPopupAlignment::paLeft;
    bool FDropArrowVisible = true;
};
