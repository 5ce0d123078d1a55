#pragma once

#include "ui/Page.h"

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class DataSource;
class Dataset;
} // namespace db
namespace ui {
class DBGrid;
}

namespace search {

// The page "Suche": lists, while the user types, the components whose name matches the typed pattern.
// Jumping from a hit to the component page crosses pages; the main window connects the grid's double click.
class SearchPage : public QWidget, public ui::Page
{
    Q_OBJECT
public:
    SearchPage(db::Dataset& qSuch, db::DataSource& dsSuch, QWidget* parent = nullptr);

    QWidget* widget() override { return this; }
    QString caption() const override { return QStringLiteral("Suche"); }
    std::vector<db::Dataset*> shownDatasets() override { return {&qSuch}; }
    std::vector<ui::DBGrid*> componentGrids() override { return {grdSuche}; }

    void edSuchChange();
    // "Entnehmen …" / "Zugang …" for a stock entry of the current hit; the new quantity shown in lblSucheBestand.
    void bookHitMovement(bool takeOut);

    // Told before a movement is booked (a stock entry being edited elsewhere is saved first) and after it.
    std::function<void()> stockBooking;
    std::function<void()> stockChanged;

    // The LIKE pattern of a typed text: "*" stands for "%"; a text without "%" matches names beginning with it.
    static QString pattern(const QString& text);

    QWidget* Panel9;
    QLabel* Label49;
    QLineEdit* edSuch;
    QPushButton* btnSucheEntnehmen;
    QPushButton* btnSucheZugang;
    QLabel* lblSucheBestand;
    ui::DBGrid* grdSuche;

private:
    db::Dataset& qSuch;
};

} // namespace search
