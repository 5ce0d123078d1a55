#include "bompage/BomPage.h"

#include "bom/Assignments.h"
#include "bom/BomCheck.h"
#include "bom/BomError.h"
#include "bom/BomReader.h"
#include "bom/BuildBooking.h"
#include "bom/CheckTable.h"
#include "bompage/ComponentDelegate.h"
#include "bompage/StatusColours.h"
#include "core/IniFile.h"
#include "db/Rows.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"
#include "ui/StatusFeedback.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace bompage {

namespace {

constexpr int RecentFileCount = 8;
const QString RecentSection = QStringLiteral("Stückliste");
const QString Unread = QStringLiteral("Stückliste nicht gelesen");
const QString NotCounted = QStringLiteral("Nicht gezählt");

// Returns the widget with its own type, so creating, naming and storing it in a member fit in one
// expression.
template <class W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent)
{
    return named(new QPushButton(caption, parent), name);
}

} // namespace

BomPage::BomPage(db::Connection& DB, const QString& settingsFile, QWidget* parent)
    : QWidget(parent), DB(DB), FSettingsFile(settingsFile)
{
    setObjectName(QStringLiteral("tabStueckliste"));
    // Has to run first, since it creates cboBomDatei. Filling the list selects its first entry but
    // does not open it: only a choice by the user emits activated.
    createControls();
    cboBomDatei->addItems(recentFiles()); // the last file first: "Prüfen" checks it again
}

// Defined here because the header only declares BomCheck, and unique_ptr needs the complete type
// to delete it.
BomPage::~BomPage() = default;

void BomPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Builds can be taken back before any bill of materials is opened, also those of other workstations.
    ui::guard(this, [this] {
        // Without a connection the list stays as it is; the next time the page is shown tries
        // again.
        if (DB.connected())
            showBuilds();
    });
}

void BomPage::createControls()
{
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Stückliste:"), this));
    top->addWidget(cboBomDatei = named(new QComboBox(this), "cboBomDatei"), 1);
    // The buttons' letters for Alt are ones the tabs and the menu bar leave free.
    top->addWidget(btnBomDatei = button("btnBomDatei", QStringLiteral("Ö&ffnen …"), this));
    top->addWidget(new QLabel(QStringLiteral("Platinen:"), this));
    top->addWidget(edBomPlatinen = named(new QSpinBox(this), "edBomPlatinen"));
    edBomPlatinen->setRange(1, 100000);
    top->addWidget(new QLabel(QStringLiteral("Reserve %:"), this));
    top->addWidget(edBomReserve = named(new QSpinBox(this), "edBomReserve"));
    edBomReserve->setRange(0, 1000);
    top->addWidget(btnBomPruefen = button("btnBomPruefen", QStringLiteral("&Prüfen"), this));
    auto* actions = new QHBoxLayout;
    actions->addWidget(btnBomBestellen = button("btnBomBestellen", QStringLiteral("Fehl&mengen bestellen"), this));
    // No Alt letter: every letter of the caption belongs to a tab or the menu bar already.
    actions->addWidget(btnBomAusbuchen = button("btnBomAusbuchen", QStringLiteral("Als gebaut ausbuchen"), this));
    actions->addWidget(btnBomDrucken = button("btnBomDrucken", QStringLiteral("Drucken"), this));
    actions->addWidget(btnBomCsv = button("btnBomCsv", QStringLiteral("Als CS&V speichern …"), this));
    actions->addStretch(1);
    actions->addWidget(new QLabel(QStringLiteral("Bauten:"), this));
    actions->addWidget(cboBomBauten = named(new QComboBox(this), "cboBomBauten"), 1);
    actions->addWidget(btnBomZurueck = button("btnBomZurueck", QStringLiteral("Bau &zurücknehmen"), this));

    grdBom = named(new QTableWidget(this), "grdBom");
    grdBom->setItemDelegateForColumn(
        bom::ComponentColumn,
        new ComponentDelegate(
            DB,
            [this](int row) { return FCheck ? FCheck->lines().at(std::size_t(row)).match.candidates : QList<int>(); },
            grdBom));
    grdBom->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    grdBomEntnahme = named(new QTableWidget(this), "grdBomEntnahme");
    grdBomEntnahme->setColumnCount(4);
    grdBomEntnahme->setHorizontalHeaderLabels({"Bauteil", "Kiste", "Lager", "Entnahme"});
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(grdBom);
    splitter->addWidget(grdBomEntnahme);
    splitter->setStretchFactor(0, 3);
    lblBomSumme = named(new QLabel(this), "lblBomSumme");
    lblBomSumme->setWordWrap(true); // the not assigned lines come first, the count after them: all of it readable

    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addLayout(actions);
    page->addWidget(splitter, 1);
    // Single movements for the current line's component, below the lines: the row of actions above is full.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblBomSumme, 1);
    bottom->addWidget(btnBomEntnehmen = button("btnBomEntnehmen", QStringLiteral("Entnehmen …"), this));
    bottom->addWidget(btnBomZugang = button("btnBomZugang", QStringLiteral("Zugang …"), this));
    page->addLayout(bottom);

    connect(btnBomDatei, &QPushButton::clicked, this,
            ui::guarded(this, [this] { tellBomError(Unread, [this] { chooseFile(); }); }));
    connect(btnBomPruefen, &QPushButton::clicked, this, ui::guarded(this, [this] {
                if (!cboBomDatei->currentText().isEmpty())
                    tellBomError(Unread, [this] { openFile(cboBomDatei->currentText()); });
            }));
    connect(cboBomDatei, &QComboBox::activated, this,
            ui::guarded(this, [this](int) { tellBomError(Unread, [this] { openFile(cboBomDatei->currentText()); }); }));
    connect(edBomPlatinen, &QSpinBox::valueChanged, this,
            ui::guarded(this, [this](int) { tellBomError(NotCounted, [this] { recount(); }); }));
    connect(edBomReserve, &QSpinBox::valueChanged, this,
            ui::guarded(this, [this](int) { tellBomError(NotCounted, [this] { recount(); }); }));
    connect(btnBomBestellen, &QPushButton::clicked, this, ui::guarded(this, [this] { orderShortage(); }));
    connect(btnBomAusbuchen, &QPushButton::clicked, this, ui::guarded(this, [this] { bookBuild(); }));
    connect(btnBomDrucken, &QPushButton::clicked, this, ui::guarded(this, [this] { printHtml(); }));
    connect(btnBomCsv, &QPushButton::clicked, this, ui::guarded(this, [this] { saveCsv(); }));
    connect(btnBomZurueck, &QPushButton::clicked, this, ui::guarded(this, [this] { undoSelectedBuild(); }));
    connect(btnBomEntnehmen, &QPushButton::clicked, this, ui::guarded(this, [this] { bookLineMovement(true); }));
    connect(btnBomZugang, &QPushButton::clicked, this, ui::guarded(this, [this] { bookLineMovement(false); }));
    // Assigned after the edit has finished: the grid is filled anew, which must not happen inside its own signal.
    connect(grdBom, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (FShowing || item->column() != bom::ComponentColumn)
            return;
        const int row = item->row();
        const QString name = item->text();
        QMetaObject::invokeMethod(
            this,
            ui::guarded(this, [this, row, name] { tellBomError(NotCounted, [&] { assignComponent(row, name); }); }),
            Qt::QueuedConnection);
    });
}

void BomPage::tellBomError(const QString& caption, const std::function<void()>& action)
{
    try {
        action();
    } catch (const bom::BomError& error) {
        // The whole message in a box: the status bar would show half a sentence beside an empty page.
        ui::Dialogs::messageDlg(caption, error.message(), ui::MsgKind::Error, ui::mbOK);
    }
}

void BomPage::chooseFile()
{
    const QString fileName =
        ui::Dialogs::openFileName(QStringLiteral("Stückliste öffnen"), QFileInfo(cboBomDatei->currentText()).path(),
                                  QStringLiteral("Stücklisten (*.csv *.tsv *.txt *.xml);;Alle Dateien (*)"));
    if (!fileName.isEmpty())
        openFile(fileName);
}

void BomPage::openFile(const QString& fileName)
{
    bom::BomFile file = bom::readBom(fileName);
    if (!DB.connected()) // the main window's timer connects; the page does not interfere with it
        throw std::runtime_error("Keine Verbindung zur Datenbank");
    FCheck = std::make_unique<bom::BomCheck>(DB, std::move(file));
    rememberFile(fileName);
    recount();
    ui::StatusFeedback::show(QStringLiteral("Stückliste gelesen: ") + QDir::toNativeSeparators(fileName));
}

void BomPage::recount()
{
    if (!FCheck)
        return;
    FCheck->count(edBomPlatinen->value(), edBomReserve->value());
    showCheck();
}

void BomPage::assignComponent(int line, const QString& componentName)
{
    if (!FCheck)
        return;
    int component = 0;
    if (!componentName.trimmed().isEmpty()) {
        const auto rows = db::queryRows(DB, QStringLiteral("SELECT ID FROM bauteil WHERE Bezeichnung = :n"),
                                        {{QStringLiteral("n"), componentName.trimmed()}});
        if (rows.empty()) {
            showCheck(); // back to what it was
            throw std::runtime_error(QStringLiteral("Kein Bauteil „%1“").arg(componentName).toStdString());
        }
        component = rows.front()[0].toInt();
    }
    try {
        if (component) // the lines with the same part get it now, as they will at the next check
            for (const int same : bom::linesSharingAssignment(*FCheck, line))
                FCheck->assign(same, component);
        else
            FCheck->assign(line, 0);
    } catch (const bom::BomError&) { // more than stock can hold for these boards: not kept
        showCheck();
        throw;
    }
    bom::rememberAssignment(DB, FCheck->lines().at(std::size_t(line)).bom, component);
    showCheck();
}

void BomPage::showCheck()
{
    FShowing = true;
    const std::vector<QStringList> rows = bom::checkTable(*FCheck);
    grdBom->clear();
    grdBom->setColumnCount(int(rows.front().size()));
    grdBom->setHorizontalHeaderLabels(rows.front());
    grdBom->setRowCount(int(rows.size()) - 1);
    for (int r = 1; r < int(rows.size()); ++r) {
        const bom::CheckLine& line = FCheck->lines()[std::size_t(r - 1)];
        for (int c = 0; c < int(rows[std::size_t(r)].size()); ++c) {
            auto* item = new QTableWidgetItem(rows[std::size_t(r)][c]);
            if (c != bom::ComponentColumn)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == bom::StatusColumn)
                item->setBackground(statusColour(line.status));
            if (bom::isNumberColumn(c))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == bom::ComponentColumn && !line.match.candidates.isEmpty())
                item->setToolTip(QStringLiteral("%1 mögliche(s) Bauteil(e): zum Wählen doppelklicken")
                                     .arg(line.match.candidates.size()));
            grdBom->setItem(r - 1, c, item);
        }
    }
    arrangeColumns();
    lblBomSumme->setText(FCheck->summary());
    showWithdrawals();
    showBuilds();
    FShowing = false;
}

// On the screen the status and what is short stand next to the component, the long texts last, so that a
// 1024-pixel screen shows what the check found; the CSV export and the print keep the table's own order.
// A long text is cut at a width of its own; the user can widen its column.
void BomPage::arrangeColumns()
{
    static const int shownOrder[] = {
        bom::PositionColumn, bom::ComponentColumn, bom::StatusColumn,     bom::ShortColumn,    bom::PerBoardColumn,
        bom::NeededColumn,   bom::InStockColumn,   bom::OnOrderColumn,    bom::ToOrderColumn,  bom::ValueColumn,
        bom::BoxesColumn,    bom::NoteColumn,      bom::ReferencesColumn, bom::FootprintColumn};
    QHeaderView* header = grdBom->horizontalHeader();
    for (int visual = 0; visual < int(std::size(shownOrder)) && shownOrder[visual] < header->count(); ++visual)
        header->moveSection(header->visualIndex(shownOrder[visual]), visual);
    grdBom->resizeColumnsToContents();
    const int longest = grdBom->fontMetrics().averageCharWidth() * 28;
    for (int column = 0; column < header->count(); ++column)
        if (header->sectionSize(column) > longest)
            header->resizeSection(column, longest);
}

void BomPage::rememberFile(const QString& fileName)
{
    QStringList files = recentFiles();
    const QString path = QFileInfo(fileName).absoluteFilePath();
    if (!core::IniFile::holdsOnOneLine(path))
        return; // checked, but a name with a line break cannot be kept in the configuration file
    files.removeAll(path);
    files.prepend(path);
    files = files.mid(0, RecentFileCount);
    core::IniFile ini(FSettingsFile);
    for (int i = 0; i < RecentFileCount; ++i)
        ini.writeString(RecentSection, QStringLiteral("Datei%1").arg(i + 1), files.value(i));
    ini.updateFile();
    cboBomDatei->clear();
    cboBomDatei->addItems(files);
    cboBomDatei->setCurrentIndex(0);
}

// Blank or missing keys leave no gap: Datei1 and Datei3 alone give a list of two.
QStringList BomPage::recentFiles() const
{
    const core::IniFile ini(FSettingsFile);
    QStringList files;
    for (int i = 0; i < RecentFileCount; ++i)
        if (const QString file = ini.readString(RecentSection, QStringLiteral("Datei%1").arg(i + 1), QString());
            !file.trimmed().isEmpty())
            files << file.trimmed();
    return files;
}

} // namespace bompage
