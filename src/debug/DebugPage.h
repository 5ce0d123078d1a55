#pragma once

#include "ui/Page.h"

#include <QWidget>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace db {
class Dataset;
class DataSource;
} // namespace db
namespace ui {
class DBGrid;
}

namespace debug {

// The page "Debug": the log list with its pause and clear controls, and the SQL console that runs one
// statement typed by the user on the console query and shows its rows.
class DebugPage : public QWidget, public ui::Page
{
    Q_OBJECT
public:
    explicit DebugPage(QWidget* parent = nullptr);

    QWidget* widget() override { return this; }
    QString caption() const override { return QStringLiteral("Debug"); }
    // Not shown for F5: the console's statement runs when the user asks.
    std::vector<db::Dataset*> datasets() override;

    // The console query and its data source are created and freed by the main window's start-up and exit.
    void bindConsole(db::Dataset* query, db::DataSource* source);

    void btnDebugClearClick();
    void lstDebugDblClick();
    void btnDebugSQLClick();

    QTabWidget* pgDebug = nullptr;
    QWidget* tabDebugLog = nullptr;
    QWidget* tabDebugDatabase = nullptr;
    QPushButton* btnDebugClear = nullptr;
    QCheckBox* chkDebugPause = nullptr;
    QListWidget* lstDebug = nullptr;
    QPlainTextEdit* memDebugSQL = nullptr;
    QPushButton* btnDebugSQL = nullptr;
    ui::DBGrid* grdDebug = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* createLogPage();
    QWidget* createDatabasePage();

    db::Dataset* FQuery = nullptr;
};

} // namespace debug
