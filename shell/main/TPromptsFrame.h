#pragma once

#include "ui/windows/TBaseFrame.h"

class THtmlLabel;
class TImageList;
class TUsersManager;

// The band at the main window's top right: who is logged in, when the
// program has more than one user; a click on the name switches the user.
// Rebuilt by the main window at every change of the stored data.
class TPromptsFrame : public TBaseFrame
{
    Q_OBJECT
    PURE_CLASS(TPromptsFrame, TBaseFrame)
public:
    TPromptsFrame(QObject* owner, TUsersManager& users);

    void Rebuild();
    const QString& UserName() const { return FUserName; }
    // Nil while the band is empty.
    THtmlLabel* UserLabel() const { return FUserLabel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The label keeps its distance from the right edge.
    void resizeEvent(QResizeEvent* event) override;

private:
    void AddUserLabel(int top);
    void ShowUserLabel(bool hovered);

    TUsersManager& FUsers;
    TImageList* ilUserName;
    THtmlLabel* FUserLabel = nullptr;
    QString FUserName;
};
