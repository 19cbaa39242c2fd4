/*
 * Builds the common look of the setup pages, a fixed-size frame with a title bar over a body, and
 * searches, saves and thins out the list of pages, which holds plain pointers and deletes none of
 * them.
 */
#include "shell/dialogs/TSetupFrame.h"

#include <QLabel>
#include <QVBoxLayout>

TSetupFrame::TSetupFrame(const QString& title, QWidget* parent)
    : QFrame(parent), pnlTitle(new QLabel(title, this)), FBody(new QWidget(this))
{
    setFixedSize(455, 369);
    pnlTitle->setObjectName(QStringLiteral("pnlTitle"));
    pnlTitle->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlTitle->setStyleSheet(QStringLiteral("#pnlTitle { background: #A6CAF0; font-weight: bold; padding: 3px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlTitle);
    layout->addWidget(FBody, 1);
}

int TSetupFrameList::IndexOfClass(const std::type_info& type) const
{
    for (int i = 0; i < Count(); ++i) {
        // Through a reference typeid gives the page's real class; on the pointer it would be the
        // same for all. A derived class does not match.
        const auto& frame = *Items(i);
        if (typeid(frame) == type)
            return i;
    }
    return -1;
}

void TSetupFrameList::SaveAndRemove(const std::type_info& type)
{
    const int index = IndexOfClass(type);
    if (index < 0)
        return;
    // Saved first: if SaveSetup throws, the page stays in the list.
    Items(index)->SaveSetup();
    FItems.erase(FItems.begin() + index);
}

void TSetupFrameList::SaveAll()
{
    for (TSetupFrame* frame : FItems)
        frame->SaveSetup();
}
