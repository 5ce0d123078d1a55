/*
 * Builds a page of two tabs, a log list and an SQL console, and handles their clicks. The
 * constructor creates both tabs with their controls; the console stays idle until bindConsole()
 * hands it a query and the grid a data source. A click on the button then takes the typed text
 * through trimming, the choice between opening and executing, and, on failure, a dialog followed
 * by a rethrow. Handlers run inside ui::guard() or ui::guarded(), so exceptions they throw end up
 * there and not directly in Qt's event loop.
 */
#include "debug/DebugPage.h"

#include "core/uErrMessages.h"
#include "db/Dataset.h"
#include "db/Error.h"
#include "debug/SecretMask.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace debug {

namespace {

// Blanks, tabs, line breaks and every other character of code 32 or below.
QString stripControls(const QString& text)
{
    // Works inwards from both ends, so line breaks inside the text stay; a text of nothing but
    // such characters becomes empty.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

// "SELECT " in any ASCII case: only such a statement is opened, every other one is executed.
bool startsWithSelect(const QString& sql)
{
    static const QString select = QStringLiteral("select ");
    if (sql.size() < select.size())
        return false;
    for (qsizetype i = 0; i < select.size(); ++i) {
        const char16_t c = sql.at(i).unicode();
        // 'S' (83) becomes 's' (115) by adding 32; other characters are compared as they are,
        // whatever the locale.
        const char16_t lower = (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
        if (lower != select.at(i).unicode())
            return false;
    }
    return true;
}

QFont logFont()
{
    // QFontInfo describes the font really in use, which may be a substitute of uneven width; the
    // system's fixed font then keeps the log's columns aligned.
    QFont font(QStringLiteral("Courier New"));
    if (!QFontInfo(font).exactMatch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return font;
}

// The fixed height leaves all further height of the tab to the list or grid below the strip.
QWidget* strip(QWidget* parent, const QString& name, int height)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setFixedHeight(height);
    return panel;
}

// The same failure on to the report, which writes it to the log file: with any password of the statement masked.
[[noreturn]] void rethrowMasked(const std::exception& error, const QString& message)
{
    // Must be called from within a catch block, as the bare throw passes on the exception being
    // handled. That happens when there was nothing to mask, and keeps its exact type.
    const QString masked = maskPasswords(message);
    if (masked == message)
        throw;
    // A changed message needs a new exception; number and kind are carried over so that handlers
    // can still tell database errors apart. Any other type becomes a plain runtime_error.
    if (const auto* dbError = dynamic_cast<const db::Error*>(&error))
        throw db::Error(masked, dbError->number(), dbError->kind());
    throw std::runtime_error(masked.toStdString());
}

} // namespace

DebugPage::DebugPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabDebug"));
    pgDebug = new QTabWidget(this);
    pgDebug->setObjectName(QStringLiteral("pgDebug"));
    // The tabs are made without a parent; addTab() takes them over, so they are freed with the
    // page.
    pgDebug->addTab(createLogPage(), QStringLiteral("Log"));
    pgDebug->addTab(createDatabasePage(), QStringLiteral("Datenbank"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pgDebug);
}

QWidget* DebugPage::createLogPage()
{
    tabDebugLog = new QWidget;
    tabDebugLog->setObjectName(QStringLiteral("tabDebugLog"));
    QWidget* top = strip(tabDebugLog, QStringLiteral("panDebugLog"), 29);
    btnDebugClear = new QPushButton(QStringLiteral("Leeren"), top);
    btnDebugClear->setObjectName(QStringLiteral("btnDebugClear"));
    chkDebugPause = new QCheckBox(QStringLiteral("Pause Log"), top);
    chkDebugPause->setObjectName(QStringLiteral("chkDebugPause"));
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(2, 2, 2, 2);
    row->addWidget(btnDebugClear);
    row->addWidget(chkDebugPause);
    row->addStretch();

    lstDebug = new QListWidget(tabDebugLog);
    lstDebug->setObjectName(QStringLiteral("lstDebug"));
    lstDebug->setFont(logFont());
    // Mouse events of an item view arrive at its viewport, so a filter on the list itself would
    // not see the double click.
    lstDebug->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(tabDebugLog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(lstDebug);

    connect(btnDebugClear, &QPushButton::clicked, this, ui::guarded(this, [this](bool) { btnDebugClearClick(); }));
    return tabDebugLog;
}

QWidget* DebugPage::createDatabasePage()
{
    tabDebugDatabase = new QWidget;
    tabDebugDatabase->setObjectName(QStringLiteral("tabDebugDatabase"));
    QWidget* top = strip(tabDebugDatabase, QStringLiteral("panDebugDatabase"), 86);
    auto* caption = new QLabel(QStringLiteral("Datenbank-Manipulation mit SQL-Befehl"), top);
    caption->setObjectName(QStringLiteral("lblDebugSQL"));
    memDebugSQL = new QPlainTextEdit(top);
    memDebugSQL->setObjectName(QStringLiteral("memDebugSQL"));
    // A start for the user to complete; its "SELECT " is what makes the click open a result.
    memDebugSQL->setPlainText(QStringLiteral("SELECT * FROM "));
    btnDebugSQL = new QPushButton(QStringLiteral("Execute"), top);
    btnDebugSQL->setObjectName(QStringLiteral("btnDebugSQL"));
    auto* grid = new QGridLayout(top);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->addWidget(caption, 0, 0);
    grid->addWidget(memDebugSQL, 1, 0);
    // The button spans both rows beside caption and editor and sits at their lower edge.
    grid->addWidget(btnDebugSQL, 0, 1, 2, 1, Qt::AlignBottom);

    grdDebug = new ui::DBGrid(tabDebugDatabase);
    grdDebug->setObjectName(QStringLiteral("grdDebug"));

    auto* layout = new QVBoxLayout(tabDebugDatabase);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(grdDebug);

    connect(btnDebugSQL, &QPushButton::clicked, this, ui::guarded(this, [this](bool) { btnDebugSQLClick(); }));
    return tabDebugDatabase;
}

// Keeps a borrowed pointer, so the query must stay alive as long as a click can reach it.
void DebugPage::bindConsole(db::Dataset* query, db::DataSource* source)
{
    FQuery = query;
    grdDebug->setDataSource(source);
}

std::vector<db::Dataset*> DebugPage::datasets()
{
    if (!FQuery)
        return {};
    return {FQuery};
}

// Only watches: the event goes on to the base class, so the list still handles the double click
// itself.
bool DebugPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstDebug->viewport() && event->type() == QEvent::MouseButtonDblClick)
        ui::guard(this, [this] { lstDebugDblClick(); });
    return QWidget::eventFilter(watched, event);
}

void DebugPage::btnDebugClearClick()
{
    lstDebug->clear();
}

void DebugPage::lstDebugDblClick()
{
    // Without a current row currentItem() would be null. The return stands before Enter(), so that
    // it needs no matching Leave().
    if (lstDebug->currentRow() < 0)
        return;
    uErrMessages::Enter(QStringLiteral("lstDebugDblClick"));
    const QString line = lstDebug->currentItem()->text();
    // An empty line leaves the clipboard as it was.
    if (!line.isEmpty())
        QApplication::clipboard()->setText(line);
    uErrMessages::Leave();
}

void DebugPage::btnDebugSQLClick()
{
    if (!FQuery)
        return;
    db::Dataset& query = *FQuery;
    // The previous result is closed before its statement is replaced.
    if (query.active())
        query.close();
    // A sort set for the previous result is dropped, as the next statement may have other columns.
    query.setSortedFields(QString());
    query.setSortType(db::SortType::Ignore);
    // The SELECT test compares from the first character on, so leading blanks or line breaks must
    // go first: "  select * from a" is opened only because of this.
    query.setSql(stripControls(memDebugSQL->toPlainText()));
    try {
        if (startsWithSelect(query.sqlText()))
            query.open();
        else
            query.execSQL();
    } catch (const std::exception& error) {
        const QString message = QString::fromUtf8(error.what());
        // The dialog gets the message as it came; masking applies to the error passed on.
        ui::Dialogs::showMessage(QStringLiteral("SQL-Fehler: ") + message);
        rethrowMasked(error, message);
    }
}

} // namespace debug
