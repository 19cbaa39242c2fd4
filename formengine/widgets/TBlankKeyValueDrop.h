#pragma once

#include "formengine/widgets/TBlankCustomDrop.h"

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QTreeView>

class TBlankKeyValueCombo;

// The entries of a key-value combo as the list shows them: row 0 the empty
// entry ("--"), then the combo's entries, in the columns its
// DropColumnsOrder names.
class TBlankKeyValueModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TBlankKeyValueModel(const TBlankKeyValueCombo& combo, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    bool IsKeyColumn(int column) const;
    // The key of a row; empty for row 0.
    QString KeyAt(int row) const;
    // What incremental search compares for a row.
    QString SearchTextAt(int row) const;

private:
    const TBlankKeyValueCombo& FCombo;
    int FCount;
};

// The list in a key-value combo's window. Typing searches it incrementally,
// letter case and diacritic marks aside, and starts anew after 1500 ms.
class TBlankKeyValueList : public QTreeView
{
    Q_OBJECT
public:
    static constexpr int SearchTimeoutMs = 1500;

    explicit TBlankKeyValueList(QWidget* parent);

    void keyboardSearch(const QString& search) override;

Q_SIGNALS:
    void Picked(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    QString FSearch;
    QElapsedTimer FSinceTyped;
    // The first moves after opening only count: the list opens under a
    // resting pointer, which must not move the focus.
    int FMouseMoves = 0;
};

class TBlankKeyValueDrop : public TBlankCustomDrop
{
    Q_OBJECT
public:
    TBlankKeyValueDrop(TBlankKeyValueCombo& combo, QWidget& field);

    TBlankKeyValueList* List() const { return FList; }

protected:
    void BuildContent(TBlankDropWindow& form) override;

private:
    TBlankKeyValueCombo& KeyValueCombo() const;
    void Pick(int row);

    QPointer<TBlankKeyValueList> FList;
};
