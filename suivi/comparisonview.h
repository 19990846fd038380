#pragma once

#include "core/periodcompare.h"

#include <QTableWidget>
#include <memory>

// "Comparer deux périodes": per pupil, the series, mean score and level at the end of each
// period, and the change; read off the GUI thread.
class ComparisonView : public QTableWidget {
public:
    explicit ComparisonView(QWidget* parent = nullptr);
    ~ComparisonView() override;

    void load(const QString& dataFolder, const Period& before, const Period& after);
    bool loading() const { return reader != nullptr; }

private:
    void show(const QList<PupilComparison>& pupils);

    struct Reader;
    std::unique_ptr<Reader> reader;
    bool again = false;
    QString folder;
    Period before;
    Period after;
};
