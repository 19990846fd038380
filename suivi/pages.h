#pragma once

#include "core/classtable.h"
#include "core/pupilpage.h"

#include <QDate>
#include <QRectF>

class QPainter;
class QPagedPaintDevice;

// A pupil's page, laid out in the area: on the screen and on paper alike. Gives back where
// the quantity grid went (empty without one).
QRectF paintPupilPage(QPainter& painter, const QRectF& area, const PupilDetail& detail);

// "Pas encore de journal…", or the journal's problem; empty when the journal was read.
QString journalNote(const PupilDetail& detail);

// The class table on A4 pages, and a pupil's page on one.
void printClassTable(QPagedPaintDevice& device, const QList<PupilRow>& rows, const QDate& today);
void printPupilPage(QPagedPaintDevice& device, const PupilDetail& detail);
