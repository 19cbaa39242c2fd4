#pragma once

#include "formengine/drawing/TBlankGraphicControl.h"

#include <QPointer>

// A picture on a form page that focuses a field when clicked.
class TBlankImage : public TBlankGraphicControl
{
    Q_OBJECT
public:
    using TBlankGraphicControl::TBlankGraphicControl;

    // A Qt resource (":/..."); pictures load from nowhere else.
    QString Picture() const { return FPicture; }
    void SetPicture(const QString& value);
    // Fills the item's bounds; otherwise drawn at its own size from the top left.
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    TBlankItem* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TBlankItem* value) { FFocusControl = value; }

    // Only the left button: focuses the field, or the container without one.
    bool MouseDown(const QPoint& point, Qt::MouseButton button) override;

protected:
    void Draw(TBlankDrawer& drawer) override;

private:
    QString FPicture;
    bool FStretch = false;
    QPointer<TBlankItem> FFocusControl;
};
