#pragma once

#include "ui/windows/TBaseFrame.h"

#include <QString>
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QMovie;

// The waiting panel a window shows while it works on the GUI thread: the
// animated indicator, a title and the fixed subtitle, optionally with a drop
// shadow. Starts nest: the first title stays and the last stop hides it.
class TActivityFrame : public TBaseFrame
{
    Q_OBJECT
    PURE_CLASS(TActivityFrame, TBaseFrame)
public:
    static constexpr int ShadowSize = 6;

    explicit TActivityFrame(QObject* owner);
    ~TActivityFrame() override;

    void Start(const QString& title);
    void Stop();
    // Lets pending events run while the frame is visible, so that the
    // indicator turns and the windows stay alive during long work.
    void ProcessMessages();

    bool GetShadowVisible() const { return FShadowVisible; }
    void SetShadowVisible(bool value);
    // The two shadow strips, below and to the right; nil while not shown.
    QWidget* GetBottomShadow() const { return FBottomShadow.get(); }
    QWidget* GetRightShadow() const { return FRightShadow.get(); }

    // After the frame was shown or hidden; the activity window follows it.
    std::function<void(TActivityFrame* sender)> OnVisibleChanged;

    void setVisible(bool visible) override;

    // The layout.
    QFrame* const shpBorder;
    QLabel* const imgIndicator;
    QLabel* const lblTitle;
    QLabel* const lblSubtitle;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LoadIndicator();
    void UpdateShadow();
    void FreeShadows();

    QMovie* FIndicator = nullptr;
    bool FIndicatorLoaded = false;
    int FNestingCount = 0;
    bool FShadowVisible = false;
    std::unique_ptr<QWidget> FBottomShadow;
    std::unique_ptr<QWidget> FRightShadow;
};
