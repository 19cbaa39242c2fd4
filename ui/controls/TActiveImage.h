#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

// Shows one glyph of a horizontal strip of equally wide glyphs and switches
// between them by mouse and enabled state; with every state offset at -1 the
// owner drives GlyphOffset itself.
class TActiveImage : public QWidget
{
    Q_OBJECT
public:
    explicit TActiveImage(QWidget* parent = nullptr);

    const QPixmap& GetBitmap() const { return FBitmap; }
    // A strip whose width is a multiple of its height holds square glyphs
    // and sets GlyphCount by itself.
    void SetBitmap(const QPixmap& value);
    int GetGlyphCount() const { return FGlyphCount; }
    void SetGlyphCount(int value);
    int GetGlyphOffset() const { return FGlyphOffset; }
    void SetGlyphOffset(int value);
    int GetGlyphSegment() const { return FGlyphSegment; }
    void SetGlyphSegment(int value);
    int GetGlyphMouseOut() const { return FGlyphMouseOut; }
    void SetGlyphMouseOut(int value);
    int GetGlyphMouseHover() const { return FGlyphMouseHover; }
    void SetGlyphMouseHover(int value);
    int GetGlyphMouseDown() const { return FGlyphMouseDown; }
    void SetGlyphMouseDown(int value);
    int GetGlyphDisabled() const { return FGlyphDisabled; }
    void SetGlyphDisabled(int value);
    bool GetCenter() const { return FCenter; }
    void SetCenter(bool value);
    // Leaves out the strip's transparent colour, its bottom-left pixel, when
    // the strip carries no alpha channel of its own.
    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);

    bool HasGlyphs() const;
    int GlyphWidth() const;
    int GlyphHeight() const;
    bool Hovered() const { return FHovered; }

    std::function<void(QObject* sender)> OnClick;
    std::function<void(QObject* sender)> OnMouseEnter;
    std::function<void(QObject* sender)> OnMouseExit;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BitmapChanged();
    void UpdateGlyph();
    void AdjustSize();

    QPixmap FBitmap;
    QPixmap FDrawn;
    int FGlyphCount = 0;
    int FGlyphOffset = 0;
    int FGlyphSegment = 0;
    int FGlyphMouseOut = -1;
    int FGlyphMouseHover = -1;
    int FGlyphMouseDown = -1;
    int FGlyphDisabled = -1;
    bool FCenter = false;
    bool FTransparent = false;
    bool FAutoSize = false;
    bool FHovered = false;
    bool FClicked = false;
};
