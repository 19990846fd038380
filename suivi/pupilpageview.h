#pragma once

#include "core/pupilpage.h"

#include <QWidget>

// A pupil's page on the screen, painted as it prints.
class PupilPageView : public QWidget {
public:
    explicit PupilPageView(QWidget* parent = nullptr);
    void setDetail(PupilDetail detail);
    const PupilDetail& detail() const { return shown; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PupilDetail shown;
};
