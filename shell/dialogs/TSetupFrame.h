#pragma once

#include <QFrame>
#include <memory>
#include <typeinfo>
#include <vector>

class QLabel;

// A page of the technical setup dialog: it works on its controls and on
// copies until SaveSetup applies them.
class TSetupFrame : public QFrame
{
    Q_OBJECT
public:
    TSetupFrame(const QString& title, QWidget* parent);

    // Whether the input may be applied; a refusing page has told the user
    // why and put the focus on the control.
    virtual bool CheckSetup() { return true; }
    virtual void SaveSetup() = 0;

    // The area below the title bar, where a page puts its controls.
    QWidget* Body() const { return FBody; }

private:
    QLabel* pnlTitle;
    QWidget* FBody;
};

// The pages made so far, in the order they were made.
class TSetupFrameList
{
public:
    void Add(TSetupFrame* frame) { FItems.push_back(frame); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TSetupFrame* Items(int index) const { return FItems.at(static_cast<std::size_t>(index)); }
    // The first page of the class; -1 when none was made.
    int IndexOfClass(const std::type_info& type) const;
    // The page of the class, if made, applies its input and leaves the list.
    void SaveAndRemove(const std::type_info& type);
    void SaveAll();

private:
    std::vector<TSetupFrame*> FItems;
};
