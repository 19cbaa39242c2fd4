#pragma once

#include <QWidget>
#include <functional>

// A panel whose children (laid out by its layout) keep inner margins from its
// edges, and which tells when the mouse enters and leaves it.
class TPerfectPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TPerfectPanel(QWidget* parent = nullptr);

    void SetMarginLeft(int margin);
    void SetMarginTop(int margin);
    void SetMarginRight(int margin);
    void SetMarginBottom(int margin);
    const QMargins& Margins() const { return FMargins; }
    void SetColor(const QColor& color);

    std::function<void(QObject* sender)> OnMouseEnter;
    std::function<void(QObject* sender)> OnMouseExit;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetMargins(const QMargins& margins);

    QMargins FMargins;
};
