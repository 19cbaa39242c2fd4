#pragma once

#include <QLabel>
#include <QString>
#include <functional>

// The width of a text in pixels.
using TTextWidth = std::function<int(const QString&)>;

// A label that shortens a single-line text that does not fit: at its end, or,
// with separators, in the middle, keeping the first part and as many trailing
// parts as fit (a path shows its first folder, the symbol and its last
// folders). Word-wrapped and rich texts are shown as a plain label shows them.
class TPerfectLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TPerfectLabel(QWidget* parent = nullptr);

    const QString& LimitedTextSymbol() const { return FLimitedTextSymbol; }
    void SetLimitedTextSymbol(const QString& symbol);
    const QString& LimitedTextSeparators() const { return FLimitedTextSeparators; }
    void SetLimitedTextSeparators(const QString& separators);

    // The text as shown in the label's present width.
    QString ShownText() const;

    // Text unchanged when it fits into width, otherwise shortened at its end
    // or, with separators, in the middle, followed or split by symbol.
    static QString LimitText(const QString& text, const QString& symbol, const QString& separators, int width,
                             const TTextWidth& textWidth);
    static QString TruncateEnd(const QString& text, const QString& symbol, int width, const TTextWidth& textWidth);
    static QString TruncateMiddle(const QString& text, const QString& symbol, const QString& separators, int width,
                                  const TTextWidth& textWidth);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool Limits() const;

    QString FLimitedTextSymbol;
    QString FLimitedTextSeparators;
};
