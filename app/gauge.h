// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

class QPainter;

// Keeps what the gauge was last asked to show, so that it paints it again
// whenever the window is repainted. The number is written in the gauge's font.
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
    // The frame over the whole surface, the fill rising from the bottom for percent hundredths
    // of the height, and the number, when there is one, centred over the fill.
    void paintGauge(QPainter& painter, int percent) const;

    QColor background_;
    std::optional<int> percent_; // none until first asked: a plain surface of its colour
    std::optional<int> number_;
};
