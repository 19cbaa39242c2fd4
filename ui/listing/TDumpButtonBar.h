#pragma once

#include "ui/commands/TMenuMapper.h"

#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QTimer;
class TActiveImage;
class TArtButton;

// The selected items of a listing as the button bar sees them; the listing's
// item list answers it.
class YDumpSelection : public virtual YPureObject
{
    PURE_INTERFACE("{25A0ACB4-F685-4E3D-B708-C6EDBD9F18F7}")
public:
    virtual int GetCount() = 0;
    // The commands of the kind that every selected item offers.
    virtual PureRef<YImmutableUserCommandList> GetCommands(int kind) = 0;
};

// The bar over a listing with one button per command that all selected items
// have in common. It is hidden while nothing is selected.
class TDumpButtonBar : public QWidget
{
    Q_OBJECT
public:
    // The command kind of the full list with group names.
    static constexpr int CommandKind = 5;
    static constexpr int RebuildDelay = 150;

    explicit TDumpButtonBar(QWidget* parent = nullptr);

    // Delayed, quick successive changes rebuild the bar once.
    void SetSelection(const PureRef<YDumpSelection>& items, bool delayed);
    void Rebuild();
    void CommandChosen(YUserCommand* command);

    // Set by the listing from its column layout.
    int GetContentLeft() const { return FContentLeft; }
    void SetContentLeft(int value) { FContentLeft = value; }

    const PureRef<YImmutableUserCommandList>& GetCommands() const { return FCommands; }
    const std::vector<TArtButton*>& GetButtons() const { return FButtons; }
    QLabel* GetNothingInCommonLabel() const { return FNothingLabel; }
    TActiveImage* GetCloseImage() const { return FCloseImage; }
    QLabel* GetArrowImage() const { return FArrowImage; }
    bool IsRebuildPending() const;

    TUserCommandEvent OnCommand;
    std::function<void(QObject* sender)> OnCloseClick;
    std::function<void(QObject* sender)> OnChanged;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static QPixmap CloseStrip();
    static QPixmap ArrowPicture();
    PureRef<YImmutableUserCommandList> GetVisibleCommands();
    void RemoveButtons();
    void AddButtons();
    void ButtonClick(int index);
    void PlaceImages();

    PureRef<YDumpSelection> FSelection;
    PureRef<YImmutableUserCommandList> FCommands;
    std::vector<TArtButton*> FButtons;
    TActiveImage* FCloseImage;
    QLabel* FArrowImage;
    QLabel* FNothingLabel;
    TMenuMapper* FMapper;
    QTimer* FTimer;
    int FContentLeft = 0;
    bool FShowHidden = false;
};
