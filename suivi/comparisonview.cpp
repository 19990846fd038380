#include "suivi/comparisonview.h"

#include <QHeaderView>
#include <QThread>

struct ComparisonView::Reader {
    QList<PupilComparison> pupils;
    std::unique_ptr<QThread> thread;
};

ComparisonView::ComparisonView(QWidget* parent) : QTableWidget(parent) {
    setColumnCount(kComparisonColumns);
    QStringList titles;
    for (int column = 0; column < kComparisonColumns; ++column)
        titles.append(comparisonTitle(column));
    setHorizontalHeaderLabels(titles);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->hide();
    setWordWrap(false);
}

ComparisonView::~ComparisonView() {
    if (reader)
        reader->thread->wait();
}

void ComparisonView::load(const QString& dataFolder, const Period& earlier, const Period& later) {
    folder = dataFolder;
    before = earlier;
    after = later;
    if (reader) {
        again = true;
        return;
    }
    reader = std::make_unique<Reader>();
    Reader* work = reader.get();
    reader->thread.reset(QThread::create([work, dataFolder, earlier, later] {
        work->pupils = compareTwoPeriods(dataFolder, earlier, later);
    }));
    connect(reader->thread.get(), &QThread::finished, this, [this] {
        reader->thread->wait();
        const QList<PupilComparison> pupils = std::move(reader->pupils);
        reader.reset();
        show(pupils);
        if (std::exchange(again, false))
            load(folder, before, after);
    });
    reader->thread->start();
}

void ComparisonView::show(const QList<PupilComparison>& pupils) {
    setRowCount(static_cast<int>(pupils.size()));
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < kComparisonColumns; ++column)
            setItem(row, column, new QTableWidgetItem(comparisonText(pupils[row], column)));
    }
    resizeColumnsToContents();
}
