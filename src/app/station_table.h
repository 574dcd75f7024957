#pragma once
// The station's table: one row per port (identifier, firmware before →
// after, step, progress, verdict, time, label scanned), coloured by outcome,
// one line each so a line's worth of units is seen at once.

#include <QHash>
#include <QTableWidget>
#include <QList>

namespace vek::station {
class StationUnit;
}

namespace vek::app {

class StationTable : public QTableWidget {
    Q_OBJECT
public:
    enum Column { ColPort, ColId, ColFirmware, ColStep, ColProgress, ColVerdict, ColTime, ColQr, ColumnCount };

    explicit StationTable(QWidget* parent = nullptr);

    // A unit's row, added below the others.
    void addUnit(station::StationUnit* unit);
    // The row as the unit stands now; nothing for a unit without a row.
    void showRow(station::StationUnit* unit);
    // The running units' rows again: their progress and time move on.
    void tick(const QList<station::StationUnit*>& units);
    // No rows: a new run.
    void restart();

private:
    QHash<station::StationUnit*, int> rows_;
};

}  // namespace vek::app
