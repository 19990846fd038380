#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

class QPainter;

// Paints the series gauge on a surface of the given size: the frame over the
// whole surface, the fill rising from the bottom for percent hundredths of the
// height, and the number, when there is one, centred over the fill.
void paintGauge(QPainter& painter, QSize size, const QColor& background, int percent,
                std::optional<int> number);

// Keeps what the gauge was last asked to show, so that it paints it again
// whenever the window is repainted.
class Gauge : public QWidget {
public:
    explicit Gauge(QWidget* parent = nullptr);

    void setBackground(const QColor& colour);
    void showProgress(int percent);
    void showNumber(int number);

    std::optional<int> percent() const { return percent_; }
    std::optional<int> number() const { return number_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background_;
    std::optional<int> percent_; // none until first asked: a plain surface of its colour
    std::optional<int> number_;
};
