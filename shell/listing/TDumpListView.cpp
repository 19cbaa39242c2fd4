#include "shell/listing/TDumpListView.h"

#include "foundation/object/GuardedCall.h"
#include "foundation/object/Pure.h"
#include "shell/listing/TDumpFrame.h"
#include "shell/listing/TDumpListModel.h"
#include "ui/theme/TAppVisage.h"

#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <optional>
#include <utility>

// Paints a cell as the list's own delegate does (texts, check box, in-cell
// buttons) without focus or hover marks, and moves the main column's content
// by the margin. The texts are fitted to their width once and kept: the
// style would shape every text three times on every paint. The caption shows
// its note in grey. Only the button columns have buttons, and they have
// nothing else to show.
class TDumpCellDelegate : public QStyledItemDelegate
{
public:
    TDumpCellDelegate(TDumpListView* view, TDumpListModel* model, QAbstractItemDelegate* inner)
        : QStyledItemDelegate(view), FView(view), FModel(model), FInner(inner)
    {
    }

    QStyleOptionViewItem CellOption(const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        QStyleOptionViewItem cell = option;
        cell.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Selected);
        if (index.column() == FModel->GetMainColumn())
            cell.rect.setLeft(cell.rect.left() + TDumpFrame::Margin);
        return cell;
    }

    QRect CheckBoxRect(const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        QStyleOptionViewItem cell = CellOption(option, index);
        initStyleOption(&cell, index);
        const QWidget* widget = option.widget;
        return widget->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &cell, widget);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QStyleOptionViewItem cell = CellOption(option, index);
        if (!FModel->IsItem(index.row())) {
            FInner->paint(painter, cell, index);
            return;
        }
        if (index.column() == lcDefaultButton || index.column() == lcOptionsButton) {
            FView->PaintCellButton(painter, cell.rect, index);
            return;
        }
        QStyleOptionViewItem plain = cell;
        initStyleOption(&plain, index);
        const QString text = plain.text;
        const QWidget* widget = option.widget;
        const QStyle* style = widget->style();
        // A view that selects whole rows gives the text the rest of the cell
        // whatever the text: the place of no text is the text's, found
        // without shaping it, and the style draws the rest of the cell.
        plain.text.clear();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect =
            style->subElementRect(QStyle::SE_ItemViewItemText, &plain, widget).adjusted(margin, 0, -margin, 0);
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);
        DrawText(painter, textRect, text, plain, index.column() == lcCaption);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return FInner->sizeHint(option, index);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        return FInner->editorEvent(event, model, CellOption(option, index), index);
    }

private:
    // The text in the cell's font and colour, aligned as the cell asks; a
    // caption's note follows its title, in grey italics.
    void DrawText(QPainter* painter, const QRect& rect, const QString& text, const QStyleOptionViewItem& cell,
                  bool caption) const
    {
        TCellFonts& fonts = CellFonts(cell.font);
        const TShownText& shown = ShownText(fonts, text, rect.width(), cell.textElideMode, caption);
        QPalette::ColorGroup group = (cell.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
            group = QPalette::Inactive;
        const Qt::Alignment alignment = QStyle::visualAlignment(cell.direction, cell.displayAlignment);
        painter->save();
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(group, QPalette::Text));
        painter->drawText(rect, int(alignment) | Qt::TextSingleLine, shown.Title);
        if (shown.HasNote) {
            const int left = rect.left() + shown.TitleAdvance;
            const QRect noteRect(left, rect.top(), std::max(0, rect.right() + 1 - left), rect.height());
            painter->setFont(fonts.Note);
            painter->setPen(ListingGray);
            painter->drawText(noteRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown.Note);
        }
        painter->restore();
    }

    // A cell's text as it fits a width: a caption's title and note apart.
    struct TShownText
    {
        QString Title;
        int TitleAdvance = 0;
        bool HasNote = false;
        QString Note;
    };

    // A text, the width it was fitted to, how it was cut, and whether it is
    // a caption that splits off its note.
    struct TShownKey
    {
        QString Text;
        int Width;
        Qt::TextElideMode Elide;
        bool Caption;

        friend bool operator==(const TShownKey&, const TShownKey&) = default;
        friend size_t qHash(const TShownKey& key, size_t seed)
        {
            return qHashMulti(seed, key.Text, key.Width, int(key.Elide), key.Caption);
        }
    };

    // The fonts and metrics of the texts in a row's font, and the texts
    // fitted in them, kept while the row's font stays: a font made anew is
    // matched again on every paint, and fitting a text shapes all of it.
    struct TCellFonts
    {
        QFont Title;
        QFontMetrics TitleMetrics;
        QFont Note;
        QFontMetrics NoteMetrics;
        QHash<TShownKey, TShownText> Shown;
    };

    TCellFonts& CellFonts(const QFont& font) const
    {
        if (!FCellFonts || !(FCellFonts->Title == font)) {
            QFont note = font;
            note.setItalic(TAppVisage::IsVistaOrLater());
            FCellFonts.emplace(TCellFonts{font, QFontMetrics(font), note, QFontMetrics(note), {}});
        }
        return *FCellFonts;
    }

    static const TShownText& ShownText(TCellFonts& fonts, const QString& text, int width, Qt::TextElideMode elide,
                                       bool caption)
    {
        // The texts of a few screens at a few widths; a long scroll starts
        // the set again rather than keeping every row it passed.
        constexpr qsizetype MaxShownTexts = 6000;
        const TShownKey key{text, width, elide, caption};
        const auto found = fonts.Shown.constFind(key);
        if (found != fonts.Shown.cend())
            return *found;
        if (fonts.Shown.size() >= MaxShownTexts)
            fonts.Shown.clear();
        static constexpr QChar NoteStart[] = {u' ', TDumpListModel::Bullet};
        const qsizetype bullet = caption ? text.indexOf(QStringView(NoteStart, 2)) : -1;
        TShownText shown;
        shown.Title = fonts.TitleMetrics.elidedText(bullet < 0 ? text : text.left(bullet), elide, width);
        shown.HasNote = bullet >= 0;
        if (shown.HasNote) {
            shown.TitleAdvance = fonts.TitleMetrics.horizontalAdvance(shown.Title);
            shown.Note =
                fonts.NoteMetrics.elidedText(text.mid(bullet), elide, std::max(0, width - shown.TitleAdvance));
        }
        return *fonts.Shown.insert(key, std::move(shown));
    }

    TDumpListView* FView;
    mutable std::optional<TCellFonts> FCellFonts;
    TDumpListModel* FModel;
    QAbstractItemDelegate* FInner;
};

TDumpListView::TDumpListView(TDumpFrame* frame, TDumpListModel* model)
    : TArtVirtualStringTree(frame), FFrame(frame), FModel(model),
      FDelegate(new TDumpCellDelegate(this, model, itemDelegate()))
{
    setItemDelegate(FDelegate);
    setModel(model);
    setUniformRowHeights(false);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(0);
    setHeaderHidden(true);
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(0);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    // The hover moves the focused row; only the keys scroll to it.
    setAutoScroll(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    OnMouseLeave = [this](TArtVirtualStringTree*) { FFrame->ListingMouseLeave(); };
    OnMouseWheeled = [this](TArtVirtualStringTree*, Qt::KeyboardModifiers, int x, int y) {
        FFrame->ListingWheeled(QPoint(x, y));
    };
}

bool TDumpListView::IsOnCheckBox(const QPoint& point) const
{
    const QModelIndex cell = indexAt(point);
    if (!cell.isValid() || !(cell.flags() & Qt::ItemIsUserCheckable))
        return false;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(cell);
    return FDelegate->CheckBoxRect(option, cell).contains(point);
}

int TDumpListView::CheckBoxesEnd() const
{
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + TDumpFrame::Margin +
           TDumpFrame::TextMargin + 2;
}

int TDumpListView::TopRow() const
{
    return indexAt(QPoint(0, 0)).row();
}

int TDumpListView::BottomRow() const
{
    const QModelIndex bottom = indexAt(QPoint(0, viewport()->height() - 1));
    return bottom.isValid() ? bottom.row() : FModel->rowCount() - 1;
}

QModelIndex TDumpListView::RowIndex(int row) const
{
    return row >= 0 && row < FModel->rowCount() ? FModel->index(row, FModel->GetMainColumn()) : QModelIndex();
}

void TDumpListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = index.row();
    const QColor listColor = palette().color(QPalette::Base);
    const QRect rowRect(0, option.rect.top(), viewport()->width(), option.rect.height());
    if (!FModel->IsItem(row)) {
        painter->fillRect(rowRect, listColor);
        if (FFrame->IsHeadingDrawn(row))
            DrawHeading(painter, rowRect, row);
        return;
    }
    const bool listFocused = hasFocus() || viewport()->hasFocus();
    const bool focusedRow = currentIndex().row() == row;
    const QColor background = RowBackground(listFocused, focusedRow, FModel->IsMarked(row), listColor);
    painter->fillRect(rowRect, background);
    TArtVirtualStringTree::drawRow(painter, option, index);
    painter->fillRect(QRect(0, rowRect.top(), 6, rowRect.height()), listColor);
    const int right = LastColumnRight() + 6;
    if (right < rowRect.right())
        painter->fillRect(QRect(right, rowRect.top(), rowRect.right() + 1 - right, rowRect.height()), listColor);
    // The keyboard's row shows its frame too: its light background alone is
    // hard to see for whom no pointer hovers.
    if (listFocused && focusedRow) {
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = QRect(6, rowRect.top(), std::min(right, rowRect.right() + 1) - 6, rowRect.height());
        frame.backgroundColor = background;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, this);
    }
}

void TDumpListView::DrawHeading(QPainter* painter, const QRect& rowRect, int row) const
{
    const TRowStyle style = FModel->RowStyle(row);
    QFont font = this->font();
    TAppVisage::SetFontHeight(font, style.FontHeight);
    painter->save();
    painter->setFont(font);
    painter->setPen(ListingGray);
    const QRect textRect(rowRect.left() + CheckBoxesEnd(), rowRect.top(), rowRect.width() - CheckBoxesEnd(),
                         rowRect.height() - style.BottomGap);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                      FModel->GetTitle(row)->GetCaption());
    painter->restore();
}

int TDumpListView::LastColumnRight() const
{
    int right = 0;
    for (int column = 0; column < ListingColumnCount; ++column)
        if (!isColumnHidden(column))
            right = std::max(right, columnViewportPosition(column) + columnWidth(column));
    return right;
}

void TDumpListView::mouseMoveEvent(QMouseEvent* event)
{
    GuardedCall(QStringLiteral("TDumpFrame"), [&] { FFrame->ListingMouseMove(event); });
    TArtVirtualStringTree::mouseMoveEvent(event);
}

void TDumpListView::mousePressEvent(QMouseEvent* event)
{
    const bool onCheckBox = IsOnCheckBox(event->position().toPoint());
    GuardedCall(QStringLiteral("TDumpFrame"), [&] { FFrame->ListingMousePress(event, onCheckBox); });
    TArtVirtualStringTree::mousePressEvent(event);
}

void TDumpListView::mouseReleaseEvent(QMouseEvent* event)
{
    TArtVirtualStringTree::mouseReleaseEvent(event);
    GuardedCall(QStringLiteral("TDumpFrame"), [&] { FFrame->ListingMouseRelease(event); });
}

void TDumpListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const bool onCheckBox = IsOnCheckBox(event->position().toPoint());
    bool handled = false;
    GuardedCall(QStringLiteral("TDumpFrame"), [&] { handled = FFrame->ListingDoubleClick(event, onCheckBox); });
    if (!handled)
        TArtVirtualStringTree::mouseDoubleClickEvent(event);
}

void TDumpListView::wheelEvent(QWheelEvent* event)
{
    bool scrolls = false;
    GuardedCall(QStringLiteral("TDumpFrame"), [&] { scrolls = FFrame->ListingWheel(); });
    if (scrolls)
        TArtVirtualStringTree::wheelEvent(event);
    else
        event->accept();
}

void TDumpListView::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    GuardedCall(QStringLiteral("TDumpFrame"), [&] { handled = FFrame->ListingKeyPress(event); });
    if (!handled && event->key() == Qt::Key_Menu)
        TArtVirtualStringTree::keyPressEvent(event);
    else
        event->accept();
}

void TDumpListView::keyReleaseEvent(QKeyEvent* event)
{
    GuardedCall(QStringLiteral("TDumpFrame"), [&] { FFrame->ListingKeyRelease(event); });
    event->accept();
}

void TDumpListView::contextMenuEvent(QContextMenuEvent* event)
{
    // A mouse's menu comes through the viewport in its coordinates; the menu
    // key's belongs to the hovered row.
    QPoint point = event->pos();
    if (event->reason() == QContextMenuEvent::Keyboard)
        point = currentIndex().isValid() ? visualRect(currentIndex()).center() : QPoint(-1, -1);
    GuardedCall(QStringLiteral("TDumpFrame"), [&] { FFrame->ShowContextMenu(point); });
    event->accept();
}

void TDumpListView::focusInEvent(QFocusEvent* event)
{
    TArtVirtualStringTree::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        GuardedCall(QStringLiteral("TDumpFrame"), [&] { FFrame->ListingTabEntered(); });
}

void TDumpListView::updateGeometries()
{
    TArtVirtualStringTree::updateGeometries();
    if (viewport()->width() == FArrangedWidth)
        return;
    FArrangedWidth = viewport()->width();
    GuardedCall(QStringLiteral("TDumpFrame"), [&] { FFrame->ArrangeColumns(); });
}
