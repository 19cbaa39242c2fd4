#pragma once

#include <QLayout>
#include <QList>
#include <cstdint>

// Where a child docks in its parent: along a side, taking its own height
// (top, bottom) or width (left, right) and the full remaining length, or
// over all that is left (client).
enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Docks the parent's children to its sides in the order top, bottom, left,
// right, then client, each taking what the earlier ones left; a docked child
// keeps the thickness it was resized to. Hidden children take no space.
class TAlignLayout : public QLayout
{
    Q_OBJECT
public:
    explicit TAlignLayout(QWidget* parent);
    ~TAlignLayout() override;

    // The parent's layout, made when it has none; EPureError when the parent
    // already has another kind of layout.
    static TAlignLayout* Of(QWidget* parent);
    // How widget docks in its parent; alNone when the parent's layout is not
    // a TAlignLayout or does not hold it.
    static TAlign AlignOf(const QWidget* widget);

    // Docks widget, or changes how it docks when the layout holds it.
    void AddWidget(QWidget* widget, TAlign align);
    TAlign Align(const QWidget* widget) const;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct TDocked
    {
        QLayoutItem* Item;
        TAlign Align;
    };
    QList<TDocked> FItems;
};
