#pragma once
// The chosen run in the records viewer, field by field, with the
// configuration it was given as the form shows it.

#include <QTableWidget>

#include "app/records_viewer_worker.h"

namespace vek::app {

class RunDetailsPane : public QTableWidget {
    Q_OBJECT
public:
    explicit RunDetailsPane(QWidget* parent = nullptr);

    // Shows `details` (serial 0: no run chosen); true when a run or its
    // error is on view.
    bool show(const ViewerDetails& details);
};

}  // namespace vek::app
