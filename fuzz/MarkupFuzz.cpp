// The markup engine: any text parses, lays out at any width, paints and is
// hit-tested offscreen; lines follow each other, and a hit names one of the
// text's links. The label does the same through its own layout.
//
// Input: a byte of options (word wrap, line spacing, paint state), two bytes
// of width, then the markup.

#include "FuzzApplication.h"
#include "FuzzSupport.h"

#include "ui/html/THtmlDocument.h"
#include "ui/html/THtmlLabel.h"
#include "ui/html/THtmlPicture.h"
#include "ui/html/TPictureContainer.h"
#include "ui/theme/TImageList.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace {

// Each input is run through a bare THtmlDocument and then through a THtmlLabel, with the same
// options, width and markup. The document is laid out at two widths in turn, and each round checks
// the lines, probes a grid of points and paints. The link hit at the centre goes into that round's
// painting, while the picture hit there is set on the document for the next round. One set of
// pictures serves all inputs, but the document, its picture cache and the label are made anew each
// time.
constexpr QSize Canvas(160, 96);

QImage Filled(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// The pictures markup may name: "IDX:0", "IDX:1" and "logo".
struct TPictures
{
    TPictures() : Images(QSize(16, 16))
    {
        Images.Add(QPixmap::fromImage(Filled(QSize(16, 16), Qt::red)));
        Images.Add(QPixmap::fromImage(Filled(QSize(8, 24), Qt::blue)));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        Filled(QSize(20, 12), Qt::green).save(&buffer, "PNG");
        // Closing and reopening puts the read position back at the start, and a write-only buffer
        // could not be read at all.
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        TPictureItem& logo = Container.Add();
        logo.SetName(QStringLiteral("logo"));
        logo.GetPicture().LoadFromStream(&buffer);
    }

    TImageList Images;
    TPictureContainer Container;
};

// Heights of 12, 0 and 15 need tops of 0, 12 and 12 and a text height of 27. Text without lines is
// excused from the height check.
void CheckLayout(const THtmlDocument& document, const QString& markup)
{
    int top = 0;
    for (const THtmlLine& line : document.Lines()) {
        if (line.Rect.top() != top || line.Rect.height() < 0)
            FuzzFailure("each line starts where the one before ends", markup);
        top += line.Rect.height();
    }
    if (!document.Lines().isEmpty() && document.TextHeight() != top)
        FuzzFailure("the text is as high as its lines", markup);
}

void CheckHits(const THtmlDocument& document, const QRect& rect, const QString& markup)
{
    // The grid starts two pixels outside the rectangle, so misses are probed too. For a rectangle
    // spanning 2 to 157 across, x runs 0, 7, ... 154. Links count from 1 and -1 means none, so a
    // link of 0 fails.
    for (int y = rect.top() - 2; y <= rect.bottom() + 2; y += 5) {
        for (int x = rect.left() - 2; x <= rect.right() + 2; x += 7) {
            const THtmlHit hit = document.HitTest(QPoint(x, y), rect);
            if (hit.Link != -1 && (hit.Link < 1 || hit.Link > document.LinkCount()))
                FuzzFailure("a hit names one of the text's links", markup);
            if (hit.OnLink() && hit.HoverRect.isEmpty())
                FuzzFailure("a hit link has an area", markup);
        }
    }
}

void Paint(const THtmlDocument& document, const THtmlPaintState& state)
{
    QImage canvas(Canvas, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    document.Paint(painter, QRect(QPoint(2, 2), Canvas - QSize(4, 4)), state);
}

void ExerciseDocument(const QString& markup, quint8 options, int width, TPictures& pictures)
{
    // Declared before the document, which is given its address, so the cache outlives it.
    THtmlPictureCache cache;
    THtmlLayoutOptions layout;
    layout.Font = QFont(QStringLiteral("DejaVu Sans"));
    layout.Font.setPixelSize(12);
    layout.WordWrap = (options & 1) != 0;
    layout.LineSpacing = (options >> 1) & 3;
    THtmlDocument document;
    document.SetMarkup(markup, layout, {&pictures.Images, &pictures.Container, &cache});

    THtmlPaintState state;
    state.HoverStyle = (options & 8) != 0;
    state.Selected = (options & 16) != 0;
    state.Blink = (options & 32) != 0;
    const QRect rect(QPoint(2, 2), Canvas - QSize(4, 4));
    // The input's width may be 0 or far wider than the canvas; the second round uses the 156
    // pixels that are really painted.
    for (const int layoutWidth : {width, rect.width()}) {
        document.Layout(layoutWidth);
        CheckLayout(document, markup);
        CheckHits(document, rect, markup);
        const THtmlHit hit = document.HitTest(rect.center(), rect);
        state.HoveredLink = hit.Link;
        Paint(document, state);
        document.SetHotPicture(hit.Picture);
    }
    (void)StripHtmlTags(markup);
}

void ExerciseLabel(const QString& markup, quint8 options, int width)
{
    THtmlLabel label;
    label.SetEllipsis((options & 64) != 0);
    label.SetAutoSizing((options & 128) != 0);
    label.SetHtmlText(markup);
    // The cap keeps the grabbed image and the walk over its points small, as the input can ask for
    // up to 1023.
    label.resize(std::min(width, 400), 60);
    (void)label.grab();
    for (int y = 0; y < label.height(); y += 9)
        for (int x = 0; x < label.width(); x += 13)
            (void)label.AnchorAt(QPoint(x, y));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartFuzzApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Kept to the end, like the application it needs.
    static TPictures& pictures = *new TPictures;
    if (size < 3)
        return 0;
    const quint8 options = data[0];
    // Ten bits, 0 to 1023, low byte first: bytes 44 and 5 give 44 + (1 << 8) = 300.
    const int width = data[1] | (data[2] & 3) << 8;
    const QString markup = QString::fromUtf8(FuzzInput(data + 3, size - 3));
    ExerciseDocument(markup, options, width, pictures);
    ExerciseLabel(markup, options, width);
    return 0;
}
