#pragma once
// The production panel beside the form (Ctrl+Alt+Shift+F12): the list of
// units configured, the station and records buttons, and the USB × QR code
// comparison with its verdict.

#include <QWidget>

namespace Ui {
class MainWindow;
}

namespace vek::unit {
class UnitController;
}

namespace vek::app {

class ProductionList;

class ProductionPanel : public QWidget {
    Q_OBJECT
public:
    // Takes the panel's boxes out of the form's layout into itself, where
    // they were.
    ProductionPanel(Ui::MainWindow& ui, unit::UnitController& controller, QWidget* form);

    ProductionList* list() const { return list_; }
    // "Limpar": the list and the controller's own record of it.
    void clearList();

private:
    void compare();
    void clearUsb();
    void clearQr();

    Ui::MainWindow& ui_;
    unit::UnitController& controller_;
    ProductionList* list_ = nullptr;
};

}  // namespace vek::app
