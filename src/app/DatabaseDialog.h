#pragma once

#include "app/DatabaseChoice.h"

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

// "Datenbank": which database the program works on. An SQLite file (an existing one opened, or a new one made),
// or a MySQL/MariaDB server (one host or several separated by commas, port, database, user, password), with
// "Verbindung testen" and the databases used recently. "Verbinden" accepts; the main window then writes the
// choice into the configuration file and connects to it without a restart.
class DatabaseDialog : public QDialog
{
    Q_OBJECT
public:
    DatabaseDialog(QWidget* parent, const DatabaseChoice& current, std::vector<DatabaseChoice> recent);

    DatabaseChoice choice() const; // as the fields stand
    void fill(const DatabaseChoice& choice);
    void testConnection(); // "Verbindung testen": the result in lblDbTest

    QRadioButton* rbDbSqlite;
    QRadioButton* rbDbServer;
    QLineEdit* edDbDatei;
    QPushButton* btnDbOeffnen;
    QPushButton* btnDbNeu;
    QLineEdit* edDbHost;
    QSpinBox* edDbPort;
    QLineEdit* edDbName;
    QLineEdit* edDbBenutzer;
    QLineEdit* edDbPasswort;
    QPushButton* btnDbTesten;
    QLabel* lblDbTest;
    QListWidget* lstDbZuletzt;
    QPushButton* btnDbVerbinden;

private:
    QWidget* sqlitePart();
    QWidget* serverPart();
    void kindChanged();
    void chooseFile(bool existing);

    std::vector<DatabaseChoice> FRecent;
    QString FPasswordOf; // the database whose password edDbPasswort holds from the configuration file
    QString FKnownPassword;
    QWidget* FSqlitePart = nullptr;
    QWidget* FServerPart = nullptr;
};
