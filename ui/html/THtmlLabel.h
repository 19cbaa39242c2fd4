#pragma once

#include "ui/html/THtmlDocument.h"
#include "ui/html/THtmlPicture.h"
#include "ui/html/TPictureContainer.h"
#include "ui/theme/TImageList.h"

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

class QHelpEvent;
class QPainter;

enum TAutoSizeType : std::uint8_t { asVertical, asHorizontal, asBoth };
enum TVAlignment : std::uint8_t { tvaTop, tvaCenter, tvaBottom };
enum TGradientType : std::uint8_t { gtFullHorizontal, gtFullVertical, gtBottomLine, gtCenterLine, gtTopLine };

// A label that shows the program's HTML-like markup. The markup is parsed and
// laid out once per text, font or width change; painting, hover and hit
// testing work from that layout.
//
// Links: targets of the web ("http://", "https://") and "mailto:" open through
// the desktop; every other target with "://" and every "file:" target is
// refused with a log line; the rest (e.g. "closedlg:7") is the program's own
// and reaches AnchorClick.
class THtmlLabel : public QWidget
{
    Q_OBJECT
public:
    enum class TBevelCut : std::uint8_t { None, Lowered, Raised, Space };
    enum class TBorderStyle : std::uint8_t { None, Single };
    // Where a link target goes when it is clicked.
    enum class TLinkRoute : std::uint8_t { Desktop, Program, Refused };

    explicit THtmlLabel(QWidget* parent = nullptr);
    ~THtmlLabel() override;

    // The markup; CR and LF are dropped, so a line break needs "<BR>".
    QString GetHtmlText() const { return FHtmlText; }
    void SetHtmlText(const QString& text);
    // The text the engine lays out: the markup as stored.
    virtual QString GetDisplayText() const;

    QColor GetColor() const { return FColor; }
    void SetColor(const QColor& value);
    // An invalid colour means none (no gradient).
    QColor GetColorTo() const { return FColorTo; }
    void SetColorTo(const QColor& value);
    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool value);
    TGradientType GetGradientType() const { return FGradientType; }
    void SetGradientType(TGradientType value);

    bool GetAnchorHint() const { return FAnchorHint; }
    void SetAnchorHint(bool value) { FAnchorHint = value; }
    bool GetHintShowFull() const { return FHintShowFull; }
    void SetHintShowFull(bool value) { FHintShowFull = value; }
    bool GetHtmlHint() const { return FHtmlHint; }
    void SetHtmlHint(bool value) { FHtmlHint = value; }

    // Fits the height and/or the width to the text whenever the layout changes.
    bool GetAutoSizing() const { return FAutoSizing; }
    void SetAutoSizing(bool value);
    TAutoSizeType GetAutoSizeType() const { return FAutoSizeType; }
    void SetAutoSizeType(TAutoSizeType value);
    // Lays the text out now, so that the automatic size holds before the
    // caller measures the label.
    void UpdateAutoSize();

    TBevelCut GetBevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);
    TBevelCut GetBevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    int GetBevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int value);
    int GetBorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);
    TBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);

    // No word wrap; a line that does not fit ends with an ellipsis.
    bool GetEllipsis() const { return FEllipsis; }
    void SetEllipsis(bool value);
    TVAlignment GetVAlignment() const { return FVAlignment; }
    void SetVAlignment(TVAlignment value);

    // Emphasise only the link under the mouse (otherwise every link).
    bool GetHover() const { return FHover; }
    void SetHover(bool value);
    QColor GetHoverColor() const { return FHoverColor; }
    void SetHoverColor(const QColor& value);
    QColor GetHoverFontColor() const { return FHoverFontColor; }
    void SetHoverFontColor(const QColor& value);
    QColor GetURLColor() const { return FURLColor; }
    void SetURLColor(const QColor& value);
    QColor GetShadowColor() const { return FShadowColor; }
    void SetShadowColor(const QColor& value);
    int GetShadowOffset() const { return FShadowOffset; }
    void SetShadowOffset(int value);

    // Pictures "IDX:n" come from the image list, plain names from the
    // container; neither is owned, and a destroyed one is forgotten.
    TImageList* GetImages() const { return FImages; }
    void SetImages(TImageList* value);
    TPictureContainer* GetPictureContainer() const { return FPictureContainer; }
    void SetPictureContainer(TPictureContainer* value);

    // Called before a link's target is shown as its hint; may change it.
    std::function<void(THtmlLabel* sender, QString& anchor)> OnAnchorHint;

    // The link target under a client point (empty when none) and the area of
    // that link (empty when none); remembers the link as the hovered one.
    QString AnchorAt(const QPoint& point, QRect* hoverRect = nullptr);
    // The number of the hovered link, -1 when none.
    int GetHoveredLink() const { return FHoveredLink; }

    // The size of the laid-out text, as measured by the last layout.
    int GetTextWidth() const { return FTextWidth; }
    int GetTextHeight() const { return FTextHeight; }

    // The laid-out markup at the label's current size, for tests and callers
    // that need the text's structure.
    const THtmlDocument& GetDocument();

    static TLinkRoute RouteOf(const QString& target);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void AnchorClick(const QString& anchor);
    void AnchorEnter(const QString& anchor);
    void AnchorExit(const QString& anchor);
    void MouseEnter();
    void MouseLeave();

protected:
    virtual void HtmlChanged();

    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void InvalidateLayout();
    // The width the frames take on each side.
    int FrameWidth() const;
    // The rectangle inside the frames; with automatic sizing unlimited in the
    // fitted directions.
    QRect TextRect() const;
    // The text rectangle moved by the vertical alignment.
    QRect PlacedTextRect();
    THtmlLayoutOptions LayoutOptions() const;
    THtmlLayoutSources Sources();
    THtmlPaintState PaintState() const;
    void EnsureLayout();
    void ApplyAutoSize();
    QSize MeasuredSize(int width) const;
    void PaintBackground(QPainter& painter, const QRect& rect) const;
    // Draws the bevels and borders and narrows the rectangle by them.
    void PaintFrames(QPainter& painter, QRect& rect) const;
    bool ShowHint(QHelpEvent* event);
    void OpenLink(const QString& target);

    QString FHtmlText;
    QColor FColor;
    QColor FColorTo;
    bool FTransparent = true;
    TGradientType FGradientType = gtFullHorizontal;
    bool FAnchorHint = false;
    bool FHintShowFull = false;
    bool FHtmlHint = false;
    bool FAutoSizing = false;
    TAutoSizeType FAutoSizeType = asVertical;
    TBevelCut FBevelInner = TBevelCut::None;
    TBevelCut FBevelOuter = TBevelCut::None;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TBorderStyle FBorderStyle = TBorderStyle::None;
    bool FEllipsis = false;
    TVAlignment FVAlignment = tvaTop;
    bool FHover = false;
    QColor FHoverColor;
    QColor FHoverFontColor;
    QColor FURLColor;
    QColor FShadowColor;
    int FShadowOffset = 2;
    QPointer<TImageList> FImages;
    QPointer<TPictureContainer> FPictureContainer;

    THtmlPictureCache FPictureCache;
    THtmlDocument FDocument;
    bool FDocumentValid = false;
    // Answers size hints without disturbing the layout that is shown.
    mutable THtmlDocument FMeasure;
    mutable bool FMeasureValid = false;
    bool FApplyingAutoSize = false;
    int FTextWidth = 0;
    int FTextHeight = 0;

    int FHoveredLink = -1;
    int FHotPicture = 0;
    int FLastLink = -1;
    QString FLastAnchor;
    QRect FLastHoverRect;
};
