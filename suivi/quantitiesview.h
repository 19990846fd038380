// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classquantities.h"
#include "periods.h"

#include <QWidget>
#include <functional>
#include <optional>

class BackgroundRead;
class QLabel;
class QListWidget;
class QProgressBar;
class QTimer;

// The shades of the grid and the classes of share they stand for.
class ShareLegend : public QWidget {
public:
    explicit ShareLegend(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The class's speed of recognition, month by month: its sentences and chart.
class SpeedPanel : public QWidget {
public:
    explicit SpeedPanel(QWidget* parent = nullptr);
    void setTrend(SpeedTrend shown);
    const SpeedTrend& trend() const { return speed; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SpeedTrend speed;
};

// The class's 10×10 grid of quantities, painted as on a pupil's page; with a second period,
// a mark per cell says whether the class reads it better or worse than before.
class QuantityGridWidget : public QWidget {
    Q_OBJECT

public:
    explicit QuantityGridWidget(QWidget* parent = nullptr);
    void setQuantities(const ClassQuantities* now, const ClassQuantities* before);
    int current() const { return chosen; }
    void setCurrent(int quantity);
    std::function<void(int)> onChosen; // a click or Enter on a cell

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRectF cellRect(int quantity) const;
    int cellAt(const QPointF& point) const;
    QString toolTip(int quantity) const;

    const ClassQuantities* now = nullptr;
    const ClassQuantities* before = nullptr;
    int chosen = 0;
};

// "Les quantités": the grid of the whole class, its most frequent confusions, and the pupils
// who misread the chosen quantity, each of whose pages opens from the list.
class QuantitiesView : public QWidget {
    Q_OBJECT

public:
    explicit QuantitiesView(QWidget* parent = nullptr);

    // The class over the period (and the period before, to compare), off the GUI thread; the
    // journals are read once, and again only after forget().
    void load(const QString& dataFolder, const Period& period,
              const std::optional<Period>& before = std::nullopt);
    void forget();
    bool loading() const;
    const ClassQuantities& quantities() const { return now; }
    // The earlier period's figures when two are compared, else null; the periods shown.
    const ClassQuantities* earlier() const { return before ? &*before : nullptr; }
    const Period& period() const { return shownPeriod; }
    const std::optional<Period>& earlierPeriod() const { return shownEarlier; }

    void chooseQuantity(int quantity);
    QuantityGridWidget* grid() const { return gridWidget; }
    SpeedPanel* speed() const { return speedPanel; }
    QListWidget* pupils() const { return pupilList; }
    std::function<void(const QString&)> openPupil;
    std::function<void()> onLoaded; // the figures of the last period asked for are shown

private:
    void start();
    void showConfusions();

    QuantityGridWidget* gridWidget;
    SpeedPanel* speedPanel;
    QLabel* confusionsLabel;
    QLabel* pupilsTitle;
    QListWidget* pupilList;
    QProgressBar* progress;
    QTimer* poll;
    ClassQuantities now;
    std::optional<ClassQuantities> before;
    Period shownPeriod;
    std::optional<Period> shownEarlier;
    QString answersFolder; // the folder whose answers are kept; empty when none
    QList<PupilAnswers> answers;
    bool keepRead = true; // false when the files changed during the reading
    BackgroundRead* loader;
    struct Request {
        QString dataFolder;
        Period period;
        std::optional<Period> before;
    };
    std::optional<Request> pending;
};
