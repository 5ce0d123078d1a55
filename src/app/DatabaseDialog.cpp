/*
 * Lets the user pick an SQLite file or a server, either typed in or taken from the recent list,
 * and try it before connecting. Values enter the widgets through fill() and leave through
 * choice(), which reads only the part that belongs to the selected kind. The dialog stores nothing
 * itself: accepting it just closes it, and the caller then asks for the choice. Testing and file
 * selection report through the label beside the test button.
 */
#include "app/DatabaseDialog.h"

#include "ui/Dialogs.h"
#include "ui/Guard.h"
#include "ui/WaitCursor.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const QString SqliteFilter = QStringLiteral("SQLite-Datenbanken (*.sq3 *.sqlite *.db);;Alle Dateien (*)");
}

// The current choice's description is kept next to its password, so that fill() can later
// recognise the database this password belongs to. The recent list is moved into the member,
// because the row handler needs it as long as the dialog lives.
DatabaseDialog::DatabaseDialog(QWidget* parent, const DatabaseChoice& current, std::vector<DatabaseChoice> recent)
    : QDialog(parent), FRecent(std::move(recent)), FPasswordOf(current.description()), FKnownPassword(current.password)
{
    setObjectName(QStringLiteral("dlgDatenbank"));
    setWindowTitle(QStringLiteral("Datenbank"));
    rbDbSqlite = new QRadioButton(QStringLiteral("&SQLite-Datei auf diesem Rechner"), this);
    rbDbSqlite->setObjectName(QStringLiteral("rbDbSqlite"));
    rbDbServer = new QRadioButton(QStringLiteral("Se&rver (MariaDB oder MySQL)"), this);
    rbDbServer->setObjectName(QStringLiteral("rbDbServer"));
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(rbDbSqlite);
    kinds->addButton(rbDbServer);

    lstDbZuletzt = new QListWidget(this);
    lstDbZuletzt->setObjectName(QStringLiteral("lstDbZuletzt"));
    for (const DatabaseChoice& used : FRecent)
        lstDbZuletzt->addItem(used.description());
    // Shows at most about four rows and scrolls the rest: with rows 20 pixels high the limit is
    // 86, the 6 leaving room for the frame.
    lstDbZuletzt->setMaximumHeight(lstDbZuletzt->sizeHintForRow(0) * 4 + 6);
    // Rows were added in the order of FRecent, so the row number is the index into it. The row is
    // -1 when no entry is current, hence the range check.
    connect(lstDbZuletzt, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < int(FRecent.size()))
            fill(FRecent[std::size_t(row)]);
    });

    btnDbTesten = new QPushButton(QStringLiteral("&Verbindung testen"), this);
    btnDbTesten->setObjectName(QStringLiteral("btnDbTesten"));
    connect(btnDbTesten, &QPushButton::clicked, this, ui::guarded(btnDbTesten, [this] { testConnection(); }));
    lblDbTest = new QLabel(this);
    lblDbTest->setObjectName(QStringLiteral("lblDbTest"));
    lblDbTest->setWordWrap(true);
    lblDbTest->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QDialogButtonBox(this);
    btnDbVerbinden = buttons->addButton(QStringLiteral("Ver&binden"), QDialogButtonBox::AcceptRole);
    btnDbVerbinden->setObjectName(QStringLiteral("btnDbVerbinden"));
    buttons->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnDbAbbrechen"));
    // Accepting does not run the connection test first.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rbDbSqlite);
    // The part is created inside the call and kept in a member, because kindChanged() enables and
    // disables it as a whole.
    layout->addWidget(FSqlitePart = sqlitePart());
    layout->addWidget(rbDbServer);
    layout->addWidget(FServerPart = serverPart());
    if (!FRecent.empty()) {
        layout->addWidget(new QLabel(QStringLiteral("Zuletzt verwendet:"), this));
        layout->addWidget(lstDbZuletzt);
    } else {
        lstDbZuletzt->hide();
    }
    auto* test = new QHBoxLayout;
    test->addWidget(btnDbTesten);
    test->addWidget(lblDbTest, 1);
    layout->addLayout(test);
    layout->addWidget(buttons);
    // The two buttons exclude each other, so a change in either direction toggles this one and a
    // single connection is enough.
    connect(rbDbSqlite, &QRadioButton::toggled, this, [this] { kindChanged(); });
    // Must come last: it sets the fields of both parts and calls kindChanged(), which uses the
    // parts and the test label, so all of them have to exist.
    fill(current);
}

QWidget* DatabaseDialog::sqlitePart()
{
    auto* part = new QWidget(this);
    edDbDatei = new QLineEdit(part);
    edDbDatei->setObjectName(QStringLiteral("edDbDatei"));
    edDbDatei->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    btnDbOeffnen = new QPushButton(QStringLiteral("Ö&ffnen …"), part);
    btnDbOeffnen->setObjectName(QStringLiteral("btnDbOeffnen"));
    btnDbNeu = new QPushButton(QStringLiteral("&Neu …"), part);
    btnDbNeu->setObjectName(QStringLiteral("btnDbNeu"));
    connect(btnDbOeffnen, &QPushButton::clicked, this, ui::guarded(btnDbOeffnen, [this] { chooseFile(true); }));
    connect(btnDbNeu, &QPushButton::clicked, this, ui::guarded(btnDbNeu, [this] { chooseFile(false); }));
    auto* row = new QHBoxLayout(part);
    row->setContentsMargins(20, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Datei:"), part));
    row->addWidget(edDbDatei, 1);
    row->addWidget(btnDbOeffnen);
    row->addWidget(btnDbNeu);
    return part;
}

QWidget* DatabaseDialog::serverPart()
{
    auto* part = new QWidget(this);
    edDbHost = new QLineEdit(part);
    edDbHost->setObjectName(QStringLiteral("edDbHost"));
    edDbHost->setPlaceholderText(QStringLiteral("127.0.0.1"));
    edDbHost->setToolTip(QStringLiteral("Mehrere Server durch Kommas getrennt, jeder wahlweise mit :Port, "
                                        "z. B. db1,db2:3307 – verbunden wird mit dem ersten, der antwortet."));
    edDbPort = new QSpinBox(part);
    edDbPort->setObjectName(QStringLiteral("edDbPort"));
    // The range excludes 0, the port of an SQLite choice; fill() therefore puts a usable port in
    // its place.
    edDbPort->setRange(1, 65535);
    edDbName = new QLineEdit(part);
    edDbName->setObjectName(QStringLiteral("edDbName"));
    edDbBenutzer = new QLineEdit(part);
    edDbBenutzer->setObjectName(QStringLiteral("edDbBenutzer"));
    edDbPasswort = new QLineEdit(part);
    edDbPasswort->setObjectName(QStringLiteral("edDbPasswort"));
    edDbPasswort->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout(part);
    form->setContentsMargins(20, 0, 0, 0);
    form->addRow(QStringLiteral("&Host(s):"), edDbHost);
    form->addRow(QStringLiteral("&Port:"), edDbPort);
    form->addRow(QStringLiteral("&Datenbank:"), edDbName);
    form->addRow(QStringLiteral("Ben&utzer:"), edDbBenutzer);
    form->addRow(QStringLiteral("Pass&wort:"), edDbPasswort);
    return part;
}

// Only the selected kind's fields can be edited, but the other part keeps its contents, so
// switching back loses no input. The last test result is cleared because it was for the other
// kind.
void DatabaseDialog::kindChanged()
{
    FSqlitePart->setEnabled(rbDbSqlite->isChecked());
    FServerPart->setEnabled(rbDbServer->isChecked());
    lblDbTest->clear();
}

// A recent database comes without its password (none is kept in the list): the configuration file's one
// is offered for the database it belongs to.
void DatabaseDialog::fill(const DatabaseChoice& choice)
{
    (choice.isSqlite() ? rbDbSqlite : rbDbServer)->setChecked(true);
    // setChecked() emits toggled only when the state changes. Going from one server entry to
    // another would emit nothing, and the old test result would stay visible without this call.
    kindChanged();
    edDbDatei->setText(choice.isSqlite() ? choice.database : QString());
    edDbHost->setText(choice.isSqlite() ? QString() : choice.hostName);
    // An SQLite choice fills the server part with starting values, port 3306 and the name
    // "teilvorrat", ready for a switch to the server.
    edDbPort->setValue(choice.isSqlite() || choice.port <= 0 ? 3306 : choice.port);
    edDbName->setText(choice.isSqlite() ? QStringLiteral("teilvorrat") : choice.database);
    edDbBenutzer->setText(choice.isSqlite() ? QString() : choice.user);
    // The description holds kind, host, port, database and user but not the password, so a recent
    // entry for the same database matches and gets the known password. Other recent entries leave
    // the field empty, since their lines hold none.
    edDbPasswort->setText(choice.description() == FPasswordOf ? FKnownPassword : choice.password);
}

// Reads the widgets at the moment of the call, so testing and connecting both see the latest
// input. Surrounding blanks are removed from every text except the password, where they may be
// part of it.
DatabaseChoice DatabaseDialog::choice() const
{
    if (rbDbSqlite->isChecked())
        return {QStringLiteral("sqlite-3"), QString(), 0, edDbDatei->text().trimmed(), QString(), QString()};
    const QString host = edDbHost->text().trimmed();
    return {QStringLiteral("mysql-5"),
            host.isEmpty() ? QStringLiteral("127.0.0.1") : host,
            edDbPort->value(),
            edDbName->text().trimmed(),
            edDbBenutzer->text().trimmed(),
            edDbPasswort->text()};
}

void DatabaseDialog::testConnection()
{
    const DatabaseChoice tested = choice();
    // A new file is a valid choice here, whereas connectionProblem() would report it as missing.
    // An empty name goes on to connectionProblem(), which has a message for it, and so does a path
    // that exists but is a folder.
    if (tested.isSqlite() && !tested.database.isEmpty() && !QFileInfo(tested.database).exists()) {
        lblDbTest->setText(QStringLiteral("Die Datei gibt es noch nicht: „Verbinden“ legt sie als neue, leere "
                                          "Datenbank an."));
        return;
    }
    QString problem;
    {
        // The block ends the wait cursor before the result is shown, and also when an exception
        // leaves it.
        ui::WaitCursor wait;
        problem = connectionProblem(tested);
    }
    lblDbTest->setText(problem.isEmpty() ? QStringLiteral("Verbindung in Ordnung.")
                                         : QStringLiteral("Keine Verbindung: ") + problem);
}

// With `existing` true the user opens a file, otherwise names a new one. Either way only the path
// goes into the field; the file itself is not touched here.
void DatabaseDialog::chooseFile(bool existing)
{
    const QString folder = QFileInfo(edDbDatei->text()).absolutePath();
    const QString file =
        existing ? ui::Dialogs::openFileName(QStringLiteral("SQLite-Datenbank öffnen"), folder, SqliteFilter)
                 : ui::Dialogs::saveFileName(QStringLiteral("Neue SQLite-Datenbank"), folder,
                                             QStringLiteral("Teilvorrat.sq3"), SqliteFilter);
    // A cancelled file dialog returns an empty name; the path already entered then stays.
    if (file.isEmpty())
        return;
    edDbDatei->setText(file);
    // The save dialog asked about replacing it; nothing is replaced: the database in it stays as it is.
    if (!existing && QFileInfo::exists(file))
        lblDbTest->setText(QStringLiteral("Die Datei gibt es schon: „Verbinden“ öffnet sie, sie wird nicht geleert."));
}
