#pragma once

#include "formengine/drawing/TBlankGraphicControl.h"
#include "formengine/drawing/TBlankToolSetups.h"

#include <QPointer>

// The drawn text label of the forms: no widget, painted and printed through
// the drawer. It sizes itself to its caption when that or its font changes
// (never while its layout is read: the layout's size stands), and a click on
// it focuses its FocusControl.
class TBlankLabel : public TBlankGraphicControl
{
    Q_OBJECT
public:
    explicit TBlankLabel(QObject* parent = nullptr);

    // The shared default: "Tahoma", height -9, layer preprint, black.
    static const TBlankFontSetup& DefaultFont();

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    TBlankFontSetup& Font() { return FFont; }
    // Copies the setup into the label's own.
    void SetFont(const TBlankFontSetup& value) { FFont.Assign(value); }
    TBlankItem* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TBlankItem* value) { FFocusControl = value; }

    bool MouseDown(const QPoint& point, Qt::MouseButton button) override;

protected:
    void Draw(TBlankDrawer& drawer) override;

private:
    // Re-measures the caption (a blank when empty, so that an empty label
    // keeps one line's height) when the label sizes itself.
    void AdjustSize();

    QString FCaption;
    bool FAutoSize = true;
    TAlignment FAlignment = TAlignment::taLeftJustify;
    bool FWordWrap = false;
    TBlankFontSetup FFont;
    QPointer<TBlankItem> FFocusControl;
};
